"""Models the props of the levels with Blender and writes them as binary glTF files into
assets/models/ (one NAME.glb a prop). Run headless; the files are committed, so building
and testing the game never needs Blender:

    blender -b --factory-startup --python scripts/assets/make_models.py [-- ASSETS_DIR]

Each prop is a few boxes and cylinders with flat colours (and the crate with the wood
texture of make_textures.py packed in), sized in metres as the levels use them, standing
on the origin (y = 0 is the floor) and facing +Z in the game (Blender's -Y).
"""
import math
import os
import sys

import bpy

HERE = os.path.dirname(os.path.abspath(__file__))


def assets_dir():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[0] if argv else os.path.join(HERE, "..", "..", "assets")


MATERIALS = {}


def material(name, colour, metallic=0.0, roughness=0.6, image=None):
    key = name
    if key in MATERIALS:
        return MATERIALS[key]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*colour, 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if image:
        tex = m.node_tree.nodes.new("ShaderNodeTexImage")
        img = bpy.data.images.load(image)
        img.pack()
        tex.image = img
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    MATERIALS[key] = m
    return m


def part(kind, size, at, mat, rotation=(0, 0, 0), vertices=16):
    """A box or cylinder of `size` (x, y, z in game metres: x right, y up, z forward) with
    its centre at `at` (game coordinates)."""
    # Game (x, y, z) -> Blender (x, -z, y): Blender is z up and its front looks along -y.
    gx, gy, gz = at
    loc = (gx, -gz, gy)
    sx, sy, sz = size
    if kind == "box":
        bpy.ops.mesh.primitive_cube_add(size=1, location=loc)
        bpy.context.object.scale = (sx, sz, sy)
    else:
        bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=0.5, depth=1, location=loc)
        bpy.context.object.scale = (sx, sz, sy)
    o = bpy.context.object
    o.rotation_euler = tuple(math.radians(r) for r in (rotation[0], -rotation[2], rotation[1]))
    o.data.materials.append(mat)
    return o


def export(name, parts, out):
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    o = bpy.context.object
    o.name = name
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    bpy.ops.export_scene.gltf(filepath=os.path.join(out, name + ".glb"), export_format="GLB", use_selection=True,
                              export_apply=True, export_yup=True, export_animations=False, export_skins=False)
    bpy.ops.object.delete()


def crate(out, textures):
    wood = material("CrateWood", (1, 1, 1), image=os.path.join(textures, "wood.png"))
    dark = material("CrateFrame", (0.30, 0.19, 0.10), roughness=0.8)
    p = [part("box", (1.4, 1.4, 1.4), (0, 0.75, 0), wood)]
    # Edge battens round each face.
    for y in (0.08, 1.42):
        for z in (-0.71, 0.71):
            p.append(part("box", (1.5, 0.16, 0.1), (0, y, z), dark))
        for x in (-0.71, 0.71):
            p.append(part("box", (0.1, 0.16, 1.5), (x, y, 0), dark))
    for x in (-0.71, 0.71):
        for z in (-0.71, 0.71):
            p.append(part("box", (0.12, 1.5, 0.12), (x, 0.75, z), dark))
    export("Crate", p, out)


def terminal(out):
    body = material("TerminalBody", (0.22, 0.24, 0.27), metallic=0.6, roughness=0.4)
    screen = material("TerminalScreen", (0.10, 0.75, 0.45), roughness=0.2)
    keys = material("TerminalKeys", (0.08, 0.08, 0.09))
    p = [part("box", (1.6, 1.0, 0.6), (0, 0.5, 0), body),
         part("box", (1.3, 0.08, 0.35), (0, 1.04, -0.05), keys),
         part("box", (1.4, 0.8, 0.12), (0, 1.5, 0.22), body, rotation=(-12, 0, 0)),
         part("box", (1.2, 0.62, 0.02), (0, 1.5, 0.15), screen, rotation=(-12, 0, 0))]
    export("Terminal", p, out)


