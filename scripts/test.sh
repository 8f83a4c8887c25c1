#!/usr/bin/env bash
# Sets up, builds and runs every test (unit tests and scenario scripts).
# Usage: scripts/test.sh [dev|release|asan]   (default: dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-dev}
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/setup.sh" "$preset"
cmake --build "$root/build/$preset" -j "$jobs"
cd "$root"
ctest --preset "$preset" -j "$jobs"
