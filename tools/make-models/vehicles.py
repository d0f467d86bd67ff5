"""The vehicles: cars (police, sports, truck), their wheels, the motorbike, the plane."""
import math

from meshkit import Mesh
from shapes import limb, loft, wheel


def side_panel(m, x_out, y0, y1, z0, z1, colour):
    """A flat panel just outside both sides of a body whose half width is x_out."""
    for s in (-1, 1):
        x = s * (x_out + 0.006)
        m.quad((x, y0, z0), (x, y0, z1), (x, y1, z1), (x, y1, z0), colour, (0, (y0 + y1) / 2, (z0 + z1) / 2))


def front_back_panel(m, z, x0, x1, y0, y1, colour, facing):
    """A flat panel at z facing +z (facing 1) or -z (-1)."""
    m.quad((x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z), colour, (0, (y0 + y1) / 2, z - facing))


def cabin(m, y0, y1, zb0, zb1, zt0, zt1, wb, wt, body, pillars):
    """A glass house on a car: sloped front and back screens, side windows between pillars."""
    hb, ht = wb / 2, wt / 2
    m.hexa([(-hb, y0, zb0), (hb, y0, zb0), (hb, y0, zb1), (-hb, y0, zb1),
            (-ht, y1, zt0), (ht, y1, zt0), (ht, y1, zt1), (-ht, y1, zt1)],
           {"top": body, "bottom": None, "default": "glass", "left": "glass_light", "right": "glass_light"})
    # pillars: slabs across the cabin at each z, in body colour, a hair outside the glass
    for zb, zt in pillars:
        e = 0.012
        m.hexa([(-hb - e, y0, zb - 0.06), (hb + e, y0, zb - 0.06), (hb + e, y0, zb + 0.06), (-hb - e, y0, zb + 0.06),
                (-ht - e, y1 + e, zt - 0.06), (ht + e, y1 + e, zt - 0.06), (ht + e, y1 + e, zt + 0.06),
                (-ht - e, y1 + e, zt + 0.06)], body)
    # the frame under the windows
    m.box((0, y0 + 0.035, (zb0 + zb1) / 2), (wb + 0.03, 0.07, zb1 - zb0 + 0.02), body)


def police_car(upper="white", lower="police_blue", stripe="stripe_blue"):
    """The patrol car; the hub's showroom paints it in other colours."""
    m = Mesh()
    police_car_lower(m, upper, lower, stripe)
    police_car_cabin(m, upper)
    return m


def police_car_lower(m, upper="white", lower="police_blue", stripe="stripe_blue"):
    """Everything below the windows: body, stripe, arches, bumpers, lamps, mirrors."""
    # lower body and upper body in two colours; both taper towards the bumpers
    m.box((0, 0.325, 0), (1.8, 0.35, 4.3), {"default": lower, "bottom": "dark"}, top_shrink=(0, 0.14))
    m.box((0, 0.625, 0), (1.8, 0.25, 4.16), upper, top_shrink=(0.06, 0.2))
    side_panel(m, 0.9, 0.47, 0.53, -2.0, 1.95, stripe)
    for z in (1.35, -1.35):  # dark wheel arches
        side_panel(m, 0.9, 0.15, 0.42, z - 0.46, z + 0.46, "black")
    m.box((0, 0.3, 2.17), (1.82, 0.2, 0.16), "dark")  # bumpers
    m.box((0, 0.3, -2.17), (1.82, 0.2, 0.16), "dark")
    front_back_panel(m, 2.075, -0.38, 0.38, 0.5, 0.62, "black", 1)  # grille
    for s in (-1, 1):
        m.box((s * 0.63, 0.6, 2.05), (0.34, 0.11, 0.08), "head_lamp")
        m.box((s * 0.84, 0.6, 2.0), (0.1, 0.09, 0.1), "indicator")
        m.box((s * 0.64, 0.62, -2.04), (0.36, 0.12, 0.08), "tail_lamp")
        m.box((s * 0.9, 0.88, 0.7), (0.12, 0.08, 0.16), upper)  # mirrors
        m.box((s * 0.9, 0.58, 0.15), (0.03, 0.03, 0.2), "dark")  # door handles
        m.box((s * 0.9, 0.58, -0.75), (0.03, 0.03, 0.2), "dark")
    front_back_panel(m, -2.055, -0.3, 0.3, 0.42, 0.56, "white", -1)  # number plate
    return m


