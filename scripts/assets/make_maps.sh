#!/usr/bin/env bash
# Renders the top-down map picture of every level with the game itself
# (ghostline --level N --map: an orthographic camera straight above the level, north up,
# no UI) under a private Xvfb. Needs a built game (build/release or build/dev) and Xvfb.
#
#   scripts/assets/make_maps.sh [BUILD_DIR]     (writes docs/maps/level01.png .. level10.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
[[ -x $build/src/app/ghostline ]] || build=$root/build/dev
game=$build/src/app/ghostline
out=$root/docs/maps
mkdir -p "$out"
display=:$((170 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x1024x24 >/dev/null 2>&1 &
xvfb=$!
profile=$(mktemp -d)
trap 'kill $xvfb; rm -rf "$profile"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

for level in 1 2 3 4 5 6 7 8 9 10; do
  file=$(printf '%s/level%02d.png' "$out" "$level")
  # A few frames in: the level is on, its lamps lit; nothing has moved yet.
  "$game" --profile "$profile" --level "$level" --map --frames 20 --size 512x512 --screenshot "$file" \
    >/dev/null 2>&1
  [[ -s $file ]] || { echo "make_maps.sh: level $level drew no picture" >&2; exit 1; }
done
# Smaller files for the repository: the pictures in 256 colours.
/usr/bin/python3 - "$out" <<'PY'
import os, sys
from PIL import Image
for name in os.listdir(sys.argv[1]):
    p = os.path.join(sys.argv[1], name)
    Image.open(p).convert("RGB").quantize(256, dither=Image.Dither.FLOYDSTEINBERG).save(p, optimize=True)
PY
echo "maps in $out"
