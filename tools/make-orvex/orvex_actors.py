"""Orvex's walking robots, their transformation figures, and what they shoot at.

    templates/orvex/vehicles/robot.json        a walking robot ("Robot1", "Robot2" by the copy's name)
    anim/orvex_to_robot.json                   a figure's controller: plays the car turning into the robot
    anim/orvex_to_car.json                     a figure's controller: stands as the robot until "Rev"

The robot is the shared robot body and clips (tools/make-vont/make_vont.py) driven by Orvex's
controller; its scene links (the camera rig, the cross-hair, the fire and aim buttons, the touch
panel) are set by the level scene on each copy (make_gameplay.ROBOT_LINKS). The figures are the
shared transformation figure, posed from one form to the other in 1.8 s, inside the manager's 2 s.
"""
import copy as _copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-vont"))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import obj, part, ref, sound  # noqa: E402
from contentlib.files import write_json  # noqa: E402
import make_vont  # noqa: E402

ROBOT = "templates/orvex/vehicles/robot.json"
TO_ROBOT = "anim/orvex_to_robot.json"
TO_CAR = "anim/orvex_to_car.json"
BLAST = "templates/orvex/fx/blast.json"
OLIVE = [0.34, 0.4, 0.22]
SHIP_GREY = [0.42, 0.45, 0.5]


def robot():
    """A robot under Orvex's rules: tagged "Player", its gun's stream hitting targets and ships.
    Child 1 (the upper-body pivot) is what the walking camera follows; its ShoulderPoint is the aim
    camera's point."""
    r = make_vont.robot()
    r["name"], r["id"], r["tag"] = "Robot", "robot", "Player"
    r.pop("active", None)
    comps = []
    for c in r["components"]:
        if c["type"] == "Vont_PlayerController":
            c = {"type": "Orvex_PlayerController", "gunMesh": ref("robot/Body/Spine/ShoulderR/Gun"),
                 "bulletGunPoint": ref("robot/BulletSpawn"), "overRideSprite": "controls/vont_glow.png",
                 "playerUperBody": ref("robot/Body/Spine"), "dumyUperRotation": ref("robot/UpperRotation"),
                 "camTargetObject": [ref("robot/UpperRotation/CameraPoint"),
                                     ref("robot/UpperRotation/ShoulderPoint")],
                 "uperBodyRotation": [0, 0, 0], "bullets": ref("robot/Bullets"), "fireRate": 18,
                 "camShakeBackSpeed": 8, "leftFootStep": "sounds/footstep_left.wav",
                 "rightFootStep": "sounds/footstep_right.wav"}
        elif c["type"] == "Vont_TriggerDetector":
            continue
        comps.append(c)
    comps.append({"type": "Orvex_CamStats", "distance": 6, "height": 2.2, "rotationDamping": 3, "heightDamping": 3})
    r["components"] = comps
    for child in r["children"]:
        for c in child.get("components", []):
            if c["type"] == "Vont_BulletScript":
                c["type"] = "Orvex_BulletScript"
                c["damage"] = 5
    return r


def clips():
    """The two figure controllers and their clips; the clips raise no event (the manager times the
    hand-over itself)."""
    def quiet(c):
        c = _copy.deepcopy(c)
        c.pop("events", None)
        return c
    hold = make_vont.clip("Hold", 0.5, [], loop=True)
    return {
        "orvex_car_to_robot": quiet(make_vont.transform_clip("CarToRobot", "car", "robot", "")),
        "orvex_robot_to_car": quiet(make_vont.transform_clip("Rev", "robot", "car", "")),
        "orvex_figure_hold": hold,
        "orvex_to_robot": {"parameters": {}, "layers": [{"name": "Base", "default": "CarToRobot", "states": [
            {"name": "CarToRobot", "clip": "anim/orvex_car_to_robot.json"}], "transitions": []}]},
        "orvex_to_car": {"parameters": {"Rev": "trigger"}, "layers": [{"name": "Base", "default": "Hold", "states": [
            {"name": "Hold", "clip": "anim/orvex_figure_hold.json"},
            {"name": "Rev", "clip": "anim/orvex_robot_to_car.json"}],
            "transitions": [{"to": "Rev", "conditions": [{"parameter": "Rev"}], "duration": 0}]}]},
    }


