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
    the Model's other children (the guns he carries)."""
    body = humanoid.model("Body", "Agent", {"LeftFoot": [foot_trigger()], "RightFoot": [foot_trigger()]},
                          position=(0, -1, 0), motion={"followCrouch": False})
    return {"name": "Model", "position": [0, 1, 0], "children": [body, *more]}


def agent_footsteps():
    """The agent's footstep dispatcher: the four surfaces, and concrete for the rest."""
    return {"type": "FootstepDispatcher", "fields": {"surfaces": ["Grass", "Stone", "Metal", "Wood"],
                                                     "defaultSurface": "Concrete"}}


def prisoner_model():
    return humanoid.model("Model", "Prisoner")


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


def guard_model():
    # Guards are hit through their own body and head volumes; their bones carry no hit
    # boxes (a hundred patrolling guards would otherwise move 1,700 triggers a frame).
    return humanoid.model("Model", "Barrier", hitboxes=False)


def put_body_on_guard(path):
    """Rewrites the guard prefab's Body/Model (the visible body) with the humanoid body;
    the rest of the hand-written prefab stays as it is. Idempotent."""
    import json
    with open(path) as f:
        prefab = json.load(f)
    guard = prefab["objects"][0]
    body = next(c for c in guard["children"] if c["name"] == "Body")
    rest = [c for c in body["children"] if c["name"] not in ("Model", "HeadModel")]
    body["children"] = [guard_model()] + rest
    from make_scenes import dump  # the scene files' layout: short values on one line
    with open(path, "w") as f:
        f.write(dump(prefab) + "\n")


if __name__ == "__main__":
    import os
    import sys
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    put_body_on_guard(os.path.join(root, "prefabs", "Guard.json"))
