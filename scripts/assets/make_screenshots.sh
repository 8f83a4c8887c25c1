#!/usr/bin/env bash
# Renders the README's pictures with the game itself (ghostline --screenshot) under a
# private Xvfb, as a player gets there: each level starts, the objective card is closed
# with a click on OK, and the frame is saved a few seconds into play; the lock is its
# prefab on its own (docs/LockView.json). Needs a built game (build/release or build/dev),
# Xvfb and xdotool.
#
#   scripts/assets/make_screenshots.sh [BUILD_DIR]     (writes docs/screenshots/*.png)
set -euo pipefail
source "$(dirname "$0")/game_window.sh" "${1:-}" 1280x720
out=$root/docs/screenshots
mkdir -p "$out"

shoot_level() {  # LEVEL FILE
  "$game" --profile "$profile" --level "$1" --frames 200 --screenshot "$out/$2" >/dev/null &
  local pid=$!
  sleep 6  # start-up, and the card on screen
  xdotool mousemove 640 585 click 1  # the objective card's OK
  wait $pid
}

shoot_level 4 level4.png
shoot_level 7 level7.png
shoot_level 2 level2.png
"$game" --profile "$profile" --scene "$root/docs/LockView.json" --frames 30 --screenshot "$out/lock.png" >/dev/null
# Smaller files for the repository.
shrink_pictures "$out"
echo "screenshots in $out"
