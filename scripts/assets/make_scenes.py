#!/usr/bin/env python3
"""Writes the gameplay scene assets/scenes/GamePlay.json.

    scripts/assets/make_scenes.py [ASSETS_DIR]   (default: the repository's assets/)

The scene files are committed and are what the game loads; this script is how the
gameplay scene was laid out (one place for the ten levels' spawn points, objective
objects and pictures, and for the dialogs' layout on a 1280 x 720 canvas). Change the
script and run it, or edit the JSON by hand and stop using the script for that file: do
not do both. The splash and menu scenes come from make_menus.py beside it.
"""
import importlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_charkit  # noqa: E402
import scene_firstperson as fp  # noqa: E402
import scene_guidance as guidance  # noqa: E402
import scene_gunfire  # noqa: E402
import scene_look  # noqa: E402
import scene_tracing  # noqa: E402

B = sys.modules[__name__]  # the building blocks, for the scene modules

LEVELS = 10
REFERENCE = [1280, 720]


# ---------------------------------------------------------------------------------------
# Building blocks.

def obj(name, components=(), children=(), active=True, **kw):
    o = {"name": name}
    for k in ("tag", "layer", "position", "rotation", "scale"):
        if k in kw:
            o[k] = kw[k]
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax or amin), anchoredPosition=list(pos),
                sizeDelta=list(size), pivot=list(pivot))


STRETCH = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def ui(name, layout, *components, children=(), active=True):
    return obj(name, [layout, *components], children, active)


def image(colour="#FFFFFF", sprite=None, **extra):
    f = {"color": colour}
    if sprite:
        f["sprite"] = sprite
    f.update(extra)
    return comp("Image", **f)


def text(words, size=28, align="middleCenter", colour="#FFFFFF"):
    return comp("Text", text=words, fontSize=size, alignment=align, color=colour, raycastTarget=False)


def label(words, size=28):
    return ui("Label", rect(**STRETCH), text(words, size))


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, layout, words, calls=(), colour="#2A3442E8", size=28, active=True, keys=()):
    """A button with its label; each of `keys` (a key name, or a (name, priority) pair)
    presses it in the desktop window while nothing covers it."""
    shortcuts = [comp("KeyShortcut", key=k) if isinstance(k, str) else comp("KeyShortcut", key=k[0], priority=k[1])
                 for k in keys]
    return ui(name, layout, image(colour), comp("Button", onClick=list(calls)), *shortcuts,
              children=[label(words, size)], active=active)


def mesh(kind, material):
    return comp("MeshRenderer", mesh=kind, materials=[material])


def box(name, position, scale, material, rotation=None, children=()):
    """A solid box: drawn, and a collider of the same size (the agent walks on them)."""
    kw = {"position": position, "scale": scale}
    if rotation:
        kw["rotation"] = rotation
    return obj(name, [mesh("box", material), comp("BoxCollider")], children, **kw)


def wall(name, x0, z0, x1, z1, height, material="Wall", thickness=0.5):
    """A straight wall on the floor from (x0, z0) to (x1, z1), along one axis (the other
    pair equal): a box `thickness` thick across it (positions local to the level)."""
    sx = abs(x1 - x0) or thickness
    sz = abs(z1 - z0) or thickness
    return box(name, [(x0 + x1) / 2, height / 2, (z0 + z1) / 2], [sx, height, sz], material)


def camera(depth=0, **fields):
    fields.setdefault("cullingMask", guidance.WORLD_MASK)
    return comp("Camera", depth=depth, **fields)


# ---------------------------------------------------------------------------------------
# The gameplay scene.

