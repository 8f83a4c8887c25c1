"""Gunfire, strikes and their levels, for make_scenes.py: the timer template the guards
copy, the agent's punch and kick (fists, clips, buttons and keys), the rescued agent of
level 9 with his guards and exit, the guard post of level 10 that shoots at the agent,
the police car shuttling across level 8's yard, the rescued agent's health bar and the
screen's hit flash.
"""
import make_scenes as ms

AGENT = "TPS_Player"
TPS_UI = "Canvas/TPS_UI"
HUD = "Canvas/GamePlay_UI"
RESCUE_LEVEL = 9
PRISONER = "Levels/Level9/PrisonAgent"
POST_LEVEL = 10
CAR_LEVEL = 8


# ---------------------------------------------------------------------------------------
# The timer template: every guard copies it twice on its first frame.

def root_objects():
    return [ms.obj("FireTimer", [ms.comp("Timer", period=1)], tag="fireTimer")]


# ---------------------------------------------------------------------------------------
# The agent's strikes. The fist and the foot ride on the body's right hand and foot; the
# body plays the strike of the same name (humanoid.py), which swings the limb out with a
# lunge. The agent's own clip of each strike carries the events that open the strike
# volume for the part of the swing that lands.

BODY = AGENT + "/Model/Body"
HAND = BODY + "/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Hand"
LEG = BODY + "/Hips/RightUpperLeg/RightLowerLeg/RightFoot/Leg"


def swing(name, length, window, limb):
    return {"name": name, "length": length, "wrapMode": "once", "curves": [],
            "events": [{"time": window[0], "function": "OpenStrike", "parameter": "int", "intParameter": limb},
                       {"time": window[1], "function": "CloseStrike", "parameter": "int", "intParameter": limb}]}


STRIKES = [
    # state, clip: the chest punch, the punch at the head (the take-down), the kick; each as
    # long as the body's clip, open while the limb is stretched out.
    ("Punch", swing("PunchSwing", 0.5, (0.17, 0.32), 0)),
    ("PunchHigh", swing("PunchHighSwing", 0.5, (0.17, 0.33), 0)),
    ("Kick", swing("KickSwing", 0.6, (0.2, 0.4), 1)),
]


def agent_controller(base):
    """The agent's animator with the three strikes: each plays once and returns to Idle."""
    c = dict(base)
    c["states"] = base["states"] + [{"name": s, "clip": clip["name"], "tag": "Strike"} for s, clip in STRIKES]
    c["transitions"] = base["transitions"] + [{"from": s, "to": "Idle", "hasExitTime": True, "exitTime": 1}
                                              for s, _ in STRIKES]
    c["clips"] = base["clips"] + [clip for _, clip in STRIKES]
    return c


def agent_components():
    return [
        ms.comp("MeleeStrikes", animator=AGENT, body=BODY, hand=HAND, leg=LEG, punchSound=HAND, kickSound=LEG),
        ms.comp("StealthTakedown", strikes=AGENT),
    ]


def agent_limbs():
    """The fist and the foot, by the body bone that carries them: strike volumes that only
    guards' hit volumes answer (TpsHit ignores the rest), on the layer that ray casts ignore
    so that no eye or shot stops at them."""
    def limb(name, at, hit_type, sound, radius):
        # A trigger that meets the guards' trigger hit volumes (triggers keep apart otherwise),
        # a little wider than the fist or the boot that carries it.
        return ms.obj(name, [ms.comp("SphereCollider", isTrigger=True, meetsTriggers=True, radius=radius),
                             ms.comp("StrikeVolume"),
                             ms.comp("TpsHit", hitType=hit_type),
                             ms.comp("AudioSource", clip=sound, spatialBlend=1, volume=0.8)],
                      [ms.obj("Fist", [ms.mesh("sphere", "Fist")], scale=[0.2, 0.2, 0.2])],
                      tag="AgentStrike", layer=2, position=at)
    return {"RightHand": [limb("Hand", [0, -0.06, 0.02], "hand", "agent_punch", 0.18)],
            "RightFoot": [limb("Leg", [0, -0.03, 0.08], "leg", "agent_kick", 0.2)]}


def overlay_buttons():
    """PUNCH and KICK on the agent's overlay, left of crouch; J and K on a keyboard."""
    right = (1, 0)
    return [
        ms.ui("PunchButton", ms.rect(right, pos=(-380, 50), size=(130, 110), pivot=(1, 0)), ms.image("#8B2A2AE8"),
              ms.comp("Button", onClick=[ms.call(AGENT, "StealthTakedown", "Punch")]), ms.comp("KeyShortcut", key="j"),
              children=[ms.label("PUNCH", 28)]),
        ms.ui("KickButton", ms.rect(right, pos=(-380, 175), size=(130, 110), pivot=(1, 0)), ms.image("#8B2A2AE8"),
              ms.comp("Button", onClick=[ms.call(AGENT, "MeleeStrikes", "Kick")]), ms.comp("KeyShortcut", key="k"),
              children=[ms.label("KICK", 28)]),
    ]


