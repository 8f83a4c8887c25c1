"""Guidance and scenery content of the gameplay scene: level 1's intro flight and its
tutorial pictures, goal zones with their marker and goal view, guide arrows, the
overhead map, breakable lamps, the crime-music volume and the driving section.

make_scenes.py imports this module and places what its functions return; the helpers it
shares (obj, comp, box, ...) are passed in through `use` so this file never imports it
back.
"""
import math

B = None  # the building blocks of make_scenes.py, set by use()


def use(blocks):
    global B
    B = blocks


# ---------------------------------------------------------------------------------------
# Level 1's intro flight: over the spawn, the low wall, the lit patch and the security
# door, stopping at each for the tutorial picture of the control that belongs there.

def look(position, target):
    """Euler angles (degrees: pitch down positive, yaw from +z) of a camera at `position`
    looking at `target`."""
    dx, dy, dz = (target[i] - position[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


# (clip time, camera position, what it looks at), level-1 local; the stops at 2.5, 5, 7.5
# and 10 s are where the pictures 0 to 3 show.
FLIGHT_KEYS = [
    (0, [0, 14, -32], [0, 0, -10]),
    (2.5, [5, 5, -23], [0, 0.5, -15]),     # the spawn: the stick
    (5, [-5, 4, -12], [-12, 0.5, -4]),     # the low wall: the action button
    (7.5, [3, 5, -15], [9, 0, -8]),        # the lit patch: crouch
    (10, [0, 4.5, -6], [0, 1.25, 2.75]),   # the security door: the task button
    (11, [5, 4, -13], [0, 1.6, -15]),      # round the agent's side, never over his head
    (12, [0, 3.2, -21.5], [0, 1.6, -15]),  # back behind the agent
]
TUTORIAL_STOPS = [2.5, 5, 7.5, 10]


def intro_flight(at):
    positions = [{"time": t, "value": at(1, *p)} for t, p, _ in FLIGHT_KEYS]
    angles, last = [], None
    for t, p, target in FLIGHT_KEYS:
        e = look(p, target)
        if last is not None:  # turn the short way between keys
            while e[1] - last > 180:
                e[1] -= 360
            while e[1] - last < -180:
                e[1] += 360
        last = e[1]
        angles.append({"time": t, "value": e})
    return {
        "name": "cameraAnimation", "length": FLIGHT_KEYS[-1][0], "wrapMode": "once",
        "curves": [
            {"path": "", "property": "localPosition", "interpolation": "smooth", "keys": positions},
            {"path": "", "property": "localEulerAngles", "interpolation": "smooth", "keys": angles},
        ],
        "events": [{"time": t, "function": "AnimationDelay", "parameter": "int", "intParameter": n}
                   for n, t in enumerate(TUTORIAL_STOPS)],
    }


# The flight must keep this far (metres) from the agent standing at his spawn point: a
# camera that passes through the player's own body reads as a glitch.
AGENT_CLEARANCE = 2.0
AGENT_HEIGHT = 1.8


def hermite(keys, t):
    """The engine's smooth curve at time t: a cubic through the keys with Catmull-Rom
    tangents (the neighbours' slope; one-sided at the ends)."""
    i = max(k for k in range(len(keys) - 1) if keys[k][0] <= t)
    (t0, p0), (t1, p1) = keys[i], keys[i + 1]

    def tangent(k):
        a, b = keys[max(k - 1, 0)], keys[min(k + 1, len(keys) - 1)]
        return [(b[1][c] - a[1][c]) / (b[0] - a[0]) for c in range(3)]

    m0, m1 = tangent(i), tangent(i + 1)
    h = t1 - t0
    u = (t - t0) / h
    h00, h10, h01, h11 = 2 * u**3 - 3 * u**2 + 1, u**3 - 2 * u**2 + u, -2 * u**3 + 3 * u**2, u**3 - u**2
    return [h00 * p0[c] + h10 * h * m0[c] + h01 * p1[c] + h11 * h * m1[c] for c in range(3)]


def check_flight_clearance(spawn):
    """Stops the generator when the flight passes closer than AGENT_CLEARANCE to the agent
    (a vertical segment from the floor to his head at the level-local spawn (x, z))."""
    keys = [(t, p) for t, p, _ in FLIGHT_KEYS]
    end = keys[-1][0]
    for n in range(int(end * 50) + 1):
        p = hermite(keys, min(n / 50, end - 1e-6))
        dy = max(0.0, p[1] - AGENT_HEIGHT) if p[1] > 0 else -p[1]
        d = math.sqrt((p[0] - spawn[0]) ** 2 + (p[2] - spawn[1]) ** 2 + dy ** 2)
        if d < AGENT_CLEARANCE:
            raise SystemExit("scene_guidance: level 1's intro flight passes %.2f m from the agent at %.2f s "
                             "(keep at least %.1f m): move FLIGHT_KEYS" % (d, n / 50, AGENT_CLEARANCE))


def intro_camera(at, gameplay_script):
    """The intro camera object: the flight, its camera and the handler."""
    spawn = getattr(B.level_module(1), "SPAWN", None) or [0, -15]
    check_flight_clearance(spawn[:2])
    flight = intro_flight(at)
    first = flight["curves"]
    return B.obj("IntroCamera", [
        B.comp("AnimationHandler", gamePlayScript=gameplay_script,
               TutorialSprites=["Canvas/Tutorial_UI/TutorialPicture%d" % i for i in range(1, 5)]),
        B.camera(2, fieldOfView=55, backgroundColor="#1A2230"),
        B.comp("Animation", clip="cameraAnimation", localClips=[flight], playAutomatically=True),
    ], position=first[0]["keys"][0]["value"], rotation=first[1]["keys"][0]["value"])


# ---------------------------------------------------------------------------------------
# Where each level sends the agent first (level-local): the guide arrows point there, the
# pointer over the agent faces it and the map marks it.

NEXT_GOAL = {
    1: [0, 1, 2.75],    # the security door
    2: [13, 1, 13],     # the ladder up the garage
    3: [0, 1, 14],      # the goal zone
    4: [0, 1, 1.25],    # the locked door
    5: [0, 1, 0.75],    # the locked door
    6: [0, 1, 11],      # the terminal
    7: [0, 1, 14],      # the far pad
    8: [-3, 1, 10],     # the get-out zone of the drive
    9: [8, 1, 10],      # the captured agent
    10: [12, 1, -8],    # the elevator
}
START = [0, 0, -12]  # just ahead of every level's spawn point (0, 0, -15)
MAP_LAYER = 9        # drawn by the map camera only
WORLD_MASK = -1 & ~(1 << MAP_LAYER)  # what every other camera draws: the map stays out of sight
LEVELS = range(1, 11)


def level_path(level, *parts):
    return "/".join(["Levels/Level%d" % level, *parts])


def heading(frm, to):
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2]))


