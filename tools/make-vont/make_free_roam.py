#!/usr/bin/env python3
"""Writes Vont's free-roam scene "Vont_GamePlayFreeMode" on the shared city, and its pickups and enemies.

    python3 tools/make-vont/make_free_roam.py

Outputs (under content/):
    scenes/vont_free_mode.json             the scene "Vont_GamePlayFreeMode"
    templates/vont/free_roam/*.json        pickups, boost pickups, coins, the free-roam soldier and his bullet

The game code lays pickups and coins at y -30.47 and puts a spawned helicopter ("EnemyTank")
at y -30 and an enemy car ("EnemyCar") at y -31.24, wherever their point stands. The whole
free-roam world therefore stands GROUND lower than the city's own origin: the city's ground
meets the enemy car's wheels, pickups float at a car's body height over the road and the
helicopter hovers just above it. Every position below is given over the city's ground and
lifted by `at`. Run after make_vont.py (it reuses its vehicles, figures, traffic and HUD).
Python 3 standard library only; deterministic.
"""
import copy as _copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vontlib import *  # noqa: E402,F401,F403
import free_roam_hud  # noqa: E402
import free_roam_lanes  # noqa: E402
import hud  # noqa: E402
import make_vont  # noqa: E402

GROUND = -31.24
PICKUP_HEIGHT = -30.47
HELI_HEIGHT = -30  # where the game puts a spawned helicopter, 1.24 m over the road
HELI_LIFT = 6.5    # its body hovers this much higher: over the traffic, in sight of the car's camera
FR = "templates/vont/free_roam/"


def at(x, y, z):
    """A point `y` metres over the city's ground at (x, z)."""
    return (x, GROUND + y, z)


# ---------------------------------------------------------------- templates

def pickup(name, color, shape, flags, tag=None, size=1.4, reach=None):
    """A glowing pickup the player drives or walks through, taken within `reach` of its centre."""
    comps = [{"type": "SphereCollider", "radius": reach or size, "isTrigger": True},
             dict({"type": "CollectPickup"}, **flags)]
    o = obj(name, tag=tag, components=comps, children=[
        part("Look", shape, (0, 0, 0), (size, size, size), color, shadows=False)])
    o["components"].append({"type": "MinimapMarker", "color": list(color[:3]) + [1], "size": 10})
    return o


def boost(name, color, nos):
    comps = [{"type": "SphereCollider", "radius": 1.6, "isTrigger": True}, {"type": "EnableGuns", "isNOS": nos},
             sound("sounds/ring.wav", volume=0.9)]
    return obj(name, tag="Particle", components=comps, children=[
        part("Look", "box" if not nos else "cylinder", (0, 1.0, 0), (1.2, 1.2, 1.2), color, shadows=False)])


def soldier():
    """The mission gunman, tagged "Enemy" so that cars ram him, firing free-roam bullets."""
    s = read_json("templates/vont/combat/grounded_shooter.json")
    s.pop("generated", None)
    s["name"], s["tag"] = "Soldier", "Enemy"
    for c in s["components"]:
        if c["type"] == "Vont_EnemyFireGrounded":
            c["bullet"] = {"template": FR + "enemy_bullet.json"}
            # A shot every 2 s (twice fireRate) of 10: a car under one soldier's fire lasts 20 s.
            c["fireRate"] = c["fireRateSound"] = 1.0
    return s


def helicopter():
    """The missions' helicopter with its body (cabin, rotor, launcher and collider) lifted over its root:
    the game pins the root 1.24 m over the road, the body hovers where the player sees and fights it."""
    lift = r3(HELI_LIFT)
    return {"template": "templates/vont/combat/helicopter.json", "name": "EnemyHelicopter",
            "components": [{"type": "BoxCollider", "center": [0, r3(1.2 + lift), 0]}],
            "overrides": {"Body": {"position": [0, lift, 0]}}}


