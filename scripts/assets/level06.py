"""Level 6, "Steal Files From Office": an office building watched by cameras.

    south  the forecourt: planters, a floodlit fountain on the east side; a camera on the
           building's front watches the west of the court.
    middle the lobby behind the front doorway (the crime music starts as the agent steps
           in): a guard walks it end to end past the reception counter, a camera in its
           east wall watches the counter, a skylight lights its west end.
    north  the open-plan office, entered by a doorway at its west end: a guard walks its
           middle north and south, a camera on the north wall watches the east half; the
           director's office in the north-west corner, its door in the partition, holds
           the files and the terminal that copies them.

The way: straight up the court (clear of its camera), crouch in the doorway, wait for
the lobby's guard to walk off east, creep north-west across the lobby to the office
doorway, up the office's west side and in through the director's door to his terminal.
Positions are local to the level's centre; north is +z.
"""
import office
import scene_look

SPAWN = [0, -17, 0]
TERMINAL = (-15, 18.4)       # the director's terminal; its zone lies 2 units south of it
LOBBY_Z = 3                  # the lobby guard's beat
OFFICE_DOOR_X = -6           # the doorway from the lobby into the open-plan office
DIRECTOR_DOOR_Z = 15         # the director's door in the partition at x -10



def guards(B):
    return [
        # The lobby, end to end past the reception counter.
        B.patrol(6, "Patrol1", [[-16, 0, LOBBY_Z], [16, 0, LOBBY_Z]], [1, 1]),
        # The open-plan office, north and south between the desks.
        B.patrol(6, "Patrol2", [[4, 0, 10], [4, 0, 18]], [1.5, 1.5]),
        # The forecourt's east side, past the fountain.
        B.patrol(6, "Patrol3", [[13, 0, -17], [13, 0, -5]], [2, 2]),
    ]


def layout(B):
    o = office
    desks = [(x, z) for x in (0, 8, 14) for z in (11.5, 16)]
    return [
        *o.outer_walls(B),
        # The forecourt.
        o.wall(B, "GateWall", [4, -20], [4, -12]),
        o.plant(B, "Planter1", -3, -10),
        o.plant(B, "Planter2", 3, -10),
        o.plant(B, "Planter3", -3, -5),
        o.plant(B, "Planter4", 3, -5),
        B.box("Fountain", [8, 0.4, -11], [3, 0.8, 3], "Concrete"),
        *o.lit_patch(B, "FountainLight", 8, -11, 7, 7, lamp_at=(4.6, -14.6)),
        o.security_camera(B, "CourtCamera", -14, -2.6, 180),
        # The front, the lobby and its skylight.
        *o.wall_with_gaps(B, "FrontWall", [-20, -2], [20, -2], [(0, 3)]),
        *o.lit_patch(B, "Skylight", -13, 5, 5, 5, lamp_at=(-16.2, 1.6)),
        o.security_camera(B, "LobbyCamera", 19.6, 5, 270),
        # The open-plan office behind the lobby's north wall, and the director's room.
        *o.wall_with_gaps(B, "OfficeWall", [-20, 8], [20, 8], [(OFFICE_DOOR_X, 3)]),
        *o.wall_with_gaps(B, "Partition", [-10, 8], [-10, 20], [(DIRECTOR_DOOR_Z, 3)]),
        *[o.desk(B, "Desk%d" % (k + 1), x, z, 0) for k, (x, z) in enumerate(desks)],
        o.cabinets(B, "OfficeCabinets", 17.5, 9, count=4, along_x=False),
        o.security_camera(B, "OfficeCamera", 8, 19.6, 180),
        # The director's office: his desk, the files, the terminal.
        o.desk(B, "DirectorDesk", -15, 12, 0),
        o.cabinets(B, "Files", -19.4, 9.5, count=3, along_x=False),
        *B.terminal("filesteal", *TERMINAL),
    ]


def lamps(B):
    return [
        scene_look.lamp("CourtLamp", (-6, 0, -16), (0.7, 0), light=dict(intensity=2.2, range=9)),
        office.ceiling_light(B, "LobbyLight1", 0, 3, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "LobbyLight2", 10, 3, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "OfficeLight1", 2, 13),
        office.ceiling_light(B, "OfficeLight2", 12, 13),
        office.ceiling_light(B, "DirectorLight", -15, 15, colour="#FFE2B8", intensity=2.0),
    ]
