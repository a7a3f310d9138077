# What the desktop tests share, sourced by each: a private folder for the run in `work`, and the
# processes they start, listed in `pids`, ended and waited for (the folder removed) on the way out.
# shellcheck shell=bash
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
