"""Low-poly mesh building and glTF 2.0 (.glb) writing for the model scripts.

Shapes are authored in the game's axes (x right, y up, z forward; metres) and
coloured by name from one palette picture: every vertex's texture coordinate
points at the centre of its colour's cell, so a model is one mesh drawn with one
material whose texture is the palette. Faces are flat (each triangle has its own
corners and normal). Convex shapes are wound outward from their own centre, so
callers list corners in any order. Python 3 standard library only.
"""
import json
import math
import struct

# The palette: name -> RGB (0..255). Cells are laid out in this order, 8 a row.
PALETTE = [
    ("white", (236, 238, 242)), ("black", (22, 23, 26)), ("tyre", (34, 34, 36)), ("rim", (168, 172, 180)),
    ("glass", (38, 56, 78)), ("glass_light", (96, 132, 168)), ("chrome", (210, 214, 222)), ("dark", (58, 60, 66)),
    ("police_blue", (22, 52, 150)), ("stripe_blue", (40, 96, 220)), ("head_lamp", (255, 246, 200)),
    ("tail_lamp", (220, 24, 24)), ("indicator", (255, 150, 20)), ("siren_red", (230, 30, 30)),
    ("siren_blue", (30, 80, 240)), ("grey", (120, 124, 132)),
    ("sport_red", (200, 30, 36)), ("sport_dark", (110, 14, 20)), ("truck_yellow", (232, 170, 30)),
    ("truck_cargo", (200, 204, 210)), ("truck_dark", (70, 74, 82)), ("plane_white", (240, 240, 236)),
    ("plane_orange", (236, 110, 24)), ("plane_grey", (150, 156, 166)),
    ("robot_blue", (40, 76, 200)), ("robot_silver", (216, 220, 230)), ("robot_dark", (56, 58, 70)),
    ("visor", (26, 230, 255)), ("badge", (255, 216, 50)), ("skin", (224, 172, 132)), ("hair", (60, 40, 28)),
    ("uniform", (34, 48, 92)), ("uniform_light", (70, 96, 160)), ("boot", (28, 26, 26)),
    ("helmet", (240, 242, 248)), ("jacket", (30, 34, 44)), ("bike_blue", (28, 60, 170)),
    ("engine", (90, 92, 100)), ("exhaust", (190, 190, 196)), ("prop", (40, 40, 44)),
    ("shirt_red", (196, 70, 52)), ("shirt_green", (64, 150, 84)), ("shirt_yellow", (222, 186, 64)),
    ("shirt_purple", (150, 76, 164)), ("shirt_blue", (60, 110, 200)), ("jeans", (48, 60, 92)),
    ("khaki", (150, 134, 100)), ("hair_fair", (196, 160, 96)),
]
CELL = 16
COLUMNS = 8
INDEX = {name: i for i, (name, _) in enumerate(PALETTE)}


def palette_size():
    rows = (len(PALETTE) + COLUMNS - 1) // COLUMNS
    return COLUMNS * CELL, rows * CELL


