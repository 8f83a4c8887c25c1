"""Level 1, "Hack Security System": a company's car park at night and the office block
behind it. The agent comes in at the south gate, crosses the car park between parked vans
and crates (the lamp-lit bay on the east side is where the visibility meter fills), hacks
the security door in the middle of the block's front wall, and walks up the lobby into the
security office, where the terminal stands against the far desk row. Server room to the
west, locker room to the east.

The front wall, the security door, the terminal, the lit bay and the low wall to vault are
the agent's zones (make_scenes.agent_zones); this module is the place around them.
Positions are local to the level's centre; north is +z. Every piece is a direct child of the
level, so the corner map draws it.
"""

# The agent starts at the gate, facing the block.
SPAWN = [0, -15, 0]

# (name, centre, size, material): boxes that are walls, furniture and cover.
YARD = [
    ("Floor", [0, -0.1, 0], [40, 0.2, 40], "Floor"),
    ("WallNorth", [0, 1.5, 20], [40, 3, 0.5], "Wall"),
    ("WallEast", [20, 1.5, 0], [0.5, 3, 40], "Wall"),
    ("WallWest", [-20, 1.5, 0], [0.5, 3, 40], "Wall"),
    # The south fence with its gate: the agent starts in the gap.
    ("WallSouthWest", [-11.5, 1.5, -20], [17, 3, 0.5], "Wall"),
    ("WallSouthEast", [11.5, 1.5, -20], [17, 3, 0.5], "Wall"),
    ("GatePostWest", [-3, 1.75, -20], [0.6, 3.5, 0.6], "Metal"),
    ("GatePostEast", [3, 1.75, -20], [0.6, 3.5, 0.6], "Metal"),
    # The car park: two rows of parked vans either side of the drive, kerbs, a barrier arm.
    ("VanWest1", [-7, 0.9, -13], [2.2, 1.8, 4.6], "Scenery"),
    ("VanWest2", [-7, 0.9, -7.5], [2.2, 1.8, 4.6], "Scenery"),
    ("VanEast1", [5, 0.9, -15], [2.2, 1.8, 4.6], "Scenery"),
    ("KerbWest", [-4.2, 0.08, -9], [0.3, 0.16, 14], "Concrete"),
    ("KerbEast", [3.2, 0.08, -16], [0.3, 0.16, 6], "Concrete"),
    ("BarrierBox", [-2.6, 0.6, -17.5], [0.6, 1.2, 0.6], "Metal"),
    ("BarrierArm", [-1.2, 1.05, -17.5], [2.8, 0.12, 0.12], "SignalRed"),
    # A skip and pallets by the west fence, the guard hut at the gate.
    ("Skip", [-16, 0.8, -15], [3, 1.6, 2], "Metal"),
    ("GuardHut", [-16.5, 1.4, 0], [4, 2.8, 3], "Wall"),
    ("Crate1", [-10, 0.75, 0], [1.5, 1.5, 1.5], "Prop"),
    ("Crate2", [-8, 0.75, 1.5], [1.5, 1.5, 1.5], "Prop"),
    ("Crate3", [13, 0.75, -2], [1.5, 1.5, 1.5], "Prop"),
    ("Bollard1", [-1.8, 0.5, 1], [0.3, 1, 0.3], "Metal"),
    ("Bollard2", [1.8, 0.5, 1], [0.3, 1, 0.3], "Metal"),
]

# The office block north of its front wall (z 4): lobby, security office, server room,
# locker room. The block has no roof, so the camera follows the agent inside.
BLOCK = [
    ("LobbyWallWest", [-2.5, 1.5, 6.6], [0.3, 3, 4.7], "Wall"),
    ("LobbyWallEast", [2.5, 1.5, 6.6], [0.3, 3, 4.7], "Wall"),
    ("OfficeSouthWallWest", [-5.25, 1.5, 9], [5.5, 3, 0.3], "Wall"),
    ("OfficeSouthWallEast", [5.25, 1.5, 9], [5.5, 3, 0.3], "Wall"),
    # The office's side walls, each with a doorway (z 15 to 17) into the wing beyond.
    ("OfficeWestWallSouth", [-8, 1.5, 12], [0.3, 3, 6], "Wall"),
    ("OfficeWestWallNorth", [-8, 1.5, 18.5], [0.3, 3, 3], "Wall"),
    ("OfficeEastWallSouth", [8, 1.5, 12], [0.3, 3, 6], "Wall"),
    ("OfficeEastWallNorth", [8, 1.5, 18.5], [0.3, 3, 3], "Wall"),
    # The security office: two desk rows and a wall of monitors behind the terminal.
    ("DeskWest", [-5, 0.4, 12.5], [2.6, 0.8, 1.2], "Prop"),
    ("DeskEast", [5, 0.4, 12.5], [2.6, 0.8, 1.2], "Prop"),
    ("DeskRow", [0, 0.4, 16.5], [9, 0.8, 1.2], "Prop"),
    ("MonitorWall", [0, 1.6, 19.5], [9, 1.6, 0.3], "Metal"),
    # The server room (west wing): racks in two rows.
    ("Rack1", [-12, 1.1, 8], [1, 2.2, 4], "Metal"),
    ("Rack2", [-16, 1.1, 8], [1, 2.2, 4], "Metal"),
    ("Rack3", [-12, 1.1, 15], [1, 2.2, 4], "Metal"),
    ("Rack4", [-16, 1.1, 15], [1, 2.2, 4], "Metal"),
    # The locker room (east wing): lockers along the walls, a bench.
    ("Lockers1", [19.2, 1, 11], [0.8, 2, 8], "Metal"),
    ("Lockers2", [14, 1, 19.2], [8, 2, 0.8], "Metal"),
    ("Bench", [14, 0.25, 11], [4, 0.5, 0.8], "Prop"),
]


def layout(B):
    # The block's tiled floor is drawn only: no step for the agent at the door.
    return [B.box(name, centre, size, material) for name, centre, size, material in YARD + BLOCK] + [
        B.marker("OfficeFloor", "box", [0, 0.01, 12], [39, 0.02, 15.5], "Tiles")]
