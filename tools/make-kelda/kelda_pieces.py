"""Kelda's level pieces beyond pads and rings: the carrier truck's loading spots, the fuel pump,
gates, the landing zone, the hazards that shoot at the player and the crate launcher on the quay,
with the clips and the shot templates they use (written by write_all):

    anim/kelda_refuel.json                   the pump's hose and gauge; its end completes the objective
    anim/kelda_door_L.json, kelda_door_R.json the gate leaves' controllers (triggers OpenDoor, CloseDoor)
    anim/kelda_door_*_closed|open|close.json  their clips
    anim/kelda_launcher.json                 the launcher's beat: a crate every 6 s
    anim/kelda_cargo_takeoff.json, kelda_cargo_approach.json  the cargo plane's cues: gear and doors
    templates/kelda/combat/shooter_bullet.json  what a gunman fires
    templates/kelda/combat/heli_rocket.json     what a helicopter launches
    templates/kelda/fx/crate_high.json, crate_low.json  the launched crate with its trail and splash

Shapes come from contentlib.pieces; the behaviours are Kelda's (docs/kelda-levels.md).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-content"))
from contentlib import clips, pieces  # noqa: E402
from contentlib.build import marker, obj, part, ref, sound  # noqa: E402
from contentlib.files import write_json  # noqa: E402

BLAST = {"template": "templates/kelda/fx/blast.json"}
SHOOTER_BULLET = "templates/kelda/combat/shooter_bullet.json"
HELI_ROCKET = "templates/kelda/combat/heli_rocket.json"
CRATE_HIGH = "templates/kelda/fx/crate_high.json"
CRATE_LOW = "templates/kelda/fx/crate_low.json"
REFUEL_CLIP = "anim/kelda_refuel.json"
LAUNCHER_CLIP = "anim/kelda_launcher.json"
TAKEOFF_CUE = "anim/kelda_cargo_takeoff.json"
APPROACH_CUE = "anim/kelda_cargo_approach.json"
DOOR = "anim/kelda_door_%s.json"
ENEMY_RED = [1, 0.2, 0.2, 1]
PUMP_ORANGE = [1, 0.6, 0.1, 1]
BAY_BLUE = [0.2, 0.9, 1, 1]


# ---------------------------------------------------------------- objectives

def loading_spot(name, oid, deck, yaw, entry_back):
    """A spot on the carrier truck's bed at `deck`: the car stops on the blue pad `entry_back` metres
    behind it and is loaded onto the bed (the manager's `dummyTruck`)."""
    o = pieces.loading_pad(name, deck, yaw, entry_back, (3.6, 3.0, 7.0),
                           [{"type": "Kelda_CheckParkingSpot", "parkInDummy": True}], marker(BAY_BLUE, 20))
    o["id"] = oid
    return o


def hold_spot(name, oid, plane_pos, plane):
    """The cargo plane's hold as a loading spot: the car drives up the ramp and stops on the gold pad
    in the hold; it is loaded into the plane (the level's `dummyTruck`). The hold's floor, the ramp and
    the bulkhead it drives against belong to this objective: they go with it, and the plane flies on its
    own colliders. `plane` is kelda_vehicles (the hold's measures), the plane standing at `plane_pos`
    facing north."""
    px, py, pz = plane_pos
    floor = py + plane.HOLD_FLOOR
    sx, sy, sz = plane.HOLD_SPOT
    spot = (px + sx, py + sy, pz + sz)
    here = lambda x, y, z: (x - spot[0], y - spot[1], z - spot[2])
    box = lambda n, at, size, rot=None: obj(n, here(*at), rot, components=[
        {"type": "BoxCollider", "size": list(size)}])
    rear = pz - 10
    ramp = obj("RampDeck", here(px, floor, rear), (plane.RAMP_OPEN, 0, 0), children=[
        obj("Deck", (0, -0.08, -plane.RAMP_LENGTH / 2), components=[
            {"type": "BoxCollider", "size": [3.6, 0.15, plane.RAMP_LENGTH]}])])
    kids = [part("Pad", "box", here(px, floor + 0.03, spot[2]), (3.4, 0.04, 6.2), [1.0, 0.78, 0.15, 0.85],
                 shadows=False),
            box("HoldDeck", (px, floor - 0.15, pz - 1), (3.8, 0.3, 18)),
            box("Bulkhead", (px, floor + 1.5, pz + 8.2), (3.8, 3, 0.3)),
            ramp]
    return obj(name, spot, oid=oid, active=False, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 3, 6.2], "center": [0, 0.9, 0]},
        {"type": "Kelda_CheckParkingSpot", "parkInDummy": True}, marker([1.0, 0.78, 0.15, 1], 20)],
        children=kids)


