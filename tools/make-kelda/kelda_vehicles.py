"""Kelda's player forms and effects, written as templates of the kelda bundle.

    templates/kelda/vehicles/ford_mustang.json   "Ford_Mustang": the blue patrol car
    templates/kelda/vehicles/nissan_gtr.json     "Nissan_GTR": the red pursuit car
    templates/kelda/vehicles/police_robot.json   "Police_Robot": the walking robot form
    templates/kelda/vehicles/ship.json           the patrol ship
    templates/kelda/vehicles/cargo_plane.json    "CargoPlane": the cargo plane the player flies, its hold and ramp
    templates/kelda/vehicles/cargo_plane_demo.json the same plane as scenery, landing and taking off for show
    templates/kelda/fx/blast.json, missile.json  the explosion and the robot's missile
    anim/kelda_cargo_gear.json, anim/kelda_cargo_*.json  the cargo plane's gear controller and clips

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
CARGO_PLANE = FOLDER + "cargo_plane.json"
CARGO_PLANE_DEMO = FOLDER + "cargo_plane_demo.json"
GEAR_CONTROLLER = "anim/kelda_cargo_gear.json"
RAMP_CLIP = "anim/kelda_cargo_ramp.json"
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


# ---------------------------------------------------------------- the cargo plane

GREY = [0.62, 0.65, 0.68]
DARK = [0.2, 0.21, 0.24]
HOLD_FLOOR = -0.5       # the hold floor's top, in the plane (its root stands 1.25 m up on its wheels)
HOLD_SPOT = (0, 0.1, 1.0)  # where a car stands in the hold, in the plane
RAMP_LENGTH = 4.0
RAMP_OPEN = -10.8       # degrees about x: the ramp's end on the ground (0.75 m below the hold floor)
RAMP_CLOSED = 85        # swung up: the ramp closes the hold's rear
GEAR_DOWN, GEAR_UP = (0, 1), (0.6, 0.2)  # the struts' height offset and scale


def cargo_body():
    """Fuselage with an open hold (floor, walls and roof), nose, high wing with four engines, tail; the
    ramp and the upper door close the hold's rear; "Gear" holds the struts the gear clips move. Shapes
    only: what a car drives on into the hold is the loading objective's (kelda_pieces.hold_spot), gone
    with it once the car is aboard, so the plane flies on the kit's own two colliders."""
    parts = [
        part("HoldFloor", "box", (0, HOLD_FLOOR - 0.15, -1), (3.8, 0.3, 18), DARK),
        part("Belly", "box", (0, -0.85, 0), (4.4, 0.4, 20), GREY),
        part("WallL", "box", (-2.2, 1.3, 0), (0.3, 3.6, 20), GREY),
        part("WallR", "box", (2.2, 1.3, 0), (0.3, 3.6, 20), GREY),
        part("Roof", "box", (0, 3.2, 0), (4.7, 0.4, 20), GREY),
        part("StripeL", "box", (-2.37, 1.6, 0), (0.05, 0.4, 20.05), [0.12, 0.3, 0.7], shadows=False),
        part("StripeR", "box", (2.37, 1.6, 0), (0.05, 0.4, 20.05), [0.12, 0.3, 0.7], shadows=False),
        part("Nose", "box", (0, 1.0, 11.4), (4.4, 3.6, 3), GREY),
        part("NoseTip", "sphere", (0, 0.9, 12.9), (4.2, 3.2, 2.4), GREY),
        part("Windscreen", "box", (0, 2.1, 12.6), (3.2, 0.7, 0.8), [0.15, 0.25, 0.35], rot=(-30, 0, 0), shadows=False),
        part("Wing", "box", (0, 3.55, 1), (30, 0.35, 4), GREY),
        part("Fin", "box", (0, 5.8, -9.3), (0.35, 5, 3.4), GREY),
        part("FinBand", "box", (0, 7.2, -9.3), (0.4, 0.8, 3.45), [0.12, 0.3, 0.7], shadows=False),
        part("Stabiliser", "box", (0, 8.1, -10), (11, 0.25, 2.4), GREY),
    ]
    for k, x in enumerate((-9, -5, 5, 9)):
        parts.append(part("Engine%d" % k, "cylinder", (x, 2.75, 2.2), (1.1, 1.4, 1.1), DARK, rot=(90, 0, 0)))
    ramp = obj("Ramp", (0, HOLD_FLOOR, -10), (RAMP_CLOSED, 0, 0), children=[
        part("Deck", "box", (0, -0.08, -RAMP_LENGTH / 2), (3.6, 0.15, RAMP_LENGTH), DARK),
        part("Chevrons", "box", (0, 0.0, -RAMP_LENGTH / 2), (0.5, 0.02, RAMP_LENGTH - 0.4), [1, 0.8, 0.1],
             shadows=False)])
    upper = obj("UpperDoor", (0, 3.0, -10), children=[
        part("Panel", "box", (0, -0.8, 0), (4.2, 1.6, 0.15), GREY)])
    gear = obj("Gear", children=[
        part("StrutNose", "box", (0, -0.75, 4.0), (0.25, 0.7, 0.25), DARK),
        part("StrutL", "box", (-1.8, -0.75, -0.6), (0.3, 0.7, 0.3), DARK),
        part("StrutR", "box", (1.8, -0.75, -0.6), (0.3, 0.7, 0.3), DARK)])
    return obj("Body", children=parts + [ramp, upper, gear])


