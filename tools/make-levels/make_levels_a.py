#!/usr/bin/env python3
"""Writes the Vont mission levels 3 to 8 and the enemy templates they use.

    python3 tools/make-levels/make_levels_a.py

Outputs (under content/):
    templates/vont/levels/level_03.json .. level_08.json
    templates/vont/combat/*.json         enemy bullet, rocket, helicopter, enemy car (the grounded shooter
                                         and the level pieces are vont_pieces.py's templates)
    anim/vont/refuel_pump.json           the refuelling clip; its end event completes the objective

Python 3 standard library only; deterministic. Places are the city's markers
(tools/make-city/make_city.py --markers). X east, Z north, Y up, metres.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-vont"))
import vont_pieces  # noqa: E402
import levels  # noqa: E402
from vont_pieces import BARRIER, DRUM_PLAIN, GATE_SMALL, LANDING_STRIP, PARKING_PAD, REFUEL_PAD, RING_WIDE, \
    TARGET_BOARD, TRANSFORM_PAD, GUNMAN_KHAKI, objective_marker  # noqa: E402
from vont_pieces import CYAN, GOLD, RED  # noqa: E402
from contentlib.build import part, place_children, vec  # noqa: E402
from contentlib.files import write_json  # noqa: E402
from contentlib.pieces import glow  # noqa: E402

CAR = "templates/vont/vehicles/police_car.json"
BIKE = "templates/vont/vehicles/motorbike.json"
PLANE = "templates/vont/vehicles/plane.json"
ROBOT = "templates/vont/vehicles/robot.json"
HELI_BODY = "templates/kits/helicopter_body.json"


def r(v):
    return vec(*v)


def mesh(name, kind, pos, scale, color, rot=None, emissive=False, collider=None):
    """A shape; an emissive one is see-through and casts no shadow."""
    return part(name, kind, pos, scale, glow(color) if emissive else list(color), rot=rot, collider=collider,
                shadows=not emissive)


def route(points):
    """Guide points along the roads to the objective, in order (the autopilot and the guide follow them)."""
    return {"name": "Route", "components": [{"type": "WaypointPath", "points": [r(p) for p in points]}]}


def parking_spot(name, pos, yaw=0, size=(3.4, 3, 6.2), color=GOLD, route_points=None):
    return PARKING_PAD(name, pos, yaw, size, color, children=[route(route_points)] if route_points else ())


def transform_zone(name, pos, tag, color, route_points=None):
    return TRANSFORM_PAD(name, pos, tag, color, children=[route(route_points)] if route_points else ())


# The robot copies of these levels: a swipe across the swipe area turns the robot about a quarter of a degree
# a pixel in shooting mode (the template's defaults need several screen-widths for a quarter turn).
ROBOT_AIM = [{"type": "Vont_PlayerController", "touchSmoothing": 0.25, "lerpSmoothing": 20}]


def car(name, pos, yaw, tmpl=CAR, active=False, extra_components=None):
    return {"template": tmpl, "name": name, "active": active, "position": r(pos), "rotation": [0, yaw, 0],
            "components": extra_components or []}


def robot(pos):
    """The robot, turning in shooting mode as ROBOT_AIM says."""
    return {"template": ROBOT, "id": "robot", "name": "Robot", "active": False, "components": ROBOT_AIM,
            "position": r(pos)}


def truck_holder(pos, yaw, active):
    """The carrier truck (child 0 of child 0 of the level root): child 0 the bike ramp, child 1 the two car ramps."""
    deck_h = 1.3
    import math
    ang = 11.0
    length = deck_h / math.sin(math.radians(ang))
    run = length * math.cos(math.radians(ang))

    def wedge(nm, x, width):
        # A plank from the ground behind the truck up to the deck's rear edge.
        cz = -8 - run / 2
        cy = deck_h / 2 - 0.1
        return mesh(nm, "box", (x, cy, cz), (width, 0.2, length + 0.3), [0.7, 0.7, 0.72], rot=(-ang, 0, 0),
                    collider="box")
    truck = {"name": "CarrierTruck", "position": r(pos), "rotation": [0, yaw, 0], "active": active, "children": [
        {"name": "BikeRamp", "children": [wedge("Plank", 0, 1.6)]},
        {"name": "CarRamps", "children": [wedge("PlankL", -0.8, 0.9), wedge("PlankR", 0.8, 0.9)]},
        mesh("Deck", "box", (0, deck_h - 0.15, 0), (3.0, 0.3, 16), [0.5, 0.52, 0.55], collider="box"),
        mesh("Chassis", "box", (0, 0.55, 0), (2.6, 0.7, 16), [0.2, 0.2, 0.22]),
        mesh("Cab", "box", (0, 1.8, 9.6), (2.8, 2.8, 3.0), [0.15, 0.3, 0.7], collider="box"),
        mesh("Rail", "box", (-1.45, deck_h + 0.3, 0), (0.1, 0.4, 16), [0.9, 0.6, 0.1]),
        mesh("RailR", "box", (1.45, deck_h + 0.3, 0), (0.1, 0.4, 16), [0.9, 0.6, 0.1])]}
    for k, (wx, wz) in enumerate(((-1.3, 8.5), (1.3, 8.5), (-1.3, -5), (1.3, -5), (-1.3, -6.6), (1.3, -6.6))):
        truck["children"].append(mesh("Wheel%d" % k, "cylinder", (wx, 0.5, wz), (1.0, 0.2, 1.0), [0.08, 0.08, 0.08],
                                      rot=(0, 0, 90)))
    return {"name": "Carrier", "children": [truck]}


def hazard(name, pos, kind="drum"):
    return DRUM_PLAIN(name, pos) if kind == "drum" else BARRIER(name, pos)


def localize_routes(obj):
    """Guide routes are written in world coordinates; a WaypointPath's points are local to its object."""
    import math
    pos = obj.get("position", [0, 0, 0])
    yaw = math.radians(obj.get("rotation", [0, 0, 0])[1])
    for ch in obj.get("children", []):
        for comp in ch.get("components", []):
            if comp.get("type") != "WaypointPath":
                continue
            pts = []
            for p in comp["points"]:
                dx, dy, dz = p[0] - pos[0], p[1] - pos[1], p[2] - pos[2]
                pts.append(r((dx * math.cos(yaw) - dz * math.sin(yaw), dy, dx * math.sin(yaw) + dz * math.cos(yaw))))
            comp["points"] = pts
            comp["loop"] = False


