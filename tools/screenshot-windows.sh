#!/usr/bin/env bash
# Takes a screenshot of the Windows program under Wine on a private X server, after one move
# played by mouse. Wine draws the window's frame itself, in a Wine desktop of its own, so no
# window manager is needed.
# Needs Xvfb, xdotool, ImageMagick and wine (tools/install-deps installs them).
# Usage: tools/screenshot-windows.sh [path/to/plinkets.exe] [output.png] [menus-folder]
#   PLINKETS_DPI=144 (or 192) runs the program at 150% (or 200%) through Wine's LogPixels.
#   With a menus folder, it also writes game-menu.png and blanks-menu.png there: the Game menu
#   and the Options > Blanks submenu opened by their access keys.
set -euo pipefail

exe=${1:-build/windows/win32/plinkets.exe}
out=${2:-docs/screenshot-windows.png}
menus=${3:-}
dpi=${PLINKETS_DPI:-96}
for tool in Xvfb xdotool import convert wine wineserver; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (run tools/install-deps)" >&2; exit 1; }
done
[ -f "$exe" ] || { echo "no program at $exe (cmake --workflow --preset windows)" >&2; exit 1; }
exe=$(realpath "$exe")

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Polls `check` every 0.1 s for up to 20 s; fails the script when it never holds.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    echo "timed out waiting for $what" >&2
    exit 1
}

# Let Xvfb pick a free display and tell us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "Xvfb" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

# A Wine prefix of our own, at the dpi asked for.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
# Wine draws the caption's buttons in Marlett, which it loads from the prefix's fonts folder.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
wineserver -w

wine explorer /desktop=plinkets,1024x768 "$exe" >/dev/null 2>&1 &

shot() { import -window root "$1"; }
# The colour of pixel x,y of a picture, as RRGGBB.
colour_at() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# The board is found by its blue: the tiles' field spans all four columns and rows whatever
# cell is blank, so the blue's bounding box is the cells' area.
board_shown() {
    shot "$work/before.png"
    read -r bw bh bx by < <(convert "$work/before.png" -fill black +opaque "#3333FF" \
        -fill white -opaque "#3333FF" -format "%@" info: 2>/dev/null | tr 'x+' '  ')
    [ "${bw:-0}" -gt 0 ] && [ $((bw % 4)) -eq 0 ] && [ "$bw" -eq "$bh" ]
}
wait_for "the game's board" board_shown
cell=$((bw / 4))
cell_x() { echo $((bx + cell * ($1 % 4))); }
cell_y() { echo $((by + cell * ($1 / 4))); }
blank=
for k in $(seq 0 15); do
    [ "$(colour_at "$work/before.png" $(($(cell_x "$k") + 2)) $(($(cell_y "$k") + 2)))" = 3333FF ] \
        || blank=$k
done
[ -n "$blank" ] || { echo "no blank cell found" >&2; exit 1; }

# Slide the tile beside the blank (from the left, else from the right) into it.
if [ $((blank % 4)) -gt 0 ]; then tile=$((blank - 1)); else tile=$((blank + 1)); fi
xdotool mousemove $(($(cell_x $tile) + cell / 2)) $(($(cell_y $tile) + cell / 2)) click 1
xdotool mousemove 1000 700
moved() {
    shot "$work/shot.png"
    [ "$(colour_at "$work/shot.png" $(($(cell_x $blank) + 2)) $(($(cell_y $blank) + 2)))" = 3333FF ]
}
wait_for "the move to show" moved

# Cut the window out of Wine's desktop: everything that is not the desktop's colour.
crop() {
    local desktop
    desktop=$(colour_at "$1" 1023 767)
    convert "$1" -bordercolor "#$desktop" -border 1 -trim +repage "$2"
}
mkdir -p "$(dirname "$out")"
crop "$work/shot.png" "$out"
echo "wrote $out"

if [ -n "$menus" ]; then
    mkdir -p "$menus"
    same() { cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-); }
    # A menu is shown once the screen differs from the plain window and has stopped changing
    # (a submenu opens after its parent).
    : >"$work/last.png"
    settled() {
        shot "$work/menu.png"
        if ! same "$work/menu.png" "$work/shot.png" && [ -s "$work/last.png" ] &&
            same "$work/menu.png" "$work/last.png"; then
            return 0
        fi
        cp "$work/menu.png" "$work/last.png"
        return 1
    }
    closed() { shot "$work/closed.png"; same "$work/closed.png" "$work/shot.png"; }
    xdotool key alt+g
    wait_for "the Game menu" settled
    crop "$work/menu.png" "$menus/game-menu.png"
    xdotool key Escape Escape
    wait_for "the Game menu to close" closed
    : >"$work/last.png"
    xdotool key alt+o b
    wait_for "the Blanks submenu" settled
    crop "$work/menu.png" "$menus/blanks-menu.png"
    echo "wrote $menus/game-menu.png and $menus/blanks-menu.png"
fi
