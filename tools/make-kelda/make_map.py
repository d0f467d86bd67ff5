#!/usr/bin/env python3
"""Writes Kelda's map: a harbour town on a peninsula with an airfield.

    python3 tools/make-kelda/make_map.py               # writes the files below
    python3 tools/make-kelda/make_map.py --markers     # prints the marker table for docs/kelda-map.md
    python3 tools/make-kelda/make_map.py --map OUT.json
                                                       # a top-down scene with every marker shown

Outputs (the kelda bundle, content/kelda/):
    templates/kelda/map.json        one template holding the whole static map
    scenes/kelda_map_view.json      the scene "Kelda_MapView": camera, sun, sky, the map
    map/textures/*.png              the pictures it uses

Python 3 standard library only; deterministic. Layout in docs/kelda-map.md.
Coordinates: X east, Z north, Y up, metres; the land's top is 0, the sea's surface WATER_Y.
"""
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "make-content"))
sys.path.insert(0, os.path.join(ROOT, "tools", "make-city"))
from contentlib.files import CONTENT, write_text  # noqa: E402
from contentlib.mapkit import MapShapes, map_command, control_tower, group, hangar, road_network, \
    runway, sea_surface, tree, view_scene, water_zone, waypoint_loop, write_tree  # noqa: E402
import kelda_minimap  # noqa: E402
import make_textures  # noqa: E402
from map_picture import write_map_picture  # noqa: E402

BUNDLE = "kelda"
TEMPLATE = "templates/kelda/map.json"
VIEW = "scenes/kelda_map_view.json"
PICTURES = ["road.png", "asphalt.png", "zebra.png", "runway.png", "concrete.png", "grass.png", "water.png",
            "corrugated.png", "hazard.png", "facade_office.png", "facade_flats.png", "facade_brick.png"]

# ---------------------------------------------------------------- dimensions
LAND = (-400.0, -320.0, 400.0, 60.0)    # x0, z0, x1, z1 of the peninsula; the sea beyond
BASIN = (-200.0, -40.0, -60.0, 60.0)    # the harbour basin cut into the land, open to the north
WATER_Y = -1.6                          # the sea's surface
ZONE_TOP = WATER_Y - 0.25               # water zones: what falls in lands on them (and the ship rides them)
WATER_LAYER = 4                         # the water zones' layer, left out of the navigation mesh
SEA_REACH = 600.0                       # how far the water zones reach beyond the land
ROAD_W = 14.0
ROAD_TOP = 0.02
LANE = 5.25                             # the traffic lane: metres right of a road's centre line
PAD_TOP = 0.03
CHANNEL_X = -130.0                      # the ship channel's centre line, out of the basin northwards

WHITE = (1, 1, 1)
CONCRETE = (0.9, 0.89, 0.86)
QUAY_STONE = (0.62, 0.6, 0.57)
DARK = (0.2, 0.21, 0.23)
CRANE = (0.93, 0.62, 0.12)              # harbour cranes: Kelda's orange
CONTAINERS = [(0.72, 0.22, 0.16), (0.16, 0.36, 0.58), (0.22, 0.5, 0.3), (0.85, 0.62, 0.15), (0.55, 0.56, 0.6)]

shapes = MapShapes("map/textures/")  # the pictures, in the bundle
rng = random.Random()


def reseed(area):
    rng.seed("kelda-map/" + area)


SURFACE = 1.0  # metres over a water zone's top that count as in the water


def zone(name, x0, z0, x1, z1):
    """A water zone with a trigger volume on its top: a car that rolls onto the zone on its wheels is in
    the water without its body touching the zone."""
    z = water_zone(shapes, name, x0, z0, x1, z1, ZONE_TOP, WATER_LAYER)
    depth = z["scale"][1]  # the box is the unit cube scaled
    z["components"].append({"type": "BoxCollider", "isTrigger": True, "size": [1, SURFACE / depth, 1],
                            "center": [0, 0.5 + SURFACE / depth / 2, 0]})
    return z


