#!/bin/sh
# Runs the Windows window's click benchmark under Wine, in the windows build's own prefix.
#   sh win32/bench/run.sh [build/windows] [rounds] [repetitions]
set -eu
build=$(realpath "${1:-build/windows}")
shift $(($# > 0 ? 1 : 0))
exec sh "$(dirname "$0")/../../cmake/wine-run.sh" "$build/wineprefix" wine wineserver \
    "$build/win32/bench/plinkets_win32_bench.exe" "$@"
