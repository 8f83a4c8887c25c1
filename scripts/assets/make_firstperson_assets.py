#!/usr/bin/env python3
"""Writes the first-person view's assets: the red crosshair, the sniper scope picture,
the blood overlay, the three firearms' shots, reload, empty click and weapon change
sounds, the health pickup's sounds, and the muzzle flash, impact mark, night-vision and
health pickup materials.

    scripts/assets/make_firstperson_assets.py [ASSETS_DIR]   (default: the repository's assets/)

Pictures go to sprites/fps_*.png, sounds to audio/fps_*.wav, materials to materials/.
The output is committed, so a build never needs this script; run it again after
changing it and commit what it wrote. Standard library only; every run writes the same
bytes.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import Picture, crosshair, tone, write_wav  # noqa: E402

RATE = 22050
RED = (235, 40, 40, 255)


def scope():
    """A round sight: black outside the glass, thin cross hairs and range marks inside."""
    size, r = 256, 118
    p = Picture(size, size)
    black = (0, 0, 0, 255)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            if d > r:
                p.put(x, y, black)
            elif d > r - 3:
                p.put(x, y, (20, 20, 20, 255))
    c = size // 2
    p.rect(6, c, size - 6, c + 1, black)
    p.rect(c, 6, c + 1, size - 6, black)
    for k in range(1, 5):
        p.rect(c - 4, c + k * 14, c + 5, c + k * 14 + 1, black)
    return p


def blood():
    rnd = random.Random(7)
    p = Picture(128, 72)
    for _ in range(90):
        cx, cy, rr = rnd.uniform(0, 128), rnd.choice([rnd.uniform(0, 14), rnd.uniform(58, 72)]), rnd.uniform(2, 9)
        for y in range(max(0, int(cy - rr)), min(72, int(cy + rr) + 1)):
            for x in range(max(0, int(cx - rr)), min(128, int(cx + rr) + 1)):
                if math.hypot(x - cx, y - cy) <= rr:
                    p.put(x, y, (150, 0, 0, 170))
    return p


def shot(length, body, crack, seed):
    """A gunshot: a noise crack that decays, over a low thump."""
    rnd = random.Random(seed)
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(0.8 * math.exp(-t / crack) * rnd.uniform(-1, 1) + 0.5 * math.exp(-t / (crack * 2)) *
                   tone(body * (1 - 0.5 * t / length), t))
    return out


def clicks(times, seed):
    rnd = random.Random(seed)
    n = int(RATE * (times[-1] + 0.05))
    out = [0.0] * n
    for at in times:
        s = int(at * RATE)
        for i in range(int(RATE * 0.02)):
            if s + i < n:
                out[s + i] += 0.5 * math.exp(-i / (RATE * 0.004)) * rnd.uniform(-1, 1)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for sub in ("audio", "sprites", "materials"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    crosshair(RED).save(os.path.join(root, "sprites", "fps_crosshair_red.png"))
    scope().save(os.path.join(root, "sprites", "fps_scope.png"))
    blood().save(os.path.join(root, "sprites", "fps_blood.png"))
    sounds = {
        "fps_m1911": shot(0.35, 140, 0.03, 1),
        "fps_mp5": shot(0.18, 180, 0.018, 2),
        "fps_m200": shot(0.9, 70, 0.08, 3),
        "fps_reload": clicks([0.05, 0.45, 0.9, 1.2], 4),
        "fps_empty": clicks([0.0], 5),
        "fps_change": clicks([0.0, 0.12], 6),
        "fps_pickup": [0.35 * tone(520 + 500 * i / (RATE * 0.25), i / RATE) * (1 - i / (RATE * 0.25))
                       for i in range(int(RATE * 0.25))],
        "fps_full": [0.3 * tone(220, i / RATE) * (1 - i / (RATE * 0.15)) for i in range(int(RATE * 0.15))],
    }
    for name, samples in sounds.items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)
    materials = {"MuzzleFlash": {"shader": "unlit", "color": "#FFD040"},
                 "Impact": {"shader": "lit", "color": "#141414"},
                 "NightVision": {"shader": "nightvision", "color": "#FFFFFF"},
                 "Health": {"shader": "lit", "color": "#E8E8E8"},
                 "HealthCross": {"shader": "unlit", "color": "#D02020"}}
    for name, m in materials.items():
        with open(os.path.join(root, "materials", name + ".json"), "w") as f:
            f.write(json.dumps(m) + "\n")


if __name__ == "__main__":
    main()
