#!/usr/bin/env python3
"""Writes the Vont city's pictures into content/vont/city/textures/ (the vont bundle).

Python 3 standard library only; the same pictures on every run (a fixed seed).
Colours are baked for a white material unless a comment says the picture is
tinted by its material colour (facades, corrugated walls).
"""
import os
import random
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
from pngfile import write_png  # noqa: E402

OUT = os.path.join(ROOT, "content", "vont", "city", "textures")


def png(name, w, h, pixel):
    def rgba(x, y):
        r, g, b = pixel(x, y)[:3]
        return (clamp(r), clamp(g), clamp(b), 255)
    write_png(os.path.join(OUT, name), w, h, rgba)


def clamp(v):
    return max(0, min(255, int(round(v))))


def noise_table(seed, w, h, amount):
    rng = random.Random(seed)
    return [[rng.uniform(-amount, amount) for _ in range(w)] for _ in range(h)]


def asphalt_base(seed, w, h, level=58):
    n = noise_table(seed, w, h, 9)
    return lambda x, y: level + n[y % h][x % w]


# Road: one 14 m cross-section across u (256 px, 18.3 px/m), 12 m along v.
# Solid white edge lines, dashed white lane lines 3.5 m from the centre
# (4 m dash, 8 m gap), a double yellow centre line.
def road():
    w = h = 256
    base = asphalt_base(1, w, h)
    ppm = w / 14.0

    def pixel(x, y):
        m = (x + 0.5) / ppm - 7.0  # metres from the centre line
        a = abs(m)
        along = (y + 0.5) / h * 12.0
        g = base(x, y)
        if 6.35 <= a <= 6.55:
            return (215, 215, 210)
        if 3.42 <= a <= 3.58 and along < 4.0:
            return (215, 215, 210)
        if 0.08 <= a <= 0.24:
            return (215, 175, 40)
        return (g, g, g + 2)
    png("road.png", w, h, pixel)


def asphalt():
    base = asphalt_base(2, 64, 64)
    png("asphalt.png", 64, 64, lambda x, y: (base(x, y),) * 2 + (base(x, y) + 2,))


# Zebra: one white stripe and one gap across u; tile it across a road.
def zebra():
    base = asphalt_base(3, 64, 16)
    png("zebra.png", 64, 16, lambda x, y: (225, 225, 220) if x < 32 else (base(x, y),) * 3)


# Runway: 30 m across u (256 px), 30 m along v: edge lines and a centre dash.
def runway():
    w = h = 256
    base = asphalt_base(4, w, h, level=66)
    ppm = w / 30.0

    def pixel(x, y):
        m = (x + 0.5) / ppm - 15.0
        a = abs(m)
        along = (y + 0.5) / h * 30.0
        if 13.6 <= a <= 14.5:
            return (225, 225, 220)
        if a <= 0.45 and along < 15:
            return (225, 225, 220)
        g = base(x, y)
        return (g, g, g + 3)
    png("runway.png", w, h, pixel)


# Parking bays: one bay (2.6 m across u, 5.5 m along v) with a line on its left.
def bays():
    base = asphalt_base(5, 64, 64, level=62)

    def pixel(x, y):
        if x < 3 or y < 2:
            return (225, 225, 220)
        return (base(x, y),) * 3
    png("bays.png", 64, 64, pixel)


# Pavement: 2 m concrete flags with joints.
def concrete():
    n = noise_table(6, 64, 64, 6)

    def pixel(x, y):
        g = 168 + n[y][x]
        if x % 32 == 0 or y % 32 == 0:
            g -= 30
        return (g, g - 2, g - 6)
    png("concrete.png", 64, 64, pixel)


def grass():
    n = noise_table(7, 64, 64, 14)
    png("grass.png", 64, 64, lambda x, y: (72 + n[y][x] * 0.6, 118 + n[y][x], 58 + n[y][x] * 0.5))