def enemy_bullet():
    # Launched by one impulse of Speed (80): this mass makes it 50 m/s, quick to see and slow enough
    # that its trigger meets the car it flies at (at 0.05 kg it flew 1600 m/s, through every car).
    return obj("EnemyBullet", scale=(0.25, 0.25, 0.25), components=[
        {"type": "Rigidbody", "mass": 1.6, "useGravity": False, "continuousCollision": True},
        {"type": "SphereCollider", "radius": 0.12, "isTrigger": True},
        {"type": "MeshRenderer", "mesh": "sphere", "material": {"color": [1, 0.85, 0.3, 0.9]}},
        {"type": "EnemyBulletMover", "Lifetime": 3, "Speed": 80, "damage": 10}])


# A trail's coin is taken by a car whose centre passes within a lane's width of it (a car that
# runs a metre or two off the coin's line still takes it), and no other pickup looks like it: a
# score pickup that was a yellow cylinder too drew a player off the trail.
COIN_REACH = 3.5
TEMPLATES = {
    "health": pickup("HealthPickup", [0.2, 0.95, 0.35, 0.9], "sphere", {"isHealthPickup": True}),
    "score": pickup("ScorePickup", [0.92, 0.94, 1, 0.9], "box", {"isAmmoPickup": True}),
    "stunt": pickup("StuntPickup", [1, 0.35, 0.9, 0.9], "sphere", {"isAmmoPickup": True, "isStuntPickup": True}),
    "coin": pickup("Coin", [1, 0.85, 0.1, 0.95], "cylinder", {"isAmmoPickup": True, "isMissionCoin": True}, size=1.2,
                   reach=COIN_REACH),
    "vehicle_gun": pickup("VehicleGunPickup", [0.9, 0.2, 0.15, 0.9], "box", {"isGunPickup": True}),
    "boost_guns": boost("GunsBoost", [1, 0.45, 0.1, 0.9], False),
    "boost_nitrous": boost("NitrousBoost", [0.2, 0.6, 1, 0.9], True),
}


def write_templates():
    for name, tree in TEMPLATES.items():
        write_json(FR + name + ".json", tree, 4, script=__file__)
    write_json(FR + "soldier.json", soldier(), 4, script=__file__)
    write_json(FR + "enemy_bullet.json", enemy_bullet(), 4, script=__file__)
    write_json(FR + "helicopter.json", helicopter(), 4, script=__file__)


# ---------------------------------------------------------------- the world

# Start points, one per district, clear of the traffic loops, each with the heading (degrees about
# the vertical, 0 facing +z) the car starts with: down open road, never at a barrier.
STARTS = [("Centre", (5.25, 0.6, -37.5), 0), ("Uptown", (-80.25, 0.6, 112.5), 0),
          ("Market", (80.25, 0.6, -112.5), 0), ("Harbour", (-37.5, 0.6, 178), 90), ("Park", (-5.25, 0.6, 37.5), 0)]
# Boost pickup points: the Vont manager lays guns and nitrous on two of them now and then.
BOOST_POINTS = [(-75, 0, -37.5), (75, 0, 37.5), (0, 0, 112.5), (-150, 0, 0), (150, 0, -75), (37.5, 0, -150)]
PICKUPS = [  # (kind, x, z) laid by a spawner, renewed 10 s after a drive through once taken
    ("health", 5.25, 20), ("health", -112.5, 75), ("health", 112.5, -150),
    ("score", -5.25, -100), ("score", 75, 60), ("score", -75, 110), ("score", 150, 20), ("score", -10, 172),
    ("stunt", -145, -180), ("stunt", -95, -180), ("stunt", -60, -195),
    ("vehicle_gun", 40, 75), ("vehicle_gun", -150, -40), ("boost_nitrous", 0, -150)]
ENEMY_SPAWNS = [(60, 0, -60), (-60, 0, 60), (110, 0, 110), (-110, 0, -110), (0, 0, 170)]
ENEMY_SPAWNERS = [  # (template, x, z)
    ("soldier", 40, -6.5), ("soldier", -40, 81), ("soldier", 120, -6.5),
    ("enemy_car", -5.25, 60), ("helicopter", 100, 100), ("enemy_car", 150, -120)]
ENEMY_TEMPLATES = {"soldier": FR + "soldier.json", "enemy_car": "templates/vont/combat/enemy_car.json",
                   "helicopter": FR + "helicopter.json"}