def cue_clip(name, at, methods):
    return {"name": name, "length": at, "loop": False, "tracks": [],
            "events": [{"time": at, "method": m} for m in methods]}


def cargo_cue(name, plane_id, clip):
    """The level's hand on the cargo plane's gear and ramp: a cargo-plane controller working the plane's
    own animator and ramp clip, and a clip whose events call it, played when the cue shows (with its
    objective): after take-off the gear folds and the ramp closes, on the approach the gear comes down."""
    return obj(name, components=[
        {"type": "Kelda_C17Controller", "LocalAnimator": ref(plane_id), "RampDoors": ref(plane_id)},
        {"type": "LegacyAnimation", "clips": [clip], "playAutomatically": True}])


def refuel(name, oid, pos, yaw):
    """The pump: its clip starts when the objective shows, so it follows a parking spot on the same place
    (the car stands still while it fills)."""
    o = pieces.refuel_stand(name, pos, yaw, [
        {"type": "Kelda_RefeulingAnim"},
        {"type": "LegacyAnimation", "clips": [REFUEL_CLIP], "playAutomatically": True}], marker(PUMP_ORANGE, 20))
    o["id"] = oid
    return o


def landing(name, oid, pos, size=(32, 14, 150)):
    """A lit box over the runway: the plane that comes down into it is landed 4 s later."""
    o = pieces.landing_box(name, pos, size, [{"type": "Kelda_ActivateLanding"}], marker([0.3, 1, 0.4, 1], 22))
    if oid:
        o["id"] = oid
    return o


# ---------------------------------------------------------------- gates

def gate(name, pos, yaw=0):
    """A sliding gate tagged "Door": the player's trigger detector opens it as the player comes within 7 m
    and closes it behind."""
    return pieces.gate_sliding(name, pos, yaw, 8.0, (DOOR % "L", DOOR % "R"), tag="Door")


def fence(name, pos, yaw, length):
    return part(name, "box", pos, (length, 3, 0.4), [0.7, 0.72, 0.7], rot=(0, yaw, 0), collider="box")


# ---------------------------------------------------------------- hazards

def shooter_bullet():
    """A gunman's shot: small and fast; it hurts the player it touches."""
    return pieces.tracer_shot("ShooterBullet", "Kelda_EnemyMissileMover", lifetime=2, speed=30, damage=3)


def heli_rocket():
    """A helicopter's rocket: it hurts the player it strikes and explodes."""
    return pieces.heli_rocket("Kelda_EnemyMissileMover", speed=45, damage=6, blast=BLAST)


def gunman(name, pos, yaw=0, reach=30, health=40):
    """A smuggler on guard: turns to the player within `reach` metres and fires every 2 x 0.9 s. A hazard:
    his death advances nothing."""
    fire = {"type": "Kelda_EnemyFireGrounded", "bullet": {"template": SHOOTER_BULLET},
            "bulletSpawnLocation": ref(pieces.MUZZLE_ID), "fireRate": 0.9, "fireRateSound": 0.9,
            "gunSound": "sounds/gun_shot.wav", "maxRange": reach * reach, "enemyHealth": health, "blast": BLAST,
            "useBlastOnDeath": True}
    o = pieces.gunman(name, pos, yaw, True, "Enemy", [fire, sound("sounds/gun_shot.wav", volume=0.5, spatial=True)],
                      marker(ENEMY_RED, 12))
    o["id"] = name.lower()
    _rename_ids(o, {pieces.MUZZLE_ID: o["id"] + "_muzzle"})
    return o


def gunship(name, pos, yaw=0, reach=70, health=60):
    """A smugglers' helicopter hovering over the field: its turret follows the player and launches a
    rocket every 4 s within reach. A hazard: shooting it down advances nothing."""
    shooter = {"type": "Kelda_EnemyHeliShooter", "rocket": {"template": HELI_ROCKET}, "RocketReloadTime": 4,
               "WeaponsPivot": [ref(pieces.LAUNCHER_ID)], "maxRange": reach * reach, "heliHealth": health,
               "blast": BLAST, "useBlastOnDeath": True}
    engine = sound("sounds/engine_hum.wav", loop=True, volume=0.35, play_on_awake=True, spatial=True, pitch=1.6)
    o = pieces.gunship(name, pos, yaw, True, "EnemyTank", [shooter, engine], marker(ENEMY_RED, 16))
    o["id"] = name.lower()
    _rename_ids(o, {pieces.LAUNCHER_ID: o["id"] + "_launcher"})
    return o


