#!/usr/bin/env python3
"""Writes the Vont city template and its preview scene.

    python3 tools/make-city/make_city.py            # writes the two files below
    python3 tools/make-city/make_city.py --markers  # prints the marker table for docs/vont-city.md
    python3 tools/make-city/make_city.py --view X Y Z PITCH YAW OUT.json
                                                    # a preview scene seen from elsewhere
    python3 tools/make-city/make_city.py --map OUT.json
                                                    # a top-down scene with every marker shown

Outputs (paths from the repository root):
    content/templates/vont/city.json      one template holding the whole static city
    content/scenes/vont_city_preview.json the scene "Vont_CityPreview": camera, sun, sky, the city

Python 3 standard library only; deterministic (a fixed seed, rounded numbers).
Layout in docs/vont-city.md. Coordinates: X east, Z north, Y up, metres.
"""
import math
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "make-content"))
from contentlib.build import vec  # noqa: E402
from contentlib.mapkit import MapShapes, group, map_command, right_of, view_scene, waypoint_loop, yaw_of, \
    write_tree  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import city_map  # noqa: E402
from map_picture import write_map_picture  # noqa: E402
TEMPLATE = "templates/vont/city.json"
TEX = "vont/city/textures/"

# ---------------------------------------------------------------- dimensions
GRID = [-150, -75, 0, 75, 150]  # road centre lines, both ways
ROAD_W = 14.0                   # four lanes of 3.5 m
HALF = ROAD_W / 2
PAVE_W = 4.0
KERB = 0.15                     # pavement and block top
ROAD_TOP = 0.02                 # road surface; the ground's top is 0
PAINT_TOP = 0.03                # crossings, thresholds, bay lines
PAD_TOP = 0.03                  # car park, forecourt, aprons, stunt pad
LANE = 5.25                     # traffic (outer, right-hand) lane: metres right of the centre line
QUAY_Z = 196.0                  # the quay edge: water north of it
WATER_Y = -1.6
LAND = 3000.0                   # the land (and sea) reach this far across

rng = random.Random()


def reseed(area):
    """Each area draws from its own sequence, so tuning one leaves the others as they were."""
    rng.seed("vont-city/" + area)


# ---------------------------------------------------------------- object helpers
SHAPES = MapShapes(TEX)
COUNT = SHAPES.count
mesh, box, slab, marker = SHAPES.mesh, SHAPES.box, SHAPES.slab, SHAPES.marker


# ---------------------------------------------------------------- palette
WHITE = (1, 1, 1)
ASPHALT = (1, 1, 1)            # textures carry the asphalt
GRASS = (0.86, 0.92, 0.84)
CONCRETE = (0.93, 0.92, 0.9)
KERB_GREY = (0.72, 0.71, 0.69)
DARK = (0.18, 0.19, 0.2)
METAL = (0.55, 0.57, 0.6)
ROOF = (0.36, 0.36, 0.38)
FACADE_TINTS = {
    "facade_office.png": [(0.82, 0.78, 0.7), (0.72, 0.74, 0.78), (0.86, 0.84, 0.8), (0.7, 0.62, 0.54),
                          (0.62, 0.66, 0.7)],
    "facade_flats.png": [(0.86, 0.62, 0.48), (0.92, 0.86, 0.7), (0.72, 0.46, 0.38), (0.8, 0.8, 0.76),
                         (0.9, 0.76, 0.56), (0.64, 0.72, 0.66)],
    "facade_glass.png": [(0.62, 0.76, 0.86), (0.72, 0.8, 0.82), (0.56, 0.66, 0.78), (0.78, 0.84, 0.9)],
}
# Roof caps, cornice bands and rooftop details (no colliders: out of reach, and the city's
# collision shapes stay as they are).
ROOFS = [ROOF, (0.3, 0.31, 0.33), (0.44, 0.42, 0.4), (0.32, 0.36, 0.34), (0.46, 0.34, 0.3)]
BANDS = [(0.9, 0.9, 0.88), (0.3, 0.32, 0.36), (0.62, 0.58, 0.52), (0.2, 0.3, 0.45)]
# Facades that may stand in for a style: the same tints, other window patterns.
ALTERNATES = {"facade_flats.png": "facade_brick.png", "facade_office.png": "facade_grid.png"}
PODIUM = [(0.3, 0.28, 0.26), (0.42, 0.36, 0.3), (0.25, 0.3, 0.36), (0.5, 0.48, 0.44)]
HOUSE = [(0.92, 0.88, 0.78), (0.84, 0.7, 0.56), (0.78, 0.82, 0.84), (0.9, 0.8, 0.66), (0.74, 0.8, 0.7)]
HOUSE_ROOF = [(0.55, 0.24, 0.18), (0.36, 0.3, 0.3), (0.5, 0.3, 0.22), (0.3, 0.34, 0.38)]
CONTAINER = [(0.75, 0.2, 0.15), (0.15, 0.35, 0.6), (0.2, 0.5, 0.3), (0.85, 0.6, 0.15), (0.55, 0.55, 0.58),
             (0.6, 0.25, 0.45)]


# ---------------------------------------------------------------- the city
def ground():
    g = group("Ground")
    # One collider for the land: from the south-west corner to the quay edge.
    # It reaches far beyond the city so the horizon is land (or sea) under the fog.
    s, z0 = LAND / 2, -LAND / 2
    g["children"].append(box("Land", (0, -1, (z0 + QUAY_Z) / 2), (LAND, 2, QUAY_Z - z0), GRASS,
                             tex="grass.png", tscale=(LAND / 5, (QUAY_Z - z0) / 5), shadows=False))
    return g


def roads():
    g = group("Roads")
    junctions = group("Junctions")
    segments = group("Segments")
    crossings = group("Crossings")
    for x in GRID:
        for z in GRID:
            junctions["children"].append(
                box("J_%d_%d" % (x, z), (x, ROAD_TOP - 0.02, z), (ROAD_W, 0.04, ROAD_W), ASPHALT,
                    tex="asphalt.png", tscale=(3, 3), shadows=False))
    for a, b in zip(GRID, GRID[1:]):
        length = b - a - ROAD_W
        mid = (a + b) / 2
        for c in GRID:
            # North-south segment on x = c, east-west on z = c.
            segments["children"].append(
                box("NS_%d_%d" % (c, mid), (c, ROAD_TOP - 0.02, mid), (ROAD_W, 0.04, length), ASPHALT,
                    tex="road.png", tscale=(1, length / 12), shadows=False))
            segments["children"].append(
                box("EW_%d_%d" % (mid, c), (mid, ROAD_TOP - 0.02, c), (ROAD_W, 0.04, length), ASPHALT,
                    tex="road.png", tscale=(1, length / 12), rot=(0, 90, 0), shadows=False))
    # Zebra crossings on every arm of the nine inner junctions.
    for x in GRID[1:-1]:
        for z in GRID[1:-1]:
            for dx, dz in ((0, 1), (0, -1), (1, 0), (-1, 0)):
                d = HALF + 2.2
                crossings["children"].append(
                    box("X_%d_%d_%s" % (x, z, "NSEW"[[(0, 1), (0, -1), (1, 0), (-1, 0)].index((dx, dz))]),
                        (x + dx * d, PAINT_TOP - 0.01, z + dz * d), (ROAD_W - 1.2, 0.02, 3.0), WHITE,
                        tex="zebra.png", tscale=(6.4, 1), rot=(0, 90 if dx else 0, 0), collider=None,
                        shadows=False))
    g["children"] = [junctions, segments, crossings]
    return g


