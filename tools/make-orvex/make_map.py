#!/usr/bin/env python3
"""Writes Orvex's map: an archipelago with an airfield, mountains to fly between and round.

    python3 tools/make-orvex/make_map.py               # writes the files below
    python3 tools/make-orvex/make_map.py --markers     # prints the marker table for docs/orvex-map.md
    python3 tools/make-orvex/make_map.py --map OUT.json
                                                       # a top-down scene with every marker shown
    python3 tools/make-orvex/make_map.py --view X Y Z PITCH YAW OUT.json
                                                       # the map seen from elsewhere

Outputs (the orvex bundle, content/orvex/):
    templates/orvex/map.json        one template holding the whole static map
    scenes/orvex_map_view.json      the scene "Orvex_MapView": camera, sun, sky, the map
    map/textures/*.png              the pictures it uses
    map/minimap.png                 the minimap's picture of the map (its place and area in orvex_minimap.py)

Python 3 standard library only; deterministic. Layout in docs/orvex-map.md.
Coordinates: X east, Z north, Y up, metres; land's top is 0, the sea's surface WATER_Y.
"""
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "make-content"))
sys.path.insert(0, os.path.join(ROOT, "tools", "make-city"))
from contentlib.files import CONTENT, write_text  # noqa: E402
from contentlib.mapkit import MapShapes, map_command, control_tower, group, hangar, mountain, \
    road_network, runway, sea_surface, tree, view_scene, water_zone, write_tree  # noqa: E402
import make_textures  # noqa: E402
import orvex_minimap  # noqa: E402
from map_picture import write_map_picture  # noqa: E402

BUNDLE = "orvex"
TEMPLATE = "templates/orvex/map.json"
VIEW = "scenes/orvex_map_view.json"
PICTURES = ["road.png", "asphalt.png", "zebra.png", "runway.png", "concrete.png", "grass.png", "water.png",
            "corrugated.png", "hazard.png"]

WATER_Y = -1.6
SEA_LAYER = 4                           # the sea's hazard zones
ROAD_W = 14.0
ROAD_TOP = 0.02
PAD_TOP = 0.03
WHITE = (1, 1, 1)
ROCK = (0.5, 0.47, 0.43)
DARK_ROCK = (0.38, 0.36, 0.34)
SNOW = (0.96, 0.97, 1.0)
SAND = (0.86, 0.8, 0.62)

# Islands: (name, x0, z0, x1, z1), land top 0, 3 m deep.
ISLANDS = [("Home", -260.0, -220.0, 260.0, 160.0),   # the airfield, the roads, the village
           ("Ridge", -340.0, 380.0, 220.0, 640.0),   # a mountain range with a landing strip at its west end
           ("Rock", 430.0, -120.0, 640.0, 140.0)]    # a small high island with a landing pad

shapes = MapShapes("map/textures/")
rng = random.Random()


def reseed(area):
    rng.seed("orvex-map/" + area)


# ---------------------------------------------------------------- islands and sea
def islands():
    g = group("Islands")
    for name, x0, z0, x1, z1 in ISLANDS:
        g["children"].append(shapes.slab(name, x0, z0, x1, z1, 0, WHITE, thickness=3, tex="grass.png",
                                         tscale=((x1 - x0) / 8, (z1 - z0) / 8), shadows=False))
        # A beach round the land, just above the water.
        g["children"].append(shapes.slab(name + "_Beach", x0 - 8, z0 - 8, x1 + 8, z1 + 8, -0.6, SAND, thickness=2.4,
                                         shadows=False))
    return g


def sea():
    """The surface, and the zones under it that end a flight or a drive that falls in."""
    top = WATER_Y - 0.25
    reach = 900.0
    zones = [water_zone(shapes, "Sea%02d" % k, x0, z0, x1, z1, top, SEA_LAYER) for k, (x0, z0, x1, z1) in enumerate([
        (-1200, -1200, 1400, -228), (-1200, 648, 1400, 648 + reach), (-1200, -228, -348, 648),
        (648, -228, 1400, 648), (-348, 168, 648, 372), (268, -228, 422, 168), (422, -228, 648, -128),
        (422, 148, 648, 168), (228, 372, 648, 648), (-348, -228, -268, 168)])]
    return [sea_surface(shapes, WATER_Y), group("SeaZones", zones)]


