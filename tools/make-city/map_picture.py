"""The minimap's picture of a map: its boxes seen from straight above, drawn flat in a
few map colours (water, grass, roads, pavements, buildings, ramps), the highest on top.

    write_map_picture(tree, "content/vont/city/minimap.png", AREA, 2.0)
    write_map_picture(tree, path, AREA, 2.0, round_meshes=("cone", "cylinder"))

Vont's city (tools/make-city/make_city.py), Kelda's harbour (tools/make-kelda/make_map.py)
and Orvex's islands (tools/make-orvex/make_map.py) are drawn by it, each with its own area.
`round_meshes` names the built-in round meshes also drawn, as discs of their width (Orvex's
mountains and sea stacks); the cities leave them off, so lamps and trunks stay off too.

`tree` is a map's object tree as the generators build it (the same as its template
file); `area` is the world rectangle (x0, z0, x1, z1) the picture covers, north (+Z) up.
Pure Python, so the same tree always gives the same bytes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from pngfile import write_png  # noqa: E402

GRASS = (88, 122, 80)
WATER = (48, 96, 150)
ROAD = (168, 170, 176)
PAVEMENT = (104, 107, 114)
BUILDING = (222, 204, 168)
RAMP = (226, 146, 54)

# What a box's picture says it is.
BY_TEXTURE = {"water.png": WATER, "grass.png": GRASS, "road.png": ROAD, "asphalt.png": ROAD, "zebra.png": ROAD,
              "runway.png": ROAD, "bays.png": ROAD, "concrete.png": PAVEMENT, "corrugated.png": BUILDING,
              "hazard.png": RAMP}
SMALLEST = 20.0  # square metres: a plain box smaller than this (a lamp, a bollard) is left off


def _style(obj, renderer):
    """The colour a box is drawn in, or None to leave it off."""
    texture = os.path.basename(renderer.get("material", {}).get("texture", "") or "")
    if texture.startswith("facade_") or obj["name"].endswith(("_Roof", "_Band")):
        return BUILDING
    if texture in BY_TEXTURE:
        return BY_TEXTURE[texture]
    if texture:
        return None
    scale = obj.get("scale", [1, 1, 1])
    if abs(scale[0] * scale[2]) < SMALLEST:
        return None
    colour = renderer.get("material", {}).get("color", [1, 1, 1])
    return tuple(int(round(max(0.0, min(1.0, c)) * 230)) for c in colour[:3])


# The built-in round meshes' height above their origin, in units of their y scale: a cone stands
# on its origin (0..1), a cylinder and a sphere are centred on it (-1..1, -0.5..0.5).
ROUND_TOPS = {"cone": 1.0, "cylinder": 1.0, "sphere": 0.5}


def _boxes(tree, round_meshes=()):
    """(top height, order, colour, centre x, centre z, half width, half depth, yaw, round) of every drawn
    box, and of every mesh named in `round_meshes` (round: a disc of its half width)."""
    out = []
    stack = [tree]
    while stack:
        o = stack.pop()
        stack.extend(reversed(o.get("children", [])))
        renderer = next((c for c in o.get("components", []) if c.get("type") == "MeshRenderer"), None)
        if not renderer or renderer.get("meshFile"):
            continue
        mesh = renderer.get("mesh", "box")
        if mesh != "box" and mesh not in round_meshes:
            continue
        colour = _style(o, renderer)
        if colour is None:
            continue
        px, py, pz = o.get("position", [0, 0, 0])
        sx, sy, sz = (abs(v) for v in o.get("scale", [1, 1, 1]))
        if mesh != "box":
            if sx <= 0 or sz <= 0:
                continue
            out.append((py + sy * ROUND_TOPS[mesh], len(out), colour, px, pz, sx / 2, sz / 2, 0, True))
            continue
        rx, ry, rz = o.get("rotation", [0, 0, 0])
        # A box stood on its side about X or Z shows its height across the map.
        if abs(math.sin(math.radians(rx))) > 0.7:
            sy, sz = sz, sy
        if abs(math.sin(math.radians(rz))) > 0.7:
            sx, sy = sy, sx
        out.append((py + sy / 2, len(out), colour, px, pz, sx / 2, sz / 2, ry, False))
    out.sort()
    return out


def map_pixels(tree, area, metres_per_pixel, round_meshes=()):
    """The picture's rows (bytearrays of RGB), its width and height."""
    x0, z0, x1, z1 = area
    w = int(round((x1 - x0) / metres_per_pixel))
    h = int(round((z1 - z0) / metres_per_pixel))
    rows = [bytearray(bytes(GRASS) * w) for _ in range(h)]
    for _, _, colour, cx, cz, hw, hd, yaw, disc in _boxes(tree, round_meshes):
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        # The footprint's corners, then its pixel bounds (row 0 is the north edge).
        corners = [(cx + dx * c + dz * s, cz - dx * s + dz * c) for dx, dz in ((-hw, -hd), (hw, -hd), (hw, hd), (-hw, hd))]
        left = max(0, int(math.floor((min(p[0] for p in corners) - x0) / metres_per_pixel)))
        right = min(w, int(math.ceil((max(p[0] for p in corners) - x0) / metres_per_pixel)))
        top = max(0, int(math.floor((z1 - max(p[1] for p in corners)) / metres_per_pixel)))
        bottom = min(h, int(math.ceil((z1 - min(p[1] for p in corners)) / metres_per_pixel)))
        if left >= right or top >= bottom:
            continue
        square = not disc and (abs(s) < 1e-6 or abs(c) < 1e-6)
        paint = bytes(colour)
        for y in range(top, bottom):
            row = rows[y]
            if square:
                row[left * 3:right * 3] = paint * (right - left)
                continue
            wz = z1 - (y + 0.5) * metres_per_pixel
            for x in range(left, right):
                wx = x0 + (x + 0.5) * metres_per_pixel
                ux, uz = wx - cx, wz - cz  # into the box's own axes
                if disc:
                    inside = (ux / hw) ** 2 + (uz / hd) ** 2 <= 1
                else:
                    inside = abs(ux * c - uz * s) <= hw and abs(ux * s + uz * c) <= hd
                if inside:
                    row[x * 3:x * 3 + 3] = paint
    return rows, w, h


def write_map_picture(tree, path, area, metres_per_pixel, round_meshes=()):
    rows, w, h = map_pixels(tree, area, metres_per_pixel, round_meshes)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, w, h, lambda x, y: (rows[y][x * 3], rows[y][x * 3 + 1], rows[y][x * 3 + 2], 255))
