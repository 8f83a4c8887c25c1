"""The character kit's part of the gameplay scene (make_scenes.py calls these): the agent
and the rescued agent stand on the humanoid body instead of a capsule, and the agent's
feet sound on the mission floors."""
import humanoid


def foot_trigger():
    return {"name": "FootTrigger", "layer": humanoid.IGNORE_RAYCAST, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.09, "isTrigger": True, "center": [0, -0.04, 0.04]}},
        {"type": "FootStepTrigger"}]}


def agent_model():
    """The agent's body, with foot triggers reporting to the agent's dispatcher."""
    return humanoid.model("Model", "Agent", {"LeftFoot": [foot_trigger()], "RightFoot": [foot_trigger()]})


def agent_footsteps():
    """The agent's footstep dispatcher: the four surfaces, and concrete for the rest."""
    return {"type": "FootstepDispatcher", "fields": {"surfaces": ["Grass", "Stone", "Metal", "Wood"],
                                                     "defaultSurface": "Concrete"}}


def prisoner_model():
    return humanoid.model("Model", "Prisoner")