def desk(out):
    top = material("DeskTop", (0.45, 0.30, 0.18), roughness=0.5)
    leg = material("DeskLeg", (0.15, 0.15, 0.16), metallic=0.8, roughness=0.3)
    p = [part("box", (1.8, 0.06, 0.9), (0, 0.75, 0), top)]
    for x in (-0.82, 0.82):
        for z in (-0.38, 0.38):
            p.append(part("box", (0.06, 0.72, 0.06), (x, 0.36, z), leg))
    p.append(part("box", (0.5, 0.6, 0.8), (0.6, 0.4, 0), top))
    export("Desk", p, out)


def security_camera(out):
    white = material("CameraBody", (0.85, 0.86, 0.88), roughness=0.4)
    lens = material("CameraLens", (0.02, 0.02, 0.03), roughness=0.1)
    p = [part("box", (0.12, 0.12, 0.12), (0, 0.06, 0), white),
         part("cylinder", (0.05, 0.3, 0.05), (0, 0.2, 0.05), white, rotation=(60, 0, 0)),
         part("box", (0.2, 0.18, 0.42), (0, 0.28, 0.25), white),
         part("cylinder", (0.12, 0.04, 0.12), (0, 0.28, 0.47), lens, rotation=(90, 0, 0))]
    export("SecurityCamera", p, out)


def guns(out):
    steel = material("GunSteel", (0.12, 0.12, 0.13), metallic=0.9, roughness=0.35)
    grip = material("GunGrip", (0.20, 0.13, 0.08), roughness=0.7)
    poly = material("GunPolymer", (0.06, 0.06, 0.07), roughness=0.6)
    # Lengths along +z (the barrel points forward), in metres.
    export("M1911", [part("box", (0.035, 0.035, 0.21), (0, 0.1, 0.02), steel),
                     part("box", (0.03, 0.12, 0.05), (0, 0.03, -0.05), grip, rotation=(-15, 0, 0))], out)
    export("MP5", [part("box", (0.05, 0.07, 0.36), (0, 0.1, 0.05), poly),
                   part("cylinder", (0.025, 0.18, 0.025), (0, 0.11, 0.3), steel, rotation=(90, 0, 0)),
                   part("box", (0.035, 0.16, 0.05), (0, 0.0, 0.12), steel, rotation=(-10, 0, 0)),
                   part("box", (0.035, 0.1, 0.04), (0, 0.03, -0.02), poly, rotation=(-15, 0, 0)),
                   part("box", (0.04, 0.06, 0.2), (0, 0.09, -0.22), poly)], out)
    export("M200", [part("box", (0.06, 0.09, 0.6), (0, 0.1, 0.0), poly),
                    part("cylinder", (0.03, 0.75, 0.03), (0, 0.12, 0.65), steel, rotation=(90, 0, 0)),
                    part("cylinder", (0.05, 0.36, 0.05), (0, 0.2, 0.05), steel, rotation=(90, 0, 0)),
                    part("box", (0.05, 0.14, 0.3), (0, 0.07, -0.4), poly),
                    part("box", (0.035, 0.12, 0.05), (0, 0.01, -0.12), grip, rotation=(-15, 0, 0))], out)


def police_car(out):
    paint = material("CarPaint", (0.92, 0.93, 0.95), metallic=0.3, roughness=0.3)
    stripe = material("CarStripe", (0.08, 0.16, 0.45), roughness=0.4)
    glass = material("CarGlass", (0.10, 0.14, 0.18), roughness=0.05)
    tyre = material("CarTyre", (0.05, 0.05, 0.05), roughness=0.9)
    red = material("CarLightRed", (0.9, 0.05, 0.05))
    blue = material("CarLightBlue", (0.05, 0.2, 0.95))
    p = [part("box", (1.8, 0.7, 4.4), (0, 0.65, 0), paint),
         part("box", (1.82, 0.16, 4.2), (0, 0.6, 0), stripe),
         part("box", (1.6, 0.55, 2.2), (0, 1.25, -0.2), glass),
         part("box", (1.5, 0.05, 2.0), (0, 1.53, -0.2), paint),
         part("box", (0.5, 0.12, 0.25), (-0.3, 1.62, -0.2), red),
         part("box", (0.5, 0.12, 0.25), (0.3, 1.62, -0.2), blue)]
    for x in (-0.85, 0.85):
        for z in (-1.35, 1.35):
            p.append(part("cylinder", (0.65, 0.25, 0.65), (x, 0.33, z), tyre, rotation=(0, 0, 90)))
    export("PoliceCar", p, out)


