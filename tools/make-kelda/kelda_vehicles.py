"""Kelda's player forms and effects, written as templates of the kelda bundle.

    templates/kelda/vehicles/ford_mustang.json   "Ford_Mustang": the blue patrol car
    templates/kelda/vehicles/nissan_gtr.json     "Nissan_GTR": the red pursuit car
    templates/kelda/vehicles/police_robot.json   "Police_Robot": the walking robot form
    templates/kelda/vehicles/ship.json           the patrol ship
    templates/kelda/fx/blast.json, missile.json  the explosion and the robot's missile

The two car names are object names only (the water zones and the transformation figures
know the forms by them): both cars are built from the kits' own bodies and carry no
maker's badge, name or likeness. Child 0 of every form is its aim point: the enemies aim
at it and the plane camera follows it; the cars' aim point holds the siren lights, which
the manager switches off when the car is parked.
"""
import copy as _copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-vont"))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import obj, part, ref, sound  # noqa: E402
from contentlib.files import CONTENT, write_json  # noqa: E402
import make_vont  # noqa: E402

FOLDER = "templates/kelda/vehicles/"
FORD = FOLDER + "ford_mustang.json"
GTR = FOLDER + "nissan_gtr.json"
ROBOT = FOLDER + "police_robot.json"
SHIP = FOLDER + "ship.json"
BLAST = {"template": "templates/kelda/fx/blast.json"}
MISSILE = {"template": "templates/kelda/fx/missile.json"}
ENGINE = "sounds/engine_hum.wav"


def kit(name):
    with open(os.path.join(CONTENT, "templates", "kits", name + ".json")) as f:
        return json.load(f)


def arrow():
    """The guide arrow over a car: turns towards the active objective; the parking spot hides it."""
    return obj("Arrow", (0, 3.1, 0), components=[{"type": "Kelda_ArrowLookAt"}], children=[
        part("Shaft", "cylinder", (0, 0, -0.5), (0.28, 0.45, 0.28), [1, 0.75, 0.05], rot=(90, 0, 0), shadows=False),
        part("Head", "cone", (0, 0, 0), (0.8, 0.9, 0.8), [1, 0.8, 0.1], rot=(90, 0, 0), shadows=False)])


def car(name, kit_name, oid, body_color, light_colors, top_speed):
    k = kit(kit_name)
    comps = [c for c in k["components"] if c["type"] != "DamageReceiver"]
    comps += [
        sound(ENGINE, loop=True, volume=0.7, play_on_awake=True),
        {"type": "Kelda_VehicleSoundController", "minPitch": 0.7, "maxPitch": 2.1, "minVelocity": 0,
         "maxVelocity": top_speed / 3.6, "engineStartSound": ENGINE, "directionalArrow": ref(oid + "/Arrow")},
        {"type": "Kelda_TriggerDetector", "blast": BLAST},
        {"type": "Kelda_Destroy"}]
    body = _copy.deepcopy(k["children"][0])
    sirens = [c for c in body["children"] if c["name"].startswith("Siren")]
    body["children"] = [c for c in body["children"] if not c["name"].startswith("Siren")]
    for c in body["children"][:1]:
        for comp in c.get("components", []):
            if comp["type"] == "MeshRenderer":
                comp["material"]["color"] = list(body_color)
    for s, color in zip(sirens, light_colors):
        for comp in s.get("components", []):
            if comp["type"] == "MeshRenderer":
                comp["material"]["color"] = list(color)
    aim = obj("AimPoint", (0, 1.0, 0), children=[obj("SirenLights", (0, -1.0, 0), children=sirens)])
    return {"name": name, "id": oid, "tag": "Player", "active": False, "components": comps,
            "children": [aim, arrow(), body] + k["children"][1:]}


def ford():
    return car("Ford_Mustang", "police_car", "ford", [0.16, 0.3, 0.72], [[0.2, 0.4, 1], [1, 0.15, 0.1]], 180)


def gtr():
    return car("Nissan_GTR", "sports_car", "gtr", [1, 1, 1], [[1, 0.15, 0.1], [0.2, 0.4, 1]], 220)


