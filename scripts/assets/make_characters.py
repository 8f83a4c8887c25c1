"""Models the people of the game with Blender and writes them as skinned binary glTF files
into assets/models/ (Agent, Guard, Prisoner, Dummy .glb). Run headless; the files are
committed, so building and testing the game never needs Blender:

    blender -b --factory-startup --python scripts/assets/make_characters.py [-- ASSETS_DIR]

Every person is skinned to the humanoid skeleton of humanoid.py: one joint a bone, named
like the bone and standing where the bone stands at rest, so the bone objects the
character kit animates (and hangs hit boxes and held items on) carry the mesh with them.
The body is made of rounded pieces, each bound to its bone; where a limb meets its parent
the piece's top blends into the parent bone, so elbows, knees and shoulders bend instead
of breaking apart. The agent's file also holds a short clip ("Wave") that the loader's
tests read. Sizes are metres; the person stands on the origin facing +Z in the game
(Blender's -Y). Blender's skinned export writes the same file layout each run but not the
same bytes of vertex data (its order of equal vertices varies): commit the files again only
when the models change.
"""
import math
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import humanoid  # noqa: E402
from make_models import material  # noqa: E402


def assets_dir():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[0] if argv else os.path.join(HERE, "..", "..", "assets")


def rest_positions():
    """Each bone's position at rest relative to the body's origin, in game coordinates."""
    out = {}
    for name, parent, offset, _, _ in humanoid.BONES:
        base = out[parent] if parent else (0.0, 0.0, 0.0)
        out[name] = tuple(b + o for b, o in zip(base, offset))
    return out


REST = rest_positions()
PARENT = {b[0]: b[1] for b in humanoid.BONES}


def to_blender(p):
    # The game is left-handed (x right, y up, z forward); the loader mirrors glTF's x to get
    # there, and glTF is Blender with y up: game (x, y, z) is Blender (-x, -z, y).
    x, y, z = p
    return (-x, -z, y)


class Body:
    """The pieces of one person; each piece remembers its bone and how its vertices blend."""

    def __init__(self):
        self.pieces = []

    def piece(self, kind, bone, size, centre, mat, blend=0.0, rotation=(0, 0, 0), segments=12):
        """A rounded piece of `size` (game metres, x y z) at `centre` (relative to the bone's
        rest position, game axes). `blend`: the top of the piece, this many metres deep,
        shares its weight with the parent bone (0: bound to its bone alone)."""
        at = tuple(r + c for r, c in zip(REST[bone], centre))
        loc = to_blender(at)
        sx, sy, sz = size
        if kind == "sphere":
            bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=max(6, segments // 2), radius=0.5,
                                                 location=loc)
        elif kind == "cylinder":
            bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=0.5, depth=1, location=loc)
        else:
            bpy.ops.mesh.primitive_cube_add(size=1, location=loc)
        o = bpy.context.object
        o.scale = (sx, sz, sy)
        o.rotation_euler = tuple(math.radians(r) for r in (rotation[0], -rotation[2], rotation[1]))
        bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
        if kind == "box":
            # A soft bevel: clothes and boots are not sharp boxes.
            mod = o.modifiers.new("bevel", "BEVEL")
            mod.width = min(sx, sy, sz) * 0.25
            mod.segments = 2
            bpy.ops.object.modifier_apply(modifier="bevel")
        if kind == "cylinder" and segments >= 8:
            # Rounded ends: pull the cap rings in a little.
            mod = o.modifiers.new("bevel", "BEVEL")
            mod.width = min(sx, sz) * 0.3
            mod.segments = 2
            bpy.ops.object.modifier_apply(modifier="bevel")
        o.data.materials.append(mat)
        self.pieces.append((o, bone, blend, at[1] + sy / 2))
        return o


