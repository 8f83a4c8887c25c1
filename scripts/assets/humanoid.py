#!/usr/bin/env python3
"""The humanoid body shared by every person in the game: a skeleton of bone objects with
a visible part and a hit box on each bone, the animation clips that move it, and the
animator controller that plays them.

    scripts/assets/humanoid.py [ASSETS_DIR]     (default: the repository's assets/)

writes the clips to animations/Humanoid*.json, the controller to
animators/Humanoid.json and a body on its own to prefabs/Humanoid.json (what benchmarks,
tests and later models build on). Scene generators import `model(...)` for a person's body (its
bones below an object that carries the Animator, the HumanoidBody and the HumanoidMotion).
Standard library only; every run writes the same bytes.
"""
import json
import os
import sys

# Bone: (parent, offset from the parent in metres, visible part (size, centre offset), hit
# zone). The body stands on its origin, facing +Z; arms hang down at rest. A bone's hit box
# is its part's box unless the body asks for another (see SHOT_PROOF).
BONES = [
    ("Hips", None, (0, 0.95, 0), ((0.34, 0.18, 0.2), (0, 0, 0)), "center"),
    ("Spine", "Hips", (0, 0.12, 0), ((0.32, 0.2, 0.19), (0, 0.08, 0)), "center"),
    ("Chest", "Spine", (0, 0.2, 0), ((0.4, 0.26, 0.22), (0, 0.1, 0)), "top"),
    ("Neck", "Chest", (0, 0.26, 0), ((0.1, 0.08, 0.1), (0, 0.03, 0)), "top"),
    ("Head", "Neck", (0, 0.08, 0), ((0.22, 0.25, 0.24), (0, 0.12, 0.01)), "top"),
    ("LeftUpperArm", "Chest", (-0.25, 0.2, 0), ((0.1, 0.28, 0.1), (0, -0.14, 0)), "center"),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.28, 0), ((0.09, 0.26, 0.09), (0, -0.13, 0)), "center"),
    ("LeftHand", "LeftLowerArm", (0, -0.26, 0), ((0.08, 0.1, 0.05), (0, -0.05, 0)), "center"),
    ("RightUpperArm", "Chest", (0.25, 0.2, 0), ((0.1, 0.28, 0.1), (0, -0.14, 0)), "center"),
    ("RightLowerArm", "RightUpperArm", (0, -0.28, 0), ((0.09, 0.26, 0.09), (0, -0.13, 0)), "center"),
    ("RightHand", "RightLowerArm", (0, -0.26, 0), ((0.08, 0.1, 0.05), (0, -0.05, 0)), "center"),
    ("LeftUpperLeg", "Hips", (-0.1, -0.06, 0), ((0.15, 0.42, 0.15), (0, -0.21, 0)), "bottom"),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.42, 0), ((0.12, 0.4, 0.12), (0, -0.2, 0)), "bottom"),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0), ((0.1, 0.06, 0.24), (0, -0.03, 0.06)), "bottom"),
    ("RightUpperLeg", "Hips", (0.1, -0.06, 0), ((0.15, 0.42, 0.15), (0, -0.21, 0)), "bottom"),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.42, 0), ((0.12, 0.4, 0.12), (0, -0.2, 0)), "bottom"),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0), ((0.1, 0.06, 0.24), (0, -0.03, 0.06)), "bottom"),
]
BONE_NAMES = [b[0] for b in BONES]
IGNORE_RAYCAST = 2  # hit boxes stay out of sight lines and the camera's wall test
# Hit boxes (size, centre) for a body that shots must not pass through: the neck's and the
# head's reach down a little, so no gap is left between the chest, the neck and the head.
SHOT_PROOF = {"Neck": ((0.1, 0.12, 0.1), (0, 0.02, 0)), "Head": ((0.22, 0.28, 0.24), (0, 0.11, 0.01))}

# The modelled person (assets/models/NAME.glb, make_characters.py) a body's material
# stands for. A body with one of these is drawn by that skinned model, which its bones
# pose; a body of any other material keeps a box on each bone.
LOOKS = {"Agent": "Agent", "Barrier": "Guard", "Prisoner": "Prisoner", "Dummy": "Dummy"}


def path(bone):
    parts = []
    while bone:
        parts.append(bone)
        bone = next(b[1] for b in BONES if b[0] == bone)
    return "/".join(reversed(parts))


def r3(v):
    return [round(x, 4) for x in v]