# Mission markers stand on a road's centre line, so that a car passing on any of its lanes, either
# way, drives into the offer.
CAR_MARKERS = [(0, 0, 30), (100, 0, -75), (-150, 0, 100)]
TRAILS = [  # coin trails: a marker where they start and their waypoints (the first is the start)
    # Up the avenue (x 0) and east along the road at z 75, on the roads all the way.
    ("Avenue", [(0, 0, -60), (5.25, 0, -20), (5.25, 0, 20), (5.25, 0, 50), (5.25, 0, 78), (30, 0, 78),
                (60, 0, 78)]),
    # From the north ring road along the apron, south of the warehouses and the containers.
    ("Harbour", [(-90, 0, 150), (-60, 0, 161), (-30, 0, 161), (0, 0, 161), (30, 0, 161), (60, 0, 161),
                 (90, 0, 161)]),
    # From the south ring road past the kicker, the big jump and the landing ramp of the stunt park.
    ("StuntRamps", [(-30, 0, -150), (-60, 0, -166), (-90, 0, -166), (-110, 0, -166), (-135, 0, -166),
                    (-160, 0, -166), (-185, 0, -166)]),
]


def points(name, oid, spots, headings=None):
    headings = headings or [0] * len(spots)
    return obj(name, children=[obj("%s%d" % (name, i), at(*p), rot=(0, h, 0), oid="%s%d" % (oid, i))
                               for i, (p, h) in enumerate(zip(spots, headings))])


def spawner(name, x, z, template, enemy, height=PICKUP_HEIGHT):
    comps = [{"type": "SpawnPickup", "isEnemy": enemy, "pickups": {"template": template}}]
    if not enemy:
        comps[0]["placeHeight"] = height
        comps.append({"type": "BoxCollider", "size": [8, 3, 8], "center": [0, 1.5, 0], "isTrigger": True})
    # Soldiers stand on the road (their gun at a car's height), a car drops onto it, the helicopter hovers.
    y = {ENEMY_TEMPLATES["helicopter"]: HELI_HEIGHT - GROUND, ENEMY_TEMPLATES["enemy_car"]: 0.6}.get(template, 0) if enemy else 0
    return obj(name, at(x, y, z), components=comps)


# A mission marker offers its mission while the player is inside: wide enough to stop in
# (a car that rolled through the first, 8 m wide ones saw the offer flash by), and from its
# road's centre line it reaches a car in an outer lane (5.25 m off) with room to spare.
MARKER_RADIUS = 6


def markers():
    out = []
    for i, p in enumerate(CAR_MARKERS):
        out.append(obj("CarMission%d" % i, at(*p), oid="carMarker%d" % i, components=[
            {"type": "SphereCollider", "radius": MARKER_RADIUS, "isTrigger": True},
            {"type": "CollectPickup", "isMissionPickup": True},
            marker([1, 0.3, 0.2, 1], 16)], children=[
            part("Ring", "cylinder", (0, 0.05, 0), (2 * MARKER_RADIUS, 0.05, 2 * MARKER_RADIUS), [1, 0.3, 0.2, 0.45], shadows=False),
            part("Beacon", "cylinder", (0, 4, 0), (0.6, 8, 0.6), [1, 0.4, 0.2, 0.35], shadows=False)]))
    for i, (name, wps) in enumerate(TRAILS):
        out.append(obj("CoinMission%d" % (i + 1), at(*wps[0]), tag=str(i + 1), oid="coinMarker%d" % i, components=[
            {"type": "SphereCollider", "radius": MARKER_RADIUS, "isTrigger": True},
            {"type": "CollectPickup", "isCoinPickup": True},
            marker([1, 0.85, 0.1, 1], 16)], children=[
            part("Ring", "cylinder", (0, 0.05, 0), (2 * MARKER_RADIUS, 0.05, 2 * MARKER_RADIUS), [1, 0.85, 0.1, 0.45], shadows=False),
            part("Beacon", "cylinder", (0, 4, 0), (0.6, 8, 0.6), [1, 0.85, 0.1, 0.35], shadows=False)]))
    return out