def block_bounds(i, j):
    return GRID[i] + HALF, GRID[j] + HALF, GRID[i + 1] - HALF, GRID[j + 1] - HALF


def pavement_ring(name, x0, z0, x1, z1, gaps=()):
    """Four kerbed strips around a block; gaps: (side, centre, width) with side N, S, E, W."""
    out = []
    w = PAVE_W

    def strip(side, a0, a1):
        cuts = [(c - gw / 2, c + gw / 2) for s, c, gw in gaps if s == side]
        pieces, start = [], a0
        for c0, c1 in sorted(cuts):
            if c0 > start:
                pieces.append((start, c0))
            start = max(start, c1)
        if start < a1:
            pieces.append((start, a1))
        for k, (p0, p1) in enumerate(pieces):
            nm = "%s_%s%d" % (name, side, k)
            if side in "NS":
                zz = (z1 - w, z1) if side == "N" else (z0, z0 + w)
                out.append(slab(nm, p0, zz[0], p1, zz[1], KERB, CONCRETE, thickness=0.25, tex="concrete.png",
                                tscale=((p1 - p0) / 2, w / 2), shadows=False))
            else:
                xx = (x1 - w, x1) if side == "E" else (x0, x0 + w)
                out.append(slab(nm, xx[0], p0, xx[1], p1, KERB, CONCRETE, thickness=0.25, tex="concrete.png",
                                tscale=(w / 2, (p1 - p0) / 2), shadows=False))

    strip("N", x0, x1)
    strip("S", x0, x1)
    strip("E", z0 + w, z1 - w)
    strip("W", z0 + w, z1 - w)
    return out


def lots(pattern, size):
    s = size
    g = 5.0
    h = (s - g) / 2
    t = (s - 2 * g) / 3
    if pattern == "quad":
        return [(0, 0, h, h), (h + g, 0, h, h), (0, h + g, h, h), (h + g, h + g, h, h)]
    if pattern == "rows":
        return [(k * (t + g), r * (h + g), t, h) for r in range(2) for k in range(3)]
    if pattern == "tower":
        c = 26.0
        o = (s - c) / 2
        return [(o, o, c, c)]
    if pattern == "halves":
        return [(0, 0, s, h), (0, h + g, h, h), (h + g, h + g, h, h)]
    if pattern == "slabs":
        return [(0, 0, h, s), (h + g, 0, h, h), (h + g, h + g, h, h)]
    raise ValueError(pattern)


def building(name, x0, z0, w, d, base, height, downtown):
    """A building on a lot: a textured body, a roof cap, maybe a shop podium and roof units."""
    out = []
    style = rng.choice(["facade_glass.png", "facade_office.png"] if downtown and height > 30
                       else ["facade_office.png", "facade_flats.png", "facade_flats.png"])
    tint = rng.choice(FACADE_TINTS[style])
    cx, cz = x0 + w / 2, z0 + d / 2
    floors = height / 3.5
    bays_u = max(1.0, round((w + d) / 2 / 4.0))
    # Variety drawn from the building's own generator, so the shared one (and with it every
    # lot, height and collider of the city) is as before.
    own = random.Random("%s:%.2f:%.2f:%.1f" % (name, x0, z0, height))
    if style in ALTERNATES and own.random() < 0.4:
        style = ALTERNATES[style]
    out.append(box(name, (cx, base + height / 2, cz), (w, height, d), tint, tex=style,
                   tscale=(bays_u / 4, floors / 4)))
    out.append(box(name + "_Roof", (cx, base + height + 0.3, cz), (w + 0.4, 0.6, d + 0.4), own.choice(ROOFS)))
    out += roof_details(name, own, cx, cz, w, d, base + height + 0.6, style)
    if downtown or rng.random() < 0.5:
        pc = rng.choice(PODIUM)
        out.append(box(name + "_Shops", (cx, base + 2.1, cz), (w + 0.8, 4.2, d + 0.8), pc))
    if height > 20 and rng.random() < 0.7:
        uw, ud = min(w, d) * rng.uniform(0.25, 0.45), min(w, d) * rng.uniform(0.25, 0.45)
        ux = cx + rng.uniform(-1, 1) * (w / 2 - uw / 2 - 1)
        uz = cz + rng.uniform(-1, 1) * (d / 2 - ud / 2 - 1)
        uh = rng.uniform(2.5, 5)
        out.append(box(name + "_Plant", (ux, base + height + 0.6 + uh / 2, uz), (uw, uh, ud), METAL))
    return out


def roof_details(name, own, cx, cz, w, d, top, style):
    """A cornice band, and what stands on the roof: a glass tower's crown and mast,
    an office's plant and helipad, a block of flats' water tank and stair house."""
    out = []
    deco = dict(collider=None, shadows=False)
    band = own.choice(BANDS)
    out.append(box(name + "_Band", (cx, top - 1.5, cz), (w + 0.3, 0.7, d + 0.3), band, **deco))
    if style == "facade_glass.png":
        ch = own.uniform(4, 9)
        out.append(box(name + "_Crown", (cx, top + ch / 2, cz), (w * 0.62, ch, d * 0.62), (0.5, 0.6, 0.72),
                       tex=style, tscale=(2, ch / 14), **deco))
        mh = own.uniform(8, 16)
        out.append(mesh(name + "_Mast", "cylinder", (cx, top + ch + mh / 2, cz), (0.35, mh / 2, 0.35), METAL, **deco))
        out.append(mesh(name + "_Beacon", "sphere", (cx, top + ch + mh, cz), (0.9, 0.9, 0.9), (1, 0.15, 0.1), **deco))
    elif style in ("facade_office.png", "facade_grid.png"):
        for k in range(own.randint(2, 4)):
            ux = cx + own.uniform(-0.35, 0.35) * w
            uz = cz + own.uniform(-0.35, 0.35) * d
            out.append(box("%s_Unit%d" % (name, k), (ux, top + 0.7, uz), (2.2, 1.4, 1.6), METAL, **deco))
        if min(w, d) > 16 and own.random() < 0.5:
            out.append(mesh(name + "_Helipad", "cylinder", (cx, top + 0.05, cz), (9, 0.05, 9), (0.25, 0.26, 0.28),
                            **deco))
            out.append(box(name + "_HelipadH", (cx, top + 0.12, cz), (1, 0.04, 5), (0.95, 0.85, 0.2), **deco))
    else:
        tx, tz = cx + own.uniform(-0.25, 0.25) * w, cz + own.uniform(-0.25, 0.25) * d
        out.append(mesh(name + "_Tank", "cylinder", (tx, top + 1.2, tz), (2.4, 1.2, 2.4), (0.5, 0.4, 0.32), **deco))
        out.append(mesh(name + "_TankRoof", "cone", (tx, top + 2.4, tz), (2.6, 0.8, 2.6), (0.35, 0.3, 0.26), **deco))
        out.append(box(name + "_Stairs", (cx - w * 0.3, top + 1.3, cz + d * 0.3), (3, 2.6, 3.5), band, **deco))
    return out


