#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare Win32 window of the same shape
# (win32/bench/barewindow.cpp): median time from `wine plinkets.exe` to the first painted frame
# of its window, median peak resident set size, and the ratio game / bare window beside the
# 1.15x the game may take.
#
#   bash win32/bench/startup.sh [ROUNDS]        (default 30 rounds, after 2 warm-up rounds)
#
# Builds plinkets.exe and the bare window with the windows preset and the timer
# (bench/firstframe.cpp) with the release preset, starts an Xvfb of its own on a display that
# Xvfb picks itself and, inside dbus-run-session, one Wine server that stays up for the whole
# run, in a Wine prefix of the benchmark's own (Wine's X11 driver, Wine's fonts), made once in the
# windows build folder. A first program brings up Wine's services and desktop before any round,
# so no round pays Wine's first start: each start is that of a program in a running Wine, as a
# player's second start of the game is.
#
# Everything, the Wine server and its services included, runs on one CPU: a program under Wine
# calls its server at every step, and on two CPUs each call may wake the other one, which on
# this virtual machine made whole stretches of starts 40 ms slower, for both programs alike.
# PLINKETS_BENCH_CPUS=all runs unpinned, PLINKETS_BENCH_CPUS=3,4 on the CPUs given.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."

windows=build/windows
release=build/release
prefix=$PWD/$windows/bench-wineprefix
firstframe=$release/bench/plinkets_firstframe

# The second half: inside the D-Bus session, on the private display.
if [ "${1:-}" = --in-session ]; then
    rounds=$2
    shift 2
    export WINEPREFIX="$prefix" WINEDEBUG=-all
    # The server outlives this script's output, so it gets none of it; -p keeps it up between
    # the rounds, however long the gaps.
    "$@" wineserver -p </dev/null >/dev/null 2>&1
    trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true' EXIT
    "$@" wine cmd.exe /c exit </dev/null >/dev/null 2>&1
    # The timer starts a program with no arguments and watches for windows of the process it
    # started: a script that execs Wine keeps that process, and names the program in the table.
    bin=$XDG_RUNTIME_DIR/bin
    mkdir -p "$bin"
    printf '#!/bin/sh\nexec wine %s\n' "$PWD/$windows/win32/plinkets.exe" >"$bin/plinkets.exe"
    printf '#!/bin/sh\nexec wine %s\n' \
        "$PWD/$windows/win32/bench/plinkets_win32_barewindow.exe" >"$bin/barewindow.exe"
    chmod +x "$bin/plinkets.exe" "$bin/barewindow.exe"
    "$@" "$firstframe" --rounds "$rounds" --warmup 2 "$bin/barewindow.exe" "$bin/plinkets.exe" |
        tee "$XDG_RUNTIME_DIR/results"
    # Unpinned or on two CPUs, the starts under Wine fall into two speeds about 40 ms apart
    # (docs/performance.md), and the median of a run into either: the lower quartiles are
    # printed beside it.
    awk -v target=1.15 '
        function sorted(list, out,    n, i, j, t) {
            n = split(list, out, " ")
            for (i = 2; i <= n; ++i)
                for (j = i; j > 1 && out[j - 1] + 0 > out[j] + 0; --j) {
                    t = out[j]; out[j] = out[j - 1]; out[j - 1] = t
                }
            return n
        }
        function quantile(list, q,    v, n, h) {
            n = sorted(list, v)
            h = (n - 1) * q + 1
            return v[int(h)] + (h - int(h)) * (v[int(h) + 1] - v[int(h)])
        }
        $1 == "round" { frames[$3] = frames[$3] " " $9 }
        END {
            bare = frames["barewindow.exe"]; game = frames["plinkets.exe"]
            mb = quantile(bare, 0.5); mg = quantile(game, 0.5)
            qb = quantile(bare, 0.25); qg = quantile(game, 0.25)
            printf "\nFirst frame, lower quartile: barewindow.exe %.1f ms, plinkets.exe %.1f ms, ratio %.3f\n",
                qb, qg, qg / qb
            printf "Wine first frame, game / bare Win32 window (medians): %.3f, target at most %.2f: %s\n",
                mg / mb, target, mg / mb <= target ? "met" : "NOT met"
        }' "$XDG_RUNTIME_DIR/results"
    exit 0
fi

rounds=${1:-30}

{
    cmake --preset windows
    cmake --build "$windows" -j8 --target plinkets plinkets_win32_barewindow
    cmake --preset release
    cmake --build "$release" -j8 --target plinkets_firstframe
} >/dev/null
for program in "$windows/win32/plinkets.exe" \
    "$windows/win32/bench/plinkets_win32_barewindow.exe" "$firstframe"; do
    [ -f "$program" ] || { echo "missing $program" >&2; exit 1; }
done
# The prefix is made once, with the X11 driver; a Wine update that changes the prefix is taken
# in by Wine itself at the next start, which the warm-up start pays.
if [ ! -f "$prefix.stamp" ]; then
    cmake -DWINE="$(command -v wine)" -DWINESERVER="$(command -v wineserver)" \
        -DPREFIX="$prefix" -DGRAPHICS=x11 -DSTAMP="$prefix.stamp" -P cmake/wineprefix.cmake
fi

# The first CPU this script may run on.
first=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
cpus=${PLINKETS_BENCH_CPUS:-$first}
if [ "$cpus" != all ]; then
    exec_on=(taskset -c "$cpus")
else
    exec_on=()
fi

# A private X server, and a runtime folder of the run's own.
. bench/privatexvfb.sh

echo "Machine: $(nproc --all) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')); measured on CPUs: $cpus"
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Display :$display (Xvfb 1280x1024x24), $(WINEDEBUG=-all wine --version) with its X11 driver, inside dbus-run-session"
echo "First frame: the first XGetImage of the mapped window showing >= 1000 pixels of #3333FF,"
echo "polled every 0.25 ms from the map; peak RSS: ru_maxrss of the Wine process that ran the"
echo "program (not the Wine server's or the services', which both programs share)."
echo
DISPLAY=":$display" "${exec_on[@]}" dbus-run-session -- \
    bash "$script" --in-session "$rounds" "${exec_on[@]}"
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
