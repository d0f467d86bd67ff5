"""Level templates: levels 1 and 2 (levels 3 to 8: tools/make-levels/make_levels_a.py; 9 to 15: levels_b.py).

A level template (docs/vont-levels.md):
    Level root (Vont_LevelStats)
      0 Carrier       child 0: the carrier truck (or an empty stand-in) with its two ramps
      1 Vehicles      the player's vehicles and the robot, all inactive
      2 Objectives    one object per objective, inactive, in play order
      3 World         optional: props, traffic, enemies that belong to the level
"""
from vontlib import copy, mesh, obj, part, ref, write_json
from vont_pieces import PARKING_BAY, TRANSFORM_ZONE

VEHICLES = "templates/vont/vehicles/"


def carrier():
    return obj("Carrier", children=[obj("NoTruck", active=False, children=[obj("RampUp"), obj("RampDown")])])


def level(n, vehicles, objectives, vehicle_ids, time, points, instruction, story="", update_vehicle=False,
          world=None, load_vehicle=False, carrier_obj=None):
    stats = {"type": "Vont_LevelStats", "objectives": [ref(o["id"]) for o in objectives],
             "objVehicles": [ref(v) for v in vehicle_ids], "levelTime": time, "levelPoints": points,
             "instruction": instruction, "storyTxt": story, "loadVehicle": load_vehicle,
             "updateVehicle": update_vehicle}
    kids = [carrier_obj or carrier(), obj("Vehicles", children=vehicles), obj("Objectives", children=objectives)]
    if world:
        kids.append(obj("World", children=world))
    return obj("Level%02d" % n, components=[stats], children=kids)


def with_id(o, oid):
    o = dict(o)
    o["id"] = oid
    return o


def road_works(name, pos, yaw=0):
    """A crash hazard: barriers and cones tagged "Destroy" across a lane."""
    barrier = lambda n, x: obj(n, (x, 0.55, 0), scale=(1.6, 1.1, 0.4), tag="Destroy", components=[
        mesh("box", [1, 1, 1], "vont/city/textures/hazard.png", [2, 1]), {"type": "BoxCollider"}])
    cone = lambda n, x, z: obj(n, (x, 0.4, z), scale=(0.5, 0.8, 0.5), tag="Destroy", components=[
        mesh("cone", [1, 0.45, 0.05]), {"type": "BoxCollider", "center": [0, 0.5, 0]}])
    return obj(name, pos, (0, yaw, 0), children=[
        barrier("BarrierL", -1.7), barrier("BarrierR", 1.7), cone("Cone0", -2.6, -3), cone("Cone1", 0, -3.5),
        cone("Cone2", 2.6, -3), part("Sign", "box", (0, 1.9, 0.3), (1.4, 0.9, 0.08), [1, 0.75, 0.1])])


STORY_1 = ("Vont City, 06:00. A gang of rogue machines slipped into town overnight. "
           "You are Vont, the police robot who can become a patrol car or a motorbike. "
           "Headquarters wants you on the streets now.")


def level_01():
    car = copy(VEHICLES + "police_car.json", name="PoliceCar", oid="car", pos=(5.25, 0.6, -37.5))
    objectives = [
        with_id(PARKING_BAY("Obj0_Checkpoint", (5.25, 0.02, 40), 0), "obj0"),
        with_id(PARKING_BAY("Obj1_NorthGate", (5.25, 0.02, 128), 0), "obj1"),
    ]
    world = [road_works("RoadWorks", (-5.25, 0, 12), 0)]
    return level(1, [car], objectives, ["car"], 90, 100,
                 "Drive north up the main avenue. Stop on the glowing checkpoint, then park at the "
                 "north gate before the time runs out. Follow the yellow arrow and keep clear of "
                 "the road works!", STORY_1, world=world)


def level_02():
    car = copy(VEHICLES + "police_car.json", name="PoliceCar", oid="car", pos=(37.5, 0.6, -5.25), rot=(0, 90, 0))
    robot = copy(VEHICLES + "robot.json", name="Robot", oid="robot", pos=(60, 0.05, -5.25), rot=(0, 90, 0))
    objectives = [
        with_id(TRANSFORM_ZONE("Obj0_TransformZone", (60, 0.02, -5.25), "ToRobotTransform", 90), "obj0"),
        with_id(PARKING_BAY("Obj1_Crossing", (80, 0.02, -5.25), 90, size=(3, 3)), "obj1"),
    ]
    return level(2, [car, robot], objectives, ["car", "robot"], 120, 150,
                 "Drive east to the orange zone and press TRANSFORM (T) to become the robot. "
                 "Then walk to the marked spot at the crossing.", update_vehicle=True)


def path(n):
    return "templates/vont/levels/level_%02d.json" % n


def write_all():
    write_json(path(1), level_01(), 5, script=__file__)
    write_json(path(2), level_02(), 5, script=__file__)
