#!/usr/bin/env bash
# Sets up, builds and runs the game.
# Until the game window exists this runs the headless simulator on the demo scenario.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh" release
cmake --build "$root/build/release" -j "$jobs" --target ghostline-sim
echo "run: no game window yet: running the headless simulator on the demo scenario"
exec "$root/build/release/src/app/ghostline-sim" --log "$root/tests/scenarios/demo.scenario" "$@"
