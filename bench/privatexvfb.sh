# shellcheck shell=bash disable=SC2154,SC2034
# Sourced by the start-up benchmarks (bench/startup.sh, win32/bench/startup.sh): starts an Xvfb
# of their own, run with "${exec_on[@]}" (the CPUs they measure on), on a display that Xvfb picks
# itself, and sets `display` to its number and XDG_RUNTIME_DIR to a folder of the run's own; the
# server and the folder go when the script ends.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
# Xvfb writes its display's number once it accepts clients.
"${exec_on[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>"$XDG_RUNTIME_DIR/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [ -s "$XDG_RUNTIME_DIR/display" ] && break
    sleep 0.05
done
[ -s "$XDG_RUNTIME_DIR/display" ] ||
    { echo "Xvfb did not start: $(cat "$XDG_RUNTIME_DIR/xvfb.log")" >&2; exit 1; }
display=$(cat "$XDG_RUNTIME_DIR/display")
