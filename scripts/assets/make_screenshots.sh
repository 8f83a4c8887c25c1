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
# Smaller files for the repository.
shrink_pictures "$out"
echo "screenshots in $out"
