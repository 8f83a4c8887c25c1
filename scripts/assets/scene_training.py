#!/usr/bin/env python3
"""Writes the practice level, assets/scenes/Training.json: the agent on a humanoid body
with collectable swords and shields, practice dummies that go limp and get up with
floating health bars, an automatic door, camera-state volumes, lock-on targets, and floors
of four surfaces with their own footsteps and footprints.

    scripts/assets/scene_training.py [ASSETS_DIR]     (default: the repository's assets/)

The main menu's TRAINING button opens it; MENU (or the back key) returns. Run
humanoid.py and make_charkit_assets.py first when their assets change.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import humanoid  # noqa: E402
from scene_charkit import foot_trigger  # noqa: E402
from make_scenes import (REFERENCE, STRETCH, box, button, call, camera, comp, image, mesh, obj, rect, text,  # noqa: E402
                         ui, write)

AGENT = "TPS_Player"
UI = "Canvas/HUD"
SURFACES = ["Grass", "Stone", "Metal", "Wood"]


def agent():
    hand = humanoid.path("RightHand")
    arm = humanoid.path("LeftLowerArm")
    extras = {
        "RightHand": [obj("SwordPoint", position=[0, -0.08, 0.02], rotation=[90, 0, 0])],
        "LeftLowerArm": [obj("ShieldPoint", position=[-0.08, -0.14, 0], rotation=[0, -90, 0])],
        "LeftFoot": [foot_trigger()], "RightFoot": [foot_trigger()],
    }
    body = humanoid.skeleton("Agent", extras)
    comps = [
        comp("CharacterController", center=[0, 1, 0]),
        comp("ThirdPersonController", cameraTransform="TPS_Camera"),
        comp("Animator", controller="Humanoid"), comp("HumanoidBody"), comp("HumanoidMotion"),
        comp("MeleeAttackBehaviour", states=["SwordSwing"]),
        comp("MeleeEquipmentManager", weaponHandlers=[AGENT + "/" + hand + "/SwordPoint", AGENT + "/" + arm + "/ShieldPoint"],
             hitProperts={"hitDamageTags": ["Enemy"], "hitRecoilLayer": 1 << 8}),
        comp("CharacterMelee", attackState="SwordSwing", blockState="ShieldBlock", pickupHint=UI + "/PickupHint",
             pickupHintText=UI + "/PickupHint/Label"),
        comp("LockOnTargetControl", aimImage=UI + "/Aim", aimCanvas="Canvas", hideSprite=True, range=14),
        comp("CameraStateControl", cameraListData="Agent", tpCamera="TPS_Camera"),
        comp("FootstepDispatcher", surfaces=SURFACES, defaultSurface="Concrete"),
    ]
    return obj(AGENT, comps, [body], tag="Player", position=[0, 0, -8])


def health_bar(owner):
    """A floating bar in world space: the lagging bar behind the health bar, and the counter."""
    bar = owner + "/HealthBar"

    def slider(name, colour):
        return ui(name, rect(**STRETCH), comp("Slider", minValue=0, maxValue=100, value=100, fillRect=bar + "/" + name + "/Fill"),
                  children=[ui("Fill", rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), image(colour, raycastTarget=False))])
    return obj("HealthBar", [comp("Canvas", renderMode="worldSpace", worldSize=[100, 14]),
                             comp("SpriteHealth", healthSlider=bar + "/Health", damageDelay=bar + "/Lag",
                                  damageCounter=bar + "/Count", smoothDamageDelay=0.5)], [
        ui("Back", rect(**STRETCH), image("#101418C0", raycastTarget=False)),
        slider("Lag", "#E0A020"), slider("Health", "#40D060"),
        ui("Count", rect(pos=(0, 22), size=(100, 24)), text("", 20, colour="#FFE080")),
    ], position=[0, 2.35, 0], scale=[0.012, 0.012, 0.012])


def dummy(i, x, z):
    name = "Dummy%d" % i
    comps = [comp("Rigidbody", isKinematic=True, useGravity=False), comp("CapsuleCollider", center=[0, 1, 0], height=2, radius=0.35),
             comp("Animator", controller="Humanoid"), comp("HumanoidBody"),
             comp("RagdollStandalone", startHealth=100), comp("Ragdoll", reviveOnGetUp=True)]
    return obj(name, comps, [humanoid.skeleton("Dummy"), health_bar(name)], tag="Enemy", position=[x, 0, z],
               rotation=[0, 180, 0])


def collectable(name, kind, position, fields, handler, size):
    blade = kind == "MeleeWeapon"
    if blade:
        fields = dict(fields, top=name + "/Top", center=name + "/Center", bottom=name + "/Bottom")
    item = [comp("Rigidbody", mass=2), comp("BoxCollider", size=size),
            comp("SphereCollider", radius=1.0, isTrigger=True),
            comp("CollectableMelee", handler=handler, message="Pick up " + name.rstrip("0123456789")),
            comp(kind, **fields)]
    children = [obj("Model", [mesh("box", "Blade" if blade else "ShieldWood")], scale=size)]
    if blade:
        for zone, y, h in (("Top", 0.85, 0.3), ("Center", 0.5, 0.4), ("Bottom", 0.18, 0.24)):
            children.append(obj(zone, [comp("BoxCollider", isTrigger=True, size=[0.12, h, 0.12]), comp("HitBox")],
                                position=[0, y - 0.5, 0]))
    return obj(name, item, children, position=position)


def floors():
    out = []
    for i, s in enumerate(SURFACES):
        x = -15 + i * 10
        comps = [mesh("box", "Step" + s), comp("BoxCollider")]
        if s == "Metal":
            comps.append(comp("FootStepHandler", materialIndex=0, stepHandleType="textureName"))
        out.append(obj(s + "Floor", comps, position=[x, -0.5, 0], scale=[10, 1, 30]))
    return out


def walls():
    layer = dict(layer=8)  # blocking geometry a swing recoils off
    return [
        dict(box("NorthWall", [0, 1.5, 15.2], [40, 3, 0.4], "Wall"), **layer),
        dict(box("SouthWall", [0, 1.5, -15.2], [40, 3, 0.4], "Wall"), **layer),
        dict(box("EastWall", [20.2, 1.5, 0], [0.4, 3, 30], "Wall"), **layer),
        dict(box("WestWall", [-20.2, 1.5, 0], [0.4, 3, 30], "Wall"), **layer),
        # The door's wall across the east half, with the doorway at x = 10.
        dict(box("DoorWallA", [6, 1.5, 6], [6, 3, 0.3], "Wall"), **layer),
        dict(box("DoorWallB", [16.5, 1.5, 6], [7, 3, 0.3], "Wall"), **layer),
        box("Pedestal1", [-4, 0.4, -4], [1.2, 0.8, 1.2], "Prop"), box("Pedestal2", [-2, 0.4, -4], [1.2, 0.8, 1.2], "Prop"),
        box("Pedestal3", [2, 0.4, -4], [1.2, 0.8, 1.2], "Prop"),
    ]


def door():
    return obj("Door", [comp("BoxCollider", isTrigger=True, size=[3, 3, 5], center=[0, 1.5, 0]),
                        comp("SimpleDoor", pivot="Door/Hinge")], [
        obj("Hinge", children=[obj("Leaf", [mesh("box", "DoorLeaf"), comp("BoxCollider")], position=[0.9, 1.2, 0],
                                   scale=[1.8, 2.4, 0.12])], position=[-0.9, 0, 0]),
        obj("Blocker", [comp("NavMeshObstacle", size=[2, 2.4, 0.3], center=[0, 1.2, 0])]),
    ], position=[10, 0, 6])


def camera_volume(name, position, size, state, point=""):
    return obj(name, [comp("BoxCollider", isTrigger=True, size=size),
                      comp("TriggerChangeCameraState", cameraState=state, customCameraPoint=point, smoothTransition=True),
                      mesh("box", "CameraVolume")], position=position, scale=[1, 1, 1])


def hud():
    right = (1, 0)
    return ui("HUD", rect(**STRETCH), children=[
        ui("MoveStick", rect((0, 0), pos=(60, 60), size=(220, 220), pivot=(0, 0)), image("#FFFFFF30"),
           comp("TouchJoystick", movementRange=90, knob=UI + "/MoveStick/Knob"),
           children=[ui("Knob", rect(size=(90, 90)), image("#FFFFFF70", raycastTarget=False))]),
        button("AttackButton", rect(right, pos=(-40, 50), size=(150, 150), pivot=(1, 0)), "ATTACK",
               [call(AGENT, "CharacterMelee", "Attack")], colour="#A04030E8"),
        button("BlockButton", rect(right, pos=(-210, 50), size=(130, 110), pivot=(1, 0)), "BLOCK",
               [call(AGENT, "CharacterMelee", "ToggleDefense")]),
        button("LockButton", rect(right, pos=(-40, 220), size=(120, 100), pivot=(1, 0)), "LOCK",
               [call(AGENT, "CharacterMelee", "LockOn")]),
        button("NextButton", rect(right, pos=(-180, 220), size=(120, 100), pivot=(1, 0)), "NEXT",
               [call(AGENT, "CharacterMelee", "NextTarget")]),
        button("DropButton", rect(right, pos=(-360, 50), size=(130, 110), pivot=(1, 0)), "DROP",
               [call(AGENT, "CharacterMelee", "DropWeapon")]),
        button("DropShieldButton", rect(right, pos=(-360, 180), size=(130, 90), pivot=(1, 0)), "DROP SHIELD",
               [call(AGENT, "CharacterMelee", "DropShield")], size=20),
        button("PickupHint", rect((0.5, 0), pos=(0, 150), size=(320, 80)), "Pick up Weapon",
               [call(AGENT, "CharacterMelee", "Interact")], colour="#2E8B57E8", active=False),
        button("MenuButton", rect((0, 1), pos=(24, -24), size=(160, 64), pivot=(0, 1)), "MENU",
               [call("TrainingLevel", "TrainingLevel", "Home_Button_OnClick")]),
        ui("Title", rect((0.5, 1), pos=(0, -20), size=(600, 50), pivot=(0.5, 1)), text("TRAINING", 40)),
        ui("Aim", rect(size=(56, 56)), image("#FF4040", "Crosshair", raycastTarget=False), active=False),
        button("ScopeButton", rect(right, pos=(-40, 340), size=(120, 80), pivot=(1, 0)), "SCOPE",
               [call("RangeScope", "RangeScope", "Enter")], keys=["o"]),
    ])


# The spotting scope over the range: behind the dummies, looking back at them, turned by a
# drag within its limits (yaw 130..230 as the engine reports it, 0..360; pitch -20..15).
# Its fire and zoom areas are screen rectangles (pixels, top left origin, at 1280 x 720),
# drawn by the scope's overlay at the same places.
SCOPE_FIRE = (1070, 510, 170, 170)
SCOPE_ZOOM = (1070, 340, 170, 130)
SCOPE_PITCH = -5.7  # looking down at the dummies' chests from 12 units away


def scope_rig():
    def r(x, y, w, h):
        return {"x": x, "y": y, "width": w, "height": h}
    return obj("ScopeRig", [comp("TouchScriptNavy", fireButtonRect=r(*SCOPE_FIRE), zoomButtonRect=r(*SCOPE_ZOOM),
                                 rotationX=180, rotationY=SCOPE_PITCH, limitx1=130, limitx2=230, limity1=-20,
                                 limity2=15)],
               [obj("ScopeCamera", [camera(5, fieldOfView=60, backgroundColor="#1A2230")])],
               active=False, position=[0, 2.5, 15], rotation=[-SCOPE_PITCH, 180, 0])


def scope_controls():
    def mark(name, box, words):
        x, y, w, h = box
        return ui(name, rect((0, 1), pos=(x, -y), size=(w, h), pivot=(0, 1)), image("#FFFFFF30", raycastTarget=False),
                  children=[ui("Label", rect(**STRETCH), text(words, 30))])
    return ui("ScopeUI", rect(**STRETCH), active=False, children=[
        ui("Reticle", rect(size=(56, 56)), image("#FF4040", "Crosshair", raycastTarget=False)),
        mark("FireMark", SCOPE_FIRE, "FIRE"),
        mark("ZoomMark", SCOPE_ZOOM, "ZOOM"),
        button("ScopeBackButton", rect((0, 1), pos=(24, -24), size=(160, 64), pivot=(0, 1)), "BACK",
               [call("RangeScope", "RangeScope", "Leave")]),
        ui("ScopeHint", rect((0.5, 1), pos=(0, -20), size=(700, 50), pivot=(0.5, 1)),
           text("DRAG TO AIM, FIRE TO SHOOT", 30)),
    ])


def training():
    objects = [
        obj("TrainingLevel", [comp("TrainingLevel", audionSource="Audio/ButtonClick", backKeyLeaves=True)]),
        obj("Audio", children=[obj("ButtonClick", [comp("AudioSource", clip="Click", volume=0.8)])]),
        *floors(), *walls(), door(),
        camera_volume("CloseUpZone", [-15, 1, 8], [8, 2, 3], "Close"),
        camera_volume("OverviewZone", [-5, 1, 8], [8, 2, 3], "Overview"),
        camera_volume("DefaultZone", [-10, 1, 12], [18, 2, 2], ""),
        agent(),
        obj("TPS_Camera", [camera(0, fieldOfView=60, backgroundColor="#1A2230"),
                           comp("ThirdPersonCamera", target=AGENT, distance=6.5, height=1.6, pitch=14)],
            tag="MainCamera", position=[0, 3.2, -14.5], rotation=[14, 0, 0]),
        collectable("Sword", "MeleeWeapon", [-4, 1.3, -4], {"damage": {"value": 20}}, "SwordPoint", [0.08, 1.0, 0.04]),
        collectable("HeavySword", "MeleeWeapon", [-2, 1.3, -4], {"damage": {"value": 35, "activeRagdoll": True},
                                                                  "staminaCost": 45}, "SwordPoint", [0.1, 1.0, 0.05]),
        collectable("Shield", "MeleeShield", [2, 1.2, -4], {"defenseRate": 80, "defenseRange": 90}, "ShieldPoint",
                    [0.6, 0.6, 0.06]),
        dummy(1, -4, 2), dummy(2, 0, 3), dummy(3, 4, 2),
        scope_rig(),
        obj("RangeScope", [comp("RangeScope", rig="ScopeRig", controls=UI, scopeControls="Canvas/ScopeUI",
                                trainingLevel="TrainingLevel", damage=25)]),
        obj("Canvas", [comp("Canvas", referenceResolution=REFERENCE, matchWidthOrHeight=0.5)],
            [hud(), scope_controls()]),
    ]
    return {"objects": objects}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write(os.path.join(root, "scenes", "Training.json"), training())


if __name__ == "__main__":
    main()