def area(level):
    """Centre of a level's area: the missions lie side by side, five to a row."""
    i = level - 1
    return [(i % 5) * 60.0, 0.0, (i // 5) * 60.0]


def at(level, dx, dy, dz):
    c = area(level)
    return [c[0] + dx, c[1] + dy, c[2] + dz]


def level_module(level):
    """A level's own module scripts/assets/levelNN.py, or None while it has none. It has
    `layout(B)`, which returns the level's floor, walls, rooms and props (positions local
    to the level, B the building blocks here), and may set `SPAWN = [dx, dz, yaw]`, where
    the agent starts (local to the level; default [0, -15] facing the level's yaw)."""
    name = "level%02d" % level
    if os.path.exists(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")):
        return importlib.import_module(name)
    return None


def level_layout(level):
    module = level_module(level)
    return list(module.layout(B)) if module else bare_yard(level)


def walled_yard():
    """A level's 40 x 40 floor inside its four walls."""
    return [
        box("Floor", [0, -0.1, 0], [40, 0.2, 40], "Floor"),
        box("WallNorth", [0, 1.5, 20], [40, 3, 0.5], "Wall"),
        box("WallSouth", [0, 1.5, -20], [40, 3, 0.5], "Wall"),
        box("WallEast", [20, 1.5, 0], [0.5, 3, 40], "Wall"),
        box("WallWest", [-20, 1.5, 0], [0.5, 3, 40], "Wall"),
    ]


def bare_yard(level):
    children = walled_yard() + [
        obj("Goal", [mesh("cylinder", "Goal")], position=[0, 0.05, 14], scale=[3, 0.05, 3]),
    ]
    for k in range(2 + level % 3):
        x = -12 + ((level * 7 + k * 11) % 25)
        z = -6 + ((level * 5 + k * 9) % 14)
        children.append(box("Crate%d" % (k + 1), [x, 0.75, z], [1.5, 1.5, 1.5], "Prop", [0, (level * 13 + k * 29) % 90, 0]))
    return children


def level_objective(level):
    """A level's objective object: its place, then what each gameplay module adds to it."""
    children = level_layout(level)
    children += agent_zones(level)
    children += lock_doors(level)
    children += level_guards(level)
    children += scene_gunfire.level_content(level)
    children += guidance.level_content(level, children)
    return obj("Level%d" % level, [objective_switches(level)], children=children, active=False,
               position=area(level))


def spawn_point(level):
    yaw = scene_gunfire.SPAWN_YAW.get(level, ((level - 1) * 20) % 360)
    dx, dz = 0, -15
    spawn = getattr(level_module(level), "SPAWN", None)
    if spawn:
        dx, dz, yaw = spawn
    return obj("SpawnPoint%d" % level, position=at(level, dx, 0, dz), rotation=[0, yaw, 0])


def scenery(name, active, pieces):
    return obj(name, children=[box("%s%d" % (name[0].upper() + name[1:], i + 1), p, s, m)
                               for i, (p, s, m) in enumerate(pieces)], active=active)


AGENT_CONTROLLER = {
    "defaultState": "Idle",
    "parameters": [{"name": "Dead", "type": "bool"}],
    "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Dead", "clip": "Fall"}],
    "transitions": [{"from": "*", "to": "Dead", "conditions": [{"parameter": "Dead", "mode": "if"}],
                     "duration": 0.1}],
    "clips": [{"name": "Fall", "length": 0.6, "wrapMode": "clampForever", "curves": [
        {"path": "Model", "property": "localEulerAngles",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [-90, 0, 0]}]},
        {"path": "Model", "property": "localPosition",
         "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.6, "value": [0, 0.5, 0]}]}]}],
}

PRISONER_CONTROLLER = {
    "defaultState": "Idle",
    "parameters": [{"name": "run", "type": "bool"}, {"name": "idle", "type": "bool"},
                   {"name": "dead", "type": "bool"}],
    "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Run", "length": 0.6, "loop": True},
               {"name": "Dead", "length": 1, "loop": False}],
    "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "if"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "ifNot"}]},
        {"from": "*", "to": "Dead", "conditions": [{"parameter": "dead", "mode": "if"}]},
    ],
}

SHORT_OBJECTIVES = [
    "Hack Security System", "Take Out Sniper", "Clearing Yards", "Transfer private Data",
    "Disable Secuirty Camera", "Steal Files From Office", "Clear Prison 1st Floor",
    "Get Your Agent from prison", "Secure the Agent", "Reach to the Helipad",
]

GP = "GamePlayScript"
GO = "GameOverScript"


# ---------------------------------------------------------------------------------------
# Level countdown, objective switches, spawn and the controls hint.

HINT = "ButtonsHintScript"
HUD = "Canvas/GamePlay_UI"


def objective_switches(level):
    """What a level's objective switches when it starts: no level has a vehicle or a
    second agent yet, so only the agent is named (already on; kept on)."""
    return comp("LevelObjectiveScript", TPS_Player_Controller="TPS_Player")


def countdown_label():
    # The text placed here stays only on a level number outside 1..10: "0:00" counts nothing.
    return ui("TimeText", rect((0, 1), pos=(96, -68), size=(200, 52), pivot=(0, 1)),
              text("0:00", 40, "middleLeft", colour="#FFD400"))


def countdown_caption():
    return ui("TimeCaption", rect((0, 1), pos=(24, -68), size=(72, 52), pivot=(0, 1)),
              text("TIME", 20, "middleLeft", colour="#C8D0DC"))


def hint_panel():
    lines = ["Drag the stick to move (keys: WASD or the arrows)",
             "AIM (V): first-person view, FIRE to shoot, BACK to return",
             "Buttons appear beside doors, terminals (F) and ladders (ACTION, Space)",
             "Stay out of the guards' sight and out of the light; CROUCH (C)",
             "PUNCH (J), KICK (K): strike from behind; II (Escape): pause"] + fp.HINT_LINES
    return ui("ButtonsHint_UI", rect(**STRETCH), image("#000000C8"), active=False, children=[
        ui("HintPanel", rect(size=(820, 600)), image("#1E2430F0"), children=[
            ui("HintTitle", rect(pos=(0, 250), size=(600, 60)), text("CONTROLS", 40)),
            *[ui("HintLine%d" % (i + 1), rect(pos=(0, 175 - i * 55), size=(760, 48)), text(words, 24))
              for i, words in enumerate(lines)],
            button("BackButton", rect(pos=(0, -245), size=(240, 72)), "BACK",
                   [call(HINT, HINT, "Back_Button_OnClick")], colour="#2E8B57F0", keys=["escape"]),
        ]),
    ])


def countdown_and_hint():
    """The scene-root objects of the countdown, the first-person body's spawn and the hint."""
    return [
        obj("TimeCounterGame", [comp("TimeCounterGame", gameOverScript=GO, timeText=HUD + "/TimeText")]),
        # The mission controller puts the agent on the level's spawn point; this puts the
        # first-person body there too (it is shown where the agent stands at the switch).
        obj("PlayerLevelSpawnPoint", [comp("PlayerLevelSpawnPoint",
            spawnPoints=["SpawnPoints/SpawnPoint%d" % i for i in range(1, LEVELS + 1)],
            playerModel="FPS_Player")]),
        obj(HINT, [comp(HINT,
            buttonsHint_UI=HUD + "/ButtonsHint_UI", weaponSelectionButton=HUD + "/WeaponSelectionButton",
            TPS_UI="Canvas/TPS_UI", FPS_UI="Canvas/FPS_UI",
            hintButton=HUD + "/HintButton", pauseButton=HUD + "/PauseButton",
            buttonClick_Sound="Audio/ButtonClick", changeFTPS=False,
            weaponSelectionScript="WeaponSelection")]),
    ]