# Water: soft ripples, scrolled by a TextureScroll.
def water():
    import math

    def pixel(x, y):
        v = math.sin(x / 64 * 2 * math.pi * 2 + math.sin(y / 64 * 2 * math.pi) * 1.5)
        v += math.sin(y / 64 * 2 * math.pi * 3 + math.cos(x / 64 * 2 * math.pi) * 1.2)
        return (38 + 8 * v, 92 + 12 * v, 128 + 14 * v)
    png("water.png", 64, 64, pixel)


# Facades, tinted by the material colour: 4 bays (4 m) across, 4 floors (3.5 m) up.
# Walls are light (they take the tint), glass is dark blue-grey; a few windows lit.
def facade(name, seed, window):
    rng = random.Random(seed)
    w = h = 128
    cells = [[rng.random() for _ in range(4)] for _ in range(4)]
    n = noise_table(seed + 100, w, h, 5)

    def pixel(x, y):
        bx, by = x % 32, y % 32
        cell = cells[y // 32][x // 32]
        inside = window(bx, by)
        if inside:
            if cell > 0.86:
                return (230, 214, 160)  # a lit window
            shade = 60 + 30 * cell + (by / 32) * 25
            return (shade * 0.75, shade * 0.85, shade + 10)
        g = 225 + n[y][x]
        return (g, g, g)
    png(name, w, h, pixel)


def corrugated():
    import math
    png("corrugated.png", 32, 32, lambda x, y: (200 + 40 * math.sin(x / 32 * 2 * math.pi * 4),) * 3)


# Hazard stripes for barriers: red and white diagonals.
def hazard():
    png("hazard.png", 32, 32, lambda x, y: (215, 40, 35) if ((x + y) // 8) % 2 == 0 else (235, 235, 230))


# Traffic signal head: dark housing, red, amber and green lamps from the top.
def signal():
    def pixel(x, y):
        cy = [5, 16, 27]
        colours = [(235, 40, 30), (90, 70, 20), (30, 80, 40)]
        for c, col in zip(cy, colours):
            if (x - 5.5) ** 2 + (y - c) ** 2 < 12:
                return col
        return (30, 32, 30)
    png("signal.png", 12, 32, pixel)


# Every picture by file name, drawn by its function.
PICTURES = {
    "road.png": road,
    "asphalt.png": asphalt,
    "zebra.png": zebra,
    "runway.png": runway,
    "bays.png": bays,
    "concrete.png": concrete,
    "grass.png": grass,
    "water.png": water,
    # Offices: wide ribbon windows with a spandrel under them.
    "facade_office.png": lambda: facade("facade_office.png", 11, lambda bx, by: 9 <= by <= 26 and 1 <= bx <= 31),
    # Flats: two punched windows a bay.
    "facade_flats.png": lambda: facade("facade_flats.png", 12,
                                       lambda bx, by: 8 <= by <= 24 and (3 <= bx <= 12 or 19 <= bx <= 28)),
    # Glass towers: a curtain wall with thin mullions.
    "facade_glass.png": lambda: facade("facade_glass.png", 13, lambda bx, by: by % 32 > 2 and bx % 16 > 1),
    # Older brick flats: one tall window a bay with a deep lintel.
    "facade_brick.png": lambda: facade("facade_brick.png", 14, lambda bx, by: 6 <= by <= 25 and 10 <= bx <= 21),
    # Modern blocks: a grid of square windows, two a bay.
    "facade_grid.png": lambda: facade("facade_grid.png", 15,
                                      lambda bx, by: 9 <= by <= 22 and (2 <= bx <= 13 or 18 <= bx <= 29)),
    "corrugated.png": corrugated,
    "hazard.png": hazard,
    "signal.png": signal,
}


def write_pictures(folder, names=None):
    """Draws the pictures `names` (default: all) into `folder`, for another map that uses them."""
    global OUT
    OUT = folder
    os.makedirs(OUT, exist_ok=True)
    for name in names or PICTURES:
        PICTURES[name]()


def main():
    write_pictures(OUT)


if __name__ == "__main__":
    main()
