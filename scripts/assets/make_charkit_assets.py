#!/usr/bin/env python3
"""Writes the character kit's assets: footstep sounds, floor textures and materials of the
four step surfaces (grass, stone, metal, wood), the surfaces themselves, the footprint
and its puff, the agent's camera states, and the melee props' materials and sounds.

    scripts/assets/make_charkit_assets.py [ASSETS_DIR]     (default: the repository's assets/)

Sounds go to audio/step_*.wav and audio/melee_*.wav, textures to textures/Step*.png,
materials to materials/, surfaces to footsteps/, prefabs to prefabs/, camera states to
camera/. The output is committed, so a build never needs this script; run it again after
changing it and commit what it wrote. Standard library only; every run writes the same
bytes.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import Picture, tone, write_wav  # noqa: E402

RATE = 22050

# Surface: (texture colours, step sound character). The texture name carries the surface
# name, so a floor's material or its texture both identify it.
SURFACES = {
    "Grass": {"colours": ((70, 120, 50), (90, 150, 60)), "body": 180, "noise": 0.9, "length": 0.16, "ring": 0},
    "Stone": {"colours": ((120, 120, 125), (95, 95, 100)), "body": 320, "noise": 0.6, "length": 0.10, "ring": 0},
    "Metal": {"colours": ((150, 160, 170), (110, 118, 128)), "body": 900, "noise": 0.3, "length": 0.22, "ring": 1},
    "Wood": {"colours": ((140, 95, 55), (115, 75, 40)), "body": 240, "noise": 0.4, "length": 0.12, "ring": 0},
}
CLIPS = 4  # per surface: the shuffled order has four to choose from


def step_sound(surface, variant):
    rng = random.Random(hash((surface["body"], variant)) & 0xFFFF)
    n = int(RATE * surface["length"] * (0.9 + 0.05 * variant))
    body = surface["body"] * (0.92 + 0.05 * variant)
    out = []
    for i in range(n):
        t = i / RATE
        decay = math.exp(-t / (surface["length"] * (0.5 if surface["ring"] else 0.25)))
        thump = tone(body, t) * (0.6 if surface["ring"] else 0.4)
        hiss = (rng.random() * 2 - 1) * surface["noise"]
        out.append(0.5 * decay * (thump + hiss) * min(1.0, t / 0.003))
    return out


def tile_texture(colours, seed):
    rng = random.Random(seed)
    p = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            a, b = colours
            c = a if ((x // 16) + (y // 16)) % 2 == 0 else b
            j = rng.randint(-10, 10)
            p.put(x, y, (max(0, min(255, c[0] + j)), max(0, min(255, c[1] + j)), max(0, min(255, c[2] + j)), 255))
    return p


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")


def footsteps(root):
    for i, (name, surface) in enumerate(SURFACES.items()):
        for v in range(CLIPS):
            write_wav(os.path.join(root, "audio", "step_%s_%d.wav" % (name.lower(), v + 1)), RATE, step_sound(surface, v))
        os.makedirs(os.path.join(root, "textures"), exist_ok=True)
        tile_texture(surface["colours"], 40 + i).save(os.path.join(root, "textures", "Step%sTiles.png" % name))
        # The floor's material is named after the surface; its texture too (Step<Name>Tiles).
        write_json(os.path.join(root, "materials", "Step%s.json" % name),
                   {"shader": "lit", "color": "#FFFFFF", "mainTexture": "Step%sTiles" % name, "mainTextureScale": [4, 4]})
        write_json(os.path.join(root, "footsteps", name + ".json"), {
            "TextureOrMaterialNames": ["Step" + name],
            "audioClips": ["step_%s_%d" % (name.lower(), v + 1) for v in range(CLIPS)],
            "particleObject": "StepPuff",
        })
    # Everything else underfoot (mission floors without a surface of their own).
    write_json(os.path.join(root, "footsteps", "Concrete.json"), {
        "TextureOrMaterialNames": ["Floor"],
        "audioClips": ["step_stone_%d" % (v + 1) for v in range(CLIPS)],
    })
    write_json(os.path.join(root, "materials", "Footprint.json"), {"shader": "unlit", "color": "#20201CC0"})
    write_json(os.path.join(root, "prefabs", "StepMark.json"), {"objects": [{
        "name": "StepMark", "scale": [0.12, 0.01, 0.26],
        "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": ["Footprint"]}}]}]})
    write_json(os.path.join(root, "prefabs", "StepPuff.json"), {"objects": [{
        "name": "StepPuff",
        "components": [{"type": "InstantiateStepMark", "fields": {"stepMark": "StepMark", "stepLayer": 1, "timeToDestroy": 5}}]}]})


def camera(root):
    write_json(os.path.join(root, "camera", "Agent.json"), {
        "Name": "Agent",
        "tpCameraStates": [
            {"Name": "Default", "defaultDistance": 6.5, "minDistance": 1, "maxDistance": 8, "height": 1.6,
             "yMinLimit": -10, "yMaxLimit": 70},
            {"Name": "Close", "defaultDistance": 2.5, "minDistance": 1, "maxDistance": 4, "height": 1.5,
             "yMinLimit": -20, "yMaxLimit": 40},
            {"Name": "Overview", "cameraMode": "FixedAngle", "fixedAngle": [55, 0], "defaultDistance": 12,
             "minDistance": 4, "maxDistance": 14, "height": 1, "yMinLimit": 20, "yMaxLimit": 80},
            {"Name": "Gallery", "cameraMode": "FixedPoint",
             "lookPoints": [{"pointName": "Balcony", "positionPoint": [0, 6, -14], "eulerAngle": [25, 0, 0]}]},
        ]})


def melee(root):
    for name, colour in {"Blade": "#C8CCD4", "ShieldWood": "#7A5230", "Dummy": "#C9A66B", "DoorLeaf": "#5C4A3A",
                         "CameraVolume": "#3AD86A40"}.items():
        write_json(os.path.join(root, "materials", name + ".json"), {"shader": "lit", "color": colour})
    rng = random.Random(5)
    n = int(RATE * 0.25)
    write_wav(os.path.join(root, "audio", "melee_swing.wav"), RATE,
              [0.35 * (rng.random() * 2 - 1) * math.sin(math.pi * i / n) for i in range(n)])
    n = int(RATE * 0.18)
    write_wav(os.path.join(root, "audio", "melee_hit.wav"), RATE,
              [0.6 * (tone(140, i / RATE) + 0.5 * (rng.random() * 2 - 1)) * math.exp(-i / (RATE * 0.04)) for i in range(n)])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    footsteps(root)
    camera(root)
    melee(root)


if __name__ == "__main__":
    main()