def police_car_cabin(m, upper="white"):
    """The glass house and the light bar's base."""
    cabin(m, 0.75, 1.3, -1.35, 0.85, -1.0, 0.3, 1.7, 1.38, upper, [(-0.3, -0.35)])
    m.box((0, 1.39, -0.2), (1.2, 0.18, 0.34), "dark")  # the light bar's base
    return m


def sports_car():
    m = Mesh()
    m.box((0, 0.35, 0), (1.9, 0.36, 4.3), {"default": "sport_red", "bottom": "dark"}, top_shrink=(0, 0.3))
    m.box((0, 0.62, -0.1), (1.86, 0.18, 3.9), "sport_red", top_shrink=(0.16, 0.6), top_shift=-0.1)
    for z in (1.35, -1.35):
        side_panel(m, 0.95, 0.17, 0.44, z - 0.46, z + 0.46, "black")
    side_panel(m, 0.95, 0.3, 0.36, -1.6, 1.7, "sport_dark")
    m.box((0, 0.24, 2.13), (1.9, 0.14, 0.12), "sport_dark")
    m.box((0, 0.24, -2.13), (1.9, 0.14, 0.12), "dark")
    front_back_panel(m, 2.15, -0.45, 0.45, 0.2, 0.3, "black", 1)  # air intake
    for s in (-1, 1):
        m.box((s * 0.66, 0.56, 1.9), (0.42, 0.07, 0.14), "head_lamp")
        m.box((s * 0.6, 0.6, -2.04), (0.5, 0.08, 0.06), "tail_lamp")
        m.prism((s * 0.45, 0.25, -2.2), "z", 0.06, 0.12, 8, "exhaust", "black")
        m.box((s * 0.92, 0.8, 0.55), (0.12, 0.07, 0.14), "sport_red")  # mirrors
    cabin(m, 0.71, 1.12, -1.3, 0.7, -0.85, 0.0, 1.62, 1.28, "sport_red", [])
    for s in (-1, 1):  # spoiler stands and wing
        m.box((s * 0.6, 0.95, -2.0), (0.06, 0.3, 0.12), "dark")
    m.box((0, 1.15, -2.0), (1.7, 0.06, 0.35), "dark")
    return m


def truck():
    m = Mesh()
    m.box((0, 0.45, 0), (2.2, 0.5, 7.0), {"default": "truck_dark"})  # frame
    # the cab with its sloped screen
    m.box((0, 1.3, 2.55), (2.24, 1.3, 1.9), {"default": "truck_yellow"})
    m.box((0, 2.2, 2.45), (2.2, 0.5, 1.7), {"default": "truck_yellow", "front": "glass"}, top_shrink=(0.1, 0.3),
          top_shift=-0.15)
    for s in (-1, 1):
        m.quad((s * 1.112, 2.0, 2.0), (s * 1.112, 2.0, 3.1), (s * 1.112, 2.38, 3.0), (s * 1.112, 2.38, 2.0), "glass_light",
               (0, 2.2, 2.5))
        m.box((s * 0.8, 1.05, 3.52), (0.34, 0.18, 0.08), "head_lamp")
        m.box((s * 1.19, 1.9, 3.2), (0.08, 0.4, 0.16), "dark")  # mirrors
        m.box((s * 0.95, 1.3, -3.52), (0.16, 0.3, 0.06), "tail_lamp")
    front_back_panel(m, 3.506, -0.6, 0.6, 1.2, 1.6, "black", 1)
    m.box((0, 0.55, 3.5), (2.3, 0.3, 0.2), "dark")
    # the box body, with ribs
    m.box((0, 1.95, -1.1), (2.4, 1.9, 4.6), {"default": "truck_cargo", "bottom": "dark"})
    for k in range(6):
        z = -3.3 + k * 0.88
        m.box((0, 1.95, z), (2.44, 1.94, 0.06), "plane_grey")
    front_back_panel(m, -3.406, -1.1, 1.1, 1.1, 2.8, "plane_grey", -1)
    front_back_panel(m, -3.41, -0.02, 0.02, 1.1, 2.8, "dark", -1)
    for z in (2.4, -2.4):
        side_panel(m, 1.12, 0.2, 0.75, z - 0.6, z + 0.6, "black")
    return m


