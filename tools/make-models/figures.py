"""The figures: the police robot's parts (each in its joint's space) and the hub's person."""
from meshkit import Mesh
from shapes import limb


def robot_torso():
    """Around the spine joint: chest from 0.01 to 0.63 m above it."""
    m = Mesh()
    m.box((0, 0.36, 0), (0.82, 0.54, 0.46), {"default": "robot_blue"}, top_shrink=(-0.06, -0.02))  # chest widens up
    m.box((0, 0.06, 0), (0.6, 0.12, 0.38), "robot_dark")  # waist
    m.box((0, 0.44, 0.235), (0.6, 0.26, 0.02), "robot_silver")  # chest plate
    m.box((0.17, 0.46, 0.25), (0.14, 0.14, 0.02), "badge")
    m.box((-0.17, 0.46, 0.25), (0.14, 0.05, 0.02), "glass_light")  # vent
    m.box((-0.17, 0.40, 0.25), (0.14, 0.05, 0.02), "glass_light")
    m.box((0, 0.2, 0.235), (0.86, 0.07, 0.03), "robot_silver")  # belt stripe
    for s in (-1, 1):
        m.box((s * 0.47, 0.56, 0), (0.2, 0.16, 0.42), "robot_silver", top_shrink=(0.08, 0.12))  # shoulder pads
        m.box((s * 0.3, 0.66, -0.26), (0.12, 0.3, 0.1), "robot_dark")  # back exhausts
        m.box((s * 0.3, 0.83, -0.26), (0.13, 0.04, 0.11), "tail_lamp")
    m.box((0, 0.66, 0), (0.2, 0.08, 0.2), "robot_dark")  # neck
    return m


def robot_head():
    m = Mesh()
    m.box((0, 0.82, 0), (0.42, 0.32, 0.38), "robot_silver", top_shrink=(0.08, 0.06))
    m.box((0, 0.85, 0.19), (0.34, 0.09, 0.04), "visor")
    m.box((0, 0.74, 0.19), (0.2, 0.05, 0.03), "robot_dark")  # mouth grille
    for s in (-1, 1):
        m.box((s * 0.23, 0.84, 0), (0.06, 0.14, 0.16), "robot_blue")  # ear pieces
        m.box((s * 0.23, 1.0, -0.05), (0.02, 0.16, 0.02), "dark")  # antennae
    m.box((-0.07, 1.0, 0), (0.12, 0.07, 0.12), "siren_red")
    m.box((0.07, 1.0, 0), (0.12, 0.07, 0.12), "siren_blue")
    return m


def robot_arm(length):
    """Hangs from the shoulder joint: upper arm, elbow, forearm, fist."""
    m = Mesh()
    t = 0.22
    limb(m, (0, -0.02, 0), (0, -length * 0.48, 0), t, t, "robot_silver")
    m.box((0, -length * 0.5, 0), (t * 0.9, t * 0.5, t * 0.9), "robot_dark")
    limb(m, (0, -length * 0.52, 0), (0, -length * 0.92, 0), t * 1.05, t * 1.1, "robot_blue")
    m.box((0, -length * 0.98, 0.01), (t * 0.8, t * 0.6, t * 0.9), "robot_dark")
    return m


def robot_leg(length):
    """Hangs from the hip joint: thigh, knee pad, shin (the foot is its own part)."""
    m = Mesh()
    t = 0.26
    limb(m, (0, 0, 0), (0, -length * 0.48, 0), t, t, "robot_dark")
    m.box((0, -length * 0.5, 0.05), (t * 0.9, t * 0.7, t * 0.8), "robot_silver")
    limb(m, (0, -length * 0.52, 0), (0, -length * 0.9, 0), t * 1.1, t * 1.15, "robot_blue")
    m.box((0, -length * 0.7, t * 0.58), (t * 0.5, t * 0.4, 0.02), "robot_silver")
    return m


def robot_foot():
    m = Mesh()
    m.box((0, 0, 0), (0.28, 0.12, 0.4), {"default": "robot_blue", "bottom": "dark"}, top_shrink=(0.04, 0.14),
          top_shift=-0.04)
    m.box((0, -0.035, 0.2), (0.24, 0.05, 0.02), "robot_silver")
    return m