def build(name, body, out, wave=False):
    # The armature: a joint a bone at its rest position, every joint unrotated at rest
    # (the game's bones rest unrotated too).
    bpy.ops.object.armature_add(location=(0, 0, 0))
    arm = bpy.context.object
    arm.name = name + "Rig"
    bpy.ops.object.mode_set(mode="EDIT")
    eb = arm.data.edit_bones
    for b in list(eb):
        eb.remove(b)
    for bone, parent, _, _, _ in humanoid.BONES:
        e = eb.new(bone)
        head = to_blender(REST[bone])
        e.head = head
        e.tail = (head[0], head[1], head[2] + 0.08)
        e.roll = 0
        if parent:
            e.parent = eb[parent]
            e.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")

    # One mesh: every piece weighted to its bone (and its top blended into the parent's).
    for o, bone, blend, top in body.pieces:
        groups = {b[0]: o.vertex_groups.new(name=b[0]) for b in humanoid.BONES}
        parent = PARENT[bone]
        for v in o.data.vertices:
            height = o.location.z + v.co.z  # Blender z is the game's up
            share = 0.0
            if blend > 0 and parent:
                share = max(0.0, min(1.0, 1.0 - (top - height) / blend)) * 0.5
            if share > 0:
                groups[parent].add([v.index], share, "REPLACE")
            groups[bone].add([v.index], 1.0 - share, "REPLACE")
    bpy.ops.object.select_all(action="DESELECT")
    for o, _, _, _ in body.pieces:
        o.select_set(True)
    bpy.context.view_layer.objects.active = body.pieces[0][0]
    bpy.ops.object.join()
    mesh = bpy.context.object
    mesh.name = name
    # Vertices in the armature's space: a skinned mesh's own node transform is not used.
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    bpy.ops.object.shade_smooth()
    mod = mesh.modifiers.new("skin", "ARMATURE")
    mod.object = arm
    mesh.parent = arm

    if wave:
        # A short clip for the loader's tests: the right arm raised and waved.
        arm.animation_data_create()
        action = bpy.data.actions.new("Wave")
        arm.animation_data.action = action
        bpy.context.view_layer.objects.active = arm
        bpy.ops.object.mode_set(mode="POSE")
        pb = arm.pose.bones["RightUpperArm"]
        pb.rotation_mode = "XYZ"
        for frame, angle in ((1, 0.0), (13, 150.0), (25, 120.0), (37, 150.0), (49, 0.0)):
            # Raised sideways, out to the right: a turn about the bone's z, which is the
            # body's forward axis at rest.
            pb.rotation_euler = (0.0, 0.0, math.radians(-angle))
            pb.keyframe_insert("rotation_euler", frame=frame)
        bpy.ops.object.mode_set(mode="OBJECT")
        bpy.context.scene.frame_start = 1
        bpy.context.scene.frame_end = 49
        bpy.context.scene.render.fps = 24

    bpy.ops.object.select_all(action="DESELECT")
    mesh.select_set(True)
    arm.select_set(True)
    bpy.ops.export_scene.gltf(filepath=os.path.join(out, name + ".glb"), export_format="GLB", use_selection=True,
                              export_yup=True, export_apply=False, export_skins=True, export_animations=wave,
                              export_def_bones=True, export_all_influences=False, export_morph=False)
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.object.delete()
    for a in list(bpy.data.actions):
        bpy.data.actions.remove(a)


def person(skin, top, trousers, shoes, head_extra=None, chest_extra=None, hands=None, face=True):
    """A body: shirt or jacket `top`, `trousers`, `shoes`, skin colour `skin`."""
    b = Body()
    hand = hands or skin
    # Torso.
    b.piece("cylinder", "Hips", (0.34, 0.2, 0.21), (0, 0.0, 0), trousers)
    b.piece("cylinder", "Spine", (0.31, 0.24, 0.19), (0, 0.1, 0), top, blend=0.06)
    b.piece("cylinder", "Chest", (0.39, 0.28, 0.22), (0, 0.12, 0), top, blend=0.06)
    b.piece("sphere", "Chest", (0.44, 0.12, 0.22), (0, 0.24, 0), top)  # shoulders
    # Head and neck.
    b.piece("cylinder", "Neck", (0.1, 0.1, 0.1), (0, 0.04, 0), skin, blend=0.03)
    b.piece("sphere", "Head", (0.2, 0.25, 0.23), (0, 0.12, 0.01), skin, segments=16)
    if face:
        b.piece("box", "Head", (0.035, 0.05, 0.04), (0, 0.1, 0.12), skin)  # nose
        dark = material("Eye", (0.03, 0.03, 0.03), roughness=0.3)
        for x in (-0.045, 0.045):
            b.piece("sphere", "Head", (0.03, 0.02, 0.02), (x, 0.14, 0.11), dark, segments=8)
    if head_extra:
        head_extra(b)
    if chest_extra:
        chest_extra(b)
    # Arms and legs: each segment's top blends into the bone above it.
    for side, sx in (("Left", -1), ("Right", 1)):
        b.piece("cylinder", side + "UpperArm", (0.1, 0.3, 0.1), (0, -0.14, 0), top, blend=0.06)
        b.piece("cylinder", side + "LowerArm", (0.09, 0.28, 0.09), (0, -0.13, 0), top, blend=0.06)
        b.piece("sphere", side + "Hand", (0.08, 0.12, 0.05), (0, -0.05, 0), hand, segments=10)
        b.piece("cylinder", side + "UpperLeg", (0.15, 0.46, 0.15), (0, -0.2, 0), trousers, blend=0.08)
        b.piece("cylinder", side + "LowerLeg", (0.12, 0.44, 0.12), (0, -0.2, 0), trousers, blend=0.08)
        b.piece("box", side + "Foot", (0.11, 0.08, 0.26), (0, -0.02, 0.05), shoes)
    return b