def palette_pixel(x, y):
    i = (y // CELL) * COLUMNS + x // CELL
    rgb = PALETTE[i][1] if i < len(PALETTE) else (255, 0, 255)
    return (*rgb, 255)


def uv_of(colour):
    i = INDEX[colour]
    w, h = palette_size()
    return ((i % COLUMNS + 0.5) * CELL / w, (i // COLUMNS + 0.5) * CELL / h)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


class Mesh:
    """Coloured triangles; add shapes, then write()."""

    def __init__(self):
        self.tris = []  # (a, b, c, colour), wound counter-clockwise seen from outside, game axes

    def tri(self, a, b, c, colour, outward):
        """A triangle facing away from the point `outward` is measured from (its shape's centre)."""
        n = cross(sub(b, a), sub(c, a))
        mid = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
        if dot(n, sub(mid, outward)) < 0:
            b, c = c, b
        self.tris.append((a, b, c, colour))

    def quad(self, a, b, c, d, colour, outward):
        """Corners in order around the quad."""
        self.tri(a, b, c, colour, outward)
        self.tri(a, c, d, colour, outward)

    def hexa(self, corners, colours):
        """Eight corners: bottom (y low) -x-z, +x-z, +x+z, -x+z, then the top in the same order.
        `colours` is one name or a dict of faces bottom/top/left/right/back/front (default "default")."""
        if isinstance(colours, str):
            colours = {"default": colours}
        col = lambda f: colours.get(f, colours.get("default"))
        c = tuple(sum(p[i] for p in corners) / 8 for i in range(3))
        b0, b1, b2, b3, t0, t1, t2, t3 = corners
        faces = {"bottom": (b0, b1, b2, b3), "top": (t0, t1, t2, t3), "back": (b0, b1, t1, t0),
                 "front": (b3, b2, t2, t3), "left": (b0, b3, t3, t0), "right": (b1, b2, t2, t1)}
        for f, q in faces.items():
            if col(f):
                self.quad(*q, col(f), c)

    def box(self, centre, size, colours, top_shrink=(0, 0), top_shift=0.0):
        """An axis-aligned box; `top_shrink` (x, z) narrows the top face, `top_shift` moves it along z."""
        x, y, z = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = hx - top_shrink[0] / 2, hz - top_shrink[1] / 2
        bot = [(x - hx, y - hy, z - hz), (x + hx, y - hy, z - hz), (x + hx, y - hy, z + hz), (x - hx, y - hy, z + hz)]
        top = [(x - tx, y + hy, z - tz + top_shift), (x + tx, y + hy, z - tz + top_shift),
               (x + tx, y + hy, z + tz + top_shift), (x - tx, y + hy, z + tz + top_shift)]
        self.hexa(bot + top, colours)

    def prism(self, centre, axis, radius, length, sides, side_colour, cap_colour=None, start=0.0):
        """A regular prism (a low-poly cylinder) along axis 'x', 'y' or 'z'."""
        cap_colour = cap_colour or side_colour
        ax = "xyz".index(axis)
        u, v = [i for i in range(3) if i != ax]

        def point(angle, h):
            p = list(centre)
            p[ax] += h
            p[u] += radius * math.cos(angle)
            p[v] += radius * math.sin(angle)
            return tuple(p)
        ring = [start + 2 * math.pi * k / sides for k in range(sides)]
        lo = [point(a, -length / 2) for a in ring]
        hi = [point(a, length / 2) for a in ring]
        for k in range(sides):
            n = (k + 1) % sides
            self.quad(lo[k], lo[n], hi[n], hi[k], side_colour, centre)
        end_lo, end_hi = list(centre), list(centre)
        end_lo[ax] -= length / 2
        end_hi[ax] += length / 2
        for k in range(sides):
            n = (k + 1) % sides
            self.tri(tuple(end_lo), lo[k], lo[n], cap_colour, centre)
            self.tri(tuple(end_hi), hi[k], hi[n], cap_colour, centre)

    def ball(self, centre, radii, colour, rings=4, segments=8, colour_of=None):
        """A low-poly ellipsoid; `colour_of(point)` may colour faces by where they are."""
        cx, cy, cz = centre

        def p(i, j):
            th = math.pi * i / rings
            ph = 2 * math.pi * j / segments
            return (cx + radii[0] * math.sin(th) * math.cos(ph), cy + radii[1] * math.cos(th),
                    cz + radii[2] * math.sin(th) * math.sin(ph))
        for i in range(rings):
            for j in range(segments):
                a, b, c, d = p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)
                mid = tuple((a[k] + c[k]) / 2 for k in range(3))
                col = colour_of(mid) if colour_of else colour
                if i == 0:
                    self.tri(a, b, c, col, centre)
                elif i == rings - 1:
                    self.tri(a, b, d, col, centre)
                else:
                    self.quad(a, b, c, d, col, centre)

    def mapped(self, fn, mirrors=False):
        """A copy with every point moved by fn; `mirrors` when fn turns space over (an axis swap)."""
        out = Mesh()
        for a, b, c, colour in self.tris:
            a, b, c = fn(a), fn(b), fn(c)
            out.tris.append((a, c, b, colour) if mirrors else (a, b, c, colour))
        return out

    def fitted(self, lo, hi):
        """A copy stretched along each axis to fill the box from lo to hi."""
        blo, bhi = self.bounds()
        k = [(hi[i] - lo[i]) / ((bhi[i] - blo[i]) or 1.0) for i in range(3)]
        return self.mapped(lambda p: tuple(lo[i] + (p[i] - blo[i]) * k[i] for i in range(3)))

    def bounds(self):
        pts = [p for t in self.tris for p in t[:3]]
        return (tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3)))

    def write(self, path):
        """A .glb file: one mesh, positions, normals and palette coordinates; z mirrored into glTF's axes."""
        pos, nrm, uvs = [], [], []
        for a, b, c, colour in self.tris:
            # glTF is right-handed: mirror z, which also turns the winding over, so swap two corners.
            fa, fb, fc = [(p[0], p[1], -p[2]) for p in (a, c, b)]
            n = norm(cross(sub(fb, fa), sub(fc, fa)))
            uv = uv_of(colour)
            for p in (fa, fb, fc):
                pos.append(p)
                nrm.append(n)
                uvs.append(uv)
        count = len(pos)
        blob = b"".join(struct.pack("<3f", *p) for p in pos)
        blob += b"".join(struct.pack("<3f", *n) for n in nrm)
        blob += b"".join(struct.pack("<2f", *t) for t in uvs)
        lo = [min(p[i] for p in pos) for i in range(3)]
        hi = [max(p[i] for p in pos) for i in range(3)]
        views = [{"buffer": 0, "byteOffset": 0, "byteLength": 12 * count},
                 {"buffer": 0, "byteOffset": 12 * count, "byteLength": 12 * count},
                 {"buffer": 0, "byteOffset": 24 * count, "byteLength": 8 * count}]
        doc = {
            "asset": {"version": "2.0", "generator": "tools/make-models"},
            "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "mode": 4}]}],
            "accessors": [
                {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
                 "min": [round(v, 5) for v in lo], "max": [round(v, 5) for v in hi]},
                {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
                {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"}],
            "bufferViews": views, "buffers": [{"byteLength": len(blob)}]}
        js = json.dumps(doc, separators=(",", ":")).encode()
        js += b" " * (-len(js) % 4)
        blob += b"\0" * (-len(blob) % 4)
        body = struct.pack("<II", len(js), 0x4E4F534A) + js + struct.pack("<II", len(blob), 0x004E4942) + blob
        with open(path, "wb") as f:
            f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)
        return count // 3