# ---------------------------------------------------------------- airfield on the home island
RUNWAY_X, RUNWAY_Z0, RUNWAY_Z1, RUNWAY_W = 170.0, -200.0, 140.0, 32.0
APRON = (60.0, -175.0, RUNWAY_X - RUNWAY_W / 2, 50.0)


def airfield():
    g = group("Airfield")
    c = g["children"]
    ax0, az0, ax1, az1 = APRON
    c.append(shapes.slab("Apron", ax0, az0, ax1, az1, PAD_TOP, (0.8, 0.8, 0.78), thickness=0.1, tex="concrete.png",
                         tscale=((ax1 - ax0) / 4, (az1 - az0) / 4), shadows=False))
    doors = []
    for k, hz in enumerate((-110.0, -50.0, 10.0)):
        parts, door = hangar(shapes, "Hangar%d" % k, ax0 - 20, hz, 28, 44, 12, "east", color=(0.62, 0.68, 0.64))
        c += parts
        doors.append(door)
    c += control_tower(shapes, ax0 - 18, 42, height=18)
    c.append(shapes.box("FuelTanks", (ax0 + 8, 2, az0 + 6), (12, 4, 5), (0.9, 0.75, 0.12), tex="hazard.png",
                        tscale=(5, 1)))
    rwy = runway(shapes, RUNWAY_X, RUNWAY_Z0, RUNWAY_Z1, RUNWAY_W, PAD_TOP + 0.005)
    stands = group("Parking", [shapes.marker("PlaneStand", (120, PAD_TOP, -140), 0),
                               shapes.marker("StandInPlane", (120, PAD_TOP, -80), 0),
                               shapes.marker("TruckLoading", (95, PAD_TOP, 20), 270),
                               shapes.marker("JeepLine", (80, PAD_TOP, -20), 90),
                               shapes.marker("Fuel", (72, PAD_TOP, -160), 90)] + doors)
    return [g, rwy, stands]


# ---------------------------------------------------------------- roads and the village
JUNCTIONS = [(-190, -160), (-60, -160), (0, -160), (-190, 90), (-60, 90), (0, 90), (53, -160), (-240, 90)]
LINKS = [(0, 1), (1, 2), (3, 4), (4, 5), (0, 3), (1, 4), (2, 5), (2, 6), (3, 7)]


def village():
    reseed("village")
    g = group("Village")
    c = g["children"]
    walls = [(0.93, 0.9, 0.82), (0.86, 0.74, 0.6), (0.8, 0.84, 0.86), (0.92, 0.84, 0.7)]
    roofs = [(0.62, 0.26, 0.18), (0.4, 0.32, 0.3), (0.55, 0.35, 0.22)]
    k = 0
    for x in (-170, -150, -130, -110, -90):
        for z in (-130, -100, 40, 65):
            w, d, h = rng.uniform(9, 13), rng.uniform(8, 11), rng.uniform(4, 7)
            c.append(shapes.box("House%02d" % k, (x, h / 2, z), (w, h, d), rng.choice(walls)))
            c.append(shapes.box("House%02d_Roof" % k, (x, h + 0.8, z), (w + 0.6, 1.6, d + 0.6), rng.choice(roofs)))
            k += 1
    # A jetty on the west coast, off the end of the coast road.
    c.append(shapes.slab("Jetty", -300, 84, -246, 96, 0.4, (0.55, 0.42, 0.3), thickness=0.4, shadows=False))
    for k, x in enumerate(range(-296, -246, 10)):
        for z in (85, 95):
            c.append(shapes.mesh("JettyPost%d%s" % (k, "S" if z < 90 else "N"), "cylinder", (x, -1, z),
                                 (0.4, 1.6, 0.4), (0.35, 0.26, 0.2)))
    # Trees on the open ground between the village and the airfield.
    reseed("trees")
    for k in range(36):
        x, z = rng.uniform(-45, 40), rng.uniform(-140, 75)
        if abs(x) < 20:
            continue  # the road and its verges: a car off the road stays in the car camera's view
        c += tree(shapes, "Tree%02d" % k, x, z, rng.uniform(0.8, 1.3),
                  (0.2 + rng.uniform(0, 0.08), 0.42 + rng.uniform(0, 0.1), 0.18))
    return g


