#!/usr/bin/env python3
"""Writes the on-screen control pictures of the controls demo (run from this folder; Python 3 only)."""
import math
import os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from pngfile import write_png as png  # noqa: E402




def coverage(d, r):
    """How much of a pixel at distance d from the centre lies inside radius r."""
    return max(0.0, min(1.0, r - d + 0.5))


def base(x, y, size=128):
    # A translucent disc with a brighter rim and a cross of guide marks.
    c = size / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    disc = coverage(d, c - 1)
    rim = disc * (1 - coverage(d, c - 6))
    guide = disc * (abs(x + 0.5 - c) < 1.5 or abs(y + 0.5 - c) < 1.5) * (d > c * 0.55)
    shade = 255 if rim or guide else 200
    alpha = max(0.35 * disc, 0.9 * rim, 0.5 * guide)
    return (shade, shade, shade, int(255 * alpha))


def knob(x, y, size=64):
    # A solid disc, lighter towards its top.
    c = size / 2
    d = math.hypot(x + 0.5 - c, y + 0.5 - c)
    a = coverage(d, c - 1)
    t = y / (size - 1)
    v = int(250 - 70 * t) if d < c - 4 else 140
    return (v, v, v, int(255 * a))


png("joystick_base.png", 128, 128, base)
png("joystick_knob.png", 64, 64, knob)
