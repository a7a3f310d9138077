#!/usr/bin/env bash
# The real program on a Wayland desktop without an X server for it (Weston's X11 backend on a
# private Xvfb, no Xwayland), closed by real input again and again: a click on the title bar's
# close button, or clicks on Game and then Exit. Every run must be gone within 5 s of the click
# that closes it: Qt's Wayland platform can hang in its teardown, and a player's terminal would
# then never get its prompt back.
# Usage: wayland-exit.sh PLINKETS [RUNS] [DESKTOPS]   (RUNS 100 in all, shared by DESKTOPS 4)
set -euo pipefail
program=$1
runs=${2:-100}
desktops=${3:-4}

# shellcheck source=SCRIPTDIR/scratch.sh
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"

# Runs the command it is given every 0.05 s until it succeeds, for up to `tries` times; a command
# that says 7 (it never will) ends the wait at once.
wait_for() {
    local tries=$1
    shift
    local status
    until "$@"; do
        status=$?
        [ "$status" -ne 7 ] || return 7
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Weston's output takes the X screen's left part; its background is one flat colour, so that what
# is not background is the game's window and its menus; no animation moves or fades a window as
# it comes. Between the clicks the pointer waits in the output's bottom right corner, where
# Weston draws the few pixels of it that fit; a piece of white that small is not taken for a
# window.
width=400
height=360
background='#204060'

# One desktop: its own X server and Weston, and `count` runs one after the other. Prints one
# line per run that failed; the desktop's own failures end it with status 2.
desktop() {
    local n=$1 count=$2 first=$3
    local dir=$work/desktop$n
    mkdir -m 700 "$dir"
    local own=()
    # shellcheck disable=SC2154 # the loop's own variable
    trap 'for p in "${own[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
    Xvfb -displayfd 3 -screen 0 $((2 * width + 200))x${height}x24 -nolisten tcp -noreset 3>"$dir/display" \
        2>"$dir/xvfb.log" &
    own+=($!)
    wait_for 300 test -s "$dir/display" || { echo "desktop $n: Xvfb did not start"; exit 2; }
    local x11
    x11=":$(cat "$dir/display")"
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nanimation=none\nstartup-animation=none\nbackground-color=0xff%s\n' \
        "${background#\#}" >"$dir/weston.ini"
    XDG_RUNTIME_DIR=$dir DISPLAY=$x11 weston --config="$dir/weston.ini" --backend=x11-backend.so \
        --use-pixman --socket=wayland-test --width=$width --height=$height \
        >"$dir/weston.log" 2>&1 &
    own+=($!)
    wait_for 300 test -S "$dir/wayland-test" || { echo "desktop $n: Weston did not start"; exit 2; }

    shot() { import -display "$x11" -window root -crop ${width}x${height}+0+0 +repage "$dir/$1.png"; }
    # The box around the largest piece of white in what ImageMagick makes of its arguments, as
    # "W H X Y"; nothing where there is no piece of at least 100 pixels.
    largest() {
        convert "$@" -define connected-components:verbose=true -connected-components 8 null: |
            awk '/srgb\(255,255,255\)/ && $4 >= 100 {print $4, $2}' | sort -n | tail -n1 |
            awk '{split($2, g, /[x+]/); print g[1], g[2], g[3], g[4]}'
    }
    # The box around what is not background in a screenshot: the window and its menus.
    box() { largest "$dir/$1.png" -fill white +opaque "$background" -fill black -opaque "$background"; }
    # The box around what changed between two screenshots.
    changed() {
        largest "$dir/$1.png" "$dir/$2.png" -compose difference -composite -threshold 0
    }
    away() { DISPLAY=$x11 xdotool mousemove $((width - 1)) $((height - 1)); }
    click() { DISPLAY=$x11 xdotool mousemove "$1" "$2" && DISPLAY=$x11 xdotool click 1; }
    # The window is up once something covers the background; it is whole once two screenshots in
    # a row show the same.
    shown() {
        shot before && read -r w h x y < <(box before) && [ "$w" -gt 100 ] && [ "$h" -gt 100 ] &&
            shot again && [ -z "$(changed before again)" ]
    }
    up() { ! gone "$1" || return 7; shown; }
    empty() { shot desktop && [ -z "$(box desktop)" ]; }
    # A process that has ended is gone, though it waits to be reaped.
    gone() {
        local state
        state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
        [ -z "$state" ] || [ "$state" = Z ]
    }
    # The menu is open once it reaches below the menu bar, and whole once two screenshots in a row
    # show the same: on a busy machine it may come in pieces, and a click aimed at the bottom of a
    # piece would miss Exit.
    menu_open() {
        shot menu && read -r _ mh mx my < <(changed before menu) && [ $((my + mh)) -gt $((y + 60)) ] &&
            shot menuagain && [ -z "$(changed menu menuagain)" ]
    }

    local run
    for ((run = first; run < first + count; run++)); do
        # Each run starts on an empty desktop.
        away
        if ! wait_for 100 empty; then
            echo "run $run: the desktop did not clear"
            continue
        fi
        XDG_RUNTIME_DIR=$dir WAYLAND_DISPLAY=wayland-test \
            env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$program" \
            >"$dir/run$run.log" 2>&1 &
        local game=$!
        own+=("$game")
        local w h x y mh mx my how
        # A game that has ended shows no window: that run fails at once, not at the wait's end.
        if ! wait_for 300 up "$game"; then
            echo "run $run: no window came up: $(cat "$dir/run$run.log")"
            kill -9 "$game" 2>/dev/null || true
            wait "$game" 2>/dev/null || true
            continue
        fi
        if ((run % 2 == 0)); then
            how="the title bar's close button"
            # Qt's title bar is 30 pixels high, the close button its last 20 at the right.
            click $((x + w - 17)) $((y + 14))
        else
            how="Game > Exit"
            # The menu bar starts under the title bar; Game is its first menu, Exit the last item
            # of its menu, whose bottom is the bottom of what the click changed.
            click $((x + 30)) $((y + 38))
            if ! wait_for 100 menu_open; then
                echo "run $run: the Game menu did not open"
                kill -9 "$game" 2>/dev/null || true
                wait "$game" 2>/dev/null || true
                continue
            fi
            click $((mx + 40)) $((my + mh - 11))
        fi
        if wait_for 100 gone "$game"; then
            local status=0
            wait "$game" || status=$?
            [ "$status" -eq 0 ] || echo "run $run: closed by $how, ended with status $status:" \
                "$(cat "$dir/run$run.log")"
        else
            local shows="its window gone"
            shot after && [ -n "$(box after)" ] && shows="its window still showing"
            echo "run $run: still running 5 s after a click on $how, $shows"
            kill -9 "$game" 2>/dev/null || true
            wait "$game" 2>/dev/null || true
        fi
    done
}

start=$SECONDS
per=$(((runs + desktops - 1) / desktops))
for ((n = 0; n < desktops; n++)); do
    count=$((n == desktops - 1 ? runs - per * (desktops - 1) : per))
    desktop "$n" "$count" $((n * per)) >"$work/failures$n" 2>"$work/errors$n" &
    pids+=($!)
done
status=0
for ((n = 0; n < desktops; n++)); do
    wait "${pids[n]}" || status=1
done
pids=()
failures=$(cat "$work"/failures*)
if [ -n "$failures" ] || [ "$status" -ne 0 ]; then
    echo "FAIL:" >&2
    echo "$failures" >&2
    cat "$work"/errors* >&2
    exit 1
fi
echo "$runs runs on $desktops Wayland desktops, each gone within 5 s of its close, in" \
    "$((SECONDS - start)) s"
