#!/usr/bin/env python3
"""Writes Orvex's level scene, its vehicles and its levels into the orvex bundle.

    python3 tools/make-orvex/make_gameplay.py

Outputs (content/orvex/):
    scenes/orvex_gameplay.json          "Orvex_GamePlay": the map, the manager object, the camera rig,
                                        the HUD and one copy per level
    templates/orvex/vehicles/*.json     the jeep, the plane and their parked stand-ins (orvex_levels.py)
    templates/orvex/fx/blast.json       the blast of a crash
    templates/orvex/levels/*.json       the level roots (orvex_levels.py)

See docs/orvex-levels.md. Python 3 standard library only; deterministic.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib.build import copy, obj, ref, sound  # noqa: E402
from contentlib.files import write_json  # noqa: E402
import orvex_actors  # noqa: E402
import orvex_hud  # noqa: E402
import orvex_levels  # noqa: E402

SCENE = "orvex/scenes/orvex_gameplay.json"
MAP = "templates/orvex/map.json"
BLAST = "templates/orvex/fx/blast.json"
SEA_ZONES = ["Sea%02d" % i for i in range(10)]
HAZARDS = ["SeaStack%d" % i for i in range(6)] + ["Mast0", "Mast1"]


def blast():
    """A short burst of fire and smoke with the explosion's bang."""
    fire = [obj("Fire%d" % i, pos, scale=(s, s, s), components=[
        {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": c}, "castShadows": False}])
        for i, (pos, s, c) in enumerate([((0, 1.2, 0), 3.2, [1, 0.55, 0.1, 0.85]), ((0.8, 2, 0.4), 2, [1, 0.8, 0.2, 0.8]),
                                         ((-0.6, 2.6, -0.3), 2.4, [0.25, 0.23, 0.22, 0.7])])]
    return obj("Blast", components=[
        sound("sounds/explosion.wav", play_on_awake=True),
        {"type": "ParticleEffect", "looping": False, "duration": 0.4, "emissionRate": 120, "lifetime": 1.2,
         "speed": 9, "gravityModifier": 0.6, "coneAngle": 70, "maxParticles": 80}], children=fire)


def the_map():
    """The islands; the sea's zones and the stacks and masts end the level for whatever crashes into them."""
    crash = {"components": [{"type": "Orvex_DestroyPlayer", "blast": {"template": BLAST}}]}
    overrides = {"SeaZones/" + z: crash for z in SEA_ZONES}
    overrides.update({"Hazards/" + h: crash for h in HAZARDS})
    return copy(MAP, name="Map", oid="map", overrides=overrides)


def robots():
    """The manager's robots by objective number: level 9's first objective's robot, level 5's at the
    objectives where they transform."""
    table = [None] * (max(orvex_levels.LEVEL5_TRANSFORMS) + 1)
    table[0] = ref("level09/Vehicles/" + orvex_levels.LEVEL9_ROBOT)
    for k, (robot, _) in orvex_levels.LEVEL5_TRANSFORMS.items():
        table[k] = ref("level05/Vehicles/" + robot)
    return table


def transformations():
    """Level 7's figures by press order first, then level 5's at its transforming objectives."""
    table = [None] * (max(orvex_levels.LEVEL5_TRANSFORMS) + 1)
    for i, figure in enumerate(orvex_levels.LEVEL7_FIGURES):
        table[i] = ref("level07/Vehicles/" + figure)
    for k, (_, figure) in orvex_levels.LEVEL5_TRANSFORMS.items():
        table[k] = ref("level05/Vehicles/" + figure)
    return table


def manager():
    return obj("GameManager", oid="manager", components=[
        {"type": "Orvex_GameManager", "mainCam": ref("mainCam"), "levels": ref("levels"), "miniMap": ref("minimap"),
         "missionDailog": ref("missionDialog"), "missionText": ref("missionText"), "ringSound": "sounds/ring.wav",
         "transformSound": "sounds/transform.wav", "bulletHitSound": "sounds/bullet_hit.wav",
         "truck": ref("level01/Vehicles/Truck"), "robots": robots(), "transformations": transformations(),
         "dumyPlane": ref("standInPlane"), "dumyJeeps": [{"template": orvex_levels.JEEP_DUMMY}] * 2,
         "playerControlles": [ref("carControls"), ref("planeControls"), ref("robotControls"), ref("aimControls")],
         "transformBtn": ref("transformButton"), "shootingModeBtn": ref("shootingModeBtn"),
         "txt_Level": ref("levelText"), "pnl_txt_Level": ref("levelCaption"), "policeSiren": ref("siren")},
        {"type": "Orvex_Timer", "timeSlider": ref("timeBar"), "fuelSlider": ref("fuelBar")},
        {"type": "Orvex_UIManager1", "LoadingDailog": ref("loadingDialog"), "pauseDailog": ref("pauseDialog"),
         "gameLoseDailog": ref("loseDialog"), "gameWinDailog": ref("winDialog"), "storyDailog": ref("storyDialog"),
         "nextBtn": ref("nextButton"), "gameWin": "sounds/win.wav", "gameLose": "sounds/lose.wav",
         "stopAudios": [ref("airfieldWind")], "coinsText": ref("coinsText"),
         "fuelLevels": [ref("fuelMark%d" % i) for i in range(3)], "buyUpgrade": "sounds/coin.wav",
         "notEnoughMoney": "sounds/button_back.wav", "fuelUpgradeBtn": ref("fuelButton"),
         "rewardedBtn": ref("rewardedButton")},
        sound("sounds/button_click.wav", volume=0.8)])


def camera_rig():
    """mainCam: the car camera, the plane's smooth follow and the walking follow; the camera itself is
    child 0's child 0."""
    return obj("mainCam", (95, 6, 32), oid="mainCam", components=[
        {"type": "CarCamera", "distance": 12, "height": 4.5, "enabled": False},
        {"type": "Orvex_CameraSmoothFollow", "distance": 16, "height": 5, "enabled": False},
        {"type": "SmoothFollow", "distance": 6, "height": 2.6, "heightDamping": 3, "rotationDamping": 4,
         "enabled": False},
        {"type": "Orvex_ShakeObject"}, {"type": "Orvex_InputControl"},
        {"type": "Orvex_SmoothMouseLook", "enabled": False}],
        children=[obj("Pivot", children=[obj("Camera", components=[
            {"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 2000}, {"type": "AudioListener"}])])])


def stand_in_plane():
    """The plane parked on its stand: hidden while levels 3 and 11 fly it, shown when the plane parks."""
    return copy(orvex_levels.PLANE_PARKED, name="StandInPlane", oid="standInPlane",
                pos=(orvex_levels.STAND_IN[0], orvex_levels.PLANE_WHEELS, orvex_levels.STAND_IN[2]), rot=(0, 180, 0))


# What each robot's controller and walking control reach in this scene.
ROBOT_LINKS = {"mainCam": "mainCam", "touchPannal": "touchPanel", "crossHair": "crossHair",
               "fireButton": "fireButton", "fireModeBtn": "shootingModeBtn"}


def robot_names(tree):
    """Names of a level root's vehicles that are robots (copies of the robot template)."""
    return [c["name"] for c in tree["children"][0].get("children", []) if c.get("template") == orvex_actors.ROBOT]


def level_copy(n, tree):
    overrides = {}
    for name in robot_names(tree):
        links = {"type": "Orvex_PlayerController"}
        links.update({k: ref(v) for k, v in ROBOT_LINKS.items()})
        overrides["Vehicles/" + name] = {"components": [links, {"type": "ThirdPersonUserControl",
                                                                "cameraRig": ref("mainCam")}]}
    return copy(orvex_levels.rel(n), name="Level%02d" % n, oid="level%02d" % n, active=False,
                overrides=overrides or None)


def scene(level_count):
    objects = [
        obj("Sun", rot=(46, 30, 0), components=[{"type": "Light", "color": [1, 0.95, 0.86], "intensity": 1.15,
                                                 "shadows": True, "shadowStrength": 0.6, "shadowDistance": 90}]),
        obj("Look", components=[{"type": "RenderSettings", "ambientColor": [0.42, 0.45, 0.52], "fog": True,
                                 "fogColor": [0.72, 0.8, 0.9, 1], "fogStart": 300, "fogEnd": 1600,
                                 "skyTopColor": [0.18, 0.4, 0.78], "skyHorizonColor": [0.76, 0.85, 0.95],
                                 "skyGroundColor": [0.5, 0.6, 0.66]}]),
        the_map(),
        obj("Siren", oid="siren", components=[sound("sounds/siren.wav", loop=True, volume=0.4, enabled=False)]),
        obj("AirfieldWind", oid="airfieldWind", components=[sound("sounds/engine_hum.wav", loop=True, volume=0.08,
                                                                  play_on_awake=True, pitch=0.4)]),
        stand_in_plane(),
        manager(),
        camera_rig(),
        obj("Levels", oid="levels", children=[level_copy(n, build()) for n, build in
                                              enumerate(orvex_levels.LEVELS, 1)]),
        orvex_hud.hud_canvas(orvex_levels.STORY),
    ]
    return {"name": "Orvex_GamePlay", "objects": objects}


def main():
    write_json("orvex/" + BLAST, blast(), 4, script=__file__)
    orvex_actors.write_all(__file__)
    count = orvex_levels.write_all(__file__)
    write_json(SCENE, scene(count), 4, script=__file__)


if __name__ == "__main__":
    main()
