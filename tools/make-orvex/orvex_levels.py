"""Orvex's vehicles and level roots, written as templates of the orvex bundle.

    templates/orvex/vehicles/jeep.json         a jeep ("Jeep1", "Jeep2" by the copy's name)
    templates/orvex/vehicles/jeep_dummy.json   the parked jeep that rides on the truck
    templates/orvex/levels/level_NN.json       the level roots

A vehicle is told by its object's name ("Jeep1", "Truck"): every one starts with its car
controller's control flag off and its engine sound muted; the manager hands them over.
The bodies are the kits' own and carry no maker's badge, name or likeness. Places come
from the map's markers (docs/orvex-map.md).
"""
import copy as _copy
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))
from contentlib import pieces  # noqa: E402
from contentlib.build import copy, marker, obj, part, ref, sound, visual  # noqa: E402
from contentlib.files import CONTENT, write_json  # noqa: E402

VEHICLES = "templates/orvex/vehicles/"
JEEP = VEHICLES + "jeep.json"
JEEP_DUMMY = VEHICLES + "jeep_dummy.json"
LEVEL_FOLDER = "templates/orvex/levels/"
ENGINE = "sounds/engine_hum.wav"
CYAN = [0.2, 0.85, 1.0]
GOLD = [1.0, 0.78, 0.15]
OLIVE = [0.34, 0.4, 0.22]
SAND = [0.78, 0.66, 0.42]


def kit(name):
    with open(os.path.join(CONTENT, "templates", "kits", name + ".json")) as f:
        return json.load(f)


def tinted(tree, color):
    """`tree` with every mesh of its body painted `color` (the wheels keep theirs)."""
    tree = _copy.deepcopy(tree)

    def paint(o):
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer" and c.get("material", {}).get("color") and o.get("name") != "Tyre":
                c["material"]["color"] = list(color)
        for k in o.get("children", []):
            paint(k)
    paint(tree)
    return tree


def engine_sound():
    """The engine's loop, muted until the manager hands the vehicle to the player."""
    s = sound(ENGINE, loop=True, volume=0.7, play_on_awake=True)
    s["mute"] = True
    return s


def ground_vehicle(kit_name, name, color, extra_children=()):
    """A kit car under Orvex's rules: controls off, sound muted, tagged "Player", no damage."""
    k = kit(kit_name)
    comps = [c for c in k["components"] if c["type"] != "DamageReceiver"]
    for c in comps:
        if c["type"] == "CarController":
            c["controlEnabled"] = False
    comps.append(engine_sound())
    comps.append({"type": "Orvex_CamStats", "distance": 8, "height": 3, "rotationDamping": 3, "heightDamping": 2})
    children = [tinted(k["children"][0], color)] + list(extra_children) + k["children"][1:]
    return obj(name, tag="Player", components=comps, children=children)


def jeep():
    j = ground_vehicle("sports_car", "Jeep", OLIVE)
    j["children"][0]["children"][0]["components"][0]["meshFile"] = "models/jeep.glb"  # its own body (tools/make-models)
    return j


def jeep_dummy():
    return visual(jeep())


def truck(name, oid, pos, yaw):
    """The carrier truck; child 2 is the loading ramp, raised (hidden) once the second jeep is on."""
    bay = obj("LoadBay", (0, 0.2, -5.2))
    ramp = part("Ramp", "box", (0, 0.35, -4.6), (2.2, 0.1, 2.0), [0.5, 0.5, 0.52], rot=(-12, 0, 0))
    t = ground_vehicle("truck", name, SAND, [bay, ramp])
    t["id"] = oid
    t["position"] = list(pos)
    t["rotation"] = [0, yaw, 0]
    return t


def vehicle(template, name, oid, pos, yaw):
    return copy(template, name=name, oid=oid, pos=pos, rot=(0, yaw, 0), active=False)


def start(name, pos, yaw):
    return obj(name, pos, (0, yaw, 0), oid=name)


def park(name, oid, pos, yaw=0, size=(3.4, 3, 6.2)):
    """A spot: the player's vehicle entering it ends the objective 2 s later."""
    o = pieces.parking_pad(name, pos, yaw, size, GOLD, [{"type": "Orvex_ParkingScript"}], marker(GOLD + [1], 20))
    o["id"] = oid
    o["active"] = False
    return o