def trails():
    out = []
    for i, (name, wps) in enumerate(TRAILS):
        x0, _, z0 = wps[0]
        route = [[x - x0, 0.0, z - z0] for x, _, z in wps]
        out.append(obj("Trail%s" % name, at(x0, 0, z0), oid="trail%d" % i, components=[
            {"type": "WaypointPath", "points": route, "loop": False},
            {"type": "CoinMissionController", "coin": {"template": FR + "coin.json"},
             "pathmanager": ref("trail%d" % i), "counter": len(wps) - 1, "placeHeight": PICKUP_HEIGHT}]))
    return out


def lifted(tree, dy):
    """`tree` with its children (and their children) standing dy higher."""
    for group in tree.get("children", []):
        for o in group.get("children", []):
            p = o.get("position", [0, 0, 0])
            o["position"] = vec(p[0], p[1] + dy, p[2])
            for c in o.get("components", []):
                if c["type"] == "TweenEffects":
                    c["y"] = r3(c["y"] + dy)
    return tree


def traffic():
    loops = [make_vont.traffic_loop("LoopA", make_vont.LOOP_A, 3, 8), make_vont.traffic_loop("LoopB", make_vont.LOOP_B, 6, 10)]
    for loop in loops:
        lifted(loop, GROUND)
        cars = next(g for g in loop["children"] if g["name"] == "Cars")
        for k, car in enumerate(cars["children"]):
            oid = "%s_car%d" % (loop["name"], k)
            car["id"] = oid
            car["components"].append({"type": "CarDamage", "health": 40, "car": ref(oid),
                                      "blast": {"template": "templates/vont/fx/blast.json"}})
        # Destroyed, stopped and lapped cars come back on the loop out of the player's sight.
        cars.setdefault("components", []).append({"type": "TrafficReturn", "returnAfter": 5, "unseenDistance": 60,
                                                  "carHealth": 40})
    return obj("Traffic", children=loops)


def pedestrians():
    people = make_vont.pedestrians()
    for w in people["children"]:
        w["tag"] = "Human"
    return lifted(obj("Street", children=[people]), GROUND)["children"][0]


GUN_METAL = [0.18, 0.19, 0.22]
SHOT_YELLOW = [1, 0.85, 0.35, 0.95]


def gun(name, oid, pos):
    """A vehicle gun: a barrel firing along the vehicle's nose while "FireBullets" is held."""
    return obj(name, pos, oid=oid, components=[
        {"type": "VehicleGun", "fireButton": "FireBullets", "damage": 10, "fireInterval": 0.12, "range": 120,
         "flash": ref(oid + "Flash"), "tracer": ref(oid + "Tracer"), "shotSound": "sounds/gun_shot.wav"},
        sound("sounds/gun_shot.wav", volume=0.45, spatial=True)], children=[
        part("Mount", "box", (0, -0.12, 0), (0.22, 0.12, 0.4), GUN_METAL),
        part("Barrel", "box", (0, 0, 0.3), (0.1, 0.1, 0.8), GUN_METAL),
        obj("Flash", (0, 0, 0.8), scale=(0.35, 0.35, 0.5), oid=oid + "Flash", active=False,
            components=[mesh("sphere", SHOT_YELLOW, shadows=False)]),
        obj("Tracer", scale=(0.04, 0.04, 1), oid=oid + "Tracer", active=False,
            components=[mesh("box", SHOT_YELLOW, shadows=False)])])


def vehicle_guns(oid, spots):
    """The guns a gun pickup shows on a vehicle (hidden until then)."""
    return obj("Guns", oid=oid, active=False,
               children=[gun("Gun%d" % i, "%s%d" % (oid, i), p) for i, p in enumerate(spots)])


def forms():
    robot = copy("templates/vont/vehicles/robot.json", oid="robot", pos=at(0, 0.2, 0), active=False, components=[
        dict({"type": "Vont_PlayerController"}, **{k: ref(v) for k, v in make_vont.ROBOT_LINKS.items()}),
        {"type": "ThirdPersonUserControl", "cameraRig": ref("char_cam")}])
    car = copy("templates/vont/vehicles/police_car.json", oid="car", pos=at(5.25, 0.6, -37.5), active=False,
               children=[vehicle_guns("carGuns", [(-0.55, 1.0, 1.3), (0.55, 1.0, 1.3)])])
    bike = copy("templates/vont/vehicles/motorbike.json", oid="bike", pos=at(-5.25, 0.6, -37.5), active=False,
                children=[vehicle_guns("bikeGuns", [(0, 0.8, 0.75)])])
    return obj("Players", children=[car, robot, bike])