# ---------------------------------------------------------------- land and sea
def land_and_sea():
    g = group("Ground")
    c = g["children"]
    x0, z0, x1, z1 = LAND
    bx0, bz0, bx1, bz1 = BASIN
    grass = dict(tex="grass.png", shadows=False)
    # The land around the basin, 3 m deep so that its sides reach under the water.
    c.append(shapes.slab("LandSouth", x0, z0, x1, bz0, 0, WHITE, thickness=3, tscale=((x1 - x0) / 8, (bz0 - z0) / 8),
                         **grass))
    c.append(shapes.slab("LandWest", x0, bz0, bx0, z1, 0, WHITE, thickness=3, tscale=((bx0 - x0) / 8, (z1 - bz0) / 8),
                         **grass))
    c.append(shapes.slab("LandEast", bx1, bz0, x1, z1, 0, WHITE, thickness=3, tscale=((x1 - bx1) / 8, (z1 - bz0) / 8),
                         **grass))
    c.append(sea_surface(shapes, WATER_Y))
    r = SEA_REACH
    zones = group("WaterZones", [
        zone("Basin", bx0, bz0, bx1, z1),
        zone("North", x0 - r, z1, x1 + r, z1 + r),
        zone("South", x0 - r, z0 - r, x1 + r, z0),
        zone("West", x0 - r, z0, x0, z1),
        zone("East", x1, z0, x1 + r, z1),
    ])
    return [g, zones]


