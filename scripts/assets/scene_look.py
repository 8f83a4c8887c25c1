"""The look of the gameplay scene: its air (sky, ambient, fog), the sun, the lamps of the
levels, and the cameras that clear to the sky. make_scenes.py builds the missions and
hands the finished scene to dress() before writing it.

Lamps are built the way a lamp that can be shot out expects: the lamp object's child 0
is the post, child 1 the head with its Light, so that moving the two children out of
sight also puts the light out at once.
"""
import math

import make_effects
import make_scenes as ms


# The gameplay scene's own building blocks (make_scenes is still loading when this module
# is imported, so they are looked up when called).
def _obj(*args, **kw):
    return ms.obj(*args, **kw)


def _comp(kind, **fields):
    return ms.comp(kind, **fields)


def _mesh(kind, material):
    return ms.mesh(kind, material)


def air():
    """The sky, the ambient light and a light haze."""
    return _obj("Environment", [_comp(
        "Environment", skyTopColor="#2B4F8C", skyHorizonColor="#C8BBA6", skyGroundColor="#34353A",
        ambientSkyColor="#7A8AA8", ambientGroundColor="#5A5046", ambientIntensity=0.75, fogDensity=0.007,
        exposure=1.05)])


def sun():
    """A low evening sun from the south-west: long shadows across the yards."""
    return _obj("Sun", [_comp("Light", lightType="directional", color="#FFD9B0", intensity=1.9, shadows=True)],
                rotation=[38, 40, 0])


def lamp(name, base, head_offset=(0.7, 0), height=4.2, light=None):
    """A street or yard lamp standing at `base` (local to its level): a post with an arm,
    a glowing head that shines down as a spot (`light` overrides its fields) under a
    modelled metal hood."""
    dx, dz = head_offset
    fields = dict(lightType="spot", color="#FFD7A0", intensity=3.2, range=10, spotAngle=95, shadows=False)
    fields.update(light or {})
    length = (dx * dx + dz * dz) ** 0.5
    yaw = math.degrees(math.atan2(dx, dz))
    post = _obj("LampPost", children=[
        _obj("Pole", [_mesh("cylinder", "LampMetal")], position=[0, height / 2, 0], scale=[0.16, height / 2, 0.16]),
        _obj("Arm", [_mesh("box", "LampMetal")], position=[dx / 2, height, dz / 2], rotation=[0, yaw, 0],
             scale=[0.08, 0.08, length + 0.1]),
    ])
    head = _obj("LampHead", [_mesh("sphere", "LampGlass"), _comp("Light", **fields)],
                position=[dx, height - 0.1, dz], rotation=[90, 0, 0], scale=[0.35, 0.2, 0.35])
    hood = _obj("Hood", [_comp("MeshRenderer", model="LampHood")], position=[dx, height - 0.05, dz],
                rotation=[0, yaw, 0])
    return _obj(name, children=[post, head, hood], position=list(base))


def wall_light(name, position, facing_z=-1, colour="#BFD8FF", intensity=2.2, reach=8):
    """A lamp fixed over a door or on a wall: a point light in a small glowing box."""
    return _obj(name, children=[
        _obj("Bracket", [_mesh("box", "LampMetal")], position=[0, 0.12, 0], scale=[0.3, 0.06, 0.3]),
        _obj("Bulb", [_mesh("box", "LampGlass"), _comp("Light", lightType="point", color=colour,
                                                       intensity=intensity, range=reach)],
             position=[0, 0, 0.12 * facing_z], scale=[0.25, 0.15, 0.1]),
    ], position=list(position))


def level_lamps(level):
    """Each level's lamps (positions local to the level's area, inside its 40 x 40 walls);
    a level's module may light its own place: `lamps(B)` returns its lamp objects, or
    `LAMPS` lists them as (name, base, offset, light) rows."""
    module = ms.level_module(level)
    if module and hasattr(module, "lamps"):
        return module.lamps(ms)
    own = getattr(module, "LAMPS", None)
    if own:
        return [lamp(name, base, offset, light=light) for name, base, offset, light in own]
    corners = [lamp("Lamp1", (-17, 0, -17), (0.7, 0.7)), lamp("Lamp2", (17, 0, 17), (-0.7, -0.7))]
    if level == 1:
        # The lit patch the visibility meter watches really is lit: a shadowing spot over it.
        return corners + [
            lamp("LampYard", (10.2, 0, -9.2), (-1.2, 1.2), light=dict(intensity=4, range=9, spotAngle=80, shadows=True)),
            wall_light("DoorLamp", (0, 2.8, 3.7), facing_z=-1),
        ]
    if level == 10:
        return corners + [wall_light("HelipadLamp", (12, 8.3, 4.2), facing_z=1, colour="#FFFFFF", reach=10)]
    return corners + [lamp("Lamp3", (-17, 0, 15), (0.7, -0.7))]


