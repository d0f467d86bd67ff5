"""Kelda's level templates (templates/kelda/levels/level_NN.json in the kelda bundle).

A level template (docs/kelda-levels.md):
    Level root (Kelda_LevelStats)
      0 Carrier       child 0: the carrier truck (or an empty stand-in)
      1 Vehicles      the player's forms for this level, all inactive, in the order of objVehicles
      2 Objectives    one object per objective, inactive, in play order
      3 World         optional: props and hazards that belong to the level
Places come from the map's markers (docs/kelda-map.md).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib import pieces  # noqa: E402
from contentlib.build import copy, marker, obj, part, ref  # noqa: E402
from contentlib.files import write_json  # noqa: E402
import kelda_enemies as enemies  # noqa: E402
import kelda_pieces  # noqa: E402
import kelda_vehicles as vehicles  # noqa: E402

FOLDER = "templates/kelda/levels/"
PARKING = [{"type": "Kelda_CheckParkingSpot"}]
CYAN = [0.2, 0.85, 1.0]
GOLD = [1.0, 0.78, 0.15]
ORANGE = [1.0, 0.55, 0.1]

# Map places (templates/kelda/map.json).
LANE_E = -105.25        # the main road's eastbound lane (z), which the traffic loops share
LANE_W = -94.75         # its westbound lane, free of traffic
CHANNEL_X = -130.0      # the ship channel's centre line, north out of the basin
COAST_X = 0.0           # the coast road's centre line, north from the main road; its northbound lane at 5.2
WATER_Y = -1.6          # the sea's surface
ZONE_TOP = WATER_Y - 0.25  # the water zones' top, on which the ship rides


def rel(n):
    return FOLDER + "level_%02d.json" % n


def carrier():
    return obj("Carrier", children=[obj("NoTruck", active=False)])


def level(n, vehicle_list, objectives, vehicle_ids, time, instruction, story="", update_vehicle=False, world=None,
          health_bar=False, carrier_obj=None):
    """`carrier_obj`: what the manager shows at the start as the `dummyTruck` (the carrier truck, or the
    cargo plane that a car is loaded into); the level is then a `loadVehicle` level."""
    stats = {"type": "Kelda_LevelStats", "objectives": [ref(o["id"]) for o in objectives],
             "objVehicles": [ref(v) for v in vehicle_ids], "levelTime": time, "levelPoints": 100 * n,
             "instruction": instruction, "storyTxt": story, "loadVehicle": carrier_obj is not None,
             "updateVehicle": update_vehicle, "healthBar": health_bar}
    kids = [carrier_obj or carrier(), obj("Vehicles", children=vehicle_list), obj("Objectives", children=objectives)]
    if world:
        kids.append(obj("World", children=world))
    return obj("Level%02d" % n, components=[stats], children=kids)


def with_id(o, oid):
    o = dict(o)
    o["id"] = oid
    return o


def park(name, oid, pos, yaw=0, size=(3.4, 3, 6.2), color=GOLD):
    """A parking pad: a car that stands on it 2 s (or the robot walking in) completes it."""
    return with_id(pieces.parking_pad(name, pos, yaw, size, color, PARKING, marker(list(color) + [1], 20)), oid)


def transform_zone(name, oid, pos, tag):
    """A glowing ring: inside it the form's transformation button shows ("RobToFord" and the like)."""
    return with_id(pieces.zone_ring(name, pos, 0, tag, 5.0, marker=marker(list(ORANGE) + [1], 20)), oid)


# The next ring shows 3 s after the last was passed. The Ford reaches about 40 m/s, so two rings on one road
# lie at least 3 s of that apart, and a little more, or a player at speed passes the spot before its ring
# shows; where a bend or a junction lies between them the player slows there, and the way round it is longer.
RING_SHOW_DELAY = 3.0
TOP_SPEED = 40.0
RING_GAP = RING_SHOW_DELAY * TOP_SPEED + 15
SHIP_GAP = RING_SHOW_DELAY * 12 / 0.8 + 15  # the patrol ship's top speed is its speed / drag, 15 m/s


def check_ring_gaps(name, points, gap=RING_GAP):
    """Refuses rings that a car at top speed reaches before they show."""
    for a, b in zip(points, points[1:]):
        d = ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5
        if d < gap:
            raise ValueError("%s: rings %s and %s are %.0f m apart; a car at %.0f m/s passes the second "
                             "before it shows (at least %.0f m)" % (name, a, b, d, TOP_SPEED, gap))