def level(n, vehicles, objectives, vehicle_ids, time, points, instruction, **options):
    """The shared level layout (levels.level) with the guide routes made local to their objectives."""
    for o in objectives:
        localize_routes(o)
    return levels.level(n, vehicles, objectives, vehicle_ids, time, points, instruction, **options)


# ---------------------------------------------------------------- the levels

def level_03():
    """Fuel run: drive to the pumps, refuel, park at the car park; fuel drums by the pumps."""
    start = (40, 0.6, -80.25)
    objs = [
        parking_spot("DriveToPump", (112.5, 0.03, -92.2), 0, route_points=[(100, 0.5, -80.25), (112.5, 0.5, -84)]),
        REFUEL_PAD("Refuel", (112.5, 0.03, -92.2), 0),
        parking_spot("ParkAtCarPark", (-106.0, 0.03, -115.2), 0, color=CYAN, route_points=[
            (112.5, 0.5, -80), (60, 0.5, -69.75), (-100, 0.5, -69.75), (-112.5, 0.5, -80),
            (-112.5, 0.5, -105), (-106, 0.5, -109)]),
    ]
    for k, o in enumerate(objs):
        o["id"] = "obj%d" % k
    hazards = {"name": "Hazards", "children": [
        hazard("Drum0", (104.5, 0.3, -96)), hazard("Drum1", (104.5, 0.3, -98)), hazard("Drum2", (120.5, 0.3, -97)),
        hazard("Roadworks0", (20, 0.5, -72), "barrier"), hazard("Roadworks1", (-40, 0.5, -72), "barrier")]}
    return level(3, [dict(car("PoliceCar", start, 90), id="car")], objs, ["car"], 150, 300,
                 "Fuel run. Your patrol car is running on fumes: drive east to the fuel station, "
                 "stop on the green pad by the pumps and wait while the tank fills. Then take the car "
                 "to the car park in the south-west and park it in the marked bay. Keep clear of the "
                 "red fuel drums and the road works: one knock and the car goes up in flames.", world=[hazards])


