"""No free-roam pickup can be taken for a trail's coin.

    python3 -m unittest discover -s tools/make-vont -p "*_test.py"
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_free_roam  # noqa: E402


def look(template):
    """(mesh, rgb) of a template's visible part."""
    for child in template.get("children", []):
        for comp in child.get("components", []):
            if comp.get("type") == "MeshRenderer":
                return comp["mesh"], comp["material"]["color"][:3]
    raise AssertionError("%s has no look" % template["name"])


class PickupLooks(unittest.TestCase):
    def test_nothing_else_looks_like_the_coin(self):
        coin_mesh, coin_rgb = look(make_free_roam.TEMPLATES["coin"])
        for kind, template in make_free_roam.TEMPLATES.items():
            if kind == "coin":
                continue
            mesh, rgb = look(template)
            with self.subTest(kind=kind):
                # The same shape needs a colour a player tells apart at a glance.
                self.assertFalse(mesh == coin_mesh and math.dist(rgb, coin_rgb) < 0.4,
                                 "%s is a %s of %s, the coin a %s of %s" % (kind, mesh, rgb, coin_mesh, coin_rgb))


if __name__ == "__main__":
    unittest.main()