def manager():
    fm_forms = [ref("car"), ref("robot"), ref("bike")]
    return obj("GameManager", oid="manager", components=[
        {"type": "Vont_GameManager", "isFreeMode": True, "player": ref("car"),
         "controllers": [ref("robotControls"), ref("carControls"), ref("bikeControls"), ref("planeControls")],
         "robotJoystick": ref("robotJoystick"), "planeJoystick": ref("planeJoystick"),
         "tarv_cam": ref("tarv_cam"), "char_cam": ref("char_cam"), "bike_cam": ref("bike_cam"),
         "plane_cam": ref("plane_cam"),
         "carToRobBtn": ref("carToRobBtn"), "bikeToRobBtn": ref("bikeToRobBtn"),
         "robToCarBtn": ref("robToCarBtn"), "robToBikeBtn": ref("robToBikeBtn"),
         "transformations": [ref("figCarToRob"), ref("figBikeToRob"), ref("figRobToCar"), ref("figRobToBike")],
         "miniMap": ref("minimap"), "pnl_txt_Level": ref("levelCaption"), "txt_Level": ref("levelCaptionText"),
         "policeSiren": ref("siren"), "pnl_SirenButtons": ref("sirenButtons"), "playerHealth": 100,
         "HealthSlider": ref("healthBar"), "blast": {"template": "templates/vont/fx/blast.json"},
         "spawnPoints": [ref("start%d" % i) for i in range(len(STARTS))] +
                        [ref("boost%d" % i) for i in range(len(BOOST_POINTS))],
         "freeModePlayers": [ref("robot"), ref("robot"), ref("car"), ref("bike")],
         "freeModeCameras": [ref("char_cam"), ref("char_cam"), ref("tarv_cam"), ref("bike_cam")],
         "freeModeCanvas": [ref("robotControls"), ref("robotControls"), ref("carControls"), ref("bikeControls")],
         "gunPartcile": [{"template": FR + "boost_guns.json"}, {"template": FR + "boost_nitrous.json"}],
         "enemySpawnPoints": [ref("enemyPoint%d" % i) for i in range(len(ENEMY_SPAWNS))],
         "enemies": [{"template": t} for t in ENEMY_TEMPLATES.values()],
         "Guns": [ref("carGuns"), ref("bikeGuns")], "gunBtns": [ref("gunBtn")], "NOSBtn": ref("nosBtn"),
         "TimerScript": ref("manager")},
        {"type": "Vont_UIManager",
         "UIScreens": [ref("pnlGameplay"), ref("pnlPause"), ref("pnlWin"), ref("pnlLose"), ref("pnlLoading"),
                       ref("pnlShip")],
         "tarv_controlCanvas": ref("controls"), "gameWinAudio": "sounds/win.wav", "gameLoseAudio": "sounds/lose.wav",
         "nextLevelBtn": ref("nextLevelBtn"), "StartingStory": ref("storyBox"), "instructionBox": ref("instructionBox"),
         "textbox": ref("instructionText"), "StoryText": ref("storyText"), "rewardTxt": ref("rewardText"),
         "loseReasonText": ref("loseReason"), "totalLevels": 15},
        {"type": "Vont_LevelTimer", "slider": ref("timerBar")},
        {"type": "FreeModeManager", "players": fm_forms,
         "playerCameras": [ref("tarv_cam"), ref("char_cam"), ref("bike_cam")],
         "controlsCanvas": [ref("carControls"), ref("robotControls"), ref("bikeControls")],
         "missionIcon": [ref("carMissionIcon"), ref("coinMissionIcon")], "minimap": ref("minimap"),
         "enemyCounter": ref("enemyCounter"), "totalCounter": ref("totalCounter"),
         "missionComplete": ref("missionComplete"), "missionOver": ref("missionOver"),
         "missionPanel": ref("missionPanel"), "missionCoinPanel": ref("missionCoinPanel"),
         "missionCoinText": ref("missionCoinText"),
         "healthText": ref("healthNotice"), "civilianDeath": ref("civilianNotice"), "_nosBtn": ref("nosBtn"),
         "checkpointClip": "sounds/coin.wav", "totalScoreText": ref("totalScore"), "scoreText": ref("scorePopup"),
         "rewardedUnable": ref("noVideoNotice"), "myAudio": ref("manager"),
         "weapons": [ref("carGuns"), ref("bikeGuns"), ref("gunBtn")],
         "coinsMissions": [ref("trail%d" % i) for i in range(len(TRAILS))],
         "missionsParticles": [ref("carMarker%d" % i) for i in range(len(CAR_MARKERS))] +
                              [ref("coinMarker%d" % i) for i in range(len(TRAILS))],
         "policeSiren": ref("siren"), "healthSlider": ref("healthFill"), "playerHealth": 100, "maxHealth": 100,
         "deadOnce": True, "timerText": ref("timerText"), "fader": ref("fader"), "currentCointController": -1},
        {"type": "UIManager", "Controls": [ref("controls")], "PauseDialouge": ref("frPause"),
         "LoadingDialouge": ref("frLoading"), "WinDialouge": ref("frWin"), "LoseDialouge": ref("frLose"),
         "Next": ref("frNext"), "rewardText": ref("frWinReward"), "rewardTextLost": ref("frLoseReward"),
         "winAud": "sounds/win.wav", "loseAud": "sounds/lose.wav"},
        sound("sounds/button_click.wav", volume=0.8)])


