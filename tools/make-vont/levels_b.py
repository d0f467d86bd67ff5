#!/usr/bin/env python3
"""Levels 9 to 15 of Vont (their templates, the shared enemy pieces and clips they use).

    python3 tools/make-vont/levels_b.py        # writes the files below
    python3 tools/make-vont/make_vont.py scene # then relinks the robots of every level into the scene

Writes content/templates/vont/levels/level_09.json .. level_15.json, the pieces under
content/templates/vont/levels/parts/ (enemy bullet, helicopter rocket) and the clips
content/anim/vont_lv_*.json (refuelling, door leaves). Layout of a level: docs/vont-levels.md.
Coordinates: X east, Z north, Y up, metres; roads on x, z = -150, -75, 0, 75, 150.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vontlib import copy, marker, obj, part, place_children, sound, trigger_box, write_json  # noqa: E402
from levels import carrier, level, path, with_id  # noqa: E402
import vont_pieces  # noqa: E402
from contentlib import clips, pieces  # noqa: E402
from vont_pieces import DRUM, GATE, GETAWAY_CAR, GUNMAN, GUNSHIP, LANDING_BOX, LOADING_PAD, PARKING_BAY, \
    REFUEL_STAND, RING_BARS, TARGET_MAST, TRANSFORM_ZONE  # noqa: E402

VEH = "templates/vont/vehicles/"
PARTS = "templates/vont/levels/parts/"
BLAST = {"template": "templates/vont/fx/blast.json"}
DARK = [0.18, 0.19, 0.22]


# ---------------------------------------------------------------- shared pieces (templates and clips)

def enemy_bullet():
    """What a grounded shooter fires: a small fast shell that hurts the player it touches."""
    return pieces.tracer_shot("EnemyBullet", "Vont_EnemyMissileMover", lifetime=2, speed=9, damage=4)


def heli_rocket():
    """What a helicopter launches: a rocket that hurts the player it strikes and explodes."""
    return pieces.heli_rocket("Vont_EnemyMissileMover", speed=70, damage=12, blast=BLAST)


# ---------------------------------------------------------------- level pieces

def ring_course(name, points, radius=4.0, yaws=None, then=None):
    """An objective whose children are rings passed in order (each activates the next). `then`, when
    given, is one more sub-objective after the last ring: a plane's landing zone goes here, since the
    plane can only be the player's first vehicle (its leg must be objective 0 as a whole)."""
    rings = [RING_BARS("Ring%d" % k, p, (yaws[k] if yaws else 0), radius, active=(k == 0))
             for k, p in enumerate(points)]
    if then is not None:
        rings.append(then)
    return obj(name, (0, 0, 0), active=False, components=[marker([1, 0.85, 0.1], 18)], children=rings)


def kill_objective(name, pos, enemies):
    """An objective whose children are enemies fought one after another (the first is active). The enemies
    are placed in world coordinates: their positions are made relative to the objective here."""
    return place_children(obj(name, active=False, children=enemies), pos)


def car_prop(name, pos, yaw=0):
    """A parked police car to board (the real car takes its place when the robot gets in)."""
    return obj(name, pos, (0, yaw, 0), children=[
        part("Chassis", "box", (0, 0.45, 0), (1.8, 0.7, 4.4), [0.95, 0.95, 0.97]),
        part("Cabin", "box", (0, 1.08, -0.2), (1.5, 0.55, 2.0), [0.15, 0.2, 0.28]),
        part("Siren", "box", (0, 1.42, -0.2), (1.0, 0.15, 0.25), [0.2, 0.3, 1.0])])


def board_objective(name, pos, yaw=0):
    """Objective 0 of a level the robot starts on foot: walk into the waiting police car."""
    return obj(name, pos, (0, yaw, 0), active=False,
               components=[trigger_box((3.0, 2.5, 5.4), (0, 1.25, 0)), {"type": "Vont_EnterCar"},
                           marker([0.2, 0.9, 1], 20)],
               children=[car_prop("WaitingCar", (0, -0.6, 0))])