def main():
    out = os.path.join(assets_dir(), "models")
    os.makedirs(out, exist_ok=True)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    skin = material("Skin", (0.78, 0.55, 0.42), roughness=0.6)
    dark_skin = material("SkinDark", (0.45, 0.3, 0.22), roughness=0.6)
    hair = material("Hair", (0.06, 0.05, 0.04), roughness=0.8)

    # The agent: a dark tactical jacket, black trousers and gloves.
    jacket = material("AgentJacket", (0.07, 0.08, 0.09), roughness=0.55)
    black = material("AgentTrousers", (0.03, 0.03, 0.035), roughness=0.7)
    boots = material("Boots", (0.02, 0.02, 0.02), roughness=0.5)
    strap = material("Strap", (0.18, 0.15, 0.1), roughness=0.6)

    def agent_hair(b):
        b.piece("sphere", "Head", (0.21, 0.14, 0.23), (0, 0.19, -0.005), hair, segments=16)

    def agent_straps(b):
        b.piece("box", "Chest", (0.41, 0.04, 0.23), (0, 0.05, 0), strap)
        b.piece("box", "Hips", (0.35, 0.05, 0.215), (0, 0.07, 0), strap)
    build("Agent", person(skin, jacket, black, boots, agent_hair, agent_straps, hands=black), out, wave=True)

    # A guard in uniform: blue shirt with a badge, navy trousers, belt, peaked cap.
    shirt = material("GuardShirt", (0.16, 0.24, 0.42), roughness=0.7)
    navy = material("GuardTrousers", (0.05, 0.07, 0.14), roughness=0.7)
    belt = material("GuardBelt", (0.02, 0.02, 0.02), roughness=0.4)
    badge = material("GuardBadge", (0.85, 0.68, 0.2), roughness=0.3, metallic=0.8)
    cap = material("GuardCap", (0.04, 0.05, 0.1), roughness=0.5)

    def guard_cap(b):
        b.piece("cylinder", "Head", (0.23, 0.08, 0.25), (0, 0.22, 0), cap, segments=16)
        b.piece("box", "Head", (0.18, 0.015, 0.09), (0, 0.185, 0.13), belt)  # peak
        b.piece("box", "Head", (0.06, 0.04, 0.01), (0, 0.23, 0.127), badge)

    def guard_badge(b):
        b.piece("box", "Chest", (0.05, 0.06, 0.02), (-0.1, 0.17, 0.11), badge)
        b.piece("box", "Hips", (0.35, 0.05, 0.215), (0, 0.07, 0), belt)
        b.piece("box", "Hips", (0.06, 0.12, 0.06), (0.19, 0.0, 0.0), belt)  # holster
    build("Guard", person(skin, shirt, navy, boots, guard_cap, guard_badge), out)

    # The captured agent: an orange prison overall.
    overall = material("PrisonerOverall", (0.85, 0.33, 0.06), roughness=0.8)
    shoes = material("PrisonerShoes", (0.85, 0.85, 0.82), roughness=0.7)

    def short_hair(b):
        b.piece("sphere", "Head", (0.205, 0.12, 0.225), (0, 0.2, -0.01), hair, segments=16)
    build("Prisoner", person(dark_skin, overall, overall, shoes, short_hair), out)

    # A training dummy: stitched canvas, no face, a target on its chest.
    canvas = material("DummyCanvas", (0.62, 0.5, 0.32), roughness=0.9)
    seam = material("DummySeam", (0.35, 0.27, 0.16), roughness=0.9)
    target = material("DummyTarget", (0.75, 0.08, 0.06), roughness=0.6)

    def dummy_target(b):
        b.piece("cylinder", "Chest", (0.16, 0.02, 0.16), (0, 0.13, 0.11), target, rotation=(90, 0, 0), segments=16)
        b.piece("box", "Hips", (0.35, 0.04, 0.215), (0, 0.07, 0), seam)
    build("Dummy", person(canvas, canvas, canvas, seam, None, dummy_target, face=False), out)


main()
