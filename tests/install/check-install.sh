#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR with the prefix a Debian package uses and
# checks what a player gets: the exact set of files, the game in the games folder and its
# desktop entry finding it on a Debian user's PATH, the desktop entry and the AppStream metadata
# passing their validators and agreeing with the project's id, version and summary, the manual
# page as Debian keeps it, NEWS opening with this release, the licence where distributions look
# for it, the icons, no web address that leads nowhere, and the installed binary bringing up its
# window.
#
# Usage: check-install.sh CMAKE BUILD_DIR DESTDIR ICON STARTPROBE VERSION SUMMARY APP_ID
set -uo pipefail

cmake=$1 build=$2 destdir=$3 icon=$4 startprobe=$5 version=$6 summary=$7 id=$8
root=$destdir/usr
# shellcheck source=SCRIPTDIR/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh" || exit 1

# Runs a validator and fails unless it exits cleanly with nothing to say. `allowed` is a regular
# expression for output lines that may stay, in the validator's untranslated words.
expect_clean() {
    local what=$1 allowed=$2 output status
    shift 2
    # In the C locale, whose messages `allowed` is written for, whatever the user's locale.
    output=$(LC_ALL=C.UTF-8 "$@" 2>&1)
    status=$?
    echo "$what:"
    echo "$output" | sed 's/^/    /'
    [ "$status" -eq 0 ] || fail "$what exited with status $status"
    if echo "$output" | grep -v -E -e '^\s*$' -e "$allowed" | grep -q .; then
        fail "$what reported problems"
    fi
}

# Fails unless the file holds the line exactly.
expect_line() {
    grep -q -x -F -e "$2" "$1" || fail "$(basename "$1") has no line '$2'"
}

rm -rf "$destdir"
if ! DESTDIR=$destdir "$cmake" --install "$build" --prefix /usr >/dev/null; then
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

# Every file the game installs, and nothing else: a stray library or header from the build
# would land in the package too.
expected=$(sort <<EOF
usr/games/plinkets
usr/share/applications/$id.desktop
usr/share/doc/plinkets/NEWS
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/licenses/plinkets/LICENSE
usr/share/man/man6/plinkets.6.gz
usr/share/metainfo/$id.metainfo.xml
EOF
)
installed=$(cd "$destdir" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
    fail "the installed files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$installed") | sed 's/^/    /' >&2
fi
[ -x "$root/games/plinkets" ] || fail "games/plinkets is not executable"
grep -q -F "MIT License" "$root/share/licenses/plinkets/LICENSE" || fail "the licence is not MIT's"

# The desktop entry: the menu shows the name and the description, and launches the installed
# binary with the installed icon.
desktop=$root/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    expect_clean "desktop-file-validate" '^$' desktop-file-validate "$desktop"
    expect_line "$desktop" "Name=Plinkets"
    expect_line "$desktop" "Comment=$summary"
    expect_line "$desktop" "Icon=$id"
    expect_line "$desktop" "Exec=plinkets"
    expect_line "$desktop" "Categories=Game;LogicGame;"
fi

# The desktop starts the entry's command through the session's PATH, which on Debian is the one
# login.defs gives every user and which holds the games folders. The command must be found there
# in the installed tree, and it is the binary started below.
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" 2>/dev/null)
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[ -n "$user_path" ] || fail "/etc/login.defs gives no user PATH"
game=
IFS=: read -r -a path_folders <<<"$user_path"
for folder in "${path_folders[@]}"; do
    if [ -n "$exec_command" ] && [ -x "$destdir$folder/$exec_command" ]; then
        game=$destdir$folder/$exec_command
        break
    fi
done
[ -n "$game" ] || fail "the desktop entry's command '$exec_command' is not on the user PATH $user_path"

# The metadata: clean for the validator, and the one for this version of this program, whose
# release date the manual page and NEWS share. The validator may keep two notes, and on
# appstream 0.16 (Debian 12) a third:
#  - the pedantic one about the capital letters of the id, which the desktop file name has to
#    share;
#  - appstream 1.0's warning that no home page is named (url-homepage-missing): the project has
#    none yet, and the metadata names no address rather than one that leads nowhere. The
#    warning is lowered to a note by its tag, so that the validator says it and nothing else;
#  - appstream 0.16's note that it does not know the developer element, which came with
#    appstream 1.0 (it replaces developer_name, which 1.0 calls deprecated).
metainfo=$root/share/metainfo/$id.metainfo.xml
release_date=
if [ -f "$metainfo" ]; then
    allowed='^\s*(P: .* cid-contains-uppercase-letter |.*Validation was successful)'
    appstream=(appstreamcli validate --no-net --pedantic)
    appstream_version=$(LC_ALL=C.UTF-8 appstreamcli --version | sed -n 's/^AppStream version: //p')
    if dpkg --compare-versions "$appstream_version" ge 1.0; then
        appstream+=(--override=url-homepage-missing=info)
        allowed+='|^\s*I: [^ ]+:~: url-homepage-missing$'
    else
        allowed+='|^\s*I: [^ ]+:[0-9]+: unknown-tag developer$'
    fi
    expect_clean "appstreamcli $appstream_version validate" "$allowed" "${appstream[@]}" "$metainfo"
    # The tree check also finds the desktop entry that the metadata names as its launchable.
    appstream[1]=validate-tree
    expect_clean "appstreamcli $appstream_version validate-tree" "$allowed|^$id.metainfo.xml\$" \
        "${appstream[@]}" "$destdir"
    for line in "<id>$id</id>" \
        "<summary>$summary</summary>" \
        "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "<binary>plinkets</binary>" \
        "<project_license>MIT</project_license>" \
        "<category>Game</category>" \
        "<category>LogicGame</category>"; do
        grep -q -F -e "$line" "$metainfo" || fail "the metadata has no $line"
    done
    release_date=$(sed -n -E "s|.*<release version=\"$version\" date=\"([0-9]{4}-[0-9]{2}-[0-9]{2})\"/>.*|\1|p" "$metainfo")
    [ -n "$release_date" ] || fail "the metadata has no dated release $version"