def city():
    """The city's copy, its street furniture moved off free roam's driving lanes."""
    tree = read_json("templates/vont/city.json")
    moves = free_roam_lanes.furniture_moves(tree)
    free_roam_lanes.check_lanes_clear(tree, moves, free_roam_lanes.lanes(TRAILS))
    return copy("templates/vont/city.json", name="City", pos=(0, GROUND, 0), overrides=moves)


def scene():
    base = {o["name"]: o for o in make_vont.scene()["objects"]}
    city_copy = city()
    objects = [
        base["Sun"], base["Look"], city_copy, base["PoliceSiren"], base["All Audio Sources"], manager(),
        obj("Recovery", oid="fader", components=[{"type": "ScreenFader"},
                                                 {"type": "PlayerRecovery", "fader": ref("fader"),
                                                  "waterLevel": r3(GROUND - 2), "worldFloor": r3(GROUND - 50)}]),
        base["tarv_cam"], base["char_cam"], base["bike_cam"], base["plane_cam"],
        lifted(obj("FigureRoot", children=[base["Transformations"]]), GROUND)["children"][0],
        forms(),
        points("StartPoint", "start", [p for _, p, _ in STARTS], [h for _, _, h in STARTS]),
        points("BoostPoint", "boost", BOOST_POINTS),
        points("EnemyPoint", "enemyPoint", ENEMY_SPAWNS),
        obj("Pickups", children=[spawner("%s%d" % (k.title().replace("_", ""), i), x, z, FR + k + ".json", False)
                                 for i, (k, x, z) in enumerate(PICKUPS)]),
        obj("EnemySpawners", children=[spawner("%s%d" % (k.title().replace("_", ""), i), x, z, ENEMY_TEMPLATES[k], True)
                                       for i, (k, x, z) in enumerate(ENEMY_SPAWNERS)]),
        obj("Missions", children=markers() + trails()),
        # The sea past the quay swallows whoever drives off it.
        obj("Sea", at(0, -6, 330), components=[{"type": "DestroyEnemyAndPlayer"},
                                               {"type": "BoxCollider", "size": [3000, 8, 260], "isTrigger": True}]),
        traffic(), pedestrians(),
        free_roam_hud.canvas(),
    ]
    return {"name": "Vont_GamePlayFreeMode", "objects": objects}


def main():
    write_templates()
    write_json("scenes/vont_free_mode.json", scene(), 4, script=__file__)


if __name__ == "__main__":
    main()
