#!/usr/bin/env bash
# Simulator speed per level, frames a second of CPU time (the scene load taken out), pinned
# to one core. Two measures:
#   scripts/bench-levels.sh [PRESET]         each level started and left running FRAMES frames
#   scripts/bench-levels.sh --won [PRESET]   each level's won playthrough
#                                            (tests/scenarios/levelNN_won.scenario), as a player plays it
# (PRESET default: release)   CORE=12 FRAMES=20000 RUNS=10 TRIALS=3 (each playthrough and
# its load run RUNS times in one process, one run being too short to time; of TRIALS such
# runs the fastest counts, since a busy machine only ever slows a run down)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
won=false
if [[ "${1:-}" == "--won" ]]; then won=true; shift; fi
preset=${1:-release}
core=${CORE:-12}
frames=${FRAMES:-20000}
runs=${RUNS:-10}
trials=${TRIALS:-3}
[[ "$frames" =~ ^[1-9][0-9]*$ ]] || { echo "bench-levels: FRAMES must be a positive whole number" >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "bench-levels: RUNS must be a positive whole number" >&2; exit 2; }
sim="$root/build/$preset/src/app/ghostline-sim"
[[ -x "$sim" ]] || { echo "bench-levels: build the '$preset' preset first ($sim is missing)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seconds() {  # runs the script $1 (${2:-1} times in one process), prints the CPU seconds it
             # took (a loaded machine's waits left out)
  local out scripts=()
  for ((k = 0; k < ${2:-1}; k++)); do scripts+=("$1"); done
  if ! out=$( { cd "$root" && /usr/bin/time -f '%U %S' taskset -c "$core" "$sim" --scenes tests/scenarios/fixtures \
                  "${scripts[@]}" >"$dir/sim.log"; } 2>&1); then
    echo "bench-levels: $1 did not run through ($sim):" >&2
    tail -3 "$dir/sim.log" >&2
    exit 1
  fi
  echo "$out" | tail -1 | awk '{print $1 + $2}'
}
fastest() {  # SCRIPT TIMES: the least CPU seconds of TRIALS runs of seconds (a busy machine only slows)
  local best="" t
  for ((trial = 0; trial < trials; trial++)); do
    t=$(seconds "$1" "$2") || return 1
    if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}
rate() {  # FRAMES RUN_SECONDS LOAD_SECONDS: frames a second, or a note when too fast to time
  if (( $(echo "$2 - $3 <= 0" | bc -l) )); then echo "too fast to time"
  else printf '%.0f' "$(echo "$1 / ($2 - $3)" | bc -l)"; fi
}

if $won; then
  echo "| level | frames to the win | frames a second | times real time |"
  echo "|---|---|---|---|"
  for script in "$root"/tests/scenarios/level[0-9][0-9]_won.scenario; do
    level=$(basename "$script" | sed 's/^level0*\([0-9]*\)_won.scenario$/\1/')
    # The set-up above the "# play" line alone is the load to take out.
    sed '/^# play$/q' "$script" > "$dir/load.scenario"
    load=$(fastest "$dir/load.scenario" "$runs") || exit 1
    run=$(fastest "$script" "$runs") || exit 1
    n=$(( $(grep -o '[0-9]* frames' "$dir/sim.log" | awk '{print $1}') / runs ))
    fps=$(rate "$((n * runs))" "$run" "$load")
    if [[ "$fps" =~ ^[0-9]+$ ]]; then
      printf '| %d | %d | %d | %.0f× |\n' "$level" "$n" "$fps" "$(echo "$fps / 60" | bc -l)"
    else
      printf '| %d | %d | %s | |\n' "$level" "$n" "$fps"
    fi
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
  load=$(seconds "$dir/load.scenario") || exit 1
  run=$(seconds "$dir/run.scenario") || exit 1
  printf '| %d | %s |\n' "$level" "$(rate "$frames" "$run" "$load")"
done
