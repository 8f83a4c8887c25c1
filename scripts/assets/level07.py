"""Level 7, "Clear Prison 1st Floor": the first floor of the prison, a place of three parts
from south to north.

- The reception, where the agent comes in: a desk, benches, a first-aid box ahead of him.
  Two doors lead on: the central door into the cell block's aisle, where a guard walks up
  and down and looks straight through it (the obvious way, and the wrong one), and the
  west door into the service corridor behind the west cells.
- The cell block: two rows of cells with barred fronts on either side of the aisle, and the
  service corridor along the west wall, with lockers for cover. Its guard walks the
  corridor; taken down from behind half-way up it, he lies where nobody comes. At its north
  end he stands in the beat of the hall guard, who looks down the corridor from the door:
  a guard left there is found.
- The north hall: pillars, crates and the floodlit strip under the high windows along the
  north wall (the visibility meter fills there), the hall guard's beat, and at the far end
  the barred gate to the cells: the "prison" zone in front of it ends the mission.

Positions are local to the level's centre (x east, z north); the agent starts in the
reception's west half, out of the aisle guard's view through the central door.
"""

SPAWN = [-12, -21, 0]

# Guard beats: (name, waypoints, seconds stopped at each, loop type). Patrol1 walks the
# aisle, Patrol2 the service corridor, Patrol3 the north hall to his look-out at the
# corridor door.
PATROLS = [
    ("Patrol1", [[0, 0, -10.5], [0, 0, 7]], [2, 2], "pingPong"),
    ("Patrol2", [[-21.5, 0, -10], [-21.5, 0, 7.5]], [3, 3], "pingPong"),
    ("Patrol3", [[12, 0, 14], [-21.5, 0, 14], [-21.5, 0, 11.5]], [2, 0, 3], "pingPong"),
]


def guards(B):
    """The guards on their beats (make_scenes.py places them and lists them for the agent)."""
    return [B.patrol(7, name, points, stops, loop=loop, closed=loop == "loop")
            for name, points, stops, loop in PATROLS]


# Where the goal pointer and the map send the agent: the prison gate; the arrows at the
# spawn show the first turn, the west door (not the aisle's).
GATE = [0, 1, 22.5]
GUIDE_TO = GATE
ARROWS_TO = [-21.5, 0, -13]

# Lamps (scene_look.lamp arguments: name, base, head offset, light fields) and the two
# that can be shot out (scene_guidance), and the wall cameras.
LAMPS = [
    ("LampReception", (-6, 0, -23.5), (0, 0.9), {"color": "#FFE2B8"}),
    ("LampCorridor", (-24.2, 0, 0), (0.9, 0), {"color": "#D8E6FF", "shadows": True}),
    ("LampAisle", (3.6, 0, -2), (-0.9, 0), {"color": "#D8E6FF"}),
    ("LampGate", (4, 0, 24.2), (-1.2, -1.2), {"color": "#FFFFFF", "intensity": 4, "range": 12, "shadows": True}),
    ("LampWindows", (-8, 0, 24.2), (0, -1.4), {"color": "#E8F0FF", "intensity": 4.5, "range": 11,
                                              "spotAngle": 100}),
]
BREAKABLE_LAMPS = [[-16, 0, -17], [16, 0, 17]]
FURNITURE = [("SecurityCam1", "SecurityCamera", [24.4, 2.8, -18], -90),
             ("SecurityCam2", "SecurityCamera", [-24.4, 2.8, 20], 90)]

H = 3.5  # wall height: higher than the camera looks over


def wall(B, name, x0, z0, x1, z1, thick=0.5, height=H, material="Wall"):
    """A wall of the prison from (x0, z0) to (x1, z1) along one axis."""
    return B.wall(name, x0, z0, x1, z1, height, material, thick)


def cells(B, side):
    """A row of four cells between the corridor (or the block's east wall) and the aisle:
    dividers, a bunk in each, and the barred front on the aisle."""
    sign = -1 if side == "W" else 1
    inner, outer = 4 * sign, 18 * sign
    # Behind the bars nobody goes and no eye looks: the dividers and bunks are drawn only,
    # which keeps them out of every ray and sweep.
    parts = [B.box("CellBars%s" % side, [inner, H / 2, -1.5], [0.2, H, 23], "Metal")]
    for k, z in enumerate((-7.25, -1.5, 4.25), start=1):
        parts.append(B.marker("Cell%s%dWall" % (side, k), "box", [(inner + outer) / 2, H / 2, z], [14, H, 0.4], "Wall"))
    for k, z in enumerate((-10.5, -4.5, 1.5, 7.2), start=1):
        parts.append(B.marker("Bunk%s%d" % (side, k), "box", [(outer - 1.2 * sign), 0.35, z], [2, 0.7, 1], "Prop"))
    if side == "E":
        # Beyond the east cells, the block's back wall to the east side of the building.
        parts.append(wall(B, "CellBackEWall", 18, -13, 18, 10))
    return parts


