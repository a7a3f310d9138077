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

# Makes a release file twice, as two people would from the commit, and sets `first` and `second`
# to the two files: the first clone under umask 022; the second made after the first was built,
# its files then dated a year before the commit so that its checkout times surely differ, under
# a umask that lets no one else read, and, where a tmpfs is at hand, on that other kind of file
# system. MAKE CLONE UMASK makes the file in a clone and prints its path; WHAT names it in the
# failures. An empty `first` ends the script; an empty `second` has been reported.
# Usage: make_twice SOURCE COMMIT COMMIT_TIME WORK MAKE WHAT
make_twice() {
    local source=$1 commit=$2 commit_time=$3 work=$4 make=$5 what=$6
    first= second=
    if (umask 022 && clone_commit "$source" "$commit" "$work/first"); then
        first=$("$make" "$work/first" 022) || fail "making $what in the first clone failed"
    else
        fail "cannot clone $source"
    fi
    [ -n "$first" ] || finish
    local second_parent=$work
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        second_parent=$(mktemp -d /dev/shm/plinkets-check.XXXXXX)
        # shellcheck disable=SC2064 # the folder is known now
        trap "rm -rf '$second_parent'" EXIT
    fi
    local second_clone=$second_parent/the-second-clone
    if (umask 077 && clone_commit "$source" "$commit" "$second_clone"); then
        find "$second_clone" -exec touch -h -d "@$((commit_time - 365 * 24 * 3600))" {} +
        second=$("$make" "$second_clone" 077) || fail "making $what in the second clone failed"
    else
        fail "cannot clone $source a second time"
    fi
}
