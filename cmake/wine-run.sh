#!/bin/sh
# Runs a cross-built Windows program under Wine in the build's prefix, for ctest and for the
# listing of the GoogleTest cases:
#   sh wine-run.sh <prefix> <wine> <wineserver> <program> [arguments...]
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all
wine=$2
wineserver=$3
shift 3

# Wine's server, and the services and the desktop that the first program brings up, inherit
# that program's error output and outlive it, and ctest waits until every holder of a test's
# output has let go of it. So, unless a server runs already, one is started here with its output
# discarded, and a first program brings up the services the same way; the test then finds them
# running. The server ends 10 seconds after the last program, so one test run shares one server.
# flock keeps tests that start together from doing this twice; --close keeps the lock out of
# the server, which would otherwise hold it until it ends.
flock --close "$WINEPREFIX/.server-lock" sh -c '
    if "$2" -p10 </dev/null >/dev/null 2>&1; then
        "$1" cmd.exe /c exit </dev/null >/dev/null 2>&1
    fi' sh "$wine" "$wineserver"
exec "$wine" "$@"
