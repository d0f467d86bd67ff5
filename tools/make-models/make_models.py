#!/usr/bin/env python3
"""Writes the low-poly models of the vehicles and figures and points the templates at them.

    python3 tools/make-models/make_models.py

Outputs:
    content/models/*.glb, content/models/palette.png      vehicles, wheels, robot parts, walkers,
                                                           the transformation figure's parts
    content/main/models/*.glb, palette.png                the main bundle's: the hub's figure and
                                                           showroom cars, Vont's menu car and robot
    content/orvex/models/*.glb                            the orvex bundle's: its jeep (drawn with the
                                                           core content's palette, which the bundle
                                                           runs mounted over)
    content/templates/kits/*.json                          their visual children (see below)
    content/main/scenes/hub.json                           the figure's and showroom cars' meshes

Each model is one mesh coloured from the palette picture (docs/art.md). Only the
kit templates' visual children change: colliders, wheel objects, names and the
hierarchy stay as they are, so physics is the same. The Vont vehicles and robot
(tools/make-vont/make_vont.py) build on these templates and these models.
Python 3 standard library only; deterministic.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
import figures  # noqa: E402
import transform_parts  # noqa: E402
import vehicles  # noqa: E402
from meshkit import palette_pixel, palette_size  # noqa: E402
from pngfile import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PALETTE = "models/palette.png"

MODELS = {
    "police_car": vehicles.police_car, "sports_car": vehicles.sports_car, "truck": vehicles.truck,
    "wheel": vehicles.car_wheel, "thin_wheel": vehicles.thin_wheel, "motorbike": vehicles.motorbike,
    "rider": vehicles.rider, "plane": vehicles.plane, "propeller": vehicles.propeller,
    "helicopter": vehicles.helicopter, "helicopter_rotor": vehicles.helicopter_rotor,
    "robot_torso": figures.robot_torso, "robot_head": figures.robot_head, "robot_pelvis": figures.robot_pelvis,
    "robot_arm": lambda: figures.robot_arm(0.62), "robot_leg": lambda: figures.robot_leg(0.86),
    "robot_foot": figures.robot_foot, "robot_gun": figures.robot_gun,
    **{"walker_%d" % i: (lambda i=i: figures.walker(i)) for i in range(len(figures.WALKERS))},
    "gunman": figures.gunman, "rifle": figures.rifle,
    **transform_parts.MODELS,
}
# The main bundle: the hub's figure and its three showroom cars, and the patrol car and robot of
# Vont's menu showroom (a bundle scene draws only the bundle's own files).
MAIN_MODELS = {"person": figures.person, "police_car": vehicles.police_car, "wheel": vehicles.car_wheel,
               **{k: v for k, v in MODELS.items() if k.startswith("robot_")},
               "hub_car_1": lambda: vehicles.police_car("stripe_blue", "dark", "white"),
               "hub_car_2": lambda: vehicles.police_car("plane_orange", "dark", "white")}
# The orvex bundle's own: tools/make-orvex's jeep template draws it.
ORVEX_MODELS = {"jeep": vehicles.jeep}


def renderer(model):
    return {"type": "MeshRenderer", "meshFile": "models/%s.glb" % model, "material": {"texture": PALETTE}}


def visual(name, model, pos=(0, 0, 0), rot=None, scale=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    o["components"] = [renderer(model)]
    return o


def write_models():
    w, h = palette_size()
    for folder, models, palette in (("models", MODELS, True), ("main/models", MAIN_MODELS, True),
                                    ("orvex/models", ORVEX_MODELS, False)):
        os.makedirs(os.path.join(CONTENT, folder), exist_ok=True)
        if palette:
            write_png(os.path.join(CONTENT, folder, "palette.png"), w, h, palette_pixel)
        for name, make in models.items():
            n = make().write(os.path.join(CONTENT, folder, name + ".glb"))
            print("%s/%s.glb: %d triangles" % (folder, name, n))


# ---------------------------------------------------------------- templates

def wheel_visuals(wheel, model, width):
    """A wheel object's children: the tyre model sized to the wheel's radius."""
    d = 2 * next(c for c in wheel["components"] if c["type"] == "CarWheel")["radius"]
    wheel["children"] = [visual("Tyre", model, scale=(width, d, d))]


def car_body(name, model, keep=()):
    def patch(t):
        body = next(c for c in t["children"] if c["name"] == "Body")
        kept = [c for c in body["children"] if c["name"] in keep]
        body["children"] = [visual("Shell", model)] + kept
        for c in t["children"]:
            if any(k["type"] == "CarWheel" for k in c.get("components", [])):
                wheel_visuals(c, "wheel", 0.28 if name != "truck" else 0.34)
    return patch


def patch_police(t):
    car_body("police_car", "police_car", keep=("SirenRed", "SirenBlue"))(t)
    body = next(c for c in t["children"] if c["name"] == "Body")
    for c in body["children"]:
        if c["name"].startswith("Siren"):  # lamps standing on the light bar's base
            c["position"][1] = 1.55
            c["scale"] = [0.5, 0.14, 0.28]


def patch_bike(t):
    body = next(c for c in t["children"] if c["name"] == "Body")
    body["children"] = [visual("Frame", "motorbike"), visual("Rider", "rider")]
    for c in t["children"]:
        if any(k["type"] == "CarWheel" for k in c.get("components", [])):
            wheel_visuals(c, "thin_wheel", 0.42)


def patch_plane(t):
    body = next(c for c in t["children"] if c["name"] == "Body")
    body["children"] = [visual("Fuselage", "plane"), visual("Prop", "propeller", (0, 0.4, 4.18))]
    for c in t["children"]:
        if any(k["type"] == "CarWheel" for k in c.get("components", [])):
            wheel_visuals(c, "thin_wheel", 0.5)


# The robot template's parts, placed as the Vont robot's joints hold them (spine at 1.0, hips at 0.9,
# shoulders 0.55 above the spine).
ROBOT_PARTS = [("Pelvis", "robot_pelvis", (0, 0.95, 0)), ("Torso", "robot_torso", (0, 1.0, 0)),
               ("Head", "robot_head", (0, 1.0, 0)), ("ArmL", "robot_arm", (-0.53, 1.55, 0)),
               ("ArmR", "robot_arm", (0.53, 1.55, 0)), ("LegL", "robot_leg", (-0.19, 0.9, 0)),
               ("LegR", "robot_leg", (0.19, 0.9, 0)), ("FootL", "robot_foot", (-0.19, 0.04, 0.08)),
               ("FootR", "robot_foot", (0.19, 0.04, 0.08))]


def patch_robot(t):
    body = next(c for c in t["children"] if c["name"] == "Body")
    body["children"] = [visual(n, m, p) for n, m, p in ROBOT_PARTS]


def patch_helicopter(t):
    body = next(c for c in t["children"] if c["name"] == "Body")
    body["children"] = [visual("Cabin", "helicopter"), visual("Rotor", "helicopter_rotor", (0, 2.66, 0.3))]


PATCHES = {"police_car": patch_police, "sports_car": car_body("sports_car", "sports_car"),
           "truck": car_body("truck", "truck"), "motorbike": patch_bike, "plane": patch_plane,
           "robot": patch_robot, "helicopter_body": patch_helicopter}


def patch_templates():
    for name, patch in PATCHES.items():
        path = os.path.join(CONTENT, "templates", "kits", name + ".json")
        with open(path) as f:
            t = json.load(f)
        patch(t)
        with open(path, "w") as f:
            json.dump(t, f, indent=1)
        print("templates/kits/%s.json" % name)


def objects_of(tree):
    stack = list(tree["objects"])
    while stack:
        o = stack.pop()
        yield o
        stack.extend(o.get("children", []))


HUB_CARS = {"car0": "police_car", "car1": "hub_car_1", "car2": "hub_car_2"}


def patch_hub():
    """The hub (content/main/scenes/hub.json): the figure and the showroom cars draw the models."""
    path = os.path.join(CONTENT, "main", "scenes", "hub.json")
    with open(path) as f:
        src = f.read()
    hub = json.loads(src)
    for o in objects_of(hub):
        if o.get("id") == "player":
            body = next(c for c in o["children"] if c["name"] == "Body")  # child 1: moved to the car on getting out
            figure = next(c for c in body["children"] if c["name"] == "Figure")  # beside the car, not in it
            figure.update(scale=[1, 1, 1], components=[renderer("person")])
        if o.get("id") in ("car0", "car1", "car2"):
            for c in o["children"]:
                if c["name"] == "Body":
                    c.update(position=[0, 0.38, 0], scale=[1, 1, 1], components=[renderer(HUB_CARS[o["id"]])])
                elif c["name"] == "Cabin":
                    c["active"] = False
                elif c["name"] == "Light Bar":
                    c.update(position=[0, 1.93, -0.2], scale=[1.1, 0.12, 0.28])
                elif c["name"].startswith("Wheel"):
                    c.update(scale=[0.28, 0.76, 0.76], rotation=[0, 0, 0], components=[renderer("wheel")])
    with open(path, "w") as f:
        f.write(json.dumps(hub, indent=1) + ("\n" if src.endswith("\n") else ""))
    print("main/scenes/hub.json")


if __name__ == "__main__":
    write_models()
    patch_templates()
    patch_hub()
