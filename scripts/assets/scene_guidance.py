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


def intro_camera(at, gameplay_script):
    """The intro camera object: the flight, its camera and the handler."""
    flight = intro_flight(at)
    first = flight["curves"]
    return B.obj("IntroCamera", [
        B.comp("AnimationHandler", gamePlayScript=gameplay_script,
               TutorialSprites=["Canvas/Tutorial_UI/TutorialPicture%d" % i for i in range(1, 5)]),
        B.camera(2, fieldOfView=55, backgroundColor="#1A2230"),
        B.comp("Animation", clip="cameraAnimation", localClips=[flight], playAutomatically=True),
    ], position=first[0]["keys"][0]["value"], rotation=first[1]["keys"][0]["value"])
