#!/usr/bin/env python3
"""Writes the Vont mission scene, its vehicles, figures, effects and clips, and levels 1 and 2.

    python3 tools/make-vont/make_vont.py          # everything below
    python3 tools/make-vont/make_vont.py scene    # only the scene (after editing level templates)

Outputs (under content/):
    scenes/vont_gameplay.json                 the scene "Vont_GamePlay"
    templates/vont/vehicles/*.json            the player's car, bike, plane and robot
    templates/vont/fx/*.json                  blast, missile, hit sparks
    templates/vont/levels/level_01.json, 02   the first two levels
    templates/vont/pieces/*.json              the level pieces (vont_pieces.py)
    anim/vont_*.json                          the robot's clips and controller, the transformation clips

The scene lists one template copy per level under "Levels". A robot inside a level gets its
links to the scene's HUD and camera through overrides that this script writes: it reads every
level template and finds the objects carrying Vont_PlayerController. See docs/vont-levels.md.
Python 3 standard library only; deterministic.
"""
import copy as _copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vontlib import *  # noqa: E402,F401,F403
import hud  # noqa: E402
import levels  # noqa: E402
import vont_pieces  # noqa: E402
from contentlib import pieces  # noqa: E402

KITS = os.path.join(CONTENT, "templates", "kits")


def kit(name):
    with open(os.path.join(KITS, name + ".json")) as f:
        return json.load(f)


# ---------------------------------------------------------------- vehicles

def arrow():
    """The guide arrow over a vehicle: turns towards the active objective (contentlib.pieces)."""
    return pieces.guide_arrow([{"type": "Vont_ArrowLookAt"}])


def engine_audio(name="Audio"):
    return obj(name, children=[obj("Engine", components=[sound("sounds/engine_hum.wav", loop=True, volume=0.7,
                                                                 play_on_awake=True)])])


def tank_sound(engine_path, top_speed):
    return {"type": "Vont_TankSound", "rb": None, "myAudio": ref(engine_path), "minPitch": 0.7, "maxPitch": 2.1,
            "minVelocity": 0, "maxVelocity": top_speed, "engineStartSound": "sounds/engine_hum.wav"}


def without(components, *types):
    return [c for c in components if c["type"] not in types]


def model(name, model_name, pos=(0, 0, 0), active=True, rot=None, scale=None):
    """A part drawn with one of the low-poly models of tools/make-models."""
    return obj(name, pos, rot, scale, active=active, components=[
        {"type": "MeshRenderer", "meshFile": "models/%s.glb" % model_name, "material": {"texture": "models/palette.png"}}])


def police_car():
    k = kit("police_car")
    root = {"name": "PoliceCar", "id": "car", "tag": "Player", "active": False}
    comps = without(k["components"], "DamageReceiver")
    comps += [{"type": "Vont_TriggerDetector"}, tank_sound("car/Audio/Engine", 120)]
    root["components"] = comps
    body = k["children"][0]
    sirens = [c for c in body["children"] if c["name"].startswith("Siren")]
    body["children"] = [c for c in body["children"] if not c["name"].startswith("Siren")]
    # Child 1's first child is switched on while the player drives: the siren lights.
    lights = obj("Lights", children=[obj("Siren", children=sirens + [
        part("Beam", "box", (0, 1.63, -0.2), (0.96, 0.03, 0.22), [0.9, 0.9, 1], shadows=False)])])
    root["children"] = [arrow(), lights] + k["children"] + [engine_audio()]
    return root


def motorbike():
    k = kit("motorbike")
    root = {"name": "Motorbike", "id": "bike", "tag": "Player", "active": False}
    root["components"] = k["components"] + [{"type": "Vont_TriggerDetector"}, tank_sound("bike/Rig/Audio", 110)]
    # Child 0 holds what the manager switches on a bike: 0 head lamp, 1 rider holder (its child 0 is
    # switched on; the rider himself is part of the kit's Body, so he leans with the bike), 2 engine
    # sound, 3 siren lamp. Child 1 is the guide arrow (hidden when parked).
    rig = obj("Rig", children=[
        part("HeadLamp", "box", (0, 1.0, 0.72), (0.17, 0.15, 0.03), [1, 1, 0.8], shadows=False),
        obj("RiderHolder", children=[obj("Helmet")]),
        obj("Audio", components=[sound("sounds/engine_hum.wav", loop=True, volume=0.6, play_on_awake=True,
                                       pitch=1.3)]),
        part("SirenLamp", "box", (0, 0.92, -0.86), (0.14, 0.1, 0.12), [0.2, 0.4, 1], shadows=False)])
    root["children"] = [rig, arrow()] + k["children"]
    return root