# ---------------------------------------------------------------- mountains and hazards
RIDGE = [(-250, 520, 150, 70), (-140, 540, 190, 110), (-20, 500, 170, 90), (90, 540, 200, 130), (175, 470, 120, 60)]


def pass_between(a, b, width=50.0):
    """The lowest point (5 m steps) between two peaks (x, z, base, height) where the gap between
    their slopes is at least `width` across, in the middle of that gap, facing across the ridge."""
    (xa, za, ba, ha), (xb, zb, bb, hb) = a, b
    d = ((xb - xa) ** 2 + (zb - za) ** 2) ** 0.5
    y = 5.0
    while True:
        ra, rb = ba / 2 * max(0.0, 1 - y / ha), bb / 2 * max(0.0, 1 - y / hb)
        if d - ra - rb >= width:
            t = (ra + (d - ra - rb) / 2) / d
            return (xa + (xb - xa) * t, y, za + (zb - za) * t)
        y += 5


def mountains():
    reseed("mountains")
    g = group("Mountains")
    c = g["children"]
    # The ridge: peaks west to east with passes between them to fly through.
    for k, (x, z, base, h) in enumerate(RIDGE):
        c += mountain(shapes, "Ridge%d" % k, x, z, base, h, rng.choice([ROCK, DARK_ROCK]), SNOW if h > 80 else None)
    # Foothills in front of the ridge.
    for k, (x, z, base, h) in enumerate([(-80, 430, 80, 28), (40, 425, 70, 22), (140, 590, 90, 40)]):
        c += mountain(shapes, "Foothill%d" % k, x, z, base, h, (0.42, 0.5, 0.34))
    # The rock island's twin peaks, round which the pad sits.
    c += mountain(shapes, "RockPeakNorth", 560, 80, 110, 95, DARK_ROCK, SNOW)
    c += mountain(shapes, "RockPeakSouth", 590, -60, 80, 60, ROCK)
    # A hill at the home island's south-west corner, behind the village.
    c += mountain(shapes, "HomeHill", -215, -195, 90, 35, (0.42, 0.5, 0.34))
    return g


def hazards():
    """Obstacles that end a flight: sea stacks in the strait, radio masts on the foothills."""
    g = group("Hazards")
    c = g["children"]
    for k, (x, z, r, h) in enumerate([(-200, 260, 9, 48), (-120, 300, 7, 36), (60, 250, 10, 55), (150, 310, 8, 40),
                                     (330, 30, 9, 45), (350, 120, 7, 32)]):
        c.append(shapes.mesh("SeaStack%d" % k, "cylinder", (x, WATER_Y + h / 2, z), (r * 2, h / 2, r * 2), DARK_ROCK))
    for k, (x, z, top) in enumerate([(-80, 430, 28), (40, 425, 22)]):
        c.append(shapes.mesh("Mast%d" % k, "cylinder", (x, top + 15, z), (0.8, 15, 0.8), (0.85, 0.85, 0.85)))
        c.append(shapes.mesh("Mast%d_Light" % k, "sphere", (x, top + 30.5, z), (1.6, 1.6, 1.6), (1, 0.15, 0.1),
                             collider=None))
    return g