# ---------------------------------------------------------------------------------------
# The agent: its zones in the levels, its overlay buttons and meter, the task panels, the
# elevator's fade and the components behind them.

TPS = "TPS"
AGENT = "TPS_Player"
KIT = "ThirdPersonController"
TPS_UI = "Canvas/TPS_UI"


def zone(name, tag, position, size, children=(), extra=()):
    """A trigger volume tagged for the agent controller (positions local to the level), on
    the layer that ray casts ignore: guards see through it."""
    return obj(name, [comp("BoxCollider", isTrigger=True, size=size), *extra], children, tag=tag, layer=2,
               position=position)


def marker(name, kind, position, scale, material):
    """Drawn only: a lamp, a pad or a light that nothing bumps into."""
    return obj(name, [mesh(kind, material)], position=position, scale=scale)


def terminal(tag, x=0, z=13):
    """A terminal at the level's goal: the console (facing south) and, in front of it, its
    task zone."""
    return [box("Terminal", [x, 0.6, z], [1.6, 1.2, 0.6], "Prop"),
            zone("TerminalZone", tag, [x, 1, z - 2], [3, 2, 3])]


def agent_zones(level):
    if level == 1:
        # A wall across the yard with a security door in its gap; the terminal beyond it,
        # and a lit patch off the path that the visibility meter watches.
        return [
            box("DoorWallWest", [-10.75, 1.5, 4], [18.5, 3, 0.5], "Wall"),
            box("DoorWallEast", [10.75, 1.5, 4], [18.5, 3, 0.5], "Wall"),
            zone("SecurityDoor", "doorhacking", [0, 1.25, 2.75], [3, 2.5, 2.5], [
                # Child 0 turns open (about its hinge), child 1 goes off with the lock.
                obj("DoorHinge", position=[-1.5, -1.25, 1.25],
                    children=[box("DoorLeaf", [1.5, 1.25, 0], [3, 2.5, 0.3], "Barrier")]),
                marker("DoorLight", "sphere", [1.9, 1.7, 1.0], [0.3, 0.3, 0.3], "Barrier"),
            ]),
            *terminal("securityhacking"),
            zone("LightPool", "visibilty", [9, 1, -8], [6, 2, 6],
                 [marker("Lamp", "cylinder", [0, -0.95, 0], [6, 0.02, 6], "Goal")]),
            # A low wall to vault (the action button shows in front of it).
            box("LowWall", [-12, 0.5, -4], [6, 1, 0.4], "Wall"),
            zone("JumpSpot", "JumpOver", [-12, 1, -5], [6, 2, 1.4]),
        ]
    if level in (2, 3):
        return [guidance.goal_zone(level, getattr(level_module(level), "GOAL", [0, 1, 14]))]
    if level == 10:
        # An elevator up to the helipad (a ride: fade, move, fade), a crush volume under it
        # for the first-person body, and the helipad's goal.
        return [
            marker("ElevatorCabin", "box", [12, 0.02, -8], [2.4, 0.04, 2.4], "Scenery"),
            zone("ElevatorZone", "elevator", [12, 1, -8], [2.4, 2, 2.4]),
            zone("ElevatorCrush", "Untagged", [12, 0.4, -8], [2.4, 0.8, 2.4],
                 extra=[comp("ElevatorCrushCollider", squishSnd="agent_squish")]),
            box("Helipad", [12, 7.75, 8], [8, 0.5, 8], "Scenery"),
            obj("ElevatorTop", position=[12, 8.05, 5.5]),
            guidance.goal_zone(10, [12, 9, 10]),
        ]
    return []


def patrol(level, name, points, stops, loop="pingPong", closed=False):
    """A guard of the guard prefab (assets/prefabs/Guard.json) walking its own path
    through `points` (local to the level), stopping `stops` seconds at each; the agent is
    its target."""
    here = "Levels/Level%d/Guards/%s" % (level, name)
    mover = {"pathContainer": here + "/Path", "looptype": loop, "closePath": closed, "StopAtPoint": stops}
    return obj(name, children=[
        obj("Path", [comp("PathManager", waypoints=["%s/Path/WP%d" % (here, i) for i in range(len(points))])],
            [obj("WP%d" % i, position=p) for i, p in enumerate(points)]),
        {"prefab": "Guard", "name": "Guard", "position": points[0],
         "overrides": [{"type": "Enemy", "fields": {"player": AGENT}}, {"type": "hoMove", "fields": mover}]},
    ])


def level_guards(level):
    """A level's guards come from its own module (`guards(B)`: patrols and posted guards)."""
    module = level_module(level)
    if module and hasattr(module, "guards"):
        return [obj("Guards", children=module.guards(B))]
    return []


def guard_paths():
    """Every guard of the gameplay scene, for the agent controller's guard list (the one
    it tells to stop firing when the agent dies)."""
    return scene_gunfire.agent_guard_paths() + module_guard_paths()


def module_guard_paths():
    """The guards that the levels' own modules place (`guards(B)`), by their paths."""
    paths = []

    def walk(o, here):
        path = here + "/" + o["name"]
        if o.get("prefab") == "Guard":
            paths.append(path)
        for c in o.get("children", []):
            walk(c, path)
    for level in range(1, LEVELS + 1):
        module = level_module(level)
        for g in module.guards(B) if module and hasattr(module, "guards") else []:
            walk(g, "Levels/Level%d/Guards" % level)
    return paths


