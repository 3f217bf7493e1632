#!/usr/bin/env bash
# Benchmarks the ranking service and prints figures; it never fails on a
# figure (an aim missed is printed, not an error):
#
#   tools/bench-server.sh [SERVER]     (make bench-server; SERVER defaults to
#                                       build/pebbleward-server)
#
# For each store, SQLite and then PostgreSQL, it seeds a fresh database with
# 1,000,000 made-up players, starts the service on it, registers 1,000 players
# of its own (the only ones whose totals a request may change, as only
# registration hands out tokens) and spreads their totals over the seeded
# range. Then wrk, 4 threads and 64 connections, a warm-up and a measured run
# each, asks for the all-players list, an age-group list (below 7), the own
# position of its players (below 7, cycling over them) and reports their
# totals (cycling over them, each report a new total). Two ceilings in the
# same run: nginx serving the all-players list, fetched once from the
# service, as a static file, and redis-benchmark reading the top 100 of a
# 1,000,000-member sorted set. Then the ratios and the aims.
#
# Everything listens on loopback, on free ports, in one temporary folder that
# is removed at the end with every process it started, on failure too.
# BENCH_PLAYERS and BENCH_SECONDS change the number of seeded players and the
# seconds of each measured run, for a quick try of the script itself.
set -euo pipefail
# A signal ends the run through the EXIT trap, which stops what it started.
trap 'exit 130' INT
trap 'exit 143' TERM

server=${1:-build/pebbleward-server}
players=${BENCH_PLAYERS:-1000000}
seconds=${BENCH_SECONDS:-10}
warmup_seconds=3
own_players=1000
threads=4
connections=64
redis_requests=200000

die() {
  echo "bench-server: $*" >&2
  exit 1
}

[ -x "$server" ] || die "no server binary at $server (make build makes it)"
[[ "$players" =~ ^[1-9][0-9]*$ ]] || die "BENCH_PLAYERS must be a whole number from 1 up"
[[ "$seconds" =~ ^[1-9][0-9]*$ && "$seconds" -le 120 ]] || die "BENCH_SECONDS must be from 1 to 120"

# ---- the tools: Debian packages of their own, not the build's (CI never runs this)
bench_packages=(wrk nginx-light redis-server redis-tools curl)

