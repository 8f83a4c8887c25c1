"""The first-person view of the gameplay scene: the first-person player (capsule, kit
walker, player, sights, input, desktop keys and the mode controller) with its camera
rig, camera (view kick, night vision) and weapon rig holding the three firearms in slots
1 to 3 (slot 0 empty-handed); the first-person controls (move stick, look area, fire,
zoom, reload, back to third person, crosshair, rounds, scope picture, blood overlay);
and the weapon-choice panel of both views.

make_scenes.py calls first_person_player, first_person_controls, weapon_panel,
weapon_selection and with_shot_reactions; the building blocks come from it.
"""

PLAYER = "FPS_Player"
RIG = PLAYER + "/CameraRig"
CAMERA = RIG + "/FPS_Camera"
WEAPONS = CAMERA + "/WeaponRig"
FPS_UI = "Canvas/FPS_UI"
PANEL = "Canvas/WeaponSelection_UI"

# name, slot, model length, fire rate (s), clip, reserve, damage, semi-automatic, zoom
# field of view, scope, recoil (degrees), sound
FIREARMS = [
    ("M1911", 1, 0.25, 0.25, 7, 42, 34, True, 45, False, 1.2, "fps_m1911"),
    ("MP5", 2, 0.5, 0.09, 30, 120, 20, False, 40, False, 0.5, "fps_mp5"),
    ("M200", 3, 0.9, 1.2, 5, 20, 100, True, 12, True, 3.0, "fps_m200"),
]
REST = [0.3, -0.25, 0.6]

# The desktop keys of the first-person view, for the in-game help (FirstPersonKeys reads them).
HINT_LINES = ["Keys in first person: F fire, R reload, Z zoom, 1 2 3 weapons, U use",
              "Q/E cycle, G throw, C crouch, V/B lean, X prone, Shift sprint, Space jump, T back"]


RELOAD_TIME = 1.5  # the kit's own reload time, which the weapons keep


# ---------------------------------------------------------------------------------------
# Clips the weapon manager and the view kick play: the camera's dip on a weapon switch,
# each weapon's lowered (sprint) pose that it is put away into and drawn out of, and the
# model's reload tilt with the neutral pose that a cancelled reload snaps back to.

def _keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]


def camera_clips(b):
    """"CameraSwitch" drives the view kick's amounts: a short dip and roll as the hands
    change weapons (the kick adds amount x 75 degrees a second)."""
    switch = {"name": "CameraSwitch", "length": 0.4, "wrapMode": "once", "fieldCurves": [
        {"path": "", "component": "CameraKick", "field": "CameraPitchAmt",
         "keys": _keys((0, 0), (0.1, 0.9), (0.25, -0.6), (0.4, 0))},
        {"path": "", "component": "CameraKick", "field": "CameraRollAmt",
         "keys": _keys((0, 0), (0.15, 0.5), (0.4, 0))}]}
    return b.comp("Animation", localClips=[switch], playAutomatically=False)


def _sprint_clip(pistol):
    """The lowered pose, reached at the clip's end: a pistol points at the floor, a rifle
    swings across the chest. Put away plays it forwards, drawing plays it backwards."""
    name, low = ("PistolSprinting", [50, 0, 0]) if pistol else ("RifleSprinting", [25, -40, 20])
    return {"name": name, "length": 0.3, "wrapMode": "clampForever", "curves": [
        {"path": "", "property": "localEulerAngles", "interpolation": "smooth",
         "keys": _keys((0, [0, 0, 0]), (0.3, low))}]}


def _model_clips():
    """"Reload" tilts the model out and back over the reload; "Neutral" is its rest pose,
    where a switch that cancels the reload puts it."""
    tilt = [-25, 0, 40]
    reload = {"name": "Reload", "length": RELOAD_TIME, "wrapMode": "once", "curves": [
        {"path": "", "property": "localEulerAngles", "interpolation": "smooth",
         "keys": _keys((0, [0, 0, 0]), (0.3, tilt), (RELOAD_TIME - 0.3, tilt), (RELOAD_TIME, [0, 0, 0]))}]}
    neutral = {"name": "Neutral", "length": 0.2, "wrapMode": "once", "curves": [
        {"path": "", "property": "localEulerAngles", "keys": _keys((0, [0, 0, 0]), (0.2, [0, 0, 0]))}]}
    return {"type": "Animation", "fields": {"localClips": [reload, neutral], "playAutomatically": False}}


