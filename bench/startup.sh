#!/usr/bin/env bash
# Start-up of the game against a bare Qt window of the same shape: median time from the start
# of the program to the first painted frame of its window, median peak resident set size, and
# the ratios game / bare window.
#
#   bash bench/startup.sh [ROUNDS]        (default 30 rounds, after 2 warm-up rounds)
#
# Everything (the X server, the timer and the programs) runs on two CPUs, as on a two-core
# machine; on a larger machine this keeps a start from landing on cores with cold caches.
# PLINKETS_BENCH_CPUS=all runs unpinned, PLINKETS_BENCH_CPUS=3,4 on the CPUs given.
#
# Builds the release preset (the game as players get it, with the bench programs), starts an
# Xvfb of its own on a display that Xvfb picks itself, and runs bench/firstframe.cpp inside
# dbus-run-session. That X client stays connected throughout, so the server never resets
# between starts.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-30}

cmake --workflow --preset release >/dev/null

# The first two CPUs this script may run on.
allowed=()
for part in $(taskset -pc $$ | sed 's/.*: //' | tr ',' ' '); do
    allowed+=($(seq "${part%-*}" "${part#*-}"))
done
cpus=${PLINKETS_BENCH_CPUS:-$(printf '%s\n' "${allowed[@]}" | head -2 | paste -sd,)}
if [ "$cpus" != all ]; then
    exec_on=(taskset -c "$cpus")
else
    exec_on=()
fi
build=build/release
for program in "$build/plinkets" "$build/bench/plinkets_barewindow" \
    "$build/bench/plinkets_firstframe"; do
    [ -x "$program" ] || { echo "missing $program" >&2; exit 1; }
done

# A private X server; Qt wants a runtime folder too, as a desktop session has one.
. bench/privatexvfb.sh

echo "Machine: $(nproc --all) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')); measured on CPUs: $cpus"
echo "Display :$display (Xvfb 1280x1024x24), Qt platform xcb, inside dbus-run-session"
echo "First frame: the first XGetImage of the mapped window showing >= 1000 pixels of #3333FF,"
echo "polled every 0.25 ms from the map; peak RSS: ru_maxrss of the program after it closed."
echo
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "${exec_on[@]}" dbus-run-session -- \
    "$build/bench/plinkets_firstframe" --rounds "$rounds" --warmup 2 \
    "$build/bench/plinkets_barewindow" "$build/plinkets"