def plane():
    k = kit("plane")
    root = {"name": "Plane", "id": "plane", "tag": "Player", "active": False}
    root["components"] = k["components"] + [{"type": "Vont_TriggerDetector"}]
    # Child 0 is what the plane camera follows; child 1 the lights shown at the start.
    root["children"] = [obj("CamTarget", (0, 0.8, 0)),
                        obj("Lights", children=[
                            part("WingTipL", "sphere", (-5.02, 0.5, 0.3), (0.25, 0.25, 0.25), [1, 0.1, 0.1],
                                 shadows=False),
                            part("WingTipR", "sphere", (5.02, 0.5, 0.3), (0.25, 0.25, 0.25), [0.1, 1, 0.2],
                                 shadows=False)])] + k["children"] + [plane_arrow()]
    return root


def plane_arrow():
    """The guide arrow, three times the car's, high over the plane: the plane camera sits well back
    and above, and after the last ring the arrow is the way back to the landing strip."""
    a = arrow()
    a["position"] = [0, 4.5, 0]
    a["scale"] = [3, 3, 3]
    return a


def robot():
    """The police robot: a body of pivots (its bones) that the clips move."""
    limb = lambda n, pos, mesh, extra=(): obj(n, pos, children=[model(n + "Mesh", mesh)] + list(extra))
    gun = model("Gun", "robot_gun", (0, -0.62, 0.28), active=False)
    spine = obj("Spine", (0, 1.0, 0), children=[
        model("Torso", "robot_torso"),
        model("Head", "robot_head"),
        limb("ShoulderL", (-0.53, 0.55, 0), "robot_arm"),
        limb("ShoulderR", (0.53, 0.55, 0), "robot_arm", [gun]),
    ])
    body = obj("Body", children=[
        model("Pelvis", "robot_pelvis", (0, 0.95, 0)),
        spine,
        limb("HipL", (-0.19, 0.9, 0), "robot_leg", [model("FootL", "robot_foot", (0, -0.86, 0.08))]),
        limb("HipR", (0.19, 0.9, 0), "robot_leg", [model("FootR", "robot_foot", (0, -0.86, 0.08))]),
    ])
    bullets = obj("Bullets", (0.55, 1.38, 0.9), components=[
        dict(particles(looping=True, duration=5, rate=18, lifetime=0.9, speed=70, cone=1.5, most=40, awake=False,
                       colors=((1, 0.9, 0.55, 0.9), (1, 0.8, 0.4, 0.6)), sizes=(0.09, 0.09)), collision=True),
        {"type": "Vont_BulletScript", "damage": 10, "hitEffect": ref("robot/HitSparks")},
        {"type": "StreamGunLook", "flash": ref("robot/Bullets/Flash"), "tracer": ref("robot/Bullets/Tracer")},
        sound("sounds/gun_shot.wav", volume=0.8)], children=[
        part("Flash", "sphere", (0, 0, 0.1), (0.16, 0.16, 0.3), [1, 0.85, 0.35, 0.8], active=False, shadows=False),
        part("Tracer", "box", (0, 0, 0), (0.035, 0.035, 1), [1, 0.95, 0.6, 0.85], active=False, shadows=False)])
    muzzle = obj("Muzzle", (0.55, 1.38, 0.95), components=[
        particles(looping=True, duration=5, rate=30, lifetime=0.08, speed=2, cone=30, most=10, awake=False,
                  colors=((1, 0.9, 0.5, 0.9), (1, 0.6, 0.2, 0)), sizes=(0.3, 0.1))])
    upper = obj("UpperRotation", (0, 1.6, 0), children=[obj("CameraPoint"), obj("ShoulderPoint", (0.75, 0.35, -2.4))])
    return {
        "name": "Robot", "id": "robot", "tag": "CharPlayer", "active": False,
        "components": [
            {"type": "Rigidbody", "mass": 90},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.9, "center": [0, 0.95, 0]},
            {"type": "ThirdPersonCharacter"},
            {"type": "ThirdPersonUserControl"},
            {"type": "Animator", "controller": "anim/vont_robot.json"},
            {"type": "Vont_PlayerController", "dummyUperRotation": ref("robot/UpperRotation"),
             "playerUperBody": ref("robot/Body/Spine"), "playerUperArm": ref("robot/Body/Spine/ShoulderR"),
             "bulletSpawnPoint": ref("robot/BulletSpawn"), "gunMesh": ref("robot/Body/Spine/ShoulderR/Gun"),
             "missile": {"template": "templates/vont/fx/missile.json"},
             "bullets": ref("robot/Bullets"), "muzzle": ref("robot/Muzzle"), "missileRate": 1,
             "leftFootStep": "sounds/footstep_left.wav", "rightFootStep": "sounds/footstep_right.wav"},
            sound("sounds/footstep_left.wav", volume=0.6),
            {"type": "Vont_TriggerDetector"},
        ],
        # 0 body, 1 upper-body rotation (0 camera point, 1 shoulder point)
        "children": [body, upper, obj("BulletSpawn", (0.55, 1.4, 1.2)), bullets, muzzle, hit_sparks()],
    }


