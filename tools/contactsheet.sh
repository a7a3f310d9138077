#!/usr/bin/env bash
# Draws the fifteen tile pictures and the icon, enlarged with hard pixel edges, into one PNG to
# look at by eye: the tiles in a row of eight and a row of seven at 4x, the tiles laid out as a
# solved board at 2x (the fields should join into one blue surface), the icon at 4x, the small
# icons (16, 24, 48) at 4x, and the icon's sizes 16 to 48 at 1:1.
#   tools/contactsheet.sh [PICTURES_DIR [OUT.png]]    (defaults: res/ and build/contactsheet.png)
set -euo pipefail
for tool in convert montage; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (run tools/install-deps)" >&2; exit 1; }
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pictures="${1:-$root/res}"
out="${2:-$root/build/contactsheet.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tiles as the generator also writes them for the page: PNGs of the bitmaps' very pixels
# (the regeneration test and the pictures' tests check them), which ImageMagick reads as they are.
for t in $(seq 1 15); do
    tile="$pictures/tiles/tile$t.png"
    convert "$tile" -scale 400% "$work/big$t.png"
    convert "$tile" -scale 200% "$work/board$t.png"
done
convert -size 100x100 xc:'#D4D0C8' "$work/board16.png" # the blank shows the panel behind it
convert "$pictures/plinkets.ico[0]" -scale 400% "$work/icon.png"
convert "$pictures/plinkets.png" -scale 400% "$work/iconpng.png"
# The small icons at 4x, and every icon size at 1:1 side by side.
convert "$pictures/plinkets.ico[1]" "$pictures/plinkets-24.png" "$pictures/plinkets-48.png" \
    -scale 400% -background '#808080' -gravity center +append "$work/small.png"
montage "$pictures/plinkets.ico[1]" "$pictures/plinkets-24.png" "$pictures/plinkets.png" \
    "$pictures/plinkets-48.png" -tile 4x -geometry +4+4 -background '#808080' "$work/sizes.png"

big=()
board=()
for t in $(seq 1 15); do big+=("$work/big$t.png"); done
for t in $(seq 1 16); do board+=("$work/board$t.png"); done
montage "${big[@]}" -tile 8x -geometry +6+6 -background '#808080' "$work/tiles.png"
montage "${board[@]}" -tile 4x -geometry +0+0 "$work/board.png"
montage "$work/board.png" "$work/icon.png" "$work/iconpng.png" "$work/small.png" \
    "$work/sizes.png" -tile 5x -geometry +12+12 \
    -gravity north -background '#808080' "$work/lower.png"
mkdir -p "$(dirname "$out")"
convert "$work/tiles.png" "$work/lower.png" -background '#808080' -gravity west -append "$out"
echo "$out"