def agent_overlay():
    """The third-person overlay: stick, view switch, crouch / stand, action, the door and
    task buttons (the zones show one at a time, in one place) and the visibility meter."""
    right = (1, 0)
    spot = dict(pos=(-190, 200), size=(180, 110), pivot=(1, 0))
    task_buttons = [
        ("DoorButton", "UNLOCK", "UnlockTheDoor"), ("HackDoorButton", "HACK DOOR", "HackingScurityDoor"),
        ("SecurityHackingButton", "HACK", "SecurityHacking_Button_OnClick"),
        ("DataTransferButton", "TRANSFER", "DataTransfer_Button_OnClick"),
        ("CameraDisableButton", "DISABLE", "CameraDisabling_Button_OnClick"),
        ("FileStealButton", "STEAL", "FileStealing_Button_OnClick"),
    ]
    return [
        ui("MoveStick", rect((0, 0), pos=(60, 60), size=(220, 220), pivot=(0, 0)), image("#FFFFFF30"),
           comp("TouchJoystick", movementRange=90, knob=TPS_UI + "/MoveStick/Knob"),
           children=[ui("Knob", rect(size=(90, 90)), image("#FFFFFF70", raycastTarget=False))]),
        button("FirstPersonButton", rect(right, pos=(-40, 220), size=(120, 120), pivot=(1, 0)), "AIM",
               [call(AGENT, TPS, "SwitchToFPS")], keys=["v"]),
        button("ActionButton", rect(right, pos=(-40, 50), size=(150, 150), pivot=(1, 0)), "ACTION",
               [call(AGENT, KIT, "Action")], keys=["space"]),
        button("CrouchButton", rect(right, pos=(-210, 50), size=(130, 110), pivot=(1, 0)), "CROUCH",
               [call(AGENT, KIT, "Crouch"), call(AGENT, TPS, "CrouchButton_OnClick")], keys=["c"]),
        button("StandButton", rect(right, pos=(-210, 50), size=(130, 110), pivot=(1, 0)), "STAND",
               [call(AGENT, KIT, "Stand"), call(AGENT, TPS, "StandButton_OnClick")], keys=["c"]),
        *[button(name, rect(right, **spot), words, [call(AGENT, TPS, op)], colour="#B8860BE8", keys=["f"])
          for name, words, op in task_buttons],
        *scene_gunfire.overlay_buttons(),
        # Top centre, where the eye rests between the agent and the guards ahead.
        ui("VisibilityMeter", rect((0.5, 1), pos=(0, -64), size=(320, 40), pivot=(0.5, 1)),
           image("#FFFFFF", "agent_meter_green", raycastTarget=False), children=[
               ui("VisibilityCaption", rect((0, 0.5), pos=(-8, 0), size=(140, 40), pivot=(1, 0.5)),
                  text("SEEN BY LIGHT", 18, "middleRight", colour="#C8D0DC")),
               ui("VisibilityBar", rect(amin=(0, 0), amax=(1, 1), size=(-8, -8)),
                  image("#FFFFFFC0", imageType="filled", fillMethod="horizontal", fillOrigin=0, fillAmount=0,
                        raycastTarget=False)),
               ui("VisibilityText", rect((1, 0.5), pos=(60, 0), size=(90, 40)), text("0", 28)),
           ]),
    ]


def task_panel(name, title):
    return ui(name, rect(**STRETCH), image("#000000A0"), children=[
        ui("TaskPanel", rect(size=(620, 260)), image("#1E2430F0"), children=[
            ui("TaskTitle", rect(pos=(0, 70), size=(560, 60)), text(title, 36)),
            ui("BarBg", rect(pos=(0, -30), size=(520, 44)), image("#101418FF"), children=[
                ui("Bar", rect(amin=(0, 0), amax=(1, 1), size=(-8, -8)),
                   image("#3AD86A", imageType="filled", fillMethod="horizontal", fillOrigin=0, fillAmount=0)),
            ]),
        ]),
    ])


def task_panels():
    """The security door's rolling digits and the four terminal tasks' bars (hidden until a
    task starts), and the elevator's black overlay (over every overlay, under the dialogs)."""
    columns = []
    for i, x in enumerate((-120, 0, 120), start=1):
        columns.append(ui("Col%d" % i, rect(pos=(x, -20), size=(90, 240)),
                          comp("RawImage", texture="agent_digit_strip", raycastTarget=False)))
        columns.append(ui("Digit%d" % i, rect(pos=(x, -20), size=(90, 135)), image("#FFFFFF", "agent_digit0"),
                          active=False))
    door = ui("SecurityDoorHacking_UI", rect(**STRETCH), image("#000000A0"), children=[
        ui("DoorPanel", rect(size=(520, 400)), image("#1E2430F0"), children=[
            ui("DoorTitle", rect(pos=(0, 160), size=(480, 56)), text("HACKING DOOR", 36)), *columns]),
    ])
    return [door, task_panel("SecurityHacking_UI", "HACKING SECURITY"),
            task_panel("DataTransfer_UI", "TRANSFERRING DATA"), task_panel("CameraDisable_UI", "DISABLING CAMERAS"),
            task_panel("FileStealing_UI", "STEALING FILES"),
            ui("ElevatorBlack", rect(**STRETCH), image("#00000000"), active=False)]