# Each level's ground and walls (assets/materials/): yards outside, offices and the prison
# inside.
SURFACES = {
    1: ("Asphalt", "Concrete"), 2: ("Grass", "Brick"), 3: ("Asphalt", "Brick"), 4: ("Tiles", "Wall"),
    5: ("Tiles", "Wall"), 6: ("WoodFloor", "Wall"), 7: ("Tiles", "Concrete"), 8: ("Concrete", "Brick"),
    9: ("Concrete", "Concrete"), 10: ("Asphalt", "Concrete"),
}
# Other pieces by object name: the small lamps of the doors glow red, the lit patch of
# level 1 (lit by its lamp now) keeps a faint glow, terminals are metal.
BY_NAME = {"DoorLight": "SignalRed", "LockLight": "SignalRed", "Lamp": "LightPoolGlow", "Terminal": "Metal", "Helipad": "Metal",
           "ElevatorCabin": "Metal"}


def _material(o, level):
    floor, wall = SURFACES[level]
    name = o["name"]
    if name == "Floor":
        return floor
    if name.startswith("Wall") or name.endswith("Wall") or name.startswith("LockWall") or name.startswith("DoorWall"):
        return wall
    return BY_NAME.get(name)


# Boxes that stand for a modelled prop (assets/models/, make_models.py): the box keeps its
# collider and its size; the model, in a child that undoes the box's scale, is what shows.
# (object name prefix, model, model scale)
MODELLED = [("Crate", "Crate", 1.0), ("Terminal", "Terminal", 1.0), ("M1911", "M1911", 1.4), ("MP5", "MP5", 1.3),
            ("M200", "M200", 1.1)]


def _modelled(o):
    for prefix, model, size in MODELLED:
        if not o["name"].startswith(prefix):
            continue
        renderers = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
        if not renderers:
            return
        o["components"] = [c for c in o["components"] if c["type"] != "MeshRenderer"]
        sx, sy, sz = o.get("scale", [1, 1, 1])
        child = _obj("Model", [_comp("MeshRenderer", model=model)], position=[0, -0.5, 0],
                     scale=[size / sx, size / sy, size / sz])
        if prefix.startswith("M"):
            child["position"] = [0, 0, 0]  # a weapon is held by its middle
        o.setdefault("children", []).insert(0, child)
        return


# Primitives a model fills exactly (modelled in the primitive's own volume, a unit box or the
# 1 x 2 x 1 cylinder, so the object's own scale sizes it): (object name prefix, model). The
# object keeps its collider.
FITTED = [("DoorLeaf", "Door"), ("LampPost", "LampPost"), ("Helipad", "Helipad"), ("Tyre", "Wheel")]


def _fitted(o):
    for prefix, model in FITTED:
        if not o["name"].startswith(prefix):
            continue
        if not any(c["type"] == "MeshRenderer" for c in o.get("components", [])):
            return
        o["components"] = [c for c in o["components"] if c["type"] != "MeshRenderer"]
        o.setdefault("children", []).insert(0, _obj("Model", [_comp("MeshRenderer", model=model)]))
        return


def _car(o):
    # A car of boxes (a shell with a cabin on it, the driving car's and the parked one's):
    # the modelled car in the shell's place, centred on it, and no box cabin.
    children = o.get("children", [])
    shell = next((c for c in children if c["name"] == "Shell"), None)
    cabin = next((c for c in children if c["name"] == "Cabin"), None)
    if not shell or not cabin:
        return
    if not any(c["type"] == "MeshRenderer" for c in shell.get("components", [])):
        return
    sx, sy, sz = shell.get("scale", [1, 1, 1])
    shell["components"] = [c for c in shell["components"] if c["type"] != "MeshRenderer"]
    shell.setdefault("children", []).insert(0, _obj("Model", [_comp("MeshRenderer", model="Car")],
                                                    scale=[1 / sx, 1 / sy, 1 / sz]))
    cabin["components"] = [c for c in cabin.get("components", []) if c["type"] != "MeshRenderer"]


def _effect(name, keep=None):
    """A copy of an effect prefab (make_effects.py) that bursts when its object is switched
    on; `keep` names the systems of it to keep (default all)."""
    import copy
    import json
    import os
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs", name + ".json")) as f:
        root = copy.deepcopy(json.load(f)["objects"][0])
    parts = [root] + root.pop("children", [])
    out = []
    for p in parts:
        if keep and p["name"] not in keep:
            continue
        for c in p.get("components", []):
            if c["type"] == "ParticleSystem":
                c["fields"]["playOnAwake"] = True
        out.append(p)
    return out


def _weapon_effects(o):
    # The first-person guns' flash and the mark a shot leaves are switched on by the weapon
    # at each shot: particles that burst when switched on make them a flash with smoke, and
    # sparks and dust flying off the wall. The mark's effects face out of the wall (the
    # mark itself faces into it).
    if o["name"] == "MuzzleFlash" and any(c["type"] == "MeshRenderer" for c in o.get("components", [])):
        sx = o.get("scale", [1, 1, 1])[0]
        o["children"] = [_obj("Burst", children=_effect("MuzzleFlash"), scale=[1 / sx] * 3)]
    if o["name"] == "ImpactMark" and not o.get("active", True):
        sx, sy, sz = o.get("scale", [1, 1, 1])
        o["children"] = [_obj("Burst", children=_effect("ImpactMark", keep=("Dust",)) + _effect("Sparks"),
                              rotation=[0, 180, 0], scale=[1 / sx, 1 / sy, 1 / sz])]