# ---------------------------------------------------------------- effects

def particles(looping=False, duration=0.1, rate=0, burst=0, lifetime=1.0, speed=1.0, cone=180, gravity=0.0,
              most=50, colors=((1, 1, 1, 1), (1, 1, 1, 0)), sizes=(0.2, 0.2), additive=True, awake=True):
    """A particle effect; each particle goes from the first to the second colour and size over its life."""
    return {"type": "ParticleEffect", "playOnAwake": awake, "looping": looping, "duration": duration,
            "emissionRate": rate, "burst": burst, "lifetime": lifetime, "speed": speed, "gravityModifier": gravity,
            "coneAngle": cone, "maxParticles": most, "startColor": list(colors[0]), "endColor": list(colors[1]),
            "startSize": sizes[0], "endSize": sizes[1], "additive": additive}


def blast():
    """An explosion: a white-hot flash, orange fire balls, sparks thrown out and falling, and a grey smoke
    puff that rises and spreads. All of it is over within the two seconds a placed effect lives."""
    return obj("Blast", components=[sound("sounds/explosion.wav", volume=1.0, play_on_awake=True),
                                    particles(burst=36, lifetime=0.9, speed=11, gravity=0.8, most=60,
                                              colors=((1, 0.85, 0.4, 1), (1, 0.35, 0.05, 0)), sizes=(0.3, 0.08))],
               children=[
                   obj("Flash", (0, 1, 0), components=[particles(
                       burst=4, lifetime=0.22, speed=0.5, most=4, colors=((1, 0.97, 0.8, 1), (1, 0.7, 0.3, 0)),
                       sizes=(3.5, 6))]),
                   obj("Fire", (0, 1, 0), components=[particles(
                       burst=10, lifetime=0.6, speed=2.5, gravity=-0.15, most=10,
                       colors=((1, 0.6, 0.15, 0.9), (0.8, 0.2, 0.02, 0)), sizes=(1.6, 2.8))]),
                   obj("Smoke", (0, 1.4, 0), components=[particles(
                       burst=14, lifetime=1.9, speed=1.6, gravity=-0.12, most=14, additive=False,
                       colors=((0.32, 0.3, 0.29, 0.75), (0.55, 0.54, 0.52, 0)), sizes=(1.4, 4.5))])])


def hit_sparks():
    """Where the robot's bullets strike: a quick spray of bright sparks that fall away. The bullet script
    turns the effect's forward axis out of the struck surface, so the cone opens off it."""
    return obj("HitSparks", components=[particles(
        duration=0.06, burst=16, rate=60, lifetime=0.4, speed=6, cone=55, gravity=1.2, most=40, awake=False,
        colors=((1, 0.95, 0.6, 1), (1, 0.5, 0.1, 0)), sizes=(0.6, 0.15))])


def missile():
    return obj("Missile", components=[
        {"type": "Rigidbody", "mass": 5, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.15, "height": 1.0, "direction": 2},
        {"type": "Vont_MissileMover", "Lifetime": 4, "Speed": 300, "damage": 60,
         "collisionEffect": {"template": "templates/vont/fx/blast.json"}},
        sound("sounds/missile_launch.wav", play_on_awake=True)],
        children=[part("Shell", "capsule", (0, 0, 0), (0.25, 0.5, 0.25), [0.85, 0.85, 0.8], rot=(90, 0, 0)),
                  part("Flame", "cone", (0, 0, -0.7), (0.3, 0.5, 0.3), [1, 0.6, 0.1, 0.9], rot=(-90, 0, 0),
                       shadows=False)])


# ---------------------------------------------------------------- clips

def clip(name, length, tracks, events=None, loop=False):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[r3(t), vec(*v)] for t, v in keys]}


