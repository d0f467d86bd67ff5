#!/usr/bin/env python3
"""Pictures of each model for docs/art.md: a scene per model, seen from the front quarter.

    python3 tools/make-models/showroom.py OUT_DIR [VONT_BINARY [CONTENT_DIR]]

Writes the scenes to a temporary folder and runs the game headless on each, on
CONTENT_DIR (default: content/; an older copy of it gives the "before" pictures).
A template of a game's bundle (templates/orvex/...) is drawn with the bundle the
build packed (build/<config>/bundles/orvex.bundle, beside VONT_BINARY's folder).
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# name: (template, camera position, camera rotation (pitch, yaw))
SHOTS = {
    "police_car": ("templates/kits/police_car.json", (4.6, 2.4, 5.2), (14, 220)),
    "sports_car": ("templates/kits/sports_car.json", (4.6, 2.2, 5.2), (14, 220)),
    "truck": ("templates/kits/truck.json", (7.5, 4.0, 8.5), (16, 220)),
    "motorbike": ("templates/kits/motorbike.json", (2.6, 1.8, 2.8), (14, 222)),
    "plane": ("templates/kits/plane.json", (8.5, 4.5, 9.5), (16, 220)),
    "robot": ("templates/kits/robot.json", (2.2, 1.9, 3.0), (8, 216)),
    "helicopter": ("templates/kits/helicopter_body.json", (7.0, 4.2, 8.0), (16, 220)),
    "police_car_rear": ("templates/kits/police_car.json", (-4.2, 2.6, -5.4), (16, 38)),
    "jeep": ("templates/orvex/vehicles/jeep.json", (4.6, 2.4, 5.2), (14, 220)),
    "jeep_rear": ("templates/orvex/vehicles/jeep.json", (-4.4, 2.8, -5.4), (18, 38)),
}
# Templates that come with a game's bundle: the bundle's name.
BUNDLES = {"templates/orvex/": "orvex"}


def scene(template, cam_pos, cam_rot):
    return {"name": "Showroom", "objects": [
        {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "Light", "intensity": 1.05, "shadows": True}]},
        {"name": "Ground", "scale": [100, 1, 100], "components": [
            {"type": "MeshRenderer", "mesh": "plane", "material": {"color": [0.45, 0.5, 0.45]}}]},
        {"name": "GroundCollider", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"template": template, "position": [0, 0.6, 0]},
        {"name": "Camera", "position": list(cam_pos), "rotation": [cam_rot[0], cam_rot[1], 0],
         "components": [{"type": "Camera", "fieldOfView": 45}]}]}


def main():
    out = os.path.abspath(sys.argv[1])
    binary = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "release", "app", "vont")
    content = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(ROOT, "content")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, (template, pos, rot) in SHOTS.items():
            path = os.path.join(tmp, name + ".json")
            with open(path, "w") as f:
                json.dump(scene(template, pos, rot), f)
            bundle = [["--bundle", os.path.join(os.path.dirname(os.path.dirname(binary)), "bundles", b + ".bundle")]
                      for prefix, b in BUNDLES.items() if template.startswith(prefix)]
            subprocess.run([binary, "--headless", "--content", content, "--scene", path,
                            "--seconds", "1.2", "--screenshot", "1.1:" + os.path.join(out, name + ".png")]
                           + (bundle[0] if bundle else []), check=True, stdout=subprocess.DEVNULL)
            print(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
