#!/usr/bin/env python3
"""Writes the gunfire and strike assets: the guards' shot, the agent's punch and kick
swishes, the police car's explosion, and the materials of the police car, its health bar,
the muzzle flash and the agent's fists.

    scripts/assets/make_gunfire_assets.py [ASSETS_DIR]   (default: the repository's assets/)

Sounds go to audio/*.wav, materials to materials/*.json. The output is committed, so a
build never needs this script; run it again after changing it and commit what it wrote.
It uses the standard library and the building blocks of make_assets.py; every run writes
the same bytes.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import envelope, tone, write_wav  # noqa: E402

RATE = 22050

MATERIALS = {
    "PoliceCar": {"shader": "lit", "color": "#1C3F8C"},
    "CarHealthBack": {"shader": "unlit", "color": "#301010"},
    "CarHealthFill": {"shader": "unlit", "color": "#E23B2E"},
    "Fist": {"shader": "lit", "color": "#E8C39E"},
}


def sounds():
    noise = random.Random(1414)
    out = {}
    # A sharp crack with a short low body: audible across a yard, short enough to repeat
    # every second.
    n = int(RATE * 0.35)
    out["guard_shot"] = [0.8 * math.exp(-i / (RATE * 0.04)) * noise.uniform(-1, 1) +
                         0.4 * math.exp(-i / (RATE * 0.09)) * tone(110, i / RATE) for i in range(n)]
    # Swishes: filtered noise that rises and falls, the kick lower and longer.
    for name, length, low in (("agent_punch", 0.22, 0.6), ("agent_kick", 0.32, 0.85)):
        n = int(RATE * length)
        last, samples = 0.0, []
        for i in range(n):
            last = low * last + (1 - low) * noise.uniform(-1, 1)
            samples.append(0.9 * last * math.sin(math.pi * i / n))
        out[name] = samples
    # A boom: a falling rumble under a long noise tail.
    n = int(RATE * 1.6)
    out["car_explosion"] = [(0.7 * noise.uniform(-1, 1) * math.exp(-i / (RATE * 0.35)) +
                             0.6 * tone(60 - 30 * i / n, i / RATE) * math.exp(-i / (RATE * 0.5))) *
                            envelope(i / RATE, 1.6, 0.005, 0.3) for i in range(n)]
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for sub in ("audio", "materials"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    for name, samples in sounds().items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)
    for name, material in MATERIALS.items():
        with open(os.path.join(root, "materials", name + ".json"), "w") as f:
            f.write(json.dumps(material) + "\n")


if __name__ == "__main__":
    main()
