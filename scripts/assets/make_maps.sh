#!/usr/bin/env bash
# Renders the top-down map picture of every level with the game itself
# (ghostline --level N --map: an orthographic camera straight above the level, north up,
# no UI) under a private Xvfb. Needs a built game (build/release or build/dev) and Xvfb.
#
#   scripts/assets/make_maps.sh [BUILD_DIR]     (writes docs/maps/level01.png .. level10.png)
set -euo pipefail
source "$(dirname "$0")/game_window.sh" "${1:-}" 1024x1024
out=$root/docs/maps
mkdir -p "$out"
for level in 1 2 3 4 5 6 7 8 9 10; do
  file=$(printf '%s/level%02d.png' "$out" "$level")
  # A few frames in: the level is on, its lamps lit; nothing has moved yet.
  "$game" --profile "$profile" --level "$level" --map --frames 20 --size 512x512 --screenshot "$file" \
    >/dev/null 2>&1
  [[ -s $file ]] || { echo "make_maps.sh: level $level drew no picture" >&2; exit 1; }
done
shrink_pictures "$out"
echo "maps in $out"
