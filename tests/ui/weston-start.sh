#!/usr/bin/env bash
# The real program started on a Wayland desktop whose compositor leaves title bars to the
# program (a headless Weston with Xwayland): it must come up through Xwayland, where Weston's
# window manager draws the caption in full, with hints that ask for no maximise button.
# Usage: weston-start.sh PLINKETS [SHOT.png]
set -euo pipefail
program=$1
shot=${2:-}

# shellcheck source=SCRIPTDIR/scratch.sh
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/weston.log" ] && tail -20 "$work/weston.log" >&2
    [ -f "$work/plinkets.log" ] && cat "$work/plinkets.log" >&2
    exit 1
}

# Runs the command it is given every 0.1 s until it succeeds, for up to 15 s.
wait_for() {
    local tries=150
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Weston's Xwayland makes its socket in /tmp/.X11-unix, which a desktop's start-up provides; in a
# container or a chroot there is none, and Weston then crashes. Where it is missing it is made
# here as X servers expect it: world-writable and sticky, so that it serves every user after us.
if [ ! -d /tmp/.X11-unix ]; then
    mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] ||
        fail "cannot make /tmp/.X11-unix for Xwayland's socket"
fi

export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --use-pixman --debug --xwayland --idle-time=0 \
    --socket=plinkets-test --width=480 --height=400 >"$work/weston.log" 2>&1 &
pids+=($!)

xserver_named() { grep -q "xserver listening on display" "$work/weston.log"; }
wait_for xserver_named || fail "Weston started no Xwayland"
x11=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)

WAYLAND_DISPLAY=plinkets-test DISPLAY=$x11 XDG_SESSION_TYPE=wayland "$program" \
    >"$work/plinkets.log" 2>&1 &
pids+=($!)

window_id() {
    xwininfo -display "$x11" -root -tree 2>/dev/null |
        awk '/"Plinkets v\.1\.0\.13"/ && /222x/ {print $1; exit}'
}
# The window and its hints are read together, and read again should the window go between the
# two reads (xprop then finds no such window): only a window that is there is judged.
# _MOTIF_WM_HINTS: flags, functions, decorations, ...; decoration bit 0x40 is the maximise button.
read_hints() {
    id=$(window_id) && [ -n "$id" ] &&
        hints=$(xprop -display "$x11" -id "$id" _MOTIF_WM_HINTS 2>/dev/null)
}
wait_for read_hints || fail "no X11 window with the caption Plinkets v.1.0.13 came up"
decorations=$(echo "$hints" | sed -n 's/.*= *[^,]*, *[^,]*, *\(0x[0-9a-f]*\).*/\1/p')
[ -n "$decorations" ] || fail "the window carries no decoration hints: $hints"
(((decorations & 0x40) == 0)) || fail "the window asks for a maximise button: $hints"
echo "X11 window $id on $x11, $hints"

if [ -n "$shot" ]; then
    # The window is mapped and drawn once Weston has composed a frame with it.
    (cd "$work" && WAYLAND_DISPLAY=plinkets-test weston-screenshooter) ||
        fail "weston-screenshooter failed"
    mv "$work"/wayland-screenshot-*.png "$shot"
    echo "screenshot: $shot"
fi