def blocks():
    reseed("blocks")
    g = group("Blocks")
    special = {(0, 0): "carpark", (3, 0): "fuel", (1, 2): "park"}
    patterns = {}
    for i in range(4):
        for j in range(4):
            x0, z0, x1, z1 = block_bounds(i, j)
            kind = special.get((i, j), "buildings")
            b = group("Block_%d_%d" % (i, j))
            if kind == "carpark":
                b["children"] += car_park(x0, z0, x1, z1)
            elif kind == "fuel":
                b["children"] += fuel_station(x0, z0, x1, z1)
            elif kind == "park":
                b["children"] += park(x0, z0, x1, z1)
            else:
                b["children"].append(slab("Pavement", x0, z0, x1, z1, KERB, CONCRETE, thickness=0.25,
                                          tex="concrete.png", tscale=((x1 - x0) / 2, (z1 - z0) / 2),
                                          shadows=False))
                cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
                dist = math.hypot(cx, cz)
                downtown = dist < 60
                if downtown:
                    # One landmark tower south-east of the centre; the other downtown blocks vary.
                    pattern = "tower" if (i, j) == (2, 1) else rng.choice(["quad", "halves", "quad"])
                    hmin, hmax = 28, 62
                elif dist < 120:
                    pattern = rng.choice(["quad", "rows", "slabs", "halves"])
                    hmin, hmax = 14, 36
                else:
                    pattern = rng.choice(["rows", "quad", "slabs"])
                    hmin, hmax = 9, 22
                patterns[(i, j)] = pattern
                inner = x1 - x0 - 2 * PAVE_W
                for k, (lx, lz, lw, ld) in enumerate(lots(pattern, inner)):
                    sb = [rng.uniform(0.5, 2.5) for _ in range(4)]
                    bw, bd = lw - sb[0] - sb[1], ld - sb[2] - sb[3]
                    h = round(rng.uniform(hmin, hmax) / 3.5) * 3.5
                    if pattern == "tower":
                        h = 70.0
                        # A landmark tower on a two-storey podium with a forecourt of trees.
                        pc = rng.choice(PODIUM)
                        b["children"].append(box("Podium", (cx, KERB + 3.5, cz), (40, 7, 40), pc,
                                                 tex="facade_office.png", tscale=(2.5, 0.5)))
                        b["children"].append(box("Podium_Roof", (cx, KERB + 7.2, cz), (40.6, 0.4, 40.6), ROOF))
                        for tk, (tx, tz) in enumerate(((-23.5, -23.5), (23.5, -23.5), (-23.5, 23.5), (23.5, 23.5),
                                                       (0, -23.5), (0, 23.5), (-23.5, 0), (23.5, 0))):
                            b["children"] += tree("Tree%d" % tk, cx + tx, KERB, cz + tz, 0.8)
                    b["children"] += building("Building%d" % k, x0 + PAVE_W + lx + sb[0], z0 + PAVE_W + lz + sb[2],
                                              bw, bd, KERB, h, downtown)
            g["children"].append(b)
    return g


def car_park(x0, z0, x1, z1):
    out = [slab("Surface", x0, z0, x1, z1, PAD_TOP, WHITE, thickness=0.1, tex="asphalt.png",
                tscale=((x1 - x0) / 4, (z1 - z0) / 4), shadows=False)]
    cx = (x0 + x1) / 2
    out += pavement_ring("Kerb", x0, z0, x1, z1, gaps=(("E", (z0 + z1) / 2, 12), ("N", cx, 12)))
    # Four rows of 16 bays, 2.6 m by 5.5 m; rows 1-2 and 3-4 back to back around two aisles.
    bays = 16
    row_w = bays * 2.6
    rx0 = cx - row_w / 2
    rows = [z0 + PAVE_W + 3.0, z0 + PAVE_W + 3.0 + 5.5 + 7.0, z0 + PAVE_W + 3.0 + 11.0 + 7.0,
            z0 + PAVE_W + 3.0 + 16.5 + 14.0]
    spots = []
    for k, rz in enumerate(rows):
        # Rows 0 and 2 open to the aisle north of them, rows 1 and 3 to the aisle south; the
        # picture's back line is at its south end, so rows 1 and 3 are turned round. A spot's yaw
        # is the heading of a car parked nose first.
        facing = 180 if k % 2 == 0 else 0
        flip = (0, 0 if k % 2 == 0 else 180, 0)
        out.append(box("Bays%d" % (k + 1), (cx, PAINT_TOP, rz + 2.75), (row_w, 0.02, 5.5), WHITE,
                       tex="bays.png", tscale=(bays, 1), rot=flip, collider=None, shadows=False))
        ex = rx0 + row_w if k % 2 == 0 else rx0
        out.append(box("BaysEnd%d" % (k + 1), (ex, PAINT_TOP, rz + 2.75), (0.16, 0.02, 5.5), WHITE,
                       collider=None, shadows=False))
        for n in (2, 5, 10, 13):
            spots.append(("CarPark_%s%02d" % ("ABCD"[k], n + 1), (rx0 + (n + 0.5) * 2.6, PAD_TOP, rz + 2.75),
                          facing))
    # Lamp posts in the two aisles, a ticket booth by the east gate.
    for k, lz in enumerate((rows[0] + 5.5 + 3.5, rows[2] + 5.5 + 3.5)):
        for lx in (cx - 14, cx + 14):
            out += lamp_post("Lamp%d_%d" % (k, int(lx)), lx, PAD_TOP, lz, None)
    out.append(box("Booth", (x1 - PAVE_W - 2.0, PAD_TOP + 1.3, (z0 + z1) / 2 + 8.5), (2.4, 2.6, 2.4),
                   (0.85, 0.8, 0.4)))
    SPOTS.extend(spots)
    return out


