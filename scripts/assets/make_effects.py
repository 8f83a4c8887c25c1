#!/usr/bin/python3
"""Writes the particle effects as prefabs into assets/prefabs/: MuzzleFlash (a gun's
flash and a wisp of smoke), Sparks (a bullet striking metal or stone), ImpactMark (the
dark mark a bullet leaves; lasts a while) and Explosion (a fireball, smoke and sparks,
the police car's end). Each plays when played (ParticleSystem.Play also plays the
systems below it) and emits in bursts; nothing loops. Also the damage vignette's rim
picture, assets/sprites/DamageRim.png (needs numpy and Pillow).

    scripts/assets/make_effects.py [ASSETS_DIR]   (default: the repository's assets/)
"""
import json
import os
import sys


def particles(**fields):
    base = dict(playOnAwake=False, looping=False, emissionRate=0, duration=0.1)
    base.update(fields)
    return {"type": "ParticleSystem", "fields": base}


def effect(name, root, children=(), **kw):
    o = {"name": name}
    o.update(kw)
    o["components"] = [root]
    if children:
        o["children"] = [{"name": n, "components": [c]} for n, c in children]
    return {"objects": [o]}


EFFECTS = {
    "MuzzleFlash": effect("MuzzleFlash", particles(
        burstCount=6, startLifetime=0.06, startSpeed=2.5, speedRandomness=0.6, startSize=0.22, coneAngle=18,
        sizeOverLifetime=1.8, startColor="#FFE9A0", endColor="#FF7A1E", colorOverLifetime=True, additive=True,
        maxParticles=24), [
        ("Smoke", particles(burstCount=3, startLifetime=0.6, startSpeed=0.8, speedRandomness=0.5, startSize=0.12,
                            coneAngle=25, sizeOverLifetime=4, startColor="#9A9A9A60", maxParticles=12)),
    ]),
    "Sparks": effect("Sparks", particles(
        burstCount=18, startLifetime=0.35, startSpeed=6, speedRandomness=0.7, startSize=0.05, coneAngle=60,
        gravityModifier=1.2, sizeOverLifetime=0.4, startColor="#FFF0B0", endColor="#FF6010", colorOverLifetime=True,
        additive=True, maxParticles=48)),
    "ImpactMark": effect("ImpactMark", particles(
        burstCount=1, startLifetime=8, startSpeed=0, startSize=0.12, coneAngle=0, startColor="#18140FE0",
        maxParticles=1), [
        ("Dust", particles(burstCount=6, startLifetime=0.7, startSpeed=1.2, speedRandomness=0.6, startSize=0.08,
                           coneAngle=40, gravityModifier=0.3, sizeOverLifetime=3, startColor="#8C7E6A90",
                           maxParticles=12)),
    ]),
    "Explosion": effect("Explosion", particles(
        burstCount=40, startLifetime=0.9, startSpeed=5, speedRandomness=0.8, startSize=0.9, coneAngle=90,
        sizeOverLifetime=3, startColor="#FFE27A", endColor="#C2300A", colorOverLifetime=True, additive=True,
        maxParticles=80), [
        ("Smoke", particles(burstCount=30, startLifetime=2.6, startSpeed=2.2, speedRandomness=0.7, startSize=1.2,
                            coneAngle=70, gravityModifier=-0.05, sizeOverLifetime=3.5, startColor="#3A3632B0",
                            endColor="#77726C00", colorOverLifetime=True, maxParticles=60)),
        ("Sparks", particles(burstCount=40, startLifetime=1.2, startSpeed=11, speedRandomness=0.8, startSize=0.08,
                             coneAngle=80, gravityModifier=1.5, sizeOverLifetime=0.5, startColor="#FFE8A0",
                             endColor="#FF5A10", colorOverLifetime=True, additive=True, maxParticles=80)),
    ], rotation=[-90, 0, 0]),  # bursts upwards from where it is placed
}


def damage_rim(path, width=256, height=144):
    """Red towards the screen's edges, clear in the middle; stretched over the screen."""
    # Imported here: make_scenes.py reads EFFECTS and runs without numpy.
    import numpy as np
    from PIL import Image
    y, x = np.mgrid[0:height, 0:width].astype(np.float64)
    dx = (x + 0.5) / width * 2 - 1
    dy = (y + 0.5) / height * 2 - 1
    d = np.sqrt(dx * dx + dy * dy) / np.sqrt(2)
    alpha = np.clip((d - 0.45) / 0.55, 0, 1) ** 1.6
    rgba = np.zeros((height, width, 4), np.uint8)
    rgba[..., 0] = 200
    rgba[..., 1] = 12
    rgba[..., 2] = 8
    rgba[..., 3] = (alpha * 255 + 0.5).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(path, optimize=True)


def main():
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    out = os.path.join(root, "prefabs")
    os.makedirs(out, exist_ok=True)
    damage_rim(os.path.join(root, "sprites", "DamageRim.png"))
    for name, prefab in EFFECTS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(prefab, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