def agent_objects():
    """The components behind the task panels and the elevator, and their sounds."""
    door = "Canvas/SecurityDoorHacking_UI/DoorPanel/"
    bar = "Canvas/%s/TaskPanel/BarBg/Bar"
    return [
        obj("AgentTasks", [
            comp("SecurityDoor", myTps=AGENT, col1=door + "Col1", col2=door + "Col2", col3=door + "Col3",
                 col1Image=door + "Digit1", col2Image=door + "Digit2", col3Image=door + "Digit3",
                 Security_Number=["agent_digit%d" % d for d in range(8)],
                 typing="Audio/Typing", finalNumber="Audio/FinalNumber"),
            comp("SecurityHacking", myTps=AGENT, securityHackBar_Image=bar % "SecurityHacking_UI"),
            comp("DataTransferScript", myTps=AGENT, dataTransferBar_Image=bar % "DataTransfer_UI"),
            comp("CameraDisbleScript", myTps=AGENT, cameraDisableBar_Image=bar % "CameraDisable_UI"),
            comp("StealingFile", myTps=AGENT, fileStealingBar_Image=bar % "FileStealing_UI"),
        ]),
        obj("Elevator", [comp("ElevatorWorking", myTps=AGENT, newSpawnPoint="Levels/Level10/ElevatorTop",
                              elevatorBlack_Image="Canvas/ElevatorBlack")]),
    ]


def agent_controller():
    """The agent controller's references."""
    panels = {"securityDoorHacking_UI": "SecurityDoorHacking_UI", "securityHacking_UI": "SecurityHacking_UI",
              "dataTransfer_UI": "DataTransfer_UI", "cameraDisable_UI": "CameraDisable_UI",
              "fileStealing_UI": "FileStealing_UI"}
    buttons = {"crouch_Button": "CrouchButton", "stand_Button": "StandButton", "action_Button": "ActionButton",
               "door_Button": "DoorButton", "hackDoorButton": "HackDoorButton",
               "securityHacking_Button": "SecurityHackingButton", "dataTransfer_Button": "DataTransferButton",
               "cameraDisable_Button": "CameraDisableButton", "fileSteal_Button": "FileStealButton"}
    meter = TPS_UI + "/VisibilityMeter"
    return comp(TPS,
        weaponSelectionScript="WeaponSelection", buttonHint_Script=HINT, gameOverScript=GO,
        fps_Player_Parent="FPS_Player", fps_Player="FPS_Player", fps_Player_camera=fp.RIG, playerWeaponScript=fp.WEAPONS,
        tpsCamera=AGENT + "/TPS_Camera", tps_Player=AGENT, fps_UI="Canvas/FPS_UI", tps_UI=TPS_UI,
        **{k: "Canvas/" + v for k, v in panels.items()}, **{k: TPS_UI + "/" + v for k, v in buttons.items()},
        visibilityBg_Image=meter, greenBgBar_Sprite="agent_meter_green", redBgBar_Sprite="agent_meter_red",
        whiteProgressBar_Image=meter + "/VisibilityBar", visibilityText=meter + "/VisibilityText",
        visibiltyPercentage=0, visibiltyOffset=100,
        **lock_refs("lockMainObject", "lockCamera", "lockMainCanvas", "lockPinScript",
                    "difficultyManagerScript", "pinHitScript"),
        securityDoor_Script="AgentTasks", securityHacking_Script="AgentTasks", dataTransfer_Script="AgentTasks",
        cameraDisableScript="AgentTasks", elevatorWorking_Script="Elevator", stealingFiles_Script="AgentTasks",
        button="Audio/ButtonClick", stayInvisible_Clip="Audio/StayInvisible", Enemies=guard_paths())


# ---------------------------------------------------------------------------------------
# Lockpicked doors and the lock. Two levels keep their terminal in a locked room: on
# level 4 a door that swings open, on level 5 an up-and-over door (it turns about its
# top edge). One lock (the Lock prefab, kept out of sight below the levels) serves every
# door; the agent controller shows it at a door and hides it again.

LOCK = "Lock"
LOCK_MAIN = LOCK + "/LockMainObject"


def locked_door(z, door_type):
    """A wall across the level at z with a locked door in its gap (x -1.5 to 1.5), and the
    door's zone on the agent's side (positions local to the level). Child 0 of the zone
    turns open, child 1 (the red lamp) goes off with the lock. Either leaf swings away
    from the agent, so it never sweeps through him."""
    if door_type == "y":
        height = 2.5
        # Hinged at the gap's west post: 90 degrees down about the vertical turns it north.
        leaf = obj("DoorHinge", position=[-1.5, -height / 2, 1.25],
                   children=[box("DoorLeaf", [1.5, height / 2, 0], [3, height, 0.3], "Barrier")])
    else:
        # Hinged along the lintel and turned to face north, so that 80 degrees about its x
        # axis lifts the leaf up and away, high enough to walk under (its low edge ends
        # 2.2 above the floor).
        height = 2.8
        leaf = obj("DoorHinge", position=[0, height / 2, 1.25], rotation=[0, 180, 0],
                   children=[box("DoorLeaf", [0, -height / 2, 0], [3, height, 0.3], "Barrier")])
    return [
        box("LockWallWest", [-10.75, 1.5, z], [18.5, 3, 0.5], "Wall"),
        box("LockWallEast", [10.75, 1.5, z], [18.5, 3, 0.5], "Wall"),
        zone("LockedDoor", "doorcrack", [0, height / 2, z - 1.25], [3, height, 2.5], [
            leaf, marker("LockLight", "sphere", [1.9, 0.45, 1.0], [0.3, 0.3, 0.3], "Barrier")],
            extra=[comp("DoorCracking", doorType=door_type)]),
    ]


