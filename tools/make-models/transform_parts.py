"""The parts of the transformation figure: the car's and robot's pieces stretched to the sizes of
the built-in box and capsule, so the transformation clips, which scale each part from one pose
to the next, place them as they placed those shapes."""
from meshkit import Mesh
import figures
import vehicles

UNIT_BOX = ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))
UNIT_TALL = ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5))  # a capsule's or cylinder's size


def chassis():
    return vehicles.police_car_lower(Mesh()).fitted(*UNIT_BOX)


def cabin():
    return vehicles.police_car_cabin(Mesh()).fitted(*UNIT_BOX)


def torso():
    return figures.robot_torso().fitted(*UNIT_BOX)


def head():
    return figures.robot_head().fitted(*UNIT_BOX)


def arm():
    return figures.robot_arm(0.62).fitted(*UNIT_TALL)


def leg():
    return figures.robot_leg(0.86).fitted(*UNIT_TALL)


def wheel():
    """The car wheel turned to stand on axis y, as a cylinder does."""
    return vehicles.car_wheel().mapped(lambda p: (p[1], p[0], p[2]), mirrors=True).fitted(*UNIT_TALL)


MODELS = {"fig_chassis": chassis, "fig_cabin": cabin, "fig_torso": torso, "fig_head": head, "fig_arm": arm,
          "fig_leg": leg, "fig_wheel": wheel}