def robot_clips():
    walk_t = 0.8
    swing = lambda a: [(0, (a, 0, 0)), (walk_t / 2, (-a, 0, 0)), (walk_t, (a, 0, 0))]
    walk = clip("RobotWalk", walk_t, [
        track("Body/HipL", "rotation", swing(-32)), track("Body/HipR", "rotation", swing(32)),
        track("Body/Spine/ShoulderL", "rotation", swing(24)), track("Body/Spine/ShoulderR", "rotation", swing(-24)),
        track("Body/Spine", "position", [(0, (0, 1.0, 0)), (walk_t / 4, (0, 1.05, 0)), (walk_t / 2, (0, 1.0, 0)),
                                         (3 * walk_t / 4, (0, 1.05, 0)), (walk_t, (0, 1.0, 0))]),
    ], events=[{"time": 0.2, "method": "LeftFoot"}, {"time": 0.6, "method": "RightFoot"}], loop=True)
    idle = clip("RobotIdle", 2.0, [
        track("Body/Spine", "position", [(0, (0, 1.0, 0)), (1, (0, 0.98, 0)), (2, (0, 1.0, 0))]),
        track("Body/HipL", "rotation", [(0, (0, 0, 0)), (2, (0, 0, 0))]),
        track("Body/HipR", "rotation", [(0, (0, 0, 0)), (2, (0, 0, 0))]),
        track("Body/Spine/ShoulderL", "rotation", [(0, (0, 0, 4)), (1, (0, 0, 7)), (2, (0, 0, 4))]),
        track("Body/Spine/ShoulderR", "rotation", [(0, (0, 0, -4)), (1, (0, 0, -7)), (2, (0, 0, -4))]),
    ], loop=True)
    aim = clip("RobotAim", 0.5, [
        track("Body/Spine/ShoulderR", "rotation", [(0, (-88, 0, 0)), (0.5, (-88, 0, 0))]),
        track("Body/Spine/ShoulderL", "rotation", [(0, (-60, 0, -25)), (0.5, (-60, 0, -25))]),
    ], loop=True)
    dead = clip("RobotDead", 1.2, [
        track("Body", "rotation", [(0, (0, 0, 0)), (0.5, (-20, 0, 0)), (1.2, (-88, 0, 0))]),
        track("Body", "position", [(0, (0, 0, 0)), (1.2, (0, 0.25, -0.4))]),
    ])
    controller = {
        "parameters": {"Forward": "float", "Turn": "float", "OnGround": "bool", "Jump": "float",
                       "Crouch": "bool", "Aim": "bool", "Shoot": "bool", "Dead": "trigger"},
        "layers": [
            {"name": "Base", "default": "Idle",
             "states": [{"name": "Idle", "clip": "anim/vont_robot_idle.json"},
                        {"name": "Walk", "clip": "anim/vont_robot_walk.json", "speed": 1.3},
                        {"name": "Dead", "clip": "anim/vont_robot_dead.json"}],
             "transitions": [
                 {"to": "Dead", "conditions": [{"parameter": "Dead"}], "duration": 0.1},
                 {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Forward", "above": 0.1}],
                  "duration": 0.15},
                 {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Forward", "below": 0.1}],
                  "duration": 0.2}]},
            {"name": "Aim", "weight": 0, "states": [{"name": "Aim", "clip": "anim/vont_robot_aim.json"}]},
        ]}
    return {"vont_robot_walk": walk, "vont_robot_idle": idle, "vont_robot_aim": aim, "vont_robot_dead": dead,
            "vont_robot": controller}


# The transformation figure: one set of parts posed as a car, a bike or the robot.
FIG_PARTS = ["Chassis", "Cabin", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR",
             "WheelFL", "WheelFR", "WheelRL", "WheelRR"]
# Each part's model has the size of the shape the poses were measured on (box, capsule, cylinder).
FIG_MODEL = {"Chassis": "fig_chassis", "Cabin": "fig_cabin", "Torso": "fig_torso", "Head": "fig_head",
             "ArmL": "fig_arm", "ArmR": "fig_arm", "LegL": "fig_leg", "LegR": "fig_leg"}
