"""Vont's level pieces: the shared shapes of contentlib.pieces with Vont's behaviours, markers,
sounds, tags and clips, each written once as a template under templates/vont/pieces/.

A level script calls a piece like a function and gets a template copy with the overrides
that make it load exactly like the piece built with those parameters:

    vont_pieces.PARKING_BAY("Obj0_Checkpoint", (5.25, 0.02, 40), 0)
    vont_pieces.PARKING_BAY("Obj1_Kiosk", (80.25, 0.02, 136), 0, size=(3, 3))

`piece.tree(...)` is the same object written out in full, for a level that changes it further
before `piece.copy(tree)` (contentlib.templates.Piece). The templates are written by
`write_templates()` (every level script calls it, so a changed piece reaches its template
and all its copies in one run).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))

from contentlib import pieces  # noqa: E402
from contentlib.build import marker, obj, part, ref, sound  # noqa: E402
from contentlib import templates  # noqa: E402

FOLDER = "templates/vont/pieces/"
BLAST = {"template": "templates/vont/fx/blast.json"}
ENEMY_BULLET = {"template": "templates/vont/levels/parts/enemy_bullet.json"}
HELI_ROCKET = {"template": "templates/vont/levels/parts/heli_rocket.json"}
GOLD = [1.0, 0.78, 0.15]
CYAN = [0.2, 0.85, 1.0]
GREEN = [0.2, 0.9, 0.35]
RED = [0.9, 0.15, 0.1]
ENEMY_RED = [1, 0.2, 0.2]


def objective_marker(color):
    """The marker of the pad-look pieces: the pad's own colour, opaque."""
    return {"type": "MinimapMarker", "color": [round(float(x), 3) for x in list(color) + [1]], "size": 18}


def Piece(file, root_name, build):
    return templates.Piece(FOLDER + file, root_name, build)


CHECK_PARKING = {"type": "Vont_CheckParkingSpot"}

PARKING_BAY = Piece("parking_bay.json", "ParkingBay", lambda name, pos, yaw=0, size=(3.2, 6.0), children=(): (
    pieces.parking_posts(name, pos, yaw, size, [CHECK_PARKING], marker([0.2, 0.9, 1], 20), children=children)))

PARKING_PAD = Piece("parking_pad.json", "ParkingPad", lambda name, pos, yaw=0, size=(3.4, 3, 6.2), color=GOLD,
                    children=(): pieces.parking_pad(name, pos, yaw, size, color, [CHECK_PARKING],
                                                    objective_marker(color), children))

LOADING_PAD = Piece("loading_pad.json", "LoadingPad", lambda name, pos, yaw=0, entry_back=9.5,
                    size=(3.6, 3.0, 7.0): pieces.loading_pad(name, pos, yaw, entry_back, size, [CHECK_PARKING],
                                                             marker([0.2, 0.9, 1], 20)))

REFUEL_STAND = Piece("refuel_stand.json", "RefuelStand", lambda name, pos, yaw=0: pieces.refuel_stand(
    name, pos, yaw, [{"type": "Vont_RefeulingAnim"},
                     {"type": "LegacyAnimation", "clips": ["anim/vont_lv_refuel.json"], "playAutomatically": True}],
    marker([1, 0.6, 0.1], 20)))

REFUEL_PAD = Piece("refuel_pad.json", "RefuelPad", lambda name, pos, yaw=0: pieces.refuel_pad(
    name, pos, yaw, [{"type": "Vont_RefeulingAnim"},
                     {"type": "LegacyAnimation", "clips": ["anim/vont/refuel_pump.json"], "playAutomatically": True}],
    objective_marker(GREEN), GREEN))

LANDING_BOX = Piece("landing_box.json", "LandingBox", lambda name, pos, size=(30, 14, 110): pieces.landing_box(
    name, pos, size, [{"type": "Vont_ActivateLanding"}], marker([0.3, 1, 0.4], 22)))

LANDING_STRIP = Piece("landing_strip.json", "LandingStrip", lambda name, pos, yaw=0, length=150, approach=():
                      pieces.landing_strip(name, pos, yaw, length, approach, [{"type": "Vont_ActivateLanding"}],
                                           objective_marker(GOLD), GOLD))