def _modelled_hands(o):
    # The agent's strike volumes showed a ball where the capsule had no hands or feet; the
    # modelled agent strikes with his own.
    if o["name"] == "TPS_Player":
        for limb in o.get("children", []):
            if limb["name"] in ("Hand", "Leg"):
                limb["children"] = [c for c in limb.get("children", []) if c["name"] != "Fist"]


def _furniture(pieces):
    """A level module's `FURNITURE`: (name, model, position local to the level, yaw) rows."""
    return [_obj(name, [_comp("MeshRenderer", model=model)], position=at, rotation=[0, yaw, 0])
            for name, model, at, yaw in pieces]


def _walk(objects):
    for o in objects:
        yield o
        yield from _walk(o.get("children", []))


# A lamp that can be shot out (BreakableLight) moves its first two children out of sight:
# its light rides on the first, so it goes out with them.
BREAKABLE_LIGHT = dict(lightType="point", color="#FFD7A0", intensity=2.6, range=9)


def _light_breakable_lamps(objects):
    for o in _walk(objects):
        kinds = [c["type"] for c in o.get("components", [])]
        children = o.get("children", [])
        if "BreakableLight" not in kinds or not children:
            continue
        first = children[0]
        if not any(c["type"] == "Light" for c in first.get("components", [])):
            first.setdefault("components", []).append(_comp("Light", **BREAKABLE_LIGHT))


def _police_car(o):
    """The police car of the gunfire missions: its modelled body in place of the boxes, and
    its explosion a fireball with smoke and sparks (the Explosion effect's parts)."""
    if o["name"] != "PoliceCar" or not any(c["type"] == "PoliceCarMovement" for c in o.get("components", [])):
        return
    parts = {c["name"]: c for c in o.get("children", [])}
    if "Body" in parts:
        parts["Body"].update(position=[0, 0, 0], scale=[1, 1, 1])
        parts["Body"]["components"] = [_comp("MeshRenderer", model="PoliceCar")]
    for name in ("Cabin", "Siren"):
        if name in parts:
            parts[name]["components"] = [c for c in parts[name]["components"] if c["type"] != "MeshRenderer"]
    if "Explosion" in parts:
        fireball = make_effects.EFFECTS["Explosion"]["objects"][0]
        for c in parts["Explosion"]["components"]:
            if c["type"] == "ParticleSystem":
                c["fields"].update({k: v for k, v in fireball["components"][0]["fields"].items()
                                    if k not in ("playOnAwake", "looping", "duration", "emissionRate")})
        parts["Explosion"].setdefault("children", []).extend(fireball.get("children", []))


def damage_vignette():
    """The red rim over the game's view when the agent takes a hit (level 10's guards take
    the mission controller's health), over the overlays and under the dialogs."""
    return _obj("DamageVignette", [
        _comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[0, 0],
              pivot=[0.5, 0.5]),
        _comp("Image", color="#FFFFFF00", sprite="DamageRim", raycastTarget=False),
        _comp("DamageVignette", target="GamePlayScript", component="GamePlayScript", field="currentHealth",
              fullDrop=20, fadeSeconds=0.8, maxAlpha=0.85)])


def dress(scene):
    """Adds the air, the sun, the lamps and the furniture to the gameplay scene, gives each
    level its surfaces, shows the modelled props in place of their boxes, and lets its
    cameras draw the sky."""
    objects = scene["objects"]
    for o in _walk(objects):
        _modelled(o)
        _fitted(o)
        _car(o)
        _modelled_hands(o)
        _weapon_effects(o)
        _police_car(o)
        for c in o.get("components", []):
            if c["type"] == "Camera":
                c.setdefault("fields", {})["clearFlags"] = "skybox"
    levels = next(o for o in objects if o["name"] == "Levels")
    for level_object in levels["children"]:
        level = int(level_object["name"][len("Level"):])
        for o in _walk(level_object.get("children", [])):
            material = _material(o, level)
            for c in o.get("components", []):
                if material and c["type"] == "MeshRenderer":
                    c["fields"]["materials"] = [material]
        level_object["children"].append(_obj("StreetLamps", children=level_lamps(level)))
        pieces = getattr(ms.level_module(level), "FURNITURE", None)
        if pieces:
            level_object["children"].append(_obj("Furniture", children=_furniture(pieces)))
    _light_breakable_lamps(objects)
    canvas = next(o for o in objects if o["name"] == "Canvas")
    names = [c["name"] for c in canvas["children"]]
    canvas["children"].insert(names.index("FPS_UI") + 1, damage_vignette())
    objects[0:0] = [air(), sun()]
    return scene