WHEEL = (0.7, 0.15, 0.7)
POSES = {
    "car": {"Chassis": ((0, 0.5, 0), (0, 0, 0), (1.8, 0.55, 4.4)), "Cabin": ((0, 1.1, -0.2), (0, 0, 0), (1.55, 0.6, 2.2)),
            "Torso": ((0, 0.6, 0), (0, 0, 0), (0.6, 0.3, 0.4)), "Head": ((0, 0.7, 0.6), (0, 0, 0), (0.3, 0.2, 0.3)),
            "ArmL": ((-0.5, 0.6, 0.8), (90, 0, 0), (0.2, 0.3, 0.2)), "ArmR": ((0.5, 0.6, 0.8), (90, 0, 0), (0.2, 0.3, 0.2)),
            "LegL": ((-0.4, 0.6, -1.0), (90, 0, 0), (0.2, 0.3, 0.2)), "LegR": ((0.4, 0.6, -1.0), (90, 0, 0), (0.2, 0.3, 0.2)),
            "WheelFL": ((-0.85, 0.35, 1.35), (0, 0, 90), WHEEL), "WheelFR": ((0.85, 0.35, 1.35), (0, 0, 90), WHEEL),
            "WheelRL": ((-0.85, 0.35, -1.35), (0, 0, 90), WHEEL), "WheelRR": ((0.85, 0.35, -1.35), (0, 0, 90), WHEEL)},
    "bike": {"Chassis": ((0, 0.6, 0), (0, 0, 0), (0.35, 0.45, 1.7)), "Cabin": ((0, 0.95, -0.3), (0, 0, 0), (0.4, 0.15, 0.7)),
             "Torso": ((0, 0.8, 0.2), (0, 0, 0), (0.3, 0.3, 0.4)), "Head": ((0, 1.1, 0.6), (0, 0, 0), (0.25, 0.2, 0.25)),
             "ArmL": ((-0.25, 1.0, 0.5), (60, 0, 0), (0.15, 0.25, 0.15)), "ArmR": ((0.25, 1.0, 0.5), (60, 0, 0), (0.15, 0.25, 0.15)),
             "LegL": ((-0.2, 0.6, -0.4), (90, 0, 0), (0.15, 0.25, 0.15)), "LegR": ((0.2, 0.6, -0.4), (90, 0, 0), (0.15, 0.25, 0.15)),
             "WheelFL": ((0, 0.35, 0.75), (0, 0, 90), WHEEL), "WheelFR": ((0, 0.35, 0.75), (0, 0, 90), WHEEL),
             "WheelRL": ((0, 0.35, -0.75), (0, 0, 90), WHEEL), "WheelRR": ((0, 0.35, -0.75), (0, 0, 90), WHEEL)},
    "robot": {"Chassis": ((0, 1.35, -0.35), (0, 0, 0), (0.9, 0.7, 0.3)), "Cabin": ((0, 1.45, 0.26), (0, 0, 0), (0.82, 0.55, 0.1)),
              "Torso": ((0, 1.35, 0), (0, 0, 0), (0.82, 0.65, 0.46)), "Head": ((0, 1.85, 0), (0, 0, 0), (0.44, 0.34, 0.4)),
              "ArmL": ((-0.58, 1.25, 0), (0, 0, 0), (0.22, 0.34, 0.22)), "ArmR": ((0.58, 1.25, 0), (0, 0, 0), (0.22, 0.34, 0.22)),
              "LegL": ((-0.2, 0.5, 0), (0, 0, 0), (0.26, 0.45, 0.26)), "LegR": ((0.2, 0.5, 0), (0, 0, 0), (0.26, 0.45, 0.26)),
              "WheelFL": ((-0.62, 1.55, -0.3), (0, 0, 90), (0.45, 0.1, 0.45)), "WheelFR": ((0.62, 1.55, -0.3), (0, 0, 90), (0.45, 0.1, 0.45)),
              "WheelRL": ((-0.24, 0.15, -0.2), (0, 0, 90), (0.35, 0.1, 0.35)), "WheelRR": ((0.24, 0.15, -0.2), (0, 0, 90), (0.35, 0.1, 0.35))},
}
TRANSFORM_LENGTH = 1.8


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def transform_clip(name, frm, to, event):
    """From one pose to another: the parts lift, spin apart and settle. The last key raises `event`."""
    L = TRANSFORM_LENGTH
    tracks = []
    for p in FIG_PARTS:
        (p0, r0, s0), (p1, r1, s1) = POSES[frm][p], POSES[to][p]
        lift = lerp(p0, p1, 0.5)
        spread = (lift[0] * 1.6, lift[1] + 1.3, lift[2] * 1.3)
        tracks.append(track("Parts/" + p, "position", [(0, p0), (0.35 * L, spread), (0.8 * L, p1), (L, p1)]))
        tracks.append(track("Parts/" + p, "rotation", [(0, r0), (0.4 * L, lerp(r0, r1, 0.5)), (0.8 * L, r1), (L, r1)]))
        tracks.append(track("Parts/" + p, "scale", [(0, s0), (0.8 * L, s1), (L, s1)]))
    tracks.append(track("Parts", "rotation", [(0, (0, 0, 0)), (0.4 * L, (0, 180, 0)), (0.8 * L, (0, 359, 0)),
                                              (L, (0, 360, 0))]))
    tracks.append(track("Parts", "position", [(0, (0, 0, 0)), (0.35 * L, (0, 0.9, 0)), (0.8 * L, (0, 0, 0)),
                                              (L, (0, 0, 0))]))
    return clip(name, L, tracks, events=[{"time": L, "method": event}])


