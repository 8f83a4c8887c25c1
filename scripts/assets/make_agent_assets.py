#!/usr/bin/env python3
"""Writes the agent's assets: the visibility meter's two backgrounds, the security-door
hack's digit pictures and rolling digit strip, and the agent's sounds (voice cue, typing,
stopped digit, crush).

    scripts/assets/make_agent_assets.py [ASSETS_DIR]     (default: the repository's assets/)

Pictures go to sprites/agent_*.png, the strip to textures/agent_digit_strip.png, sounds
to audio/agent_*.wav. The output is committed, so a build never needs this script; run it
again after changing it and commit what it wrote. It uses the standard library and the
building blocks of make_assets.py beside it; every run writes the same bytes.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import Picture, envelope, tone, write_wav  # noqa: E402

RATE = 22050
DIGITS = 8  # the hack draws digit pictures 0 to 7


def meter_background(colour):
    p = Picture(320, 40)
    p.gradient(colour + (235,), tuple(c // 2 for c in colour) + (235,))
    p.frame(2, (255, 255, 255, 200))
    return p


def digit(d):
    p = Picture(64, 96, (12, 24, 16, 255))
    p.frame(3, (60, 220, 120, 255))
    p.text(str(d), 32, 48, 8, (90, 255, 150, 255))
    return p


def digit_strip():
    """Ten digits stacked, 0 at the top: the rolling columns show a window of it."""
    p = Picture(64, 960, (12, 24, 16, 255))
    for d in range(10):
        p.text(str(d), 32, 48 + d * 96, 8, (60, 200, 110, 255))
    return p


def sounds():
    noise = random.Random(99)
    out = {}
    # A soft two-note "hush": the agent is in the light.
    n = int(RATE * 0.5)
    out["agent_cue"] = [0.35 * tone(660 if i < n // 2 else 495, i / RATE) * envelope(i / RATE, 0.5, 0.02, 0.1)
                        for i in range(n)]
    # Key clicks at an uneven typing pace, one second that loops.
    typing = [0.0] * RATE
    t = 0.0
    while t < 0.95:
        start = int(t * RATE)
        for i in range(int(RATE * 0.015)):
            if start + i < len(typing):
                typing[start + i] += 0.4 * math.exp(-i / (RATE * 0.003)) * noise.uniform(-1, 1)
        t += noise.uniform(0.07, 0.16)
    out["agent_typing"] = typing
    n = int(RATE * 0.18)
    out["agent_final_number"] = [0.4 * tone(1320, i / RATE) * envelope(i / RATE, 0.18, 0.005, 0.08) for i in range(n)]
    n = int(RATE * 0.6)
    out["agent_squish"] = [0.6 * math.exp(-i / (RATE * 0.15)) * (noise.uniform(-1, 1) * 0.7 +
                                                                   0.3 * tone(90 - 40 * i / n, i / RATE))
                           for i in range(n)]
    # A guard behind the agent's back has noticed something: a short rising "hm?".
    n = int(RATE * 0.35)
    out["guard_alert"] = [0.5 * tone(300 + 500 * (i / n) ** 2, i / RATE) * envelope(i / RATE, 0.35, 0.01, 0.12)
                          for i in range(n)]
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for sub in ("audio", "sprites", "textures"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    meter_background((40, 160, 70)).save(os.path.join(root, "sprites", "agent_meter_green.png"))
    meter_background((190, 40, 40)).save(os.path.join(root, "sprites", "agent_meter_red.png"))
    for d in range(DIGITS):
        digit(d).save(os.path.join(root, "sprites", "agent_digit%d.png" % d))
    digit_strip().save(os.path.join(root, "textures", "agent_digit_strip.png"))
    for name, samples in sounds().items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)


if __name__ == "__main__":
    main()
