#!/usr/bin/env bash
# Sets up, builds and runs every test.
# Usage: scripts/test.sh [all|dev|release|asan|fuzz|web]   (default: all)
#   all      what CI runs: the dev build with every test (unit tests, scenarios, window
#            tests); every scenario again under the address and undefined-behaviour
#            sanitizers (asan preset, only the simulator is built); a smoke run of each
#            fuzz target (fuzz preset, clang); and the check that the guards' ten-minute
#            trace hashes the same in the dev and asan builds
#   dev | release | asan   that preset: build everything, run every test
#   fuzz     the fuzz targets and their smoke runs only
#   web      the browser build (scripts/web.sh) and its headless Chromium walk-through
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

# The browser build and its walk-through in headless Chromium. Its libraries are built
# for WebAssembly once and cached in build/web-deps; no tests are built for WebAssembly.
# In the full run, a package mirror without one of the source packages (web.sh exit 3)
# is reported and skipped, so that it does not hide what the other stages found.
web_build_and_test() {
  local rc=0
  "$root/scripts/web.sh" --test || rc=$?
  if ((rc == 3)) && [[ "$mode" == all ]]; then
    echo "test: SKIPPED the browser build: the package mirror lacks a source package (see above)" >&2
    return 0
  fi
  return "$rc"
}

case "$mode" in
  all)
    full dev
    scenarios_under_asan
    fuzz_smoke
    same_trace_in_both_builds
    web_build_and_test
    ;;
  dev | release | asan) full "$mode" ;;
  fuzz) fuzz_smoke ;;
  web) web_build_and_test ;;
  *) echo "usage: scripts/test.sh [all|dev|release|asan|fuzz|web]" >&2; exit 2 ;;
esac
