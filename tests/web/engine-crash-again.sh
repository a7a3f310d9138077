#!/usr/bin/env bash
# Runs one page test, and once more where the browser engine itself crashed under it: WebKitGTK's
# web process can die on a machine busy with other builds ("WebProcess CRASHED" from MiniBrowser),
# which says nothing of the page. Any other failure stands as it is, and so does a second crash.
# Usage: engine-crash-again.sh COMMAND...
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q 'WebProcess CRASHED' "$log"; then
    echo "# the engine's web process crashed under the test, not the page: the test runs once more"
    "$@"
    status=$?
fi
exit "$status"
