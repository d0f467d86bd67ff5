#!/usr/bin/env python3
"""Writes the Vont HUD pictures into content/controls/ (white shapes that the UI tints; Python 3 only)."""
import math
import os
import struct
import zlib

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "controls"))


def png(name, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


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


def rounded_panel(x, y, w=96, h=96, r=18):
    qx = max(r - x - 0.5, x + 0.5 - (w - r), 0)
    qy = max(r - y - 0.5, y + 0.5 - (h - r), 0)
    d = math.hypot(qx, qy)
    a = cover(d, r - 1)
    edge = a * (1 - cover(d, r - 4))
    shade = 255 if edge else int(240 - 30 * (y / h))
    return (shade, shade, shade, int(255 * a))


def crosshair(x, y, s=64):
    c = s / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    circle = cover(d, 22) * (1 - cover(d, 19))
    cross = (abs(x + 0.5 - c) < 1.6 or abs(y + 0.5 - c) < 1.6) and (d < 30) and (d > 8)
    dot = cover(d, 2.5)
    return (255, 255, 255, int(255 * max(circle, 1.0 if cross else 0.0, dot)))


def locked_panel(x, y, w=96, h=96):
    """The panel of a locked level button: a padlock cut out of it."""
    r, g, b, a = rounded_panel(x, y, w, h)
    cx, cy = w / 2, h * 0.6
    body = abs(x + 0.5 - cx) < 16 and abs(y + 0.5 - cy) < 12
    d = math.hypot(x + 0.5 - cx, y + 0.5 - (cy - 12))
    shackle = 8 < d < 13 and y + 0.5 < cy - 10
    if body or shackle:
        return (60, 60, 70, a)
    return (r, g, b, a)


if __name__ == "__main__":
    png("vont_round.png", 128, 128, round_button)
    png("vont_ring.png", 128, 128, ring)
    png("vont_panel.png", 96, 96, rounded_panel)
    png("vont_crosshair.png", 64, 64, crosshair)
