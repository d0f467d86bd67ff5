"""The free-roam lane check refuses furniture by a driving lane and lets the rest be.

    python3 -m unittest discover -s tools/make-vont -p "*_test.py"
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import free_roam_lanes as lanes  # noqa: E402


def solid(name, pos, scale, collider=None):
    return {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": "box"}, collider or {"type": "BoxCollider"}]}


def city(*objects):
    return {"name": "VontCity", "children": [{"name": "Props", "children": list(objects)}]}


POLE = (0.16, 4.2, 0.16)
AVENUE = [((5.25, -157.0), (5.25, 157.0))]   # the avenue's outer lane, north-bound
DIAGONAL = [((0.0, -60.0), (5.25, -20.0))]   # a coin trail's leg from its marker


class LaneCheck(unittest.TestCase):
    def test_what_is_refused(self):
        cases = [  # (what, object, lanes, refused)
            ("a pole at the kerb, 2.4 m off the lane", solid("Pole", (7.7, 2.25, 40), POLE), AVENUE, True),
            ("a pole at the back of the pavement", solid("Pole", (9.6, 2.25, 40), POLE), AVENUE, False),
            ("a pole beside a trail's slanting leg", solid("Pole", (4.0, 2.25, -40), POLE), DIAGONAL, True),
            ("a pole just past the end of a lane", solid("Pole", (5.25, 2.25, 160), POLE), AVENUE, True),
            ("a pole well past the end", solid("Pole", (5.25, 2.25, 161), POLE), AVENUE, False),
            ("a beam over the road", solid("Beam", (5.25, 8.9, 40), (0.35, 0.22, 2.6)), AVENUE, False),
            ("a building by the lane", solid("Block", (12.0, 10, 40), (8, 20, 30)), AVENUE, False),
            ("a trigger in the lane", solid("Zone", (5.25, 1, 40), (2, 2, 2), {"type": "BoxCollider", "isTrigger": True}),
             AVENUE, False),
            ("a tree crown reaching over the lane", solid("Crown", (7.0, 4, 40), (3, 3, 3), {"type": "SphereCollider"}),
             AVENUE, False),
            ("a bench turned across the pavement", dict(solid("Bench", (9.6, 0.4, 40), (0.4, 0.5, 3.0)),
                                                        rotation=[0, 90, 0]), AVENUE, True),
        ]
        for what, o, driving, refused in cases:
            with self.subTest(what):
                if refused:
                    with self.assertRaisesRegex(ValueError, "Props/" + o["name"]):
                        lanes.check_lanes_clear(city(o), {}, driving)
                else:
                    lanes.check_lanes_clear(city(o), {}, driving)

    def test_moved_posts_and_groups_are_checked_where_the_moves_put_them(self):
        pole = solid("Pole", (7.7, 2.25, 40), POLE)
        crane = {"name": "Crane", "children": [solid("Leg", (5.0, 14, 100), (1.2, 28, 1.2))]}
        tree = city(pole, crane)
        with self.assertRaises(ValueError):
            lanes.check_lanes_clear(tree, {"Props/Crane": {"position": [6, 0, 0]}}, AVENUE)
        lanes.check_lanes_clear(tree, {"Props/Pole": {"position": [9.6, 2.25, 40]},
                                       "Props/Crane": {"position": [6, 0, 0]}}, AVENUE)

    def test_posts_move_to_the_back_of_the_pavement_with_their_heads(self):
        tree = {"name": "VontCity", "children": [{"name": "Props", "children": [
            {"name": "StreetLights", "children": [solid("L0", (7.9, 4.65, 22.25), POLE),
                                                  solid("L0_Head", (6.7, 9.05, 22.25), (0.35, 0.22, 2.6)),
                                                  solid("L10_Head", (-6.7, 9.05, 30), (0.35, 0.22, 2.6))]},
            {"name": "TrafficLights", "children": [solid("S0", (-67.3, 2.25, -67.3), POLE)]}]}]}
        moves = lanes.furniture_moves(tree)
        self.assertEqual(moves["Props/StreetLights/L0"]["position"], [9.6, 4.65, 22.25])
        self.assertEqual(moves["Props/StreetLights/L0_Head"]["position"], [8.4, 9.05, 22.25])
        self.assertNotIn("Props/StreetLights/L10_Head", moves, "a head moves only with its own post")
        self.assertEqual(moves["Props/TrafficLights/S0"]["position"], [-65.4, 2.25, -65.4])


if __name__ == "__main__":
    unittest.main()
