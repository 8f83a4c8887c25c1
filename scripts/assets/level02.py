"""Level 2, "Take Out Sniper": a walled depot yard on grass. In its north half stand a
brick warehouse (roof at 5.2) with a garage against its east side (roof at 3); on the
warehouse's south edge a water-tank stand (6.7) is the sniper's perch. He faces south and
looks down on the yard: his eye sweeps a band of the open ground ahead of the warehouse,
so whoever crosses the middle of the yard is seen.

The way up keeps out of his sight: along the east fence behind the hedges and crates, up
the ladder on the garage's east face, across the garage roof, the climb onto the
warehouse roof behind him, and the short ladder onto the stand at his back, where the
goal zone is. Positions are local to the level's centre; north is +z. Every piece is a
direct child of the level, so the corner map draws it.
"""

SPAWN = [0, -15, 0]

# The sniper on his perch, facing south, his eye pitched down onto the yard: with the
# eye 8.35 above the ground and 25 degrees down, his 20-unit ray meets a standing agent
# between about 13.5 and 18 units ahead, across a 120-degree fan.
SNIPER_AT = [-3, 6.7, 6.8]
SNIPER_EYE_PITCH = 25

# The goal zone on the stand, behind him: its 3 x 3 volume ends short of the ladder's foot
# on the warehouse roof, so only the climb reaches it, and short of the sniper himself (a
# guard standing in a trigger costs the physics a contact every step).
GOAL = [-3, 7.7, 9.0]

ROOF = 5.2         # the warehouse roof
GARAGE_ROOF = 3.0
STAND_TOP = 6.7

# Inside the walled 40 x 40 yard (make_scenes.walled_yard): (name, centre, size, material)
PIECES = [
    # The warehouse, the garage against it, the water-tank stand on the warehouse's edge.
    ("Warehouse", [-3, ROOF / 2, 11], [14, ROOF, 10], "Brick"),
    ("Garage", [8, GARAGE_ROOF / 2, 12], [8, GARAGE_ROOF, 8], "Concrete"),
    ("TankStand", [-3, (ROOF + STAND_TOP) / 2, 8.25], [4, STAND_TOP - ROOF, 4.5], "Metal"),
    ("WaterTank", [-8, ROOF + 1.2, 9], [2.4, 2.4, 2.4], "Metal"),
    ("RoofVent1", [-8, ROOF + 0.4, 13], [1.2, 0.8, 1.2], "Metal"),
    ("RoofVent2", [1.5, ROOF + 0.4, 11], [1.2, 0.8, 1.2], "Metal"),
    # The open yard in front of the warehouse: a few things that stop nothing of his view.
    ("Pallets1", [-6, 0.25, -4], [1.6, 0.5, 1.6], "Prop"),
    ("Pallets2", [3, 0.25, -8], [1.6, 0.5, 1.6], "Prop"),
    ("Trailer", [-12, 1.1, -10], [2.4, 2.2, 6], "Scenery"),
    ("Shed", [-15, 1.3, 10], [5, 2.6, 6], "Brick"),
    # The east fence walk: hedges and crates from the gate corner up to the garage.
    ("Hedge1", [14, 0.8, -10], [1, 1.6, 6], "Scenery"),
    ("Hedge2", [14, 0.8, -1], [1, 1.6, 6], "Scenery"),
    ("Crate1", [18, 0.75, 3], [1.5, 1.5, 1.5], "Prop"),
    ("Crate2", [14.5, 0.75, 5], [1.5, 1.5, 1.5], "Prop"),
    ("Crate3", [18.8, 0.75, -5], [1.5, 1.5, 1.5], "Prop"),
]

# The ladders (solid, tagged: touching one shows ACTION) and the climb (a zone).
# A ladder's stiles stand a little over the roof it leads to: the agent steps off with his
# feet above the roof's edge, not against it.
STILES = 0.4
LADDER_A = ([12.15, (GARAGE_ROOF + STILES) / 2, 13], [0.3, GARAGE_ROOF + STILES, 1])             # garage, east
LADDER_B = ([-3, (ROOF + STAND_TOP + STILES) / 2, 10.65], [1, STAND_TOP + STILES - ROOF, 0.3])  # stand, north
CLIMB = ([4.75, GARAGE_ROOF + 1, 14], [1.4, 2, 2])                          # garage roof to warehouse


def ladder(B, name, centre, size):
    rung = B.box(name, centre, size, "LampMetal")
    rung["tag"] = "EnterLadderBottom"
    return rung


def layout(B):
    pieces = [B.box(name, centre, size, material) for name, centre, size, material in PIECES]
    return B.walled_yard() + pieces + [
        ladder(B, "LadderGarage", *LADDER_A),
        ladder(B, "LadderStand", *LADDER_B),
        B.zone("ClimbToRoof", "ClimbUp", *CLIMB),
    ]


def guards(B):
    sniper = B.scene_gunfire.posted_guard("Sniper", SNIPER_AT, 180, {})
    sniper["overrides"].append({"path": "Eye", "rotation": [SNIPER_EYE_PITCH, 0, 0]})
    return [sniper]