def robot_pelvis():
    m = Mesh()
    m.box((0, 0, 0), (0.52, 0.2, 0.3), "robot_dark", top_shrink=(-0.06, 0))
    m.box((0, 0, 0.155), (0.2, 0.12, 0.02), "robot_silver")
    return m


def robot_gun():
    m = Mesh()
    m.box((0, 0, -0.05), (0.14, 0.16, 0.5), "dark")
    m.prism((0, 0.02, 0.3), "z", 0.045, 0.3, 8, "black", "black")
    m.box((0, -0.1, -0.12), (0.08, 0.14, 0.1), "black")
    m.box((0, 0.1, -0.05), (0.05, 0.04, 0.25), "visor")
    return m


def person(top="uniform_light", trousers="uniform", hair="hair", cap="uniform", skin="skin"):
    """A person, feet at y 0, 1.8 m tall, facing +z: jacket, trousers, trainers, and a cap unless None.
    The hub's figure wears the police uniform; the city's walkers wear their own clothes."""
    m = Mesh()
    for s in (-1, 1):
        limb(m, (s * 0.11, 0.88, 0), (s * 0.11, 0.47, 0.02), 0.17, 0.18, trousers)
        limb(m, (s * 0.11, 0.47, 0.02), (s * 0.11, 0.1, 0), 0.14, 0.15, trousers)
        m.box((s * 0.11, 0.05, 0.05), (0.14, 0.1, 0.28), {"default": "white", "bottom": "dark"})
        limb(m, (s * 0.25, 1.42, 0), (s * 0.29, 1.12, 0.02), 0.11, 0.11, top)
        limb(m, (s * 0.29, 1.12, 0.02), (s * 0.3, 0.86, 0.06), 0.09, 0.09, top)
        m.box((s * 0.3, 0.8, 0.07), (0.08, 0.1, 0.09), skin)
    m.box((0, 0.95, 0), (0.36, 0.16, 0.22), trousers)  # hips
    m.box((0, 1.2, 0), (0.42, 0.5, 0.24), top, top_shrink=(-0.04, 0))  # jacket
    if cap:  # the uniform's zip and badge
        m.box((0, 1.2, 0.125), (0.04, 0.44, 0.01), "dark")
        m.box((0.1, 1.33, 0.125), (0.08, 0.08, 0.01), "badge")
    m.box((0, 1.47, 0), (0.1, 0.06, 0.1), skin)  # neck
    head = (0, 1.6, 0.01)
    m.ball(head, (0.11, 0.13, 0.12), skin, rings=4, segments=8,
           colour_of=lambda p: hair if p[2] < head[2] - 0.04 or (not cap and p[1] > head[1] + 0.02) else skin)
    if cap:
        m.box((0, 1.71, 0.0), (0.24, 0.07, 0.25), cap)
        m.box((0, 1.69, 0.15), (0.2, 0.02, 0.1), "black")  # peak
    for s in (-1, 1):
        m.box((s * 0.045, 1.62, 0.115), (0.03, 0.02, 0.01), "black")  # eyes
    return m


# The city's walkers: (top, trousers, hair)
WALKERS = [("shirt_red", "jeans", "hair"), ("shirt_blue", "khaki", "hair_fair"), ("shirt_yellow", "jeans", "hair"),
           ("shirt_green", "dark", "hair_fair"), ("shirt_purple", "jeans", "black")]


def gunman():
    """The gang's gunman: dark clothes and a balaclava with an eye slit (his gun is its own part)."""
    m = person("jacket", "dark", "black", cap=None, skin="black")
    m.box((0, 1.62, 0.09), (0.17, 0.05, 0.04), "skin")
    return m


def rifle():
    """The gunman's gun, held along +z from its grip."""
    m = Mesh()
    m.box((0, 0, 0.05), (0.08, 0.12, 0.5), "black")
    m.prism((0, 0.02, 0.42), "z", 0.03, 0.3, 6, "dark", "black")
    m.box((0, -0.1, 0.12), (0.05, 0.14, 0.06), "dark")  # magazine
    m.box((0, -0.02, -0.3), (0.07, 0.1, 0.25), "truck_dark")  # stock
    return m


def walker(i):
    top, trousers, hair = WALKERS[i % len(WALKERS)]
    return person(top, trousers, hair, cap=None)
