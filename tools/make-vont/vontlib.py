"""Vont's own builders for scene and template files, on top of the shared contentlib
(tools/make-content): everything contentlib.build and contentlib.files offer, plus
`visual`, the meshes of a vehicle as a prop.

    from vontlib import *
    spot = obj("Spot", (5.25, 0, 60), components=[trigger_box((3, 3, 6))])

Level pieces (parking spots, zones, rings, gates, targets, hazards, enemies) are in vont_pieces.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))

from contentlib.build import *  # noqa: E402,F401,F403
from contentlib.files import CONTENT, ROOT, dumps, read_json, write_json, write_text  # noqa: E402,F401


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