def transform_clips():
    out = {
        "vont_car_to_robot": transform_clip("CarToRob", "car", "robot", "StopCarTransformation"),
        "vont_bike_to_robot": transform_clip("BikeToRob", "bike", "robot", "StopBikeTransformation"),
        "vont_robot_to_car": transform_clip("RobToCar", "robot", "car", "StopCarTransformation"),
        "vont_robot_to_bike": transform_clip("RobToBike", "robot", "bike", "StopBikeTransformation"),
        "vont_figure_hold": clip("Hold", 0.5, [], loop=True),
        # After turning into the robot the figure stands and salutes until the robot takes over.
        "vont_figure_salute": clip("Salute", 2.4, [
            track("Parts/ArmR", "rotation", [(0, (0, 0, 0)), (0.5, (-150, 0, -20)), (1.9, (-150, 0, -20)),
                                             (2.4, (0, 0, 0))]),
            track("Parts/ArmR", "position", [(0, (0.58, 1.25, 0)), (0.5, (0.5, 1.75, 0.1)), (1.9, (0.5, 1.75, 0.1)),
                                             (2.4, (0.58, 1.25, 0))]),
            track("Parts/Head", "rotation", [(0, (0, 0, 0)), (0.6, (0, -20, 0)), (1.8, (0, 20, 0)), (2.4, (0, 0, 0))]),
        ], loop=True),
    }
    states = [{"name": "Hold", "clip": "anim/vont_figure_hold.json"},
              {"name": "Salute", "clip": "anim/vont_figure_salute.json"}]
    transitions = [{"from": f, "to": "Salute", "exitTime": 1, "duration": 0.2} for f in ["CarToRob", "BikeToRob"]]
    for trig, f in [("CarToRob", "vont_car_to_robot"), ("BikeToRob", "vont_bike_to_robot"),
                    ("RobToCar", "vont_robot_to_car"), ("RobToBike", "vont_robot_to_bike")]:
        states.append({"name": trig, "clip": "anim/%s.json" % f})
        transitions.append({"to": trig, "conditions": [{"parameter": trig}], "duration": 0})
    out["vont_transform"] = {"parameters": {k: "trigger" for k in ["CarToRob", "BikeToRob", "RobToCar",
                                                                    "RobToBike"]},
                             "layers": [{"name": "Base", "default": "Hold", "states": states,
                                         "transitions": transitions}]}
    return out


def figure(name, start_pose):
    parts = []
    for p in FIG_PARTS:
        pos, rot, scale = POSES[start_pose][p]
        parts.append(model(p, FIG_MODEL.get(p, "fig_wheel"), pos, rot=rot, scale=scale))
    glow = part("Glow", "cylinder", (0, 0.03, 0), (5, 0.02, 5), [0.3, 0.8, 1, 0.35], shadows=False)
    cam = obj("FigureCam", (-3, 9, -4.5), (55, 34, 0),
              components=[{"type": "Camera", "fieldOfView": 55, "nearClip": 0.3, "farClip": 900},
                          {"type": "AudioListener"}])
    return obj(name, active=False, components=[
        {"type": "Animator", "controller": "anim/vont_transform.json"},
        {"type": "Vont_TransformationScript"},
        sound("sounds/transform.wav", volume=0.9, play_on_awake=True, enabled=False)],
        children=[obj("Parts", children=parts), glow, cam])


# ---------------------------------------------------------------- traffic and street life

LOOP_A = [(-69.75, -69.75), (-69.75, 0), (-69.75, 69.75), (0, 69.75), (69.75, 69.75), (69.75, 0), (69.75, -69.75),
          (0, -69.75)]
LOOP_B = [(-155.25, -155.25), (-75, -155.25), (0, -155.25), (75, -155.25), (155.25, -155.25), (155.25, -75),
          (155.25, 0), (155.25, 75), (155.25, 155.25), (75, 155.25), (0, 155.25), (-75, 155.25), (-155.25, 155.25),
          (-155.25, 75), (-155.25, 0), (-155.25, -75)]
TRAFFIC_COLORS = [[0.8, 0.12, 0.1], [0.1, 0.3, 0.75], [0.95, 0.75, 0.1], [0.15, 0.55, 0.25], [0.9, 0.9, 0.92],
                  [0.3, 0.3, 0.35], [0.55, 0.2, 0.6]]


def tinted(tree, color):
    """A copy of a vehicle tree whose body panels wear `color`."""
    t = _copy.deepcopy(tree)
    body = next((c for c in t.get("children", []) if c.get("name") == "Body"), None)
    for c in (body or {}).get("children", [])[:1]:
        for comp in c.get("components", []):
            if comp["type"] == "MeshRenderer":
                comp["material"]["color"] = list(color)
    return t


def traffic_loop(name, points, cars, speed):
    """Waypoint triggers on a loop of the traffic lanes and cars driving it, spread along it."""
    wps = [obj("P%02d" % i, (x, 0.02, z), oid="%s_p%02d" % (name, i), tag="Waypoints",
               components=[trigger_box((3.5, 3, 3.5), (0, 1.2, 0))]) for i, (x, z) in enumerate(points)]
    body = kit("sports_car")
    size = next(c for c in body["components"] if c["type"] == "BoxCollider")
    vehicles = []
    n = len(points)
    for k in range(cars):
        start = (k * n) // cars
        order = [(start + 1 + i) % n for i in range(n)]
        x0, z0 = points[start]
        x1, z1 = points[order[0]]
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        # Start a few metres past the waypoint: starting inside its trigger would count it as passed.
        d = math.hypot(x1 - x0, z1 - z0)
        x0, z0 = x0 + (x1 - x0) * 6 / d, z0 + (z1 - z0) * 6 / d
        look = tinted(visual(body), TRAFFIC_COLORS[(k + len(name)) % len(TRAFFIC_COLORS)])
        vehicles.append(obj("Car%d" % k, (x0, 0.02, z0), (0, yaw, 0), tag="TrafficCar", components=[
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True},
            dict(size),
            {"type": "Vont_WayPoints", "wayPoints": [ref("%s_p%02d" % (name, i)) for i in order], "speed": speed,
             "rotationSpeed": 0.5},
            {"type": "DamageReceiver", "health": 100},
            sound("sounds/engine_hum.wav", loop=True, volume=0.5, play_on_awake=True, spatial=True, pitch=0.9)],
            children=look.get("children", [])))
    return obj(name, children=[obj("Waypoints", children=wps), obj("Cars", children=vehicles)])


