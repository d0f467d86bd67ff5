#!/usr/bin/env python3
"""Draws the UI pictures of Vont's HUD and menus: the nine-slice panel, level tile,
stars, padlock, tick and the story and briefing icons.

    python3 tools/art/icons.py

Writes content/controls/ (the in-level HUD) and content/main/textures/ (the menus of the
main bundle). Shapes are measured in pixels of a picture and sampled 4 x 4 times a pixel
for smooth edges. Pictures meant to be tinted (panel, tile) are white; icons carry their
own colours and are shown untinted. The border of each nine-slice picture is listed in
NINE_SLICE, which the HUD and menu scripts read. Python 3 standard library only.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngfile import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTROLS = os.path.join(ROOT, "content", "controls")
MAIN_TEXTURES = os.path.join(ROOT, "content", "main", "textures")

# picture -> its nine-slice border in picture pixels (left, top, right, bottom)
# (the round button of tools/make-vont/make_pictures.py: a circle, or a pill when stretched)
NINE_SLICE = {"vont_panel.png": [22, 22, 22, 22], "vont_level.png": [40, 40, 40, 40],
              "vont_round.png": [63, 63, 63, 63]}

SAMPLES = 4


def render(w, h, shade):
    """A picture from shade(x, y) -> (r, g, b, a) floats 0..1 at a point, averaged over each pixel."""
    def pixel(px, py):
        acc = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
        n = SAMPLES * SAMPLES
        a = acc[3] / n
        if a <= 0:
            return (255, 255, 255, 0)
        return tuple(int(round(255 * min(1.0, c / acc[3]))) for c in acc[:3]) + (int(round(255 * a)),)
    return w, h, pixel


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx = max(x0 + r - x, x - (x1 - r), 0)
    qy = max(y0 + r - y, y - (y1 - r), 0)
    if qx == 0 and qy == 0:
        return -min(x - x0, x1 - x, y - y0, y1 - y)
    return math.hypot(qx, qy) - r


def segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def in_polygon(x, y, pts):
    inside = False
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[i - 1]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def star_points(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(math.pi * k / 5),
             cy - (outer if k % 2 == 0 else inner) * math.cos(math.pi * k / 5)) for k in range(10)]


def polygon_distance(x, y, pts):
    d = min(segment(x, y, *pts[i - 1], *pts[i]) for i in range(len(pts)))
    return -d if in_polygon(x, y, pts) else d


# ---------------------------------------------------------------- tinted pictures

def panel(w=64, h=64, r=18, rim=2.5, lip=6, fade=0.16, inset=1):
    """A rounded panel, lighter at the top, with a bright rim and a darker lower lip."""
    def shade(x, y):
        d = rounded_rect(x, y, inset, inset, w - inset, h - inset, r)
        if d > 0:
            return (1, 1, 1, 0)
        v = 1.0 - fade * (y / h)
        if d > -rim:
            v = 1.0
        elif y > h - lip:
            v *= 0.78
        return (v, v, v, 1)
    return render(w, h, shade)


def level_tile():
    """A level tile: a larger panel with a thicker rim."""
    return panel(128, 128, 24, rim=3.5, lip=9, fade=0.18, inset=2)


# ---------------------------------------------------------------- icons

def star(s=128):
    outer, inner = s * 0.47, s * 0.2
    pts = star_points(s / 2, s * 0.53, outer, inner)

    def shade(x, y):
        d = polygon_distance(x, y, pts)
        if d > 0:
            return (0, 0, 0, max(0.0, 0.35 * (1 - d / 4)))  # a soft dark halo lifts it off any panel
        if d > -5:
            return (0.85, 0.45, 0.05, 1)  # outline
        light = 1.0 if x + y < s * 1.05 else 0.9  # a facet split for depth
        return (1.0 * light, 0.82 * light, 0.2 * light, 1)
    return render(s, s, shade)


def padlock_shape(cx, cy, k):
    """A padlock centred at (cx, cy), k times the 64-pixel design; returns shade(x, y) or None."""
    def shade(x, y):
        u, v = (x - cx) / k, (y - cy) / k
        body = rounded_rect(u, v, -24, -6, 24, 30, 7)
        if v < -6:
            ring = abs(math.hypot(u, v + 6) - 15) - 5  # the shackle's arch
        elif v < 0:
            ring = abs(abs(u) - 15) - 5  # its legs down into the body
        else:
            ring = 99
        if body < 0:
            if body > -3.5 / k ** 0.5:
                return (0.45, 0.3, 0.02, 1)
            key = math.hypot(u, v - 8) < 5 or (abs(u) < 2.2 and 8 < v < 20)
            if key:
                return (0.2, 0.13, 0.02, 1)
            return (1.0, 0.78, 0.2, 1) if v < 12 else (0.92, 0.68, 0.12, 1)
        if ring < 0:
            return (0.62, 0.64, 0.7, 1) if ring < -1.5 else (0.3, 0.31, 0.36, 1)
        if min(body, ring) < 3:
            return (0, 0, 0, 0.5)  # outline shadow
        return None
    return shade


def padlock(s=64):
    lock = padlock_shape(s / 2, s / 2 - 2, s / 64 * 0.9)
    return render(s, s, lambda x, y: lock(x, y) or (0, 0, 0, 0))


def tick(s=64):
    def shade(x, y):
        c = s / 2
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return (0, 0, 0, 0)
        line = min(segment(x, y, s * 0.27, s * 0.52, s * 0.44, s * 0.69), segment(x, y, s * 0.44, s * 0.69, s * 0.75, s * 0.33))
        if line < s * 0.075:
            return (1, 1, 1, 1)
        if d > c - 4:
            return (1, 1, 1, 1)  # white rim
        return (0.16, 0.7, 0.3, 1)
    return render(s, s, shade)


def briefing(s=96):
    """A clipboard with a written page: the mission briefing."""
    def shade(x, y):
        board = rounded_rect(x, y, s * 0.18, s * 0.12, s * 0.82, s * 0.94, s * 0.06)
        paper = rounded_rect(x, y, s * 0.25, s * 0.22, s * 0.75, s * 0.88, s * 0.02)
        clip = rounded_rect(x, y, s * 0.36, s * 0.05, s * 0.64, s * 0.2, s * 0.04)
        if clip < 0:
            return (0.72, 0.74, 0.8, 1) if clip < -2 else (0.25, 0.26, 0.3, 1)
        if paper < 0:
            for k, length in enumerate((0.38, 0.42, 0.3, 0.4, 0.22)):
                ly = s * (0.34 + k * 0.1)
                if abs(y - ly) < s * 0.025 and s * 0.31 < x < s * (0.31 + length):
                    return (0.2, 0.24, 0.34, 1)
            return (0.98, 0.98, 0.95, 1)
        if board < 0:
            return (0.55, 0.36, 0.18, 1) if board < -2 else (0.3, 0.18, 0.08, 1)
        return (0, 0, 0, 0)
    return render(s, s, shade)


def story(s=96):
    """A speech bubble with three dots: someone tells the story."""
    tail = [(s * 0.26, s * 0.66), (s * 0.46, s * 0.66), (s * 0.2, s * 0.9)]

    def shade(x, y):
        bubble = min(rounded_rect(x, y, s * 0.08, s * 0.14, s * 0.92, s * 0.7, s * 0.16), polygon_distance(x, y, tail))
        if bubble < 0:
            for k in range(3):
                if math.hypot(x - s * (0.32 + 0.18 * k), y - s * 0.42) < s * 0.065:
                    return (0.12, 0.2, 0.4, 1)
            return (1, 1, 1, 1) if bubble < -3 else (0.12, 0.2, 0.4, 1)
        return (0, 0, 0, 0)
    return render(s, s, shade)


def write(folder, name, picture):
    os.makedirs(folder, exist_ok=True)
    w, h, pixel = picture
    write_png(os.path.join(folder, name), w, h, pixel)
    print(os.path.relpath(os.path.join(folder, name), ROOT))


def main():
    for folder in (CONTROLS, MAIN_TEXTURES):
        write(folder, "vont_panel.png", panel())
    write(CONTROLS, "vont_star.png", star())
    write(CONTROLS, "vont_briefing.png", briefing())
    write(CONTROLS, "vont_story.png", story())
    write(MAIN_TEXTURES, "vont_level.png", level_tile())
    write(MAIN_TEXTURES, "vont_tick.png", tick())
    write(MAIN_TEXTURES, "vont_padlock.png", padlock())


if __name__ == "__main__":
    main()