RING_BARS = Piece("ring.json", "Ring", lambda name, pos, yaw=0, radius=4.0, active=False: pieces.ring_bars(
    name, pos, yaw, radius, active, tag="Rings", behaviours=[sound("sounds/ring.wav", volume=0.9)],
    marker=marker([1, 0.85, 0.1], 14)))

RING_WIDE = Piece("ring_wide.json", "WideRing", lambda name, pos, yaw=0, active=False: pieces.ring_segments(
    name, pos, yaw, active, CYAN, tag="Rings",
    behaviours=[{"type": "AudioSource", "clip": "sounds/ring.wav", "playOnAwake": False, "spatial": False}],
    marker={"type": "MinimapMarker", "color": CYAN + [1], "size": 14}))

GATE = Piece("gate.json", "Gate", lambda name, pos, yaw=0, width=8.0: pieces.gate_sliding(
    name, pos, yaw, width, ("anim/vont_lv_door_L.json", "anim/vont_lv_door_R.json"), tag="Door"))

GATE_SMALL = Piece("gate_small.json", "SmallGate", lambda name, pos, yaw=0: pieces.gate_double(
    name, pos, yaw, ("anim/vont/door_leaf_left.json", "anim/vont/door_leaf_right.json"), tag="Door",
    behaviours=[{"type": "Vont_Vont_DoorTrigger"}]))

TARGET_MAST = Piece("target_mast.json", "TargetMast", lambda name, pos, yaw=0: pieces.target_mast(
    name, pos, yaw, "ShootTarget", marker([1, 0.3, 0.3], 20)))

TARGET_BOARD = Piece("target_board.json", "TargetBoard", lambda name, pos, yaw=0: pieces.target_board(
    name, pos, yaw, "ShootTarget", objective_marker(RED)))


HEAD_MARKER_ID = "head_marker"


def _with_head_marker(enemy, height, behaviour):
    """`enemy` with a small red chevron (a cone pointing down, the same from every side) `height` metres over
    it; `behaviour` hides it when the enemy dies (the field it calls its main canvas)."""
    for c in enemy["components"]:
        if c["type"] == behaviour["type"]:
            c["mainCanvas"] = ref(HEAD_MARKER_ID)
    chevron = obj("HeadMarker", (0, height, 0), oid=HEAD_MARKER_ID, children=[
        part("Chevron", "cone", (0, 0.45, 0), (0.45, 0.45, 0.45), ENEMY_RED, rot=(180, 0, 0), shadows=False)])
    enemy.setdefault("children", []).append(chevron)
    return enemy


def _modelled(gunman):
    """The gunman drawn by his model (models/gunman.glb, feet at y 0) and his rifle (models/rifle.glb) held
    at the height of the muzzle, instead of the shared piece's boxes; collider and muzzle stay as they are."""
    muzzle = next(c for c in gunman["children"] if c["name"] == "Muzzle")["position"]
    drawn = [obj("Body", components=[_model("gunman")]),
             obj("Rifle", (muzzle[0], muzzle[1] - 0.04, muzzle[2] - 0.6), components=[_model("rifle")])]
    kept = [c for c in gunman["children"] if c["name"] not in ("Legs", "Torso", "Head", "Gun")]
    gunman["children"] = drawn + kept
    return gunman


def _model(name):
    return {"type": "MeshRenderer", "meshFile": "models/%s.glb" % name, "material": {"texture": "models/palette.png"}}


def _gunman(name, pos, yaw=0, health=40, active=False, fire_rate=0.9, reach=38):
    """Turns to the player within `reach` metres and fires every 2 x fire_rate seconds."""
    fire = {"type": "Vont_EnemyFireGrounded", "bullet": ENEMY_BULLET, "bulletSpawnLocation": ref(pieces.MUZZLE_ID),
            "fireRate": fire_rate, "fireRateSound": fire_rate, "gunSound": "sounds/gun_shot.wav",
            "maxRange": reach * reach, "enemyHealth": health, "blast": BLAST, "useBlastOnDeath": True}
    return _with_head_marker(_modelled(pieces.gunman(name, pos, yaw, active, "EnemyTerrorist",
                                                     [fire, sound("sounds/gun_shot.wav", volume=0.5, spatial=True)],
                                                     marker(ENEMY_RED, 14))), 2.3, fire)


