#!/usr/bin/env bash
# Checks that the manual page says what the program itself says: its synopsis is the usage line
# of `plinkets --help`, its description opens with the help's summary, its options are the
# help's options with the same words, and its header names the version `plinkets --version`
# prints.
#
# A game that opens its window for --help instead of answering fails: the preloaded start probe
# reports the window and ends it at once.
#
# Usage: check-manpage.sh GAME MANPAGE STARTPROBE
set -uo pipefail

game=$1 manpage=$2 startprobe=$3
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1

# Runs the game with one argument as a player would, on the offscreen platform; the deadline
# catches a program that hangs.
ask() {
    local runtime status
    runtime=$(mktemp -d)
    timeout -k 5 30 env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen LD_PRELOAD="$startprobe" "$game" "$1" 2>/dev/null
    status=$?
    rm -rf "$runtime"
    return $status
}

help=$(ask --help)
help_status=$?
if grep -q '^window: ' <<<"$help"; then
    fail "the game opens its window for --help instead of answering it"
    finish
fi
[ "$help_status" -eq 0 ] || fail "plinkets --help ended with status $help_status"
echo "plinkets --help:"
echo "$help" | sed 's/^/    /'

# The page as man shows it, in plain ASCII and wide enough that no line is broken.
rendered=$(LC_ALL=C MANWIDTH=400 man -E ascii -l "$manpage" 2>&1 | col -bx)
# The text of one section of the rendered page, its lines joined by single spaces.
section() {
    awk -v name="$1" '/^[A-Z]/ { inside = ($0 == name); next } inside' <<<"$rendered" |
        tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'
}

usage=$(sed -n '1s/^Usage: //p' <<<"$help")
[ "$(section SYNOPSIS)" = "$usage" ] ||
    fail "the synopsis '$(section SYNOPSIS)' is not the usage line '$usage'"

# The summary: the lines after the usage line, up to the first blank one.
summary=$(sed -n '2,/^$/p' <<<"$help" | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//')
description=$(section DESCRIPTION)
[ -n "$summary" ] && [ "${description#"$summary"}" != "$description" ] ||
    fail "the description does not open with the help's summary '$summary'"

# Every option line of the help, "  --name  words", stands in the options section as the option
# followed by the same words; and the section lists no option that the help does not.
options=$(section OPTIONS)
help_options=$(grep -E '^ +-' <<<"$help")
[ -n "$help_options" ] || fail "the help lists no options"
while read -r option words; do
    [ -n "$option" ] || continue
    [[ " $options " == *" $option $words "* ]] ||
        fail "the options section does not give '$option' as '$words'"
done <<<"$help_options"
for option in $(grep -o -E '(^| )--?[a-z][a-z-]*' <<<"$options"); do
    grep -q -E "^ +$option( |$)" <<<"$help_options" ||
        fail "the manual page lists $option, which the help does not"
done

version=$(ask --version)
header=$(zcat -f "$manpage" | grep -m1 '^\.TH ')
[[ $header == *" \"$version\" "* ]] ||
    fail "the manual page's header '$header' does not name '$version', the program's version"

finish "the manual page agrees with --help and --version"