def level_04():
    """Carrier truck: drive the police car up the ramps onto the truck, then ride the bike up behind it."""
    truck_pos = (-100.0, 0.03, -190.0)
    # The spots sit on the deck of the truck, which faces east: local +Z is world +X.
    objs = [
        PARKING_PAD.tree("LoadCar", (truck_pos[0] + 3.0, 0.03 + 1.3, truck_pos[2]), 90, (3.4, 3, 13.0), GOLD),
        PARKING_PAD.tree("LoadBike", (truck_pos[0] - 4.5, 0.03 + 1.3, truck_pos[2]), 90, (3.0, 3, 7.0), CYAN),
    ]
    for o in objs:
        o["children"][0]["components"][0]["center"] = [0, 0.5, -4.0]
        o["children"][0]["components"][0]["size"] = [3.2, 4.0, 16.0]
    objs[0]["children"].append(route([(-140, 0.5, -190), (-100, 1.8, -190)]))
    # The bike waits north of the stunt park's tyre line (z -193), clear of the car's straight run at z -190.
    objs[1]["children"].append(route([(-140, 0.5, -189), (-120, 0.5, -190), (-106, 1.8, -190)]))
    objs = [PARKING_PAD.copy(o) for o in objs]
    for k, o in enumerate(objs):
        o["id"] = "obj%d" % k
    vehicles = [dict(car("PoliceCar", (-170, 0.6, -190), 90), id="car"),
                dict(car("Motorbike", (-158, 0.6, -186.5), 90, tmpl=BIKE), id="bike")]
    return level(4, vehicles, objs, ["car", "bike"], 160, 400,
                 "Load the carrier truck. The department's truck is waiting in the stunt park to take "
                 "the patrol car and the motorbike to the harbour. Drive the car slowly up the two ramps "
                 "and stop on the gold pad at the front of the deck. Then get on the bike, ride up the "
                 "single ramp and stop on the blue pad behind the car. Easy on the throttle!",
                 load_vehicle=True, update_vehicle=True, carrier_obj=truck_holder(truck_pos, 90, False))


RINGS = [(222, 20, 60), (222, 30, 260), (342, 35, 450), (462, 35, 250), (462, 30, -50), (342, 30, -450)]
APPROACH = [(222, 20, -330), (222, 8, -250), (222, 3, -180)]


def level_05():
    """Sky patrol: take off, fly the ring course over the sea and the fields, land on the runway."""
    import math
    rings = []
    prev = (222, 0, -178)
    for k, p in enumerate(RINGS):
        nxt = RINGS[k + 1] if k + 1 < len(RINGS) else APPROACH[0]
        yaw = math.degrees(math.atan2(nxt[0] - prev[0], nxt[2] - prev[2]))
        rings.append(RING_WIDE("Ring%d" % (k + 1), p, round(yaw, 1), k == 0))
        prev = p
    ring_obj = place_children({"name": "RingCourse", "id": "obj0", "active": False, "children": rings}, RINGS[0])
    land = LANDING_STRIP("Landing", (222, 0.04, -100), 0, 150, APPROACH)
    land["id"] = "obj1"
    plane = dict(car("PatrolPlane", (222, 1.3, -178), 0, tmpl=PLANE, extra_components=[{"type": "Vont_DestroyPlane"}]),
                 id="plane")
    return level(5, [plane], [ring_obj, land], ["plane"], 200, 500,
                 "Sky patrol. Open the throttle and take off from the runway heading north. Fly through "
                 "the six blue rings: out over the harbour, round to the east and back south over the "
                 "fields. Then line up with the runway from the south, come down gently over the gold "
                 "lights and touch down on the gold strip. Do not hit the ground or the buildings.")


def level_07():
    """First fire: shooting mode with the gun only. Two practice boards, then three gunmen in the park."""
    # The robot stands on the park's north path, past the fountain and 8.5 m north of the bench there, so
    # that the bench is behind the camera, not in the lower part of the view; every line of fire is clear
    # of the fountain's column and the trees' trunks.
    objs = [TARGET_BOARD("TargetNorth", (-37.5, 0.4, 66), 0), TARGET_BOARD("TargetEast", (-20, 0.4, 48), 90)]
    # The first fight of the game: the gunmen fire every 2 s, not every 1.2 s, so a player still
    # finding the keys that turn the robot has about 20 s of fire under each of them.
    slower = {"components": [{"type": "Vont_EnemyFireGrounded", "fireRate": 1.0, "fireRateSound": 1.0}]}
    # The group has no minimap marker of its own: it would stay where the first gunman stood after he
    # fell, while the next one fires from elsewhere; each gunman marks himself while he is out.
    shooters = {"name": "Gunmen", "active": False, "children": [
        dict(GUNMAN_KHAKI("Gunman0", (-52, 0.4, 52), 105), **slower),
        dict(GUNMAN_KHAKI("Gunman1", (-20, 0.4, 58), 240), active=False, **slower),
        dict(GUNMAN_KHAKI("Gunman2", (-52, 0.4, 22), 30), active=False, **slower)]}
    objs.append(place_children(shooters, (-52, 0.4, 52)))
    for k, o in enumerate(objs):
        o["id"] = "obj%d" % k
    return level(7, [robot((-37.5, 0.2, 53))], objs, ["robot", "robot", "robot"], 180, 700,
                 "First fire. The robot gets its gun today. Tap the shooting-mode button: the camera moves "
                 "to your shoulder and the fire button appears. Swipe to turn, hold fire and hit the two "
                 "practice boards in the park. Then three gunmen come out one after the other: take them "
                 "down before they take you down.")