def car_wheel():
    """Unit wheel: 1 m across and 1 m wide on axis x; the templates scale it."""
    m = Mesh()
    wheel(m, (0, 0, 0), 0.5, 1.0)
    return m


def thin_wheel():
    """A motorbike or landing-gear wheel: 1 m across, 0.4 m wide (scaled by the template)."""
    m = Mesh()
    wheel(m, (0, 0, 0), 0.5, 0.4, sides=16, rim=0.7)
    return m


def motorbike():
    m = Mesh()
    m.box((0, 0.5, -0.02), (0.34, 0.34, 0.55), "engine")  # engine
    for k in range(3):
        m.box((0, 0.5 + (k - 1) * 0.1, 0.27), (0.38, 0.04, 0.05), "dark")  # cooling fins
    limb(m, (0, 0.5, 0.2), (0, 0.95, 0.5), 0.12, 0.1, "dark")  # frame spine
    limb(m, (0, 0.55, -0.2), (0, 0.0, -0.72), 0.06, 0.08, "dark", up=(1, 0, 0))  # swing arm (both sides)
    for s in (-1, 1):
        limb(m, (s * 0.1, 0.35, -0.15), (s * 0.1, 0.0, -0.72), 0.05, 0.06, "chrome", up=(1, 0, 0))
        limb(m, (s * 0.09, 0.0, 0.72), (s * 0.09, 1.05, 0.52), 0.05, 0.05, "chrome", up=(1, 0, 0))  # fork
    m.box((0, 0.85, 0.22), (0.4, 0.22, 0.6), "bike_blue", top_shrink=(0.12, 0.2))  # tank
    side_panel(m, 0.2, 0.84, 0.9, 0.0, 0.45, "white")
    m.box((0, 0.83, -0.38), (0.32, 0.1, 0.72), "black", top_shrink=(0.06, 0.1))  # seat
    m.box((0, 0.8, -0.82), (0.26, 0.12, 0.3), "bike_blue", top_shrink=(0.06, 0.1))  # tail
    m.box((0, 0.82, -0.98), (0.16, 0.07, 0.04), "tail_lamp")
    m.box((0, 0.38, -0.72), (0.16, 0.04, 0.5), "dark")  # rear mudguard
    m.box((0, 0.4, 0.7), (0.14, 0.04, 0.42), "bike_blue")  # front mudguard
    limb(m, (0.16, 0.35, 0.05), (0.2, 0.42, -0.8), 0.08, 0.08, "exhaust", up=(1, 0, 0))  # exhaust pipe
    m.box((0, 1.08, 0.52), (0.7, 0.04, 0.04), "dark")  # handlebar
    for s in (-1, 1):
        m.box((s * 0.33, 1.08, 0.52), (0.1, 0.06, 0.06), "black")  # grips
        m.box((s * 0.15, 0.42, -0.05), (0.14, 0.03, 0.05), "dark")  # foot pegs
    m.box((0, 1.0, 0.66), (0.2, 0.17, 0.1), "dark")
    front_back_panel(m, 0.715, -0.08, 0.08, 0.93, 1.07, "head_lamp", 1)
    m.box((0, 1.18, 0.6), (0.3, 0.14, 0.04), "glass_light")  # screen
    return m


