#!/usr/bin/env bash
# Simulator speed per level: loads each level of the gameplay scene in ghostline-sim, starts
# the mission and runs FRAMES frames; prints frames a second of CPU time (load taken out).
# Usage: scripts/bench-levels.sh [PRESET]   (default: release)   CORE=12 FRAMES=20000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
core=${CORE:-12}
frames=${FRAMES:-20000}
[[ "$frames" =~ ^[1-9][0-9]*$ ]] || { echo "bench-levels: FRAMES must be a positive whole number" >&2; exit 2; }
sim="$root/build/$preset/src/app/ghostline-sim"
[[ -x "$sim" ]] || { echo "bench-levels: build the '$preset' preset first ($sim is missing)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seconds() {  # runs the script $1, prints the CPU seconds it took (a loaded machine's waits left out)
  local out
  out=$( { cd "$root" && /usr/bin/time -f '%U %S' taskset -c "$core" "$sim" "$1" >/dev/null; } 2>&1 | tail -1)
  echo "$out" | awk '{print $1 + $2}'
}
echo "| level | frames a second |"
echo "|---|---|"
for level in 1 2 3 4 5 6 7 8 9 10; do
  printf 'static GameConstants.LevelNo = %d\nscene GamePlay\npress OkButton\n' "$level" > "$dir/load.scenario"
  { cat "$dir/load.scenario"; echo "frames $frames"; } > "$dir/run.scenario"
  load=$(seconds "$dir/load.scenario")
  run=$(seconds "$dir/run.scenario")
  printf '| %d | %.0f |\n' "$level" "$(echo "$frames / ($run - $load)" | bc -l)"
done
