# Sourced by the scripts that take pictures with the game itself (make_screenshots.sh,
# make_maps.sh): finds the built game, starts a private Xvfb of the size given and a
# throw-away settings folder, both gone when the script ends.
#
#   source game_window.sh BUILD_DIR_OR_EMPTY WIDTHxHEIGHT
# sets: root (the repository), game (the ghostline program), profile (the settings folder);
# offers: shrink_pictures DIR (every PNG in DIR in 256 colours, for the repository).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
[[ -x $build/src/app/ghostline ]] || build=$root/build/dev
game=$build/src/app/ghostline
[[ -x $game ]] || { echo "$(basename "$0"): build the game first ($game is missing)" >&2; exit 1; }
display=:$((70 + RANDOM % 200))
Xvfb "$display" -screen 0 "${2}x24" >/dev/null 2>&1 &
xvfb=$!
profile=$(mktemp -d)
trap 'kill $xvfb; rm -rf "$profile"' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

shrink_pictures() {
  /usr/bin/python3 - "$1" <<'PY'
import os, sys
from PIL import Image
for name in os.listdir(sys.argv[1]):
    p = os.path.join(sys.argv[1], name)
    Image.open(p).convert("RGB").quantize(256, dither=Image.Dither.FLOYDSTEINBERG).save(p, optimize=True)
PY
}
