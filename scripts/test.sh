#!/usr/bin/env bash
# Sets up, builds and runs every test.
# Usage: scripts/test.sh [all|dev|ci|release|asan|fuzz|web]   (default: all)
#   all      what CI runs: the dev build with every test (unit tests, scenarios, window
#            tests), compiled as a unity build (ci preset, build/ci); then one clang build with the address and undefined-behaviour
#            sanitizers and libFuzzer (fuzz preset: only the simulator and the fuzz
#            targets are built) that runs every scenario again and a smoke run of each
#            fuzz target; and the check that the guards' ten-minute trace hashes the same
#            in both builds (two compilers, two optimisation levels)
#   dev | ci | release | asan   that preset: build everything, run every test
#   fuzz     the sanitized simulator and the fuzz targets: every scenario and the fuzz smoke runs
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

sanitized() {
  "$root/scripts/setup.sh" fuzz
  cmake --build build/fuzz -j "$jobs" --target ghostline-sim fuzz_targets
  ctest --preset fuzz -j "$jobs" -R '^(scenario|determinism|fuzz)\.'
}

same_trace_in_both_builds() {
  if ! cmp -s build/ci/determinism.hash build/fuzz/determinism.hash; then
    echo "test: the guards' trace differs between the dev and sanitized builds:" >&2
    cat build/ci/determinism.hash build/fuzz/determinism.hash >&2
    exit 1
  fi
  echo "test: the guards' trace hashes the same in the dev and sanitized builds"
}

# The browser build and its walk-through in headless Chromium. Its libraries are built
# for WebAssembly once and cached in build/web-deps; no tests are built for WebAssembly.
# Not yet part of the full run: the package mirror this project builds from serves no
# source of Recast/Detour (apt-get source recastnavigation: 404), so the page cannot be
# linked; web.sh says so and exits 3 within seconds. Call it from `all` once it can.
web_build_and_test() {
  "$root/scripts/web.sh" --test
}

case "$mode" in
  all)
    full ci
    sanitized
    same_trace_in_both_builds
    ;;
  dev | ci | release | asan) full "$mode" ;;
  fuzz) sanitized ;;
  web) web_build_and_test ;;
  *) echo "usage: scripts/test.sh [all|dev|ci|release|asan|fuzz|web]" >&2; exit 2 ;;
esac
