"""Level 9, "Secure the Agent": a prison compound at dusk.

The captured agent sits in the last cell of the cell block in the north-west. Once the
objective is closed he makes his way along the block's corridor, out of its door and
across the floodlit yard, down the east side and out of the south-east gate to the van.
Three guards stand posted in the yard facing the block, and a fourth holds the watchtower
in the north-east corner behind its parapet, out of reach. The moment the runner steps
into the yard every guard still standing opens fire on him; four guns kill him before he
reaches the gate, the tower's alone cannot. So the agent, who comes in from the south
with the crates for cover, has the time of the runner's walk down the corridor to take
the yard guards down from behind (a punch at the head, then a kick) without walking into
their sight.

Everything here is local to the level's centre. The guards, the runner's path and the
zones he runs through are in scene_gunfire.py; this module is the place itself.
"""
import scene_look

# The agent comes in at the south wall, facing north over the yard.
SPAWN = [0, -17, 0]
# The guide arrows lead behind the first yard guard; the map marks the block's door, where
# the runner comes out into the yard.
ARROWS_TO = [-9, 1, 1]
GUIDE_TO = [-2, 1, 11]

WALL_H = 3.0
BLOCK_H = 4.0


def wall(B, name, x0, z0, x1, z1, material, height=WALL_H, thickness=0.5):
    """A straight wall of the compound from (x0, z0) to (x1, z1), one of the two equal."""
    return B.wall(name, x0, z0, x1, z1, height, material, thickness)


def outer_walls(B):
    """The compound's wall, with the gate in the south-east corner (east side, z -20..-14)."""
    return [
        wall(B, "WallNorth", -20, 20, 20, 20, "Concrete"),
        wall(B, "WallSouth", -20, -20, 20, -20, "Concrete"),
        wall(B, "WallWest", -20, -20, -20, 20, "Concrete"),
        wall(B, "WallEast", 20, -14, 20, 20, "Concrete"),
        # The gate posts and the open gate leaf swung back against the outside of the wall.
        B.box("GatePostNorth", [20, 2, -14], [0.8, 4, 0.8], "Metal"),
        B.box("GatePostSouth", [20, 2, -20], [0.8, 4, 0.8], "Metal"),
        B.box("GateLeaf", [20.6, 1.5, -11], [0.15, 3, 5.6], "Barrier"),
    ]


def cell_block(B):
    """The block: a corridor along its south side, three cells north of it; the runner's
    cell is the west one, its door the gap in its south wall at x -16..-14."""
    return [
        # The block's walls (the compound's north and west walls close it there).
        wall(B, "BlockWallSouth", -20, 9, -2, 9, "Brick", BLOCK_H),
        wall(B, "BlockWallEast", -2, 13, -2, 20, "Brick", BLOCK_H),
        B.box("BlockDoorLintel", [-2, BLOCK_H - 0.4, 11], [0.5, 0.8, 4], "Brick"),
        B.box("BlockRoof", [-11, BLOCK_H + 0.1, 14.5], [18.5, 0.2, 11.5], "Concrete"),
        # Cells: bars toward the corridor, walls between them.
        B.box("CellWallEast", [-11.5, 1.5, 16.5], [0.4, 3, 7], "Barrier"),
        B.box("CellWallSouthWest", [-18, 1.5, 13], [4, 3, 0.4], "Barrier"),
        B.box("CellWallSouthEast", [-12.75, 1.5, 13], [2.5, 3, 0.4], "Barrier"),
        B.box("CellBars2", [-6.75, 1.5, 13], [9.5, 3, 0.4], "Barrier"),
        B.box("CellWall2", [-6.75, 1.5, 16.5], [0.4, 3, 7], "Brick"),
        B.box("Bunk1", [-18.6, 0.3, 18.6], [2, 0.6, 1], "Prop"),
        B.box("Bunk2", [-9.5, 0.3, 18.6], [2, 0.6, 1], "Prop"),
        B.box("Bunk3", [-4.5, 0.3, 18.6], [2, 0.6, 1], "Prop"),
        # The corridor's lamps: the runner walks from light to light.
        scene_look.wall_light("CorridorLamp1", (-15, 3.2, 9.4), facing_z=1, colour="#FFE2B0", reach=7),
        scene_look.wall_light("CorridorLamp2", (-7, 3.2, 9.4), facing_z=1, colour="#FFE2B0", reach=7),
        scene_look.wall_light("BlockDoorLamp", (-1.6, 3.3, 11), facing_z=1, colour="#FF8A70", reach=8),
    ]