def rider():
    """The bike's rider, seated and leaning to the bars; helmet, jacket, gloves, boots."""
    m = Mesh()
    hip, shoulder, head = (0, 0.98, -0.35), (0, 1.48, -0.05), (0, 1.72, 0.05)
    limb(m, hip, shoulder, 0.42, 0.26, "jacket")  # torso
    m.box((0, 1.25, -0.18), (0.44, 0.06, 0.3), "uniform_light")  # a reflective band
    m.ball(head, (0.15, 0.16, 0.17), "helmet", rings=4, segments=8,
           colour_of=lambda p: "glass" if p[2] > head[2] + 0.06 and abs(p[1] - head[1]) < 0.08 else "helmet")
    for s in (-1, 1):
        sh = (s * 0.22, 1.44, -0.05)
        elbow = (s * 0.28, 1.22, 0.22)
        hand = (s * 0.33, 1.1, 0.5)
        limb(m, sh, elbow, 0.11, 0.11, "jacket")
        limb(m, elbow, hand, 0.09, 0.09, "jacket")
        m.box(hand, (0.09, 0.09, 0.1), "black")
        knee = (s * 0.2, 0.98, 0.12)
        foot = (s * 0.17, 0.48, -0.02)
        limb(m, (s * 0.12, 0.98, -0.35), knee, 0.15, 0.15, "uniform")
        limb(m, knee, foot, 0.12, 0.12, "uniform")
        m.box((foot[0], foot[1], foot[2] + 0.04), (0.11, 0.1, 0.24), "boot")
    return m


def plane():
    m = Mesh()
    # fuselage: nose (orange) to tail (white), octagonal
    rings = [(4.0, 0.4, 0.25, 0.25), (3.7, 0.4, 0.62, 0.62), (2.6, 0.45, 0.72, 0.75), (0.0, 0.5, 0.72, 0.78),
             (-2.0, 0.6, 0.5, 0.55), (-3.8, 0.85, 0.14, 0.18)]
    loft(m, rings, 8, ["plane_orange", "plane_orange", "plane_white", "plane_white", "plane_white"])
    m.prism((0, 0.4, 4.05), "z", 0.16, 0.2, 8, "dark")  # spinner
    # canopy
    m.box((0, 1.22, 1.0), (0.9, 0.56, 1.9), {"default": "glass", "left": "glass_light", "right": "glass_light",
                                            "bottom": None}, top_shrink=(0.34, 1.0), top_shift=-0.15)
    # wings, tail plane, fin
    m.box((0, 0.5, 0.3), (10, 0.14, 1.6), {"default": "plane_white", "front": "plane_grey"}, top_shrink=(0.2, 0.5),
          top_shift=0.1)
    for s in (-1, 1):
        m.box((s * 4.6, 0.5, 0.3), (0.8, 0.16, 1.62), "plane_orange")  # wing tips
        m.box((s * 1.6, 0.45, 0.55), (0.4, 0.2, 0.8), "plane_grey")  # wing roots
    m.box((0, 0.75, -3.6), (3.4, 0.1, 0.9), "plane_white", top_shrink=(0.3, 0.3), top_shift=-0.1)
    m.box((0, 1.35, -3.55), (0.1, 1.3, 0.9), {"default": "plane_orange"}, top_shrink=(0, 0.5), top_shift=-0.2)
    # landing gear struts down to the wheels (nose at z 2.8, mains at x +-1.4 z -0.6, y -0.9)
    limb(m, (0, 0.0, 2.8), (0, -0.9, 2.8), 0.08, 0.08, "dark", up=(1, 0, 0))
    for s in (-1, 1):
        limb(m, (s * 0.6, 0.3, -0.6), (s * 1.4, -0.9, -0.6), 0.1, 0.14, "dark")
    m.box((0, 0.1, 0.2), (0.5, 0.1, 1.0), "plane_grey")  # belly
    return m


