#!/usr/bin/env bash
# Runs the app against a ranking service of its own, so the leaderboards work
# from a fresh checkout with nothing set up:
#
#   tools/run-with-server.sh APP SERVER [APP-ARGUMENTS...]
#
# starts SERVER (the pebbleward-server binary) on a free loopback port with
# moderation off and its default store, runs APP with the arguments and
# "--set server=http://127.0.0.1:PORT/", and stops the service when the app
# ends. When the app's settings already name a service (--set server=...,
# PEBBLEWARD_SERVER, or a "server" key in the --settings file), the app runs
# against that one and nothing is started. The service's log goes to
# $PEBBLEWARD_SERVER_LOG, else pebbleward-server.log beside SERVER. Exits
# with the app's exit code.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 APP SERVER [APP-ARGUMENTS...]" >&2
  exit 2
fi
app=$1
server=$2
shift 2

# Whether the app's own settings name a service.
names_server() {
  [ -n "${PEBBLEWARD_SERVER+set}" ] && return 0
  local previous=""
  for word in "$@"; do
    case "$previous" in
      --set) [[ "$word" == server=* ]] && return 0 ;;
      --settings) grep -Eq '"server"[[:space:]]*:' "$word" 2>/dev/null && return 0 ;;
    esac
    previous=$word
  done
  return 1
}

if names_server "$@"; then
  exec "$app" "$@"
fi

log=${PEBBLEWARD_SERVER_LOG:-$(dirname "$server")/pebbleward-server.log}
work=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The ready line comes through a pipe of our own: the one line the server
# writes to stdout once it accepts.
mkfifo "$work/ready"
"$server" --listen 127.0.0.1:0 --moderation off >"$work/ready" 2>>"$log" &
server_pid=$!
exec 3<"$work/ready"
if ! read -r -t 30 line <&3 || [[ "$line" != "listening on http://"* ]]; then
  echo "$0: the ranking service did not start; its log: $log" >&2
  tail -n 5 "$log" >&2 || true
  exit 1
fi
url=${line#listening on }
echo "ranking service: $url (log: $log)" >&2

status=0
"$app" "$@" --set "server=$url" || status=$?
exit "$status"
