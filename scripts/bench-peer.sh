#!/usr/bin/env bash
# Runs the peer workload (N capsule guards on square loops, one sweeping ray each, 60 Hz)
# three ways on one pinned core, one after the other: through our engine, directly on
# Bullet (the floor), and in the peer engine's headless server. Prints microseconds per
# guard per frame and the ratios.
#
# Usage: scripts/bench-peer.sh [N...]        (default: 100 1000 10000)
#   CORE=12            the core to pin (taskset)
#   PEER_DIR=...       the peer project (default: the shared peer/godot3-guards folder)
#   FRAMES=3000        peer frames per run (N = 10,000 runs a tenth of them)
# A whole run with N = 10,000 takes a few minutes.
#   SKIP_PEER=1        leave the peer engine out
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
core=${CORE:-12}
frames=${FRAMES:-3000}
counts=("$@")
((${#counts[@]})) || counts=(100 1000 10000)
for n in "${counts[@]}"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "bench-peer: guard count must be a positive whole number, got '$n'" >&2; exit 2; }
done
command -v taskset >/dev/null || { echo "bench-peer: taskset (util-linux) is missing" >&2; exit 1; }

peer_dir=${PEER_DIR:-}
if [[ -z "$peer_dir" ]]; then
  for d in "$root/../shared/peer/godot3-guards" "$root/../../shared/peer/godot3-guards" /work/shared/peer/godot3-guards; do
    [[ -f "$d/project.godot" ]] && { peer_dir=$(cd "$d" && pwd); break; }
  done
fi

bench="$root/build/release/bench/peer_guards"
if [[ ! -x "$bench" ]]; then
  [[ -d "$root/build/release" ]] || "$root/scripts/setup.sh" release
  cmake --build "$root/build/release" --target peer_guards -j4 >/dev/null
fi

filter=$(IFS='|'; echo "${counts[*]}")
json=$(mktemp)
trap 'rm -f "$json"' EXIT
taskset -c "$core" "$bench" --benchmark_filter="/($filter)\$" --benchmark_min_time=1 \
  --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null

declare -A peer
if [[ -z "${SKIP_PEER:-}" ]]; then
  if [[ -z "$peer_dir" ]]; then
    echo "bench-peer: peer project not found (set PEER_DIR)" >&2
  else
    if ! command -v godot3-server >/dev/null; then
      sudo=""; [[ $(id -u) -ne 0 ]] && sudo=sudo
      DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq godot3-server >/dev/null
    fi
    home=$(mktemp -d)
    for n in "${counts[@]}"; do
      f=$frames
      ((n >= 10000)) && f=$((frames / 10))
      line=$(HOME="$home" LANG=C.UTF-8 taskset -c "$core" godot3-server --path "$peer_dir" --fixed-fps 60 \
        --disable-render-loop -- "$n" "$f" 2>/dev/null | grep -o 'us_per_guard_frame=[0-9.]*' || true)
      peer[$n]=${line#us_per_guard_frame=}
    done
    rm -rf "$home"
  fi
fi

peer_list=""
for n in "${counts[@]}"; do peer_list+="$n=${peer[$n]:-} "; done
python3 - "$json" "$peer_list" <<'EOF'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
peer = dict(kv.split("=") for kv in sys.argv[2].split())
ours, raw = {}, {}
for r in runs:
    name, n = r["name"].split("/")[:2]
    # The counter is an inverted rate: seconds per guard-frame in the JSON.
    (ours if "Ours" in name else raw)[n] = r["us_per_guard"] * 1e6
print("| N | ours µs/guard/frame | Godot 3 | raw Bullet | Godot / ours | ours / Bullet |")
print("|---|---|---|---|---|---|")
for n in sorted(ours, key=int):
    p = float(peer[n]) if peer.get(n) else None
    cells = [f"{int(n):,}", f"{ours[n]:.2f}", f"{p:.2f}" if p else "-", f"{raw[n]:.2f}",
             f"{p / ours[n]:.2f}×" if p else "-", f"{ours[n] / raw[n]:.2f}×"]
    print("| " + " | ".join(cells) + " |")
EOF
