#!/usr/bin/env bash
# Sets up, builds and runs the game window (release build). Options are passed on:
#   scripts/run.sh --level 3      start on level 3, skipping the menus
#   scripts/run.sh --help         every option
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh" release
cmake --build "$root/build/release" -j "$jobs" --target ghostline
exec "$root/build/release/src/app/ghostline" "$@"