# ---------------------------------------------------------------- harbour
def harbour():
    reseed("harbour")
    g = group("Harbour")
    c = g["children"]
    bx0, bz0, bx1, bz1 = BASIN
    # Quays: a stone wall down to the water on each side of the basin, a concrete edge on top.
    quays = group("Quays")
    for name, (qx0, qz0, qx1, qz1) in (("SouthQuay", (bx0, bz0 - 12, bx1, bz0)),
                                       ("WestQuay", (bx0 - 12, bz0, bx0, bz1)),
                                       ("EastQuay", (bx1, bz0, bx1 + 12, bz1))):
        quays["children"].append(shapes.slab(name, qx0, qz0, qx1, qz1, PAD_TOP, CONCRETE, thickness=0.2,
                                             tex="concrete.png", tscale=((qx1 - qx0) / 4, (qz1 - qz0) / 4),
                                             shadows=False))
        # Bollards along the water's edge.
        along_x = qx1 - qx0 > qz1 - qz0
        n = int((qx1 - qx0 if along_x else qz1 - qz0) // 16)
        for k in range(n):
            if along_x:
                p = (qx0 + 8 + 16 * k, 0.45, qz1 - 1.2)
            else:
                p = (qx1 - 1.2 if name == "WestQuay" else qx0 + 1.2, 0.45, qz0 + 8 + 16 * k)
            quays["children"].append(shapes.mesh("%s_Bollard%02d" % (name, k), "cylinder", p, (0.5, 0.42, 0.5), DARK))
    c.append(quays)
    # Gantry cranes on the south quay, their legs astride the quay edge.
    for k, cx in enumerate((-175.0, -120.0)):
        cz = bz0 - 6
        for lx in (-6, 6):
            for lz in (-5, 5):
                c.append(shapes.box("Crane%d_Leg%+d%+d" % (k, lx, lz), (cx + lx, 9, cz + lz), (1.2, 18, 1.2), CRANE))
        c.append(shapes.box("Crane%d_Beam" % k, (cx, 18.6, cz + 8), (14, 1.6, 34), CRANE))
        c.append(shapes.box("Crane%d_Cab" % k, (cx, 16.4, cz + 2), (4, 3, 4), (0.25, 0.3, 0.36)))
    # Warehouses behind the south quay.
    for k, wx in enumerate((-185.0, -150.0, -95.0)):
        c.append(shapes.box("Warehouse%d" % k, (wx, 5, -78), (26, 10, 18), (0.66, 0.7, 0.72), tex="corrugated.png",
                            tscale=(10, 1)))
        c.append(shapes.box("Warehouse%d_Roof" % k, (wx, 10.2, -78), (27, 0.4, 19), (0.4, 0.42, 0.45)))
    # The ship channel: red buoys to the west, green to the east, every 60 m out to sea.
    buoys = group("Buoys")
    for k, z in enumerate(range(90, 420, 60)):
        for side, colour in ((-1, (0.85, 0.12, 0.1)), (1, (0.1, 0.65, 0.25))):
            x = CHANNEL_X + side * 32
            buoys["children"].append(shapes.mesh("Buoy%02d%s" % (k, "W" if side < 0 else "E"), "cylinder",
                                                 (x, WATER_Y + 0.6, z), (1.1, 0.9, 1.1), colour, collider=None))
            buoys["children"].append(shapes.mesh("Buoy%02d%s_Top" % (k, "W" if side < 0 else "E"), "sphere",
                                                 (x, WATER_Y + 2, z), (0.8, 0.8, 0.8), WHITE, collider=None))
    c.append(buoys)
    # A lighthouse on the end of the east quay.
    c.append(shapes.mesh("Lighthouse", "cylinder", (bx1 + 6, 7, bz1 - 5), (3, 7, 3), (0.95, 0.95, 0.93)))
    c.append(shapes.mesh("Lighthouse_Band", "cylinder", (bx1 + 6, 10, bz1 - 5), (3.1, 1, 3.1), (0.85, 0.15, 0.12),
                         collider=None))
    c.append(shapes.mesh("Lighthouse_Lamp", "sphere", (bx1 + 6, 15, bz1 - 5), (2.4, 2.4, 2.4), (1, 0.9, 0.5)))
    channel = group("ShipChannel", [shapes.marker("C%02d" % k, (CHANNEL_X, WATER_Y, z), 0)
                                    for k, z in enumerate(range(0, 420, 60))])
    berths = group("Berths", [shapes.marker("Basin", (CHANNEL_X, WATER_Y, -15), 0),
                              shapes.marker("Sea", (CHANNEL_X, WATER_Y, 440), 180)])
    return [g, channel, berths]


# ---------------------------------------------------------------- airfield
RUNWAY_X, RUNWAY_Z0, RUNWAY_Z1, RUNWAY_W = 310.0, -300.0, 45.0, 30.0
APRON = (205.0, -230.0, RUNWAY_X - RUNWAY_W / 2, -40.0)


def airfield():
    g = group("Airfield")
    c = g["children"]
    ax0, az0, ax1, az1 = APRON
    c.append(shapes.slab("Apron", ax0, az0, ax1, az1, PAD_TOP, (0.8, 0.8, 0.78), thickness=0.1, tex="concrete.png",
                         tscale=((ax1 - ax0) / 4, (az1 - az0) / 4), shadows=False))
    c.append(shapes.slab("Taxiway", ax1, -60, RUNWAY_X - RUNWAY_W / 2, -40, PAD_TOP, (0.7, 0.7, 0.68), thickness=0.1,
                         tex="concrete.png", tscale=(2, 5), shadows=False))
    doors = []
    for k, hz in enumerate((-205.0, -150.0)):
        parts, door = hangar(shapes, "Hangar%d" % k, ax0 - 16, hz, 30, 40, 11, "east")
        c += parts
        doors.append(door)
    c += control_tower(shapes, ax0 - 10, -55)
    for k in range(6):  # apron lights along the runway side
        c.append(shapes.mesh("ApronLight%d" % k, "cylinder", (ax1 - 1, 3, az0 + 10 + 30 * k), (0.25, 3, 0.25),
                             (0.5, 0.5, 0.52)))
    rwy = runway(shapes, RUNWAY_X, RUNWAY_Z0, RUNWAY_Z1, RUNWAY_W, PAD_TOP + 0.005)
    stands = group("Stands", [shapes.marker("CargoPlane", (260, PAD_TOP, -190), 0),
                              shapes.marker("Apron", (250, PAD_TOP, -90), 90),
                              shapes.marker("Fuel", (230, PAD_TOP, -60), 90)] + doors)
    c.append(shapes.box("FuelTanks", (ax0 + 8, 2, az1 - 6), (10, 4, 5), (0.9, 0.75, 0.12), tex="hazard.png",
                        tscale=(4, 1)))
    return [g, rwy, stands]


# ---------------------------------------------------------------- roads and town
JUNCTIONS = [(-130, -100), (0, -100), (150, -100), (-130, -250), (0, -250), (150, -250),
             (-130, -55), (198, -100), (0, 20)]
LINKS = [(0, 1), (1, 2), (3, 4), (4, 5), (0, 3), (1, 4), (2, 5), (0, 6), (2, 7), (1, 8)]


def town():
    reseed("town")
    g = group("Town")
    c = g["children"]
    styles = ["facade_office.png", "facade_flats.png", "facade_brick.png"]
    tints = [(0.95, 0.93, 0.88), (0.86, 0.8, 0.72), (0.8, 0.84, 0.88), (0.9, 0.82, 0.7)]
    # Blocks between the roads, with a margin for the pavement.
    for name, (x0, z0, x1, z1) in (("West", (-123, -243, -7, -107)), ("East", (7, -243, 143, -107))):
        x = x0
        k = 0
        while x < x1 - 20:
            w = rng.uniform(20, 32)
            for z_side, (zz0, zz1) in (("S", (z0, z0 + 28)), ("N", (z1 - 28, z1))):
                h = rng.choice([9, 12, 15, 21, 27])
                style = rng.choice(styles)
                d = zz1 - zz0
                b = shapes.box("%s%02d%s" % (name, k, z_side), (x + w / 2, h / 2, (zz0 + zz1) / 2), (w - 3, h, d),
                               rng.choice(tints), tex=style, tscale=((w - 3) / 8, h / 3))
                c.append(b)
                c.append(shapes.box("%s%02d%s_Roof" % (name, k, z_side), (x + w / 2, h + 0.2, (zz0 + zz1) / 2),
                                    (w - 2.6, 0.4, d + 0.4), (0.34, 0.34, 0.36)))
            x += w
            k += 1
        # A yard in the middle of each block.
        c.append(shapes.slab("%sYard" % name, x0, z0 + 30, x1, z1 - 30, PAD_TOP, (0.75, 0.75, 0.73), thickness=0.1,
                             tex="concrete.png", tscale=((x1 - x0) / 4, (z1 - z0 - 60) / 4), shadows=False))
    return g


def container_yard():
    """Stacks of containers north of the main road, east of the harbour: cover to fight round."""
    reseed("containers")
    g = group("ContainerYard")
    c = g["children"]
    c.append(shapes.slab("YardFloor", 15, -88, 140, 40, PAD_TOP, (0.7, 0.7, 0.68), thickness=0.1, tex="concrete.png",
                         tscale=(31, 32), shadows=False))
    k = 0
    for row, z in enumerate((-70, -40, -10, 20)):
        for col, x in enumerate((35, 60, 95, 120)):
            if (row + col) % 3 == 1:
                continue  # lanes between the stacks
            for level in range(rng.choice([1, 2, 2, 3])):
                colour = rng.choice(CONTAINERS)
                c.append(shapes.box("Container%02d" % k, (x, 1.3 + 2.6 * level, z), (12.2, 2.6, 2.5), colour))
                k += 1
    return g


def trees():
    """Rows of trees along the roads outside the town and round the airfield's edge."""
    reseed("trees")
    g = group("Trees")
    spots = [(x, -283) for x in range(-200, 200, 14)] + [(-215, z) for z in range(-280, -110, 14)] + \
            [(x, -125) for x in range(-190, -150, 13)] + [(185, z) for z in range(-300, -240, 13)]
    for k, (x, z) in enumerate(spots):
        x, z = x + rng.uniform(-2, 2), z + rng.uniform(-2, 2)
        size = rng.uniform(0.8, 1.3)
        g["children"] += tree(shapes, "Tree%03d" % k, x, z, size,
                              (0.22 + rng.uniform(0, 0.08), 0.45 + rng.uniform(0, 0.1), 0.2))
    return g


def traffic():
    a = [(-130, -100), (0, -100), (0, -250), (-130, -250)]
    b = [(0, -100), (150, -100), (150, -250), (0, -250)]
    return group("Waypoints", [waypoint_loop(shapes, "LoopA", a, LANE, ROAD_TOP),
                               waypoint_loop(shapes, "LoopB", b, LANE, ROAD_TOP)])


PATROL = [(-185, -58), (-150, -62), (-95, -60), (-70, -92), (25, -80), (75, -55), (108, -25), (50, 30),
          (128, 10), (80, -88)]


def markers():
    patrol = group("PatrolPoints", [shapes.marker("PP%02d" % k, (x, PAD_TOP, z)) for k, (x, z) in enumerate(PATROL)])
    parking = group("Parking", [shapes.marker("SouthQuay", (-150, PAD_TOP, -48), 90),
                                shapes.marker("EastQuay", (-54, PAD_TOP, 20), 0),
                                shapes.marker("Yard", (78, PAD_TOP, -25), 0),
                                shapes.marker("TownSquare", (-65, PAD_TOP, -175), 90)])
    spawn = group("SpawnPoints", [shapes.marker("Harbour", (-130 + LANE, ROAD_TOP, -75), 0),
                                  shapes.marker("Town", (-65, ROAD_TOP, -100 - LANE), 90),
                                  shapes.marker("Airfield", (175, ROAD_TOP, -100 - LANE), 90),
                                  shapes.marker("Coast", (LANE, ROAD_TOP, 0), 0)])
    return [patrol, parking, spawn]


# ---------------------------------------------------------------- output
def kelda_map():
    root = group("KeldaMap")
    # The navigation mesh of the walking robots, from the map's static colliders but the
    # water zones. A cell of 0.6 m keeps the whole land in one tile.
    root["components"] = [{"type": "NavMeshSurface", "cellSize": 0.6, "cellHeight": 0.2, "agentRadius": 0.6,
                           "layerMask": ~(1 << WATER_LAYER)}]
    c = root["children"]
    c += land_and_sea()
    c += harbour()
    c += airfield()
    c.append(road_network(shapes, JUNCTIONS, LINKS, ROAD_W, ROAD_TOP))
    c.append(town())
    c.append(container_yard())
    c.append(trees())
    c.append(traffic())
    c += markers()
    return root


DAY = {
    "sun": {"rotation": [42, 128, 0], "color": [1, 0.94, 0.84], "intensity": 1.15, "shadowStrength": 0.6,
            "shadowDistance": 180},
    "look": {"ambientColor": [0.42, 0.45, 0.52], "fog": True, "fogColor": [0.7, 0.79, 0.88, 1], "fogStart": 220,
             "fogEnd": 1300, "skyTopColor": [0.2, 0.42, 0.76], "skyHorizonColor": [0.72, 0.82, 0.92],
             "skyGroundColor": [0.5, 0.62, 0.7]},
}


def view(camera_pos=(-260, 70, 230), camera_rot=(20, 140, 0), name="Kelda_MapView"):
    return view_scene(TEMPLATE, __file__, name, camera_pos, camera_rot, day=DAY, far_clip=1800, map_name="Map")


COLOURS = {"PatrolPoints": [1, 0.1, 0.1], "Waypoints": [1, 0.9, 0], "Parking": [0, 0.9, 0.9], "Runway": [1, 0, 1],
           "ShipChannel": [0.1, 0.2, 1], "Berths": [0.1, 0.2, 1], "Stands": [1, 0.5, 0], "SpawnPoints": [0.6, 0, 1]}


MAP = kelda_map()
PLAN = {"centre": (0, -100), "size": 330, "name": "Kelda_Map", "view_name": "Kelda_View"}


def write():
    make_textures.write_pictures(os.path.join(CONTENT, BUNDLE, "map", "textures"), PICTURES)
    write_tree(os.path.join(BUNDLE, TEMPLATE), MAP, __file__)
    write_map_picture(MAP, os.path.join(CONTENT, BUNDLE, kelda_minimap.PICTURE), kelda_minimap.AREA,
                      kelda_minimap.METRES_PER_PIXEL)
    write_text(os.path.join(BUNDLE, VIEW), view())


if __name__ == "__main__":
    sys.exit(map_command(sys.argv, MAP, shapes, view, COLOURS, PLAN, write))