def flat_quad(name, position, size, yaw, material, active=True, layer=None):
    """A quad lying on the floor, its texture's top pointing along `yaw`."""
    kw = {"layer": layer} if layer is not None else {}
    return B.obj(name, [B.mesh("quad", material)], position=position, rotation=[90, round(yaw, 2), 0],
                 scale=[size, size, 1], active=active, **kw)


def guide_arrows(level):
    """A running light of five arrows from the spawn toward the level's next goal, and a
    flashing arrow further on."""
    goal = NEXT_GOAL[level]
    yaw = heading(START, goal)
    dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    here = level_path(level, "GuideArrows", "Running")
    sprites = [flat_quad("Arrow%d" % k, [round(START[0] + dx * 1.4 * k, 3), 0.03, round(START[2] + dz * 1.4 * k, 3)],
                         1.2, yaw, "guidance_WhiteArrow", active=(k == 0)) for k in range(5)]
    far = 8.5
    flash = B.obj("Flashing", [B.comp("ArrowAnimation", Arrow1_Texture="guidance_arrow1",
                                      Arrow2_Texture="guidance_arrow2", Arrow_Material="guidance_Arrow")],
                  [flat_quad("Arrow", [0, 0, 0], 2.2, yaw, "guidance_Arrow")],
                  position=[round(START[0] + dx * far, 3), 0.04, round(START[2] + dz * far, 3)])
    running = B.obj("Running", [B.comp("WhiteArrowAnimation", arrowSprite=["%s/Arrow%d" % (here, k) for k in range(5)])],
                    sprites)
    return B.obj("GuideArrows", children=[running, flash])


