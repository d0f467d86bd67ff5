"""Orvex's vehicles and level roots, written as templates of the orvex bundle.

    templates/orvex/vehicles/jeep.json         a jeep ("Jeep1", "Jeep2" by the copy's name)
    templates/orvex/vehicles/jeep_dummy.json   the parked jeep that rides on the truck
    templates/orvex/vehicles/jeep_lights.json  the jeep with headlights and a roof lamp (level 8)
    templates/orvex/vehicles/plane.json        the cargo plane ("Plane")
    templates/orvex/vehicles/plane_parked.json the parked plane on the stand (the manager's stand-in)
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
import orvex_actors  # noqa: E402

VEHICLES = "templates/orvex/vehicles/"
JEEP = VEHICLES + "jeep.json"
JEEP_DUMMY = VEHICLES + "jeep_dummy.json"
JEEP_LIT = VEHICLES + "jeep_lights.json"
PLANE = VEHICLES + "plane.json"
PLANE_PARKED = VEHICLES + "plane_parked.json"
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


def guide_arrow(height, scale=None):
    """The guide arrow over a vehicle (its last child): shown while the vehicle is the player's and turned
    to the objective's next spot, leaning its nose down for a spot behind (common::GuideArrow)."""
    return pieces.guide_arrow([{"type": "GuideArrow", "tilt": 30}], (0, height, 0), scale, tilt=0)


# The arrow's height over each vehicle's origin: a metre or so over its roof.
ARROW_OVER = {"sports_car": 3.1, "truck": 4.4}


def ground_vehicle(kit_name, name, color, extra_children=()):
    """A kit car under Orvex's rules: controls off, sound muted, tagged "Player", no damage; the guide
    arrow over it."""
    k = kit(kit_name)
    comps = [c for c in k["components"] if c["type"] != "DamageReceiver"]
    for c in comps:
        if c["type"] == "CarController":
            c["controlEnabled"] = False
    comps.append(engine_sound())
    comps.append({"type": "Orvex_CamStats", "distance": 8, "height": 3, "rotationDamping": 3, "heightDamping": 2})
    children = [tinted(k["children"][0], color)] + list(extra_children) + k["children"][1:]
    children.append(guide_arrow(ARROW_OVER[kit_name]))
    return obj(name, tag="Player", components=comps, children=children)


def jeep():
    j = ground_vehicle("sports_car", "Jeep", OLIVE)
    j["children"][0]["children"][0]["components"][0]["meshFile"] = "models/jeep.glb"  # its own body (tools/make-models)
    return j


GLOW_WHITE = [1, 0.97, 0.82, 1]
GLOW_AMBER = [1, 0.6, 0.1, 1]


def jeep_lights():
    """The jeep with its lights off: child 0's child 0 the headlights, child 1's child 0 the roof lamp
    (level 8 switches both on when the jeep is handed over)."""
    lamps = [part("Lamp%s" % side, "sphere", (x, 0.62, 2.15), (0.3, 0.22, 0.12), GLOW_WHITE, shadows=False)
             for side, x in (("L", -0.6), ("R", 0.6))]
    headlights = obj("Headlights", active=False, children=lamps)
    roof = obj("Roof", (0, 1.45, -0.2), children=[
        obj("Lamp", active=False, children=[part("Glow", "cylinder", (0, 0.1, 0), (0.35, 0.1, 0.35), GLOW_AMBER,
                                                 shadows=False)])])
    j = jeep()
    j["children"].insert(1, roof)
    j["children"][0].setdefault("children", []).insert(0, headlights)
    return j


def jeep_dummy():
    return visual(jeep())


# The plane's tuning: the throttle pushes 30 m/s² at full lever, the rigid body's drag of
# 0.8 makes that a top speed of 37.5 m/s and lets the path follow the nose within about
# a second, so the rings can be flown by eye. Its wheels stand 1.2 m under its centre,
# where the capsule touches the ground.
PLANE_THRUST = 1500
PLANE_DRAG = 0.8
PLANE_WHEELS = 1.2
RED_TAIL = [0.72, 0.16, 0.12]


