"""Level 10, "Reach to the Helipad": a container port at the foot of the helipad tower.

The agent comes in at the south-west corner. The west lane runs north between the
compound wall and a row of containers, the north lane east between the warehouse and the
stacked containers, and at its end the lane opens onto the floodlit loading yard: the
freight lift stands in the middle of it, the helipad tower north of it and the guard post
on its east wall walk. Stepping out of the lane into the yard draws the post's fire; from
there it is a dash south round the warehouse's corner, east to the lift, the ride up
and the last steps across the pad, with the guns going all the while.

Everything here is local to the level's centre. The elevator, its crush volume and the
helipad's goal are in make_scenes.agent_zones, the guard post and its firing zone in
scene_gunfire.py; this module is the place itself.
"""
import scene_look

# The agent comes in at the south-west corner, facing north up the west lane.
SPAWN = [-15, -17, 0]
# The guide arrows point up the lane (the elevator is round two corners).
ARROWS_TO = [-15, 1, 6]

CONTAINER_H = 2.6


def box(B, name, centre, size, material, yaw=None):
    x, z = centre
    return B.box(name, [x, size[1] / 2, z], list(size), material, [0, yaw, 0] if yaw else None)


def walls(B):
    return [
        box(B, "WallNorth", (0, 20), (40, 3, 0.5), "Concrete"),
        box(B, "WallSouth", (0, -20), (40, 3, 0.5), "Concrete"),
        box(B, "WallWest", (-20, 0), (0.5, 3, 40), "Concrete"),
        box(B, "WallEast", (20, 0), (0.5, 3, 40), "Concrete"),
    ]


def lanes(B):
    """The containers that make the two lanes, and the warehouse between them and the yard."""
    h = CONTAINER_H
    west_row = [("ContainerW1", (-10.7, -16.5), (2.6, h, 7)), ("ContainerW2", (-10.7, -10), (2.6, h, 6)),
                ("ContainerW3", (-10.7, -4), (2.6, h, 6)), ("ContainerW4", (-10.7, 1.3), (2.6, h, 4.6))]
    north_row = [("ContainerN1", (-16, 13), (8, h, 2.6)), ("ContainerN2", (-8, 13), (8, h, 2.6)),
                 ("ContainerN3", (0, 13), (8, h, 2.6)), ("ContainerN4", (6, 13), (4, h, 2.6))]
    pieces = [box(B, n, c, s, "Metal") for n, c, s in west_row + north_row]
    pieces += [
        # A second tier on the north row: the lane reads as a canyon of steel.
        B.box("ContainerN1Top", [-15, h + h / 2, 13], [6, h, 2.5], "Barrier"),
        B.box("ContainerN3Top", [1, h + h / 2, 13], [6, h, 2.5], "Barrier"),
        # The warehouse fills the middle: the yard is reached round it, not through it.
        box(B, "Warehouse", (-3.7, -5.7), (11.4, 4.5, 16.6), "Brick"),
        B.box("WarehouseRoof", [-3.7, 4.6, -5.7], [12, 0.2, 17.2], "Metal"),
        # Stacks behind the north row (out of reach) and along the west lane for cover.
        B.box("Crate1", [-17.5, 0.75, -8], [1.5, 1.5, 1.5], "Prop", [0, 12, 0]),
        B.box("Crate2", [-18.2, 0.75, -2], [1.5, 1.5, 1.5], "Prop"),
        B.box("Crate3", [-13.2, 0.75, 9.5], [1.5, 1.5, 1.5], "Prop", [0, 30, 0]),
        B.box("Crate4", [-6, 0.75, 10], [1.5, 1.5, 1.5], "Prop"),
        B.box("Crate5", [-10, 0.75, 16.5], [1.5, 1.5, 1.5], "Prop"),
        B.box("Crate6", [3, 0.75, 17], [1.5, 1.5, 1.5], "Prop", [0, 45, 0]),
    ]
    return pieces


def yard(B):
    """The loading yard: the helipad's tower, the lift's shaft (open to the south) and the
    bridge from its head to the pad, and a few pallets for the eye."""
    shaft = [
        B.box("LiftPostSW", [10.6, 4.3, -9.4], [0.25, 8.6, 0.25], "Metal"),
        B.box("LiftPostSE", [13.4, 4.3, -9.4], [0.25, 8.6, 0.25], "Metal"),
        B.box("LiftBackPanel", [12, 4.3, -6.6], [3, 8.6, 0.25], "Metal"),
        B.box("LiftSideWest", [10.6, 4.3, -8], [0.25, 8.6, 3], "Barrier"),
        B.box("LiftSideEast", [13.4, 4.3, -8], [0.25, 8.6, 3], "Barrier"),
        B.box("LiftHead", [12, 8.7, -8], [3.2, 0.3, 3.2], "Metal"),
        B.box("LiftBridge", [12, 7.8, -1.3], [2, 0.2, 10.6], "Metal"),
    ]
    return shaft + [
        box(B, "HelipadTower", (12, 8), (8, 7.5, 8), "Concrete"),
        B.box("PadMarkH1", [10.8, 8.02, 8], [0.4, 0.02, 3], "Goal"),
        B.box("PadMarkH2", [13.2, 8.02, 8], [0.4, 0.02, 3], "Goal"),
        B.box("PadMarkH3", [12, 8.02, 8], [2, 0.02, 0.4], "Goal"),
        B.box("Pallet1", [6.5, 0.3, -17], [1.6, 0.6, 1.2], "Prop"),
        B.box("Pallet2", [17, 0.3, -17.5], [1.6, 0.6, 1.2], "Prop"),
        B.box("Crate7", [7.5, 0.75, -2], [1.5, 1.5, 1.5], "Prop", [0, 20, 0]),
    ]


def layout(B):
    return [B.box("Floor", [0, -0.1, 0], [40, 0.2, 40], "Floor"), *walls(B), *lanes(B), *yard(B)]


def lamps(B):
    """Dim lamps in the lanes, the yard under floodlights, the pad's lamp."""
    flood = dict(color="#E8F0FF", intensity=4.5, range=16, spotAngle=110, shadows=True)
    dim = dict(intensity=1.8, range=8)
    return [
        scene_look.lamp("LaneLamp1", (-18.5, 0, -10), (0.8, 0), light=dim),
        scene_look.lamp("LaneLamp2", (-12.5, 0, 9), (0, -0.8), light=dim),
        scene_look.lamp("FloodYard", (8, 0, -14), (0, 1.2), height=6, light=flood),
        scene_look.lamp("FloodLift", (14.5, 0, -13), (-0.8, 0.8), height=5, light=dict(flood, intensity=3.5)),
        scene_look.wall_light("HelipadLamp", (12, 8.3, 4.2), facing_z=1, colour="#FFFFFF", reach=10),
    ]