def guide_target(level):
    return B.obj("GuideTarget", position=NEXT_GOAL[level])


def map_marker(level):
    """The level's target on the overhead map: a dot, round from any side (the
    marker turns toward its target every frame, so a flat picture would go edge-on)."""
    return B.obj("MapMarker", [B.mesh("sphere", "guidance_MapTarget"),
                               B.comp("testOnArrow", arrow=level_path(level, "MapMarker"),
                                      enemy=level_path(level, "GuideTarget"), mapCamera="MapCamera")],
                 layer=MAP_LAYER, scale=[2.4, 2.4, 2.4])


def map_board(children):
    """The level's walls and crates drawn flat under the markers, for the map camera."""
    pieces = []
    for c in children:
        kinds = [k for k in c.get("components", []) if k["type"] == "MeshRenderer"]
        solid = any(k["type"] == "BoxCollider" and not k.get("fields", {}).get("isTrigger") for k in
                    c.get("components", []))
        if not kinds or not solid or "position" not in c:
            continue
        p, s = c["position"], c.get("scale", [1, 1, 1])
        floor = c["name"] == "Floor"
        pieces.append(B.obj("Map" + c["name"], [B.mesh("box", "guidance_MapGround" if floor else "guidance_MapWall")],
                            position=[p[0], -13.6 if floor else -13, p[2]], rotation=c.get("rotation", [0, 0, 0]),
                            scale=[s[0], 0.1, s[2]], layer=MAP_LAYER))
    return B.obj("MapBoard", children=pieces)


# ---------------------------------------------------------------------------------------
# Goal zones: the levels that end at a place. On arrival the agent goes, the mission
# succeeds, the goal view (a beacon over the zone and a camera looking at it) comes up
# and the camera sways.

FINAL_ZONE_LEVELS = {10}


def goal_marker(level, here):
    """Three rings over the pad whose stripes scroll."""
    rings = [B.obj("Ring%d" % k, [B.mesh("cylinder", "guidance_GoalMarker%d" % k)],
                   position=[0, -0.95 + 0.02 * k, 0], scale=[3.2 - 0.7 * (k - 1), 0.01, 3.2 - 0.7 * (k - 1)])
             for k in (1, 2, 3)]
    return B.obj("GoalMarker", [B.comp("DestinationPointRotaion",
                                       destinationPoint_Materials=["guidance_GoalMarker%d" % k for k in (1, 2, 3)])],
                 rings)


def goal_zone(level, position):
    here = level_path(level, "GoalZone")
    kind = "FinalDestination" if level in FINAL_ZONE_LEVELS else "CurrentDestination"
    view = B.obj("GoalView", active=False, children=[
        B.obj("GoalBeacon", [B.mesh("cylinder", "guidance_Lamp")], position=[0, 3, 0], scale=[0.4, 3, 0.4]),
        B.obj("GoalCamera", [B.camera(6, fieldOfView=50, backgroundColor="#1A2230")],
              position=[0, 6, -10], rotation=look([0, 6, -10], [0, 0, 0])),
    ])
    return B.zone("GoalZone", "Untagged", position, [3, 2, 3], [goal_marker(level, here), view], extra=[
        B.comp(kind, gameOverScript="GameOverScript", destinationStay_Object=here + "/GoalView",
               finalDestinationCamera=here + "/GoalView/GoalCamera")])