def plane_body():
    """The fuselage and the propeller (the kits' plane model), with fixed wheels under it."""
    body = _copy.deepcopy(kit("plane")["children"][0])
    legs = [part("Leg%s" % n, "box", (x, -0.6, z), (0.12, 0.9, 0.12), [0.2, 0.2, 0.22]) for n, x, z in
            (("Nose", 0, 2.8), ("Left", -1.1, -0.2), ("Right", 1.1, -0.2))]
    tyres = [part("Tyre%s" % n, "cylinder", (x, -0.9, z), (0.6, 0.12, 0.6), [0.08, 0.08, 0.08], rot=(0, 0, 90))
             for n, x, z in (("Nose", 0, 2.8), ("Left", -1.1, -0.2), ("Right", 1.1, -0.2))]
    fin = part("TailStripe", "box", (0, 1.6, -3.4), (0.1, 0.9, 0.9), RED_TAIL)
    body["children"] += legs + tyres + [fin]
    return body


def plane():
    """The cargo plane: arcade flight (Orvex_PlaneController, child 0 the banking body), its throttle
    lever, the engine note, the chase camera's record; controls off and sound muted until the manager
    hands it over, tagged "Player", on layer 8 so that its own ground probe does not see it."""
    comps = [{"type": "Rigidbody", "mass": 1000, "drag": PLANE_DRAG, "angularDrag": 0, "useGravity": False,
              "constraints": 112},  # rotation frozen: the controller turns it,
             {"type": "CapsuleCollider", "radius": PLANE_WHEELS, "height": 8, "direction": 2},
             engine_sound(),
             {"type": "Orvex_PlaneController", "planeBody": ref("planeBody"), "moveSpeed": PLANE_THRUST},
             {"type": "Orvex_PlaneThrottle"},
             {"type": "Orvex_PlaneSound", "rb": ref("plane"), "minPitch": 0.7, "maxPitch": 1.5, "minVelocity": 0,
              "maxVelocity": 37.5},
             {"type": "Orvex_CamStats", "distance": 16, "height": 5, "rotationDamping": 3, "heightDamping": 4}]
    body = plane_body()
    body["id"] = "planeBody"
    # The arrow twice a car's, high over the plane: its chase camera sits further back.
    o = obj("Plane", tag="Player", layer=8, components=comps, children=[body, guide_arrow(4.5, [2, 2, 2])])
    o["id"] = "plane"
    return o


def plane_parked():
    return visual(plane())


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


# A jeep's spot is wide enough to stop on by eye; the loading pads behind a truck stand side by side
# and keep a jeep's width.
JEEP_SPOT = (5, 3, 8)
LOADING_PAD = (3.4, 3, 6.2)


def park(name, oid, pos, yaw=0, size=JEEP_SPOT):
    """A spot: the player's vehicle entering it ends the objective 2 s later."""
    o = pieces.parking_pad(name, pos, yaw, size, GOLD, [{"type": "Orvex_ParkingScript"}], marker(GOLD + [1], 20))
    o["id"] = oid
    o["active"] = False
    return o