def with_shot_reactions(scene):
    """Lamps that can be shot out go dark when a first-person shot strikes them: every object
    with a BreakableLight and a collider of its own (the lamp's head) gets a ShotReaction
    that sends it "DestroyLight", wherever the scene's modules put it."""
    solid = ("BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider")

    def visit(o):
        kinds = [c.get("type") for c in o.get("components", [])]
        if "BreakableLight" in kinds and any(k in solid for k in kinds) and "ShotReaction" not in kinds:
            o["components"].append({"type": "ShotReaction", "fields": {"message": "DestroyLight"}})
        for c in o.get("children", []):
            visit(c)
    for o in scene["objects"]:
        visit(o)
    return scene


def weapon_paths():
    return ["%s/%s" % (WEAPONS, w[0]) for w in FIREARMS]


def _firearm(b, name, slot, length, rate, clip, reserve, damage, semi, zoom, scoped, recoil, sound):
    me = "%s/%s" % (WEAPONS, name)
    return b.obj(name, [
        b.comp("WeaponBehavior", weaponNumber=slot, damage=damage, bulletsPerClip=clip, bulletsToReload=clip,
               bulletsLeft=clip, ammo=reserve, fireRate=rate, semiAuto=semi, zoomFov=zoom, scoped=scoped,
               recoil=recoil, PistolSprintAnim=(slot == 1), restPosition=REST,
               aimOffset=[-0.3, 0.1, 0], weaponMesh=me + "/Model", muzzleFlash=me + "/MuzzleFlash",
               impactMark="ImpactMark", weaponDropObj="WeaponDrops/%sDrop" % name, fireSnd=sound, reloadSnd="fps_reload", emptySnd="fps_empty",
               onKill=[b.call(PLAYER, "FPS", "SetKills")]),
        {"type": "Animation", "fields": {"localClips": [_sprint_clip(slot == 1)], "playAutomatically": False}},
    ], [
        b.obj("Model", [b.mesh("box", "Weapon"), _model_clips()], scale=[0.08, 0.12, length]),
        b.obj("MuzzleFlash", [b.mesh("sphere", "MuzzleFlash")], active=False,
              position=[0, 0.02, length / 2 + 0.05], scale=[0.06, 0.06, 0.06]),
    ], active=False, position=REST)


def night_vision(b):
    """The night-vision effect of a camera, off until the weapon panel switches it."""
    return {"type": "PostprocessStarter", "enabled": False, "fields": {"material": "NightVision"}}


def first_person_player(b, position):
    unarmed = b.obj("Unarmed", [b.comp("WeaponBehavior", haveWeapon=False, bulletsPerClip=1, bulletsLeft=0,
                                       droppable=False, addsToTotalWeaps=False)], active=False)
    rig = b.obj("WeaponRig", [
        b.comp("PlayerWeapons", firstWeapon=1, backupWeapon=1, weaponOrder=[WEAPONS + "/Unarmed"] + weapon_paths(),
               playerObj=PLAYER, cameraObj=CAMERA, weaponObj=WEAPONS, changesnd="fps_change"),
        b.comp("AudioSource"), b.comp("AudioSource", loop=True),
    ], [unarmed] + [_firearm(b, *w) for w in FIREARMS])
    camera = b.obj("FPS_Camera", [b.camera(1, fieldOfView=60, backgroundColor="#1A2230"), night_vision(b),
                                  b.comp("CameraKick", playerObj=PLAYER, weaponObj=WEAPONS, dampOriginY=1.6),
                                  camera_clips(b)],
                   [rig])
    fps = b.comp("FPS",
        fpsPlayer=PLAYER, gamePlayScript="GamePlayScript", gameOverScript="GameOverScript",
        currentBulletsLeft=FPS_UI + "/Rounds", fpsCamera=CAMERA, tpsCamera="TPS_Player/TPS_Camera",
        crossheir=FPS_UI + "/CrossHair", whiteCrossheir="Crosshair", redCrossheir="fps_crosshair_red",
        fps_UI=FPS_UI, tps_UI="Canvas/TPS_UI", maxHealth=100, bloodDemage_Sprite=FPS_UI + "/Blood",
        playerWeapon=WEAPONS, weaponSelectionScript="WeaponSelection",
        fps_Player_camera=RIG, fps_Player=PLAYER, tps_Player="TPS_Player")
    return b.obj(PLAYER, [
        b.comp("CharacterController", center=[0, 1, 0]),
        b.comp("FirstPersonPlayer", onDamage=[b.call(PLAYER, "FPS", "Damage")],
               onDeath=[b.call(PLAYER, "FPS", "GameOver")]),
        b.comp("FirstPersonWalker", cameraRig=RIG),
        b.comp("FirstPersonSights", camera=CAMERA, scopeOverlay=FPS_UI + "/Scope"),
        b.comp("InputControl"),
        b.comp("FirstPersonKeys", input=PLAYER, weaponSelectionScript="WeaponSelection"),
        fps,
    ], [b.obj("CameraRig", children=[camera], position=[0, 1.6, 0])], tag="Player", position=position)