def rings(name, oid, points, yaw):
    """Rings to pass through: each one passed leaves the objective, which ends when none is left."""
    kids = [pieces.ring_bars("Ring%d" % i, p, yaw, 5.0, active=True, color=CYAN, tag="Rings",
                             behaviours=[{"type": "Orvex_Rings"}], marker=marker(CYAN + [1], 18))
            for i, p in enumerate(points)]
    return obj(name, oid=oid, active=False, children=kids)


def level(n, vehicles, starts, objectives, order, instruction):
    """A level root: `order[k]` is the id of objective k's vehicle, which starts at `starts[k]`."""
    stats = {"type": "Orvex_LevelStats", "playerVehicles": [ref(v) for v in order],
             "playerStartingPos": [ref(s["id"]) for s in starts],
             "levelObjectives": [ref(o["id"]) for o in objectives], "levelInstruction": instruction}
    return obj("Level%02d" % n, components=[stats], children=[
        obj("Vehicles", children=vehicles), obj("StartingPositions", children=starts),
        obj("Objectives", children=objectives)])


STORY = ("The islands' airfield, first light. A storm is coming and the garrison's jeeps must be flown out to the "
         "ridge before it breaks. You drive them, you fly them, and when it comes to it you walk them: the "
         "machines of Orvex turn into robots. Start on the apron: load the two jeeps onto the truck.")


def level_01():
    """The jeeps drive south onto the pads behind the truck one after the other; the truck then takes
    them across the apron through two rings to the fuel stand."""
    jeeps = [vehicle(JEEP, "Jeep1", "jeep1", (93.6, 0.6, 62), 180), vehicle(JEEP, "Jeep2", "jeep2", (98, 0.6, 62), 180)]
    the_truck = truck("Truck", "truck", (95, 0.8, 20), 180)
    starts = [start("Start0_Jeep1", (93.6, 0.6, 62), 180), start("Start1_Jeep2", (98, 0.6, 62), 180),
              start("Start2_Truck", (95, 0.8, 20), 180), start("Start3_Truck", (95, 0.8, 20), 180)]
    objectives = [park("Obj0_LoadJeep1", "obj0", (93.6, 0.03, 29.5), 180),
                  park("Obj1_LoadJeep2", "obj1", (96.4, 0.03, 29.5), 180),
                  rings("Obj2_Apron", "obj2", [(95, 4, -30), (100, 4, -90)], 180),
                  park("Obj3_FuelStand", "obj3", (100, 0.03, -150), 180, (4.2, 3.5, 9.5))]
    return level(1, jeeps + [the_truck], starts, objectives, ["jeep1", "jeep2", "truck", "truck"],
                 "Load the jeeps onto the truck. Drive JEEP 1 south to the gold pad behind the truck: "
                 "hold GAS (up arrow or W), steer with < and > (left and right arrows or A and D), BRAKE with the "
                 "down arrow or S. Then bring JEEP 2 to the second pad. Last, drive the TRUCK south through the two "
                 "blue rings and park it on the gold pad by the fuel tanks.")


def level_02():
    """A jeep for the plane: east across the apron through two rings, then round to the plane stand."""
    jeep1 = vehicle(JEEP, "Jeep1", "jeep1", (80, 0.6, -60), 90)
    starts = [start("Start0_Jeep1", (80, 0.6, -60), 90), start("Start1_Jeep1", (80, 0.6, -60), 90)]
    objectives = [rings("Obj0_Apron", "obj0", [(112, 4, -60), (138, 4, -40)], 90),
                  park("Obj1_PlaneStand", "obj1", (120, 0.03, -140), 180)]
    return level(2, [jeep1], starts, objectives, ["jeep1", "jeep1"],
                 "The plane needs its jeep. Hold GAS (up arrow or W) and drive east across the apron through the two "
                 "blue rings, steering with < and > (left and right arrows or A and D). Then turn south and park on "
                 "the gold pad at the plane stand.")


LEVELS = [level_01, level_02]


def rel(n):
    return LEVEL_FOLDER + "level_%02d.json" % n


def write_all(script):
    write_json("orvex/" + JEEP, jeep(), 4, script=script)
    write_json("orvex/" + JEEP_DUMMY, jeep_dummy(), 4, script=script)
    for n, build in enumerate(LEVELS, 1):
        write_json("orvex/" + rel(n), build(), 4, script=script)
    return len(LEVELS)
