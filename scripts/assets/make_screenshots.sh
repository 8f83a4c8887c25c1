#!/usr/bin/env bash
# Renders the README's pictures with the game itself under a private Xvfb, as a player
# gets there: each level starts, the objective card is closed by its key, and the frame is
# saved a few seconds into play (ghostline --play: game time, so a slow start changes
# nothing); the lock is its prefab on its own (docs/LockView.json, --screenshot). Needs a
# built game (build/release or build/dev) and Xvfb.
#
#   scripts/assets/make_screenshots.sh [BUILD_DIR]     (writes docs/screenshots/*.png)
set -euo pipefail
source "$(dirname "$0")/game_window.sh" "${1:-}" 1280x720
out=$root/docs/screenshots
mkdir -p "$out"

shoot_played() {  # LEVEL FILE: played in by the keys below, the frame saved at the end
  "$game" --profile "$profile" --level "$1" --play "$2" >/dev/null
}

shoot_level() {  # LEVEL FILE: the objective card closed by Return (in game time, however
                 # slowly the machine starts), the frame saved a few seconds into play
  printf '0.5 key Return\n3.3 shot %s\n3.4 quit\n' "$out/$2" > "$profile/level$1.play"
  shoot_played "$1" "$profile/level$1.play"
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
