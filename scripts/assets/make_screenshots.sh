#!/usr/bin/env bash
# Renders the README's pictures with the game itself (ghostline --screenshot) under a
# private Xvfb, as a player gets there: each level starts, the objective card is closed
# with a click on OK, and the frame is saved a few seconds into play; the lock is its
# prefab on its own (docs/LockView.json). Needs a built game (build/release or build/dev),
# Xvfb and xdotool.
#
#   scripts/assets/make_screenshots.sh [BUILD_DIR]     (writes docs/screenshots/*.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
[[ -x $build/src/app/ghostline ]] || build=$root/build/dev
game=$build/src/app/ghostline
out=$root/docs/screenshots
mkdir -p "$out"
display=:$((70 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
profile=$(mktemp -d)

shoot_level() {  # LEVEL FILE
  "$game" --profile "$profile" --level "$1" --frames 200 --screenshot "$out/$2" >/dev/null &
  local pid=$!
  sleep 6  # start-up, and the card on screen
  xdotool mousemove 640 585 click 1  # the objective card's OK
  wait $pid
}

shoot_played() {  # LEVEL FILE: played in by the keys below, the frame saved at the end
  "$game" --profile "$profile" --level "$1" --play "$2" >/dev/null
}

shoot_level 4 level4.png
# Level 7 from its service corridor, the corridor guard ahead: OK, west to the corridor
# door, north into it.
printf '0.5 key Return\n2.5 key A 1.9\n5.5 key W 4\n9 shot %s\n9.1 quit\n' "$out/level7.png" > "$profile/level7.play"
shoot_played 7 "$profile/level7.play"
shoot_level 2 level2.png
"$game" --profile "$profile" --scene "$root/docs/LockView.json" --frames 30 --screenshot "$out/lock.png" >/dev/null
rm -rf "$profile"
# Smaller files for the repository: the pictures in 256 colours.
/usr/bin/python3 - "$out" <<'PY'
import os, sys
from PIL import Image
for name in os.listdir(sys.argv[1]):
    p = os.path.join(sys.argv[1], name)
    Image.open(p).convert("RGB").quantize(256, dither=Image.Dither.FLOYDSTEINBERG).save(p, optimize=True)
PY
echo "screenshots in $out"
