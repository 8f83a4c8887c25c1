"""Level 5, "Disable Secuirty Camera": the security wing of a depot, after hours.

    south  the delivery yard: a guard walks its east side by the parked van, the loading
           dock on the west lies under a floodlight.
    middle the hall behind the yard's doorway: a second guard walks it end to end between
           its pillars, and a camera on its west wall watches the west half.
    north  the camera control room behind an up-and-over door (picked): a camera on the
           east wall watches the monitor wall; the console that switches the cameras off
           stands in the quiet north-west corner.

The way: crouch through the yard and across the hall (under both guards' gaze, out of
the cameras' reach along the middle), pick the lock while the hall's guard walks past,
then west along the control room's south side and up to the console.
Positions are local to the level's centre; north is +z.
"""
import office
import scene_look

SPAWN = [0, -17, 0]
LOCKED_DOOR = (8, "x")       # the control room's wall, with its door at x 0
TERMINAL = (-8, 17)          # the camera console; its zone lies 2 units south of it
HALL_Z = 1                   # the hall guard's beat



def guards(B):
    return [
        # The hall, end to end, a second's stop at each end.
        B.patrol(5, "Patrol1", [[-15, 0, HALL_Z], [15, 0, HALL_Z]], [1, 1]),
        # The yard's east side, by the van.
        B.patrol(5, "Patrol2", [[9, 0, -18], [9, 0, -9]], [2, 2]),
    ]


def layout(B):
    o = office
    return [
        *o.outer_walls(B),
        # The gatehouse wall beside the entrance: the yard's guard never sees the agent
        # come in.
        o.wall(B, "GateWall", [3, -20], [3, -14]),
        # The yard: crates on the dock, the floodlit dock itself.
        B.box("Crate1", [-15, 0.75, -17], [1.5, 1.5, 1.5], "Prop", [0, 20, 0]),
        B.box("Crate2", [-16.5, 0.75, -14.5], [1.5, 1.5, 1.5], "Prop"),
        B.box("Crate3", [4, 0.75, -13], [1.5, 1.5, 1.5], "Prop", [0, 35, 0]),
        B.box("Dock", [-17.5, 0.4, -11], [5, 0.8, 8], "Concrete"),
        *o.lit_patch(B, "DockLight", -10, -12, 6, 6, lamp_at=(-13.6, -8.6)),
        # The building's front with its doorway, and the hall's pillars.
        *o.wall_with_gaps(B, "FrontWall", [-20, -6], [20, -6], [(0, 3)]),
        *[B.box("Pillar%d" % (k + 1), [x, 1.5, z], [0.8, 3, 0.8], "Concrete")
          for k, (x, z) in enumerate([(-7, -2.5), (7, -2.5), (-7, 4.5), (7, 4.5)])],
        o.cabinets(B, "HallCabinetsWest", -16, 7.3, count=4),
        o.cabinets(B, "HallCabinetsEast", 12, 7.3, count=4),
        o.security_camera(B, "HallCamera", -19.6, HALL_Z, 90),
        # The control room: monitors on the east wall (watched), desks, the console.
        B.box("MonitorWall", [19.5, 1.6, 14], [0.6, 2.2, 8], "Metal"),
        o.security_camera(B, "RoomCamera", 19.6, 18.5, 270),
        o.desk(B, "Desk1", 12, 11.5, 90),
        o.desk(B, "Desk2", 12, 16.5, 90),
        o.desk(B, "Desk3", -14, 11, 0),
        o.cabinets(B, "RoomCabinets", -19.4, 10, count=5, along_x=False),
        *B.terminal("cameradisable", *TERMINAL),
    ]


def lamps(B):
    return [
        office.ceiling_light(B, "HallLight1", -10, 1, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "HallLight2", 10, 1, colour="#C8D4FF", intensity=1.4),
        office.ceiling_light(B, "RoomLight1", -8, 13),
        office.ceiling_light(B, "RoomLight2", 14, 14, colour="#9FC8FF", intensity=2.4),
        scene_look.lamp("YardLamp", (6, 0, -19), (0, 0.7), light=dict(intensity=2.2, range=9)),
        scene_look.wall_light("DoorLamp", (0, 2.8, LOCKED_DOOR[0] - 0.3), facing_z=-1, colour="#FF8A70"),
    ]
