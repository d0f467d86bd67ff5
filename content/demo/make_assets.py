#!/usr/bin/env python3
"""Writes the demo's pictures and mesh (run from this folder; Python 3 only)."""
import base64, json, math, struct, zlib
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from pngfile import write_png as png  # noqa: E402




def tiles(x, y):
    light = ((x // 32) + (y // 32)) % 2 == 0
    edge = x % 32 in (0, 31) or y % 32 in (0, 31)
    c = (150, 160, 150) if light else (115, 125, 118)
    return (c[0] - 30, c[1] - 30, c[2] - 30, 255) if edge else (*c, 255)


def stripes(x, y):
    return (240, 190, 40, 255) if ((x + y) // 16) % 2 == 0 else (35, 35, 40, 255)


def rounded(x, y, w, h, r):
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def button(top, bottom):
    def pixel(x, y):
        t = y / 63
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        a = rounded(x, y, 64, 64, 14)
        if rounded(x, y, 64, 64, 14) < 1 or x < 2 or y < 2 or x > 61 or y > 61:
            c = [int(v * 0.7) for v in c]
        return (*c, int(255 * a))
    return pixel


png("textures/tiles.png", 128, 128, tiles)
png("textures/stripes.png", 64, 64, stripes)
png("textures/button.png", 64, 64, button((90, 170, 255), (30, 90, 200)))
png("textures/button_pressed.png", 64, 64, button((30, 90, 200), (20, 60, 140)))

# A gem: an eight-sided bipyramid with flat faces, as glTF 2.0 with an embedded buffer.
sides, ring, top, bottom = 8, 0.5, 0.6, -0.6
pos, nor = [], []
for i in range(sides):
    a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
    p0 = (ring * math.sin(a0), 0, ring * math.cos(a0))
    p1 = (ring * math.sin(a1), 0, ring * math.cos(a1))
    for apex in ((0, top, 0), (0, bottom, 0)):
        tri = [apex, p0, p1] if apex[1] > 0 else [apex, p1, p0]
        u = [tri[1][k] - tri[0][k] for k in range(3)]
        v = [tri[2][k] - tri[0][k] for k in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(c * c for c in n))
        n = [c / length for c in n]
        # glTF faces wind counter-clockwise seen from outside: orient to the outward normal.
        centre = [sum(p[k] for p in tri) / 3 for k in range(3)]
        if sum(n[k] * centre[k] for k in range(3)) < 0:
            tri = [tri[0], tri[2], tri[1]]
            n = [-c for c in n]
        pos += tri
        nor += [n] * 3
blob = b"".join(struct.pack("<3f", *p) for p in pos) + b"".join(struct.pack("<3f", *n) for n in nor)
count = len(pos)
gltf = {
    "asset": {"version": "2.0", "generator": "content/demo/make_assets.py"},
    "scene": 0,
    "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "name": "Gem"}],
    "meshes": [{"name": "Gem", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}}]}],
    "buffers": [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": count * 12},
                    {"buffer": 0, "byteOffset": count * 12, "byteLength": count * 12}],
    "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
         "min": [-ring, bottom, -ring], "max": [ring, top, ring]},
        {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
    ],
}
json.dump(gltf, open("meshes/gem.gltf", "w"), indent=1)
