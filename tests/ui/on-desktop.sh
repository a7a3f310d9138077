#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) inside a D-Bus session of its own with the
# accessibility bus that a screen reader uses (AT-SPI), as a Linux desktop with assistive
# technology turned on has them; the server and the buses end with the command.
# Usage: on-desktop.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ -z "${PLINKETS_DESKTOP_INSIDE:-}" ]; then
    # The buses keep their sockets in a runtime folder of this run, not in the user's.
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    status=0
    PLINKETS_DESKTOP_INSIDE=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# Xvfb picks a free display and says which. It never resets: a server that resets when its last
# client leaves can miss a client that connects meanwhile and leave it waiting for ever.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$XDG_RUNTIME_DIR/display" \
    2>"$XDG_RUNTIME_DIR/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 150); do
    [ -s "$XDG_RUNTIME_DIR/display" ] && break
    sleep 0.1
done
if [ ! -s "$XDG_RUNTIME_DIR/display" ]; then
    echo "Xvfb did not start" >&2
    cat "$XDG_RUNTIME_DIR/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(cat "$XDG_RUNTIME_DIR/display")"
# The accessibility bus starts when asked for, as a desktop session asks at login.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# Qt's bridge to AT-SPI comes up as it does when a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