fi

# The manual page (section 6, games), compressed as Debian keeps it: gzip's best compression and
# no file name or time in the header, so the bytes depend on the text only.
manpage=$root/share/man/man6/plinkets.6.gz
if [ -f "$manpage" ]; then
    kind=$(file -b "$manpage")
    case $kind in
    *"was "* | *"last modified"*) fail "the manual page carries a file name or time: $kind" ;;
    *"max compression"*) ;;
    *) fail "the manual page is not compressed with gzip -9: $kind" ;;
    esac
    # The checks that lintian makes: man renders it without a warning, and the NAME line gives
    # the one-line summary that apropos and whatis show.
    render() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null; }
    expect_clean "man --warnings" '^$' render "$manpage"
    expect_line <(lexgrog "$manpage") \
        "$manpage: \"plinkets - the fifteen puzzle: slide the numbered tiles into order\""
    header=$(gunzip -c "$manpage" | grep -m1 '^\.TH ')
    [ "$header" = ".TH PLINKETS 6 $release_date \"plinkets $version\" \"Games\"" ] ||
        fail "the manual page's header '$header' is not that of plinkets $version of $release_date"
fi
# NEWS, the changes release by release, opens with this release, dated as in the metadata.
news=$root/share/doc/plinkets/NEWS
if [ -f "$news" ]; then
    heading=$(grep -m1 -E '^[0-9]+\.[0-9]+\.[0-9]+ ' "$news")
    [ "$heading" = "$version ($release_date)" ] ||
        fail "NEWS opens with the release '$heading', not with $version ($release_date)"
fi

# The project has no web site: nothing installed may point to one.
linking=$(grep -r -l -I -E 'https?://|www\.' "$root/share")
[ -f "$manpage" ] && gunzip -c "$manpage" | grep -q -E 'https?://|www\.' && linking+=" $manpage"
[ -z "$linking" ] || fail "installed files name a web address: $linking"

# The icons: the 32 by 32 one is the program's own icon file; the 64 and 128 are that picture
# with every pixel repeated, so both a point sample and a box average of them give it back.
icons=$root/share/icons/hicolor
[ -f "$icons/32x32/apps/$id.png" ] && ! cmp -s "$icon" "$icons/32x32/apps/$id.png" &&
    fail "the 32x32 icon is not res/plinkets.png"
for size in 32 64 128; do
    file=$icons/${size}x${size}/apps/$id.png
    [ -f "$file" ] || continue
    format=$(identify -format '%m %wx%h' "$file" 2>&1)
    [ "$format" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is '$format'"
    for method in -sample -scale; do
        differing=$(convert "$file" "$method" 32x32 png:- | compare -metric AE - "$icon" null: 2>&1)
        [ "$differing" = "0" ] ||
            fail "the ${size}x${size} icon reduced with $method differs from the icon in $differing pixels"
    done
done

# The small sizes are drawn for their size: each is the picture of its size in res/.
for size in 16 24 48; do
    file=$icons/${size}x${size}/apps/$id.png
    [ -f "$file" ] && ! cmp -s "$(dirname "$icon")/plinkets-$size.png" "$file" &&
        fail "the ${size}x${size} icon is not res/plinkets-$size.png"
done

# The installed binary, started as a player starts it but on the offscreen platform. The
# preloaded probe ends the run once the window is up; the deadline catches a program that hangs.
if [ -n "$game" ]; then
    runtime=$(mktemp -d)
    errors=$runtime/stderr
    # The probe is preloaded into the game alone, not into timeout.
    output=$(timeout -k 5 30 env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen LD_PRELOAD="$startprobe" "$game" 2>"$errors")
    status=$?
    echo "installed binary (status $status):"
    echo "$output" | sed 's/^/    /'
    sed 's/^/    stderr: /' "$errors"
    [ "$status" -eq 0 ] || fail "the installed binary ended with status $status"
    # The offscreen platform says once that it cannot pass size hints on; any other message,
    # such as a Qt warning from the game's own widgets or pictures, is a fault.
    grep -v -x -F "plinkets: This plugin does not support propagateSizeHints()" "$errors" | grep -q . &&
        fail "the installed binary wrote warnings"
    rm -rf "$runtime"
    for line in "window: Plinkets v.$version" "desktop file: $id" "icon: set"; do
        echo "$output" | grep -q -x -F -e "$line" || fail "the running program did not report '$line'"
    done
fi

finish "the installed tree is complete and the game starts"