def propeller():
    m = Mesh()
    m.box((0, 0, 0), (2.2, 0.16, 0.05), "prop")
    m.box((0, 0, 0), (0.16, 2.2, 0.05), "prop")
    for s in (-1, 1):
        m.box((s * 1.02, 0, 0.01), (0.16, 0.17, 0.05), "plane_orange")
        m.box((0, s * 1.02, 0.01), (0.17, 0.16, 0.05), "plane_orange")
    return m


def helicopter():
    """The gang's helicopter: dark cabin with a wide screen, tail boom and fin, skids (the rotors are
    their own models)."""
    m = Mesh()
    rings = [(2.1, 1.0, 0.3, 0.35), (1.8, 1.1, 0.85, 0.8), (0.6, 1.2, 1.05, 0.95), (-0.7, 1.25, 0.95, 0.9),
             (-1.3, 1.4, 0.45, 0.45)]
    loft(m, rings, 8, ["glass", "black", "truck_dark", "truck_dark"])
    side_panel(m, 0.97, 0.95, 1.15, -0.6, 1.4, "siren_red")
    m.box((0, 1.55, 1.55), (1.3, 0.5, 0.5), {"default": "glass_light", "top": "truck_dark", "bottom": None},
          top_shrink=(0.5, 0.4), top_shift=-0.1)
    loft(m, [(-1.2, 1.45, 0.32, 0.32), (-4.2, 1.6, 0.14, 0.16)], 6, "truck_dark")  # tail boom
    m.box((0, 2.05, -4.1), (0.1, 1.0, 0.7), "siren_red", top_shrink=(0, 0.3), top_shift=-0.15)  # fin
    m.box((0, 1.6, -3.6), (1.4, 0.08, 0.4), "truck_dark")  # tail plane
    m.box((0, 2.3, 0.3), (0.6, 0.3, 1.0), "dark")  # engine housing
    m.prism((0, 2.5, 0.3), "y", 0.14, 0.3, 8, "chrome")  # rotor mast
    for s in (-1, 1):
        m.box((s * 0.8, 0.1, 0.4), (0.12, 0.1, 3.0), "black")  # skids
        for z in (-0.3, 1.1):
            limb(m, (s * 0.8, 0.12, z), (s * 0.55, 0.65, z), 0.08, 0.08, "black", up=(0, 0, 1))
    m.prism((0.22, 1.6, -4.3), "x", 0.12, 0.1, 6, "dark")  # tail rotor hub
    m.box((0.28, 1.6, -4.3), (0.04, 1.3, 0.16), "prop")  # tail rotor
    return m


def helicopter_rotor():
    m = Mesh()
    m.box((0, 0, 0), (9, 0.05, 0.3), "prop")
    m.box((0, 0, 0), (0.3, 0.05, 9), "prop")
    m.prism((0, 0.05, 0), "y", 0.25, 0.12, 8, "dark")
    return m


