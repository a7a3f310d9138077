#!/usr/bin/env bash
# Makes one of the release files twice, as anyone would from the commit, and checks it: two
# clones of the commit under test, made at different times, in different folders and with
# different umasks, each make it, and the two files must be byte-identical, with every entry dated
# at the commit, in the order of their names under the one folder of the release, with fixed
# modes and owners (a zip records no owner).
#  source  the source release (the source workflow preset): plinkets-<version>.tar.xz, whose
#          files are exactly the commit's but for the .gitignore files, and its sha256
#  win64   the Windows zip (the windows preset, without its tests): the program with no time
#          stamp in its header, its licence and README
#  web     the web zip (the web preset, without its tests): the site, its licence and README
#
# The commit under test is the source tree's HEAD: changes not yet committed are not in it.
#
# Usage: check-reproducible.sh CMAKE SOURCE_DIR WORK_DIR KIND [OBJDUMP]
set -uo pipefail

cmake=$1 source=$2 work=$3 kind=$4 objdump=${5:-}
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1
case $kind in
source) preset=source pattern='plinkets-*.tar.xz' ;;
win64) preset=windows pattern='plinkets-*-win64.zip' ;;
web) preset=web pattern='plinkets-*-web.zip' ;;
*)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac

commit=$(git -C "$source" rev-parse HEAD) || exit 1
commit_time=$(git -C "$source" log -1 --format=%ct "$commit") || exit 1
echo "commit $commit, committed at $(date -u -d "@$commit_time" '+%F %T') UTC ($commit_time)"
rm -rf "$work"
mkdir -p "$work"

# The release file as its preset makes it, in the clone $1 under the umask $2; prints its path.
# The time comes from the commit, not from the environment.
make_file() {
    (
        umask "$2" && cd "$1" || exit 1
        export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
        unset SOURCE_DATE_EPOCH
        if [ "$preset" = source ]; then
            "$cmake" --workflow --preset source
        else
            "$cmake" --preset "$preset" -DPLINKETS_BUILD_TESTS=OFF &&
                "$cmake" --build --preset "$preset" &&
                (cd "build/$preset" && "$(dirname "$cmake")/cpack" -G ZIP)
        fi
    ) >"$1.log" 2>&1 || {
        tail -n 30 "$1.log" >&2
        return 1
    }
    # shellcheck disable=SC2086 # the pattern is a glob
    ls "$1"/build/"$preset"/$pattern
}

make_twice "$source" "$commit" "$commit_time" "$work" make_file "the $kind file"

name=$(basename "$first")
folder=${name%.tar.xz}
folder=${folder%.zip}
# One line for each entry: its mode, owner, date in UTC and name, in the archive's order.
list() {
    if [ "$kind" = source ]; then
        TZ=UTC tar --numeric-owner --full-time -tvJf "$1" |
            awk '{ print $1, $2, $4, $5, $6 }'
    else
        TZ=UTC zipinfo -T "$1" | awk 'NF == 8 && $1 ~ /^[-d]/ { print $1, "-", $7, $8 }'
    fi
}
if [ -n "$second" ]; then
    sha256sum "$first" "$second"
    if ! cmp -s "$first" "$second"; then
        fail "the two files differ; their entries, first and second:"
        diff <(list "$first") <(list "$second") | sed 's/^/    /' >&2
    fi
fi
cp "$first" "$work/$name"
[ -n "$second" ] && cp "$second" "$work/second-$name"

entries=$(list "$first")
if [ "$kind" = source ]; then
    echo "$name: $(echo "$entries" | wc -l) entries"
else
    echo "$name:"
    echo "$entries" | sed 's/^/    /'
fi
names=$(echo "$entries" | awk '{ print $NF }')
[ -n "$names" ] || fail "$name lists no entry"
outside=$(echo "$names" | grep -v -E "^$folder/")
[ -z "$outside" ] || fail "entries outside the folder $folder/: $outside"
if [ "$kind" = source ]; then
    # Dated at the commit, owned by root, 644 or 755, and exactly the commit's files.
    date=$(TZ=UTC date -d "@$commit_time" '+%F %T')
    echo "$entries" | grep -v -E "^[-d]rw[-x]r-[-x]r-[-x] 0/0 $date " | grep . &&
        fail "entries above are not dated $date, owned by root, with mode 644 or 755"
    expected=$(git -C "$source" ls-tree -r --name-only "$commit" | grep -v -E '(^|/)\.gitignore$' |
        sed "s|^|$folder/|" | sort)
    diff <(echo "$expected") <(echo "$names" | grep -v '/$' | sort) >"$work/files.diff" ||
        fail "the tarball's files are not the commit's: $(cat "$work/files.diff")"
    (cd "$(dirname "$first")" && sha256sum -c "$name.sha256") ||
        fail "$name.sha256 does not hold the tarball's sum"
else
    # Dated at the commit, in the order of their names, the program alone executable, the
    # licence and the README there. A zip's dates count seconds in twos: an odd second of the
    # commit is its even neighbour, one before or one after, as the archiver rounds it.
    dates=()
    for time in $((commit_time - commit_time % 2)) $((commit_time + commit_time % 2)); do
        dates+=(-e " $(TZ=UTC date -d "@$time" '+%Y%m%d.%H%M%S') ")
    done
    echo "$entries" | grep -v -F "${dates[@]}" | grep . &&
        fail "entries above are not dated at the commit, $(TZ=UTC date -d "@$commit_time")"
    [ "$names" = "$(echo "$names" | LC_ALL=C sort)" ] ||
        fail "the entries are not in the order of their names"
    echo "$entries" | grep -v -E '^-rw-r--r-- ' | grep -v -E '^-rwxr-xr-x - [^ ]+ [^ ]+\.exe$' |
        grep . && fail "entries above have another mode than 644 (755 for the program)"
    # No owner recorded (the builder's user and group ids), nor a time beside the one above.
    extra=$(zipinfo -v "$first" | grep -c -E 'UID/GID|universal time')
    [ "$extra" -eq 0 ] || fail "$extra fields of the zip record an owner or a further time"
    for file in LICENSE.txt README.txt; do
        echo "$names" | grep -q -x -F "$folder/$file" || fail "the zip holds no $file"
    done
    if [ "$kind" = win64 ]; then
        exe=$work/plinkets.exe
        unzip -p "$first" "$folder/plinkets.exe" >"$exe" || fail "the zip holds no plinkets.exe"
        stamp=$("$objdump" -p "$exe" | sed -n 's/^Time\/Date[[:space:]]*//p')
        echo "plinkets.exe, Time/Date: $stamp"
        [[ $stamp == "Thu Jan  1 00:00:00 1970" || $stamp == 0* ]] ||
            fail "plinkets.exe carries the time stamp '$stamp'"
    else
        echo "$names" | grep -q -x -F "$folder/index.html" || fail "the zip holds no index.html"
    fi
fi

finish "$name is the same from two clones, dated at the commit, in one folder"