def carrier_truck(pos, yaw=0):
    """The carrier truck: a cab and a long bed; children 0 and 1 are its ramp set-ups (bike, car)."""
    bed_y = 1.3
    grey = [0.55, 0.57, 0.6]
    ramp_bike = obj("RampUp", children=[part("BikeRamp", "box", (0, bed_y / 2, -9.2), (1.2, 0.12, 4.2), [1, 0.8, 0.1],
                                             rot=(-18, 0, 0), shadows=False)])
    ramp_car = obj("RampDown", children=[
        part("CarRampL", "box", (-0.8, bed_y / 2, -9.2), (0.7, 0.12, 4.2), [1, 0.8, 0.1], rot=(-18, 0, 0),
             shadows=False),
        part("CarRampR", "box", (0.8, bed_y / 2, -9.2), (0.7, 0.12, 4.2), [1, 0.8, 0.1], rot=(-18, 0, 0),
             shadows=False)])
    body = [part("Bed", "box", (0, bed_y - 0.15, -1.5), (2.6, 0.3, 13), grey, collider="box"),
            part("Chassis", "box", (0, 0.6, -1.0), (2.2, 0.5, 15), DARK),
            part("Cab", "box", (0, 1.7, 6.6), (2.6, 2.6, 2.6), [0.15, 0.3, 0.7], collider="box"),
            part("Windscreen", "box", (0, 2.3, 7.92), (2.3, 0.9, 0.05), [0.2, 0.3, 0.4], shadows=False),
            part("Stripe", "box", (0, 1.6, 6.6), (2.62, 0.25, 2.62), [1, 1, 1], shadows=False)]
    for k, z in enumerate((6.2, -3.5, -5.5)):
        for s, x in (("L", -1.15), ("R", 1.15)):
            body.append(part("Wheel%s%d" % (s, k), "cylinder", (x, 0.5, z), (1.0, 0.2, 1.0), DARK, rot=(0, 0, 90)))
    truck = obj("CarrierTruck", pos, (0, yaw, 0), active=False, children=[ramp_bike, ramp_car] + body)
    return obj("Carrier", children=[truck])


def robot(pos, yaw, oid="robot"):
    return copy(VEH + "robot.json", name="Robot", oid=oid, pos=pos, rot=(0, yaw, 0))


def car(pos, yaw, oid="car"):
    return copy(VEH + "police_car.json", name="PoliceCar", oid=oid, pos=pos, rot=(0, yaw, 0))


def bike(pos, yaw, oid="bike"):
    return copy(VEH + "motorbike.json", name="Motorbike", oid=oid, pos=pos, rot=(0, yaw, 0))


def plane(pos, yaw, oid="plane"):
    return copy(VEH + "plane.json", name="Plane", oid=oid, pos=pos, rot=(0, yaw, 0))


def ids(objectives):
    return [with_id(o, "obj%d" % k) for k, o in enumerate(objectives)]


# ---------------------------------------------------------------- the levels

def level_09():
    """Bike courier: rings up the east avenue, park the bike, become the robot, report at the kiosk."""
    objectives = ids([
        ring_course("Obj0_Rings", [(80.25, 1.6, -80), (80.25, 1.6, -40), (80.25, 1.6, 0), (80.25, 1.6, 40)]),
        PARKING_BAY("Obj1_BikeBay", (80.25, 0.02, 100), 0, size=(2.6, 4.0)),
        TRANSFORM_ZONE("Obj2_ToRobot", (80.25, 0.02, 120), "ToRobotTransform", 0),
        PARKING_BAY("Obj3_Kiosk", (80.25, 0.02, 136), 0, size=(3, 3)),
    ])
    return level(9, [bike((80.25, 0.4, -112.5), 0), robot((80.25, 0.05, 120), 0)], objectives,
                 ["bike", "bike", "bike", "robot"], 150, 600,
                 "Courier run! Ride the bike north up the east avenue through the four yellow rings. "
                 "Park in the blue bay, then stop in the orange zone and press TRANSFORM to become the robot. "
                 "Walk to the marked spot by the kiosk.", update_vehicle=True)