# ---------------------------------------------------------------------------------------
# The play overlay's additions: the rescued agent's health bar (level 9; its owner shows
# it) and the hit flash over the overlays.

def hud():
    return [ms.ui("AgentHealthBar", ms.rect((0.5, 1), pos=(0, -24), size=(320, 28), pivot=(0.5, 1)),
                  ms.image("#101418C8"), active=False, children=[
                      ms.ui("AgentLabel", ms.rect((0, 0.5), pos=(-8, 0), size=(120, 28), pivot=(1, 0.5)),
                            ms.text("AGENT", 22, "middleRight")),
                      ms.ui("AgentGreenBar", ms.rect(amin=(0, 0), amax=(1, 1), size=(-8, -8)),
                            ms.image("#3AD86A", imageType="filled", fillMethod="horizontal", fillOrigin=0,
                                     fillAmount=1))])]


def hit_flash():
    return ms.ui("HitFlash", ms.rect(**ms.STRETCH), ms.image("#D0181870", raycastTarget=False), ms.comp("HitFlash"))


# ---------------------------------------------------------------------------------------
# Guards that stand their post (no patrol) and fire when told.

def posted_guard(name, position, yaw, firing, prisoner=False):
    enemy = {"player": AGENT, "enemyType": "idle"}
    fire = dict(firing)
    if prisoner:
        enemy["prisonAgent"] = PRISONER
        fire["prisonAgent"] = PRISONER
    return {"prefab": "Guard", "name": name, "position": position, "rotation": [0, yaw, 0], "overrides": [
        {"type": "Enemy", "fields": enemy}, {"type": "hoMove", "fields": {"onStart": False}},
        {"type": "EnemyFiring", "fields": fire}]}


# ---------------------------------------------------------------------------------------
# Level 9, "Secure the Agent" (its place is level09.py): the captured agent's cell in the
# north-west block, his walk down the block's corridor and his run across the yard, down
# the east side and out of the south-east gate. Once he is in the yard every guard still
# standing fires at him: three posted in the yard facing the block, backs to the south
# where the agent comes in, and one on the watchtower behind its parapet. A burst comes
# every 2.6 s and hits one time in two; his run under fire takes about 22 s, so the tower
# alone cannot empty his bar (ten hits) but four guns can: the agent takes the yard guards
# down from behind while the runner is still in the corridor.

# The agent starts facing north: toward the prison and its guards on level 9, toward the
# police car's yard on level 8.
SPAWN_YAW = {RESCUE_LEVEL: 0, CAR_LEVEL: 0}

RESCUE_PATH = [[-15, 0, 16], [-15, 0, 11], [-3, 0, 11], [4, 0, 11], [11, 0, 8], [15, 0, 2], [15, 0, -10],
               [17.5, 0, -17], [22, 0, -17]]
RESCUE_SPEED = 1.5  # weak from his cell: a brisk walk
RESCUE_FIRE = {"StartBeginTime": 1, "totalBulletToFire": 1, "FireTimeDelay": 0.8, "StartTimeDelay": 1}
# Three in the yard facing the block (their fans cover the yard the runner crosses, not
# the crates behind them), the fourth on the tower.
RESCUE_GUARDS = [("Guard1", [-9, 0, 3], 0), ("Guard2", [1, 0, 4], 0), ("Guard3", [9, 0, -1], 0),
                 ("Guard4", [16, 3.5, 16], 225)]


def prisoner():
    here = PRISONER
    return ms.obj("PrisonAgent", [
        ms.comp("PrisonAgent", Enemies=["Levels/Level9/Guards/%s" % n for n, _, _ in RESCUE_GUARDS],
                agentHealthBar=HUD + "/AgentHealthBar", greenHealthBar=HUD + "/AgentHealthBar/AgentGreenBar",
                totalHealth=100, prisonDeathSound=here),
        ms.comp("Animator", controllerData=ms.PRISONER_CONTROLLER),
        ms.comp("AudioSource", clip="PlayerDeath", spatialBlend=0.5),
        ms.comp("Rigidbody", isKinematic=True, useGravity=False),
        ms.comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        ms.comp("hoMove", onStart=True, pathContainer="Levels/Level9/RescuePath", looptype="none", speed=RESCUE_SPEED,
                pathtype="linear", orientToPath=True, lockAxis={"x": True, "z": True}),
    ], [ms.obj("Model", [ms.mesh("capsule", "Prisoner")], position=[0, 1, 0])], position=RESCUE_PATH[0])


