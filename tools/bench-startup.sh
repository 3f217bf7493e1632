#!/usr/bin/env bash
# The start-up benchmark: prints figures only and never fails on one (an aim
# missed is printed, not an error):
#
#   tools/bench-startup.sh [BUILD]     (make bench-startup; BUILD defaults to build)
#
# The app and the project's bare SDL2 program (bench/startup/bare_window: a
# window, one frame presented) run in turn, in interleaved rounds, in a real
# window on an X server of its own (Xvfb, Mesa's llvmpipe), each measured
# from outside by the probe that both load (bench/startup/present_probe):
# process start to the first present, to the main menu's first drawn frame,
# peak memory with the main menu open for 20 s; then the app headless at
# 640 x 960 from the menu to a board for a minute of app time (peak memory,
# the exit, the image decodes of a first and a second visit).
# STARTUP_ROUNDS (10) and STARTUP_MEMORY_ROUNDS (3) change the rounds.
set -euo pipefail
trap 'exit 130' INT
trap 'exit 143' TERM

build=${1:-build}
bench_dir="$build/bench/startup"

die() {
  echo "bench-startup: $*" >&2
  exit 1
}

for f in "$build/pebbleward" "$bench_dir/bare_window" "$bench_dir/startup_bench" "$bench_dir/present_probe.so"; do
  [ -e "$f" ] || die "no $f (make build makes it)"
done

# ---- the tools: Debian packages of their own, not the build's (CI never runs this)
bench_packages=(xvfb libgl1-mesa-dri)
"$(dirname "$0")/install-missing.sh" "${bench_packages[@]}" || die "could not install ${bench_packages[*]}"

# ---- an X server of its own, on the first free display number
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

display=""
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[ -n "$display" ] || die "no X server could be started"

echo "(load average when the run began: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores)"
# Frames as the window gives them; the sound as the machine has it (here, none).
DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 "$bench_dir/startup_bench" "$build/pebbleward" "$bench_dir/bare_window" \
  "$bench_dir/present_probe.so" bench/startup/menu_to_board.txt