def level_10():
    """Sky patrol: take off, fly the ring course over the airfield, land, then drive back as the car."""
    # North along the runway and on past the airfield's end in gentle bends (the plane turns on a
    # radius of some 150 m); then round and back down onto the runway from the north. A ring shows a
    # second after the one before is passed, about 70 m on at full throttle, so each bend is a few
    # degrees more than the last: a player flying with keys turns onto the next ring once he sees it.
    rings = [(222, 30, 60), (222, 45, 200), (236, 50, 340), (262, 50, 480), (300, 45, 610)]
    objectives = ids([
        ring_course("Obj0_SkyRings", rings, radius=10.0, yaws=[0, 0, 6, 11, 16],
                    then=LANDING_BOX("Landing", (222, 0.04, 60), size=(32, 14, 150))),
        # The car faces south on the apron, 70 m straight up the apron from the bay before the south
        # hangar, with the tower (x 170, z -40) well off to its right: no turn and nothing in the way.
        TRANSFORM_ZONE("Obj1_RobotToCar", (204, 0.02, -25), "RobToCarTransform", 180),
        PARKING_BAY("Obj2_Hangar", (204, 0.02, -95), 180),
    ])
    return level(10, [plane((222, 1.25, -176), 0), robot((204, 0.05, -25), 180), car((204, 0.6, -25), 180)],
                 objectives, ["plane", "robot", "car"], 200, 700,
                 "Sky patrol. Open the throttle (Left Shift), take off from the runway, then close it to about "
                 "half (C) and fly through the five rings: at full throttle they come too fast to steer. Then land back on the runway in the green box. On the apron step into the orange zone, "
                 "press TRANSFORM to become the car and park it in front of the south hangar.",
                 update_vehicle=True)


def level_11():
    """Hazard run: board the car in the car park, weave past the explosive drums, park, walk the last bit."""
    drums = [DRUM("Drum%d" % k, p) for k, p in enumerate([
        (-101, 0.03, -75.5), (-98, 0.03, -78.5), (-110, 0.03, -71.5), (-116, 0.03, -69), (-125, 0.03, -79),
        (-128, 0.03, -82), (-135, 0.03, -70), (-141, 0.03, -71)])]
    objectives = ids([
        board_objective("Obj0_BoardCar", (-90.0, 0.6, -108.0), 0),
        PARKING_BAY("Obj1_Checkpoint", (-120, 0.02, -75), 270),
        PARKING_BAY("Obj2_WestGate", (-150, 0.02, -30), 0),
        TRANSFORM_ZONE("Obj3_ToRobot", (-150, 0.02, 0), "ToRobotTransform", 0),
        PARKING_BAY("Obj4_Lookout", (-150, 0.02, 20), 0, size=(3, 3)),
    ])
    return level(11, [robot((-90.0, 0.05, -128.0), 0), car((-90.0, 0.6, -108.0), 0)], objectives,
                 ["robot", "car", "car", "car", "robot"], 200, 800,
                 "The gang has mined the streets! Walk to the police car in the car park to get in. Drive out "
                 "and stop on the checkpoint between the red drums - touching one blows you up. Park at the west "
                 "gate, then press TRANSFORM in the orange zone and walk to the lookout.",
                 update_vehicle=True, world=drums)


def level_12():
    """Gun posts: drive to the harbour, become the robot, clear three gunmen, shoot the radio target, drive off."""
    gunmen = [GUNMAN("Gunman%d" % k, p, yaw, active=(k == 0)) for k, (p, yaw) in enumerate([
        ((-20, 0.03, 184), 180), ((-6, 0.03, 186), 200), ((-34, 0.03, 186), 160)])]
    objectives = ids([
        TRANSFORM_ZONE("Obj0_ToRobot", (-20, 0.02, 150), "ToRobotTransform", 0),
        kill_objective("Obj1_Gunmen", (-20, 0.03, 184), gunmen),
        TARGET_MAST("Obj2_RadioMast", (-20, 0.03, 190), 180),
        TRANSFORM_ZONE("Obj3_RobotToCar", (-20, 0.02, 165), "RobToCarTransform", 180),
        PARKING_BAY("Obj4_Quay", (-55, 0.02, 155.25), 270),
    ])
    return level(12, [car((5.25, 0.6, 60), 0), robot((-20, 0.05, 150), 0), car((-20, 0.6, 165), 180, "car2")],
                 objectives, ["car", "robot", "robot", "robot", "car2"], 220, 900,
                 "Gunmen hold the harbour. Drive north to the orange zone by the quay and press TRANSFORM. "
                 "Press AIM and FIRE to take out the three gunmen one by one, then shoot the white target on "
                 "the radio mast. Transform back into the car in the orange zone and park at the blue spot.",
                 update_vehicle=True)