LANE_RING = 5.0   # a ring over one lane: 9 m of trigger, the lane and a half
ROAD_RING = 7.4   # a ring over a whole road: its posts at the road's edges, 13.3 m of trigger


def road_rings(name, oid, points, yaw, gap=RING_GAP, radius=LANE_RING):
    """An objective of rings to drive through, one at a time: the next shows 3 s after the last was passed,
    and the objective completes 3 s after the last one. `yaw` and `radius` are one for all, or one for
    each ring."""
    check_ring_gaps(name, points, gap)
    yaws = yaw if isinstance(yaw, (list, tuple)) else [yaw] * len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * len(points)
    rings = [pieces.ring_bars("Ring%d" % i, p, y, r, active=i == 0, color=CYAN[:3], tag="Rings",
                              marker=marker(list(CYAN) + [1], 18))
             for i, (p, y, r) in enumerate(zip(points, yaws, radii))]
    return obj(name, oid=oid, active=False, children=rings)


def vehicle(template, name, oid, pos, yaw):
    return copy(template, name=name, oid=oid, pos=pos, rot=(0, yaw, 0))


STORY_1 = ("Kelda harbour, 05:40. Smugglers have landed crates of stolen robot parts on the quays, and their "
           "walking machines guard the town. You are the harbour's police robot: you drive, you sail, you fly, and "
           "you turn from robot to patrol car and back. Start your shift on the main road.")


def level_01():
    # From the airfield end of the main road nearly to its west end: the pad waits just before the harbour
    # junction, where the road's end slows a player down anyway.
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (190, 0.6, LANE_W), 270)
    objectives = [road_rings("Obj0_Rings", "obj0", [(160, 4, LANE_W), (25, 4, LANE_W)], 270),
                  park("Obj1_HarbourJunction", "obj1", (-110, 0.03, LANE_W), 270)]
    return level(1, [ford], objectives, ["ford"], 90,
                 "Drive west along the main road, in the lane away from the traffic. Hold GAS (W or up arrow) and "
                 "steer with < and > (A D or the arrows). Drive through the two blue rings - the second shows a "
                 "little after the first - then BRAKE (S or down arrow) and park on the gold pad just before the "
                 "harbour junction at the road's end. Follow the yellow arrow over your car.",
                 STORY_1)


def level_02():
    """The robot walks into a transformation ring, becomes the Ford and parks on the south quay."""
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (-65, 0.1, LANE_W), 270)
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (-65, 0.6, LANE_W), 270)
    objectives = [transform_zone("Obj0_TransformRing", "obj0", (-85, 0.03, LANE_W), "RobToFord"),
                  park("Obj1_SouthQuay", "obj1", (-150, 0.03, -48), 90)]
    return level(2, [robot, ford], objectives, ["robot", "ford"], 120,
                 "Walk west into the orange ring with the joystick (W A S D) and press TO CAR (T). Then drive the "
                 "patrol car - GAS (W), BRAKE (S), steer with < and > (A D) - to the south quay and park on the "
                 "gold pad. Mind the water!", update_vehicle=True)


def level_03():
    """The GTR drives up the coast road into a ring, turns into the robot, which walks to the yard."""
    gtr = vehicle(vehicles.GTR, "Nissan_GTR", "gtr", (5.2, 0.6, -60), 0)
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (5.2, 0.1, -60), 0)
    objectives = [road_rings("Obj0_CoastRoad", "obj0", [(5.2, 4, -25)], 0),
                  transform_zone("Obj1_TransformRing", "obj1", (5.2, 0.03, 5), "GTRToRob"),
                  park("Obj2_Yard", "obj2", (78, 0.03, -25), 0, (3.4, 3, 3.4))]
    return level(3, [gtr, robot], objectives, ["gtr", "gtr", "robot"], 150,
                 "Drive the red GTR north up the coast road - GAS (W), steer with < and > (A D) - through the blue "
                 "ring, then stop in the orange ring and press TO ROBOT (T). Walk east (joystick or W A S D) into "
                 "the container yard and stand on the gold pad.",
                 update_vehicle=True)


