#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones) and configures
# one CMake preset. Usage: scripts/setup.sh [dev|ci|release|asan|fuzz|packages|web-packages]
# (default: dev; packages: install only; web-packages: install the browser build's
# packages too, scripts/web-packages.list)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-dev}

lists=("$root/scripts/packages.list")
[[ "$preset" == web-packages ]] && lists+=("$root/scripts/web-packages.list")
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ "$preset" == packages || "$preset" == web-packages ]] && exit 0
cmake --preset "$preset" -S "$root" >/dev/null
echo "setup: configured preset '$preset' in build/$preset"
