#!/usr/bin/env python3
"""The character kit's part of the gameplay scene (make_scenes.py calls these): the agent
and the rescued agent stand on the humanoid body instead of a capsule, and the agent's
feet sound on the mission floors. Run on its own, it puts the body on the guard prefab:

    scripts/assets/scene_charkit.py [ASSETS_DIR]     (rewrites prefabs/Guard.json's Body/Model)
"""
import humanoid


def foot_trigger():
    return {"name": "FootTrigger", "layer": humanoid.IGNORE_RAYCAST, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.09, "isTrigger": True, "center": [0, -0.04, 0.04]}},
        {"type": "FootStepTrigger"}]}


def agent_model(more=()):
    """The agent's body, with foot triggers reporting to the agent's dispatcher. It hangs in
    the agent's "Model" at the capsule's centre, which the agent's own controller squats for
    a crouch and lays down at death, so the body itself does not crouch as well; `more` are
    the Model's other children (the guns he carries). His fist and foot (the strike
    volumes) ride on his right hand and foot."""
    import scene_gunfire
    extras = {"LeftFoot": [foot_trigger()], "RightFoot": [foot_trigger()]}
    for bone, limbs in scene_gunfire.agent_limbs().items():
        extras[bone] = extras.get(bone, []) + limbs
    body = humanoid.model("Body", "Agent", extras, position=(0, -1, 0), motion={"followCrouch": False})
    return {"name": "Model", "position": [0, 1, 0], "children": [inert_hit_boxes(body), *more]}


def inert_hit_boxes(o):
    """Nothing in a mission strikes the agent's or the rescued agent's bones (the guards'
    fire at them is a roll, not a ray): their hit boxes keep their zones and sizes as data
    but start out of physics, where seventeen moving boxes a body would cost every frame."""
    for c in o.get("components", []):
        if c["type"] == "BoxCollider" and any(k["type"] == "BoneHitBox" for k in o["components"]):
            c["enabled"] = False
    for child in o.get("children", []):
        inert_hit_boxes(child)
    return o


def agent_footsteps():
    """The agent's footstep dispatcher: the four surfaces, and concrete for the rest."""
    return {"type": "FootstepDispatcher", "fields": {"surfaces": ["Grass", "Stone", "Metal", "Wood"],
                                                     "defaultSurface": "Concrete"}}


def prisoner_model():
    return inert_hit_boxes(humanoid.model("Model", "Prisoner"))


def with_bodies(scene):
    """The gameplay scene with the rescued agent's capsule (its "Model") swapped for the
    humanoid body, wherever the scene's modules put him."""
    def visit(o):
        if o.get("name") == "PrisonAgent":
            o["children"] = [prisoner_model() if c.get("name") == "Model" else c for c in o.get("children", [])]
        for c in o.get("children", []):
            visit(c)
    for o in scene["objects"]:
        visit(o)
    return scene


GUARD_HEAD = "Guard/Body/Model/" + humanoid.path("Head")
GUARD_CHEST = "Guard/Body/Model/" + humanoid.path("Chest")


def guard_hit_volume(bone, zone):
    """Each bone of a guard is one of his hit volumes: a shot or a strike there hurts him,
    the head kills (a hit volume of the head part)."""
    return [{"type": "EnemyColliderDetection",
             "fields": {"enemyScript": "Guard", "enemyColliderPart": "head" if bone == "Head" else "body"}}]


def guard_model():
    # The hit boxes lie where shots and the crosshair meet them; the guard's own capsule is
    # kept out of ray casts (prefab below), so a shot finds the bone it really struck.
    return humanoid.model("Model", "Barrier", hit_layer=0, hit_extra=guard_hit_volume, hit_shapes=humanoid.SHOT_PROOF)


def guard_ragdoll():
    """A dead guard's body falls and stays where it fell (found there by the others)."""
    return {"type": "Ragdoll", "fields": {"staysDown": True, "knockSpeed": 1.5}}


def put_body_on_guard(path):
    """Rewrites the guard prefab's Body/Model (the visible body, its bones the hit volumes)
    and the pieces that go with it: the head and body volumes are the head and chest bones',
    the capsule (only his solid body now, which finders and the car's boarding volume still
    meet) stays out of ray casts, the body falls as a ragdoll. The rest of the hand-written
    prefab stays as it is. Idempotent."""
    import json
    with open(path) as f:
        prefab = json.load(f)
    guard = prefab["objects"][0]
    body = next(c for c in guard["children"] if c["name"] == "Body")
    rest = [c for c in body["children"] if c["name"] not in ("Model", "HeadModel")]
    body["children"] = [guard_model()] + rest
    guard["children"] = [c for c in guard["children"] if c["name"] != "Head"]
    guard["layer"] = "Ignore Raycast"
    comps = [c for c in guard["components"] if c["type"] not in ("Ragdoll", "EnemyColliderDetection")]
    for c in comps:
        if c["type"] == "Enemy":
            c["fields"].update(headCollider=GUARD_HEAD, bodyCollider=GUARD_CHEST)
    # Hit boxes in physics only while something can strike them (first person, or the agent
    # close by): a hundred walking guards would otherwise move 1,700 triggers a frame.
    comps = [c for c in comps if c["type"] != "BoneHitBoxSwitch"]
    guard["components"] = comps + [guard_ragdoll(), {"type": "BoneHitBoxSwitch"}]
    from make_scenes import dump  # the scene files' layout: short values on one line
    with open(path, "w") as f:
        f.write(dump(prefab) + "\n")


if __name__ == "__main__":
    import os
    import sys
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    put_body_on_guard(os.path.join(root, "prefabs", "Guard.json"))
