#!/usr/bin/env bash
# The game in a web browser: WebAssembly + WebGL 2.
# Usage: scripts/web.sh [serve [PORT] | --build | --test]   (default: serve on port 8023)
# Exit code 3: a Debian source package could not be fetched from the package mirror.
#   serve     set up, build, then serve build/web/src/app/ on http://localhost:PORT/ghostline.html
#   --build   set up and build only
#   --test    set up, build, then run the headless Chromium walk-through (tests/web)
#
# On a fresh Debian 12 machine this installs the Debian packages of scripts/packages.list and web-packages.list,
# adds deb-src lines for apt-get source (once), and builds the libraries the game links
# (SDL2, SDL2_mixer, Bullet, Box2D, Recast/Detour, SQLite) for WebAssembly from their
# Debian source packages. They are cached in build/web-deps/ (prefix/ and a stamp per
# library), so only the first build pays for them. Debian's emscripten (3.1.6) works
# offline: its own ports download at build time, which is why nothing here uses them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
deps="$root/build/web-deps"
prefix="$deps/prefix"
# Debian's emscripten finds its node modules (acorn, ...) through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mode=serve
port=8023
case "${1:-}" in
  "" | serve) mode=serve; [[ -n "${2:-}" ]] && port=$2 ;;
  --build) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [serve [PORT] | --build | --test]" >&2; exit 2 ;;
esac

say() { echo "web: $*"; }

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src lines; Debian 12 ships only deb ones. One file of our own,
# written once, so running this again changes nothing.
ensure_source_lines() {
  local file=/etc/apt/sources.list.d/ghostline-src.sources
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
  grep -qs '^deb-src' /etc/apt/sources.list 2>/dev/null && return 0
  say "adding deb-src lines ($file)"
  as_root tee "$file" >/dev/null <<'EOF'
# Source packages for ghostline's WebAssembly build (scripts/web.sh).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -qq
}

# Unpacks Debian source package $1 under $deps/src once; prints the source folder.
source_of() {
  local pkg=$1 dir
  mkdir -p "$deps/src"
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  if [[ -z "$dir" ]]; then
    ( cd "$deps/src" && apt-get source -qq "$pkg" >&2 ) || {
      find "$deps/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" -empty -delete
      echo "web: cannot fetch the Debian source package '$pkg' (apt-get source $pkg failed)" >&2
      return 3
    }
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
    [[ -n "$dir" && -n "$(ls -A "$dir")" ]] || { echo "web: '$pkg' unpacked to nothing" >&2; return 1; }
  fi
  echo "$dir"
}

# emcmake-configures, builds and installs one CMake project into $prefix, once.
# Usage: cmake_dep NAME DEBIAN-SOURCE-PACKAGE [cmake options...]
cmake_dep() {
  local name=$1 src; shift
  [[ -f "$deps/stamp/$name" ]] && return 0
  src=$(source_of "$1") || return $?
  shift
  say "building $name for WebAssembly"
  local bld="$deps/build/$name"
  rm -rf "$bld" && mkdir -p "$deps/build"
  emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; return 1; }
  cmake --build "$bld" -j "$jobs" --target install >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; return 1; }
  mkdir -p "$deps/stamp" && touch "$deps/stamp/$name"
}

build_sdl2() {
  cmake_dep sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

build_sdl2_mixer() {
  # The game's sounds are WAV files: nothing else is decoded.
  cmake_dep sdl2_mixer libsdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON
}

build_bullet() {
  # No demos, extras or tests.
  cmake_dep bullet bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
}

build_box2d() {
  cmake_dep box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_recast() {
  cmake_dep recast recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_sqlite() {
  [[ -f "$deps/stamp/sqlite" ]] && return 0
  local src bld
  src=$(source_of sqlite3) || return $?
  bld="$deps/build/sqlite"
  say "building SQLite for WebAssembly"
  rm -rf "$bld" && mkdir -p "$bld"
  # The source package holds the full tree: its own (native) build makes the one-file
  # amalgamation, which emcc then compiles.
  ( cd "$bld" && "$src/configure" --disable-tcl >"$bld.log" 2>&1 && make sqlite3.c >>"$bld.log" 2>&1 ) ||
    { tail -30 "$bld.log" >&2; return 1; }
  emcc -O2 -c "$bld/sqlite3.c" -o "$bld/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DQS=0 >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$bld/sqlite3.o"
  cp "$bld/sqlite3.h" "$prefix/include/"
  mkdir -p "$deps/stamp" && touch "$deps/stamp/sqlite"
}

# The header-only libraries come from their Debian -dev packages; only their own folders
# are linked in, never /usr/include itself (its C library headers are not emscripten's).
link_headers() {
  mkdir -p "$prefix/include"
  local h
  for h in nlohmann glm stb tiny_gltf.h; do
    [[ -e "/usr/include/$h" ]] || { echo "web: /usr/include/$h is missing (scripts/packages.list)" >&2; return 1; }
    ln -sfn "/usr/include/$h" "$prefix/include/$h"
  done
}

"$root/scripts/setup.sh" web-packages
ensure_source_lines
link_headers
# Every source package first: a missing one ends the run before any build (exit 3).
for pkg in sqlite3 libsdl2 libsdl2-mixer box2d bullet recastnavigation; do
  rc=0
  source_of "$pkg" >/dev/null || rc=$?
  if ((rc != 0)); then
    ((rc == 3)) && echo "web: the package mirror lacks the Debian source package '$pkg'" >&2
    exit "$rc"
  fi
done
# Side by side: their configure steps mostly wait for emcc's start-up, one check at a time.
pids=()
build_sqlite & pids+=($!)
{ build_sdl2 && build_sdl2_mixer; } & pids+=($!)
build_box2d & pids+=($!)
build_bullet & pids+=($!)
build_recast & pids+=($!)
worst=0
for pid in "${pids[@]}"; do
  rc=0
  wait "$pid" || rc=$?
  # A failed build (1) outweighs a missing source package (3).
  if ((rc == 1 || (rc != 0 && worst == 0))); then worst=$rc; fi
done
if ((worst == 3)); then
  echo "web: the package mirror lacks a Debian source package (named above)" >&2
  exit 3
elif ((worst != 0)); then
  echo "web: a dependency failed to build (logs in $deps/build/)" >&2
  exit 1
fi
say "dependencies ready in $prefix"

# The game itself: only the page's program, no tests (they run natively in build/dev).
cmake --preset web -S "$root" >/dev/null
cmake --build --preset web -j "$jobs"
page="$root/build/web/src/app"
say "built $page/ghostline.html (.js, .wasm, .data)"

case "$mode" in
  build) ;;
  test)
    # puppeteer-core from the npm registry drives Debian's Chromium; kept beside the libraries.
    if [[ ! -d "$deps/node/node_modules/puppeteer-core" ]]; then
      command -v npm >/dev/null || as_root apt-get install -y -qq --no-install-recommends npm
      mkdir -p "$deps/node"
      npm install --prefix "$deps/node" --no-audit --no-fund --silent puppeteer-core@24
    fi
    NODE_PATH="$deps/node/node_modules" node "$root/tests/web/walkthrough.js" "$page" \
      --chromium "$(command -v chromium)" --shots "$root/build/web/shots"
    ;;
  serve)
    say "serving on http://localhost:$port/ghostline.html (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
    ;;
esac
