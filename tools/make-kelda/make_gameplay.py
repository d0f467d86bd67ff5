#!/usr/bin/env python3
"""Writes Kelda's level scene, its forms and its levels into the kelda bundle.

    python3 tools/make-kelda/make_gameplay.py

Outputs (content/kelda/):
    scenes/kelda_gameplay.json        "Kelda_GamePlay": the manager object, the map, the camera rigs,
                                      the transformation figures, the HUD and one copy per level
    templates/kelda/vehicles/*.json   the forms (kelda_vehicles.py)
    templates/kelda/fx/*.json         the blast and the missile
    templates/kelda/levels/*.json     the levels (kelda_levels.py)

A robot inside a level gets its links to the scene's HUD and camera through overrides that
this script writes (it walks each level template for Kelda_PlayerController). See
docs/kelda-levels.md. Python 3 standard library only; deterministic.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import copy, obj, ref, sound  # noqa: E402
from contentlib.files import CONTENT, write_json  # noqa: E402
import kelda_enemies  # noqa: E402
import kelda_figures  # noqa: E402
import kelda_hud  # noqa: E402
import kelda_levels  # noqa: E402
import kelda_pieces  # noqa: E402
import kelda_vehicles  # noqa: E402
import make_vont  # noqa: E402  (the traffic loop, on the path kelda_vehicles puts it)

SCENE = "kelda/scenes/kelda_gameplay.json"
MAP = "templates/kelda/map.json"
WATER_ZONES = ["Basin", "North", "South", "West", "East"]
WATER_Y = -1.6
# The figures in the manager's order: 0 robot to Ford, 1 Ford to robot, 2 robot to GTR, 3 GTR to robot.
FIGURE_IDS = ["fig" + f[0] for f in kelda_figures.FIGURES]


def robot_paths(tree, path=""):
    """Paths (from a level root) of the objects that carry Kelda_PlayerController, through copies."""
    found = []
    for c in tree.get("children", []):
        sub, name = c, c.get("name")
        if "template" in c:
            with open(os.path.join(CONTENT, "kelda", c["template"])) as f:
                sub = json.load(f)
            name = c.get("name", sub.get("name"))
        if any(x["type"] == "Kelda_PlayerController" for x in sub.get("components", [])):
            found.append(path + name)
        found += robot_paths(sub, path + name + "/")
    return found


ROBOT_LINKS = {"mainCam": "robot_cam", "crossHair": "crossHair", "fireButton": "fireButton",
               "missileButton": "missileButton", "handSwipeImg": "handSwipe", "shootingModeBtn": "shootingModeBtn"}


def level_copy(n):
    rel = kelda_levels.rel(n)
    with open(os.path.join(CONTENT, "kelda", rel)) as f:
        tree = json.load(f)
    overrides = {}
    for p in robot_paths(tree):
        links = {"type": "Kelda_PlayerController"}
        links.update({k: ref(v) for k, v in ROBOT_LINKS.items()})
        overrides[p] = {"components": [links, {"type": "ThirdPersonUserControl", "cameraRig": ref("robot_cam")}]}
    return copy(rel, name="Level%02d" % n, oid="level%02d" % n, active=False, overrides=overrides or None)


def camera_rig(name, comps, children=None, cam=True):
    c = list(comps)
    if cam:
        c += [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 1600}, {"type": "AudioListener"}]
    return obj(name, (-65, 8, -130), oid=name, active=False, components=c, children=children)


def the_map():
    """The harbour map; its water zones end the level when a car or the robot falls in."""
    water = {"type": "Kelda_WaterScript", "blast": kelda_vehicles.BLAST}
    return copy(MAP, name="Map", oid="map",
                overrides={"WaterZones/" + z: {"components": [water]} for z in WATER_ZONES})


def traffic():
    """Cars driving the map's two waypoint loops round the town blocks (Vont's traffic, on Kelda's loops)."""
    with open(os.path.join(CONTENT, "kelda", MAP)) as f:
        the_map = json.load(f)
    loops = next(c for c in the_map["children"] if c["name"] == "Waypoints")["children"]
    out = []
    for loop in loops:
        points = [(p["position"][0], p["position"][2]) for p in loop["children"]]
        tree = make_vont.traffic_loop(loop["name"], points, 2, 8)
        for car in tree["children"][1]["children"]:
            for c in car["components"]:
                if c["type"] == "Vont_WayPoints":
                    c["type"] = "Kelda_WayPoints"
        out.append(tree)
    return obj("Traffic", children=out)


