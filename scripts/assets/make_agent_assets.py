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
import json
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


def view_cone():
    """What a guard's eye sweeps, seen from above: a 120-degree fan (the sweep's two ends
    at 60 degrees either side of straight ahead) out to the picture's edge (the eye's 20
    units when the quad is 40 units wide), apex in the centre, pointing to the top edge.
    Drawn on the floor it shows the player where a guard can look; the alpha falls off
    toward the rim so it reads as a glance, not a wall."""
    size = 128
    p = Picture(size, size)
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, c - y  # dy: toward the top edge, the guard's forward
            r = math.hypot(dx, dy) / c
            if r > 1 or r < 0.02:
                continue
            if abs(math.degrees(math.atan2(dx, dy))) > 60:
                continue
            edge = 1.0 if r < 0.96 else (1 - r) / 0.04
            p.put(x, y, (255, 255, 255, round(255 * (1 - 0.55 * r) * edge)))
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
    for sub in ("audio", "sprites", "textures", "materials"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    meter_background((40, 160, 70)).save(os.path.join(root, "sprites", "agent_meter_green.png"))
    meter_background((190, 40, 40)).save(os.path.join(root, "sprites", "agent_meter_red.png"))
    for d in range(DIGITS):
        digit(d).save(os.path.join(root, "sprites", "agent_digit%d.png" % d))
    digit_strip().save(os.path.join(root, "textures", "agent_digit_strip.png"))
    view_cone().save(os.path.join(root, "textures", "guard_view_cone.png"))
    # The fan in play, warm and see-through; and dimmed grey once the guard is out of play.
    # The signs over a guard who noticed the agent (amber) or saw him (red); unlit, so they
    # read the same in every light.
    for name, colour in (("AlertWarn", "#FFC23A"), ("AlertSeen", "#FF2A2A")):
        with open(os.path.join(root, "materials", name + ".json"), "w") as f:
            f.write(json.dumps({"shader": "unlit", "color": colour}) + "\n")
    for name, colour in (("GuardViewCone", "#FF7A3C66"), ("GuardViewConeDim", "#9AA0A82A")):
        with open(os.path.join(root, "materials", name + ".json"), "w") as f:
            f.write(json.dumps({"shader": "unlit", "color": colour, "mainTexture": "guard_view_cone"}) + "\n")
    for name, samples in sounds().items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)


if __name__ == "__main__":
    main()
