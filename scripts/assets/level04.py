"""Level 4, "Transfer private Data": the ground floor of a firm at night.

    south  the lobby: the agent comes in by the entrance (the spawn), past the reception
           desk; the display by the west wall stands under a bright spot (a lit patch).
    middle a corridor across the building, behind the lobby's doorway, walked end to end
           by one guard; filing cabinets stand along it.
    north  the records office behind a locked door in a recess of the corridor's north
           wall (the red lamp over it); its data terminal stands in the north-east corner.

The way: up the lobby to its doorway, wait there for the guard to walk off, crouch
(under his gaze) across to the door, pick the lock, slip in and transfer the data.
Positions are local to the level's centre; north is +z.
"""
import office
import scene_look

SPAWN = [0, -17, 0]
LOCKED_DOOR = (6, "y")       # the records office's wall, with its door at x 0
TERMINAL = (8, 17)           # the data terminal; its zone lies 2 units south of it
CORRIDOR_Z = 0.5             # the guard's beat


def guards(B):
    # One guard walks the corridor end to end (1.6 units a second), stopping 2 s at each end.
    return [B.patrol(4, "Patrol1", [[-15, 0, CORRIDOR_Z], [15, 0, CORRIDOR_Z]], [2, 2])]


def layout(B):
    o = office
    return [
        *o.outer_walls(B),
        # The lobby and its doorway into the corridor.
        *o.wall_with_gaps(B, "LobbyWall", [-20, -5], [20, -5], [(0, 3)]),
        B.box("ReceptionDesk", [7, 0.55, -11], [6, 1.1, 1.2], "Prop"),
        B.box("ReceptionBack", [7, 1.2, -14.5], [8, 2.4, 0.3], "Wall"),
        o.plant(B, "PlantWest", -2.6, -7.2),
        o.plant(B, "PlantEast", 2.6, -7.2),
        B.box("Display", [-17, 1, -12], [1, 2, 4], "Metal"),
        *o.lit_patch(B, "DisplaySpot", -12, -12, 6, 6, lamp_at=(-15.6, -8.6)),
        # The corridor: cabinets along the north wall, the door in its recess.
        o.cabinets(B, "CabinetsWest", -14, 5.3, count=4),
        o.cabinets(B, "CabinetsEast", 8, 5.3, count=4),
        o.wall(B, "RecessWest", [-2.3, 3.8], [-2.3, 6]),
        o.wall(B, "RecessEast", [2.3, 3.8], [2.3, 6]),
        # The records office.
        o.desk(B, "Desk1", -12, 10, 0),
        o.desk(B, "Desk2", -8, 10, 0),
        o.desk(B, "Desk3", -12, 14.5, 180),
        o.desk(B, "Desk4", -8, 14.5, 180),
        o.cabinets(B, "RecordsWest", -19.4, 8, count=6, along_x=False),
        o.cabinets(B, "RecordsNorth", -6, 19.4, count=8),
        *B.terminal("datatransfering", *TERMINAL),
        B.box("ServerRack1", [13, 1, 18.8], [1.2, 2, 1], "Metal"),
        B.box("ServerRack2", [14.4, 1, 18.8], [1.2, 2, 1], "Metal"),
    ]


def lamps(B):
    """Night lighting: lamps under the ceilings, the red lamp over the locked door."""
    return [
        office.ceiling_light(B, "LobbyLight1", -6, -15),
        office.ceiling_light(B, "LobbyLight2", 6, -8),
        office.ceiling_light(B, "CorridorLight1", -10, 0.5, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "CorridorLight2", 10, 0.5, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "OfficeLight1", -10, 12),
        office.ceiling_light(B, "OfficeLight2", 8, 14, colour="#B8FFD8", intensity=2.2),
        scene_look.wall_light("DoorLamp", (0, 2.8, LOCKED_DOOR[0] - 0.3), facing_z=-1, colour="#FF8A70"),
    ]