def impact_mark(b):
    """The templates a shot leaves where it hits and a throw sends flying (kept off, out of
    the way; copies are switched on)."""
    drops = [b.obj(name + "Drop", [b.mesh("box", "Weapon"), b.comp("BoxCollider"), b.comp("Rigidbody", mass=1.5)],
                   active=False, scale=[0.08, 0.12, length])
             for name, slot, length, *_rest in FIREARMS]
    return [health_pickups(b), b.obj("ImpactMark", [b.mesh("box", "Impact")], active=False, scale=[0.08, 0.08, 0.01],
                  position=[0, -50, 0]),
            b.obj("WeaponDrops", children=drops, position=[0, -60, 0])]


def first_person_controls(b):
    """The first-person overlay: look area, scope picture, blood, crosshair, rounds, move
    stick and buttons."""
    rect, ui, image, text, button = b.rect, b.ui, b.image, b.text, b.button
    right = (1, 0)
    inp = "InputControl"

    def hold(name, layout, words, op):
        return ui(name, layout, image("#2A3442E8"),
                  b.comp("PointerEvents", onPointerDown=[b.call(PLAYER, inp, op, "true")],
                         onPointerUp=[b.call(PLAYER, inp, op, "false")]),
                  children=[b.label(words)])

    return [
        # Drags that begin on no control look around (the area takes no touches itself, so
        # it never covers the buttons of the other overlays).
        ui("LookArea", rect(**b.STRETCH), image("#00000000", raycastTarget=False), b.comp("TouchLookArea")),
        # The scope picture: a round glass the height of the screen, black bars beside it.
        ui("Scope", rect(**b.STRETCH), active=False, children=[
            ui("Glass", rect(size=(720, 720)), image("#FFFFFF", "fps_scope", raycastTarget=False)),
            ui("LeftBar", rect(amin=(0, 0), amax=(0.5, 1), pos=(-360, 0), size=(0, 0), pivot=(1, 0.5)),
               image("#000000FF", raycastTarget=False)),
            ui("RightBar", rect(amin=(0.5, 0), amax=(1, 1), pos=(360, 0), size=(0, 0), pivot=(0, 0.5)),
               image("#000000FF", raycastTarget=False))]),
        ui("Blood", rect(**b.STRETCH), image("#FFFFFF", "fps_blood", raycastTarget=False), active=False),
        ui("CrossHair", rect(size=(64, 64)), image("#FFFFFF", "Crosshair", raycastTarget=False)),
        ui("Rounds", rect((1, 1), pos=(-240, -20), size=(200, 60), pivot=(1, 1)), text("", 36, "middleRight")),
        ui("MoveStick", rect((0, 0), pos=(60, 60), size=(220, 220), pivot=(0, 0)), image("#FFFFFF30"),
           b.comp("TouchJoystick", movementRange=90, knob=FPS_UI + "/MoveStick/Knob"),
           children=[ui("Knob", rect(size=(90, 90)), image("#FFFFFF70", raycastTarget=False))]),
        hold("FireButton", rect(right, pos=(-40, 60), size=(150, 150), pivot=(1, 0)), "FIRE", "DoFire"),
        hold("ZoomButton", rect(right, pos=(-210, 60), size=(120, 120), pivot=(1, 0)), "ZOOM", "StartZooming"),
        button("ReloadButton", rect(right, pos=(-210, 200), size=(120, 90), pivot=(1, 0)), "RELOAD",
               [b.call(PLAYER, inp, "MyReloadButton_OnClick")], size=24, keys=["r"]),
        button("UseButton", rect(right, pos=(-380, 60), size=(120, 90), pivot=(1, 0)), "USE",
               [b.call(PLAYER, "FirstPersonPlayer", "Use")], size=24, keys=["u"]),
        button("ThirdPersonButton", rect(right, pos=(-40, 240), size=(150, 100), pivot=(1, 0)), "BACK",
               # Escape leaves the first-person view before it would pause the game.
               [b.call(PLAYER, "FPS", "SwitchToTPS")], keys=["t", ("escape", 1)]),
    ]