# ---------------------------------------------------------------------------------------
# Lamps that can be shot out: a post (stays) and the lamp head on it (its bulb and shade
# drop out of sight, then the head goes).

LAMPS = {
    1: [[-16, 0, -12], [6, 0, -2]],  # clear of the intro flight's views
    3: [[-8, 0, -4], [8, 0, 4], [-8, 0, 10]],
    7: [[-17, 0, 0], [17, 0, 10]],
}


def lamp(k, position):
    x, _, z = position
    return [
        B.obj("LampPost%d" % k, [B.mesh("cylinder", "guidance_LampPost")], position=[x, 1.5, z], scale=[0.15, 1.5, 0.15]),
        # The head is solid so that a shot's ray can find it (the agent passes under it).
        B.obj("Lamp%d" % k, [B.comp("SphereCollider", radius=0.4), B.comp("BreakableLight")], [
            B.obj("Bulb", [B.mesh("sphere", "guidance_Lamp")], position=[0, -0.15, 0], scale=[0.45, 0.45, 0.45]),
            B.obj("Shade", [B.mesh("cylinder", "guidance_LampPost")], position=[0, 0.1, 0], scale=[0.7, 0.08, 0.7]),
        ], position=[x, 3.1, z]),
    ]


def lamps(level):
    pieces = []
    for k, p in enumerate(LAMPS.get(level, []), start=1):
        pieces += lamp(k, p)
    return [B.obj("Lamps", children=pieces)] if pieces else []


# ---------------------------------------------------------------------------------------
# The crime-music volume: across level 6's yard, short of the office wall.

def crime_volume(level):
    if level != 6:
        return []
    return [B.obj("CrimeVolume", [B.comp("BoxCollider", isTrigger=True, size=[16, 3, 2]),
                                  B.comp("CrimeSoundChanger", gamePlay_AudioSource="Audio/GamePlayMusic",
                                         crimeThief_AudioClip="guidance_crime")],
                  layer=2, position=[0, 1.5, 0])]


def level_content(level, children):
    """What this module adds to a level's objective object."""
    return [guide_target(level), guide_arrows(level), map_marker(level), map_board(children),
            *lamps(level), *crime_volume(level), *driving_section(level)]


# ---------------------------------------------------------------------------------------
# Objects at the scene root and on the canvas.

MAP_RECT = {"x": 0.828125, "y": 0.48, "width": 0.140625, "height": 0.25}  # 180 x 180 px at 1280 x 720


def root_objects(agent):
    """The map camera with its view and the shared lamp-break sound. The map camera comes
    first: it moves before the markers pin."""
    return [
        B.obj("MapCamera", [
            B.comp("Camera", depth=10, orthographic=True, orthographicSize=10, nearClipPlane=0.3, farClipPlane=60,
                   rect=MAP_RECT, cullingMask=1 << MAP_LAYER, backgroundColor="#0E1410"),
            B.comp("MapView", mapCamera="MapCamera", follow=[agent, level_path(DRIVE_LEVEL, "Car/Body")],
                   shownWith=["Canvas/TPS_UI", "Canvas/Bus_UI"],
                   mapButton="Canvas/TPS_UI/MapButton", button="Audio/ButtonClick", height=30, smallRect=MAP_RECT,
                   largeRect={"x": 0.2, "y": 0.1, "width": 0.5625, "height": 0.8}, smallSize=10, largeSize=22),
        ], position=[0, 30, -15], rotation=[90, 0, 0]),
        B.obj("LightBreak", [B.comp("AudioSource", clip="guidance_lamp_break", volume=0.9)], tag="breaklightsound"),
    ]


def player_marker(path, target, material="guidance_MapAgent"):
    """A dot on the map that goes with what it marks: the agent's (hidden while he drives)
    and the car's."""
    return B.obj("MapPlayerMarker", [B.mesh("sphere", material),
                                     B.comp("testOnArrow", arrow=path, enemy=target, mapCamera="MapCamera")],
                 layer=MAP_LAYER, scale=[2, 2, 2])