def level_13():
    """Carrier convoy: load the car and the bike onto the carrier truck, then walk the robot through the gate."""
    # The truck stands on the harbour apron facing east; its bed runs from x = -108 to -95.
    truck = carrier_truck((-100.0, 0.03, 161.0), 90)
    objectives = ids([
        LOADING_PAD("Obj0_LoadCar", (-104.5, 1.93, 161.0), 90, 9.5),
        LOADING_PAD("Obj1_LoadBike", (-98.0, 1.73, 161.0), 90, 13.0, size=(3.4, 3.0, 7.0)),
        PARKING_BAY("Obj2_Depot", (-75, 0.03, 182), 0, size=(3, 3)),
    ])
    grey = [0.7, 0.72, 0.7]
    fence = [GATE("DepotGate", (-75, 0.03, 172), 0),
             part("FenceW", "box", (-86.5, 1.5, 172), (15, 3, 0.4), grey, collider="box"),
             part("FenceE", "box", (-63.5, 1.5, 172), (15, 3, 0.4), grey, collider="box")]
    return level(13, [car((-140, 0.63, 161), 90), bike((-140, 0.43, 165), 90), robot((-88, 0.08, 166), 90)],
                 objectives, ["car", "bike", "robot"], 240, 1000,
                 "Convoy duty on the harbour. Drive the car up behind the carrier truck and stop on the blue pad "
                 "to load it. Then ride the bike onto the next pad and load it too. When the truck leaves, walk "
                 "the robot through the depot gate - it opens as you come close - and stop on the spot inside.",
                 update_vehicle=True, load_vehicle=True, carrier_obj=truck, world=fence)


def level_14():
    """Air raid: shoot down two gunships and two getaway cars on the apron, ride the bike to the pumps, refuel."""
    helis = [GUNSHIP("Gunship%d" % k, p, yaw, active=(k == 0)) for k, (p, yaw) in enumerate([
        ((190, 2.3, 30), 180), ((185, 2.3, -25), 0)])]
    cars = [GETAWAY_CAR("Getaway%d" % k, p, yaw, active=(k == 0)) for k, (p, yaw) in enumerate([
        ((170, 0.03, 20), 90), ((170, 0.03, -12), 90)])]
    objectives = ids([
        kill_objective("Obj0_Gunships", (190, 0.03, 10), helis),
        kill_objective("Obj1_GetawayCars", (170, 0.03, 5), cars),
        TRANSFORM_ZONE("Obj2_RobotToBike", (175, 0.02, 0), "RobToBikeTransform", 270),
        PARKING_BAY("Obj3_Pump", (109, 0.02, -95.25), 180, size=(3, 5)),
        REFUEL_STAND("Obj4_Refuel", (109, 0.02, -95.25), 180),
    ])
    return level(14, [robot((200, 0.05, 5), 270), bike((175, 0.4, 0), 270)], objectives,
                 ["robot", "robot", "robot", "bike", "bike"], 270, 1200,
                 "Air raid on the airfield! Press AIM, turn with a swipe and hold FIRE to shoot down the two "
                 "gunships, then blow up the two getaway cars. Step into the orange zone and press TRANSFORM "
                 "to become the bike, ride to the fuel station, stop between the pumps and wait while it refuels.",
                 update_vehicle=True)