def level_06():
    """Transformer: the robot walks out of the car park gate, becomes the patrol car, drives to the harbour,
    becomes the robot again and walks to the quay."""
    objs = [
        transform_zone("BecomeCar", (-112.5, 0.02, -70.0), "RobToCarTransform", [1, 0.6, 0.1],
                       route_points=[(-112.5, 0.5, -86), (-112.5, 0.5, -70)]),
        transform_zone("BecomeRobot", (-20.0, 0.03, 172.0), "ToRobotTransform", [1, 0.6, 0.1], route_points=[
            (-100, 0.5, -79.5), (-74, 0.5, -72), (-69.75, 0.5, -60), (-69.75, 0.5, 136),
            (-62, 0.5, 144.75), (-32, 0.5, 146), (-20, 0.5, 160), (-20, 0.5, 172)]),
        parking_spot("Quay", (-20.0, 0.03, 188.0), 0, size=(3, 3, 3), color=CYAN),
    ]
    for k, o in enumerate(objs):
        o["id"] = "obj%d" % k
    return level(6, [robot((-112.5, 0.2, -100.0)), dict(car("PoliceCar", (-112.5, 0.6, -60.0), 0), id="car")], objs,
                 ["robot", "car", "robot"], 210, 600,
                 "Transformer. Walk north through the car park gate - it opens as you come near - and "
                 "step into the orange circle on the road. Press TRANSFORM to become the patrol car, "
                 "then drive to the orange circle on the harbour apron in the north and transform back "
                 "into the robot. Walk to the blue spot on the quay to finish.", update_vehicle=True,
                 world=[GATE_SMALL("CarParkGate", (-112.5, 0.03, -84.0), 0)])


def level_08():
    """Air raid: the robot boards the patrol car, drives to the harbour, transforms, and destroys a low-flying
    helicopter and the getaway car with gun and missiles."""
    # The car itself stays inactive until the manager hands it the player, so the boarding trigger and a
    # parked stand-in of the car belong to the objective.
    board = {"name": "BoardCar", "id": "obj0", "active": False, "position": [80.25, 0.03, -32.0],
             "components": [objective_marker(GOLD)], "children": [
                 {"name": "Door", "components": [
                     {"type": "BoxCollider", "isTrigger": True, "size": [5, 2.5, 7], "center": [0, 1.2, 0]},
                     {"type": "Vont_EnterCar"}]},
                 mesh("ParkedBody", "box", (0, 0.75, 0), (1.9, 0.8, 4.5), [0.95, 0.95, 0.97]),
                 mesh("ParkedCabin", "box", (0, 1.45, -0.3), (1.7, 0.6, 2.3), [0.1, 0.12, 0.2]),
                 mesh("ParkedStripe", "box", (0, 0.8, 0), (1.95, 0.25, 4.55), [0.1, 0.25, 0.8]),
                 mesh("ParkedLights", "box", (0, 1.8, -0.3), (1.2, 0.15, 0.3), [0.2, 0.3, 1.0], emissive=True)]}
    zone = transform_zone("BecomeRobot", (-30.0, 0.03, 176.0), "ToRobotTransform", [1, 0.6, 0.1], route_points=[
        (80.25, 0.5, 140), (60, 0.5, 155.25), (-30, 0.5, 160), (-30, 0.5, 176)])
    zone["id"] = "obj1"
    heli = {"template": "templates/vont/combat/helicopter.json", "name": "Helicopter", "position": [-10, 0.6, 178],
            "components": [{"type": "PingPong"}]}
    getaway = {"template": "templates/vont/combat/enemy_car.json", "name": "GetawayCar", "active": False,
               "position": [-55, 0.6, 172], "rotation": [0, 90, 0]}
    raid = place_children({"name": "Raid", "id": "obj2", "active": False, "components": [objective_marker(RED)],
               "children": [heli, getaway]}, (-10, 0.6, 178))
    return level(8, [robot((86.0, 0.2, -40.0)), dict(car("PoliceCar", (80.25, 0.6, -32.0), 0), id="car")],
                 [board, zone, raid], ["robot", "car", "robot"], 240, 800,
                 "Air raid. A gang helicopter is landing at the harbour to pick up the getaway car. Walk "
                 "to your patrol car to get in, race north to the orange circle on the harbour apron and "
                 "transform into the robot. Switch to shooting mode and bring the helicopter down with "
                 "your gun and missiles, then wreck the getaway car. Watch out for its rockets!", update_vehicle=True)