def level_04():
    """The patrol ship leaves the basin up the ship channel, through two rings, to the sea berth."""
    ship = vehicle(vehicles.SHIP, "PatrolShip", "ship", (CHANNEL_X, ZONE_TOP, -15), 0)
    objectives = [road_rings("Obj0_Channel", "obj0", [(CHANNEL_X, WATER_Y + 3, 90), (CHANNEL_X, WATER_Y + 3, 210)],
                             0, SHIP_GAP),
                  park("Obj1_SeaBerth", "obj1", (CHANNEL_X, WATER_Y, 330), 0, (9, 5, 18))]
    # Smugglers on the east quay throw crates of parts into the basin to fish out later.
    world = [kelda_pieces.launcher("CrateLauncher", (-63, 0.03, 12), 270)]
    return level(4, [ship], objectives, ["ship"], 150,
                 "Take the patrol ship out of the harbour. Drag the THROTTLE slider to the right (or hold W or the "
                 "up arrow) and steer with < and > (A D or the arrows) while she moves. Sail up the channel between "
                 "the buoys through the two blue rings, then let go (the slider back to the left) to stop on the "
                 "gold berth out at sea.", world=world)


def board(name, oid, pos, yaw):
    """The trigger round a parked car: the robot walking into it gets in."""
    return obj(name, pos, (0, yaw, 0), oid=oid, active=False, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [4.5, 3, 6.5], "center": [0, 1.5, 0]},
        {"type": "Kelda_EnterCar"}, marker(list(ORANGE) + [1], 20)])


def waiting_car(template, name, oid, pos, yaw):
    """A car parked in the level from its start, waiting for its driver: its controls off and its body
    held (kinematic) until the manager hands it to the player, or it rolls away from its boarding trigger
    on the road's camber, a metre in ten seconds with no brake on."""
    car = vehicle(template, name, oid, pos, yaw)
    car["active"] = True
    car["components"] = [{"type": "CarController", "controlEnabled": False}, {"type": "Rigidbody", "isKinematic": True}]
    return car


def level_05():
    """The robot boards the GTR at the airfield gate, drives through the gate, fills up at the pump and
    walks on through the apron fence; the cargo plane shows its gear and ramp on the apron."""
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (160, 0.1, LANE_W), 90)
    gtr = waiting_car(vehicles.GTR, "Nissan_GTR", "gtr", (178, 0.6, LANE_E), 90)
    # The robot that gets out at the pump: a second copy, under a holder of its own so the scene's links
    # to the camera and the buttons reach it by a path of its own.
    driver = obj("Driver", children=[vehicle(vehicles.ROBOT, "Police_Robot", "driver", PUMP_EXIT, 150)])
    objectives = [board("Obj0_BoardGTR", "obj0", (178, 0.02, LANE_E), 90),
                  road_rings("Obj1_Gate", "obj1", [(208, 4, LANE_E)], 90),
                  park("Obj2_Pump", "obj2", PUMP, 90),
                  kelda_pieces.refuel("Obj3_Refuel", "obj3", PUMP, 90),
                  park("Obj4_Apron", "obj4", (250, 0.03, -90), 90, (3.4, 3, 3.4))]
    world = [kelda_pieces.gate("AirfieldGate", (196, 0.03, LANE_E), 90),
             kelda_pieces.gate("ApronGate", APRON_GATE, 150)] + apron_fence() + [
             copy(vehicles.CARGO_PLANE_DEMO, name="CargoPlaneDemo", pos=(278, 1.25, -130))]
    return level(5, [robot, gtr, driver], objectives, ["robot", "gtr", "gtr", "gtr", "driver"], 180,
                 "The red GTR waits at the airfield gate. Walk to it (joystick or W A S D) and step in beside it. "
                 "Drive (GAS W, steer < > A D) through the gate - it opens as you come - and the blue ring, then "
                 "stop on the gold pad at the fuel pump and wait while the tank fills. Then walk the driver "
                 "through the apron gate to the gold pad by the cargo plane.",
                 update_vehicle=True, world=world)


PUMP = (230, 0.03, -60)         # the airfield's fuel pump (Stands/Fuel)
PUMP_EXIT = (233, 0.1, -53)     # where the driver gets out, north of it
APRON_GATE = (240, 0.03, -72)   # on the walk from the pump to the apron, facing along it


def apron_fence():
    """Two fence lengths either side of the apron gate, square to the walk through it."""
    import math
    yaw = math.radians(150)
    side = (math.cos(yaw), -math.sin(yaw))  # the gate's local x in the world
    x, y, z = APRON_GATE
    return [kelda_pieces.fence("ApronFence%s" % tag, (x + side[0] * d, 1.5, z + side[1] * d), 150, 10)
            for tag, d in (("W", -9.8), ("E", 9.8))]