install_tools() {
  local missing=() p
  for p in "${bench_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # nginx-light or the full nginx: either serves a file.
  if [[ " ${missing[*]} " == *" nginx-light "* ]] && command -v nginx >/dev/null; then
    missing=("${missing[@]/nginx-light/}")
  fi
  local wanted=()
  for p in "${missing[@]}"; do [ -n "$p" ] && wanted+=("$p"); done
  [ ${#wanted[@]} -eq 0 ] && return 0
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # The packages' own services (nginx on port 80, redis on 6379) must not
  # start on installing: a policy that refuses them, for the install's length,
  # unless the machine has a policy of its own.
  if [ ! -e "$policy" ]; then
    trap remove_policy EXIT
    printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$policy" >/dev/null
    "${sudo_cmd[@]}" chmod 755 "$policy"
    placed_policy=yes
  fi
  export DEBIAN_FRONTEND=noninteractive
  local status=0
  { "${sudo_cmd[@]}" apt-get update -q && "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${wanted[@]}"; } ||
    status=$?
  remove_policy
  [ $status -eq 0 ] || die "could not install ${wanted[*]}"
}
policy=/usr/sbin/policy-rc.d
placed_policy=""
remove_policy() {
  [ -z "$placed_policy" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then rm -f "$policy"; else sudo rm -f "$policy"; fi
  placed_policy=""
}
install_tools

pg_bin=""
for dir in /usr/lib/postgresql/*/bin; do
  [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ] && pg_bin=$dir
done
[ -n "$pg_bin" ] || die "no PostgreSQL server binaries under /usr/lib/postgresql (tools/install-deps.sh installs them)"

# ---- the temporary folder and everything started in it
work=$(mktemp -d "${TMPDIR:-/tmp}/pebbleward-bench-XXXXXX")
# nginx's workers and PostgreSQL run as other users: they must reach their parts.
chmod 755 "$work"
server_pid=""
nginx_pid=""
redis_pid=""
pg_data=""
as_postgres=()

stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
  # The ready line's pipe, kept open while the service lives.
  exec 3<&-
}
stop_postgres() {
  if [ -n "$pg_data" ]; then
    "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_data" -m fast -w stop >/dev/null 2>&1 || true
    pg_data=""
  fi
}
stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  remove_policy
  stop_server
  stop_pid "$nginx_pid"
  nginx_pid=""
  stop_pid "$redis_pid"
  redis_pid=""
  stop_postgres
  rm -rf "$work"
}
trap cleanup EXIT

# A loopback port nothing listens on. Whoever binds it may still lose it to
# another program before binding, so the starters below try again.
free_port() {
  local port tries
  for tries in $(seq 1 100); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  die "found no free loopback port"
}

# Waits until `curl URL` answers, for at most 30 s, while PID lives.
wait_http() {
  local url=$1 pid=$2 i
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 1
    curl -s -o /dev/null --noproxy '*' "$url" && return 0
    sleep 0.1
  done
  return 1
}

fixed() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, v }'; }
# A / B with D decimals (2); "-" when B is 0.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { if (b > 0) printf "%.*f", d, a / b; else printf "-" }'; }
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 >= b + 0) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }
yes_no() { if "$@"; then echo "met"; else echo "not met"; fi; }

# ---- the service
base=""
start_server() {
  local db=$1 log=$2 line
  rm -f "$work/ready"
  mkfifo "$work/ready"
  "$server" --listen 127.0.0.1:0 --db "$db" --moderation off >"$work/ready" 2>>"$log" &
  server_pid=$!
  exec 3<"$work/ready"
  if ! read -r -t 60 line <&3 || [[ "$line" != "listening on http://"* ]]; then
    tail -n 5 "$log" >&2 || true
    die "the ranking service did not start on $db"
  fi
  base=${line#listening on }
}

seed() {
  local db=$1 out
  out=$("$server" seed --players "$players" --db "$db") || die "seeding $db failed"
  echo "$out" | sed -n 's/.* in \([0-9.]*\) s$/\1/p'
}

# Registers our own players (ages 3 to 6: the group below 7) in one curl run
# and writes "ID TOKEN" lines to $work/own.txt; then gives each a total spread
# over the seeded range (0 to 27000 in steps of 50).
register_own() {
  local i config=$work/curl.cfg
  : >"$config"
  for i in $(seq 1 "$own_players"); do
    # "Bench" and "US" in Base64, as the app sends them.
    echo "url = \"${base}write/player_insert.php?flag=1&playername=QmVuY2g=&country=VVM=&age=$((3 + i % 4))&gender=F&os=ANDROID\"" >>"$config"
  done
  curl -s --noproxy '*' -K "$config" -w ' %header{player-token}\n' >"$work/own.txt" ||
    die "registering our own players failed"
  [ "$(grep -Ec '^[0-9]+ [0-9a-f]{64}$' "$work/own.txt")" -eq "$own_players" ] ||
    die "registration did not answer an id and a token for each player: $(head -c 200 "$work/own.txt")"
  : >"$config"
  i=0
  while read -r id token; do
    i=$((i + 1))
    echo "url = \"${base}write/player_insert.php?flag=3&total_score=$((50 * (i * 97 % 541)))&level_reached=9&id=$id&token=$token\"" >>"$config"
  done <"$work/own.txt"
  [ "$(curl -s --noproxy '*' -K "$config" -w '\n' | grep -c '^ok$')" -eq "$own_players" ] ||
    die "reporting our own players' first totals failed"
}

# The places of our players in the group below 7: "LOWEST HIGHEST".
own_places() {
  local config=$work/curl.cfg
  : >"$config"
  while read -r id token; do
    echo "url = \"${base}write/player_rank_position0.php?playerid=$id\"" >>"$config"
  done <"$work/own.txt"
  curl -s --noproxy '*' -K "$config" -w '\n' |
    awk '/^[0-9]+$/ { n++; if (!lo || $1 < lo) lo = $1; if ($1 > hi) hi = $1 } END { if (n) print lo, hi; else print "- -" }'
}

# ---- wrk
# The summary line every wrk script ends with: requests/s, p50 and p99 in
# microseconds, requests, socket errors, answers outside 2xx and 3xx.
cat >"$work/summary.lua" <<'LUA'
done = function(summary, latency, requests)
  local e = summary.errors
  io.write(string.format("RESULT %.1f %d %d %d %d %d\n",
    summary.requests / (summary.duration / 1000000),
    latency:percentile(50), latency:percentile(99), summary.requests,
    e.connect + e.read + e.write + e.timeout, e.status))
end
LUA

# A script that cycles over our players, each wrk thread from its own start.
# $1 is the script's file, $2 the body of a Lua function of (i, id, token)
# that returns the path.
cycling_script() {
  local file=$1 path_body=$2
  {
    echo "local ids, tokens = {}, {}"
    while read -r id token; do echo "ids[#ids + 1] = \"$id\"; tokens[#tokens + 1] = \"$token\""; done <"$work/own.txt"
    cat <<LUA
local started = 0
setup = function(thread) started = started + 1; thread:set("first", started * 7919) end
local n = 0
init = function(args) n = first or 0 end
local function path(i, id, token) $path_body end
request = function()
  n = n + 1
  local i = n % #ids + 1
  return wrk.format("GET", path(n, ids[i], tokens[i]))
end
LUA
    cat "$work/summary.lua"
  } >"$file"
}

# The two cycling scripts, made once our players are registered. Each report
# is a total other than that player's last one, so every write moves a player.
make_scripts() {
  cycling_script "$work/position.lua" 'return "/write/player_rank_position0.php?playerid=" .. id'
  cycling_script "$work/totals.lua" \
    'return "/write/player_insert.php?flag=3&total_score=" .. (50 * (i * 37 % 541)) .. "&level_reached=" .. (1 + i % 9) .. "&id=" .. id .. "&token=" .. token'
}

# run_wrk NAME URL SCRIPT [CONNECTIONS]: a warm-up, then the measured run, at
# 64 connections on 4 threads unless told; sets the result fields rps p50 p99
# errors (socket errors and answers outside 2xx and 3xx).
declare -A rps p50 p99 errors
run_wrk() {
  local name=$1 url=$2 script=$3 c=${4:-$connections} line r q50 q99 n sock status t=$threads
  [ "$c" -lt "$t" ] && t=$c
  wrk -t "$t" -c "$c" -d "${warmup_seconds}s" -s "$script" "$url" >/dev/null 2>&1 || true
  line=$(wrk -t "$t" -c "$c" -d "${seconds}s" --latency -s "$script" "$url" 2>&1 | grep '^RESULT ') ||
    die "wrk gave no result for $name ($url)"
  read -r _ r q50 q99 n sock status <<<"$line"
  rps[$name]=$r
  p50[$name]=$(awk -v v="$q50" 'BEGIN { printf "%.3f", v / 1000 }')
  p99[$name]=$(awk -v v="$q99" 'BEGIN { printf "%.3f", v / 1000 }')
  errors[$name]=$((sock + status))
}

# What went wrong under load, from the service's log: lines that are not a
# 200 answer, counted by their method, path and status (or their words).
log_trouble() {
  local log=$1
  awk '$3 != "200" || NF < 5 { k = (NF >= 3 && $3 ~ /^[0-9]+$/) ? $1 " " $2 " " $3 : $0; c[k]++ }
       END { for (k in c) printf "    %d x %s\n", c[k], k }' "$log" | sort -rn | head -n 10
}

declare -A seeded places trouble
bench_backend() {
  local key=$1 db=$2 log=$work/server-$1.log
  echo "$key: seeding $players players ..." >&2
  seeded[$key]=$(seed "$db")
  : >"$log"
  start_server "$db" "$log"
  register_own
  make_scripts
  places[$key]=$(own_places)
  # The list as the app reads it; the static ceiling serves this very answer.
  if [ "$key" = sqlite ]; then
    curl -s --noproxy '*' -o "$work/ranking_all.json" "${base}write/ranking_all.php?" ||
      die "could not fetch the all-players list"
  fi
  echo "$key: measuring ..." >&2
  run_wrk "$key all" "${base}write/ranking_all.php?" "$work/summary.lua"
  run_wrk "$key group" "${base}write/ranking0.php?" "$work/summary.lua"
  run_wrk "$key position" "$base" "$work/position.lua"
  # The same alone: what one request costs when none waits behind another.
  run_wrk "$key position alone" "$base" "$work/position.lua" 1
  run_wrk "$key totals" "$base" "$work/totals.lua"
  stop_server
  trouble[$key]=$(log_trouble "$log")
  rm -f "$log"
}

load_at_start=$(cut -d ' ' -f 1-3 /proc/loadavg)

# ---- SQLite, a file in the temporary folder
mkdir -p "$work/sqlite"
sqlite_db="sqlite:$work/sqlite/ranking.db"
bench_backend sqlite "$sqlite_db"
rm -rf "$work/sqlite"

# ---- PostgreSQL, a server of its own in the temporary folder
start_postgres() {
  local dir=$work/pg port attempt
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || die "running as root and there is no postgres user"
    chown postgres: "$dir"
    as_postgres=(runuser -u postgres --)
  fi
  "${as_postgres[@]}" "$pg_bin/initdb" -D "$dir/data" -U postgres --auth=trust --no-locale --encoding=UTF8 \
    >"$dir/initdb.log" 2>&1 || {
    tail -n 5 "$dir/initdb.log" >&2
    die "initdb failed"
  }
  # Durable like the SQLite store's WAL with synchronous=NORMAL: fsync on, a
  # crash of the machine may lose the last moments of commits, never the file.
  for attempt in 1 2 3; do
    port=$(free_port)
    pg_data=$dir/data
    if "${as_postgres[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c synchronous_commit=off -c shared_buffers=512MB -c max_connections=100" \
      start >/dev/null 2>&1; then
      "${as_postgres[@]}" "$pg_bin/createdb" -h 127.0.0.1 -p "$port" -U postgres ranking ||
        die "createdb failed"
      pg_url="postgresql://postgres@127.0.0.1:$port/ranking"
      return 0
    fi
    pg_data=""
  done
  tail -n 5 "$dir/server.log" >&2 || true
  die "PostgreSQL did not start"
}
start_postgres
bench_backend postgres "$pg_url"
stop_postgres

# ---- the ceilings
echo "nginx: measuring ..." >&2
start_nginx() {
  local dir=$work/nginx port attempt
  mkdir -p "$dir/www/write" "$dir/temp"
  cp "$work/ranking_all.json" "$dir/www/write/ranking_all.php"
  chmod -R a+rX "$dir/www"
  for attempt in 1 2 3; do
    port=$(free_port)
    cat >"$dir/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  types { }
  default_type application/json;
  keepalive_requests 1000000;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  server {
    listen 127.0.0.1:$port;
    root $dir/www;
  }
}
CONF
    nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" &
    nginx_pid=$!
    if wait_http "http://127.0.0.1:$port/write/ranking_all.php" "$nginx_pid"; then
      nginx_url="http://127.0.0.1:$port/write/ranking_all.php?"
      return 0
    fi
    stop_pid "$nginx_pid"
    nginx_pid=""
  done
  tail -n 5 "$dir/error.log" >&2 || true
  die "nginx did not start"
}
start_nginx
[ "$(curl -s --noproxy '*' -o /dev/null -w '%{content_type}' "$nginx_url")" = "application/json" ] ||
  die "nginx does not answer the list as application/json"
run_wrk "nginx" "$nginx_url" "$work/summary.lua"
stop_pid "$nginx_pid"
nginx_pid=""

echo "redis: loading $players members ..." >&2
start_redis() {
  local dir=$work/redis attempt
  mkdir -p "$dir"
  for attempt in 1 2 3; do
    redis_port=$(free_port)
    (cd "$dir" && exec redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no \
      --dir "$dir" --logfile "$dir/redis.log") &
    redis_pid=$!
    local i
    for i in $(seq 1 100); do
      kill -0 "$redis_pid" 2>/dev/null || break
      [ "$(redis-cli -h 127.0.0.1 -p "$redis_port" ping 2>/dev/null)" = "PONG" ] && return 0
      sleep 0.1
    done
    stop_pid "$redis_pid"
    redis_pid=""
  done
  tail -n 5 "$dir/redis.log" >&2 || true
  die "redis did not start"
}
start_redis
# ZADD in the protocol, 1,000 members a command, the scores drawn like the
# seeded totals.
awk -v n="$players" 'BEGIN {
  srand(20260101)
  for (done = 0; done < n;) {
    k = n - done < 1000 ? n - done : 1000
    printf "*%d\r\n$4\r\nZADD\r\n$7\r\nranking\r\n", 2 + 2 * k
    for (j = 0; j < k; j++) {
      done++
      level = 1 + int(rand() * 9)
      score = 50 * int(rand() * (level * 60 + 1))
      member = "player:" done
      printf "$%d\r\n%d\r\n$%d\r\n%s\r\n", length(score ""), score, length(member), member
    }
  }
}' | redis-cli -h 127.0.0.1 -p "$redis_port" --pipe >/dev/null || die "loading the sorted set failed"
[ "$(redis-cli -h 127.0.0.1 -p "$redis_port" zcard ranking)" = "$players" ] || die "the sorted set has not $players members"
echo "redis: measuring ..." >&2
redis-benchmark -h 127.0.0.1 -p "$redis_port" -n 20000 -c "$connections" --threads "$threads" -q \
  ZREVRANGE ranking 0 99 WITHSCORES >/dev/null 2>&1 || true
redis_line=$(redis-benchmark -h 127.0.0.1 -p "$redis_port" -n "$redis_requests" -c "$connections" --threads "$threads" \
  --csv ZREVRANGE ranking 0 99 WITHSCORES 2>/dev/null | tail -n 1)
# "test","rps","avg_latency_ms","min_latency_ms","p50_latency_ms","p95_latency_ms","p99_latency_ms","max_latency_ms"
IFS=, read -r _ r _ _ q50 _ q99 _ <<<"${redis_line//\"/}"
[[ "$r" =~ ^[0-9.]+$ ]] || die "redis-benchmark gave no figures: $redis_line"
rps[redis]=$r
p50[redis]=$q50
p99[redis]=$q99
errors[redis]=0
stop_pid "$redis_pid"
redis_pid=""

# ---- the table
row() {
  local label=$1 key=$2
  printf "  %-44s %12s %9s %9s %7s\n" "$label" "$(fixed "${rps[$key]}" 0)" "$(fixed "${p50[$key]}" 3)" \
    "$(fixed "${p99[$key]}" 3)" "${errors[$key]}"
}
header() { printf "  %-44s %12s %9s %9s %7s\n" "" "requests/s" "p50 ms" "p99 ms" "errors"; }

echo
echo "Ranking service benchmark: $players seeded players; wrk -t $threads -c $connections, ${seconds} s a case after a ${warmup_seconds} s warm-up; loopback, $(nproc) cores"
echo "(load average when the run began: $load_at_start)"
for key in sqlite postgres; do
  [ "$key" = sqlite ] && name=SQLite || name=PostgreSQL
  read -r lo hi <<<"${places[$key]}"
  echo
  echo "$name (seeded in ${seeded[$key]} s; our $own_players players placed $lo to $hi below 7)"
  header
  row "all-players list" "$key all"
  row "age-group list (below 7)" "$key group"
  row "own position (below 7)" "$key position"
  row "  the same on one connection" "$key position alone"
  row "report totals" "$key totals"
done
echo
echo "Ceilings"
header
row "nginx, the all-players list as a static file" nginx
printf "  %-44s %12s %9s %9s %7s\n" "redis ZREVRANGE top 100 of $players" "$(fixed "${rps[redis]}" 0)" \
  "$(fixed "${p50[redis]}" 3)" "$(fixed "${p99[redis]}" 3)" "-"
echo
echo "Ratios"
printf "  %-44s %10s %10s   %s\n" "" "SQLite" "PostgreSQL" "aim"
ratio_row() {
  local label=$1 aim=$2 a=$3 b=$4
  printf "  %-44s %10s %10s   %s\n" "$label" "$a" "$b" "$aim"
}
declare -A all_nginx group_nginx all_redis write_list
for key in sqlite postgres; do
  all_nginx[$key]=$(ratio "${rps[$key all]}" "${rps[nginx]}")
  group_nginx[$key]=$(ratio "${rps[$key group]}" "${rps[nginx]}")
  all_redis[$key]=$(ratio "${rps[$key all]}" "${rps[redis]}")
  write_list[$key]=$(ratio "${rps[$key totals]}" "${rps[$key all]}")
done
ratio_row "all-players list / nginx static" "at least 0.5" "${all_nginx[sqlite]}" "${all_nginx[postgres]}"
ratio_row "age-group list / nginx static" "at least 0.5" "${group_nginx[sqlite]}" "${group_nginx[postgres]}"
ratio_row "all-players list / redis ZREVRANGE" "(a ceiling)" "${all_redis[sqlite]}" "${all_redis[postgres]}"
ratio_row "report totals / all-players list" "at least 0.5" "${write_list[sqlite]}" "${write_list[postgres]}"
ratio_row "own position p50 ms" "under 1 ms" "$(fixed "${p50[sqlite position]}" 3)" \
  "$(fixed "${p50[postgres position]}" 3)"
ratio_row "  the same on one connection" "under 1 ms" "$(fixed "${p50[sqlite position alone]}" 3)" \
  "$(fixed "${p50[postgres position alone]}" 3)"
declare -A aim_list aim_position aim_alone aim_write
for key in sqlite postgres; do
  aim_list[$key]=$(yes_no at_least "$(ratio "${rps[$key all]}" "${rps[nginx]}" 6)" 0.5)
  aim_position[$key]=$(yes_no below "${p50[$key position]}" 1)
  aim_alone[$key]=$(yes_no below "${p50[$key position alone]}" 1)
  aim_write[$key]=$(yes_no at_least "$(ratio "${rps[$key totals]}" "${rps[$key all]}" 6)" 0.5)
done
echo
echo "Aims"
printf "  %-44s %10s %10s\n" "" "SQLite" "PostgreSQL"
printf "  %-44s %10s %10s\n" "a list at least half of nginx's static rate" "${aim_list[sqlite]}" "${aim_list[postgres]}"
printf "  %-44s %10s %10s\n" "own position p50 under 1 ms, 64 connections" "${aim_position[sqlite]}" "${aim_position[postgres]}"
printf "  %-44s %10s %10s\n" "  the same on one connection" "${aim_alone[sqlite]}" "${aim_alone[postgres]}"
printf "  %-44s %10s %10s\n" "writes within 2 times of the list" "${aim_write[sqlite]}" "${aim_write[postgres]}"
for key in sqlite postgres; do
  [ -n "${trouble[$key]}" ] || continue
  [ "$key" = sqlite ] && name=SQLite || name=PostgreSQL
  echo "$name: answers other than 200 in the service's log, by count:"
  echo "${trouble[$key]}"
done