def write(path, data):
    write_json(path, data, 5, script=__file__)


def main():
    vont_pieces.write_templates()
    write("anim/vont/refuel_pump.json", {
        "name": "RefuelPump", "length": 4.0, "loop": False,
        "tracks": [{"path": "Hose", "property": "position",
                    "keys": [[0, [2.4, 1.2, 0]], [0.6, [1.4, 1.0, 0.8]], [3.4, [1.4, 1.0, 0.8]], [4.0, [2.4, 1.2, 0]]]},
                   {"path": "Gauge", "property": "scale", "keys": [[0, [0.1, 0.1, 1]], [0.6, [1, 0.1, 1]],
                                                                   [3.4, [1, 1, 1]], [4.0, [1, 1, 1]]]}],
        "events": [{"time": 4.0, "method": "NewObjective"}]})
    for side, s in (("left", -1), ("right", 1)):
        write("anim/vont/door_leaf_%s_open.json" % side, {
            "length": 0.8, "tracks": [{"path": "", "property": "position",
                                       "keys": [[0, [s * 1.5, 0, 0]], [0.8, [s * 4.4, 0, 0]]]}]})
        write("anim/vont/door_leaf_%s_close.json" % side, {
            "length": 0.8, "tracks": [{"path": "", "property": "position",
                                       "keys": [[0, [s * 4.4, 0, 0]], [0.8, [s * 1.5, 0, 0]]]}]})
        write("anim/vont/door_leaf_%s.json" % side, {
            "parameters": {"OpenDoor": "trigger", "CloseDoor": "trigger"},
            "layers": [{"name": "Base", "default": "Closed", "states": [
                {"name": "Closed", "clip": "anim/vont/door_leaf_%s_close.json" % side},
                {"name": "Open", "clip": "anim/vont/door_leaf_%s_open.json" % side}],
                "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "OpenDoor"}]},
                                {"from": "Open", "to": "Closed", "conditions": [{"parameter": "CloseDoor"}]}]}]})
    write("templates/vont/combat/enemy_bullet.json", {
        "name": "EnemyBullet", "components": [
            {"type": "Rigidbody", "mass": 0.05, "useGravity": False, "continuousCollision": True},
            {"type": "SphereCollider", "radius": 0.12},
            {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": [1, 0.85, 0.3, 0.9]}},
            {"type": "Vont_EnemyMissileMover", "Lifetime": 3, "Speed": 2.5, "damage": 3}],
        "scale": [0.25, 0.25, 0.25]})
    write("templates/vont/combat/enemy_rocket.json", {
        "name": "EnemyRocket", "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "continuousCollision": True},
            {"type": "CapsuleCollider", "radius": 0.2, "height": 1.2, "direction": 2},
            {"type": "Vont_EnemyMissileMover", "Lifetime": 5, "Speed": 45, "damage": 8}],
        "children": [mesh("Body", "capsule", (0, 0, 0), (0.3, 0.6, 0.3), [0.85, 0.85, 0.8], rot=(90, 0, 0)),
                     mesh("Flame", "sphere", (0, 0, -0.8), (0.35, 0.35, 0.5), [1, 0.5, 0.1], emissive=True)]})
    write("templates/vont/combat/helicopter.json", {
        "template": HELI_BODY, "name": "EnemyHelicopter", "tag": "EnemyTank",
        "components": [{"type": "Rigidbody", "isKinematic": True},
                       {"type": "Vont_EnemyHeliShooter", "rocket": {"template": "templates/vont/combat/enemy_rocket.json"},
                        "RocketReloadTime": 3.5, "WeaponsPivot": [{"object": "launcher"}], "maxRange": 6400,
                        "heliHealth": 60},
                       {"type": "MinimapMarker", "color": r(RED + [1]), "size": 16}],
        "overrides": {"Body": {"children": [{"name": "LaunchPoint", "id": "launcher", "position": [0, -0.6, 2.6]}]}}})
    write("templates/vont/combat/enemy_car.json", {
        "template": "templates/kits/sports_car.json", "name": "EnemyCar", "tag": "EnemyCar",
        "components": [{"type": "Vont_EnemyDamage", "enemyHealth": 60, "useBlastOnDeath": False},
                       {"type": "MinimapMarker", "color": r(RED + [1]), "size": 14}]})
    levels = {3: level_03, 4: level_04, 5: level_05, 6: level_06, 7: level_07, 8: level_08}
    for n, fn in levels.items():
        write("templates/vont/levels/level_%02d.json" % n, fn())


if __name__ == "__main__":
    main()
