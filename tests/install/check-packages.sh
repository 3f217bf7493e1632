#!/usr/bin/env bash
# Checks the two Debian packages that `make package` left in BUILD:
#
#   tests/install/check-packages.sh BUILD
#
# each package's file list against what it must hold (the app's resources file
# for file against the checkout's assets/), its control fields and conffiles,
# the menu entry with desktop-file-validate, the unit with systemd-analyze
# verify, and both packages with lintian, which must report no error. Prints
# one line a check and a closing count; exits 1 when any check failed.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD" >&2
  exit 2
fi
build=$1
checkout=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
# check NAME COMMAND...: runs the command, its output kept for a failure.
check() {
  local name=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    sed 's/^/  /' "$work/out"
  fi
}

# The one package of this name in the build folder.
package_file() {
  local found=("$build"/"$1"_*.deb)
  if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then
    echo "expected one $1_*.deb in $build, found: ${found[*]}" >&2
    exit 1
  fi
  echo "${found[0]}"
}
app=$(package_file pebbleward)
server=$(package_file pebbleward-server)

# The package's files (not folders), sorted, as paths from /.
files_of() {
  dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort
}

app_files() {
  {
    printf '%s\n' /usr/bin/pebbleward /usr/share/applications/pebbleward.desktop \
      /usr/share/icons/hicolor/scalable/apps/pebbleward.svg /usr/share/man/man1/pebbleward.1.gz \
      /usr/share/doc/pebbleward/copyright /usr/share/doc/pebbleward/changelog.gz
    for size in 48 64 128 256 512; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/pebbleward.png"; done
    (cd "$checkout/assets" && find . -type f | sed 's|^\./|/usr/share/pebbleward/|')
  } | sort >"$work/app-expected"
  files_of "$app" >"$work/app-actual"
  diff "$work/app-expected" "$work/app-actual"
}

server_files() {
  printf '%s\n' /usr/bin/pebbleward-server /lib/systemd/system/pebbleward-server.service \
    /etc/default/pebbleward-server /usr/share/man/man1/pebbleward-server.1.gz \
    /usr/share/doc/pebbleward-server/copyright /usr/share/doc/pebbleward-server/changelog.gz |
    sort >"$work/server-expected"
  files_of "$server" >"$work/server-actual"
  diff "$work/server-expected" "$work/server-actual"
}

# FIELD of PACKAGE holds a dependency named by each of the PATTERNS (extended
# regular expressions).
field_names() {
  local package=$1 field=$2
  shift 2
  local value
  value=$(dpkg-deb --field "$package" "$field")
  echo "$field: $value"
  for pattern in "$@"; do
    grep -Eq "(^|[ ,|])$pattern( |,|$)" <<<"$value" || { echo "no $pattern"; return 1; }
  done
}

# The options file is a conffile that only root reads (it may hold a password),
# and the scripts that make the service's user are there.
# (Checks run inside `if`, where errexit is off: each step is chained.)
server_control() {
  dpkg-deb --ctrl-tarfile "$server" | tar -t | sort | tr '\n' ' ' | tee /dev/stderr |
    grep -q '\./conffiles \./control \./md5sums \./postinst \./postrm \./prerm' &&
    dpkg-deb --info "$server" conffiles | grep -qx /etc/default/pebbleward-server &&
    dpkg-deb --info "$server" postinst | grep -q 'adduser .*--system.* pebbleward-server' &&
    dpkg-deb --fsys-tarfile "$server" | tar -tv | grep -E '^-rw------- root/root .* \./etc/default/pebbleward-server$'
}

# The unpacked packages, for the checks that read files.
unpacked="$work/unpacked"
mkdir -p "$unpacked"
dpkg-deb --extract "$app" "$unpacked"
dpkg-deb --extract "$server" "$unpacked"

# Clean means no error and no warning; a hint (two main categories, as the
# entry asks for both Education and Game) is allowed.
desktop_entry() {
  local entry="$unpacked/usr/share/applications/pebbleward.desktop"
  desktop-file-validate "$entry" >"$work/validated"
  cat "$work/validated"
  if grep -Ev ': hint: ' "$work/validated"; then return 1; fi
}

# Verified with ExecStart on the unpacked binary, since the package need not be
# installed here; its man page is checked with the files.
unit() {
  command -v systemd-analyze >/dev/null || { echo "no systemd-analyze here"; return 0; }
  sed "s|^ExecStart=/|ExecStart=$unpacked/|" "$unpacked/lib/systemd/system/pebbleward-server.service" \
    >"$work/pebbleward-server.service"
  systemd-analyze verify --man=no "$work/pebbleward-server.service" >"$work/verified" 2>&1
  cat "$work/verified"
  if grep -q . "$work/verified"; then return 1; fi
}

no_lintian_errors() {
  lintian --fail-on error "$1"
}

check "pebbleward's files: its binary, menu entry, icons, man page, docs and every asset" app_files
check "pebbleward-server's files: its binary, unit, options, man page and docs" server_files
check "pebbleward's dependencies: SDL2 and libcurl, found by dpkg-shlibdeps" \
  field_names "$app" Depends libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libcurl4
check "pebbleward-server's dependencies: its stores' libraries, adduser and iso-codes" \
  field_names "$server" Depends libsqlite3-0 'libpqxx-[0-9.]+' libturbojpeg0 adduser iso-codes
check "pebbleward-server's conffile and maintainer scripts" server_control
check "desktop-file-validate on the menu entry" desktop_entry
check "systemd-analyze verify on the unit" unit
check "lintian on pebbleward: no errors" no_lintian_errors "$app"
check "lintian on pebbleward-server: no errors" no_lintian_errors "$server"

echo "packages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
