#!/usr/bin/env bash
# Takes a screenshot of the real game on a private X server, after one move played by mouse.
# Needs Xvfb, xdotool, ImageMagick and dbus-run-session (tools/install-deps installs them).
# Usage: tools/screenshot.sh [path/to/plinkets] [output.png]
# Fails, and writes nothing, when the server, the window or the move does not show in time.
set -euo pipefail

game=${1:-build/release/plinkets}
out=${2:-docs/screenshot.png}
for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (run tools/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Let Xvfb pick a free display and tell us which.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

export game out work
dbus-run-session -- bash -c '
    set -euo pipefail
    "$game" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Plinkets v\.") ||
        { echo "the game showed no window within 20 s" >&2; exit 1; }
    read -r x0 y0 < <(xdotool getwindowgeometry --shell "$window" | sed -n "s/^[XY]=//p" | paste -sd" ")
    menu=$(( $(xdotool getwindowgeometry --shell "$window" | sed -n "s/^HEIGHT=//p") - 260 ))
    # Cell k (0 to 15) has its top-left corner 8+2+1 pixels right of the client area and
    # 48+2+1 down, plus 50 per column and row; the blank is the cell that is not blue.
    cell_x() { echo $((8 + 2 + 1 + 50 * ($1 % 4))); }
    cell_y() { echo $((menu + 48 + 2 + 1 + 50 * ($1 / 4))); }
    import -window "$window" "$work/before.png"
    blank=
    for k in $(seq 0 15); do
        colour=$(convert "$work/before.png" -format "%[hex:p{$(( $(cell_x $k) + 2 )),$(( $(cell_y $k) + 2 ))}]" info:)
        case "$colour" in 3333FF*) ;; *) blank=$k ;; esac
    done
    [ -n "$blank" ] || { echo "no blank cell found in the window" >&2; exit 1; }
    # Slide the tile beside the blank (from the left, else from the right) into it.
    if [ $((blank % 4)) -gt 0 ]; then tile=$((blank - 1)); else tile=$((blank + 1)); fi
    xdotool mousemove $((x0 + $(cell_x $tile) + 25)) $((y0 + $(cell_y $tile) + 25)) click 1
    xdotool mousemove $((x0 + 300)) $((y0 + 300))
    # Wait until the window shows the move: the old blank has turned blue.
    moved=
    for _ in $(seq 100); do
        import -window "$window" "$work/shot.png"
        colour=$(convert "$work/shot.png" -format "%[hex:p{$(( $(cell_x $blank) + 2 )),$(( $(cell_y $blank) + 2 ))}]" info:)
        case "$colour" in 3333FF*) moved=1; break ;; esac
        sleep 0.05
    done
    [ -n "$moved" ] || { echo "the window did not show the move within 5 s" >&2; exit 1; }
    kill "$pid"; wait "$pid" 2>/dev/null || true
'
mkdir -p "$(dirname "$out")"
cp "$work/shot.png" "$out"
echo "wrote $out"
