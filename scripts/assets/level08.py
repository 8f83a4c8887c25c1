"""Level 8, "Get Your Agent from prison": the way into the cells, from south to north.

- Outside the perimeter wall: the approach road, the guard hut and the car the agent came
  for, parked beside him.
- The vehicle gate in the perimeter wall, and the yard beyond it: the green bay where the
  car is left, crates, a yard guard walking up and down east of the bay (he sees the way to
  the cell block's door while he walks north: cross behind his back), the police car
  shuttling along the block's front, and the floodlit apron before the door.
- The cell block: one hall with a row of barred cells along its north wall and a guard
  walking its length. The captured agent waits in the east end cell, its door open: the
  "prison" zone inside ends the mission.

Positions are local to the level's centre (x east, z north).
"""

SPAWN = [0, -22, 0]

# The drive: where the car is parked, the bay where it is left, and where the agent then
# stands beside it (facing the cell block).
CAR_AT = [-3, 0, -20]
GET_OUT_AT = [-3, 1, 2]
GET_OUT_POINT = ([0.5, 0, 2], 0)

CELL = [21.5, 1, 23]  # the captured agent's cell: the "prison" zone
GUIDE_TO = CELL
ARROWS_TO = GET_OUT_AT  # from the spawn the arrows show the way in, through the gate

# Guard beats: (name, waypoints, seconds stopped at each, loop type).
PATROLS = [
    ("YardGuard", [[8, 0, -6], [8, 0, 6]], [2, 2], "pingPong"),
    ("HallGuard", [[-22, 0, 16.5], [15, 0, 16.5]], [3, 3], "pingPong"),
]


def guards(B):
    """The guards on their beats (make_scenes.py places them and lists them for the agent)."""
    return [B.patrol(8, name, points, stops, loop=loop, closed=loop == "loop")
            for name, points, stops, loop in PATROLS]


LAMPS = [
    ("LampRoad", (3, 0, -24), (-0.9, 0), {"color": "#FFD7A0"}),
    ("LampGate", (1.5, 0, -11), (-1.2, 0.8), {"color": "#FFE2B8", "intensity": 3.6, "shadows": True}),
    ("LampYard", (-12, 0, -2), (1.2, 0), {"color": "#D8E6FF", "intensity": 3.6, "range": 12}),
    ("LampApron", (3.5, 0, 10.8), (-1.3, -0.6), {"color": "#FFFFFF", "intensity": 4.5, "range": 11,
                                                "shadows": True}),
    ("LampHallWest", (-12, 0, 12.8), (0, 1), {"color": "#D8E6FF"}),
    ("LampHallEast", (10, 0, 12.8), (0, 1), {"color": "#D8E6FF"}),
]
BREAKABLE_LAMPS = [[-18, 0, -14], [14, 0, -16]]

H = 4  # the prison's walls stand higher than the camera looks over


def wall(B, name, x0, z0, x1, z1, thick=0.5, height=H):
    return B.wall(name, x0, z0, x1, z1, height, "Wall", thick)


def cell_row(B):
    """Eight cells along the hall's north wall: dividers, a bunk in each and the bars,
    with the east end cell's door open."""
    parts = [B.box("CellBars1", [-2.75, H / 2, 20], [46.5, H, 0.2], "Metal"),
             B.box("CellBars2", [24.25, H / 2, 20], [3.5, H, 0.2], "Metal")]
    # Behind the bars (but for the open cell's own east wall and bunk) everything is drawn
    # only: nobody goes there and no eye looks in.
    for k, x in enumerate((-19.5, -13, -6.5, 0, 6.5, 13, 19.5), start=1):
        if x < 19.5:
            parts.append(B.marker("Cell%dWall" % k, "box", [x, H / 2, 23], [0.4, H, 6], "Wall"))
        else:
            parts.append(wall(B, "Cell%dWall" % k, x, 20, x, 26, thick=0.4))
    for k, x in enumerate((-22.75, -16.25, -9.75, -3.25, 3.25, 9.75, 16.25), start=1):
        parts.append(B.marker("Bunk%d" % k, "box", [x, 0.35, 24.6], [2, 0.7, 1], "Prop"))
    parts.append(B.box("Bunk8", [24, 0.35, 24.6], [2, 0.7, 1], "Prop"))
    return parts


