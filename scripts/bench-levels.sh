#!/usr/bin/env bash
# Simulator speed per level: frames a second of the CPU time the frames themselves take
# (ghostline-sim --timing: the engine's ticks alone, scene loads and script parsing left out),
# pinned to one core. Two measures:
#   scripts/bench-levels.sh [PRESET]         each level started and left running FRAMES frames
#   scripts/bench-levels.sh --won [PRESET]   each level's won playthrough
#                                            (tests/scenarios/levelNN_won.scenario), as a player plays it
# (PRESET default: release)   CORE=12 FRAMES=20000 RUNS=10 TRIALS=3 (each script runs RUNS
# times in one process; of TRIALS such runs the fastest counts, since a busy machine only
# ever slows a run down). The frames of the set-up (what a script does before "# play", or
# up to the objective card's OK) are taken out of both the count and the time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
won=false
if [[ "${1:-}" == "--won" ]]; then won=true; shift; fi
preset=${1:-release}
core=${CORE:-12}
frames=${FRAMES:-20000}
runs=${RUNS:-10}
trials=${TRIALS:-3}
for v in FRAMES:$frames RUNS:$runs TRIALS:$trials; do
  [[ "${v#*:}" =~ ^[1-9][0-9]*$ ]] || { echo "bench-levels: ${v%%:*} must be a positive whole number" >&2; exit 2; }
done
sim="$root/build/$preset/src/app/ghostline-sim"
[[ -x "$sim" ]] || { echo "bench-levels: build the '$preset' preset first ($sim is missing)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
measure() {  # SCRIPT TIMES: prints "FRAMES SECONDS", the frames the script ran TIMES times in
             # one process and the least CPU seconds they took of TRIALS such runs
  local out best="" count=0 t scripts=()
  for ((k = 0; k < $2; k++)); do scripts+=("$1"); done
  for ((trial = 0; trial < trials; trial++)); do
    if ! out=$(cd "$root" && taskset -c "$core" "$sim" --timing --scenes tests/scenarios/fixtures "${scripts[@]}"); then
      echo "bench-levels: $1 did not run through ($sim):" >&2
      echo "$out" | tail -3 >&2
      return 1
    fi
    count=$(echo "$out" | grep -o '[0-9]* frames$' | awk '{print $1}')
    t=$(echo "$out" | sed -n 's/^frames took \([0-9.]*\) s of CPU$/\1/p')
    if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$count $best"
}
rate() {  # RUN ("FRAMES SECONDS") LOAD ("FRAMES SECONDS"): prints "FRAMES FRAMES_A_SECOND",
          # the rate "-" when the run took no more CPU than its load (too fast to time)
  read -r fr sr <<<"$1"
  read -r fl sl <<<"$2"
  local n=$((fr - fl))
  if (( $(echo "$sr - $sl <= 0" | bc -l) )); then echo "$n -"
  else printf '%d %.0f\n' "$n" "$(echo "$n / ($sr - $sl)" | bc -l)"; fi
}

if $won; then
  echo "| level | frames to the win | frames a second | times real time |"
  echo "|---|---|---|---|"
  for script in "$root"/tests/scenarios/level[0-9][0-9]_won.scenario; do
    level=$(basename "$script" | sed 's/^level0*\([0-9]*\)_won.scenario$/\1/')
    # The set-up above the "# play" line alone is the load to take out.
    sed '/^# play$/q' "$script" > "$dir/load.scenario"
    load=$(measure "$dir/load.scenario" "$runs") || exit 1
    run=$(measure "$script" "$runs") || exit 1
    read -r n fps <<<"$(rate "$run" "$load")"
    if [[ "$fps" == - ]]; then printf '| %d | %d | too fast to time | |\n' "$level" "$((n / runs))"
    else printf '| %d | %d | %d | %.0f× |\n' "$level" "$((n / runs))" "$fps" "$(echo "$fps / 60" | bc -l)"; fi
  done
  exit 0
fi

echo "| level | frames a second |"
echo "|---|---|"
for level in 1 2 3 4 5 6 7 8 9 10; do
  intro=""
  ((level == 1)) && intro=$'run 3.2\npress SkipButton\n'  # level 1 opens with its intro
  printf 'static GameConstants.LevelNo = %d\nscene GamePlay\n%spress OkButton\n' "$level" "$intro" > "$dir/load.scenario"
  { cat "$dir/load.scenario"; echo "frames $frames"; } > "$dir/run.scenario"
  load=$(measure "$dir/load.scenario" 1) || exit 1
  run=$(measure "$dir/run.scenario" 1) || exit 1
  read -r n fps <<<"$(rate "$run" "$load")"
  [[ "$fps" == - ]] && fps="too fast to time"
  printf '| %d | %s |\n' "$level" "$fps"
done
