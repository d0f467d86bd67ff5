"""Map building blocks: waypoint loops keep to the right-hand lane and face on to the
next point; slabs put their top where asked; shapes count what they made."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentlib.mapkit import MapShapes, waypoint_loop  # noqa: E402


class WaypointLoops(unittest.TestCase):
    def test_a_clockwise_square_keeps_right_and_faces_the_next_point(self):
        shapes = MapShapes()
        # Clockwise seen from above (X east, Z north): north, east, south, west.
        loop = waypoint_loop(shapes, "Loop", [(0, 0), (0, 100), (100, 100), (100, 0)], lane=5, top=0.02)
        points = [(p["position"][0], p["position"][2], p.get("rotation", [0, 0, 0])[1]) for p in loop["children"]]
        # Turning right at every corner, the right-hand lane runs inside the square.
        self.assertEqual(points, [(5, 5, 0), (5, 95, 90), (95, 95, 180), (95, 5, 270)])
        self.assertEqual([p["name"] for p in loop["children"]], ["P00", "P01", "P02", "P03"])
        self.assertEqual(shapes.count["markers"], 4)

    def test_straight_through_a_junction_stays_in_lane(self):
        loop = waypoint_loop(MapShapes(), "Loop", [(0, 0), (0, 50), (0, 100), (-100, 100), (-100, 0)], lane=3, top=0)
        self.assertEqual(loop["children"][1]["position"], [3.0, 0.0, 50.0])  # heading north: right is east


class Shapes(unittest.TestCase):
    def test_slab_top_and_texture_folder(self):
        shapes = MapShapes("game/map/")
        s = shapes.slab("Quay", 0, 0, 40, 10, 1.5, (1, 1, 1), thickness=0.5, tex="concrete.png", tscale=(4, 1))
        self.assertEqual(s["position"], [20.0, 1.25, 5.0])
        self.assertEqual(s["scale"], [40.0, 0.5, 10.0])
        self.assertEqual(s["components"][0]["material"]["texture"], "game/map/concrete.png")
        paint = shapes.box("Line", (0, 0, 0), (1, 1, 1), (1, 1, 1), collider=None)
        self.assertEqual([c["type"] for c in paint["components"]], ["MeshRenderer"])
        self.assertEqual(shapes.count, {"renderers": 2, "colliders": 1, "markers": 0})


if __name__ == "__main__":
    unittest.main()
