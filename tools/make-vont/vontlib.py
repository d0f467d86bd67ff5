"""Vont's own builders for scene and template files, on top of the shared contentlib
(tools/make-content): everything contentlib.build and contentlib.files offer, plus
Vont's transformation zones and vehicle props.

    from vontlib import *
    zone = transform_objective("Obj0_ToRobot", (60, 0.02, -5.25), "ToRobotTransform", 90)

Level pieces (parking spots, rings, gates, targets, enemies) are in vont_pieces.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))

from contentlib.build import *  # noqa: E402,F401,F403
from contentlib.build import marker, obj, part, trigger_box  # noqa: E402
from contentlib.files import CONTENT, ROOT, dumps, read_json, write_json, write_text  # noqa: E402,F401


# ---------------------------------------------------------------- objectives

def transform_zone(name, tag, pos, radius=5.0, color=(1.0, 0.55, 0.1, 0.35)):
    """A transformation zone: standing in it shows the matching transform button."""
    return obj(name, pos, components=[trigger_box((radius * 2, 4, radius * 2), (0, 2, 0))], tag=tag,
               children=[part("Ring", "cylinder", (0, 0.05, 0), (radius * 2, 0.02, radius * 2), list(color),
                              shadows=False),
                         part("Pillar", "cylinder", (0, 3, 0), (0.5, 3, 0.5), [1, 0.6, 0.1, 0.5], shadows=False)])


def transform_objective(name, pos, tag, yaw=0, active=False):
    """An objective completed by transforming inside its zone (the manager's transformation sequence)."""
    return obj(name, pos, (0, yaw, 0), components=[marker([1, 0.6, 0.1], 20)],
               children=[transform_zone("Zone", tag, (0, 0, 0))], active=active)


def visual(tree):
    """Only the meshes of a vehicle tree: a prop with no physics or behaviour."""
    o = {k: v for k, v in tree.items() if k in ("name", "active", "position", "rotation", "scale")}
    comps = [c for c in tree.get("components", []) if c["type"] == "MeshRenderer"]
    if comps:
        o["components"] = comps
    kids = [visual(c) for c in tree.get("children", []) if c.get("name") not in ("Arrow", "Audio")]
    if kids:
        o["children"] = kids
    return o