def _rename_ids(tree, names):
    """Gives the piece's inner ids level-wide names, so two copies in one scene do not clash."""
    def walk(o):
        if o.get("id") in names:
            o["id"] = names[o["id"]]
        for c in o.get("components", []):
            for key, value in c.items():
                if isinstance(value, dict) and value.get("object") in names:
                    c[key] = ref(names[value["object"]])
                elif isinstance(value, list):
                    c[key] = [ref(names[v["object"]]) if isinstance(v, dict) and v.get("object") in names else v
                              for v in value]
        for k in o.get("children", []):
            walk(k)
    walk(tree)


# ---------------------------------------------------------------- the crate launcher (scenery)

def crate(name, low):
    """A crate thrown into the basin: it trails smoke, and splashes and goes on the first thing it meets."""
    rid = name.lower()
    fx = lambda n, rate, life, speed, colors, awake: obj(n, components=[{
        "type": "ParticleEffect", "playOnAwake": awake, "looping": n == "Trail", "emissionRate": rate, "burst": 0 if n == "Trail" else 40,
        "lifetime": life, "speed": speed, "coneAngle": 30 if n == "Trail" else 70, "maxParticles": 80,
        "gravityModifier": 0 if n == "Trail" else 1.2, "startColor": colors}])
    return {"name": name, "id": rid, "components": [
        {"type": "Rigidbody", "mass": 40},
        {"type": "BoxCollider", "size": [1.2, 1.2, 1.2]},
        {"type": "MeshRenderer", "mesh": "box", "material": {"color": [0.55, 0.4, 0.22]}},
        {"type": "Kelda_FxSplash", "Ps_Splash": ref(rid + "/Splash"), "Ps_Trail": ref(rid + "/Trail")}],
        "children": [fx("Trail", 10 if low else 30, 0.8, 1, [0.8, 0.8, 0.8, 0.6], True),
                     fx("Splash", 0, 1.0, 7, [0.85, 0.95, 1, 0.9], False)]}


def launcher_clip():
    """Every 6 s the launcher throws a crate (LaunchNormal with the high-quality crate)."""
    return {"name": "kelda_launcher", "length": 6.0, "loop": True, "tracks": [],
            "events": [{"time": 3.0, "method": "LaunchNormal", "argument": 1}]}


DIRS = {0: [0, 0.8, 1], 90: [1, 0.8, 0], 180: [0, 0.8, -1], 270: [-1, 0.8, 0]}  # out over the water, world axes


def launcher(name, pos, yaw):
    """Smugglers' crate launcher at a quay's edge: throws crates out over the water, each splashing down."""
    return obj(name, pos, (0, yaw, 0), components=[
        {"type": "Kelda_LaunchEffect", "thrust": 25000, "Dir": DIRS[yaw], "FxPrefabLOW": {"template": CRATE_LOW},
         "FxPrefabHIGH": {"template": CRATE_HIGH}},
        {"type": "LegacyAnimation", "clips": [LAUNCHER_CLIP], "playAutomatically": True}],
        children=[part("Base", "box", (0, 0.4, -1), (2.2, 0.8, 3), [0.3, 0.3, 0.32]),
                  part("Arm", "box", (0, 1.4, -0.6), (0.4, 0.4, 3.2), [0.85, 0.5, 0.1], rot=(-35, 0, 0))])


def write_all(script):
    write_json("kelda/" + REFUEL_CLIP, clips.refuel_clip("kelda_refuel"), 4, script=script)
    write_json("kelda/" + LAUNCHER_CLIP, launcher_clip(), 4, script=script)
    # 12 s after the plane is handed over it is well off the runway; the approach cue shows with the landing box.
    write_json("kelda/" + TAKEOFF_CUE, cue_clip("kelda_cargo_takeoff", 12.0, ["GearUp", "CloseDoors"]), 4,
               script=script)
    write_json("kelda/" + APPROACH_CUE, cue_clip("kelda_cargo_approach", 0.1, ["GearDown"]), 4, script=script)
    for side, xc, xo in (("L", -2.0, -5.0), ("R", 2.0, 5.0)):
        write_json("kelda/" + DOOR % side, clips.door_controller("kelda_door", side), 5, script=script)
        for name, data in clips.leaf_clips("kelda_door", side, xc, xo).items():
            write_json("kelda/anim/%s.json" % name, data, 4, script=script)
    write_json("kelda/" + SHOOTER_BULLET, shooter_bullet(), 4, script=script)
    write_json("kelda/" + HELI_ROCKET, heli_rocket(), 4, script=script)
    write_json("kelda/" + CRATE_HIGH, crate("Crate", False), 4, script=script)
    write_json("kelda/" + CRATE_LOW, crate("CrateLow", True), 4, script=script)
