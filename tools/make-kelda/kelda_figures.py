"""Kelda's transformation figures: one set of parts that the clips pose as the robot or as one
of the two patrol cars, the Ford and the GTR (names of the forms only: both cars are drawn
from our own parts and carry no maker's badge or likeness).

    figure("RobToFord", "robot", FORD)    # a figure whose trigger is named like the object
    write_clips()                         # anim/kelda_*.json in the kelda bundle

Each of the four figures has an animation controller with the triggers "RobToFord",
"FordToRob", "RobToGTR" and "GTRToRob"; every clip ends with "StopCarTransformation", which
Kelda_TransformationScript turns into the hand-over to the new form. The poses and the
part models are the Vont figure's (tools/make-vont/make_vont.py): one transformation look
for the robots of both games.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-vont"))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import obj, part, sound  # noqa: E402
from contentlib.files import write_json  # noqa: E402
import make_vont  # noqa: E402

BUNDLE = "kelda/"
CONTROLLER = "anim/kelda_transform.json"
# The figure colours: the Ford in police blue, the GTR in red, the robot's parts as drawn.
FORD = [0.55, 0.7, 1.0]
GTR = [0.95, 0.3, 0.25]
# trigger, from pose, to pose, clip file
FIGURES = [("RobToFord", "robot", "car", "kelda_robot_to_ford"),
           ("FordToRob", "car", "robot", "kelda_ford_to_robot"),
           ("RobToGTR", "robot", "car", "kelda_robot_to_gtr"),
           ("GTRToRob", "car", "robot", "kelda_gtr_to_robot")]
END_EVENT = "StopCarTransformation"


def clips():
    out = {}
    states = [{"name": "Hold", "clip": "anim/kelda_figure_hold.json"}]
    transitions = []
    for trigger, frm, to, name in FIGURES:
        out[name] = make_vont.transform_clip(trigger, frm, to, END_EVENT)
        states.append({"name": trigger, "clip": "anim/%s.json" % name})
        transitions.append({"to": trigger, "conditions": [{"parameter": trigger}], "duration": 0})
    out["kelda_figure_hold"] = make_vont.clip("Hold", 0.5, [], loop=True)
    out["kelda_transform"] = {"parameters": {f[0]: "trigger" for f in FIGURES},
                              "layers": [{"name": "Base", "default": "Hold", "states": states,
                                          "transitions": transitions}]}
    return out


def write_clips(script):
    for name, data in clips().items():
        write_json(BUNDLE + "anim/%s.json" % name, data, 4, script=script)


def figure(name, start_pose, tint, camera=None, oid=None):
    """A figure in `start_pose` ("robot" or "car"); `camera` is an optional camera object shown
    with it (the level's figures carry one; the menu's show is seen by the menu camera)."""
    parts = []
    for p in make_vont.FIG_PARTS:
        pos, rot, scale = make_vont.POSES[start_pose][p]
        m = make_vont.model(p, make_vont.FIG_MODEL.get(p, "fig_wheel"), pos, rot=rot, scale=scale)
        if p in ("Chassis", "Cabin"):
            m["components"][0]["material"]["color"] = list(tint) + [1]
        parts.append(m)
    glow = part("Glow", "cylinder", (0, 0.03, 0), (5, 0.02, 5), [0.3, 0.8, 1, 0.35], shadows=False)
    kids = [obj("Parts", children=parts), glow] + ([camera] if camera else [])
    return obj(name, oid=oid, active=False, components=[
        {"type": "Animator", "controller": CONTROLLER},
        {"type": "Kelda_TransformationScript"},
        sound("sounds/transform.wav", volume=0.9, play_on_awake=True)], children=kids)


def tint_of(trigger):
    return FORD if "Ford" in trigger else GTR