def bone_object(name, material, extras, hitboxes, hit_layer, hit_extra, hit_shapes):
    _, _, offset, (size, centre), zone = next(b for b in BONES if b[0] == name)
    comps = []
    if hitboxes:
        box, box_centre = hit_shapes.get(name, (size, centre))
        comps = [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": r3(box), "center": r3(box_centre)}},
                 {"type": "BoneHitBox", "fields": {"bone": name, "zone": zone}}]
        comps += hit_extra(name, zone) if hit_extra else []
    children = []
    if material not in LOOKS:
        children = [{"name": name + "Part", "position": r3(centre), "scale": r3(size),
                     "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [material]}}]}]
    children += [bone_object(b[0], material, extras, hitboxes, hit_layer, hit_extra, hit_shapes)
                 for b in BONES if b[1] == name]
    children += extras.get(name, [])
    o = {"name": name, "position": r3(offset)}
    if hitboxes and hit_layer:
        o["layer"] = hit_layer
    if comps:
        o["components"] = comps
    o["children"] = children
    return o


def skeleton(material, extras=None, hitboxes=True, hit_layer=IGNORE_RAYCAST, hit_extra=None, hit_shapes=None):
    """The bone tree (its root is Hips). `extras` maps a bone name to more children of it
    (attachment points, held items, foot triggers, strike volumes). The hit boxes lie on
    `hit_layer` (0: where shots and sight lines meet them); `hit_extra(bone, zone)` gives
    more components for a bone's hit box object (what a hit there does); `hit_shapes` maps
    a bone to the (size, centre) of its hit box where it differs from the part's. A
    modelled person's skin hangs below the hips (it finds its bones among the hips'
    descendants)."""
    hips = bone_object("Hips", material, extras or {}, hitboxes, hit_layer, hit_extra, hit_shapes or {})
    if material in LOOKS:
        hips["children"].append({"name": "Skin", "components": [
            {"type": "SkinnedMeshRenderer", "fields": {"model": LOOKS[material]}}]})
    return hips


def model(name, material, extras=None, hitboxes=True, position=(0, 0, 0), motion=None, hit_layer=IGNORE_RAYCAST,
          hit_extra=None, hit_shapes=None):
    """A body object: Animator on the humanoid controller, HumanoidBody, HumanoidMotion
    (which reads the movement of the body's character), and the skeleton."""
    comps = [{"type": "Animator", "fields": {"controller": "Humanoid"}}, {"type": "HumanoidBody"},
             {"type": "HumanoidMotion", "fields": motion or {}}]
    return {"name": name, "position": list(position), "components": comps,
            "children": [skeleton(material, extras, hitboxes, hit_layer, hit_extra, hit_shapes)]}


# ---------------------------------------------------------------------------------------
# Clips: each keys the local Euler angles (and for the hips the local position) of bones.

def curve(bone, keys, prop="localEulerAngles"):
    return {"path": path(bone), "property": prop, "interpolation": "smooth",
            "keys": [{"time": round(t, 4), "value": r3(v)} for t, v in keys]}


def swing(bone, length, amplitude, phase=0.0, axis=0, base=(0, 0, 0), steps=8):
    """A bone swinging about one axis, a full cycle over `length` seconds."""
    import math
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        v = list(base)
        v[axis] += amplitude * math.sin(2 * math.pi * (i / steps) + phase)
        keys.append((t, v))
    return curve(bone, keys)


def pose(bone, value, length):
    return curve(bone, [(0, value), (length, value)])


def clip(name, length, wrap, curves, events=()):
    # Every clip keys every bone (at rest where it does not move it), so a state that
    # follows another never inherits a limb left bent by the one before.
    keyed = {(c["path"], c["property"]) for c in curves}
    rest = [pose(b, (0, 0, 0), length) for b in BONE_NAMES if (path(b), "localEulerAngles") not in keyed]
    if ("Hips", "localPosition") not in keyed:
        rest.append(curve("Hips", [(0, BONES[0][2]), (length, BONES[0][2])], "localPosition"))
    c = {"name": name, "length": length, "wrapMode": wrap, "curves": curves + rest}
    if events:
        c["events"] = list(events)
    return c


def clips():
    import math
    pi = math.pi
    out = []
    out.append(clip("HumanoidIdle", 2, "loop", [
        swing("Chest", 2, 2.0), swing("LeftUpperArm", 2, 2.0, base=(0, 0, -4)),
        swing("RightUpperArm", 2, 2.0, base=(0, 0, 4))]))

    def gait(name, length, legs, knees, arms, crouch=False):
        hips_y = 0.6 if crouch else 0.95
        lean = 25 if crouch else 0
        thigh = -60 if crouch else 0
        knee = 90 if crouch else 0
        return clip(name, length, "loop", [
            curve("Hips", [(0, (0, hips_y, 0)), (length, (0, hips_y, 0))], "localPosition"),
            pose("Spine", (lean, 0, 0), length),
            swing("LeftUpperLeg", length, legs, 0, base=(thigh, 0, 0)),
            swing("RightUpperLeg", length, legs, pi, base=(thigh, 0, 0)),
            swing("LeftLowerLeg", length, knees, pi / 2, base=(knee + knees, 0, 0)),
            swing("RightLowerLeg", length, knees, pi / 2 + pi, base=(knee + knees, 0, 0)),
            swing("LeftUpperArm", length, arms, pi, base=(0, 0, -6)),
            swing("RightUpperArm", length, arms, 0, base=(0, 0, 6)),
        ])
    out.append(gait("HumanoidWalk", 1.0, 25, 15, 20))
    out.append(gait("HumanoidRun", 0.6, 45, 35, 40))
    crouch = gait("HumanoidCrouch", 1.0, 0, 0, 0, crouch=True)
    out.append(crouch)
    out.append(gait("HumanoidCrouchWalk", 1.2, 15, 10, 10, crouch=True))
    # Strikes lunge: the hips step into the blow, so the fist and the foot (which carry the
    # strike volumes) reach a body an arm's length and a step away.
    def lunge(reach, at, until, length):
        return curve("Hips", [(0, (0, 0.95, 0)), (at, (0, 0.92, reach)), (until, (0, 0.92, reach)),
                              (length, (0, 0.95, 0))], "localPosition")
    out.append(clip("HumanoidPunch", 0.5, "once", [
        lunge(0.3, 0.12, 0.25, 0.5),
        curve("RightUpperArm", [(0, (0, 0, 6)), (0.15, (-70, 0, 0)), (0.3, (-72, 0, 0)), (0.5, (0, 0, 6))]),
        curve("RightLowerArm", [(0, (0, 0, 0)), (0.1, (-80, 0, 0)), (0.2, (0, 0, 0)), (0.5, (0, 0, 0))]),
        curve("Chest", [(0, (0, 0, 0)), (0.15, (0, -20, 0)), (0.5, (0, 0, 0))])]))
    out.append(clip("HumanoidPunchHigh", 0.5, "once", [
        lunge(0.3, 0.12, 0.28, 0.5),
        curve("RightUpperArm", [(0, (0, 0, 6)), (0.15, (-110, 0, 0)), (0.3, (-115, 0, 0)), (0.5, (0, 0, 6))]),
        curve("RightLowerArm", [(0, (0, 0, 0)), (0.1, (-80, 0, 0)), (0.2, (0, 0, 0)), (0.5, (0, 0, 0))]),
        curve("Chest", [(0, (0, 0, 0)), (0.15, (-8, -20, 0)), (0.5, (0, 0, 0))])]))
    out.append(clip("HumanoidKick", 0.6, "once", [
        lunge(0.2, 0.15, 0.35, 0.6),
        curve("RightUpperLeg", [(0, (0, 0, 0)), (0.2, (-80, 0, 0)), (0.35, (-85, 0, 0)), (0.6, (0, 0, 0))]),
        curve("RightLowerLeg", [(0, (0, 0, 0)), (0.15, (70, 0, 0)), (0.3, (0, 0, 0)), (0.6, (0, 0, 0))]),
        curve("Spine", [(0, (0, 0, 0)), (0.25, (-12, 0, 0)), (0.6, (0, 0, 0))])]))
    out.append(clip("HumanoidSwordSwing", 0.8, "once", [
        curve("RightUpperArm", [(0, (0, 0, 6)), (0.2, (-160, 0, 10)), (0.5, (-40, 0, -10)), (0.8, (0, 0, 6))]),
        curve("RightLowerArm", [(0, (0, 0, 0)), (0.2, (-30, 0, 0)), (0.5, (0, 0, 0)), (0.8, (0, 0, 0))]),
        curve("Chest", [(0, (0, 0, 0)), (0.2, (0, 25, 0)), (0.5, (0, -30, 0)), (0.8, (0, 0, 0))])]))
    out.append(clip("HumanoidShieldBlock", 1.0, "loop", [
        pose("LeftUpperArm", (-70, 20, 0), 1.0), pose("LeftLowerArm", (-70, 0, 0), 1.0),
        pose("Spine", (8, 0, 0), 1.0)]))
    out.append(clip("HumanoidHit", 0.4, "once", [
        curve("Chest", [(0, (0, 0, 0)), (0.1, (-20, 0, 0)), (0.4, (0, 0, 0))]),
        curve("Head", [(0, (0, 0, 0)), (0.12, (-25, 0, 0)), (0.4, (0, 0, 0))])]))
    out.append(clip("HumanoidDeath", 0.9, "clampForever", [
        curve("Hips", [(0, (0, 0.95, 0)), (0.5, (0, 0.5, -0.3)), (0.9, (0, 0.15, -0.8))], "localPosition"),
        curve("Hips", [(0, (0, 0, 0)), (0.5, (-40, 0, 0)), (0.9, (-88, 0, 0))]),
        curve("LeftUpperArm", [(0, (0, 0, 0)), (0.9, (-150, 0, -30))]),
        curve("RightUpperArm", [(0, (0, 0, 0)), (0.9, (-150, 0, 30))]),
        curve("LeftUpperLeg", [(0, (0, 0, 0)), (0.9, (10, 0, -8))]),
        curve("RightUpperLeg", [(0, (0, 0, 0)), (0.9, (-15, 0, 8))])]))
    out.append(clip("HumanoidGetUp", 1.2, "once", [
        curve("Hips", [(0, (0, 0.15, -0.8)), (0.6, (0, 0.5, -0.3)), (1.2, (0, 0.95, 0))], "localPosition"),
        curve("Hips", [(0, (-88, 0, 0)), (0.6, (-40, 0, 0)), (1.2, (0, 0, 0))]),
        curve("LeftUpperArm", [(0, (-150, 0, -30)), (1.2, (0, 0, 0))]),
        curve("RightUpperArm", [(0, (-150, 0, 30)), (1.2, (0, 0, 0))]),
        curve("LeftUpperLeg", [(0, (10, 0, -8)), (0.6, (-70, 0, 0)), (1.2, (0, 0, 0))]),
        curve("RightUpperLeg", [(0, (-15, 0, 8)), (0.6, (-70, 0, 0)), (1.2, (0, 0, 0))])]))
    return out


STATES = [("Idle", "HumanoidIdle"), ("Walk", "HumanoidWalk"), ("Run", "HumanoidRun"), ("Crouch", "HumanoidCrouch"),
          ("CrouchWalk", "HumanoidCrouchWalk"), ("Punch", "HumanoidPunch"), ("PunchHigh", "HumanoidPunchHigh"),
          ("Kick", "HumanoidKick"),
          ("SwordSwing", "HumanoidSwordSwing"), ("ShieldBlock", "HumanoidShieldBlock"), ("Hit", "HumanoidHit"),
          ("Recoil", "HumanoidHit"), ("Death", "HumanoidDeath"), ("GetUp", "HumanoidGetUp")]


def controller():
    def when(name, on=True):
        return {"parameter": name, "mode": "if" if on else "ifNot"}

    def go(a, b, *conds, exit_time=None, duration=0.15):
        t = {"from": a, "to": b, "conditions": list(conds), "duration": duration}
        if exit_time is not None:
            t.update(hasExitTime=True, exitTime=exit_time)
        return t
    moves = [
        go("Idle", "Walk", when("walk")), go("Walk", "Idle", when("walk", False)),
        go("Walk", "Run", when("run")), go("Run", "Walk", when("run", False)),
        go("Idle", "Crouch", when("crouch")), go("Crouch", "Idle", when("crouch", False)),
        go("Walk", "CrouchWalk", when("crouch")), go("CrouchWalk", "Walk", when("crouch", False)),
        go("Crouch", "CrouchWalk", when("walk")), go("CrouchWalk", "Crouch", when("walk", False)),
        go("Idle", "ShieldBlock", when("block")), go("Walk", "ShieldBlock", when("block")),
        go("ShieldBlock", "Idle", when("block", False)),
    ]
    # One-shot actions return to standing once played.
    ends = [go(s, "Idle", exit_time=1, duration=0.1)
            for s in ("Punch", "PunchHigh", "Kick", "SwordSwing", "Hit", "Recoil", "GetUp")]
    return {
        "defaultState": "Idle",
        "parameters": [{"name": n, "type": "bool"} for n in ("walk", "run", "crouch", "block")],
        "states": [{"name": s, "clip": c} for s, c in STATES],
        "transitions": moves + ends,
    }


def write_json(path_, data):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for c in clips():
        write_json(os.path.join(root, "animations", c["name"] + ".json"), c)
    write_json(os.path.join(root, "animators", "Humanoid.json"), controller())
    write_json(os.path.join(root, "prefabs", "Humanoid.json"), {"objects": [model("Humanoid", "Agent")]})


if __name__ == "__main__":
    main()
