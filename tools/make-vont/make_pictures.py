#!/usr/bin/env python3
"""Writes the Vont HUD pictures into content/controls/ (white shapes that the UI tints; Python 3 only).
The panel, tiles and icons are drawn by tools/art/icons.py."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from pngfile import write_png  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "controls"))


def png(name, w, h, pixel):
    write_png(os.path.join(OUT, name), w, h, pixel)


def cover(d, r):
    return max(0.0, min(1.0, r - d + 0.5))


def round_button(x, y, s=128):
    c = s / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    disc = cover(d, c - 2)
    rim = disc * (1 - cover(d, c - 9))
    shade = 255 if rim else int(225 - 40 * (y / s))
    return (shade, shade, shade, int(255 * max(disc * 0.92, rim)))


def ring(x, y, s=128):
    c = s / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    a = cover(d, c - 2) * (1 - cover(d, c - 10))
    return (255, 255, 255, int(255 * a))


def crosshair(x, y, s=64):
    c = s / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    circle = cover(d, 22) * (1 - cover(d, 19))
    cross = (abs(x + 0.5 - c) < 1.6 or abs(y + 0.5 - c) < 1.6) and (d < 30) and (d > 8)
    dot = cover(d, 2.5)
    return (255, 255, 255, int(255 * max(circle, 1.0 if cross else 0.0, dot)))


ARROW = [(32, 5), (55, 57), (32, 45), (9, 57)]  # tip, right foot, notch, left foot


def _inside(px, py, pts):
    hit = False
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def _edge_distance(px, py, pts):
    best = 1e9
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
    return best


def map_arrow(x, y):
    """The player's arrow on the minimap, pointing up: white with a dark rim, 4 x 4 samples a pixel."""
    cover = rim = 0
    for i in range(4):
        for j in range(4):
            px, py = x + (i + 0.5) / 4, y + (j + 0.5) / 4
            if _inside(px, py, ARROW):
                cover += 1
                rim += _edge_distance(px, py, ARROW) < 4.5
    if not cover:
        return (0, 0, 0, 0)
    shade = int(255 - 225 * rim / cover)
    return (shade, shade, shade, int(255 * cover / 16))


def hit_mark(x, y, s=64):
    """Four short strokes on the diagonals around the centre: the mark of a hit."""
    u, v = x + 0.5 - s / 2, y + 0.5 - s / 2
    along, across = abs(u + v) / math.sqrt(2), abs(u - v) / math.sqrt(2)
    along, across = max(along, across), min(along, across)
    stroke = cover(across, 2.2) * cover(along, 26) * (1 - cover(along, 11))
    return (255, 255, 255, int(255 * stroke))


def glow(x, y, s=128):
    """A disc that fades from a solid middle to nothing at its rim."""
    c = s / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
    return (255, 255, 255, int(255 * max(0.0, min(1.0, (1 - d) * 1.6))))


def edge_glow(x, y, s=64):
    """Clear in the middle, thickening toward every edge: a border drawn over the whole screen."""
    m = min(x + 0.5, y + 0.5, s - x - 0.5, s - y - 0.5) / (s / 2)
    return (255, 255, 255, int(255 * max(0.0, 1 - m * 3.2) ** 1.5))


if __name__ == "__main__":
    png("vont_round.png", 128, 128, round_button)
    png("vont_ring.png", 128, 128, ring)
    png("vont_crosshair.png", 64, 64, crosshair)
    png("vont_map_arrow.png", 64, 64, map_arrow)
    png("vont_hit_mark.png", 64, 64, hit_mark)
    png("vont_glow.png", 128, 128, glow)
    png("vont_edge_glow.png", 64, 64, edge_glow)