def rescue_level():
    path = ms.obj("RescuePath", [ms.comp("PathManager", waypoints=["Levels/Level9/RescuePath/WP%d" % i
                                                                   for i in range(len(RESCUE_PATH))])],
                  [ms.obj("WP%d" % i, position=p) for i, p in enumerate(RESCUE_PATH)])
    guards = ms.obj("Guards", children=[posted_guard(n, p, yaw, RESCUE_FIRE, True)
                                        for n, p, yaw in RESCUE_GUARDS])
    return [
        path, prisoner(), guards,
        # Out of the block's door he runs into the guards' field of fire.
        ms.zone("FireZone", "enemystartfiring", [4, 1, 11], [2, 2, 4]),
        ms.zone("RescueExit", "level9", [19.5, 1, -17], [2, 2, 5],
                [ms.marker("ExitPad", "cylinder", [0, -0.95, 0], [3, 0.02, 3], "Goal")]),
    ]


# ---------------------------------------------------------------------------------------
# Level 10 (its place is level10.py): a guard post on a wall walk east of the elevator.
# The guards stand behind a parapet: their eyes look over the yard, and once the agent
# steps out of the north lane into the yard on his way to the elevator they shoot down at
# him (the parapet takes their eyes' rays) until he is on the pad or dead. A burst comes
# every 2.6 s from each and hits one time in two: the dash from the lane to the pad takes
# about ten seconds, a loiter in the yard half a minute kills him.

POST_FIRE = {"StartBeginTime": 1, "totalBulletToFire": 1, "FireTimeDelay": 0.8, "StartTimeDelay": 1}
POST_GUARDS = [("Guard1", [17.5, 3.5, -5], 270), ("Guard2", [17.5, 3.5, 1], 270)]


def post_level():
    return [
        ms.box("WallWalk", [17.5, 1.75, -2], [4, 3.5, 12], "Wall"),
        ms.box("Parapet", [15.25, 4.25, -2], [0.5, 1.5, 12], "Wall"),
        ms.obj("Guards", children=[posted_guard(n, p, yaw, POST_FIRE) for n, p, yaw in POST_GUARDS]),
        # The north lane's mouth: the way to the elevator crosses it.
        ms.zone("FireZone", "enemystartfiring", [5, 1, 4], [6, 2, 3]),
    ]


def agent_guard_paths():
    """The guards the agent's own firing zones command, stands down at his death and may
    take down from behind."""
    return ["Levels/Level%d/Guards/%s" % (level, n) for level, guards in ((RESCUE_LEVEL, RESCUE_GUARDS),
                                                                           (POST_LEVEL, POST_GUARDS))
            for n, _, _ in guards]


# ---------------------------------------------------------------------------------------
# Level 8: a police car shuttling across the prison yard, north of the crates, with its
# health bar floating over the roof; its last hit blows it up.

def police_car():
    here = "Levels/Level%d/PoliceCar" % CAR_LEVEL
    return ms.obj("PoliceCar", [
        ms.comp("NavMeshSurface", agentRadius=1.2, agentHeight=1.6, voxelSize=0.6, voxelHeight=0.2),
        ms.comp("NavMeshAgent", speed=6, angularSpeed=240, acceleration=10, radius=1.2, height=1.6),
        ms.comp("PoliceCarMovement", carToTarget="Levels/Level8/CarTargetWest",
                car2ndTarget="Levels/Level8/CarTargetEast", HealthBar_Child=here + "/HealthBar/HealthFill",
                Total_Health=4, explosion=here + "/Explosion"),
        ms.comp("Rigidbody", isKinematic=True, useGravity=False),
        ms.comp("BoxCollider", size=[2, 1.4, 4], center=[0, 0.7, 0]),
    ], [
        ms.obj("Body", [ms.mesh("box", "PoliceCar")], position=[0, 0.6, 0], scale=[2, 1.0, 4]),
        ms.obj("Cabin", [ms.mesh("box", "Weapon")], position=[0, 1.35, -0.3], scale=[1.8, 0.5, 2]),
        ms.obj("Siren", [ms.mesh("sphere", "CarHealthFill")], position=[0, 1.7, -0.3], scale=[0.3, 0.2, 0.3]),
        ms.obj("HealthBar", [ms.mesh("box", "CarHealthBack")], [
            ms.obj("HealthFill", [ms.mesh("box", "CarHealthFill")], position=[0, 0, 0], scale=[1, 0.7, 1.4])],
            position=[0, 2.5, 0], scale=[2, 0.2, 0.1]),
        ms.obj("Explosion", [
            ms.comp("ParticleSystem", duration=0.5, looping=False, startLifetime=0.9, startSpeed=7, startSize=0.9,
                    startColor="#FF8A22", emissionRate=240, maxParticles=200, coneAngle=80, gravityModifier=0.3),
            ms.comp("AudioSource", clip="car_explosion", playOnAwake=True, spatialBlend=1, maxDistance=80)],
            active=False, position=[0, 0.8, 0], rotation=[-90, 0, 0]),
    ], position=[-14, 0, 10])


def car_level():
    return [ms.obj("CarTargetWest", position=[-14, 0, 10]), ms.obj("CarTargetEast", position=[14, 0, 10]),
            police_car()]


def level_content(level):
    return {RESCUE_LEVEL: rescue_level, POST_LEVEL: post_level, CAR_LEVEL: car_level}.get(level, lambda: [])()
