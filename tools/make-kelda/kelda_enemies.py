"""Kelda's walking robot enemy and its bullet, written as templates of the kelda bundle.

    templates/kelda/combat/enemy_robot.json    "EnemyRobot": patrols, chases and shoots the player's robot
    templates/kelda/combat/enemy_bullet.json   its bullet
    anim/kelda_enemy_robot.json                its animation controller
    anim/kelda_enemy_robot_walk.json           the robot's walk without the player's footstep events

The enemy wears the player robot's body (its bones, so the same clips move it) in a smuggler's
red. It walks on the level scene's navigation mesh between the manager's patrol points, takes
the player's robot for its target once it steps into its 20 m detection sphere, and shoots
from 14 m (its stopping distance 10 plus the shooting margin). Its health bar sits at the top
of the screen while it is alive. A robot is a kill objective: an objective whose only children
are robots completes once the last one is removed (each death shows the next).
"""
import copy as _copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-vont"))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import marker, obj, ref, sound  # noqa: E402
from contentlib.files import write_json  # noqa: E402
from contentlib.ui import TC, bar, label, rect  # noqa: E402
import make_vont  # noqa: E402

ROBOT = "templates/kelda/combat/enemy_robot.json"
BULLET = "templates/kelda/combat/enemy_bullet.json"
CONTROLLER = "anim/kelda_enemy_robot.json"
WALK = "anim/kelda_enemy_robot_walk.json"
ENEMY_RED = [1, 0.2, 0.2, 1]
PAINT = [1, 0.42, 0.36, 1]  # over the models' palette
HEALTH = 60
ROOT_ID = "enemyRobot"


def controller():
    """The parameters the robot's mind and health set, and the idle blend: "Idle" drifts between
    the variants 0 and 1 (maxIdleAnim 2), cross-fading the standing pose into a slower sway."""
    clip = lambda n: "anim/vont_robot_%s.json" % n
    idle_states = ["Idle", "IdleSway"]
    moving = [("Walk", "StartWalk"), ("Shoot", "Shoot"), ("Reload", "Reload"), ("Shocked", "Electricuted")]
    transitions = [{"to": "Dead", "conditions": [{"parameter": "Dead"}], "duration": 0.1},
                   {"from": "Idle", "to": "IdleSway", "conditions": [{"parameter": "Idle", "above": 0.5}],
                    "duration": 1.0},
                   {"from": "IdleSway", "to": "Idle", "conditions": [{"parameter": "Idle", "below": 0.5}],
                    "duration": 1.0}]
    for state, flag in moving:
        for start in idle_states + [s for s, _ in moving if s != state]:
            transitions.append({"from": start, "to": state, "conditions": [{"parameter": flag, "is": True}],
                                "duration": 0.15})
        transitions.append({"from": state, "to": "Idle", "conditions": [{"parameter": flag, "is": False}],
                            "duration": 0.2})
    return {
        "parameters": {"StartWalk": "bool", "Shoot": "bool", "Reload": "bool", "Electricuted": "bool",
                       "Move": "float", "Idle": "float", "Dead": "trigger"},
        "layers": [{
            "name": "Base", "default": "Idle",
            "states": [{"name": "Idle", "clip": clip("idle")},
                       {"name": "IdleSway", "clip": clip("idle"), "speed": 0.5},
                       {"name": "Walk", "clip": WALK, "speed": 1.3},
                       {"name": "Shoot", "clip": clip("aim")},
                       {"name": "Reload", "clip": clip("idle"), "speed": 2},
                       {"name": "Shocked", "clip": clip("idle"), "speed": 4},
                       {"name": "Dead", "clip": clip("dead")}],
            "transitions": transitions}]}


def walk():
    """The player robot's walk clip; its "LeftFoot"/"RightFoot" events are the player's footsteps."""
    clip = dict(make_vont.robot_clips()["vont_robot_walk"])
    clip.pop("events", None)
    clip["name"] = "EnemyRobotWalk"
    return clip


def painted(tree):
    """The body in the enemy's paint, its gun out."""
    t = _copy.deepcopy(tree)
    for c in t.get("components", []):
        if c["type"] == "MeshRenderer":
            c["material"]["color"] = list(PAINT)
    if t["name"] == "Gun":
        t.pop("active", None)
    if "children" in t:
        t["children"] = [painted(k) for k in t["children"]]
    return t


def health_canvas():
    """The robot's health on screen while it lives: its death switches the canvas off."""
    return obj("HealthCanvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720], "match": 0.5,
                                            "sortOrder": 1}], children=[
        # Under the level caption and the timer.
        label("Name", "SMUGGLER ROBOT", TC, (0, 118), (300, 28), 20),
        bar("Health", None, TC, (0, 146), (300, 16), ENEMY_RED[:3], max_value=HEALTH, value=HEALTH)])


def robot():
    body = painted(make_vont.robot()["children"][0])
    return {
        "name": "EnemyRobot", "id": ROOT_ID, "tag": "Enemy",
        "components": [
            {"type": "Animator", "controller": CONTROLLER},
            {"type": "Rigidbody", "mass": 120, "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "radius": 0.45, "height": 2.0, "center": [0, 1.0, 0]},
            {"type": "SphereCollider", "radius": 20, "isTrigger": True},
            {"type": "NavMeshAgent", "speed": 4, "acceleration": 8, "stoppingDistance": 10, "radius": 0.5},
            sound("sounds/gun_shot.wav", volume=0.6, spatial=True),
            {"type": "Kelda_EnemyRobotMover", "maxIdleAnim": 2},
            {"type": "Kelda_EnemyFireGroundedRobot", "enemyHealth": HEALTH, "mainCanvas": ref(ROOT_ID + "/HealthCanvas"),
             "healthSlider": ref(ROOT_ID + "/HealthCanvas/Health")},
            {"type": "Kelda_EnemyRobotShooter", "bulletParticle": {"template": BULLET},
             "bulletSpawnPoint": ref(ROOT_ID + "/Muzzle"), "bulletRate": 0.5, "gunSound": "sounds/gun_shot.wav",
             "isWalker": True, "isOnGround": True, "spine": ref(ROOT_ID + "/Body/Spine")},
            marker(ENEMY_RED, 18),
        ],
        "children": [body, obj("Muzzle", (0.55, 1.4, 1.0)), health_canvas()],
    }


def bullet():
    """A short tracer that flies straight at the aim point it was turned to."""
    return {"name": "EnemyRobotBullet", "scale": [0.25, 0.25, 0.8], "components": [
        {"type": "Rigidbody", "mass": 0.05, "useGravity": False, "continuousCollision": True},
        {"type": "SphereCollider", "radius": 0.12},
        {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": [1, 0.35, 0.2, 0.95]}},
        {"type": "Kelda_EnemyBulletMover", "Lifetime": 2, "Speed": 45, "damage": 5}]}


def write_all(script):
    for rel, tree in [(ROBOT, robot()), (BULLET, bullet()), (CONTROLLER, controller()), (WALK, walk())]:
        write_json("kelda/" + rel, tree, 4, script=script)