def level_15():
    """The finale: everything at once, from the runway to the car park."""
    rings = [(222, 30, 40), (222, 45, 190), (245, 50, 330), (300, 45, 460)]
    gunmen = [GUNMAN("Gunman%d" % k, p, yaw, health=50, active=(k == 0)) for k, (p, yaw) in enumerate([
        ((175, 0.03, -30), 0), ((165, 0.03, -40), 20)])]
    helis = [GUNSHIP("Gunship0", (180, 2.3, -55), 0, health=80, active=True)]
    drums = [DRUM("Drum%d" % k, p) for k, p in enumerate([
        (150, 0.02, -60), (146, 0.02, -66), (154, 0.02, -88), (150, 0.02, -95)])]
    objectives = ids([
        ring_course("Obj0_SkyRings", rings, radius=10.0, yaws=[0, 0, 9, 23],
                    then=LANDING_BOX("Landing", (222, 0.04, 40), size=(32, 14, 150))),
        kill_objective("Obj1_Gunmen", (170, 0.03, -35), gunmen),
        kill_objective("Obj2_Gunship", (180, 0.03, -55), helis),
        TARGET_MAST("Obj3_Jammer", (190, 0.03, -45), 270),
        TRANSFORM_ZONE("Obj4_RobotToCar", (175, 0.02, -20), "RobToCarTransform", 180),
        PARKING_BAY("Obj5_Checkpoint", (155.25, 0.02, -75), 180),
        PARKING_BAY("Obj6_Pump", (109, 0.02, -95.25), 180, size=(3, 5)),
        REFUEL_STAND("Obj7_Refuel", (109, 0.02, -95.25), 180),
        TRANSFORM_ZONE("Obj8_ToRobot", (109, 0.02, -70), "ToRobotTransform", 270),
        PARKING_BAY("Obj9_HQ", (64, 0.02, -62), 270, size=(3, 3)),
    ])
    # The HQ yard: two walls and, facing east, the gate the robot walks through (it opens as it comes close).
    walls = [part("HQWallS", "box", (72, 2.5, -68.5), (16, 5, 0.6), [0.7, 0.72, 0.7], collider="box"),
             part("HQWallN", "box", (72, 2.5, -55.5), (16, 5, 0.6), [0.7, 0.72, 0.7], collider="box"),
             GATE("HQGate", (80, 0.02, -62), 90)]
    return level(15, [plane((222, 1.25, -176), 0), robot((215, 0.05, 40), 270), car((175, 0.6, -20), 180)],
                 objectives,
                 ["plane", "robot", "robot", "robot", "robot", "car", "car", "car", "car", "robot"], 420, 2000,
                 "The final showdown. Take off and fly through the four rings, then land in the green box. "
                 "As the robot press AIM and FIRE: clear the two gunmen, shoot down the gunship and hit the "
                 "jammer's target. TRANSFORM into the car, drive past the red drums to the checkpoint, park "
                 "at the pumps to refuel, TRANSFORM back in the orange zone and walk through the HQ gate.",
                 update_vehicle=True, world=drums + walls)


def main():
    vont_pieces.write_templates()
    write_json(PARTS + "enemy_bullet.json", enemy_bullet(), 4, script=__file__)
    write_json(PARTS + "heli_rocket.json", heli_rocket(), 4, script=__file__)
    write_json("anim/vont_lv_refuel.json", clips.refuel_clip("vont_lv_refuel"), 4, script=__file__)
    for side, xc, xo in (("L", -2.0, -5.0), ("R", 2.0, 5.0)):
        write_json("anim/vont_lv_door_%s.json" % side, clips.door_controller("vont_lv_door", side), 5,
                   script=__file__)
        for name, data in clips.leaf_clips("vont_lv_door", side, xc, xo).items():
            write_json("anim/%s.json" % name, data, 4, script=__file__)
    for n, make in ((9, level_09), (10, level_10), (11, level_11), (12, level_12), (13, level_13),
                    (14, level_14), (15, level_15)):
        write_json(path(n), make(), 5, script=__file__)


if __name__ == "__main__":
    main()