def level_06():
    """Both ways: the Ford comes down the harbour spur, turns into the robot on the south quay, and the
    robot turns into the GTR, which parks at the quay's east end."""
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (-124.8, 0.6, -90), 0)
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (-124.8, 0.1, -90), 0)
    gtr = vehicle(vehicles.GTR, "Nissan_GTR", "gtr", (-124.8, 0.6, -90), 0)
    objectives = [road_rings("Obj0_Spur", "obj0", [(-124.8, 4, -72)], 0),
                  transform_zone("Obj1_ToRobot", "obj1", (-124.8, 0.03, -52), "FordToRob"),
                  transform_zone("Obj2_ToGTR", "obj2", (-104, 0.03, -52), "RobToGTR"),
                  park("Obj3_QuayEnd", "obj3", (-74, 0.03, -52), 90)]
    return level(6, [ford, robot, gtr], objectives, ["ford", "ford", "robot", "gtr"], 180,
                 "Drive the Ford north along the harbour road (GAS W, steer < > A D) through the blue ring. On the "
                 "quay, stop in the orange ring and press TO ROBOT (T). Walk east (joystick or W A S D) to the next "
                 "ring and press TO GTR (T), then drive the GTR to the gold pad at the quay's east end. Stay off "
                 "the quay's edge!", update_vehicle=True)


def target(name, oid, pos, yaw):
    """A practice board tagged "ShootTarget": the first bullet or missile on it completes its objective."""
    return with_id(pieces.target_board(name, pos, yaw, "ShootTarget", marker([1, 0.2, 0.2, 1], 20)), oid)


def robots(name, oid, points):
    """A kill objective of walking robots, one shown at a time: each death shows the next, and the objective
    completes once the last is removed."""
    kids = [copy(enemies.ROBOT, name="EnemyRobot%d" % i, pos=p, active=i == 0) for i, p in enumerate(points)]
    return obj(name, oid=oid, active=False, children=kids)


def level_07():
    """Shooting practice in the container yard: the robot aims over its shoulder at three boards."""
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (78, 0.1, -25), 0)
    objectives = [target("Obj0_Board", "obj0", (78, 0, 5), 180),
                  target("Obj1_Board", "obj1", (92, 0, -2), 240),
                  target("Obj2_Board", "obj2", (62, 0, -4), 120)]
    for o in objectives:
        o["active"] = False
    return level(7, [robot], objectives, ["robot"], 200,
                 "Shooting practice. Press AIM (Q) to aim over your shoulder. Turn with the mouse, a finger on the "
                 "screen's right half or the keys (A D or J L turn, W S or I K tilt), and hold FIRE (left mouse "
                 "button or F) on each target board, white with a red ring; MISSILE (right button or G) works too. "
                 "Press AIM again to walk on.", health_bar=True)


def level_08():
    """On the apron: the robot shoots two boards by the hangars, turns into the GTR and races down the runway."""
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (250, 0.1, -90), 90)
    gtr = vehicle(vehicles.GTR, "Nissan_GTR", "gtr", (250, 0.6, -90), 90)
    objectives = [target("Obj0_Board", "obj0", (272, 0, -78), 240),
                  robots("Obj1_Robot", "obj1", [(276, 0.05, -106)]),
                  transform_zone("Obj2_ToGTR", "obj2", (262, 0.03, -90), "RobToGTR"),
                  # The first ring where the GTR turns onto the runway from the apron, slow; the second far enough
                  # south that it shows first, and close to the runway's end, where the player brakes anyway.
                  road_rings("Obj3_Runway", "obj3", [(310, 4, -105), (310, 4, -245)], 180),
                  park("Obj4_RunwayEnd", "obj4", (310, 0.03, -285), 180)]
    for o in objectives[:2]:
        o["active"] = False
    return level(8, [robot, gtr], objectives, ["robot", "robot", "robot", "gtr", "gtr"], 220,
                 "Smugglers guard the apron. Press AIM (Q), turn onto the target board (mouse, swipe, A D or J L) "
                 "and hold FIRE (left button or F), then onto their walking robot until it falls: it shoots back. "
                 "Press AIM again, walk into the orange ring, press TO GTR (T) and race south down the runway "
                 "through the blue rings. BRAKE (S) after the second: the gold pad waits at the runway's end.",
                 update_vehicle=True, health_bar=True)


TRUCK = (-40, 0.03, LANE_W)    # the carrier truck on the main road's westbound lane, facing west