def layout(B):
    parts = [
        B.box("Floor", [0, -0.1, 0], [50, 0.2, 50], "Floor"),
        wall(B, "WallNorth", -25.25, 25, 25.25, 25),
        wall(B, "WallSouth", -25.25, -25, 25.25, -25),
        wall(B, "WallEast", 25, -25, 25, 25),
        wall(B, "WallWest", -25, -25, -25, 25),
        # The reception's north wall: the west door (x -23 to -20) and the central door
        # (x -1.5 to 1.5).
        wall(B, "ReceptionWestWall", -25, -13, -23, -13),
        wall(B, "ReceptionMidWall", -20, -13, -1.5, -13),
        wall(B, "ReceptionEastWall", 1.5, -13, 25, -13),
        # The service corridor's east side, the back of the west cells.
        wall(B, "CorridorWall", -18, -13, -18, 10),
        # The north hall's south wall: one door, from the service corridor (x -23 to -20).
        wall(B, "HallWestWall", -25, 10, -23, 10),
        wall(B, "HallWall", -20, 10, 25, 10),
        # The aisle ends at a locked inner gate.
        B.marker("InnerGate", "box", [0, H / 2, 9.6], [8, H, 0.3], "Metal"),
        *cells(B, "W"), *cells(B, "E"),
        # Reception: the desk, benches, crates by the east wall, the door signs.
        B.box("ReceptionDesk", [6, 0.55, -19], [5, 1.1, 1.2], "Prop"),
        B.box("BenchWest", [-20, 0.25, -23.8], [4, 0.5, 0.8], "Prop"),
        B.box("BenchEast", [16, 0.25, -23.8], [4, 0.5, 0.8], "Prop"),
        B.box("Crate1", [22.5, 0.75, -16], [1.5, 1.5, 1.5], "Prop", [0, 12, 0]),
        B.box("Crate2", [22.5, 0.75, -20], [1.5, 1.5, 1.5], "Prop", [0, -8, 0]),
        # The service corridor: lockers against the west wall (tall enough to hide a
        # standing agent from the look-out) and a cleaning trolley.
        B.box("Locker1", [-24.3, 1.1, -4], [0.9, 2.2, 1.6], "Metal"),
        B.box("Locker2", [-24.3, 1.1, 3], [0.9, 2.2, 1.6], "Metal"),
        B.box("Trolley", [-19, 0.5, -8], [1, 1, 1.4], "Prop"),
        # The north hall: pillars, crates, the gate and its lit strip under the windows.
        *[B.box("Pillar%d" % (k + 1), [x, H / 2, 18], [1, H, 1], "Concrete")
          for k, x in enumerate((-14, -4, 6, 16))],
        B.box("Crate3", [20, 0.75, 21], [1.5, 1.5, 1.5], "Prop", [0, 20, 0]),
        B.box("Crate4", [-16, 0.75, 22.8], [1.5, 1.5, 1.5], "Prop"),
        B.box("GatePostWest", [-2.4, H / 2, 24.4], [0.5, H, 0.8], "Metal"),
        B.box("GatePostEast", [2.4, H / 2, 24.4], [0.5, H, 0.8], "Metal"),
        B.box("PrisonGate", [0, 1.4, 24.6], [4.3, 2.8, 0.2], "Barrier"),
        B.marker("GateLight", "sphere", [-2.4, 3.1, 23.9], [0.3, 0.3, 0.3], "SignalRed"),
        B.marker("WindowStrip", "box", [-8, 2.6, 24.7], [8, 0.8, 0.05], "LampGlass"),
        B.zone("PrisonZone", "prison", GATE, [4, 2, 3], [
            B.marker("GatePad", "cylinder", [0, -0.95, 0], [3.5, 0.02, 2.5], "Goal")]),
        B.zone("WindowLight", "visibilty", [-8, 1, 21.5], [8, 2, 6.5], [
            B.marker("Lamp", "cylinder", [0, -0.95, 0], [8, 0.02, 6.5], "Goal")]),
    ]
    return parts