def watchtower(B):
    """The north-east tower: a platform 3.5 high, walled by a parapet that keeps the
    guard's eyes in (he fires over it, he does not look over it)."""
    x, z, top = 16, 16, 3.5
    return [
        B.box("TowerBase", [x, top / 2, z], [5, top, 5], "Concrete"),
        B.box("ParapetSouth", [x, top + 0.9, z - 2.3], [5, 1.8, 0.4], "Metal"),
        B.box("ParapetWest", [x - 2.3, top + 0.9, z], [0.4, 1.8, 5], "Metal"),
        B.box("ParapetNorth", [x, top + 0.9, z + 2.3], [5, 1.8, 0.4], "Metal"),
        B.box("ParapetEast", [x + 2.3, top + 0.9, z], [0.4, 1.8, 5], "Metal"),
        B.box("TowerRoof", [x, top + 3.2, z], [5.4, 0.2, 5.4], "Metal"),
        B.box("TowerPost1", [x - 2.4, top + 2.4, z - 2.4], [0.2, 1.4, 0.2], "Metal"),
        B.box("TowerPost2", [x + 2.4, top + 2.4, z - 2.4], [0.2, 1.4, 0.2], "Metal"),
        B.box("TowerPost3", [x - 2.4, top + 2.4, z + 2.4], [0.2, 1.4, 0.2], "Metal"),
        B.box("TowerPost4", [x + 2.4, top + 2.4, z + 2.4], [0.2, 1.4, 0.2], "Metal"),
    ]


def yard(B):
    """Cover for the agent's way in (crates and a low wall in the south half) and the
    van at the gate. The yard north of the guards, where the runner crosses, is open."""
    crates = [([-14, -9], 0), ([-12.4, -9.3], 15), ([-5, -7], 0), ([6, -8], 30), ([7.6, -7.5], 0),
              ([12, -3], 10), ([-15, -1], 0), ([-15, 0.6], 0)]
    pieces = [B.box("Crate%d" % (i + 1), [x, 0.75, z], [1.5, 1.5, 1.5], "Prop", [0, yaw, 0])
              for i, ((x, z), yaw) in enumerate(crates)]
    pieces += [
        B.box("LowWall", [-3, 0.6, -3], [6, 1.2, 0.4], "Concrete"),
        B.box("Barrels", [4, 0.6, -2.5], [1.2, 1.2, 1.2], "Metal"),
        # The van waiting outside the gate, its back doors open toward the yard.
        B.box("Van", [24, 1.2, -17], [2.6, 2.4, 5.2], "PoliceCar"),
        B.box("VanCabin", [24, 0.9, -20.3], [2.6, 1.8, 1.4], "Metal"),
        B.box("ExitFloor", [23.5, -0.1, -17], [7, 0.2, 6], "Asphalt"),
    ]
    return pieces


def layout(B):
    return [B.box("Floor", [0, -0.1, 0], [40, 0.2, 40], "Floor"),
            *outer_walls(B), *cell_block(B), *watchtower(B), *yard(B)]


def lamps(B):
    """The yard's floodlights: over the runner's crossing (the guards' field of fire), the
    gate, and a dim one at the agent's corner of the yard."""
    flood = dict(color="#E8F0FF", intensity=4.2, range=14, spotAngle=100, shadows=True)
    return [
        scene_look.lamp("FloodBlockDoor", (1, 0, 13.5), (0, -1.2), height=5, light=flood),
        scene_look.lamp("FloodEast", (17.5, 0, 5), (-1.2, 0), height=5, light=flood),
        scene_look.lamp("GateLamp", (18, 0, -12.5), (0, -1.2), light=dict(color="#FFB070", shadows=True)),
        scene_look.lamp("Lamp1", (-17, 0, -17), (0.7, 0.7), light=dict(intensity=1.6)),
    ]