def manager():
    return obj("GameManager", oid="manager", components=[
        {"type": "Kelda_GameManager", "levels": ref("levels"),
         "controllers": [ref("robotControls"), ref("carControls"), ref("shipControls"), ref("planeControls")],
         "robotJoystick": ref("robotJoystick"), "planeJoystick": ref("planeJoystick"),
         "tarv_cam": ref("tarv_cam"), "robot_cam": ref("robot_cam"), "ship_cam": ref("ship_cam"),
         "plane_cam": ref("plane_cam"),
         "robToFordBtn": ref("robToFordBtn"), "fordToRobBtn": ref("fordToRobBtn"), "robToGTRBtn": ref("robToGTRBtn"),
         "gtrToRobBtn": ref("gtrToRobBtn"), "transformations": [ref(i) for i in FIGURE_IDS],
         "enemyWayPoints": ref("map/PatrolPoints"), "miniMap": ref("minimap"), "levelnoText": ref("levelCaptionText"),
         "playerHealthSlider": ref("healthPanel"), "playerHealth": 100, "HealthSlider": ref("healthBar"),
         "policeSiren": ref("siren"), "blast": kelda_vehicles.BLAST},
        {"type": "Kelda_UIManager",
         "UIScreens": [ref("pnlPause"), ref("pnlWin"), ref("pnlLose"), ref("pnlLoading")],
         "stopAudios": [ref("harbourHum")], "gameWinAudio": "sounds/win.wav", "gameLoseAudio": "sounds/lose.wav",
         "nextLevelBtn": ref("nextLevelBtn"), "rewardTxt": ref("rewardText"), "StartingStory": ref("storyBox"),
         "StoryText": ref("storyText"), "instructionBox": ref("instructionBox"), "textbox": ref("instructionText"),
         "totalLevels": 12, "shipAccelSlider": ref("shipThrottle"),
         "winStars": [ref(oid) for oid in kelda_hud.WIN_STAR_IDS]},
        {"type": "Kelda_LevelTimer", "slider": ref("timerBar")},
        sound("sounds/button_click.wav", volume=0.8)])


def figures():
    out = []
    for (trigger, start, _, _), oid in zip(kelda_figures.FIGURES, FIGURE_IDS):
        cam = obj("FigureCam", (-3, 9, -4.5), (55, 34, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "nearClip": 0.3, "farClip": 900}, {"type": "AudioListener"}])
        out.append(kelda_figures.figure(trigger, start, kelda_figures.tint_of(trigger), cam, oid))
    return obj("Transformations", children=out)


def scene(level_count):
    objects = [
        obj("Sun", rot=(48, 40, 0), components=[{"type": "Light", "color": [1, 0.95, 0.88], "intensity": 1.15,
                                                 "shadows": True, "shadowStrength": 0.6, "shadowDistance": 90}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.42, 0.45, 0.52], "fog": True,
                                 "fogColor": [0.7, 0.8, 0.9, 1], "fogStart": 200, "fogEnd": 1100,
                                 "skyTopColor": [0.2, 0.42, 0.78], "skyHorizonColor": [0.74, 0.84, 0.94],
                                 "skyGroundColor": [0.5, 0.6, 0.66]}]),
        the_map(),
        obj("PoliceSiren", oid="siren", components=[sound("sounds/siren.wav", loop=True, volume=0.45,
                                                          play_on_awake=True, enabled=False)]),
        obj("HarbourHum", oid="harbourHum", components=[sound("sounds/engine_hum.wav", loop=True, volume=0.1,
                                                              play_on_awake=True, pitch=0.5)]),
        manager(),
        # A player stranded upside down, in the sea or out of the world is put back where it stood.
        obj("Recovery", oid="fader", components=[{"type": "ScreenFader"}, {
            "type": "PlayerRecovery", "fader": ref("fader"), "waterLevel": WATER_Y, "worldFloor": -30}]),
        camera_rig("tarv_cam", [{"type": "CarCamera", "distance": 7.5, "height": 2.6}]),
        camera_rig("robot_cam", [{"type": "SmoothFollow", "distance": 5.5, "height": 2.4, "heightDamping": 3,
                                  "rotationDamping": 4, "lookHeight": 0.2},
                                 {"type": "Kelda_ShakeObject"}, {"type": "Kelda_InputControl"},
                                 {"type": "Kelda_SmoothMouseLook", "enabled": False}]),
        # The ship camera follows the one ship of the levels.
        camera_rig("ship_cam", [{"type": "SmoothFollow", "target": ref("level04/Vehicles/PatrolShip/AimPoint"),
                                 "distance": 24, "height": 9, "heightDamping": 2, "rotationDamping": 2,
                                 "lookHeight": 0}]),
        camera_rig("plane_cam", [{"type": "AutoCam", "moveSpeed": 3, "turnSpeed": 2}],
                   children=[obj("Pivot", (0, 3, -14), (8, 0, 0), components=[
                       {"type": "Camera", "fieldOfView": 60, "nearClip": 0.5, "farClip": 2000},
                       {"type": "AudioListener"}])], cam=False),
        # The briefing's view: the harbour from above the town until the first form's camera takes over.
        obj("BriefingCamera", (-20, 60, -190), (28, -35, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "nearClip": 0.5, "farClip": 1600, "depth": -1},
            {"type": "AudioListener"}]),
        figures(),
        traffic(),
        obj("Levels", oid="levels", children=[level_copy(n) for n in range(1, level_count + 1)]),
        kelda_hud.hud_canvas(),
    ]
    return {"name": "Kelda_GamePlay", "objects": objects}


def main():
    kelda_vehicles.write_all(__file__)
    kelda_enemies.write_all(__file__)
    kelda_pieces.write_all(__file__)
    count = kelda_levels.write_all(__file__)
    write_json(SCENE, scene(count), 4, script=__file__)


if __name__ == "__main__":
    main()
