#!/usr/bin/env python3
"""Writes the lockpicking mini-game's assets: its sounds (audio/lock_*.wav), the back
button's picture (sprites/lock_back.png), the lock record's template
(prefabs/LockRecord.json) and the lock itself (prefabs/Lock.json).

    scripts/assets/make_lock_assets.py [ASSETS_DIR]     (default: the repository's assets/)

The output is committed, so a build never needs this script; change the script, run it
and commit what it wrote (do not edit the JSON by hand as well). It uses the standard
library and the building blocks of make_assets.py and make_scenes.py beside it; every run
writes the same bytes.

The lock is a small 2D physics scene in the XY plane, laid out in the lock object's own
units: five pins side by side resting at height 2.41, the pick on a rest bar below
them, the lock body (what the pins strike) above them, a wear volume between the pick
and the lock body, and the bolt beside the lock body. The pick's animation carries it
beneath the pins in turn and dwells 0.6 s under each, so a player (or a scenario script)
has time to push it into the pin above.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import Picture, write_wav  # noqa: E402
from make_scenes import comp, image, obj, rect, text  # noqa: E402

# ---------------------------------------------------------------------------------------
# Layout of the lock (units of the lock object; y up).

PIN_X = [-2.4, -1.2, 0.0, 1.2, 2.4]
PIN_REST_Y = 2.41          # where the lock puts the pins back
PIN_SIZE = (0.5, 1.6)      # pin bottom 1.61, top 3.21 at rest
BODY_Y, BODY_SIZE = 4.1, (7.0, 0.6)     # bottom 3.8: a pin rises 0.59 before it strikes
REST_BAR_Y, REST_BAR_SIZE = -0.25, (7.0, 0.5)  # top at 0
PICK_SIZE = (0.3, 1.0)
PICK_REST_Y = 0.515        # resting on the bar (the solver keeps the shapes' skins apart)
WEAR_Y, WEAR_SIZE = 2.05, (7.0, 1.9)   # 1.1 to 3.0: entered once per push, left on landing
BOLT_AT, BOLT_SLIDE = [3.9, 4.1, 0], -1.2  # slides back into the lock body
# One fixed step (0.02 s) of this force lifts the 1 kg pick at about 5.8 units/s: enough
# to reach the pin 0.6 above it and send the pin into the lock body.
JUMP_SPEED = 300
DWELL, MOVE = 0.6, 0.2


def pick_sweep():
    """x of the pick over time: under each pin in turn, there and back, dwelling at each.
    Returns the clip length and its keys; the loop closes on the first pin."""
    keys, t = [], 0.0
    for i in [0, 1, 2, 3, 4, 3, 2, 1]:
        keys += [(t, PIN_X[i]), (t + DWELL, PIN_X[i])]
        t += DWELL + MOVE
    keys.append((t, PIN_X[0]))
    return round(t, 3), [{"time": round(k, 3), "value": [x, PICK_REST_Y, 0]} for k, x in keys]


# ---------------------------------------------------------------------------------------
# Building blocks of the prefab file: the gameplay scene's (obj, comp, rect, text, image),
# plus a switched-off component.

def off(component):
    component["enabled"] = False
    return component


def mesh(material):
    return comp("MeshRenderer", mesh="box", materials=[material])


SOUNDS = {  # object under LockSounds -> clip
    "SoundBolt": "lock_bolt",
    "SoundPinLock": "lock_pin_set",
    "SoundPinReset": "lock_pin_reset",
    "SoundPinHit": "lock_pin_hit",
    "SoundSnap": "lock_snap",
    "SoundMiss": "lock_miss",
    "DoorCrack": "lock_door_crack",
}

ROOT = "Lock"
MAIN = ROOT + "/LockMainObject"


def sound(name):
    return ROOT + "/LockSounds/" + name


def pin(i):
    return obj("Pin%d" % i, position=[PIN_X[i], 0, 0], children=[
        obj("LockPin", [
            comp("Rigidbody2D", mass=1, gravityScale=0, drag=1, constraints="FreezeRotationAndX"),
            comp("BoxCollider2D", size=[1, 1]),
            mesh("Prisoner"),
        ], tag="GoodPin", position=[0, PIN_REST_Y, 0], scale=[PIN_SIZE[0], PIN_SIZE[1], 0.5])])


def lock_prefab():
    length, keys = pick_sweep()
    pick_controller = {
        "defaultState": "Sweep",
        "states": [{"name": "Sweep", "clip": "PickSweep"}],
        "clips": [{"name": "PickSweep", "length": length, "wrapMode": "loop",
                   "curves": [{"path": "", "property": "localPosition", "keys": keys}]}],
    }
    bolt_controller = {
        "defaultState": "Slide",
        "states": [{"name": "Slide", "clip": "BoltSlide"}],
        "clips": [{"name": "BoltSlide", "length": 0.4, "wrapMode": "once",
                   "curves": [{"path": "", "property": "localPosition",
                               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [BOLT_SLIDE, 0, 0]}]}]}],
    }
    scripts = obj("LockScripts", [
        comp("VmanManager", variableManager="LockRecord"),
        comp("DifficultyManagerScript", lMan=ROOT + "/LockScripts"),
        comp("LockManagerScript", dMan=ROOT + "/LockScripts", soundSnap=sound("SoundSnap"),
             soundPinReset=sound("SoundPinReset"), displayDif=ROOT + "/LockMainCanvas/DifficultyText",
             Pins=[MAIN + "/Pin%d/LockPin" % i for i in range(5)]),
    ])
    main = obj("LockMainObject", active=False, children=[
        obj("LockBody", [
            comp("BoxCollider2D", size=list(BODY_SIZE)),
            comp("LockPinScript", lockpick=MAIN + "/Lockpick", boltAnim=MAIN + "/BoltMount/Bolt",
                 soundBolt=sound("SoundBolt"), soundPinLock=sound("SoundPinLock"),
                 soundPinReset=sound("SoundPinReset"), lockManager=ROOT + "/LockScripts",
                 difficultyManager=ROOT + "/LockScripts", doorCrack_Sound=sound("DoorCrack"),
                 pinHitScript=MAIN + "/Lockpick"),
        ], position=[0, BODY_Y, 0], children=[
            obj("BodyMesh", [mesh("Wall")], scale=[BODY_SIZE[0], BODY_SIZE[1], 1])]),
        *[pin(i) for i in range(5)],
        obj("Lockpick", [
            comp("Rigidbody2D", mass=1, gravityScale=1, constraints="FreezeRotationAndX"),
            comp("BoxCollider2D", size=[1, 1]),
            comp("PinHitScript", jumpSpeed=JUMP_SPEED, isUseable=True, anim=MAIN + "/Lockpick",
                 soundPinHit=sound("SoundPinHit")),
            comp("Animator", keepStateOnDisable=True, controllerData=pick_controller),
            mesh("Agent"),
        ], tag="Lockpick", position=[PIN_X[0], PICK_REST_Y, 0], scale=[PICK_SIZE[0], PICK_SIZE[1], 0.3]),
        obj("PickRest", [comp("BoxCollider2D", size=[1, 1]), mesh("Floor")],
            position=[0, REST_BAR_Y, 0], scale=[REST_BAR_SIZE[0], REST_BAR_SIZE[1], 1]),
        obj("WearZone", [
            comp("BoxCollider2D", isTrigger=True, size=[1, 1]),
            comp("LockpickDamage", lockMan=ROOT + "/LockScripts", soundMiss=sound("SoundMiss")),
        ], position=[0, WEAR_Y, 0], scale=[WEAR_SIZE[0], WEAR_SIZE[1], 1]),
        obj("BoltMount", position=BOLT_AT, children=[
            obj("Bolt", [off(comp("Animator", controllerData=bolt_controller))], children=[
                obj("BoltMesh", [mesh("Prop")], scale=[1.2, 0.35, 0.35])])]),
    ])
    camera = obj("LockCamera", [
        comp("Camera", orthographic=True, orthographicSize=3.5, depth=5, backgroundColor="#10141C"),
    ], active=False, position=[0, 2.2, -10])
    canvas = obj("LockMainCanvas", [comp("Canvas", referenceResolution=[1280, 720], sortingOrder=5)], active=False,
                 children=[
        # Only the back button takes touches: a touch anywhere else pushes the pick.
        obj("DifficultyText", [rect((0.5, 1), pos=(0, -30), size=(700, 60), pivot=(0.5, 1)), text("LOCKPICKING", 36)]),
        obj("HintText", [rect((0.5, 0), pos=(0, 30), size=(900, 50), pivot=(0.5, 0)),
                         text("HOLD TO PUSH THE PICK", 26)]),
        obj("BackButton", [rect((0, 1), pos=(20, -20), size=(160, 80), pivot=(0, 1)), image("#FFFFFF", "lock_back"),
                           comp("Button")]),
    ])
    sounds = obj("LockSounds", children=[obj(n, [comp("AudioSource", clip=c)]) for n, c in SOUNDS.items()])
    return {"objects": [obj(ROOT, children=[scripts, main, camera, canvas, sounds])]}


def record_prefab():
    return {"objects": [obj("VariableManager", [
        comp("VariableManager", pickBreaks=True, lockpickDamage=0, lockpickStamina=12),
    ], tag="VariableManager")]}


# ---------------------------------------------------------------------------------------
# Sounds: short synthesised clips, 16-bit mono, 22050 Hz.

RATE = 22050


def clip(seconds, fn):
    return [fn(i / RATE) for i in range(int(RATE * seconds))]


def decay(t, rate):
    return math.exp(-t * rate)


def sounds():
    noise = random.Random(1234)

    def n():
        return noise.uniform(-1, 1)

    out = {}
    out["lock_pin_hit"] = clip(0.06, lambda t: 0.5 * decay(t, 90) * (math.sin(2 * math.pi * 3100 * t) + 0.4 * n()))
    out["lock_pin_set"] = clip(0.25, lambda t: 0.45 * decay(t, 18) * (math.sin(2 * math.pi * 1800 * t) +
                                                                      0.5 * math.sin(2 * math.pi * 2700 * t)))
    out["lock_pin_reset"] = clip(0.35, lambda t: 0.4 * decay(t % 0.07, 60) * n() * (1 - t / 0.35))
    out["lock_bolt"] = clip(0.45, lambda t: 0.5 * (decay(t, 8) * math.sin(2 * math.pi * (140 - 80 * t) * t) +
                                                   0.3 * decay(t, 14) * n()))
    out["lock_door_crack"] = clip(0.9, lambda t: 0.35 * math.sin(t * math.pi / 0.9) *
                                  math.sin(2 * math.pi * (90 + 25 * math.sin(2 * math.pi * 7 * t)) * t) *
                                  (1 + 0.5 * math.sin(2 * math.pi * 31 * t)))
    out["lock_snap"] = clip(0.14, lambda t: 0.7 * decay(t, 45) * (n() + 0.5 * math.sin(2 * math.pi * 900 * t)))
    out["lock_miss"] = clip(0.08, lambda t: 0.35 * decay(t, 60) * math.sin(2 * math.pi * 420 * t))
    return out


# ---------------------------------------------------------------------------------------
# The back button's picture: a left arrow on a rounded dark plate, 160 x 80.

def back_picture():
    w, h, r = 160, 80, 16
    p = Picture(w, h)
    for y in range(h):
        for x in range(w):
            cx, cy = min(max(x, r), w - 1 - r), min(max(y, r), h - 1 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                continue  # outside the rounded corners: transparent
            # Arrow: a triangle pointing left and a shaft.
            ax, ay = x - 50, y - 40
            head = 0 <= ax + 22 <= 26 and abs(ay) <= (ax + 22) * 0.9
            shaft = -2 <= ax <= 60 and abs(ay) <= 6
            p.px[y * w + x] = [230, 236, 245, 255] if head or shaft else [42, 52, 66, 232]
    return p


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for sub in ("audio", "sprites", "prefabs"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    for name, samples in sounds().items():
        write_wav(os.path.join(root, "audio", name + ".wav"), RATE, samples)
    back_picture().save(os.path.join(root, "sprites", "lock_back.png"))
    for name, data in (("Lock", lock_prefab()), ("LockRecord", record_prefab())):
        with open(os.path.join(root, "prefabs", name + ".json"), "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
