# The failure count that the install checks share, sourced by each of them: a check that fails
# says why and counts, and the script goes on, so that one run reports every fault at once.
# shellcheck shell=bash

failures=0

# Reports one failed check on stderr and counts it.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the script: with status 1 and the number of failed checks if any failed, otherwise with
# status 0 after printing MESSAGE, if one is given.
# Usage: finish [MESSAGE]
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    [ -z "${1:-}" ] || echo "$1"
    exit 0
}

# Makes DEST a fresh clone of the commit COMMIT of the repository SOURCE, checked out; fetching
# HEAD by name also brings a commit on no branch.
# Usage: clone_commit SOURCE COMMIT DEST
clone_commit() {
    git clone --quiet --no-hardlinks --no-checkout "$1" "$3" &&
        git -C "$3" fetch --quiet "$1" HEAD &&
        git -C "$3" checkout --quiet --detach "$2"
}