def fuel_station(x0, z0, x1, z1):
    out = []
    mid = (z0 + z1) / 2 + 4
    # Forecourt (north part) at road level, shops on a kerbed slab to the south.
    out.append(slab("Forecourt", x0, mid, x1, z1, PAD_TOP, (0.85, 0.85, 0.83), thickness=0.1, tex="concrete.png",
                    tscale=((x1 - x0) / 3, (z1 - mid) / 3), shadows=False))
    out.append(slab("Pavement", x0, z0, x1, mid, KERB, CONCRETE, thickness=0.25, tex="concrete.png",
                    tscale=((x1 - x0) / 2, (mid - z0) / 2), shadows=False))
    cx = (x0 + x1) / 2
    cz = (mid + z1) / 2
    top = 6.0
    out.append(box("Canopy", (cx, top + 0.5, cz), (30, 1.0, 16), (0.92, 0.92, 0.9)))
    out.append(box("CanopyBand", (cx, top + 0.5, cz), (30.3, 0.5, 16.3), (0.85, 0.16, 0.12), collider=None))
    for px in (cx - 12, cx + 12):
        for pz in (cz - 5, cz + 5):
            out.append(box("Pillar_%d_%d" % (px, pz), (px, top / 2, pz), (0.5, top, 0.5), WHITE))
    for k, px in enumerate((cx - 7, cx, cx + 7)):
        out.append(box("Island%d" % k, (px, PAD_TOP + 0.1, cz), (1.4, 0.2, 7), (0.6, 0.6, 0.58)))
        out.append(box("Pump%d" % k, (px, PAD_TOP + 1.0, cz), (0.8, 1.8, 1.2), (0.9, 0.2, 0.15)))
    out.append(box("Shop", (cx, KERB + 2.5, z0 + 16), (24, 5, 12), (0.9, 0.9, 0.86), tex="facade_office.png",
                   tscale=(1.5, 0.36)))
    out.append(box("Shop_Roof", (cx, KERB + 5.2, z0 + 16), (24.6, 0.4, 12.6), (0.85, 0.16, 0.12)))
    out.append(box("Sign", (x1 - 4, 4.5, z1 - 3), (0.4, 9, 2.5), (0.85, 0.16, 0.12)))
    # Between the middle and the east pump island, heading north along them.
    SPOTS.append(("FuelStation", (cx + 3.5, PAD_TOP, cz), 0))
    return out


def tree(name, x, y, z, size=1.0):
    trunk_h = 3.0 * size
    crown = rng.uniform(3.2, 4.4) * size
    green = (0.18 + rng.uniform(0, 0.08), 0.42 + rng.uniform(0, 0.12), 0.16 + rng.uniform(0, 0.05))
    return [mesh(name + "_Trunk", "cylinder", (x, y + trunk_h / 2, z), (0.4 * size, trunk_h / 2, 0.4 * size),
                 (0.4, 0.28, 0.18)),
            mesh(name + "_Crown", "sphere", (x, y + trunk_h + crown * 0.35, z), (crown, crown, crown), green,
                 collider="sphere")]


def park(x0, z0, x1, z1):
    out = [slab("Pavement", x0, z0, x1, z1, KERB, CONCRETE, thickness=0.25, tex="concrete.png",
                tscale=((x1 - x0) / 2, (z1 - z0) / 2), shadows=False)]
    i0, i1, k0, k1 = x0 + PAVE_W, x1 - PAVE_W, z0 + PAVE_W, z1 - PAVE_W
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    # Four lawns between two crossing paths.
    p = 2.5
    for name, (a0, a1, b0, b1) in (("LawnSW", (i0, cx - p, k0, cz - p)), ("LawnSE", (cx + p, i1, k0, cz - p)),
                                   ("LawnNW", (i0, cx - p, cz + p, k1)), ("LawnNE", (cx + p, i1, cz + p, k1))):
        out.append(slab(name, a0, b0, a1, b1, KERB + 0.1, GRASS, thickness=0.2, tex="grass.png",
                        tscale=((a1 - a0) / 5, (b1 - b0) / 5), shadows=False))
    # Fountain in the middle.
    out.append(mesh("Fountain", "cylinder", (cx, KERB + 0.4, cz), (9, 0.4, 9), (0.7, 0.7, 0.68)))
    out.append(mesh("FountainWater", "cylinder", (cx, KERB + 0.45, cz), (8, 0.4, 8), (0.3, 0.55, 0.75),
                    collider=None, shadows=False))
    out.append(mesh("FountainColumn", "cylinder", (cx, KERB + 1.6, cz), (1, 1.4, 1), (0.75, 0.74, 0.7)))
    # Trees in loose rows on the lawns.
    n = 0
    for a0, a1, b0, b1 in ((i0, cx - p, k0, cz - p), (cx + p, i1, k0, cz - p),
                           (i0, cx - p, cz + p, k1), (cx + p, i1, cz + p, k1)):
        for tx in (a0 + 5, (a0 + a1) / 2, a1 - 5):
            for tz in (b0 + 5, (b0 + b1) / 2 + 2, b1 - 5):
                if rng.random() < 0.8:
                    jx, jz = rng.uniform(-1.5, 1.5), rng.uniform(-1.5, 1.5)
                    out += tree("Tree%d" % n, tx + jx, KERB + 0.1, tz + jz)
                    n += 1
    for k, (bx, bz, rot) in enumerate(((cx - 7, cz, 0), (cx + 7, cz, 0), (cx, cz - 7, 90), (cx, cz + 7, 90))):
        out.append(box("Bench%d" % k, (bx, KERB + 0.25, bz), (0.6, 0.5, 2.4), (0.5, 0.35, 0.2), rot=(0, rot, 0)))
    return out


def lamp_post(name, x, y, z, toward):
    """A 9 m street light; `toward` (dx, dz) points its arm over the road, None for a plain post."""
    out = [mesh(name, "cylinder", (x, y + 4.5, z), (0.22, 4.5, 0.22), (0.3, 0.32, 0.34))]
    if toward:
        dx, dz = toward
        out.append(box(name + "_Head", (x + dx * 1.2, y + 8.9, z + dz * 1.2), (0.35, 0.22, 2.6), (0.3, 0.32, 0.34),
                       rot=(0, yaw_of(dx, dz), 0)))
    else:
        out.append(box(name + "_Head", (x, y + 9.1, z), (0.7, 0.25, 0.7), (0.9, 0.9, 0.8)))
    return out


