#!/usr/bin/env bash
# Sets up, builds and runs every test.
# Usage: scripts/test.sh [all|dev|release|asan|fuzz]   (default: all)
#   all      what CI runs: the dev build with every test (unit tests, scenarios, window
#            tests); every scenario again under the address and undefined-behaviour
#            sanitizers (asan preset, only the simulator is built); a smoke run of each
#            fuzz target (fuzz preset, clang); and the check that the guards' ten-minute
#            trace hashes the same in the dev and asan builds
#   dev | release | asan   that preset: build everything, run every test
#   fuzz     the fuzz targets and their smoke runs only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-all}
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"

full() {
  "$root/scripts/setup.sh" "$1"
  cmake --build "build/$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

scenarios_under_asan() {
  "$root/scripts/setup.sh" asan
  cmake --build build/asan -j "$jobs" --target ghostline-sim
  ctest --preset asan -j "$jobs" -R '^(scenario|determinism)\.'
}

fuzz_smoke() {
  "$root/scripts/setup.sh" fuzz
  cmake --build build/fuzz -j "$jobs" --target fuzz_asset_file fuzz_scenario fuzz_settings_open
  ctest --preset fuzz -j "$jobs"
}

same_trace_in_both_builds() {
  if ! cmp -s build/dev/determinism.hash build/asan/determinism.hash; then
    echo "test: the guards' trace differs between the dev and asan builds:" >&2
    cat build/dev/determinism.hash build/asan/determinism.hash >&2
    exit 1
  fi
  echo "test: the guards' trace hashes the same in the dev and asan builds"
}

case "$mode" in
  all)
    full dev
    scenarios_under_asan
    fuzz_smoke
    same_trace_in_both_builds
    ;;
  dev | release | asan) full "$mode" ;;
  fuzz) fuzz_smoke ;;
  *) echo "usage: scripts/test.sh [all|dev|release|asan|fuzz]" >&2; exit 2 ;;
esac