def door(out):
    """A steel security door leaf in a unit box (the scene's leaf box sizes it): raised
    panels, a narrow window, a push bar and a kick plate on both faces."""
    steel = material("DoorSteel", (0.32, 0.36, 0.38), metallic=0.6, roughness=0.45)
    panel = material("DoorPanel", (0.26, 0.29, 0.31), metallic=0.6, roughness=0.5)
    glass = material("DoorGlass", (0.12, 0.16, 0.2), roughness=0.05)
    bar = material("DoorBar", (0.7, 0.7, 0.68), metallic=0.9, roughness=0.25)
    p = [part("box", (1, 1, 0.8), (0, 0, 0), steel)]
    for face in (-1, 1):
        z = face * 0.43
        p += [part("box", (0.38, 0.34, 0.08), (-0.22, 0.18, z), panel),
              part("box", (0.38, 0.34, 0.08), (0.22, 0.18, z), panel),
              part("box", (0.86, 0.16, 0.08), (0, -0.4, z), bar),
              part("box", (0.7, 0.05, 0.3), (0, -0.08, face * 0.55), bar),
              part("box", (0.12, 0.22, 0.06), (0.3, 0.3, face * 0.42), glass)]
    export("Door", p, out)


def lamp_post(out):
    """A street lamp's post in a unit box (the scene's post box sizes it): a cast base, a
    tapering pole and a collar under the lamp."""
    iron = material("LampIron", (0.12, 0.13, 0.14), metallic=0.7, roughness=0.5)
    p = [part("cylinder", (1.0, 0.08, 1.0), (0, -0.46, 0), iron),
         part("cylinder", (0.8, 0.1, 0.8), (0, -0.37, 0), iron),
         part("cylinder", (0.55, 0.86, 0.55), (0, 0.08, 0), iron),
         part("cylinder", (0.8, 0.05, 0.8), (0, 0.47, 0), iron)]
    export("LampPost", p, out)


def lamp_hood(out):
    """The metal hood over a street lamp's glass (0.5 m across), its origin at the hood's
    underside, where the glass hangs."""
    iron = material("LampIron", (0.12, 0.13, 0.14), metallic=0.7, roughness=0.5)
    p = [part("cylinder", (0.5, 0.05, 0.5), (0, 0.025, 0), iron, vertices=24),
         part("cylinder", (0.36, 0.08, 0.36), (0, 0.09, 0), iron, vertices=24),
         part("cylinder", (0.16, 0.06, 0.16), (0, 0.16, 0), iron, vertices=16)]
    export("LampHood", p, out)


def car(out):
    """The agents' car, a dark red hatchback; its origin is the middle of its body box
    (1.8 x 0.8 x 3.6 m, the wheels are the scene's own)."""
    paint = material("CarRed", (0.42, 0.04, 0.05), metallic=0.4, roughness=0.3)
    glass = material("CarGlass", (0.10, 0.14, 0.18), roughness=0.05)
    trim = material("CarTrim", (0.04, 0.04, 0.04), roughness=0.6)
    lamp = material("CarLamp", (0.95, 0.92, 0.8), roughness=0.2)
    rear = material("CarLightRed", (0.9, 0.05, 0.05))
    p = [part("box", (1.8, 0.62, 3.6), (0, 0.05, 0), paint),
         part("box", (1.84, 0.2, 3.5), (0, -0.3, 0), trim),
         part("box", (1.62, 0.5, 2.0), (0, 0.6, -0.35), paint),
         part("box", (1.64, 0.38, 1.8), (0, 0.6, -0.35), glass),
         part("box", (1.5, 0.06, 1.9), (0, 0.86, -0.35), paint),
         part("box", (0.34, 0.12, 0.04), (-0.6, 0.12, 1.8), lamp),
         part("box", (0.34, 0.12, 0.04), (0.6, 0.12, 1.8), lamp),
         part("box", (0.3, 0.12, 0.04), (-0.6, 0.16, -1.8), rear),
         part("box", (0.3, 0.12, 0.04), (0.6, 0.16, -1.8), rear),
         part("box", (1.9, 0.14, 0.12), (0, -0.2, 1.8), trim),
         part("box", (1.9, 0.14, 0.12), (0, -0.2, -1.8), trim)]
    export("Car", p, out)