def street_props():
    reseed("street_props")
    g = group("Props")
    lights = group("StreetLights")
    signals = group("TrafficLights")
    trees = group("Trees")
    special = {(0, 0), (3, 0)}  # car park and forecourt blocks have low kerbs all round too
    n = 0
    for a, b in zip(GRID, GRID[1:]):
        for c in GRID:
            for t, side in ((0.25, 1), (0.75, -1)):
                along = a + HALF + (b - a - ROAD_W) * t
                # Ring roads keep their lights on the inner side.
                s = side
                if c == GRID[0]:
                    s = 1
                if c == GRID[-1]:
                    s = -1
                off = HALF + 0.9
                # North-south road x = c: lights east (s = 1) or west of it, arms pointing back over the road.
                lights["children"] += lamp_post("L%d" % n, c + s * off, KERB, along, (-s, 0))
                n += 1
                lights["children"] += lamp_post("L%d" % n, along, KERB, c + s * off, (0, -s))
                n += 1
    # Signals on the corners of the nine inner junctions, heads facing the arriving traffic.
    k = 0
    for x in GRID[1:-1]:
        for z in GRID[1:-1]:
            for sx, sz in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
                px, pz = x + sx * (HALF + 0.7), z + sz * (HALF + 0.7)
                signals["children"].append(mesh("S%d" % k, "cylinder", (px, KERB + 2.1, pz), (0.16, 2.1, 0.16),
                                                (0.25, 0.27, 0.28)))
                # Right-hand traffic: the corner at the arrival's right, facing it.
                face = yaw_of(sx, 0) if sx * sz < 0 else yaw_of(0, sz)
                signals["children"].append(box("S%d_Head" % k, (px, KERB + 4.7, pz), (0.4, 1.1, 0.4), WHITE,
                                               tex="signal.png", tscale=(1, 1), rot=(0, face + 180, 0)))
                k += 1
    # An avenue: trees along both sides of the east-west road z = 0 and the north-south road x = 0.
    m = 0
    for a, b in zip(GRID, GRID[1:]):
        for t in (0.14, 0.38, 0.62, 0.86):
            along = a + HALF + (b - a - ROAD_W) * t
            for s in (1, -1):
                bx, bz = int((along - GRID[0]) // 75), int((s * 1 - GRID[0]) // 75)
                if (bx, bz) not in special:
                    trees["children"] += tree("T%d" % m, along, KERB, s * (HALF + 2.6), 0.85)
                    m += 1
    g["children"] = [lights, signals, trees]
    return g


def ramp(name, x_start, z, width, length, angle_deg, yaw, base=0.0, color=(0.75, 0.5, 0.2)):
    """A solid wedge: its top rises from `base` at the start point over `length` metres along `yaw`."""
    th = math.radians(angle_deg)
    rise = length * math.sin(th)
    t = length * math.tan(th) + 0.5           # thick enough that the underside stays below ground
    up = (math.cos(th), -math.sin(th))        # (y, along) of the tilted up axis
    fwd = (math.sin(th), math.cos(th))        # (y, along) of the tilted forward axis
    # Low top edge = centre + up * t/2 - fwd * length/2; put it at (start, base).
    cy = base - up[0] * t / 2 + fwd[0] * length / 2
    ca = -up[1] * t / 2 + fwd[1] * length / 2
    dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return box(name, (x_start + dx * ca, cy, z + dz * ca), (width, t, length), color, tex="hazard.png",
               tscale=(width / 8, length / 8), rot=(-angle_deg, yaw, 0)), rise


SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit(name, ch, cx, cz, sgn, w=6.0, h=12.0, t=1.2):
    """A seven-segment digit painted flat, its top towards +Z (sgn 1) or -Z (sgn -1)."""
    hw, hh = w / 2 - t / 2, h / 2 - t / 2
    seg = {"a": (0, hh, w, t), "d": (0, -hh, w, t), "g": (0, 0, w, t),
           "b": (hw, hh / 2, t, h / 2), "c": (hw, -hh / 2, t, h / 2),
           "f": (-hw, hh / 2, t, h / 2), "e": (-hw, -hh / 2, t, h / 2)}
    out = []
    for sname in SEGMENTS[ch]:
        x, z, sx, sz = seg[sname]
        out.append(box("%s%s" % (name, sname), (cx + sgn * x, PAINT_TOP + 0.006, cz + sgn * z), (sx, 0.02, sz),
                       (0.92, 0.92, 0.9), collider=None, shadows=False))
    return out


def stunt_park():
    reseed("stunt_park")
    g = group("StuntPark")
    x0, x1, z0, z1 = -195.0, -20.0, -222.0, GRID[0] - HALF
    c = g["children"]
    c.append(slab("Pad", x0, z0, x1, z1, PAD_TOP, WHITE, thickness=0.1, tex="asphalt.png",
                  tscale=((x1 - x0) / 4, (z1 - z0) / 4), shadows=False))
    ramps = group("Ramps")
    lane1, lane2 = -180.0, -206.0
    r, rise = ramp("Kicker", -175, lane1, 6, 10, 12, 90, PAD_TOP)
    ramps["children"].append(r)
    r, rise = ramp("BigJump", -130, lane1, 8, 16, 16, 90, PAD_TOP)
    ramps["children"].append(r)
    jump_top = -130 + 16 * math.cos(math.radians(16))
    r, _ = ramp("Landing", -62, lane1, 10, 18, 12, 270, PAD_TOP, color=(0.6, 0.6, 0.62))
    ramps["children"].append(r)
    r, rise = ramp("DeckRamp", -110, lane2, 8, 18, 13, 90, PAD_TOP)
    ramps["children"].append(r)
    deck_x0 = -110 + 18 * math.cos(math.radians(13))
    ramps["children"].append(box("Deck", (deck_x0 + 12, (PAD_TOP + rise) / 2 - 0.5, lane2),
                                 (24, PAD_TOP + rise + 1, 10), (0.55, 0.56, 0.6)))
    c.append(ramps)
    # Barriers round the south, west and east edges of the pad.
    bar = group("Barriers")
    bh, bw = 0.9, 0.6
    bar["children"].append(box("South", ((x0 + x1) / 2, PAD_TOP + bh / 2, z0 + bw / 2), (x1 - x0, bh, bw), WHITE,
                               tex="hazard.png", tscale=((x1 - x0) / 2, 1)))
    for nm, bx in (("West", x0 + bw / 2), ("East", x1 - bw / 2)):
        bar["children"].append(box(nm, (bx, PAD_TOP + bh / 2, (z0 + z1) / 2 - 5), (bw, bh, z1 - z0 - 10), WHITE,
                                   tex="hazard.png", tscale=(1, (z1 - z0 - 10) / 2), rot=None))
    # Cones of tyres marking the lanes.
    for k, tx in enumerate(range(-185, -30, 12)):
        bar["children"].append(mesh("Tyres%d" % k, "cylinder", (tx, PAD_TOP + 0.45, (lane1 + lane2) / 2),
                                    (1.0, 0.45, 1.0), (0.12, 0.12, 0.13)))
    c.append(bar)
    # A start gantry over lane 1 and a grandstand along the south barrier.
    gx = -186.0
    c.append(box("GantryLeft", (gx, 3.5, lane1 - 6), (0.6, 7, 0.6), (0.85, 0.85, 0.85)))
    c.append(box("GantryRight", (gx, 3.5, lane1 + 6), (0.6, 7, 0.6), (0.85, 0.85, 0.85)))
    c.append(box("GantryBeam", (gx, 7.4, lane1), (0.8, 1.4, 12.6), WHITE, tex="hazard.png", tscale=(1, 6)))
    for k in range(4):
        c.append(box("Stand%d" % k, (-120, PAD_TOP + 0.6 + k * 0.6 + 0.0, z0 - 3 - k * 1.6), (60, 1.2 + k * 1.2, 1.6),
                     (0.6, 0.62, 0.66) if k % 2 else (0.2, 0.4, 0.7)))
    c.append(box("StandRoof", (-120, 8, z0 - 5.5), (62, 0.4, 8), (0.85, 0.85, 0.85)))
    for k, sx in enumerate((-150, -120, -90)):
        c.append(box("StandPost%d" % k, (sx, 4, z0 - 8.8), (0.4, 8, 0.4), (0.5, 0.5, 0.5)))
    MARK["SpawnPoints"].append(("StuntPark", (-188, PAD_TOP, lane1), 90))
    MARK["SpawnPoints"].append(("StuntDeck", (-120, PAD_TOP, lane2), 90))
    return g, jump_top


def house_row():
    reseed("house_row")
    g = group("Houses")
    x_front = GRID[0] - HALF - PAVE_W  # -161
    c = g["children"]
    c.append(slab("Pavement", x_front, GRID[0] - HALF, GRID[0] - HALF, GRID[-1] + HALF, KERB, CONCRETE,
                  thickness=0.25, tex="concrete.png", tscale=(2, (ROAD_W + GRID[-1] - GRID[0]) / 2), shadows=False))
    z = GRID[0] + 4.0
    k = 0
    while z < GRID[-1] - 4:
        w, d, h = rng.uniform(9, 12), rng.uniform(9, 13), rng.choice([5.5, 6.0, 8.5])
        hx = x_front - 6 - w / 2
        col = rng.choice(HOUSE)
        c.append(box("House%d" % k, (hx, h / 2, z + d / 2), (w, h, d), col, tex="facade_flats.png",
                     tscale=(w / 16, h / 14)))
        a = (w + 0.8) / math.sqrt(2)
        c.append(box("House%d_Roof" % k, (hx, h, z + d / 2), (a, a, d + 0.8), rng.choice(HOUSE_ROOF),
                     rot=(0, 0, 45)))
        if rng.random() < 0.7:
            c += tree("House%d_Tree" % k, hx - w / 2 - 3.5, 0, z + d / 2 + rng.uniform(-2, 2))
        z += d + rng.uniform(6, 9)
        k += 1
    return g


def quay_barriers(px0, px1, pz1):
    """Crash barriers along the quay edge and round the pier: a car that overshoots stops on the
    quay instead of dropping into the sea. The pier is open only where it meets the quay."""
    g = group("QuayBarriers")
    bh, bw = 1.2, 1.0  # tall and thick enough that a car at speed does not ride over it in one physics step
    bz = QUAY_Z - 0.1 - bw / 2
    reach = 500.0  # past the city on both sides; beyond it lies open grass
    for nm, xa, xb in (("West", -reach, px0), ("East", px1, reach)):
        g["children"].append(box(nm, ((xa + xb) / 2, PAD_TOP + bh / 2, bz), (xb - xa, bh, bw), WHITE,
                                 tex="hazard.png", tscale=((xb - xa) / 2, 1)))
    for nm, bx in (("PierWest", px0 + bw / 2), ("PierEast", px1 - bw / 2)):
        g["children"].append(box(nm, (bx, PAD_TOP + bh / 2, (QUAY_Z + pz1) / 2), (bw, bh, pz1 - QUAY_Z), WHITE,
                                 tex="hazard.png", tscale=(1, (pz1 - QUAY_Z) / 2)))
    g["children"].append(box("PierEnd", ((px0 + px1) / 2, PAD_TOP + bh / 2, pz1 - bw / 2), (px1 - px0, bh, bw), WHITE,
                             tex="hazard.png", tscale=((px1 - px0) / 2, 1)))
    return g


def harbour():
    reseed("harbour")
    g = group("Harbour")
    c = g["children"]
    z0 = GRID[-1] + HALF   # 157
    c.append(slab("Apron", -200, z0, GRID[-1] + HALF, QUAY_Z, PAD_TOP, (0.82, 0.81, 0.78), thickness=0.1,
                  tex="concrete.png", tscale=(357 / 3, (QUAY_Z - z0) / 3), shadows=False))
    c.append(box("QuayWall", (0, -4.0, QUAY_Z - 0.6), (LAND, 8.06, 1.2), (0.55, 0.54, 0.52), tex="concrete.png",
                 tscale=(LAND / 2, 4)))
    sea = LAND / 2
    water = box("Water", (0, WATER_Y - 0.05, QUAY_Z + sea / 2), (LAND, 0.1, sea), WHITE, tex="water.png",
                tscale=(LAND / 6, sea / 6), collider=None, shadows=False)
    water["components"].append({"type": "TextureScroll", "speed": [0.02, 0.035]})
    COUNT["colliders"] += 0
    c.append(water)
    c.append(box("Seabed", (0, -10.5, QUAY_Z + sea / 2), (LAND, 1, sea), (0.45, 0.42, 0.32)))
    # The pier reaching north into the water, with a ship moored on its west side.
    px0, px1, pz1 = -60.0, -46.0, QUAY_Z + 60
    c.append(quay_barriers(px0, px1, pz1))
    c.append(box("Pier", ((px0 + px1) / 2, PAD_TOP - 0.6, (QUAY_Z + pz1) / 2), (px1 - px0, 1.2, pz1 - QUAY_Z),
                 (0.62, 0.6, 0.56), tex="concrete.png", tscale=(7, 30)))
    for k, pz in enumerate(range(int(QUAY_Z) + 10, int(pz1), 14)):
        for px in (px0 + 1, px1 - 1):
            c.append(mesh("PierLeg%d_%d" % (k, px), "cylinder", (px, -5.5, pz), (0.9, 5, 0.9), (0.4, 0.38, 0.35)))
    # Bollards along the quay and the pier.
    bol = group("Bollards")
    for k, bx in enumerate(range(-190, 150, 14)):
        if px0 - 2 < bx < px1 + 2:
            continue
        bol["children"].append(mesh("B%d" % k, "cylinder", (bx, PAD_TOP + 0.4, QUAY_Z - 1.2), (0.45, 0.4, 0.45),
                                    (0.2, 0.2, 0.22)))
    for k, bz in enumerate(range(int(QUAY_Z) + 8, int(pz1), 12)):
        for px in (px0 + 0.6, px1 - 0.6):
            bol["children"].append(mesh("P%d_%d" % (k, px), "cylinder", (px, PAD_TOP + 0.4, bz), (0.45, 0.4, 0.45),
                                        (0.2, 0.2, 0.22)))
    c.append(bol)
    ship = group("Ship")
    sx, sz = px0 - 9, QUAY_Z + 34
    ship["children"] += [
        box("Hull", (sx, WATER_Y + 0.8, sz), (11, 5, 44), (0.16, 0.22, 0.36)),
        box("HullStripe", (sx, WATER_Y - 0.6, sz), (11.1, 1.0, 44.1), (0.6, 0.14, 0.12), collider=None),
        box("Deck", (sx, WATER_Y + 3.31, sz), (10.6, 0.02, 43.6), (0.5, 0.5, 0.48), collider=None),
        box("Bridge", (sx, WATER_Y + 6.3, sz - 15), (9, 6, 7), (0.92, 0.92, 0.9), tex="facade_office.png",
            tscale=(0.5, 0.4)),
        mesh("Funnel", "cylinder", (sx, WATER_Y + 10.5, sz - 17), (2, 2, 2), (0.8, 0.3, 0.1)),
    ]
    for k in range(2):
        ship["children"].append(box("Cargo%d" % k, (sx, WATER_Y + 4.7, sz + 4 + k * 12.5), (8, 2.6, 12),
                                    rng.choice(CONTAINER)))
    c.append(ship)
    # Warehouses in the west, a crane and container stacks in the east.
    for k, (wx, ww) in enumerate(((-170, 44), (-115, 38))):
        c.append(box("Warehouse%d" % k, (wx, PAD_TOP + 6, 178), (ww, 12, 22), (0.74, 0.72, 0.66),
                     tex="corrugated.png", tscale=(ww / 3, 1)))
        c.append(box("Warehouse%d_Roof" % k, (wx, PAD_TOP + 12.2, 178), (ww + 0.6, 0.4, 22.6), (0.42, 0.44, 0.46)))
        c.append(box("Warehouse%d_Door" % k, (wx, PAD_TOP + 3, 166.9), (10, 6, 0.2), (0.3, 0.32, 0.34),
                     collider=None))
    cont = group("Containers")
    n = 0
    for row, cz in enumerate((168.0, 171.0, 182.0, 185.0)):
        for col, cx in enumerate(range(40, 140, 15)):
            stack = rng.choice([0, 1, 1, 2, 2, 3])
            for lvl in range(stack):
                cont["children"].append(box("C%d" % n, (cx + rng.uniform(-0.3, 0.3), PAD_TOP + 1.3 + lvl * 2.6, cz),
                                            (12.2, 2.6, 2.5), rng.choice(CONTAINER)))
                n += 1
    c.append(cont)
    crane = group("Crane")
    cx, cz = 12.0, QUAY_Z - 6
    for lx in (cx - 7, cx + 7):
        for lz in (cz - 5, cz + 5):
            crane["children"].append(box("Leg_%d_%d" % (lx, lz), (lx, 14, lz), (1.2, 28, 1.2), (0.9, 0.65, 0.1)))
    crane["children"].append(box("Beam", (cx, 28.5, cz), (16, 2, 12), (0.9, 0.65, 0.1)))
    crane["children"].append(box("Boom", (cx, 30, cz + 12), (3, 2, 44), (0.9, 0.65, 0.1)))
    crane["children"].append(box("Cab", (cx, 26.5, cz + 6), (4, 3, 4), (0.92, 0.92, 0.9)))
    c.append(crane)
    c.append(marker("Quay", (0, PAD_TOP, QUAY_Z - 3), 0))
    c.append(marker("Pier", ((px0 + px1) / 2, PAD_TOP, pz1 - 5), 0))
    c.append(marker("Ship", (sx, WATER_Y + 3.3, sz - 6.5), 0))  # the free deck between bridge and cargo
    SPOTS.append(("Quay", (-20, PAD_TOP, QUAY_Z - 8), 0))
    MARK["SpawnPoints"].append(("Harbour", (-20, PAD_TOP, 170), 90))
    return g


def airfield():
    reseed("airfield")
    g = group("Airfield")
    c = g["children"]
    rx, rw, rz0, rz1 = 222.0, 30.0, -190.0, 190.0
    ax0, ax1 = GRID[-1] + HALF, rx - rw / 2
    c.append(slab("Apron", ax0, -60, ax1, 60, PAD_TOP, (0.8, 0.8, 0.78), thickness=0.1, tex="concrete.png",
                  tscale=((ax1 - ax0) / 4, 30), shadows=False))
    rwy = group("Runway")
    rl = rz1 - rz0
    rwy["children"].append(slab("Strip", rx - rw / 2, rz0, rx + rw / 2, rz1, PAD_TOP + 0.005, WHITE, thickness=0.1,
                                tex="runway.png", tscale=(1, rl / 30), shadows=False))
    for nm, z_edge, s in (("South", rz0, 1), ("North", rz1, -1)):
        rwy["children"].append(box("Threshold" + nm, (rx, PAINT_TOP + 0.006, z_edge + s * 18), (rw - 4, 0.02, 24),
                                   WHITE, tex="zebra.png", tscale=(11.5, 1), collider=None, shadows=False))
        for ox in (-6.0, 6.0):
            rwy["children"].append(box("Aim%s%d" % (nm, ox), (rx + ox, PAINT_TOP + 0.006, z_edge + s * 80),
                                       (4, 0.02, 40), (0.9, 0.9, 0.88), collider=None, shadows=False))
    # Designators painted after the thresholds: "36" read taking off northwards, "18" southwards.
    for nm, z_edge, sgn, text in (("South", rz0, 1, "36"), ("North", rz1, -1, "18")):
        for k, ch in enumerate(text):
            ox = (k - 0.5) * 9.5  # clear of the centre line
            rwy["children"] += digit("Number%s%d" % (nm, k), ch, rx + sgn * ox, z_edge + sgn * 40, sgn)
    rwy["children"].append(marker("Start", (rx, PAD_TOP + 0.005, rz0 + 12), 0))
    rwy["children"].append(marker("End", (rx, PAD_TOP + 0.005, rz1 - 12), 0))
    rwy["children"].append(marker("Touchdown", (rx, PAD_TOP + 0.005, rz1 - 80), 180))
    c.append(rwy)
    # Hangars with round roofs, a control tower, a fence on the city side.
    for k, hz in enumerate((-95.0, 95.0)):
        hx, hw, hd, hh = 180.0, 28.0, 34.0, 9.0
        c.append(slab("HangarPad%d" % k, ax0, hz - hd / 2 - 6, ax1, hz + hd / 2 + 6, PAD_TOP, (0.78, 0.78, 0.76),
                      thickness=0.1, tex="concrete.png", tscale=((ax1 - ax0) / 4, (hd + 12) / 4), shadows=False))
        c.append(box("Hangar%d" % k, (hx, hh / 2, hz), (hw, hh, hd), (0.7, 0.74, 0.76), tex="corrugated.png",
                     tscale=(12, 1)))
        c.append(mesh("Hangar%d_Roof" % k, "cylinder", (hx, hh, hz), (hw, hd / 2, 12), (0.62, 0.66, 0.7),
                      rot=(90, 0, 0)))
        c.append(box("Hangar%d_Door" % k, (hx + hw / 2 + 0.05, 3.8, hz), (0.2, 7.6, hd - 6), (0.3, 0.34, 0.38),
                     collider=None))
        SPOTS.append(("Hangar%d" % (k + 1), (hx + hw / 2 + 10, PAD_TOP, hz), 270))
    c.append(mesh("Tower", "cylinder", (170, 9, -40), (4, 9, 4), (0.86, 0.86, 0.84)))
    c.append(box("TowerCab", (170, 19.5, -40), (7, 3, 7), (0.35, 0.5, 0.62)))
    c.append(box("TowerRoof", (170, 21.2, -40), (7.6, 0.4, 7.6), (0.3, 0.3, 0.32)))
    c.append(box("FenceSouth", (GRID[-1] + HALF + 2, 1.0, -130), (0.12, 2.0, 140), (0.5, 0.52, 0.5)))
    c.append(box("FenceNorth", (GRID[-1] + HALF + 2, 1.0, 130), (0.12, 2.0, 140), (0.5, 0.52, 0.5)))
    c.append(box("FuelTruckBay", (196, PAD_TOP + 1.2, 45), (6, 2.4, 3), (0.9, 0.75, 0.1)))
    SPOTS.append(("Apron", (195, PAD_TOP, 0), 90))
    SPOTS.append(("PlaneStand", (200, PAD_TOP, 30), 90))
    MARK["SpawnPoints"].append(("Airfield", (175, PAD_TOP, 0), 90))
    return g


# ---------------------------------------------------------------- markers
MARK = {"SpawnPoints": []}
SPOTS = []


def loop(name, corners):
    """Waypoints on the right-hand lane through the junctions in order (a closed loop)."""
    return waypoint_loop(SHAPES, name, corners, LANE, ROAD_TOP)


def markers():
    # LoopA: clockwise round the downtown ring (x, z = +-75), through the middle junctions.
    a = [(-75, -75), (-75, 0), (-75, 75), (0, 75), (75, 75), (75, 0), (75, -75), (0, -75)]
    # LoopB: anticlockwise round the outer ring (x, z = +-150).
    b = [(-150, -150), (-75, -150), (0, -150), (75, -150), (150, -150), (150, -75), (150, 0), (150, 75),
         (150, 150), (75, 150), (0, 150), (-75, 150), (-150, 150), (-150, 75), (-150, 0), (-150, -75)]
    wp = group("Waypoints", [loop("LoopA", a), loop("LoopB", b)])
    sp = group("SpawnPoints")
    # Spawn points in the right-hand lane halfway along chosen segments, facing along the lane.
    roadside = [("Centre", (0, -37.5), (0, 1)), ("CentreEast", (37.5, 0), (1, 0)), ("CentreWest", (-37.5, 0), (-1, 0)),
                ("CentreNorth", (0, 37.5), (0, -1)), ("Downtown", (-37.5, 75), (1, 0)),
                ("SouthRing", (-37.5, -150), (1, 0)), ("NorthRing", (37.5, 150), (-1, 0)),
                ("WestRing", (-150, 37.5), (0, -1)), ("EastRing", (150, -37.5), (0, 1)),
                ("Market", (75, -112.5), (0, 1)), ("Uptown", (-75, 112.5), (0, -1)),
                ("Riverside", (112.5, 75), (-1, 0))]
    for nm, (x, z), d in roadside:
        r = right_of(d)
        sp["children"].append(marker(nm, (x + r[0] * LANE, ROAD_TOP, z + r[1] * LANE), yaw_of(*d)))
    for nm, p, yaw in MARK["SpawnPoints"]:
        sp["children"].append(marker(nm, p, yaw))
    pk = group("Parking", [marker(nm, p, yaw) for nm, p, yaw in SPOTS])
    return [sp, wp, pk]


# ---------------------------------------------------------------- output
def city():
    root = group("VontCity")
    c = root["children"]
    c.append(ground())
    c.append(roads())
    c.append(blocks())
    c.append(house_row())
    sp, _ = stunt_park()
    c.append(sp)
    c.append(harbour())
    c.append(airfield())
    # South pavement outside the ring, east of the stunt park.
    c.append(slab("OuterPavementSouth", -20, GRID[0] - HALF - PAVE_W, GRID[-1] + HALF, GRID[0] - HALF, KERB, CONCRETE,
                  thickness=0.25, tex="concrete.png", tscale=(85, 2), shadows=False))
    c.append(street_props())
    # The Runway and Harbour markers live inside their groups (Airfield/Runway/Start, Harbour/Quay);
    # short aliases at the root keep the paths the level builders use: Runway/Start, Harbour/Quay.
    air = next(o for o in c if o["name"] == "Airfield")
    rwy = next(o for o in air["children"] if o["name"] == "Runway")
    air["children"].remove(rwy)
    c.append(rwy)
    c += markers()
    return root


def preview(camera_pos=(255, 105, -250), camera_rot=(17, -42, 0), name="Vont_CityPreview"):
    return view_scene(TEMPLATE, __file__, name, camera_pos, camera_rot, map_name="City")


# Plan colours: red spawn points, yellow waypoints, cyan parking spots, magenta runway and
# blue harbour markers.
COLOURS = {"SpawnPoints": [1, 0.1, 0.1], "Waypoints": [1, 0.9, 0], "Parking": [0, 0.9, 0.9],
           "Runway": [1, 0, 1], "Harbour": [0.1, 0.2, 1]}
PLAN = {"centre": (20, 0), "size": 235, "name": "CityMap", "view_name": "CityView"}


def main(argv):
    root = city()

    def write():
        write_tree(TEMPLATE, root, __file__)
        write_map_picture(root, os.path.join(ROOT, "content", city_map.PICTURE), city_map.AREA,
                          city_map.METRES_PER_PIXEL)
        with open(os.path.join(ROOT, "content", "scenes", "vont_city_preview.json"), "w") as f:
            f.write(preview())
    return map_command(argv, root, SHAPES, preview, COLOURS, PLAN, write)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