def figure(name, oid, pose, controller, tint=OLIVE, camera_stats=True):
    """A transformation figure in `pose` ("car" or "robot"), its animation controller off until the
    manager switches it on; inactive until the manager shows it (or, as a level's vehicle, places it)."""
    parts = []
    for p in make_vont.FIG_PARTS:
        pos, rot, scale = make_vont.POSES[pose][p]
        m = make_vont.model(p, make_vont.FIG_MODEL.get(p, "fig_wheel"), pos, rot=rot, scale=scale)
        if p in ("Chassis", "Cabin"):
            m["components"][0]["material"]["color"] = list(tint) + [1]
        parts.append(m)
    glow = part("Glow", "cylinder", (0, 0.03, 0), (5, 0.02, 5), [0.3, 0.8, 1, 0.35], shadows=False)
    comps = [{"type": "Animator", "controller": controller, "enabled": False}]
    if camera_stats:
        comps.append({"type": "Orvex_CamStats", "distance": 8, "height": 3.5, "rotationDamping": 3,
                      "heightDamping": 3})
    o = obj(name, oid=oid, active=False, tag="Player", components=comps, children=[obj("Parts", children=parts), glow])
    return o


def target(name, pos, yaw):
    """A practice board on a stand to shoot, a direct child of its objective: tagged "Enemy", its box
    collider 2.2 m square from 0.5 to 2.7 m up, counted on its first hit. Its face looks along -Z."""
    white = [0.95, 0.95, 0.9]
    return obj(name, pos, (0, yaw, 0), tag="Enemy", components=[
        {"type": "BoxCollider", "size": [2.2, 2.2, 0.4], "center": [0, 1.6, 0]},
        {"type": "Orvex_ShootTarget"},
        {"type": "MinimapMarker", "color": [1, 0.3, 0.2, 1], "size": 16, "startShown": True}], children=[
        part("Board", "box", (0, 1.6, 0), (2.2, 2.2, 0.3), [0.35, 0.28, 0.2]),
        part("Face", "box", (0, 1.6, -0.17), (2, 2, 0.04), white),
        part("Ring", "box", (0, 1.6, -0.2), (1.3, 1.3, 0.04), [0.9, 0.15, 0.1]),
        part("Bull", "box", (0, 1.6, -0.23), (0.5, 0.5, 0.04), white),
        part("Stand", "box", (0, 0.25, 0), (0.3, 0.5, 0.3), [0.3, 0.25, 0.2])])


def ship(name, pos, yaw, health=60):
    """An enemy patrol boat: tagged "Ship", a box collider from the water to its mast, `health` to shoot
    away; it blows up and sinks out of the objective."""
    hull = [part("Hull", "box", (0, 0.9, 0), (5, 2.2, 16), SHIP_GREY),
            part("Bow", "box", (0, 1.3, 8.5), (3.2, 1.6, 2.5), SHIP_GREY, rot=(0, 45, 0)),
            part("Bridge", "box", (0, 3.2, -2), (3.6, 2.4, 4.5), [0.62, 0.64, 0.68]),
            part("Gun", "cylinder", (0, 2.6, 4.5), (0.5, 1.2, 0.5), [0.2, 0.2, 0.22], rot=(70, 0, 0)),
            part("Mast", "cylinder", (0, 6, -2.5), (0.25, 2.5, 0.25), [0.2, 0.2, 0.22]),
            part("Flag", "box", (0.5, 8, -2.5), (1, 0.6, 0.05), [0.85, 0.12, 0.1])]
    return obj(name, pos, (0, yaw, 0), tag="Ship", components=[
        {"type": "BoxCollider", "size": [5, 6, 18], "center": [0, 2, 0]},
        {"type": "Orvex_EnemyHealth", "enemyHealth": health, "blast": {"template": BLAST}},
        {"type": "MinimapMarker", "color": [1, 0.3, 0.2, 1], "size": 20, "startShown": True}], children=hull)


def write_all(script):
    write_json("orvex/" + ROBOT, robot(), 4, script=script)
    for name, data in clips().items():
        write_json("orvex/anim/%s.json" % name, data, 4, script=script)