def _gunman_khaki(name, pos, yaw=0):
    """Levels 3 to 8: fires every 1.2 s within 30 m."""
    fire = {"type": "Vont_EnemyFireGrounded", "bullet": {"template": "templates/vont/combat/enemy_bullet.json"},
            "bulletSpawnLocation": ref(pieces.MUZZLE_ID), "fireRate": 0.6, "fireRateSound": 0.6,
            "gunSound": "sounds/gun_shot.wav", "maxRange": 900, "enemyHealth": 40}
    return _with_head_marker(_modelled(pieces.gunman(name, pos, yaw, True, "EnemyTerrorist",
                                                     [fire, {"type": "AudioSource", "playOnAwake": False}],
                                                     objective_marker(RED) | {"size": 12}, look="khaki")), 2.3, fire)


def _gunship(name, pos, yaw=0, health=60, active=False, reach=60):
    """Its turret follows the player and launches rockets every 3 s within reach."""
    shooter = {"type": "Vont_EnemyHeliShooter", "rocket": HELI_ROCKET, "RocketReloadTime": 3,
               "WeaponsPivot": [ref(pieces.LAUNCHER_ID)], "maxRange": reach * reach, "heliHealth": health,
               "blast": BLAST, "useBlastOnDeath": True}
    engine = sound("sounds/engine_hum.wav", loop=True, volume=0.35, play_on_awake=True, spatial=True, pitch=1.6)
    return _with_head_marker(pieces.gunship(name, pos, yaw, active, "EnemyTank", [shooter, engine],
                                            marker(ENEMY_RED, 18)), 2.6, shooter)


def _getaway_car(name, pos, yaw=0, health=60, active=False):
    """Stands with its engine running: shoot it till it blows up."""
    damage = {"type": "Vont_EnemyDamage", "enemyHealth": health, "blast": BLAST, "useBlastOnDeath": True}
    engine = sound("sounds/engine_hum.wav", loop=True, volume=0.3, play_on_awake=True, spatial=True)
    return _with_head_marker(pieces.getaway_car(name, pos, yaw, active, tag="EnemyCar", behaviours=[damage, engine],
                                                marker=marker(ENEMY_RED, 16)), 2.4, damage)


TRANSFORM_ZONE = Piece("transform_zone.json", "TransformZone", lambda name, pos, tag="ToRobotTransform", yaw=0:
                       pieces.zone_ring(name, pos, yaw, tag, marker=marker([1, 0.6, 0.1], 20)))

TRANSFORM_PAD = Piece("transform_pad.json", "TransformPad", lambda name, pos, tag="ToRobotTransform",
                      color=(1, 0.6, 0.1), children=(): pieces.zone_pad(name, pos, tag, color,
                                                                         objective_marker(color), children))

DRUM = Piece("drum.json", "Drum", lambda name, pos, size=(1.2, 1.4, 1.2): pieces.drum(name, pos, size, "Destroy"))

DRUM_PLAIN = Piece("drum_plain.json", "PlainDrum", lambda name, pos: pieces.drum_plain(name, pos, "Destroy"))

BARRIER = Piece("barrier.json", "Barrier", lambda name, pos: pieces.barrier(
    name, pos, "vont/city/textures/hazard.png", "Destroy"))

GUNMAN = Piece("gunman.json", "Gunman", _gunman)
GUNMAN_KHAKI = templates.Piece("templates/vont/combat/grounded_shooter.json", "Gunman", _gunman_khaki)
GUNSHIP = Piece("gunship.json", "Gunship", _gunship)
GETAWAY_CAR = Piece("getaway_car.json", "GetawayCar", _getaway_car)

ALL = [PARKING_BAY, PARKING_PAD, LOADING_PAD, REFUEL_STAND, REFUEL_PAD, LANDING_BOX, LANDING_STRIP, RING_BARS,
       RING_WIDE, GATE, GATE_SMALL, TARGET_MAST, TARGET_BOARD, TRANSFORM_ZONE, TRANSFORM_PAD, DRUM, DRUM_PLAIN, BARRIER,
       GUNMAN, GUNMAN_KHAKI, GUNSHIP, GETAWAY_CAR]


def write_templates():
    templates.write_templates(ALL, __file__)