def lock_doors(level):
    door = getattr(level_module(level), "LOCKED_DOOR", None)  # (z, door type)
    return locked_door(*door) if door else []


def lock_refs(*names):
    """The lock's parts by the names the components give them."""
    parts = {"lockMainObject": LOCK_MAIN, "lockCamera": LOCK + "/LockCamera",
             "lockMainCanvas": LOCK + "/LockMainCanvas", "lockPinScript": LOCK_MAIN + "/LockBody",
             "difficultyManagerScript": LOCK + "/LockScripts", "pinHitScript": LOCK_MAIN + "/Lockpick",
             "lockDoorUI": LOCK + "/LockMainCanvas", "LookDoorScripts": LOCK_MAIN,
             "lookDoorSounds": LOCK + "/LockSounds"}
    return {n: parts[n] for n in names}


def lock_instance():
    """The lock, its camera (drawn over the game's cameras), canvas and sounds; its
    record is made by the prefab's own VmanManager. Kept 50 units below the levels so
    that neither the lock camera nor the agent's camera sees the other's world."""
    return {"prefab": "Lock", "name": LOCK, "position": [0, -50, 0], "overrides": [
        {"path": "LockMainObject/LockBody", "type": "LockPinScript", "fields": {"tps": AGENT}},
        {"path": "LockMainCanvas/BackButton", "type": "Button",
         "fields": {"onClick": [call(AGENT, TPS, "LockBackButton")]}},
        # Bottom left, where the hidden stick was: the objective and the countdown stay
        # readable at the top left over the lock.
        {"path": "LockMainCanvas/BackButton", "type": "RectTransform",
         "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [40, 40], "pivot": [0, 0]}},
    ]}


def gameplay_canvas():
    hud = ui("GamePlay_UI", rect(**STRETCH), children=[
        ui("ObjectiveText", rect((0, 1), pos=(24, -20), size=(560, 44), pivot=(0, 1)),
           text("", 26, "middleLeft")),
        countdown_caption(),
        countdown_label(),
        ui("HealthBarBg", rect((0.5, 1), pos=(0, -24), size=(320, 28), pivot=(0.5, 1)), image("#101418C8"),
           children=[ui("GreenHealthBar", rect(amin=(0, 0), amax=(1, 1), size=(-8, -8)),
                        image("#3AD86A", imageType="filled", fillMethod="horizontal", fillOrigin=0,
                              fillAmount=1)),
                     ui("HealthLabel", rect((0, 0.5), pos=(-8, 0), size=(120, 28), pivot=(1, 0.5)),
                        text("HEALTH", 22, "middleRight"))]),
        button("PauseButton", rect((1, 1), pos=(-20, -20), size=(88, 88), pivot=(1, 1)), "II",
               [call(GP, GP, "Pause_Button_OnClick")], size=40, keys=["escape"]),
        button("HintButton", rect((1, 1), pos=(-124, -20), size=(88, 88), pivot=(1, 1)), "?",
               [call(HINT, HINT, "hint_Button_OnClick")], size=40, active=False, keys=["h"]),
        button("WeaponSelectionButton", rect((1, 1), pos=(-20, -128), size=(192, 64), pivot=(1, 1)), "WEAPON",
               [call("WeaponSelection", "WeaponSelectionScript", "WeaponSelection_Button_OnClick")], active=False),
        *scene_gunfire.hud(),
        hint_panel(),
    ])
    tps = ui("TPS_UI", rect(**STRETCH), children=agent_overlay() + guidance.overlay_items())
    fps = ui("FPS_UI", rect(**STRETCH), children=fp.first_person_controls(B))
    tutorial = ui("Tutorial_UI", rect(**STRETCH), children=[
        *[ui("TutorialPicture%d" % i, rect((0.5, 1), pos=(0, -110), size=(400, 120), pivot=(0.5, 1)),
             image("#FFFFFF", "Tutorial%d" % i), active=False) for i in range(1, 5)],
        button("SkipButton", rect((1, 0), pos=(-40, 40), size=(180, 72), pivot=(1, 0)), "SKIP",
               [call(GP, GP, "Skip")], active=False, keys=["return"]),
    ])
    objective = ui("GameObjective_Dialog", rect(**STRETCH), children=[
        ui("ObjectivePanel", rect(**STRETCH), image("#000000B4"), children=[
            ui("ObjectiveHeading", rect(pos=(0, 255), size=(640, 50)), text("OBJECTIVE", 36)),
            ui("ObjectivePicture", rect(pos=(0, 30), size=(640, 360)), image("#FFFFFF", "Objective1")),
            button("OkButton", rect(pos=(0, -225), size=(220, 72)), "OK", [call(GP, GP, "Ok_Button_OnClick")],
                   colour="#2E8B57F0", keys=["return", "escape"]),
        ]),
    ])
    pause = ui("GamePause_Dialog", rect(**STRETCH), image("#000000A0"), children=[
        ui("PausePanel", rect(size=(460, 430)), image("#1E2430F0"), children=[
            ui("PauseTitle", rect(pos=(0, 150), size=(400, 60)), text("PAUSED", 40)),
            button("ResumeButton", rect(pos=(0, 50), size=(300, 72)), "RESUME",
                   [call(GP, GP, "Resume_Button_OnClick")], colour="#2E8B57F0", keys=["escape"]),
            button("RestartButton", rect(pos=(0, -40), size=(300, 72)), "RESTART",
                   [call(GP, GP, "Restart_Button_OnClick")]),
            button("HomeButton", rect(pos=(0, -130), size=(300, 72)), "HOME",
                   [call(GP, GP, "Home_Button_OnClick")]),
        ]),
    ])
    # The end dialog's buttons also ask for an interstitial between missions.
    ads = call(GO, GO, "ShowIntertialAds")
    end = ui("GameOver_Dialog", rect(**STRETCH), image("#000000B4"), children=[
        ui("EndPanel", rect(size=(640, 500)), image("#1E2430F0"), children=[
            ui("DialogTitle", rect(pos=(0, 170), size=(512, 96)), image("#FFFFFF", "TitleGameOver")),
            ui("RewardLabel", rect(pos=(0, 75), size=(300, 40)), text("REWARD", 26, colour="#C8D0DC")),
            ui("PriceText", rect(pos=(0, 25), size=(300, 56)), text("0", 44, colour="#FFD400")),
            button("NextButton", rect(pos=(0, -70), size=(300, 72)), "NEXT",
                   [call(GO, GO, "NextButton_OnClick"), ads], colour="#2E8B57F0", keys=["return"]),
            button("RestartButton", rect(pos=(-160, -170), size=(280, 72)), "RESTART",
                   [call(GO, GO, "RestartButton_OnClick"), ads]),
            button("HomeButton", rect(pos=(160, -170), size=(280, 72)), "HOME",
                   [call(GO, GO, "HomeButton_OnClick"), ads], keys=["escape"]),
        ]),
    ])
    rate = ui("RateUs_Dialogue", rect(**STRETCH), image("#000000C0"), children=[
        ui("RatePanel", rect(size=(600, 320)), image("#1E2430F8"), children=[
            ui("RateText", rect(pos=(0, 60), size=(560, 120)), text("Enjoying the missions?\nPlease rate us!", 32)),
            button("ReviewButton", rect(pos=(-140, -90), size=(240, 72)), "REVIEW",
                   [call(GO, GO, "Review_Button_OnClick")], colour="#2E8B57F0"),
            button("CancelButton", rect(pos=(140, -90), size=(240, 72)), "LATER",
                   [call(GO, GO, "Cancel_Button_OnClick")], keys=["escape"]),
        ]),
    ])
    # Sibling order is drawing order: the overlays first, the dialogs over them.
    return obj("Canvas", [comp("Canvas", referenceResolution=REFERENCE, matchWidthOrHeight=0.5)],
               [hud, tps, fps, fp.weapon_panel(B), *guidance.driving_overlays(), *task_panels(),
                scene_gunfire.hit_flash(), tutorial, objective, pause, end, rate])


def gameplay():
    hud = "Canvas/GamePlay_UI"
    end = "Canvas/GameOver_Dialog/EndPanel"
    weapons = fp.weapon_paths()
    controller = obj(GP, [comp(GP,
        levelObjectivesArray=["Levels/Level%d" % i for i in range(1, LEVELS + 1)],
        levelSpawnPoints=["SpawnPoints/SpawnPoint%d" % i for i in range(1, LEVELS + 1)],
        gamePause_Dialog="Canvas/GamePause_Dialog",
        gameOver_Dialog="Canvas/GameOver_Dialog",
        gameObjective_Dialog="Canvas/GameObjective_Dialog",
        objectiveBackGround="Canvas/GameObjective_Dialog/ObjectivePanel/ObjectivePicture",
        objectiveImages_Sprite=["Objective%d" % i for i in range(1, LEVELS + 1)],
        TPS_UI="Canvas/TPS_UI", FPS_UI="Canvas/FPS_UI",
        fps_Player="FPS_Player", tps_Player="TPS_Player",
        weaponSelectionScript="WeaponSelection",
        crossHair_Image="Canvas/FPS_UI/CrossHair",
        **lock_refs("lockMainObject", "lockMainCanvas"),
        level1Static="level1Static", level2Static="level2Static",
        level4Static="level4Static", level6Static="level6Static",
        objective=hud + "/ObjectiveText",
        allWeapon=weapons,
        shortObjective=SHORT_OBJECTIVES,
        button="Audio/ButtonClick",
        prisonAgent=scene_gunfire.PRISONER,
        healthBarBg=hud + "/HealthBarBg", greenHealthBar=hud + "/HealthBarBg/GreenHealthBar",
        totalHealth=100,
        playerDeathSound="TPS_Player",
        animationHandler="IntroCamera",
        tpsCamera="TPS_Player/TPS_Camera",
        skipbutton="Canvas/Tutorial_UI/SkipButton",
        pauseButton=hud + "/PauseButton", hintButotn=hud + "/HintButton",
        toturial_UI="Canvas/Tutorial_UI")])
    ender = obj(GO, [comp(GO,
        gameOver_Dialog="Canvas/GameOver_Dialog", next_Button=end + "/NextButton",
        TPS_UI="Canvas/TPS_UI", FPS_UI="Canvas/FPS_UI", GamePlay_UI=hud,
        dialog_Title=end + "/DialogTitle",
        missionComplete_Sprite="TitleMissionComplete", gameOverTitle_Sprite="TitleGameOver",
        playerKilled_Sprite="TitlePlayerKilled", playerVisible_Sprite="TitlePlayerVisible",
        enemyAlerted_Sprite="TitleEnemyAlerted", agentKilled_Sprite="TitleAgentKilled",
        missionComplete_AudioClip="MissionComplete", missionFailed_AudioClip="MissionFailed",
        GameOver_AudioSource="Audio/GameOverMusic", gamePlaye_AudioSource="Audio/GamePlayMusic",
        alarm_AudioSource="Audio/Alarm",
        rateUs_Dialogue="Canvas/RateUs_Dialogue",
        button="Audio/ButtonClick",
        priceText=end + "/PriceText",
        **lock_refs("lockDoorUI", "LookDoorScripts", "lookDoorSounds"),
        tps_Camera="TPS_Player/TPS_Camera",
        storePageURL="https://example.com/store/ghostline")])

    audio = obj("Audio", children=[
        obj("ButtonClick", [comp("AudioSource", clip="Click", volume=0.8)]),
        obj("GamePlayMusic", [comp("AudioSource", clip="GamePlayMusic", playOnAwake=True, loop=True, volume=0.5,
                                      outputAudioMixerGroup="Music")]),
        obj("GameOverMusic", [comp("AudioSource", volume=0.7, outputAudioMixerGroup="Music")]),
        obj("Alarm", [comp("AudioSource", clip="Alarm", volume=0.8)]),
        obj("StayInvisible", [comp("AudioSource", clip="agent_cue", volume=0.8)]),
        obj("Typing", [comp("AudioSource", clip="agent_typing", loop=True, volume=0.6)]),
        obj("FinalNumber", [comp("AudioSource", clip="agent_final_number", volume=0.8)]),
    ])
    agent = obj("TPS_Player", [
        agent_controller(),
        comp("Animator", controllerData=scene_gunfire.agent_controller(AGENT_CONTROLLER)),
        comp("AudioSource", clip="PlayerDeath"),
        comp("CharacterController", center=[0, 1, 0]),
        # Off a ladder's top he steps past the ladder and his own width onto the roof.
        comp(KIT, cameraTransform=AGENT + "/TPS_Camera", crouchButton=TPS_UI + "/CrouchButton",
             standButton=TPS_UI + "/StandButton", crouchModel=AGENT + "/Model", ladderExit=1.3),
        *scene_gunfire.agent_components(),
        scene_charkit.agent_footsteps(),
    ], [scene_charkit.agent_model(fp.agent_guns(B)),
        obj("TPS_Camera", [camera(0, fieldOfView=60, backgroundColor="#1A2230"), fp.night_vision(B),
                           # Orbit distance and look height that give the placed pose.
                           comp("ThirdPersonCamera", target=AGENT, distance=6.699, height=1.5794, pitch=14,
                                body=AGENT + "/Model")],
            tag="MainCamera",
            position=[0, 3.2, -6.5], rotation=[14, 0, 0]),
        *guidance.agent_children(AGENT),
    ], tag="Player", position=at(1, 0, 0, -15))
    first_person = fp.first_person_player(B, at(1, 0, 0, -15))
    intro = guidance.intro_camera(at, GP)

    # Scenery shared by several missions, switched by level number: level1Static is on
    # everywhere but level 1, level2Static off on level 2 only, level4Static on
    # everywhere but level 4, level6Static on level 6 only.
    groups = [
        scenery("level1Static", False, [(at(1, 0, 1.5, 20.5), [12, 3, 1], "Barrier"),
                                        (at(2, -20.5, 1.5, 0), [1, 3, 12], "Barrier")]),
        scenery("level2Static", True, [(at(2, 6, 1, 6), [4, 2, 4], "Scenery"),
                                       (at(2, -8, 1, 2), [3, 2, 6], "Scenery")]),
        scenery("level4Static", False, [(at(4, 10, 1.25, -4), [6, 2.5, 2], "Scenery"),
                                        (at(5, 12, 1.25, -14), [2.4, 2.5, 5], "Scenery")]),  # level 5's van
        # Level 6's reception counter in its lobby and a planter in its forecourt.
        scenery("level6Static", False, [(at(6, 9, 0.6, 0), [6, 1.2, 1.2], "Scenery"),
                                        (at(6, -6, 0.75, -6), [2, 1.5, 2], "Prop")]),
    ]

    objects = [
        controller, ender, audio,
        fp.weapon_selection(B, hud), *fp.impact_mark(B),
        agent, first_person, intro, *scene_gunfire.root_objects(),
        *guidance.root_objects(AGENT),
        obj("SpawnPoints", children=[spawn_point(i) for i in range(1, LEVELS + 1)]),
        obj("Levels", children=[level_objective(i) for i in range(1, LEVELS + 1)]),
        *groups,
        lock_instance(),
        *countdown_and_hint(),
        *agent_objects(),
        gameplay_canvas(),
        *scene_tracing.tracing_objects(obj, comp),
    ]
    return {"objects": objects}


# ---------------------------------------------------------------------------------------
# Output: two-space indentation, short values on one line.

def dump(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value):
        lines, line = [], ""
        for v in (json.dumps(v, ensure_ascii=False) for v in value):
            if line and len(inner) + len(line) + len(v) + 2 > 110:
                lines.append(line)
                line = ""
            line += (", " if line else "") + v
        return "[\n" + ",\n".join(inner + l for l in lines + [line]) + "\n" + pad + "]"
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write(path, scene):
    with open(path, "w") as f:
        f.write(dump(scene) + "\n")


def main():
    guidance.use(sys.modules[__name__])
    args = sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    scenes = os.path.join(root, "scenes")
    # The bodies first, then the look (lights, textures, models) over the finished level.
    write(os.path.join(scenes, "GamePlay.json"), scene_look.dress(fp.with_shot_reactions(scene_charkit.with_bodies(gameplay()))))


if __name__ == "__main__":
    main()
