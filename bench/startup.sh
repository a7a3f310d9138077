#!/usr/bin/env bash
# Start-up of the game against a bare Qt window of the same shape: median time from the start
# of the program to the first painted frame of its window, median peak resident set size, and
# the ratios game / bare window.
#
#   bash bench/startup.sh [ROUNDS]        (default 30 rounds, after 2 warm-up rounds)
#
# Builds the release preset (the game as players get it, with the bench programs), starts an
# Xvfb of its own on a free display, and runs bench/firstframe.cpp inside dbus-run-session.
# That X client stays connected throughout, so the server never resets between starts.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-30}

cmake --workflow --preset release >/dev/null
build=build/release
for program in "$build/plinkets" "$build/bench/plinkets_barewindow" \
    "$build/bench/plinkets_firstframe"; do
    [ -x "$program" ] || { echo "missing $program" >&2; exit 1; }
done

display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
done
# Qt wants a runtime folder, as a desktop session has one.
export XDG_RUNTIME_DIR="$(mktemp -d)"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    sleep 0.05
done

echo "Machine: $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'))"
echo "Display :$display (Xvfb 1280x1024x24), Qt platform xcb, inside dbus-run-session"
echo "First frame: the first XGetImage of the mapped window showing >= 1000 pixels of #3333FF,"
echo "polled every 0.25 ms from the map; peak RSS: ru_maxrss of the program after it closed."
echo
DISPLAY=":$display" QT_QPA_PLATFORM=xcb dbus-run-session -- \
    "$build/bench/plinkets_firstframe" --rounds "$rounds" --warmup 2 \
    "$build/bench/plinkets_barewindow" "$build/plinkets"