def agent_children(agent):
    """The goal pointer over the agent's head (it turns in world space, whatever way he
    faces) and his map dot."""
    return [goal_pointer(), player_marker(agent + "/MapPlayerMarker", agent)]


def goal_pointer():
    return B.obj("GoalPointer", [B.comp("ArrowTargetFollower",
                                        TargetPositionForFiring=[level_path(lv, "GuideTarget") for lv in LEVELS])],
                 [B.obj("Arrow", [B.mesh("quad", "guidance_Arrow")], rotation=[50, 0, 0], scale=[1, 1, 1])],
                 position=[0, 2.5, 0])


def overlay_items():
    """On the third-person overlay: the map button over the map (it grows with it) and
    the get-in button by the parked car (where the task buttons show)."""
    return [B.ui("MapButton", B.rect((0, 0), size=(0, 0)), B.image("#FFFFFF10"),
                 B.comp("Button", onClick=[B.call("MapCamera", "MapView", "ToggleMap")])),
            B.button("GetInButton", B.rect((1, 0), pos=(-190, 200), size=(180, 110), pivot=(1, 0)), "GET IN",
                     [B.call(level_path(DRIVE_LEVEL, "CarEntry"), "VehicleEntry", "GetIn")], colour="#B8860BE8",
                     active=False, keys=["f"])]


# ---------------------------------------------------------------------------------------
# Level 8's drive: the agent gets into the car parked by the spawn, drives north to the
# green get-out zone, gets out and walks to the prison cell.

DRIVE_LEVEL = 8
CAR_AT = [-3, 0, -12]      # level-local
GET_OUT_AT = [-3, 1, 10]
CAR_SIZE = [1.8, 0.8, 3.6]


def car_body_parts():
    """Shell and cabin, drawn; the chassis box is the collider of whatever carries them."""
    return [
        B.obj("Shell", [B.mesh("box", "guidance_Vehicle")], scale=CAR_SIZE),
        B.obj("Cabin", [B.mesh("box", "guidance_LampPost")], position=[0, 0.62, -0.35], scale=[1.6, 0.45, 1.8]),
    ]


def tyre():
    return B.obj("Tyre", [B.mesh("cylinder", "guidance_Tyre")], rotation=[0, 0, 90], scale=[0.8, 0.15, 0.8])