# Health pickups: a first-aid box on a post 2.5 m ahead of the spawn point, at eye height
# (the use action looks straight ahead), on the two most dangerous missions: the guarded
# prison (7) and the helipad with its crush volume (10).
PICKUPS = {7: [48, 0, 41.5], 10: [240, 0, 42.5]}


def health_pickups(b):
    kits = []
    for level, (x, y, z) in sorted(PICKUPS.items()):
        kits.append(b.obj("HealthPickup%d" % level, [
            b.mesh("box", "Health"), b.comp("BoxCollider"),
            b.comp("HealthPickup", healthToAdd=25, pickupSound="fps_pickup", fullSound="fps_full")],
            [b.obj("Cross", [b.mesh("box", "HealthCross")], scale=[0.6, 0.2, 1.02]),
             b.obj("Cross2", [b.mesh("box", "HealthCross")], scale=[0.2, 0.6, 1.02])],
            position=[x, 1.6, z], scale=[0.4, 0.4, 0.4]))
        kits.append(b.obj("HealthPost%d" % level, [b.mesh("box", "Prop")], position=[x, 0.7, z],
                          scale=[0.12, 1.4, 0.12]))
    return b.obj("HealthPickups", children=kits)


def weapon_panel(b):
    rect, ui, image, text, button = b.rect, b.ui, b.image, b.text, b.button
    ws, sel = "WeaponSelection", "WeaponSelectionScript"
    return ui("WeaponSelection_UI", rect(**b.STRETCH), image("#000000B0"), active=False, children=[
        ui("WeaponPanel", rect(size=(760, 360)), image("#1E2430F0"), children=[
            ui("WeaponTitle", rect(pos=(0, 130), size=(600, 56)), text("CHOOSE WEAPON", 36)),
            *[button(name + "Button", rect(pos=(-240 + 240 * i, 20), size=(210, 100)), name,
                     [b.call(ws, sel, "SelectWeapon", name.lower())]) for i, (name, *_rest) in enumerate(FIREARMS)],
            button("NightVisionButton", rect(pos=(-130, -110), size=(240, 72)), "NIGHT VISION",
                   [b.call(ws, sel, "NightVision")], size=24),
            button("BackButton", rect(pos=(130, -110), size=(240, 72)), "BACK", [b.call(ws, sel, "Back_Button_OnClick")],
                   colour="#2E8B57F0"),
        ]),
    ])


def weapon_selection(b, hud):
    return b.obj("WeaponSelection", [b.comp("WeaponSelectionScript", changeFTPS=False,
        gameplayScript="GamePlayScript", playerWeaponScript=WEAPONS, weaponSelection_UI=PANEL,
        TPS_UI="Canvas/TPS_UI", FPS_UI=FPS_UI, PauseButton=hud + "/PauseButton", hintButton=hud + "/HintButton",
        weaponSelection_Button=hud + "/WeaponSelectionButton",
        tps_Camera="TPS_Player/TPS_Camera", fps_Camera=CAMERA,
        tps_weapon_array=["TPS_Player/Model/Gun%s" % w[0] for w in FIREARMS],
        buttonClick_Sound="Audio/ButtonClick")])


def agent_guns(b):
    """The agent's weapon models, in weaponIndex order (the panel shows one)."""
    return [b.obj("Gun" + name, [b.mesh("box", "Weapon")], active=(slot == 1),
                  position=[0.35, 0.1, 0.3], scale=[0.08, 0.12, length])
            for name, slot, length, *_rest in FIREARMS]
