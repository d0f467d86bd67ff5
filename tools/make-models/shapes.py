"""Shapes built from the meshkit primitives that several models share."""
import math

from meshkit import Mesh, cross, dot, norm, sub


def limb(m, p, q, w, d, colour, up=(0, 0, 1)):
    """A box from point p to point q, w wide (across `up` x axis) and d deep (along `up`)."""
    ax = norm(sub(q, p))
    side = cross(up, ax)
    if dot(side, side) < 1e-6:
        side = cross((1, 0, 0), ax)
    side = norm(side)
    deep = norm(cross(ax, side))
    corners = []
    for end in (p, q):
        for sx, sd in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            corners.append(tuple(end[i] + side[i] * sx * w / 2 + deep[i] * sd * d / 2 for i in range(3)))
    m.hexa(corners, colour)


def wheel(m, centre, radius, width, sides=14, rim=0.62):
    """A tyre on axis x with a rim and hub cap on both faces."""
    m.prism(centre, "x", radius, width, sides, "tyre", "tyre", start=math.pi / sides)
    for s in (-1, 1):
        face = (centre[0] + s * width / 2, centre[1], centre[2])
        m.prism((face[0] + s * 0.004, face[1], face[2]), "x", radius * rim, 0.012, sides, "rim", "rim",
                start=math.pi / sides)
        m.prism((face[0] + s * 0.012, face[1], face[2]), "x", radius * 0.22, 0.02, 6, "chrome", "dark")
        for k in range(5):  # the spokes between the hub and the rim's edge
            a = 2 * math.pi * k / 5
            y, z = math.cos(a), math.sin(a)
            limb(m, (face[0] + s * 0.014, face[1] + y * radius * 0.2, face[2] + z * radius * 0.2),
                 (face[0] + s * 0.014, face[1] + y * radius * rim * 0.95, face[2] + z * radius * rim * 0.95),
                 radius * 0.12, 0.012, "dark", up=(1, 0, 0))


def loft(m, rings, sides, colours, start=None):
    """A tube through rings (z, centre_y, radius_x, radius_y) along z, capped; colours per segment."""
    start = math.pi / sides if start is None else start
    pts = []
    for z, cy, rx, ry in rings:
        pts.append([(rx * math.cos(start + 2 * math.pi * k / sides), cy + ry * math.sin(start + 2 * math.pi * k / sides),
                     z) for k in range(sides)])
    cz = sum(r[0] for r in rings) / len(rings)
    cy = sum(r[1] for r in rings) / len(rings)
    for i in range(len(rings) - 1):
        col = colours[i] if isinstance(colours, list) else colours
        inner = (0, (rings[i][1] + rings[i + 1][1]) / 2, (rings[i][0] + rings[i + 1][0]) / 2)
        for k in range(sides):
            n = (k + 1) % sides
            m.quad(pts[i][k], pts[i][n], pts[i + 1][n], pts[i + 1][k], col(k) if callable(col) else col, inner)
    for i, toward in ((0, 1), (len(rings) - 1, -1)):
        z, y = rings[i][0], rings[i][1]
        col = colours[0 if i == 0 else -1] if isinstance(colours, list) else colours
        col = col(0) if callable(col) else col
        for k in range(sides):
            n = (k + 1) % sides
            m.tri((0, y, z), pts[i][k], pts[i][n], col, (0, y, z + toward * 1.0))