def robot():
    """Vont's robot body and clips driven by Kelda's controller: the shoulder camera point, the
    gun, the bullet stream and the missile."""
    r = make_vont.robot()
    r["name"], r["id"] = "Police_Robot", "robot"
    comps = []
    for c in r["components"]:
        if c["type"] == "Vont_PlayerController":
            c = {"type": "Kelda_PlayerController", "dummyUperRotation": ref("robot/UpperRotation"),
                 "shoulderCam": ref("robot/UpperRotation/ShoulderPoint"),
                 "playerUperBody": ref("robot/Body/Spine"), "playerUperArm": ref("robot/Body/Spine/ShoulderR"),
                 "uperBodyRotation": [0, 0, 0], "uperArmRotation": [-88, 0, 0],
                 "bulletSpawnPoint": ref("robot/BulletSpawn"), "gunMesh": ref("robot/Body/Spine/ShoulderR/Gun"),
                 "missile": MISSILE, "bullets": ref("robot/Bullets"), "muzzle": ref("robot/Muzzle"),
                 "leftFootStep": "sounds/footstep_left.wav", "rightFootStep": "sounds/footstep_right.wav"}
        elif c["type"] == "Vont_TriggerDetector":
            c = {"type": "Kelda_TriggerDetector", "blast": BLAST}
        comps.append(c)
    r["components"] = comps
    for child in r["children"]:
        for c in child.get("components", []):
            if c["type"] == "Vont_BulletScript":
                c["type"] = "Kelda_BulletScript"
    r["children"] = [obj("AimPoint", (0, 1.3, 0))] + r["children"]
    return r


def spray(name, pos, direction):
    return obj(name, pos, (0, direction, 0), components=[
        {"type": "ParticleEffect", "playOnAwake": False, "looping": True, "emissionRate": 40, "lifetime": 0.8,
         "speed": 5, "gravityModifier": 0.8, "coneAngle": 25, "maxParticles": 60}])


def ship():
    """A patrol boat: hull, cabin and mast; it rides on the water zones, its top speed is speed / drag."""
    hull = [0.9, 0.92, 0.95]
    stripe = [0.12, 0.3, 0.7]
    return {"name": "PatrolShip", "id": "ship", "tag": "Player", "active": False, "components": [
        {"type": "Rigidbody", "mass": 8000, "drag": 0.8, "angularDrag": 2.5},
        {"type": "BoxCollider", "size": [4.6, 2.2, 14], "center": [0, 1.1, 0]},
        {"type": "Kelda_ShipMovement", "speed": 12, "rotSpeed": 14,
         "waterFXLeft": ref("ship/Sprays/BowL"), "waterFXLeft1": ref("ship/Sprays/WakeL"),
         "waterFXRight": ref("ship/Sprays/BowR"), "waterFXRight1": ref("ship/Sprays/WakeR")},
        {"type": "Kelda_TriggerDetector", "blast": BLAST},
        sound(ENGINE, loop=True, volume=0.8, play_on_awake=True, pitch=0.6)],
        "children": [
            obj("AimPoint", (0, 3, 0)),
            obj("Hull", children=[
                part("Keel", "box", (0, 0.9, 0), (4.4, 1.8, 13), hull),
                part("Bow", "box", (0, 1.1, 7.2), (3.1, 1.5, 3.1), hull, rot=(0, 45, 0)),
                part("Stripe", "box", (0, 1.2, 0), (4.5, 0.35, 13.1), stripe, shadows=False),
                part("Deck", "box", (0, 1.85, 0), (4.2, 0.1, 12.6), [0.55, 0.45, 0.35]),
                part("Cabin", "box", (0, 2.9, -1.5), (3.2, 2.0, 4.5), hull),
                part("Windows", "box", (0, 3.3, 0.8), (3.0, 0.7, 0.1), [0.15, 0.25, 0.35], shadows=False),
                part("Mast", "cylinder", (0, 5, -2.5), (0.15, 1.5, 0.15), [0.3, 0.3, 0.32]),
                part("Beacon", "sphere", (0, 6.6, -2.5), (0.4, 0.4, 0.4), [0.2, 0.4, 1], shadows=False)]),
            obj("Sprays", children=[spray("BowL", (-2, 0.4, 6), -60), spray("BowR", (2, 0.4, 6), 60),
                                    spray("WakeL", (-1.4, 0.4, -6.8), 180), spray("WakeR", (1.4, 0.4, -6.8), 180)]),
        ]}


def missile():
    m = make_vont.missile()
    for c in m["components"]:
        if c["type"] == "Vont_MissileMover":
            c["type"] = "Kelda_MissileMover"
            c["collisionEffect"] = BLAST
    return m


def write_all(script):
    for rel, tree in [(FORD, ford()), (GTR, gtr()), (ROBOT, robot()), (SHIP, ship()),
                      ("templates/kelda/fx/blast.json", make_vont.blast()),
                      ("templates/kelda/fx/missile.json", missile())]:
        write_json("kelda/" + rel, tree, 4, script=script)