def helipad(out):
    """The roof's landing pad in a unit box (the scene's pad box sizes it): a concrete slab
    with a yellow ring and a white H on top."""
    slab = material("PadConcrete", (0.45, 0.45, 0.44), roughness=0.9)
    yellow = material("PadYellow", (0.9, 0.7, 0.05), roughness=0.7)
    white = material("PadWhite", (0.9, 0.9, 0.88), roughness=0.7)
    p = [part("box", (1, 1, 1), (0, 0, 0), slab),
         part("cylinder", (0.86, 0.02, 0.86), (0, 0.51, 0), yellow, vertices=48),
         part("cylinder", (0.76, 0.03, 0.76), (0, 0.515, 0), slab, vertices=48),
         part("box", (0.06, 0.04, 0.4), (-0.13, 0.52, 0), white),
         part("box", (0.06, 0.04, 0.4), (0.13, 0.52, 0), white),
         part("box", (0.2, 0.04, 0.06), (0, 0.52, 0), white)]
    export("Helipad", p, out)


def wheel(out):
    """A car wheel in the engine's cylinder (1 m across, 2 m along its axis, y; the tyre
    object's scale sizes it): a treaded tyre, a steel rim with five spokes and a hub on both
    faces, so that a turning wheel is seen to turn."""
    rubber = material("WheelRubber", (0.04, 0.04, 0.04), roughness=0.95)
    tread = material("WheelTread", (0.02, 0.02, 0.02), roughness=1.0)
    steel = material("WheelSteel", (0.62, 0.63, 0.65), metallic=0.9, roughness=0.3)
    hub = material("WheelHub", (0.2, 0.2, 0.22), metallic=0.8, roughness=0.4)
    p = [part("cylinder", (1.0, 1.8, 1.0), (0, 0, 0), rubber, vertices=32),
         part("cylinder", (0.92, 2.0, 0.92), (0, 0, 0), rubber, vertices=32)]
    # Tread blocks round the tyre.
    for k in range(16):
        a = 2 * math.pi * k / 16
        p.append(part("box", (0.1, 1.5, 0.06), (0.5 * math.sin(a), 0, 0.5 * math.cos(a)), tread,
                      rotation=(0, math.degrees(a), 0)))
    for face in (-1, 1):
        p.append(part("cylinder", (0.62, 0.08, 0.62), (0, face * 1.02, 0), steel, vertices=32))
        p.append(part("cylinder", (0.2, 0.1, 0.2), (0, face * 1.08, 0), hub, vertices=16))
        for k in range(5):
            a = 2 * math.pi * k / 5
            p.append(part("box", (0.08, 0.06, 0.26), (0.17 * math.sin(a), face * 1.07, 0.17 * math.cos(a)), hub,
                          rotation=(0, math.degrees(a), 0)))
    export("Wheel", p, out)


def main():
    root = assets_dir()
    out = os.path.join(root, "models")
    os.makedirs(out, exist_ok=True)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    crate(out, os.path.join(root, "textures"))
    terminal(out)
    desk(out)
    security_camera(out)
    guns(out)
    police_car(out)
    door(out)
    lamp_post(out)
    lamp_hood(out)
    car(out)
    helipad(out)
    wheel(out)


if __name__ == "__main__":  # make_characters.py imports the materials from here
    main()