def jeep():
    """Orvex's garrison jeep: an open tub with a fold-flat screen, flat wings over the wheels, a roll
    bar, a spare wheel and a can on the tail. No maker's grille: a plain frame of flat bars."""
    m = Mesh()
    body, wing = "khaki", "truck_dark"
    m.box((0, 0.22, 0), (1.44, 0.16, 3.9), "dark")  # ladder frame under it all
    # the tub, open at the top, and the bonnet in front of it
    m.box((0, 0.56, -0.42), (1.7, 0.6, 2.46), {"default": body, "top": "black", "bottom": "dark"})
    m.box((0, 0.58, 1.36), (1.56, 0.52, 1.1), {"default": body, "bottom": "dark"}, top_shrink=(0.06, 0.04))
    side_panel(m, 0.85, 0.42, 0.47, -1.6, 0.78, wing)  # a rubbing strip along the tub
    for s in (-1, 1):
        # flat wings over the wheels, and the black arches under them
        m.box((s * 0.86, 0.78, 1.34), (0.26, 0.06, 1.04), wing)
        m.box((s * 0.86, 0.78, -1.25), (0.26, 0.06, 0.8), wing)  # ends with the tub
        side_panel(m, 0.85, 0.2, 0.5, 1.34 - 0.42, 1.34 + 0.42, "black")
        side_panel(m, 0.85, 0.2, 0.5, -1.34 - 0.42, -1.34 + 0.42, "black")
        m.box((s * 0.9, 0.3, -0.3), (0.12, 0.05, 1.3), "dark")  # side steps
        m.box((s * 0.55, 0.66, 1.93), (0.3, 0.16, 0.06), "head_lamp")  # square lamps
        m.box((s * 0.8, 0.66, 1.93), (0.1, 0.08, 0.05), "indicator")
        m.box((s * 0.7, 0.66, -1.67), (0.14, 0.14, 0.05), "tail_lamp")
        # the screen's posts and the roll bar's hoops
        limb(m, (s * 0.74, 0.86, 0.72), (s * 0.72, 1.38, 0.6), 0.06, 0.06, "dark")
        limb(m, (s * 0.74, 0.86, -1.02), (s * 0.7, 1.5, -1.02), 0.08, 0.08, "dark", up=(1, 0, 0))
        limb(m, (s * 0.7, 1.5, -1.02), (s * 0.7, 1.1, -1.55), 0.07, 0.07, "dark", up=(1, 0, 0))
        # two seats in the tub
        m.box((s * 0.38, 0.93, -0.2), (0.5, 0.14, 0.5), "black")
        m.box((s * 0.38, 1.14, -0.46), (0.5, 0.44, 0.1), "black")
        m.box((s * 0.86, 1.0, 0.72), (0.08, 0.12, 0.12), "dark")  # mirrors on the screen posts
    m.box((0, 1.5, -1.02), (1.44, 0.08, 0.08), "dark")
    # the screen: glass in a frame, leaning back
    m.hexa([(-0.72, 0.86, 0.7), (0.72, 0.86, 0.7), (0.72, 0.86, 0.74), (-0.72, 0.86, 0.74),
            (-0.7, 1.36, 0.58), (0.7, 1.36, 0.58), (0.7, 1.36, 0.62), (-0.7, 1.36, 0.62)],
           {"default": "glass", "front": "glass_light"})
    m.box((0, 1.38, 0.6), (1.5, 0.06, 0.08), "dark")
    # the front: a frame of flat horizontal bars between the lamps, a bumper with a winch drum
    front_back_panel(m, 1.915, -0.36, 0.36, 0.44, 0.8, "black", 1)
    for k in range(4):
        m.box((0, 0.48 + k * 0.09, 1.93), (0.72, 0.035, 0.04), body)
    m.box((0, 0.32, 2.02), (1.8, 0.16, 0.16), "dark")
    m.prism((0, 0.32, 2.12), "x", 0.08, 0.44, 8, "grey", "dark")
    for s in (-1, 1):
        m.box((s * 0.5, 0.36, 2.14), (0.06, 0.16, 0.1), "dark")  # tow hooks
    # the tail: bumper, spare wheel and a fuel can
    m.box((0, 0.32, -1.72), (1.76, 0.16, 0.14), "dark")
    m.prism((0.12, 0.74, -1.82), "z", 0.34, 0.24, 12, "tyre", "tyre")
    m.prism((0.12, 0.74, -1.945), "z", 0.21, 0.02, 12, "rim", "rim")
    m.box((-0.56, 0.7, -1.8), (0.3, 0.42, 0.16), wing)
    m.box((-0.56, 0.94, -1.8), (0.1, 0.06, 0.08), "dark")
    front_back_panel(m, -1.796, -0.2, 0.2, 0.25, 0.39, "white", -1)  # number plate on the bumper
    return m