def gear_clip(name, start, end):
    """The struts from `start` to `end`, each (height offset, height scale), in 1.5 s."""
    return {"name": name, "length": 1.5, "loop": False, "tracks": [
        {"path": "Body/Gear", "property": "position", "keys": [[0, [0, start[0], 0]], [1.5, [0, end[0], 0]]]},
        {"path": "Body/Gear", "property": "scale", "keys": [[0, [1, start[1], 1]], [1.5, [1, end[1], 1]]]}]}


def gear_controller():
    """The gear's bools: "GearUp" folds the struts into the belly, "GearDown" lowers them."""
    return {
        "parameters": {"GearUp": "bool", "GearDown": "bool"},
        "layers": [{"name": "Base", "default": "Down",
                    "states": [{"name": "Down", "clip": "anim/kelda_cargo_gear_down.json"},
                               {"name": "Up", "clip": "anim/kelda_cargo_gear_up.json"}],
                    "transitions": [
                        {"from": "Down", "to": "Up", "conditions": [{"parameter": "GearUp", "is": True}],
                         "duration": 0.2},
                        {"from": "Up", "to": "Down", "conditions": [{"parameter": "GearDown", "is": True}],
                         "duration": 0.2}]}]}


def ramp_clip():
    """"RampDoorsOpen": the ramp swings down to the ground and the upper door up into the hold, in 2 s;
    the cargo plane closes them by running it backwards."""
    return {"name": "RampDoorsOpen", "length": 2.0, "loop": False, "tracks": [
        {"path": "Body/Ramp", "property": "rotation", "keys": [[0, [RAMP_CLOSED, 0, 0]], [2, [RAMP_OPEN, 0, 0]]]},
        {"path": "Body/UpperDoor", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [-75, 0, 0]]]}]}


def cargo_parts(oid, doors_open_at_start):
    """What both cargo planes carry: the body, the gear's animation controller and the ramp's clip, and the
    behaviour that drives them."""
    comps = [{"type": "Animator", "controller": GEAR_CONTROLLER},
             {"type": "LegacyAnimation", "clips": [RAMP_CLIP], "playAutomatically": doors_open_at_start},
             {"type": "Kelda_C17Controller", "LocalAnimator": ref(oid), "RampDoors": ref(oid)}]
    return comps, cargo_body()