def layout(B):
    return [
        B.box("Floor", [0, -0.1, 0], [52, 0.2, 52], "Floor"),
        B.marker("Road", "box", [-3, 0.005, -17], [5, 0.01, 18], "Asphalt"),
        B.marker("YardRoad", "box", [-3, 0.005, -3], [5, 0.01, 10], "Asphalt"),
        wall(B, "WallNorth", -26.25, 26, 26.25, 26),
        wall(B, "WallSouth", -26.25, -26, 26.25, -26),
        wall(B, "WallEast", 26, -26, 26, 26),
        wall(B, "WallWest", -26, -26, -26, 26),
        # The perimeter wall and its vehicle gate (x -6.5 to 0.5), the barrier arm raised.
        wall(B, "PerimeterWestWall", -26, -10, -6.5, -10),
        wall(B, "PerimeterEastWall", 0.5, -10, 26, -10),
        B.box("GatePostWest", [-6.8, 2.25, -10], [0.6, 4.5, 0.9], "Metal"),
        B.box("GatePostEast", [0.8, 2.25, -10], [0.6, 4.5, 0.9], "Metal"),
        B.obj("GateArm", [B.mesh("box", "SignalRed")], position=[0.6, 3.4, -10.6], rotation=[0, 0, 80],
              scale=[5, 0.15, 0.15]),
        B.box("GuardHut", [4, 1.3, -13.5], [3, 2.6, 2.6], "Scenery"),
        B.box("Crate1", [-10, 0.75, -20], [1.5, 1.5, 1.5], "Prop", [0, 15, 0]),
        # The yard: crates by the bay, the block's front wall with its door (x -1.5 to 1.5).
        B.box("Crate2", [-8.5, 0.75, 1], [1.5, 1.5, 1.5], "Prop", [0, -10, 0]),
        B.box("Crate3", [-8.5, 2.25, 1], [1.5, 1.5, 1.5], "Prop", [0, 5, 0]),
        B.box("Crate4", [-10.2, 0.75, 3], [1.5, 1.5, 1.5], "Prop"),
        B.box("Crate5", [16, 0.75, -6], [1.5, 1.5, 1.5], "Prop", [0, 30, 0]),
        B.marker("BayLine", "box", [-3, 0.01, -1.2], [6, 0.02, 0.15], "LampGlass"),
        wall(B, "BlockWestWall", -26, 12, -1.5, 12),
        wall(B, "BlockEastWall", 1.5, 12, 26, 12),
        B.box("DoorLintel", [0, 3.4, 12], [3.4, 1.2, 0.7], "Metal"),
        B.marker("DoorSign", "box", [0, 4.3, 11.6], [2.4, 0.5, 0.05], "SignalRed"),
        B.zone("ApronLight", "visibilty", [0, 1, 9], [6, 2, 4], [
            B.marker("Lamp", "cylinder", [0, -0.95, 0], [6, 0.02, 4], "Goal")]),
        # The cell block.
        *cell_row(B),
        B.box("BenchHall", [-8, 0.25, 12.7], [4, 0.5, 0.8], "Prop"),
        B.obj("CapturedAgent", [B.mesh("capsule", "Prisoner")], position=[24, 1, 23.5], scale=[0.8, 1, 0.8]),
        B.zone("PrisonCell", "prison", CELL, [3, 2, 4], [
            B.marker("CellPad", "cylinder", [0, -0.95, 0], [2.5, 0.02, 2.5], "Goal")]),
    ]