def landing_places():
    """Where a plane lands away from home: a strip on the ridge island, a pad on the rock."""
    g = group("LandingPlaces")
    c = g["children"]
    c.append(shapes.slab("RidgeStrip", -330, 400, -300, 620, PAD_TOP, (0.6, 0.6, 0.6), thickness=0.1,
                         tex="runway.png", tscale=(1, 220 / 30), shadows=False))
    c.append(shapes.slab("RockPad", 460, -20, 520, 40, PAD_TOP, (0.75, 0.75, 0.73), thickness=0.1,
                         tex="concrete.png", tscale=(15, 15), shadows=False))
    c.append(shapes.box("RockPadMark", (490, PAD_TOP + 0.01, 10), (30, 0.02, 4), (0.95, 0.8, 0.1), collider=None,
                        shadows=False))
    markers = group("Landing", [shapes.marker("RidgeStripStart", (-315, PAD_TOP, 410), 0),
                                shapes.marker("RidgeStripEnd", (-315, PAD_TOP, 610), 0),
                                shapes.marker("RockPad", (490, PAD_TOP, 10), 270)])
    # The passes of the ridge, flown northwards; the way round the rock's peaks; the strait.
    passes = [(pass_between(a, b), 0) for a, b in zip(RIDGE, RIDGE[1:])]
    gaps = group("FlightGaps", [shapes.marker("G%02d" % k, p, yaw) for k, (p, yaw) in enumerate(
        passes + [((500, 40, 10), 90), ((-160, 25, 280), 0), ((100, 25, 280), 0)])])
    return [g, markers, gaps]


# ---------------------------------------------------------------- output
def orvex_map():
    root = group("OrvexMap")
    c = root["children"]
    c.append(islands())
    c += sea()
    c += airfield()
    c.append(road_network(shapes, JUNCTIONS, LINKS, ROAD_W, ROAD_TOP))
    c.append(village())
    c.append(mountains())
    c.append(hazards())
    c += landing_places()
    c.append(group("SpawnPoints", [shapes.marker("Airfield", (80, PAD_TOP, -60), 90),
                                   shapes.marker("Village", (-60 + 5.25, ROAD_TOP, -120), 0),
                                   shapes.marker("Jetty", (-260, 0.4, 90), 270)]))
    return root


DAY = {
    "sun": {"rotation": [38, 210, 0], "color": [1, 0.93, 0.82], "intensity": 1.15, "shadowStrength": 0.6,
            "shadowDistance": 200},
    "look": {"ambientColor": [0.44, 0.46, 0.52], "fog": True, "fogColor": [0.74, 0.82, 0.9, 1], "fogStart": 260,
             "fogEnd": 1500, "skyTopColor": [0.18, 0.4, 0.78], "skyHorizonColor": [0.76, 0.84, 0.94],
             "skyGroundColor": [0.5, 0.62, 0.72]},
}


def view(camera_pos=(380, 140, -330), camera_rot=(16, -38, 0), name="Orvex_MapView"):
    return view_scene(TEMPLATE, __file__, name, camera_pos, camera_rot, day=DAY, far_clip=2000, map_name="Map")


COLOURS = {"Runway": [1, 0, 1], "Parking": [0, 0.9, 0.9], "Landing": [1, 0.5, 0], "FlightGaps": [1, 0.9, 0],
           "SpawnPoints": [0.6, 0, 1]}


MAP = orvex_map()
PLAN = {"centre": (150, 210), "size": 480, "name": "Orvex_Map", "view_name": "Orvex_View"}


def write():
    make_textures.write_pictures(os.path.join(CONTENT, BUNDLE, "map", "textures"), PICTURES)
    write_tree(os.path.join(BUNDLE, TEMPLATE), MAP, __file__)
    write_map_picture(MAP, os.path.join(CONTENT, BUNDLE, orvex_minimap.PICTURE), orvex_minimap.AREA,
                      orvex_minimap.METRES_PER_PIXEL, orvex_minimap.ROUND_MESHES)
    write_text(os.path.join(BUNDLE, VIEW), view())


if __name__ == "__main__":
    sys.exit(map_command(sys.argv, MAP, shapes, view, COLOURS, PLAN, write))