def cargo_plane():
    """The cargo plane the player flies: the aeroplane kit's flight model and wheels under the cargo body.
    It waits on its stand kinematic with its ramp open (a car drives up into the hold and is loaded:
    the plane is its level's `dummyTruck`); the manager frees it when it hands it to the player.
    Child 0 is what the plane camera follows (behind the tail, so the camera shows the whole plane),
    child 1 the lights shown in flight."""
    k = kit("plane")
    comps = []
    for c in k["components"]:
        c = dict(c)
        if c["type"] == "Rigidbody":
            c["isKinematic"] = True
        elif c["type"] == "BoxCollider":
            continue  # the cargo body's own colliders below
        elif c["type"] == "AeroplaneUserControl4Axis":
            c["enabled"] = False  # the manager switches it on with the plane's controls
        elif c["type"] == "AeroplaneAudio":
            c["engineSource"] = ref("cargo_plane")
        comps.append(c)
    # The kit's fuselage and wing boxes, moved clear of the hold: under its floor (out of reach of the
    # loaded car's wheels), ending 0.9 m behind the main wheels so the nose can rise some 12 degrees on
    # the runway before the tail touches, and up at the wing.
    comps[1:1] = [{"type": "BoxCollider", "size": [1.4, 0.3, 5.5], "center": [0, -0.85, 1.25]},
                  {"type": "BoxCollider", "size": [10, 0.2, 1.6], "center": [0, 3.55, 0.3]}]
    extra, body = cargo_parts("cargo_plane", True)
    comps += extra + [{"type": "Kelda_TriggerDetector", "blast": BLAST, "destroyedPlane": BLAST, "maxRange": 400}]
    wheels = []
    for w, pos in zip(k["children"][1:], ((0, -0.9, 4.0), (-1.8, -0.9, -0.6), (1.8, -0.9, -0.6))):
        w = _copy.deepcopy(w)
        w["position"] = list(pos)
        wheels.append(w)
    lights = obj("Lights", active=False, children=[
        part("WingTipL", "sphere", (-15.1, 3.55, 1), (0.35, 0.35, 0.35), [1, 0.1, 0.1], shadows=False),
        part("WingTipR", "sphere", (15.1, 3.55, 1), (0.35, 0.35, 0.35), [0.1, 1, 0.2], shadows=False),
        part("Beacon", "sphere", (0, 8.4, -10), (0.4, 0.4, 0.4), [1, 0.2, 0.1], shadows=False)])
    return {"name": "CargoPlane", "id": "cargo_plane", "tag": "Player", "components": comps,
            "children": [obj("AimPoint", (0, 4.0, -14)), lights, body] + wheels}


def cargo_plane_demo():
    """The cargo plane as scenery on its stand: it lowers its gear and opens its ramp, then raises and
    closes them, every 5 s (DemoStart)."""
    extra, body = cargo_parts("cargo_demo", False)
    extra[-1]["DemoStart"] = True
    wheels = [part("Tyre%d" % n, "cylinder", pos, (0.6, 0.3, 0.6), DARK, rot=(0, 0, 90))
              for n, pos in enumerate(((0, -0.9, 4.0), (-1.8, -0.9, -0.6), (1.8, -0.9, -0.6)))]
    return {"name": "CargoPlaneDemo", "id": "cargo_demo",
            "components": [{"type": "BoxCollider", "size": [4.4, 4.4, 24], "center": [0, 1.3, 0.5]}] + extra,
            "children": [body] + wheels}


def carrier_truck(pos, yaw):
    """The carrier truck, inactive (the manager shows it in a `loadVehicle` level): a cab and a long bed
    with its loading ramps (Vont's truck; children 0 and 1 are its ramp set-ups)."""
    from levels_b import carrier_truck as vont_truck
    return vont_truck(pos, yaw)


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
                      ("templates/kelda/fx/missile.json", missile()), (CARGO_PLANE, cargo_plane()),
                      (CARGO_PLANE_DEMO, cargo_plane_demo()), (GEAR_CONTROLLER, gear_controller()),
                      (RAMP_CLIP, ramp_clip()), ("anim/kelda_cargo_gear_up.json", gear_clip("gear_up", GEAR_DOWN, GEAR_UP)),
                      ("anim/kelda_cargo_gear_down.json", gear_clip("gear_down", GEAR_UP, GEAR_DOWN))]:
        write_json("kelda/" + rel, tree, 4, script=script)