def truck_deck(local_z, y=1.93):
    """A place on the truck's bed, `local_z` metres ahead of its middle (the truck faces west)."""
    return (TRUCK[0] - local_z, y, TRUCK[2])


def level_09():
    """Convoy: the Ford and then the GTR are loaded onto the carrier truck, which leaves with them; the
    robot walks through the depot gate."""
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (40, 0.6, LANE_W), 270)
    gtr = waiting_car(vehicles.GTR, "Nissan_GTR", "gtr", (62, 0.6, LANE_W), 270)
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (-28, 0.1, -86), 0)
    objectives = [road_rings("Obj0_MainRoad", "obj0", [(10, 4, LANE_W)], 270),
                  kelda_pieces.loading_spot("Obj1_LoadFord", "obj1", truck_deck(0.4), 270, 15.4),
                  kelda_pieces.loading_spot("Obj2_LoadGTR", "obj2", truck_deck(-5.3), 270, 9.7),
                  park("Obj3_Depot", "obj3", (-28, 0.03, -64), 0, (3.4, 3, 3.4))]
    world = [kelda_pieces.gate("DepotGate", (-28, 0.03, -76), 0),
             kelda_pieces.fence("DepotFenceW", (-40.3, 1.5, -76), 0, 15),
             kelda_pieces.fence("DepotFenceE", (-15.7, 1.5, -76), 0, 15)]
    return level(9, [ford, gtr, robot], objectives, ["ford", "ford", "gtr", "robot"], 240,
                 "Convoy duty. Drive the Ford west (GAS W, steer < > A D) through the blue ring and stop on the "
                 "blue pad behind the carrier truck: it is loaded onto the truck. Then drive the red GTR, waiting "
                 "behind you, onto the same pad. When the truck leaves, walk the robot (joystick or W A S D) north "
                 "through the depot gate - it opens as you come - to the gold pad.",
                 update_vehicle=True, world=world, carrier_obj=vehicles.carrier_truck(TRUCK, 270))


def level_10():
    """The Ford west along the main road through a ring, right at the junction and up the coast road through
    the next, into the robot, which fights the smugglers' robot in the yard and takes the yard pad. The coast
    road is short: its ring stands just round the corner, where the player is slow, so that the orange ring
    at its end shows well before the player reaches it."""
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (175, 0.6, LANE_W), 270)
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (175, 0.1, LANE_W), 270)
    # The coast-road ring spans both its lanes: a player turning in from the main road at speed may come
    # round the corner into either.
    objectives = [road_rings("Obj0_MainAndCoast", "obj0", [(140, 4, LANE_W), (COAST_X, ROAD_RING - 1, -75)], [270, 0],
                             radius=[LANE_RING, ROAD_RING]),
                  transform_zone("Obj1_ToRobot", "obj1", (5.2, 0.03, 25), "FordToRob"),
                  robots("Obj2_Robot", "obj2", [(30, 0.05, 36)]),
                  park("Obj3_YardPad", "obj3", (50, 0.03, 30), 90, (3.4, 3, 3.4))]
    return level(10, [ford, robot], objectives, ["ford", "ford", "robot", "robot"], 250,
                 "Race the Ford west along the main road through the blue ring, BRAKE (S) before the first junction "
                 "and turn right onto the coast road, through the next ring. Stop in the orange ring at the road's "
                 "end and press TO ROBOT (T). A smuggler's robot guards the yard and shoots back: press AIM (Q), "
                 "turn onto it (mouse, swipe, A D or J L) and hold FIRE (left button or F) until it falls, then "
                 "press AIM again and walk onto the gold pad.",
                 update_vehicle=True, health_bar=True)


CARGO_STAND = (310, 1.25, -200)  # the cargo plane near the runway's south end, facing north
# The cargo plane flies them at about 46 m/s: 3 s of that, and some 50 m to see the next ring come.
PLANE_GAP = RING_SHOW_DELAY * 46 + 40
SKY_RINGS = [(310, 30, 40), (310, 45, 230), (330, 50, 420), (385, 50, 600)]


