"""Level 3, "Clearing Yards": three walled yards of a freight depot, one behind the other,
to be crossed from the south gate to the way out in the north. The first yard is quiet;
in the second a guard walks the length of the yard between the container stacks, in the
third one walks the east half and another stands at the north-west corner sweeping the
yard, and a floodlight bathes the gate between the two (the visibility meter fills there).

The guards' eyes look straight ahead at head height: walls and containers stop them, and
a crouching agent stays under them. The way through: the west gate of the first wall,
crouched up the west side behind the containers, east along the second wall to its gate,
and north past the floodlight to the exit. Positions are local to the level's centre;
north is +z. Every solid piece is a direct child of the level, so the corner map draws it.
"""

SPAWN = [0, -15, 0]

# The way out of the third yard (the goal zone; the guide arrows point there).
GOAL = [0, 1, 14]

# Inside the walled 40 x 40 yard (make_scenes.walled_yard): (name, centre, size, material)
PIECES = [
    # The first wall (z -8), gates at x -14..-10 and 10..14.
    ("YardWall1West", [-17, 1.5, -8], [6, 3, 0.5], "Concrete"),
    ("YardWall1Middle", [0, 1.5, -8], [20, 3, 0.5], "Concrete"),
    ("YardWall1East", [17, 1.5, -8], [6, 3, 0.5], "Concrete"),
    # The second wall (z 5), one gate at x -2..2 under the floodlight.
    ("YardWall2West", [-11, 1.5, 5], [18, 3, 0.5], "Concrete"),
    ("YardWall2East", [11, 1.5, 5], [18, 3, 0.5], "Concrete"),
    # The first yard: a parked lorry and pallets by the gate.
    ("Lorry", [7, 1.5, -15], [2.6, 3, 7], "Scenery"),
    ("Pallets1", [-6, 0.4, -12], [1.6, 0.8, 1.6], "Prop"),
    ("Crate1", [-17, 0.75, -17], [1.5, 1.5, 1.5], "Prop"),
    # The second yard: container stacks, one row along the west side.
    ("Container1", [-16.5, 1.3, -3], [2.4, 2.6, 6], "Metal"),
    ("Container2", [-16.5, 1.3, 2.5], [2.4, 2.6, 4], "Scenery"),
    ("Container3", [5, 1.3, -5], [6, 2.6, 2.4], "Metal"),
    ("Container4", [-5, 1.3, 1.5], [6, 2.6, 2.4], "Scenery"),
    ("Crate2", [14, 0.75, 2], [1.5, 1.5, 1.5], "Prop"),
    # The third yard: a forklift, stacked crates, the exit gate's posts.
    ("Forklift", [10, 1, 14], [1.6, 2, 3], "Scenery"),
    ("Crate3", [-12, 0.75, 11], [1.5, 1.5, 1.5], "Prop"),
    ("Crate4", [-10.5, 0.75, 11.5], [1.5, 1.5, 1.5], "Prop"),
    ("Crate5", [-11.2, 2.25, 11.2], [1.5, 1.5, 1.5], "Prop"),
    ("ExitPostWest", [-2, 1.75, 16], [0.5, 3.5, 0.5], "Metal"),
    ("ExitPostEast", [2, 1.75, 16], [0.5, 3.5, 0.5], "Metal"),
]

# The floodlit stretch north of the second wall's gate.
FLOOD = ([0, 1, 7.25], [4, 2, 3.5])


def layout(B):
    pool, size = FLOOD
    pieces = [B.box(name, centre, size, material) for name, centre, size, material in PIECES]
    return B.walled_yard() + pieces + [
        B.zone("Floodlight", "visibilty", pool, size,
               [B.marker("Lamp", "cylinder", [0, -0.95, 0], [size[0], 0.02, size[2]], "Goal")]),
        B.scene_look.lamp("FloodLamp", (2.6, 0, 5.6), (-1.2, 1.4),
                          light=dict(intensity=4.5, range=9, spotAngle=80, shadows=True)),
    ]


def guards(B):
    return [
        # The second yard, east to west and back along its middle.
        B.patrol(3, "Patrol1", [[-9, 0, -2], [14, 0, -2]], [2, 2]),
        # The third yard's east half, up and down beside the forklift.
        B.patrol(3, "Patrol2", [[6, 0, 8], [16, 0, 8], [16, 0, 17], [6, 0, 17]], [1, 1, 1, 1], loop="loop",
                 closed=True),
        # The north-west corner: he stands and sweeps the yard toward the gate.
        B.scene_gunfire.posted_guard("Lookout", [-15, 0, 17], 135, {}),
    ]
