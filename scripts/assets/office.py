"""Pieces of the office levels (4, 5 and 6), for their level modules: walls with doorways,
desks, filing cabinets, lit patches the visibility meter watches, ceiling lamps and the
security cameras that watch a room. Every function takes `B`, make_scenes.py's building
blocks, and returns scene objects with positions local to the level.

What hides the agent from what:
- a guard's eye looks straight ahead at head height (1.65 above the floor) and sweeps
  60 degrees to each side, 20 units far: a crouched agent (1.2 high) is under its gaze,
  and a wall or a filing cabinet (1.9 high) stands in it; a desk does not;
- a camera hangs high on a wall and looks down across the room: it sees a crouched agent
  as well as a standing one, from a few units in front of the wall to where its gaze
  meets the floor, and only walls and cabinets stand in its way;
- a lit patch fills the visibility meter whatever the agent does, so he crosses it
  quickly or not at all.
"""
import math

import scene_look

WALL_HEIGHT = 3.0
WALL_THICK = 0.4
CABINET = [1.0, 1.9, 0.6]
EYE_HEIGHT = 1.65


def wall(B, name, a, b, height=WALL_HEIGHT, material="Wall"):
    """A straight wall from a to b ([x, z] pairs, along one axis)."""
    (x0, z0), (x1, z1) = a, b
    length = abs(x1 - x0) + abs(z1 - z0)
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    scale = [length + WALL_THICK, height, WALL_THICK] if along_x else [WALL_THICK, height, length + WALL_THICK]
    return B.box(name, [round((x0 + x1) / 2, 3), height / 2, round((z0 + z1) / 2, 3)], scale, material)


def wall_with_gaps(B, name, a, b, gaps, height=WALL_HEIGHT):
    """A wall from a to b with doorways: each gap is (centre, width) along the wall."""
    (x0, z0), (x1, z1) = a, b
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    start, end = (x0, x1) if along_x else (z0, z1)
    cuts = sorted((c - w / 2, c + w / 2) for c, w in gaps)
    pieces, at = [], start
    for k, (lo, hi) in enumerate(cuts + [(end, end)]):
        if lo - at > 0.05:
            p, q = ([at, z0], [lo, z0]) if along_x else ([x0, at], [x0, lo])
            pieces.append(wall(B, "%s%d" % (name, len(pieces) + 1), p, q, height))
        at = hi
    return pieces


def outer_walls(B):
    """The level's floor inside its four walls (40 x 40)."""
    return B.walled_yard()


def desk(B, name, x, z, yaw=0):
    """An office desk (the modelled one) with a collider of its size: cover from a camera's
    gaze only where it stands between, never from a guard's."""
    return B.obj(name, [B.comp("MeshRenderer", model="Desk"), B.comp("BoxCollider", size=[1.8, 0.8, 0.9],
                                                                     center=[0, 0.4, 0])],
                 position=[x, 0, z], rotation=[0, yaw, 0])


def cabinets(B, name, x, z, count=1, along_x=True):
    """A row of tall filing cabinets standing side by side from (x, z): cover from every eye."""
    w, h, d = CABINET
    size = [w * count, h, d] if along_x else [d, h, w * count]
    cx = x + (w * (count - 1) / 2 if along_x else 0)
    cz = z + (0 if along_x else w * (count - 1) / 2)
    return B.box(name, [round(cx, 3), h / 2, round(cz, 3)], size, "Metal")


def plant(B, name, x, z):
    """A potted plant: the crate-sized tub (modelled as a crate) and its leaves."""
    return B.box("Crate" + name, [x, 0.5, z], [1, 1, 1], "Prop")


def lit_patch(B, name, x, z, width, depth, lamp_at=None, yaw_to=None):
    """A patch of floor under a bright lamp: the visibility meter fills while the agent
    stands in it. The zone is the lit floor; the lamp stands at its edge."""
    lx, lz = lamp_at or (x - width / 2 - 0.3, z)
    dx, dz = (x - lx), (z - lz)
    reach = math.hypot(dx, dz) or 1
    arm = (round(dx / reach * 1.2, 3), round(dz / reach * 1.2, 3))
    return [
        B.zone(name, "visibilty", [x, 1, z], [width, 2, depth],
               [B.marker("Lamp", "cylinder", [0, -0.97, 0], [width, 0.01, depth], "LightPoolGlow")]),
        scene_look.lamp(name + "Lamp", (lx, 0, lz), arm,
                        light=dict(intensity=5, range=10, spotAngle=85, shadows=True, color="#FFF2D8")),
    ]


def ceiling_light(B, name, x, z, colour="#DDE6FF", reach=9, intensity=1.8):
    """A lamp under the ceiling: a point light in a flat glowing box."""
    return B.obj(name, [B.mesh("box", "LampGlass"),
                        B.comp("Light", lightType="point", color=colour, intensity=intensity, range=reach)],
                 position=[x, WALL_HEIGHT - 0.1, z], scale=[1.2, 0.08, 0.4])


def security_camera(B, name, x, z, yaw, height=2.7, pitch=12):
    """A camera on a wall, looking along `yaw` and `pitch` degrees down: a sentinel that
    never walks (an `Enemy` standing its post, whose eye is the lens). Like a guard's eye
    it sweeps 60 degrees to each side; seeing the agent, it gives the alarm as a guard
    does. Its gaze meets the floor height / tan(pitch) units out."""
    here = name
    return B.obj(here, [
        B.comp("Enemy", player="TPS_Player", enemyType="idle", maxHealth=100),
        B.comp("AudioSource", spatialBlend=1, volume=0.9, maxDistance=40),
        # Never started: a camera has no round to walk; the guard's code stops it when it
        # turns to the agent, as it stops a guard's patrol.
        B.comp("hoMove", onStart=False, speed=1),
    ], [
        B.obj("Model", [B.comp("MeshRenderer", model="SecurityCamera")], position=[0, -0.3, -0.25]),
        B.obj("Eye", [B.comp("EnemyRayCast", warningClip="guard_alert")], position=[0, 0, 0.25],
              rotation=[pitch, 0, 0]),
        B.obj("Lens", [B.mesh("sphere", "SignalRed")], position=[0, -0.02, 0.24], scale=[0.08, 0.08, 0.08]),
    ], position=[x, height, z], rotation=[0, yaw, 0])


def camera_reach(height=2.7, pitch=12, agent=1.2):
    """Where a camera's gaze passes through a crouched agent's height and meets the floor
    (units out from the wall): the band of floor it watches."""
    t = math.tan(math.radians(pitch))
    return (height - agent) / t, height / t