def driving_section(level):
    if level != DRIVE_LEVEL:
        return []
    here = level_path(level)
    car = here + "/Car"
    wheels = ["FL", "FR", "RL", "RR"]
    body = B.obj("Body", [
        B.comp("Rigidbody", mass=900, angularDrag=0.3),
        B.comp("BoxCollider", size=CAR_SIZE),
        B.comp("VehicleController", variant="car", engineForce=2200, maxSpeed=40,
               wheels=["%s/Body/Wheel%s" % (car, w) for w in wheels]),
    ], [*car_body_parts(), *[B.obj("Wheel" + w, children=[tyre()]) for w in wheels]], tag="Player",
        position=[0, 0.9, 0])
    camera = B.obj("DriveCamera", [B.camera(3, fieldOfView=60, backgroundColor="#1A2230"),
                                   B.comp("VehicleCamera", target=car + "/Body", distance=8, height=3.5)],
                   active=False, position=[0, 4.4, -8])
    parked_tyres = [B.obj("Tyre%s" % w, [B.mesh("cylinder", "guidance_Tyre")], position=[x, -0.35, z],
                          rotation=[0, 0, 90], scale=[0.8, 0.15, 0.8])
                    for w, x, z in (("FL", -0.75, 1.26), ("FR", 0.75, 1.26), ("RL", -0.75, -1.26), ("RR", 0.75, -1.26))]
    parked = B.obj("ParkedCar", [B.comp("BoxCollider", size=CAR_SIZE)], [*car_body_parts(), *parked_tyres],
                   active=False, position=[CAR_AT[0], 0.75, CAR_AT[2]])
    entry = B.zone("CarEntry", "Untagged", [CAR_AT[0] + 1, 1, CAR_AT[2] - 1], [6, 2, 6], extra=[
        B.comp("VehicleEntry", getInButton="Canvas/TPS_UI/GetInButton", driver="TPS_Player", driverUI="Canvas/TPS_UI",
               vehicleUI=["Canvas/Bus_UI", "Canvas/RCK_UI"], vehicleCamera=car + "/DriveCamera",
               vehicle=car + "/Body", button="Audio/ButtonClick")])
    get_out = B.zone("GetOutZone", "Untagged", GET_OUT_AT, [6, 2, 6], [goal_marker(level, here + "/GetOutZone")], extra=[
        B.comp("DestinationChecker", gamePlayScript="GamePlayScript", doorForTPS="Canvas/GetOutButton",
               dumyBus=here + "/ParkedCar", TPS_UI="Canvas/TPS_UI", TPS_Controller_parent="TPS_Player",
               TPS_Controller_Model="TPS_Player", TPS_Point=here + "/GetOutPoint", Bus_Vehicle=car + "/Body",
               Bus_UI="Canvas/Bus_UI", RCK_UI="Canvas/RCK_UI", carTimer="Canvas/Bus_UI/DriveHint")])
    road = [B.obj("Road", [B.mesh("box", "guidance_LampPost")], position=[CAR_AT[0], 0.005, -1],
                  scale=[3.2, 0.01, 26])]
    prison = [B.zone("PrisonCell", "prison", [10, 1, 14], [3, 2, 3]),
              B.obj("CellPad", [B.mesh("cylinder", "Goal")], position=[10, 0.05, 14], scale=[2.5, 0.05, 2.5])]
    marker = player_marker(car + "/MapPlayerMarker", car + "/Body", "guidance_MapCar")
    return [*road, B.obj("Car", children=[body, camera, marker], position=CAR_AT), parked, entry, get_out,
            B.obj("GetOutPoint", position=[1, 0, 10], rotation=[0, 90, 0]), *prison]


def driving_overlays():
    """The driving controls (hidden until the agent gets in) and the get-out button."""
    here = "Canvas/Bus_UI"
    stick = B.ui("DriveStick", B.rect((0, 0), pos=(60, 60), size=(220, 220), pivot=(0, 0)), B.image("#FFFFFF30"),
                 B.comp("TouchJoystick", horizontalAxisName="Steer", verticalAxisName="Throttle", movementRange=90,
                        knob=here + "/DriveStick/Knob"),
                 children=[B.ui("Knob", B.rect(size=(90, 90)), B.image("#FFFFFF70", raycastTarget=False))])
    hint = B.ui("DriveHint", B.rect((0.5, 1), pos=(0, -24), size=(600, 40), pivot=(0.5, 1)),
                B.text("DRIVE TO THE GREEN ZONE", 26))
    brake = B.ui("BrakePad", B.rect((1, 0), pos=(-40, 50), size=(170, 150), pivot=(1, 0)), B.image("#8B1E1EE0"),
                 B.comp("TouchPad", axisName="Brake", key="space"), children=[B.label("BRAKE", 30)])
    get_out = B.button("GetOutButton", B.rect((1, 0), pos=(-40, 230), size=(200, 90), pivot=(1, 0)), "GET OUT",
                       [B.call(level_path(DRIVE_LEVEL, "GetOutZone"), "DestinationChecker", "Convert_VehicleTo_TPS")],
                       colour="#2E8B57F0", active=False, keys=["f"])
    return [B.ui("Bus_UI", B.rect(**B.STRETCH), children=[stick, hint], active=False),
            B.ui("RCK_UI", B.rect(**B.STRETCH), children=[brake], active=False), get_out]
