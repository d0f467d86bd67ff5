#!/usr/bin/env python3
"""Writes the launcher's pictures (run from this folder; Python 3 only):
the rounded panel shared by every launcher screen, and the download button's
faces in the main bundle."""
import math
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from pngfile import write_png as png  # noqa: E402




def cover(x, y, w, h, r):
    """How much of pixel (x, y) a rounded rectangle of radius r covers."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return max(0.0, min(1.0, r - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5))


def inside_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = side((px, py), a, b), side((px, py), b, c), side((px, py), c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def sample(x, y, shape, n=3):
    """Coverage of a shape test, supersampled n x n."""
    hit = sum(shape(x + (i + 0.5) / n, y + (j + 0.5) / n) for i in range(n) for j in range(n))
    return hit / (n * n)


def rounded_white(x, y):
    return (255, 255, 255, int(255 * cover(x, y, 64, 64, 16)))


def face(top, bottom, glyph):
    def pixel(x, y):
        a = cover(x, y, 128, 128, 28)
        t = y / 127
        c = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        if cover(x, y, 128, 128, 28) < 1 or min(x, y, 127 - x, 127 - y) < 3:
            c = [v * 0.75 for v in c]
        g = sample(x, y, glyph)
        c = [v * (1 - g) + 255 * g for v in c]
        return (int(c[0]), int(c[1]), int(c[2]), int(255 * a))
    return pixel


def arrow(px, py):
    shaft = 54 <= px <= 74 and 28 <= py <= 70
    head = inside_triangle(px, py, (36, 66), (92, 66), (64, 96))
    bar = 34 <= px <= 94 and 100 <= py <= 108
    return shaft or head or bar


def play(px, py):
    return inside_triangle(px, py, (46, 32), (46, 96), (98, 64))


def ring(px, py):
    d = math.hypot(px - 64, py - 64)
    angle = (math.degrees(math.atan2(py - 64, px - 64)) + 360) % 360
    return 30 <= d <= 44 and angle < 290


png("../main/textures/round.png", 64, 64, rounded_white)
png("../main/textures/face_download.png", 128, 128, face((70, 150, 250), (25, 85, 200), arrow))
png("../main/textures/face_available.png", 128, 128, face((90, 215, 120), (30, 140, 70), play))
png("../main/textures/face_downloading.png", 128, 128, face((250, 175, 60), (215, 110, 20), ring))