def pedestrians():
    """People strolling up and down the pavements of the centre."""
    walkers = []
    spots = [(-60, -10.5, 30), (20, 10.5, -40), (-30, 85.5, 10), (40, -85.5, -35), (-100, 10.5, -130),
             (100, -10.5, 130), (60, 64.5, 90), (-50, -64.5, -95)]
    for i, (x, z, to) in enumerate(spots):
        walkers.append(obj("Walker%d" % i, (x, 0.15, z), (0, 90 if to > x else 270, 0), components=[
            {"type": "TweenEffects", "move": True, "x": to, "y": 0.15, "time": abs(to - x) / 1.3,
             "fields": {"type": "linear"}, "loopType": "pingPong"}], children=[model("Figure", "walker_%d" % (i % 5))]))
    return obj("Pedestrians", children=walkers)


# ---------------------------------------------------------------- the scene

def robot_paths(tree, path=""):
    """Paths (from a level root) of the objects that carry Vont_PlayerController, following nested copies."""
    found = []
    for c in tree.get("children", []):
        name = c.get("name")
        sub = c
        if "template" in c:
            with open(os.path.join(CONTENT, c["template"])) as f:
                sub = json.load(f)
            name = c.get("name", sub.get("name"))
            if any(x["type"] == "Vont_PlayerController" for x in sub.get("components", [])):
                found.append(path + name)
        elif any(x["type"] == "Vont_PlayerController" for x in c.get("components", [])):
            found.append(path + name)
        found += robot_paths(sub, path + name + "/")
    return found


ROBOT_LINKS = {"mainCam": "char_cam", "crossHair": "crossHair", "fireButton": "fireButton",
               "missileButton": "missileButton", "touchPannal": "swipeArea", "shootingModeBtn": "shootingModeBtn"}


def level_copy(n):
    rel = "templates/vont/levels/level_%02d.json" % n
    with open(os.path.join(CONTENT, rel)) as f:
        tree = json.load(f)
    overrides = {}
    for p in robot_paths(tree):
        links = {"type": "Vont_PlayerController"}
        links.update({k: ref(v) for k, v in ROBOT_LINKS.items()})
        overrides[p] = {"components": [links, {"type": "ThirdPersonUserControl", "cameraRig": ref("char_cam")}]}
    return copy(rel, name="Level%02d" % n, oid="level%02d" % n, active=False, overrides=overrides or None)


def camera_rig(name, oid, comps, children=None, cam=True):
    c = list(comps)
    if cam:
        c += [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 1400}, {"type": "AudioListener"}]
    return obj(name, (5, 4, -60), oid=oid, active=False, components=c, children=children)


