#!/usr/bin/env python3
"""Writes the guidance and scenery assets: the guide arrow's two flashing textures, the
running arrows' texture, the goal marker's three scrolling textures, the lamp's break
sound and the crime track, and the materials (map, lamp and vehicle colours too).

    scripts/assets/make_guidance_assets.py [ASSETS_DIR]   (default: the repository's assets/)

Textures go to textures/guidance_*.png, sounds to
audio/guidance_*.wav, materials to materials/guidance_*.json. The output is committed, so
a build never needs this script; run it again after changing it and commit what it wrote.
It uses the standard library and the building blocks of make_assets.py beside it; every
run writes the same bytes.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import Picture, envelope, tone, write_wav  # noqa: E402

RATE = 22050


def chevron(w, h, colour, glow):
    """An arrow pointing up the texture (+v), on a transparent ground."""
    p = Picture(w, h)
    for y in range(h):
        for x in range(w):
            u, v = (x + 0.5) / w - 0.5, (y + 0.5) / h
            # The head: a triangle over the top half; the shaft: a bar below it.
            head = v < 0.55 and abs(u) < (0.55 - v) * 0.9
            shaft = 0.55 <= v < 0.95 and abs(u) < 0.14
            if head or shaft:
                p.put(x, y, colour)
            elif v < 0.62 and abs(u) < (0.62 - v) * 0.9 + 0.04 or (0.5 <= v < 0.98 and abs(u) < 0.19):
                p.put(x, y, glow)
    return p


def goal_stripes(colour, phase):
    """Diagonal stripes that read as motion when the texture scrolls."""
    p = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            s = ((x + y + phase) // 8) % 2
            p.put(x, y, colour if s else tuple(c // 3 for c in colour[:3]) + (colour[3],))
    return p


def sounds():
    noise = random.Random(16)
    out = {}
    # Glass: a sharp noise burst with a few high rings fading fast.
    n = int(RATE * 0.7)
    out["guidance_lamp_break"] = [
        0.7 * math.exp(-i / (RATE * 0.08)) * noise.uniform(-1, 1) +
        0.25 * math.exp(-i / (RATE * 0.2)) * (tone(3100, i / RATE) + tone(4270, i / RATE)) for i in range(n)]
    # The crime track: four bars of a low pulse and a minor stab, looped by the source.
    beat, bars = 0.5, 4
    n = int(RATE * beat * 4 * bars)
    notes = [110, 110, 131, 98]
    track = []
    for i in range(n):
        t = i / RATE
        bar = int(t / (beat * 4)) % len(notes)
        within = t % beat
        bass = 0.35 * tone(notes[bar], t) * math.exp(-within * 5)
        stab = 0.12 * (tone(notes[bar] * 2.4, t) + tone(notes[bar] * 2.85, t)) * envelope(
            (t % (beat * 2)), beat * 2, 0.01, 0.6) if (t % (beat * 2)) < beat else 0
        hat = 0.05 * noise.uniform(-1, 1) * math.exp(-((t + beat / 2) % beat) * 40)
        track.append(bass + stab + hat)
    out["guidance_crime"] = track
    return out


def materials():
    return {
        "guidance_Arrow": {"shader": "unlit", "color": "#FFFFFFFE", "mainTexture": "guidance_arrow1"},
        "guidance_GoalMarker1": {"shader": "unlit", "color": "#FFFFFFD0", "mainTexture": "guidance_goal1"},
        "guidance_GoalMarker2": {"shader": "unlit", "color": "#FFFFFFB0", "mainTexture": "guidance_goal2"},
        "guidance_GoalMarker3": {"shader": "unlit", "color": "#FFFFFF90", "mainTexture": "guidance_goal3"},
        "guidance_MapTarget": {"shader": "unlit", "color": "#FF463C"},
        "guidance_MapAgent": {"shader": "unlit", "color": "#5AC8FF"},
        "guidance_MapCar": {"shader": "unlit", "color": "#FFC832"},
        "guidance_WhiteArrow": {"shader": "unlit", "color": "#FFFFFFFE", "mainTexture": "guidance_white_arrow"},
        "guidance_MapGround": {"shader": "unlit", "color": "#1C2A22"},
        "guidance_MapWall": {"shader": "unlit", "color": "#8FA3B0"},
        "guidance_Lamp": {"shader": "unlit", "color": "#FFF2B0"},
        "guidance_LampPost": {"shader": "lit", "color": "#3A3F46"},
        "guidance_Vehicle": {"shader": "lit", "color": "#D8A21E"},
        "guidance_Tyre": {"shader": "lit", "color": "#202020"},
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for sub in ("audio", "sprites", "textures", "materials"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    tex = os.path.join(root, "textures")
    chevron(64, 128, (255, 210, 40, 255), (255, 120, 20, 140)).save(os.path.join(tex, "guidance_arrow1.png"))
    chevron(64, 128, (255, 255, 255, 255), (255, 230, 120, 200)).save(os.path.join(tex, "guidance_arrow2.png"))
    for k, colour in enumerate([(60, 230, 110, 255), (120, 255, 160, 255), (200, 255, 220, 255)], start=1):
        goal_stripes(colour, k * 5).save(os.path.join(tex, "guidance_goal%d.png" % k))
    chevron(48, 64, (255, 255, 255, 255), (255, 255, 255, 90)).save(
        os.path.join(tex, "guidance_white_arrow.png"))
    for name, samples in sounds().items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)
    for name, m in materials().items():
        with open(os.path.join(root, "materials", name + ".json"), "w") as f:
            f.write(json.dumps(m) + "\n")


if __name__ == "__main__":
    main()
