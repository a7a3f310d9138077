#!/usr/bin/env bash
# Installs the build tree into a scratch DESTDIR with the prefix a Debian package uses and
# checks what a player gets: the exact set of files, the game in the games folder and its
# desktop entry finding it on a Debian user's PATH, the desktop entry and the AppStream metadata
# passing their validators and agreeing with the project's id, version and description, the
# manual page and the changelog as Debian keeps them, the icons, no web address that leads
# nowhere, and the installed binary bringing up its window.
#
# Usage: check-install.sh CMAKE BUILD_DIR DESTDIR ICON STARTPROBE VERSION DESCRIPTION APP_ID
set -uo pipefail

cmake=$1 build=$2 destdir=$3 icon=$4 startprobe=$5 version=$6 description=$7 id=$8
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
usr/share/doc/plinkets/changelog.gz
usr/share/doc/plinkets/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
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
grep -q -F "MIT License" "$root/share/doc/plinkets/copyright" || fail "the licence is not MIT's"

# The desktop entry: the menu shows the name and the description, and launches the installed
# binary with the installed icon.
desktop=$root/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    expect_clean "desktop-file-validate" '^$' desktop-file-validate "$desktop"
    expect_line "$desktop" "Name=Plinkets"
    expect_line "$desktop" "Comment=$description"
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

# The metadata: clean for the validator (the only note it may keep is the pedantic one about
# the capital letters of the id, which the desktop file name has to share; it asks for no web
# address), and the one for this version of this program, whose release date the manual page
# and the changelog share.
metainfo=$root/share/metainfo/$id.metainfo.xml
release_date=
if [ -f "$metainfo" ]; then
    allowed='^\s*(P: .* cid-contains-uppercase-letter |.*Validation was successful)'
    expect_clean "appstreamcli validate" "$allowed" appstreamcli validate --no-net --pedantic "$metainfo"
    # The tree check also finds the desktop entry that the metadata names as its launchable.
    expect_clean "appstreamcli validate-tree" "$allowed|^$id.metainfo.xml\$" \
        appstreamcli validate-tree --no-net --pedantic "$destdir"
    for line in "<id>$id</id>" \
        "<summary>$description</summary>" \
        "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
        "<binary>plinkets</binary>" \
        "<project_license>MIT</project_license>"; do
        grep -q -F -e "$line" "$metainfo" || fail "the metadata has no $line"
    done
    release_date=$(sed -n -E "s|.*<release version=\"$version\" date=\"([0-9]{4}-[0-9]{2}-[0-9]{2})\"/>.*|\1|p" "$metainfo")
    [ -n "$release_date" ] || fail "the metadata has no dated release $version"
fi

# The manual page (section 6, games) and the changelog, compressed as Debian keeps them: gzip's
# best compression and no file name or time in the header, so the bytes depend on the text only.
for doc in man/man6/plinkets.6.gz doc/plinkets/changelog.gz; do
    [ -f "$root/share/$doc" ] || continue
    kind=$(file -b "$root/share/$doc")
    case $kind in
    *"was "* | *"last modified"*) fail "$doc carries a file name or time: $kind" ;;
    *"max compression"*) ;;
    *) fail "$doc is not compressed with gzip -9: $kind" ;;
    esac
done
manpage=$root/share/man/man6/plinkets.6.gz
if [ -f "$manpage" ]; then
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
changelog=$root/share/doc/plinkets/changelog.gz
if [ -f "$changelog" ]; then
    entry=$(gunzip -c "$changelog" | dpkg-parsechangelog -l - 2>&1)
    echo "changelog, latest entry:"
    echo "$entry" | sed 's/^/    /'
    expect_line <(echo "$entry") "Version: $version"
    entry_date=$(echo "$entry" | sed -n 's/^Date: //p')
    [ -n "$entry_date" ] && [ "$(date -u -d "$entry_date" +%F)" = "$release_date" ] ||
        fail "the changelog's latest entry is not dated $release_date, the release in the metadata"
fi

# The project has no web site: nothing installed may point to one.
linking=$(grep -r -l -I -E 'https?://|www\.' "$root/share")
for doc in "$manpage" "$changelog"; do
    [ -f "$doc" ] && gunzip -c "$doc" | grep -q -E 'https?://|www\.' && linking+=" $doc"
done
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