def scene():
    objects = [
        obj("Sun", rot=(50, 60, 0), components=[{"type": "Light", "color": [1, 0.95, 0.86], "intensity": 1.15,
                                                 "shadows": True, "shadowStrength": 0.6, "shadowDistance": 90}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.42, 0.44, 0.5], "fog": True,
                                 "fogColor": [0.72, 0.8, 0.9, 1], "fogStart": 160, "fogEnd": 900,
                                 "skyTopColor": [0.22, 0.43, 0.78], "skyHorizonColor": [0.74, 0.82, 0.92],
                                 "skyGroundColor": [0.62, 0.7, 0.72]}]),
        copy("templates/vont/city.json", name="City"),
        obj("PoliceSiren", oid="siren", components=[sound("sounds/siren.wav", loop=True, volume=0.45,
                                                          play_on_awake=True, enabled=False)]),
        obj("All Audio Sources", children=[obj("CityHum", components=[
            sound("sounds/engine_hum.wav", loop=True, volume=0.12, play_on_awake=True, pitch=0.6)])]),
        obj("GameManager", oid="manager", components=[
            {"type": "Vont_GameManager", "levels": ref("levels"),
             "controllers": [ref("robotControls"), ref("carControls"), ref("bikeControls"), ref("planeControls")],
             "robotJoystick": ref("robotJoystick"), "planeJoystick": ref("planeJoystick"),
             "tarv_cam": ref("tarv_cam"), "char_cam": ref("char_cam"), "bike_cam": ref("bike_cam"),
             "plane_cam": ref("plane_cam"),
             "carToRobBtn": ref("carToRobBtn"), "bikeToRobBtn": ref("bikeToRobBtn"),
             "robToCarBtn": ref("robToCarBtn"), "robToBikeBtn": ref("robToBikeBtn"),
             "transformations": [ref("figCarToRob"), ref("figBikeToRob"), ref("figRobToCar"), ref("figRobToBike")],
             "miniMap": ref("minimap"), "txt_Level": ref("levelCaptionText"), "pnl_txt_Level": ref("levelCaption"),
             "policeSiren": ref("siren"), "pnl_SirenButtons": ref("sirenButtons"), "playerHealth": 100,
             "HealthSlider": ref("healthBar"), "blast": {"template": "templates/vont/fx/blast.json"}},
            {"type": "Vont_UIManager",
             "UIScreens": [ref("pnlGameplay"), ref("pnlPause"), ref("pnlWin"), ref("pnlLose"), ref("pnlLoading"),
                           ref("pnlShip")],
             "tarv_controlCanvas": ref("controls"), "gameWinAudio": "sounds/win.wav",
             "gameLoseAudio": "sounds/lose.wav", "nextLevelBtn": ref("nextLevelBtn"),
             "StartingStory": ref("storyBox"), "instructionBox": ref("instructionBox"),
             "textbox": ref("instructionText"), "StoryText": ref("storyText"), "rewardTxt": ref("rewardText"),
             "loseReasonText": ref("loseReason"),
             "totalLevels": 15},
            {"type": "Vont_LevelTimer", "slider": ref("timerBar")},
            sound("sounds/button_click.wav", volume=0.8)]),
        # A player stranded upside down or in the sea is put back where it last stood.
        obj("Recovery", oid="fader", components=[{"type": "ScreenFader"},
                                                 {"type": "PlayerRecovery", "fader": ref("fader")}]),
        camera_rig("tarv_cam", "tarv_cam", [{"type": "CarCamera", "distance": 7.5, "height": 2.6}]),
        camera_rig("char_cam", "char_cam", [{"type": "SmoothFollow", "distance": 5.5, "height": 2.4,
                                              "heightDamping": 3, "rotationDamping": 4, "lookHeight": 0.2}]),
        camera_rig("bike_cam", "bike_cam", [{"type": "BikeCamera"}]),
        # The rig tilts at most 4 degrees with the plane's climb and the camera looks
        # 12 degrees down from it, so the ground ahead stays in view in a climb.
        camera_rig("plane_cam", "plane_cam", [{"type": "AutoCam", "moveSpeed": 3, "turnSpeed": 2, "maxPitch": 4}],
                   children=[obj("Pivot", (0, 3.5, -13), (12, 0, 0), components=[
                       {"type": "Camera", "fieldOfView": 60, "nearClip": 0.5, "farClip": 1800},
                       {"type": "AudioListener"}])], cam=False),
        # The establishing shot: a camera circling the city centre for the first seconds.
        obj("EstablishingShot", (0, 0, 0), components=[
            {"type": "Vont_RotatingCamScript", "rotatingCamera": ref("estCam"), "target": ref("estTarget")}],
            children=[obj("Target", oid="estTarget", pos=(0, 8, 0)),
                      obj("EstablishingCamera", (110, 70, -110), oid="estCam", active=False,
                          components=[{"type": "Camera", "depth": 5, "fieldOfView": 55, "farClip": 1600}])]),
        obj("Transformations", children=[
            dict(figure("CarToRobot", "car"), id="figCarToRob"), dict(figure("BikeToRobot", "bike"), id="figBikeToRob"),
            dict(figure("RobotToCar", "robot"), id="figRobToCar"), dict(figure("RobotToBike", "robot"), id="figRobToBike")]),
        obj("Traffic", children=[traffic_loop("LoopA", LOOP_A, 3, 8), traffic_loop("LoopB", LOOP_B, 6, 10)]),
        pedestrians(),
        obj("Levels", oid="levels", children=[level_copy(n) for n in range(1, 16)]),
        hud.canvas(),
    ]
    return {"name": "Vont_GamePlay", "objects": objects}


def main():
    only_scene = len(sys.argv) > 1 and sys.argv[1] == "scene"
    if not only_scene:
        write_json("templates/vont/vehicles/police_car.json", police_car(), 4, script=__file__)
        write_json("templates/vont/vehicles/motorbike.json", motorbike(), 4, script=__file__)
        write_json("templates/vont/vehicles/plane.json", plane(), 4, script=__file__)
        write_json("templates/vont/vehicles/robot.json", robot(), 4, script=__file__)
        write_json("templates/vont/fx/blast.json", blast(), 4, script=__file__)
        write_json("templates/vont/fx/missile.json", missile(), 4, script=__file__)
        for name, data in list(robot_clips().items()) + list(transform_clips().items()):
            write_json("anim/%s.json" % name, data, 4, script=__file__)
        vont_pieces.write_templates()
        levels.write_all()
    write_json("scenes/vont_gameplay.json", scene(), 4, script=__file__)


if __name__ == "__main__":
    main()
