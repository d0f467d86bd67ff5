"""Template copies load exactly like the pieces they stand for.

Every piece of Vont's set is built with parameters away from its defaults, written once
inline and once as a copy of its template (contentlib.copies.copy_of), and both scenes
are loaded by the game's own loader (the scene-dump program, named by the environment
variable SCENE_DUMP) in a copy of the content folder: the two trees must print the same.
The copies' refusals (what a copy cannot express) are checked without the loader.

    SCENE_DUMP=build/release/tools/scene-dump python3 -m unittest discover -s tools/make-content -p "*_test.py"
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "make-vont"))

import vont_pieces as vp  # noqa: E402
from contentlib.build import obj, part  # noqa: E402
from contentlib.copies import CopyError, copy_of  # noqa: E402
from contentlib.files import CONTENT  # noqa: E402

ROUTE = obj("Route", components=[{"type": "WaypointPath", "points": [[0, 0, 0], [0, 0, 10]]}])

# (piece, positional arguments, keyword arguments): every parameter a level varies.
CASES = [
    (vp.PARKING_BAY, ("Bay", (5, 0.02, 40), 90), {"size": (2.6, 4.0), "children": [obj("Extra")]}),
    (vp.PARKING_PAD, ("Pad", (5, 0.03, 40), 270), {"size": (3, 3, 3), "color": vp.CYAN, "children": [ROUTE]}),
    (vp.LOADING_PAD, ("Load", (-98, 1.73, 161), 90, 13.0), {"size": (3.4, 3.0, 7.0)}),
    (vp.REFUEL_STAND, ("Pump", (109, 0.02, -95.25), 180), {}),
    (vp.REFUEL_PAD, ("Fuel", (112.5, 0.03, -92.2), 30), {}),
    (vp.LANDING_BOX, ("Land", (222, 0.04, 60)), {"size": (32, 14, 150)}),
    (vp.LANDING_STRIP, ("Strip", (222, 0.04, -100), 10), {"length": 120, "approach": [(222, 8, -250), (222, 3, -180)]}),
    (vp.RING_BARS, ("Ring", (80, 1.6, -40), 21), {"radius": 10.0, "active": True}),
    (vp.RING_WIDE, ("Wide", (222, 20, 60), 33.5), {"active": True}),
    (vp.GATE, ("Gate", (80, 0.02, -62), 90), {"width": 10.0}),
    (vp.GATE_SMALL, ("Small", (-112.5, 0.03, -84), 45), {}),
    (vp.TARGET_MAST, ("Mast", (-20, 0.03, 190), 180), {}),
    (vp.TARGET_BOARD, ("Board", (-37.5, 0.4, 66), 90), {}),
    (vp.TRANSFORM_ZONE, ("Zone", (80.25, 0.02, 120), "RobToCarTransform", 270), {}),
    (vp.TRANSFORM_PAD, ("ZonePad", (-20, 0.03, 172), "RobToBikeTransform", (1, 0.5, 0.2)), {"children": [ROUTE]}),
    (vp.DRUM, ("Drum", (-101, 0.03, -75.5)), {"size": (1.0, 2.0, 1.0)}),
    (vp.DRUM_PLAIN, ("PlainDrum", (104.5, 0.3, -96)), {}),
    (vp.BARRIER, ("Barrier", (20, 0.5, -72)), {}),
    (vp.GUNMAN, ("Man", (-6, 0.03, 186), 200), {"health": 50, "active": True, "fire_rate": 0.5, "reach": 20}),
    (vp.GUNMAN_KHAKI, ("Khaki", (-52, 0.4, 52), 105), {}),
    (vp.GUNSHIP, ("Heli", (190, 2.3, 30), 180), {"health": 80, "active": True, "reach": 40}),
    (vp.GETAWAY_CAR, ("Car", (170, 0.03, 20), 90), {"health": 30, "active": True}),
]


class CopiesLoadLikeTheirPieces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dump = os.environ.get("SCENE_DUMP")
        if not cls.dump:
            raise unittest.SkipTest("SCENE_DUMP names no scene-dump program")
        cls.tmp = tempfile.mkdtemp(prefix="pieces-test-")
        cls.content = os.path.join(cls.tmp, "content")
        shutil.copytree(CONTENT, cls.content)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def write(self, rel, data):
        path = os.path.join(self.content, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(data, f)

    def load(self, rel):
        done = subprocess.run([self.dump, self.content, rel], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, rel + ": " + done.stderr)
        return [json.loads(line) for line in done.stdout.splitlines()]

    def assertSameTree(self, got, want, at="objects"):
        """Equal, numbers to a millionth: a copy renormalises its children's rotations."""
        if isinstance(want, float) or isinstance(got, float):
            self.assertAlmostEqual(got, want, places=6, msg=at)
        elif isinstance(want, dict) and isinstance(got, dict):
            self.assertEqual(sorted(got), sorted(want), at)
            for k in want:
                self.assertSameTree(got[k], want[k], at + "." + k)
        elif isinstance(want, list) and isinstance(got, list):
            self.assertEqual(len(got), len(want), at)
            for i, (g, w) in enumerate(zip(got, want)):
                self.assertSameTree(g, w, "%s[%d]" % (at, i))
        else:
            self.assertEqual(got, want, at)

    def test_every_piece(self):
        self.assertEqual(len({c[0].file for c in CASES}), len(vp.ALL), "a piece without a case")
        for piece, args, params in CASES:
            with self.subTest(piece=piece.file):
                self.write(piece.file, piece.template())
                inline = piece.tree(*args, **params)
                self.write("scenes/inline.json", {"objects": [inline]})
                self.write("scenes/copied.json", {"objects": [piece(*args, **params)]})
                self.assertSameTree(self.load("scenes/copied.json"), self.load("scenes/inline.json"))


BASE = obj("Base", components=[{"type": "BoxCollider", "isTrigger": True}],
           children=[part("Pad", "box", (0, 0, 0), (1, 1, 1), [1, 1, 1]), obj("Post"), obj("Post")])


def changed(**edits):
    tree = json.loads(json.dumps(BASE))
    for path, value in edits.items():
        at = tree
        keys = path.split(".")
        for k in keys[:-1]:
            at = at[int(k)] if k.isdigit() else at[k]
        last = keys[-1]
        if value is None:
            del at[last]
        else:
            at[int(last) if last.isdigit() else last] = value
    return tree


class CopiesRefuseWhatTheyCannotExpress(unittest.TestCase):
    def test_refusals(self):
        cases = [
            ("a child missing", changed(**{"children": BASE["children"][:1]}), "fewer children"),
            ("a child renamed", changed(**{"children.0.name": "Slab"}), "'Slab'"),
            ("a field left at its default", changed(**{"components.0.isTrigger": None}), "leaves"),
            ("a component removed", changed(**{"components": []}), "fewer components"),
            ("a changed child sharing its name", changed(**{"children.1.position": [1, 0, 0]}), "shares its name"),
            ("an added component of a type it has", changed(**{"components": BASE["components"] * 2}),
             "would merge"),
        ]
        for what, tree, message in cases:
            with self.subTest(what):
                with self.assertRaises(CopyError) as raised:
                    copy_of("templates/base.json", BASE, tree)
                self.assertIn(message, str(raised.exception))

    def test_an_unchanged_object_is_a_bare_copy(self):
        self.assertEqual(copy_of("templates/base.json", BASE, dict(BASE, id="b")),
                         {"template": "templates/base.json", "id": "b"})


if __name__ == "__main__":
    unittest.main()