def level_11():
    """The cargo plane: the Ford drives up its ramp into the hold, then the plane takes off with it, flies
    four rings out over the sea and lands back on the runway; a helicopter guards the apron."""
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (290, 0.6, -120), 180)  # on the apron, facing the plane
    plane = copy(vehicles.CARGO_PLANE, name="CargoPlane", oid="cargo_plane", pos=CARGO_STAND, active=False)
    # The rings and the landing are one objective: a plane cannot follow a plane in objVehicles. The
    # landing box shows 3 s after the last ring, as the next sub-objective.
    landing = kelda_pieces.landing("Landing", None, (310, 0.04, -40), (32, 5, 170))
    landing["children"].append(kelda_pieces.cargo_cue("GearDownCue", "cargo_plane", kelda_pieces.APPROACH_CUE))
    # The way back: lights on the glide path from the north down to the runway's end.
    lights = obj("ApproachLights", children=[
        part("Light%d" % k, "sphere", p, (1.5, 1.5, 1.5), [0.3, 1, 0.4, 0.85], shadows=False)
        for k, p in enumerate([(310, 35, 300), (310, 20, 160), (310, 8, 60)])])
    check_ring_gaps("Obj1_SkyRings", SKY_RINGS, PLANE_GAP)
    rings = [pieces.ring_bars("Ring%d" % i, p, yaw, 10.0, active=i == 0, color=CYAN[:3], tag="Rings",
                              marker=marker(list(CYAN) + [1], 18))
             for i, (p, yaw) in enumerate(zip(SKY_RINGS, (0, 0, 6, 17)))]
    objectives = [kelda_pieces.hold_spot("Obj0_Hold", "obj0", CARGO_STAND, vehicles),
                  obj("Obj1_SkyRings", oid="obj1", active=False, children=rings + [landing, lights, kelda_pieces.cargo_cue(
                      "TakeOffCue", "cargo_plane", kelda_pieces.TAKEOFF_CUE)])]
    world = [kelda_pieces.gunship("Gunship", (240, 18, -215), 60)]
    return level(11, [ford], objectives, ["ford", "cargo_plane"], 280,
                 "Drive the Ford past the cargo plane ahead, round behind it, up its ramp and onto the gold pad in "
                 "the hold. Then fly: hold THR + (Left Shift), lift off with the joystick (S pulls up, A D bank), fly "
                 "through the four blue rings over the sea, turn back along the green lights and land on the runway "
                 "in the green box, slow (45 or less; THR - or C) or the plane breaks up. Mind the helicopter.",
                 update_vehicle=True, world=world, carrier_obj=obj("Carrier", children=[plane]))


def level_12():
    """The finale: across the whole town in every form, to the south quay."""
    # The main road end to end, the orange ring in the harbour junction at its west end, where the road's
    # end slows the GTR; the robot shoots the board by the junction and walks up the harbour spur.
    gtr = vehicle(vehicles.GTR, "Nissan_GTR", "gtr", (190, 0.6, LANE_W), 270)
    robot = vehicle(vehicles.ROBOT, "Police_Robot", "robot", (190, 0.1, LANE_W), 270)
    ford = vehicle(vehicles.FORD, "Ford_Mustang", "ford", (190, 0.6, LANE_W), 270)
    objectives = [road_rings("Obj0_MainRoad", "obj0", [(160, 4, LANE_W), (20, 4, LANE_W)], 270),
                  transform_zone("Obj1_ToRobot", "obj1", (-125, 0.03, LANE_W), "GTRToRob"),
                  target("Obj2_Board", "obj2", (-108, 0, -82), 230),
                  transform_zone("Obj3_ToFord", "obj3", (-124.75, 0.03, -75), "RobToFord"),
                  park("Obj4_SouthQuay", "obj4", (-150, 0.03, -48), 90)]
    objectives[2]["active"] = False
    # Smugglers' gunmen by the road shoot at the GTR as it passes: drive on, they cannot follow.
    world = [kelda_pieces.gunman("GunmanYard", (45, 0.03, -86), 200), kelda_pieces.gunman("GunmanTown", (-25, 0.03, -84), 160)]
    return level(12, [gtr, robot, ford], objectives, ["gtr", "gtr", "robot", "robot", "ford"], 320,
                 "The last run. Drive the GTR west along the main road through the two blue rings - smugglers by "
                 "the road shoot at you, so keep going - BRAKE (S) at the road's end and press TO ROBOT (T) in the "
                 "orange ring. Press AIM (Q), turn onto the target board by the junction (mouse, swipe, A D or J L), "
                 "hold FIRE (left button or F), press AIM again, walk north to the next orange ring, press TO CAR "
                 "(T) and park the Ford on the south quay.",
                 update_vehicle=True, world=world, health_bar=True)


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12]


def write_all(script):
    for n, build in enumerate(LEVELS, 1):
        write_json("kelda/" + rel(n), build(), 4, script=script)
    return len(LEVELS)