def rings(name, oid, points, yaw):
    """Rings to pass through: each one passed leaves the objective, which ends when none is left. `yaw`
    faces them all, or is a list with one heading for each."""
    yaws = yaw if isinstance(yaw, list) else [yaw] * len(points)
    kids = [pieces.ring_bars("Ring%d" % i, p, y, 5.0, active=True, color=CYAN, tag="Rings",
                             behaviours=[{"type": "Orvex_Rings"}], marker=marker(CYAN + [1], 18))
            for i, (p, y) in enumerate(zip(points, yaws))]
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
    objectives = [park("Obj0_LoadJeep1", "obj0", (93.6, 0.03, 29.5), 180, LOADING_PAD),
                  park("Obj1_LoadJeep2", "obj1", (96.4, 0.03, 29.5), 180, LOADING_PAD),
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


def spot(name, pos, yaw=0, size=(3.4, 3, 6.2)):
    """A parking spot inside an objective (active with it)."""
    o = pieces.parking_pad(name, pos, yaw, size, GOLD, [{"type": "Orvex_ParkingScript"}], marker(GOLD + [1], 20))
    o.pop("active", None)
    return o


# A flight's rings are wider than a road's: a player lining the plane up by eye from the chase
# camera passed 5 m rings beside or under the plane again and again.
FLIGHT_RING_RADIUS = 7.0


def ring(name, pos, yaw):
    return pieces.ring_bars(name, pos, yaw, FLIGHT_RING_RADIUS, active=True, color=CYAN, tag="Rings",
                            behaviours=[{"type": "Orvex_Rings"}], marker=marker(CYAN + [1], 18))


# The landing pad's trigger reaches 2.5 m up: a plane counts only with its wheels that
# close to the ground, so a pass over the pad is no landing and the plane left there stands.
LANDING_HEIGHT = 2.5


def flight(name, oid, rings_at, landing, landing_yaw):
    """A plane's whole leg, one objective: the rings (points with their yaw) in the order to fly them and,
    last, the gold pad to land and stop on; the pad ends the objective."""
    kids = [ring("Ring%d" % i, p, yaw) for i, (p, yaw) in enumerate(rings_at)]
    kids.append(spot("Landing", landing, landing_yaw, (26, LANDING_HEIGHT, 44)))
    return obj(name, oid=oid, active=False, children=kids)


PLANE_START = (170, PLANE_WHEELS, -188)  # the runway's threshold, facing north
STAND_IN = (120, 0.03, -80)  # where the parked plane stands (the manager's stand-in)


PLANE_LANDING = (120, 0.03, -140)  # the plane stand on the apron, landed on from the north


def level_03():
    """The plane's first flight: off the runway, round the airfield through four rings, down onto the
    plane stand's gold pad from the north. Then the two jeeps it brought drive from the stand-in's
    ramp to the hangars."""
    the_plane = vehicle(PLANE, "Plane", "plane", PLANE_START, 0)
    jeeps = [vehicle(JEEP, "Jeep1", "jeep1", (108, 0.6, -74), 270),
             vehicle(JEEP, "Jeep2", "jeep2", (108, 0.6, -86), 270)]
    starts = [start("Start0_Plane", PLANE_START, 0), start("Start1_Jeep1", (108, 0.6, -74), 270),
              start("Start2_Jeep2", (108, 0.6, -86), 270)]
    # The third ring keeps 75 m south of the sea stack at (60, 250): a plane that turns wide onto it
    # stays clear of the rock.
    objectives = [flight("Obj0_Circuit", "obj0", [((170, 10, -40), 0), ((170, 30, 120), 0), ((60, 34, 175), 270),
                                                  ((-30, 34, 140), 180)], PLANE_LANDING, 180),
                  park("Obj1_Hangar1", "obj1", (72, 0.03, -50), 270),
                  park("Obj2_Hangar0", "obj2", (72, 0.03, -110), 270)]
    return level(3, [the_plane] + jeeps, starts, objectives, ["plane", "jeep1", "jeep2"],
                 "Fly the cargo plane round the airfield: THR + (Page Up) opens the throttle; once rolling, hold the "
                 "stick back (down arrow or S) to climb, let go to level out, turn with the left and right arrows (or "
                 "A and D). The first blue ring hangs low past the runway's end: climb only a little before it. Fly "
                 "through all four, come down from the north onto the plane stand's gold pad and close the throttle "
                 "with THR - (Page Down). Then drive JEEP 1 and JEEP 2 to the gold pads at the hangar doors (GAS: up "
                 "arrow or W; steer with < and >).")


def level_04():
    """The road to the jetty: a jeep leaves the apron by the southern spur, follows the village loop
    through three rings and parks at the jetty; the truck brings the fuel drums after it."""
    jeep1 = vehicle(JEEP, "Jeep1", "jeep1", (80, 0.6, -140), 180)
    the_truck = truck("Truck", "truck", (-190, 0.8, -150), 0)
    the_truck["active"] = False
    starts = [start("Start0_Jeep1", (80, 0.6, -140), 180), start("Start1_Jeep1", (80, 0.6, -140), 180),
              start("Start2_Truck", (-190, 0.8, -150), 0)]
    objectives = [rings("Obj0_VillageRoad", "obj0", [(20, 4, -160), (-60, 4, -100), (-60, 4, 40)],
                          [270, 0, 0]),
                  park("Obj1_Jetty", "obj1", (-240, 0.03, 90), 270),
                  park("Obj2_JettyTruck", "obj2", (-222, 0.03, 90), 270, (4.2, 3.5, 9.5))]
    return level(4, [jeep1, the_truck], starts, objectives, ["jeep1", "jeep1", "truck"],
                 "Take the jeep to the jetty. Hold GAS (up arrow or W), steer with < and > (left and right arrows "
                 "or A and D): leave the apron south, then follow the road west and north round the village through "
                 "the three blue rings, and park on the gold pad before the jetty. Then drive the TRUCK from the "
                 "village's south-west corner up the road to the gold pad behind the jeep.")


def dummy_jeep(name, oid, pos, yaw):
    """A parked jeep the camera follows until it transforms (meshes only)."""
    return copy(JEEP_DUMMY, name=name, oid=oid, pos=pos, rot=(0, yaw, 0), active=False, components=[
        {"type": "Orvex_CamStats", "distance": 8, "height": 3.5, "rotationDamping": 3, "heightDamping": 3}])


def robot(name, oid):
    return copy(orvex_actors.ROBOT, name=name, oid=oid, active=False)


def targets(name, oid, boards, ships=()):
    """Something to shoot: each board (Orvex_ShootTarget) and ship (Orvex_EnemyHealth) leaves the
    objective when it is down; the objective ends a second after the last."""
    kids = [orvex_actors.target("Target%d" % i, p, yaw) for i, (p, yaw) in enumerate(boards)]
    kids += [orvex_actors.ship("Ship%d" % i, p, yaw) for i, (p, yaw) in enumerate(ships)]
    return obj(name, oid=oid, active=False, children=kids)


# Level 5's transformations happen at its objectives 2 and 3; the manager's `robots` and
# `transformations` hold them at those indices (indices 0 and 1 of `transformations` are level 7's
# figures, used by press order).
LEVEL5_TRANSFORMS = {2: ("Robot1", "Figure1"), 3: ("Robot2", "Figure2")}
LEVEL7_FIGURES = ["Robot1Transformation", "Robot2Transformation"]
LEVEL9_ROBOT = "Robot1"  # the manager's robots[0]: the robot of level 9's first objective


def level_05():
    """The shore battery: the truck brings the ammunition from the loading bay across the apron and the
    runway through three rings to the jeeps parked on the east shore; each jeep then transforms into a
    robot that fights: the first shoots down four practice boards, the second sinks the patrol boat
    offshore."""
    the_truck = truck("Truck", "truck", (95, 0.8, 20), 180)
    dummies = [dummy_jeep("Jeep1Dumy", "jeep1Dumy", (242, 0.6, -30), 90),
               dummy_jeep("Jeep2Dumy", "jeep2Dumy", (242, 0.6, -75), 90)]
    robots = [robot("Robot1", "robot1"), robot("Robot2", "robot2")]
    figures = [orvex_actors.figure("Figure1", "figure1", "car", orvex_actors.TO_ROBOT),
               orvex_actors.figure("Figure2", "figure2", "car", orvex_actors.TO_ROBOT)]
    starts = [start("Start0_Truck", (95, 0.8, 20), 180), start("Start1_Truck", (95, 0.8, 20), 180),
              start("Start2_Jeep1Dumy", (242, 0.6, -30), 90), start("Start3_Jeep2Dumy", (242, 0.6, -75), 90)]
    objectives = [rings("Obj0_Runway", "obj0", [(100, 4, -50), (150, 4, -125), (205, 4, -70)], [180, 90, 0]),
                  park("Obj1_Shore", "obj1", (234, 0.03, -52), 90, (4.2, 3.5, 9.5)),
                  targets("Obj2_Boards", "obj2", [((262, 0, -12), 90), ((262, 0, -22), 90), ((264, 0, -32), 90),
                                                  ((262, 0, -42), 90)]),
                  targets("Obj3_Boat", "obj3", [], [((300, -1.0, -78), 0)])]
    return level(5, [the_truck] + dummies + robots + figures, starts, objectives,
                 ["truck", "truck", "jeep1Dumy", "jeep2Dumy"],
                 "Bring the ammunition to the shore. Drive the TRUCK south from the loading bay and east across the "
                 "runway through the three blue rings (GAS: up arrow or W; steer with < and >) and park it on the "
                 "gold pad by the jeeps. Then "
                 "TRANSFORM (T) the first jeep into a robot: walk with the joystick (arrows or WASD), press AIM (Q) "
                 "and aim with the mouse or by dragging, and hold FIRE (left mouse button or F) to shoot down the "
                 "four boards on the beach. TRANSFORM the second jeep and sink the patrol boat offshore.")


def level_06():
    """The rock run: the plane takes off north, crosses the strait east through four rings north of the
    rock island, comes round its east side and lands westward on the rock's pad between the peaks;
    the jeep waiting there drives round the peaks to the lookout at the rock's south-west point."""
    the_plane = vehicle(PLANE, "Plane", "plane", PLANE_START, 0)
    jeep1 = vehicle(JEEP, "Jeep1", "jeep1", (470, 0.6, 30), 180)
    starts = [start("Start0_Plane", PLANE_START, 0), start("Start1_Jeep1", (470, 0.6, 30), 180)]
    objectives = [flight("Obj0_RockRun", "obj0", [((170, 12, -30), 0), ((250, 35, 120), 60), ((420, 40, 200), 90),
                                                  ((720, 35, 120), 150)], (490, 0.03, 10), 270),
                  park("Obj1_Lookout", "obj1", (455, 0.03, -95), 180)]
    return level(6, [the_plane, jeep1], starts, objectives, ["plane", "jeep1"],
                 "Fly to the rock island. Open the throttle with THR + (Page Up), once rolling hold the stick back "
                 "(down arrow or S) to climb and let go to level out, and turn with the stick (left and right "
                 "arrows or A and D). Cross the strait "
                 "through the four blue rings, come round the rock's east side and land westward on the gold pad "
                 "between the peaks; close the throttle with THR - (Page Down) to stop. Then drive the rock's JEEP "
                 "(GAS: up arrow or W, steer with < and >) to the gold pad at the lookout in the south-west.")


def figure_objective(name, oid, pos):
    """An objective that ends by the figure turning back into its car (TRANSFORM): nothing to reach, and
    nothing left on the ground once it is done (the figure's own glow marks where it stands)."""
    return obj(name, pos, oid=oid, active=False)


def level_07():
    """Back on wheels: two robots of the garrison stand on the apron as robot figures; each turns back
    into its jeep (TRANSFORM): the first drives to the tower, the second to the fuel tanks; the truck
    then takes the fuel onto the runway and up it through three rings."""
    fig_at = [(92, 0.0, -40), (92, 0.0, -100)]
    figures = [orvex_actors.figure("Robot1Transformation", "fig1", "robot", orvex_actors.TO_CAR),
               orvex_actors.figure("Robot2Transformation", "fig2", "robot", orvex_actors.TO_CAR)]
    jeeps = [vehicle(JEEP, "Jeep1", "jeep1", (92, 0.6, -40), 270),
             vehicle(JEEP, "Jeep2", "jeep2", (92, 0.6, -100), 270)]
    the_truck = truck("Truck", "truck", (110, 0.8, -160), 90)
    starts = [start("Start0_Figure1", fig_at[0], 270), start("Start1_Jeep1", (92, 0.6, -40), 270),
              start("Start2_Figure2", fig_at[1], 270), start("Start3_Jeep2", (92, 0.6, -100), 270),
              start("Start4_Truck", (110, 0.8, -160), 90)]
    objectives = [figure_objective("Obj0_Figure1", "obj0", fig_at[0]),
                  park("Obj1_Tower", "obj1", (75, 0.03, 40), 0),
                  figure_objective("Obj2_Figure2", "obj2", fig_at[1]),
                  park("Obj3_Fuel", "obj3", (80, 0.03, -160), 180),
                  rings("Obj4_Runway", "obj4", [(140, 4, -162), (170, 4, -100), (170, 4, 0)], [90, 0, 0])]
    return level(7, figures + jeeps + [the_truck], starts, objectives,
                 ["fig1", "jeep1", "fig2", "jeep2", "truck"],
                 "The garrison's robots stand on the apron. TRANSFORM (T) the first robot back into its jeep, then "
                 "drive it north to the gold pad by the tower: GAS (up arrow or W), steer with < and > (left and "
                 "right arrows or A and D). TRANSFORM the second robot and drive its jeep south to the fuel tanks. "
                 "Last, take the TRUCK onto the runway and up it through the three blue rings.")


def level_08():
    """Dusk patrol: the jeep with its headlights and roof lamp on drives the whole village loop through
    four rings, back past the hangars to the tower."""
    jeep1 = vehicle(JEEP_LIT, "Jeep1", "jeep1", (80, 0.6, -140), 180)
    starts = [start("Start0_Jeep1", (80, 0.6, -140), 180), start("Start1_Jeep1", (80, 0.6, -140), 180)]
    objectives = [rings("Obj0_Patrol", "obj0", [(20, 4, -160), (-190, 4, -60), (-120, 4, 90), (0, 4, 20)],
                        [270, 0, 90, 180]),
                  park("Obj1_Tower", "obj1", (75, 0.03, 40), 90)]
    return level(8, [jeep1], starts, objectives, ["jeep1", "jeep1"],
                 "Night patrol round the island: the jeep's lights are on. Hold GAS (up arrow or W), steer with "
                 "< and > (left and right arrows or A and D), BRAKE with the down arrow or S. Follow the road west "
                 "and round the whole village loop through the four blue rings, come back along the road between "
                 "the woods and park on the gold pad by the tower.")


def level_09():
    """The north shore guard: a robot of the garrison shoots down the three boards at the apron's north
    edge, walks to the shore and sinks the boat off it; then a jeep takes the runway south through two
    rings to the fuel tanks."""
    robot1 = robot("Robot1", "robot1")
    jeep1 = vehicle(JEEP, "Jeep1", "jeep1", (100, 0.6, 30), 90)
    starts = [start("Start0_Robot1", (120, 0.0, 40), 0), start("Start1_Jeep1", (100, 0.6, 30), 90),
              start("Start2_Jeep1", (100, 0.6, 30), 90)]
    objectives = [targets("Obj0_Shore", "obj0", [((105, 0, 78), 0), ((120, 0, 82), 0), ((135, 0, 78), 0)],
                          [((120, -1.0, 205), 90)]),
                  rings("Obj1_Runway", "obj1", [(170, 4, 0), (170, 4, -100)], 180),
                  park("Obj2_Fuel", "obj2", (72, 0.03, -160), 90)]
    return level(9, [robot1, jeep1], starts, objectives, ["robot1", "jeep1", "jeep1"],
                 "Guard the north shore. Walk the ROBOT with the joystick (arrows or WASD); press AIM (Q) to aim "
                 "with the mouse, the right stick or by dragging, and hold FIRE (left mouse button or F) to shoot "
                 "down the three boards, then walk to the shore and sink the patrol boat. Then drive the JEEP "
                 "(GAS: up arrow or W, steer with < and >) down the runway through the two blue rings and park at "
                 "the fuel tanks.")


def truck_loading(x, z):
    """The truck facing south at (x, z) and its two loading pads behind it, where the jeeps stop."""
    return ((x, 0.8, z), [(x - 1.4, 0.03, z + 9.5), (x + 1.4, 0.03, z + 9.5)])


def level_10():
    """The truck again: the two village jeeps drive onto the pads behind the truck on the road by the
    woods and ride on it, and the truck takes them south and round the village through three rings to
    the jetty."""
    truck_at, pads = truck_loading(0, -100)
    jeep_at = [(-1.4, 0.6, -58), (3, 0.6, -58)]
    jeeps = [vehicle(JEEP, "Jeep1", "jeep1", jeep_at[0], 180), vehicle(JEEP, "Jeep2", "jeep2", jeep_at[1], 180)]
    the_truck = truck("Truck", "truck", truck_at, 180)
    starts = [start("Start0_Jeep1", jeep_at[0], 180), start("Start1_Jeep2", jeep_at[1], 180),
              start("Start2_Truck", truck_at, 180), start("Start3_Truck", truck_at, 180)]
    objectives = [park("Obj0_LoadJeep1", "obj0", pads[0], 180, LOADING_PAD), park("Obj1_LoadJeep2", "obj1", pads[1], 180, LOADING_PAD),
                  rings("Obj2_VillageLoop", "obj2", [(-40, 4, -160), (-190, 4, -100), (-190, 4, 40)], [270, 0, 0]),
                  park("Obj3_Jetty", "obj3", (-228, 0.03, 90), 270, (4.2, 3.5, 9.5))]
    return level(10, jeeps + [the_truck], starts, objectives, ["jeep1", "jeep2", "truck", "truck"],
                 "Load the village jeeps onto the truck again. Drive JEEP 1 south onto the gold pad behind the "
                 "truck: GAS (up arrow or W), steer with < and > (left and right arrows or A and D), BRAKE with the "
                 "down arrow or S; then JEEP 2 onto the second pad. Drive the loaded TRUCK south and round the "
                 "village through the three blue rings and park it on the gold pad at the jetty.")


def level_11():
    """The stacks: the plane threads the gap between the eastern sea stacks, crosses the strait west,
    comes back over the village and lands on the plane stand from the north; the jeep and the truck it
    brought drive from the stand-in's ramp to the hangar and to the fuel tanks."""
    the_plane = vehicle(PLANE, "Plane", "plane", PLANE_START, 0)
    jeep1 = vehicle(JEEP, "Jeep1", "jeep1", (108, 0.6, -74), 270)
    the_truck = truck("Truck", "truck", (106, 0.8, -90), 270)
    the_truck["active"] = False
    starts = [start("Start0_Plane", PLANE_START, 0), start("Start1_Jeep1", (108, 0.6, -74), 270),
              start("Start2_Truck", (106, 0.8, -90), 270)]
    objectives = [flight("Obj0_Stacks", "obj0", [((170, 12, -30), 0), ((100, 25, 280), 0), ((-60, 40, 340), 270),
                                                 ((-200, 35, 150), 180)], PLANE_LANDING, 180),
                  park("Obj1_Hangar2", "obj1", (72, 0.03, 10), 270),
                  park("Obj2_Fuel", "obj2", (80, 0.03, -160), 90, (4.2, 3.5, 9.5))]
    return level(11, [the_plane, jeep1, the_truck], starts, objectives, ["plane", "jeep1", "truck"],
                 "Thread the sea stacks. THR + (Page Up) opens the throttle; once rolling, hold the stick back "
                 "(down arrow or S) to climb, let go to level out, turn with the arrows or A and D. Fly north "
                 "through the ring between the eastern stacks, round over the strait and the village through the "
                 "next rings, and land on the plane stand's gold pad from the north; THR - (Page Down) closes the "
                 "throttle. Then drive the JEEP to the last hangar's gold pad and the TRUCK to the fuel tanks "
                 "(GAS: up arrow or W, steer with < and >).")


def level_12():
    """The finale: the plane's grand tour north through the stacks' gap and a pass of the ridge, over
    the northern sea and round the ridge's east end, home onto the plane stand; then both jeeps drive onto the pads
    behind the truck at the loading bay, and the loaded truck takes them through the rings to the
    runway's threshold."""
    the_plane = vehicle(PLANE, "Plane", "plane", PLANE_START, 0)
    truck_at, pads = truck_loading(95, 20)
    jeep_at = [(93.6, 0.6, 62), (98, 0.6, 62)]
    jeeps = [vehicle(JEEP, "Jeep1", "jeep1", jeep_at[0], 180), vehicle(JEEP, "Jeep2", "jeep2", jeep_at[1], 180)]
    the_truck = truck("Truck", "truck", truck_at, 180)
    starts = [start("Start0_Plane", PLANE_START, 0), start("Start1_Jeep1", jeep_at[0], 180),
              start("Start2_Jeep2", jeep_at[1], 180), start("Start3_Truck", truck_at, 180)]
    objectives = [flight("Obj0_GrandTour", "obj0", [((170, 12, -30), 0), ((100, 25, 280), 0), ((22.2, 70, 515.3), 340),
                                                    ((110, 70, 690), 60), ((270, 60, 600), 120), ((270, 45, 420), 180)],
                         PLANE_LANDING, 180),
                  park("Obj1_LoadJeep1", "obj1", pads[0], 180, LOADING_PAD), park("Obj2_LoadJeep2", "obj2", pads[1], 180, LOADING_PAD),
                  rings("Obj3_ToTheRunway", "obj3", [(95, 4, -40), (140, 4, -162), (172, 4, -162)], [180, 90, 90])]
    return level(12, [the_plane] + jeeps + [the_truck], starts, objectives, ["plane", "jeep1", "jeep2", "truck"],
                 "The last airlift. THR + (Page Up) opens the throttle; once rolling, hold the stick back (down "
                 "arrow or S) to climb, let go to level out, turn with the arrows or A and D. Fly through the six "
                 "blue rings: the stacks' gap, a pass of the ridge, the northern sea and round the ridge's east end, "
                 "then land on the plane stand's gold pad from the north; THR - (Page Down) closes the throttle. "
                 "Drive both JEEPS onto the gold pads behind the truck (GAS: up arrow or W, steer with < and >) and "
                 "the loaded TRUCK through the last rings onto the runway.")


LEVELS = [level_01, level_02, level_03, level_04, level_05, level_06, level_07, level_08, level_09, level_10,
          level_11, level_12]


def rel(n):
    return LEVEL_FOLDER + "level_%02d.json" % n


def write_all(script):
    write_json("orvex/" + JEEP, jeep(), 4, script=script)
    write_json("orvex/" + JEEP_DUMMY, jeep_dummy(), 4, script=script)
    write_json("orvex/" + JEEP_LIT, jeep_lights(), 4, script=script)
    write_json("orvex/" + PLANE, plane(), 4, script=script)
    write_json("orvex/" + PLANE_PARKED, plane_parked(), 4, script=script)
    for n, build in enumerate(LEVELS, 1):
        write_json("orvex/" + rel(n), build(), 4, script=script)
    return len(LEVELS)
