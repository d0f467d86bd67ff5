"""Level pieces: the shapes, triggers and layout of what a level is made of.

Every piece takes the game's own components as `behaviours` (what happens when
the player arrives, the sound it plays, its minimap marker), so the shapes are
written once and each game binds its behaviour to them. A piece returns the
object as if written inline; a game turns it into a template (the piece at its
default parameters) and copies with overrides (contentlib.copies.copy_of).

Where a piece has two looks (a game's first levels and its later ones were
drawn apart), both are here, side by side, with the look in the name.

Coordinates: X east, Z north, Y up, metres; yaw in degrees about Y.
"""
import math

from .build import obj, part, sound, vec

POST_YELLOW = [1, 0.85, 0.1]
BAY_BLUE = [0.15, 0.85, 1.0, 0.45]
DARK = [0.18, 0.19, 0.22]
RED = [0.85, 0.16, 0.12]
WHITE = [0.95, 0.95, 0.92]


def glow(color):
    """A pad colour drawn see-through and without a shadow."""
    return list(color) + [0.85]


def trigger(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(*size), "center": vec(*center)}


def marked(name, pos, yaw, children, marker, components=()):
    """A holder that carries the minimap marker; the piece's working parts are its children."""
    comps = list(components) + ([marker] if marker else [])
    return obj(name, pos, (0, yaw, 0), components=comps, children=children, active=False)


# ---------------------------------------------------------------- parking spots

def parking_posts(name, pos, yaw=0, size=(3.2, 6.0), behaviours=(), marker=None, color=BAY_BLUE, children=()):
    """A bay to stop in: the trigger on the piece itself, a glowing pad, four corner posts, a beacon."""
    w, l = size
    kids = [part("Pad", "box", (0, 0.06, 0), (w, 0.04, l), color, shadows=False)]
    for i, (x, z) in enumerate([(-w / 2, -l / 2), (w / 2, -l / 2), (-w / 2, l / 2), (w / 2, l / 2)]):
        kids.append(part("Post%d" % i, "cylinder", (x, 0.6, z), (0.12, 0.6, 0.12), POST_YELLOW, shadows=False))
    kids.append(part("Beacon", "cone", (0, 3.2, 0), (0.8, -1.0, 0.8), POST_YELLOW + [0.9], shadows=False))
    comps = [trigger((w, 3, l), (0, 1.5, 0))] + list(behaviours) + ([marker] if marker else [])
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids + list(children), active=False)


def parking_pad(name, pos, yaw=0, size=(3.4, 3, 6.2), color=(1.0, 0.78, 0.15), behaviours=(), marker=None,
                children=()):
    """A pad to stop on: child "Spot" holds the trigger (`size` is its width, height, length),
    a painted pad and a beacon pillar."""
    w, h, l = size
    spot = obj("Spot", components=[trigger(size, (0, h / 2, 0))] + list(behaviours), children=[
        part("Pad", "box", (0, 0.04, 0), (w, 0.04, l), glow(color), shadows=False),
        part("Beacon", "cylinder", (0, 3.0, 0), (0.35, 3.0, 0.35), glow(color), shadows=False)])
    return marked(name, pos, yaw, [spot] + list(children), marker)


def loading_pad(name, pos, yaw, entry_back, size=(3.6, 3.0, 7.0), behaviours=(), marker=None,
                color=BAY_BLUE):
    """A spot whose vehicle is lifted onto a raised deck at `pos`: the trigger, pad and beacon
    stand on the ground `entry_back` metres behind it."""
    w, h, l = size
    drop = pos[1] - 0.03
    kids = [part("Pad", "box", (0, -drop + 0.06, -entry_back), (w, 0.04, l), color, shadows=False),
            part("Beacon", "cone", (0, -drop + 3.2, -entry_back), (0.8, -1.0, 0.8), POST_YELLOW + [0.9],
                 shadows=False)]
    comps = [trigger((w, h, l), (0, -drop + h / 2, -entry_back))] + list(behaviours) + ([marker] if marker else [])
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids, active=False)


# ---------------------------------------------------------------- guide arrow

def guide_arrow(behaviours, pos=(0, 3.1, 0), scale=None, tilt=30):
    """The guide arrow over a vehicle, turned by the game's behaviour towards the objective: flat, a
    chevron head on a shaft. Its child "Tilt" raises the nose `tilt` degrees, so that the camera behind
    and a little below it sees its face, its tip up the screen, even when it points straight ahead;
    seen from the side it shows its length. With `tilt` 0 the behaviour leans it itself."""
    gold, light = [1, 0.72, 0.05], [1, 0.84, 0.15]
    spread = 40  # degrees each side of the head leans back from the tip
    back = (math.sin(math.radians(spread)) * 0.5, math.cos(math.radians(spread)) * 0.5)
    tip = 0.3
    return obj("Arrow", pos, scale=scale, components=list(behaviours), children=[
        obj("Tilt", rot=(-tilt, 0, 0) if tilt else None, children=[
            part("Shaft", "box", (0, 0, -0.6), (0.4, 0.14, 1.2), gold, shadows=False),
            part("HeadLeft", "box", (-back[0], 0, tip - back[1]), (0.36, 0.15, 1.0), light, rot=(0, spread, 0),
                 shadows=False),
            part("HeadRight", "box", (back[0], 0, tip - back[1]), (0.36, 0.15, 1.0), light, rot=(0, -spread, 0),
                 shadows=False)])])


# ---------------------------------------------------------------- refuelling spots

def refuel_stand(name, pos, yaw=0, behaviours=(), marker=None):
    """A pump's bay: pad, a hose (child "Hose") and a gauge whose "Gauge/Fill" bar the clip fills."""
    kids = [part("Pad", "box", (0, 0.06, 0), (3.4, 0.04, 6.2), [1.0, 0.6, 0.1, 0.45], shadows=False),
            obj("Hose", (1.9, 1.6, 0), children=[part("Pipe", "box", (0, -0.6, 0), (0.12, 1.2, 0.12), DARK),
                                                 part("Nozzle", "box", (0, -1.25, 0), (0.2, 0.2, 0.35), RED)]),
            obj("Gauge", (0, 3.2, 0), children=[part("Back", "box", (0, 0, 0), (1.0, 0.18, 0.05), DARK,
                                                     shadows=False),
                                                part("Fill", "box", (-0.475, 0, -0.03), (0.95, 0.12, 0.05),
                                                     [0.2, 0.95, 0.3], shadows=False)])]
    comps = [trigger((3.4, 3, 6.2), (0, 1.5, 0))] + list(behaviours) + ([marker] if marker else [])
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids, active=False)


def refuel_pad(name, pos, yaw=0, behaviours=(), marker=None, color=(0.2, 0.9, 0.35)):
    """A green pad by the pumps: child "Refuel" holds the trigger, a hose and a gauge (scaled by the clip)."""
    spot = obj("Refuel", components=[trigger((3.6, 3, 6.4), (0, 1.5, 0))] + list(behaviours), children=[
        obj("Hose", (2.4, 1.2, 0), children=[part("Nozzle", "box", (0, 0, 0), (0.25, 0.25, 1.2), [0.1, 0.1, 0.1])]),
        obj("Gauge", (2.6, 2.6, 0), scale=(0.1, 0.1, 1), children=[
            part("Fill", "box", (0, 0, 0), (0.3, 1.0, 1.0), glow(color), shadows=False)]),
        part("Pad", "box", (0, 0.04, 0), (3.6, 0.04, 6.4), glow(color), shadows=False)])
    return marked(name, pos, yaw, [spot], marker)


# ---------------------------------------------------------------- landing zones

def landing_box(name, pos, size=(30, 14, 110), behaviours=(), marker=None):
    """A lit box over a runway (`size`: width, height, length) with five pairs of side lights."""
    w, h, l = size
    kids = [part("Pad", "box", (0, 0.07, 0), (w - 4, 0.02, l), [0.2, 0.95, 0.4, 0.4], shadows=False)]
    for k, z in enumerate((-l / 2, -l / 4, 0, l / 4, l / 2)):
        for s, x in (("L", -w / 2), ("R", w / 2)):
            kids.append(part("Light%s%d" % (s, k), "cylinder", (x, 0.4, z), (0.4, 0.4, 0.4), [0.2, 1, 0.4],
                             shadows=False))
    comps = [trigger((w, h, l), (0, h / 2, 0))] + list(behaviours) + ([marker] if marker else [])
    return obj(name, pos, components=comps, children=kids, active=False)


def landing_strip(name, pos, yaw=0, length=150, approach=(), behaviours=(), marker=None,
                  color=(1.0, 0.78, 0.15)):
    """A gold strip: child "Zone" holds the trigger; "ApproachLights" has one light for each
    point of `approach` (world coordinates)."""
    zone = obj("Zone", components=[trigger((26, 10, length), (0, 5, 0))] + list(behaviours), children=[
        part("Strip", "box", (0, 0.05, 0), (24, 0.02, length), glow(color), shadows=False)])
    lights = obj("ApproachLights", children=[
        part("Light%d" % k, "sphere", [p[i] - pos[i] for i in range(3)], (1.5, 1.5, 1.5), glow(color), shadows=False)
        for k, p in enumerate(approach)])
    return marked(name, pos, yaw, [zone, lights], marker)


# ---------------------------------------------------------------- rings

def _hoop(prefix, radius, bar, color, glowing):
    kids = []
    for k in range(8):
        a = math.radians(k * 45)
        kids.append(part("%s%d" % (prefix, k), "box", (math.cos(a) * radius, math.sin(a) * radius, 0), bar,
                         glow(color) if glowing else list(color), rot=(0, 0, k * 45 + 90), shadows=False))
    return kids


def ring_bars(name, pos, yaw=0, radius=4.0, active=False, color=(1.0, 0.8, 0.1), tag=None, behaviours=(),
              marker=None):
    """A ring to pass through: a square trigger in a frame of eight bars."""
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": vec(radius * 1.8, radius * 1.8, 2.0)}]
    comps += list(behaviours) + ([marker] if marker else [])
    return obj(name, pos, (0, yaw, 0), components=comps, tag=tag, active=active,
               children=_hoop("Bar", radius, (radius * 0.8, 0.35, 0.35), color, False))


def ring_segments(name, pos, yaw=0, active=False, color=(0.2, 0.85, 1.0), tag=None, behaviours=(), marker=None):
    """A wide glowing ring (radius 7) with a round trigger of radius 8.5."""
    comps = [{"type": "SphereCollider", "isTrigger": True, "radius": 8.5}] + list(behaviours)
    comps += [marker] if marker else []
    return obj(name, pos, (0, yaw, 0), components=comps, tag=tag, active=active,
               children=_hoop("Seg", 7, (5.6, 0.9, 0.9), color, True))


# ---------------------------------------------------------------- gates

def gate_sliding(name, pos, yaw=0, width=8.0, leaf_controllers=("", ""), tag=None, behaviours=()):
    """A gate of two sliding leaves ("LeafL", "LeafR", each with its Animator) in a frame; the
    trigger in front of it (14 m deep) tells the game the player is near."""
    leaves = []
    for (side, x), controller in zip((("L", -width / 4), ("R", width / 4)), leaf_controllers):
        leaves.append(obj("Leaf" + side, (x, 2.5, 0), components=[
            {"type": "BoxCollider", "size": vec(width / 2, 5, 0.3)}, {"type": "Animator", "controller": controller}],
            children=[part("Panel", "box", (0, 0, 0), (width / 2 - 0.05, 5, 0.25), [0.55, 0.6, 0.66]),
                      part("Stripe", "box", (0, -1.8, 0), (width / 2, 0.3, 0.28), [1, 0.8, 0.1], shadows=False)]))
    frame = [part("PostL", "box", (-width / 2 - 0.4, 3, 0), (0.8, 6, 0.8), DARK, collider="box"),
             part("PostR", "box", (width / 2 + 0.4, 3, 0), (0.8, 6, 0.8), DARK, collider="box"),
             part("Lintel", "box", (0, 6.3, 0), (width + 1.6, 0.6, 0.8), DARK, collider="box")]
    comps = [trigger((width, 5, 14), (0, 2.5, 0))] + list(behaviours)
    return obj(name, pos, (0, yaw, 0), tag=tag, components=comps, children=leaves + frame)


def gate_double(name, pos, yaw=0, leaf_controllers=("", ""), tag=None, behaviours=()):
    """A 6 m gate of two leaves ("Leaf0", "Leaf1", each with its Animator) under a lintel."""
    grey = [0.3, 0.3, 0.32]
    halves = []
    for k, (side, controller) in enumerate(zip((-1, 1), leaf_controllers)):
        halves.append(obj("Leaf%d" % k, (side * 1.5, 0, 0), components=[{"type": "Animator", "controller": controller}],
                          children=[part("Panel", "box", (0, 1.6, 0), (3, 3.2, 0.2), [0.35, 0.4, 0.48],
                                         collider="box")]))
    frame = [part("Lintel", "box", (0, 3.5, 0), (7, 0.6, 0.6), grey, collider="box"),
             part("PostL", "box", (-3.3, 1.6, 0), (0.6, 3.2, 0.6), grey, collider="box"),
             part("PostR", "box", (3.3, 1.6, 0), (0.6, 3.2, 0.6), grey, collider="box")]
    comps = [trigger((8, 4, 10), (0, 2, 0))] + list(behaviours)
    return obj(name, pos, (0, yaw, 0), tag=tag, components=comps, children=halves + frame)


# ---------------------------------------------------------------- shooting targets

def target_mast(name, pos, yaw=0, target_tag=None, marker=None):
    """A mast with a target board (child "Target", tagged `target_tag`) facing local -Z."""
    board = obj("Target", (0, 1.4, 0), tag=target_tag, components=[{"type": "BoxCollider", "size": [2.4, 2.4, 0.4]}],
                children=[part("Board", "box", (0, 0, 0), (2.4, 2.4, 0.3), WHITE),
                          part("Ring", "cylinder", (0, 0, -0.17), (1.8, 0.02, 1.8), RED, rot=(90, 0, 0)),
                          part("Bull", "cylinder", (0, 0, -0.19), (0.7, 0.02, 0.7), WHITE, rot=(90, 0, 0))])
    mast = part("Mast", "cylinder", (0, 4.5, 0.4), (0.25, 4.5, 0.25), DARK)
    return marked(name, pos, yaw, [board, mast], marker)


def target_board(name, pos, yaw=0, target_tag=None, marker=None):
    """A practice board on a stand (child "Board", tagged `target_tag`); its face is on local -Z."""
    white = [0.95, 0.95, 0.9]
    board = obj("Board", (0, 1.6, 0), scale=(2.2, 2.2, 0.3), tag=target_tag, components=[{"type": "BoxCollider"}],
                children=[part("Face", "box", (0, 0, -0.55), (1, 1, 0.1), white),
                          part("Ring", "box", (0, 0, -0.65), (0.6, 0.6, 0.1), [0.9, 0.15, 0.1]),
                          part("Bull", "box", (0, 0, -0.75), (0.22, 0.22, 0.1), white)])
    stand = part("Stand", "box", (0, 0.25, 0), (0.3, 0.5, 0.3), [0.3, 0.25, 0.2])
    return marked(name, pos, yaw, [board, stand], marker)


# ---------------------------------------------------------------- enemy posts

MUZZLE_ID = "muzzle"
LAUNCHER_ID = "launcher"


# A gunman's parts, (position, size, colour) each, and where his shots start.
GUNMAN_LOOKS = {
    "dark": {"Legs": ((0, 0.45, 0), (0.5, 0.9, 0.35), DARK),
             "Torso": ((0, 1.25, 0), (0.62, 0.7, 0.4), [0.45, 0.12, 0.1]),
             "Head": ((0, 1.8, 0), (0.36, 0.36, 0.36), [0.9, 0.72, 0.6]),
             "Gun": ((0.25, 1.3, 0.45), (0.12, 0.12, 0.8), DARK),
             "Muzzle": (0.25, 1.35, 1.05)},
    "khaki": {"Legs": ((0, 0.45, 0), (0.5, 0.9, 0.3), [0.2, 0.22, 0.18]),
              "Torso": ((0, 1.25, 0), (0.6, 0.7, 0.35), [0.35, 0.3, 0.2]),
              "Head": ((0, 1.78, 0), (0.32, 0.32, 0.32), [0.8, 0.62, 0.5]),
              "Gun": ((0.22, 1.3, 0.45), (0.1, 0.12, 0.8), [0.1, 0.1, 0.1]),
              "Muzzle": (0.22, 1.3, 0.95)},
}


def gunman(name, pos, yaw=0, active=False, tag=None, behaviours=(), marker=None, look="dark"):
    """A man with a gun (a look of GUNMAN_LOOKS); child "Muzzle" (id "muzzle" in the piece) is
    where his shots start."""
    parts = GUNMAN_LOOKS[look]
    comps = [{"type": "CapsuleCollider", "radius": 0.45, "height": 1.9, "center": [0, 0.95, 0]}]
    comps += list(behaviours) + ([marker] if marker else [])
    kids = [part(p, "sphere" if p == "Head" else "box", *parts[p]) for p in ("Legs", "Torso", "Head", "Gun")]
    kids.append(obj("Muzzle", parts["Muzzle"], oid=MUZZLE_ID))
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids, tag=tag, active=active)


def gunship(name, pos, yaw=0, active=False, tag=None, behaviours=(), marker=None):
    """A helicopter hovering low; "Turret/Launcher" (id "launcher" in the piece) is where rockets start."""
    comps = [{"type": "BoxCollider", "size": [2.6, 2.6, 7.5], "center": [0, 0, 0]}]
    comps += list(behaviours) + ([marker] if marker else [])
    green = [0.26, 0.33, 0.22]
    kids = [obj("Turret", (0, -1.0, 2.2), children=[
                part("Gun", "box", (0, 0, 0.5), (0.35, 0.35, 1.2), DARK),
                obj("Launcher", (0, 0, 1.3), oid=LAUNCHER_ID)]),
            part("Cabin", "sphere", (0, 0, 0.6), (2.6, 2.4, 4.2), green),
            part("Canopy", "sphere", (0, 0.25, 2.1), (1.6, 1.2, 1.6), [0.2, 0.3, 0.4]),
            part("Boom", "box", (0, 0.3, -3.2), (0.5, 0.5, 4.5), green),
            part("Fin", "box", (0, 1.0, -5.3), (0.15, 1.6, 0.9), green),
            part("Mast", "cylinder", (0, 1.4, 0.4), (0.2, 0.25, 0.2), DARK),
            part("Rotor", "box", (0, 1.65, 0.4), (11, 0.08, 0.35), DARK),
            part("RotorCross", "box", (0, 1.65, 0.4), (0.35, 0.08, 11), DARK),
            part("SkidL", "box", (-1.0, -1.35, 0.5), (0.12, 0.12, 4.0), DARK),
            part("SkidR", "box", (1.0, -1.35, 0.5), (0.12, 0.12, 4.0), DARK)]
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids, tag=tag, active=active)


def getaway_car(name, pos, yaw=0, active=False, color=(0.12, 0.12, 0.14), tag=None, behaviours=(), marker=None):
    """A parked car with a solid body to shoot at."""
    comps = [{"type": "BoxCollider", "size": [1.9, 1.5, 4.4], "center": [0, 0.85, 0]}]
    comps += list(behaviours) + ([marker] if marker else [])
    kids = [part("Chassis", "box", (0, 0.6, 0), (1.9, 0.7, 4.4), list(color)),
            part("Cabin", "box", (0, 1.25, -0.3), (1.6, 0.6, 2.1), [0.25, 0.05, 0.05]),
            part("Stripe", "box", (0, 0.62, 0), (1.92, 0.12, 4.42), RED, shadows=False)]
    for k, (x, z) in enumerate(((-0.85, 1.4), (0.85, 1.4), (-0.85, -1.4), (0.85, -1.4))):
        kids.append(part("Wheel%d" % k, "cylinder", (x, 0.35, z), (0.7, 0.15, 0.7), DARK, rot=(0, 0, 90)))
    return obj(name, pos, (0, yaw, 0), components=comps, children=kids, tag=tag, active=active)


# ---------------------------------------------------------------- zones to stand in

def zone_ring(name, pos, yaw=0, zone_tag=None, radius=5.0, color=(1.0, 0.55, 0.1, 0.35), marker=None, active=False):
    """A round zone: child "Zone" (tagged `zone_tag`) holds the trigger, a ring on the ground and a pillar."""
    zone = obj("Zone", (0, 0, 0), components=[trigger((radius * 2, 4, radius * 2), (0, 2, 0))], tag=zone_tag,
               children=[part("Ring", "cylinder", (0, 0.05, 0), (radius * 2, 0.02, radius * 2), list(color),
                              shadows=False),
                         part("Pillar", "cylinder", (0, 3, 0), (0.5, 3, 0.5), [1, 0.6, 0.1, 0.5], shadows=False)])
    return obj(name, pos, (0, yaw, 0), components=[marker] if marker else None, children=[zone], active=active)


def zone_pad(name, pos, zone_tag=None, color=(1, 0.6, 0.1), marker=None, children=()):
    """An 8 m zone: child "Zone" (tagged `zone_tag`) holds the trigger, a glowing pad and a halo above it."""
    zone = obj("Zone", tag=zone_tag, components=[trigger((8, 4, 8), (0, 2, 0))], children=[
        part("Pad", "cylinder", (0, 0.05, 0), (8, 0.03, 8), glow(color), shadows=False),
        part("Halo", "cylinder", (0, 3.5, 0), (8.4, 0.05, 8.4), glow(color), shadows=False)])
    return marked(name, pos, 0, [zone] + list(children), marker)


# ---------------------------------------------------------------- hazards

def drum(name, pos, size=(1.2, 1.4, 1.2), tag=None):
    """An explosive drum with a yellow band; its collider stands on the ground."""
    w, h, d = size
    return obj(name, pos, tag=tag, components=[{"type": "BoxCollider", "size": vec(*size), "center": vec(0, h / 2, 0)}],
               children=[part("Drum", "cylinder", (0, h / 2, 0), (w, h / 2, d), RED),
                         part("Band", "cylinder", (0, h * 0.7, 0), (w * 1.02, 0.08, d * 1.02), [1, 0.85, 0.1],
                              shadows=False)])


def drum_plain(name, pos, tag=None):
    """A plain red drum, one object with its mesh and collider."""
    return obj(name, pos, scale=(0.9, 0.6, 0.9), tag=tag, components=[
        {"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": [0.85, 0.25, 0.1]}},
        {"type": "BoxCollider", "size": [1, 2, 1]}])


def barrier(name, pos, texture=None, tag=None):
    """A 4 m road barrier, one object with its mesh (striped by `texture`) and collider."""
    material = {"color": [0.95, 0.8, 0.1]}
    if texture:
        material["texture"] = texture
    return obj(name, pos, scale=(4, 1, 0.5), tag=tag, components=[
        {"type": "MeshRenderer", "mesh": "box", "material": material}, {"type": "BoxCollider"}])


# ---------------------------------------------------------------- what enemies fire

def tracer_shot(name, mover, lifetime, speed, damage):
    """A grounded shooter's shot: a small fast shell that hurts the player it touches.
    `mover` is the game's missile behaviour type."""
    return obj(name, components=[
        {"type": "Rigidbody", "mass": 0.2, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.15, "isTrigger": True},
        {"type": mover, "Lifetime": lifetime, "Speed": speed, "damage": damage}],
        children=[part("Tracer", "capsule", (0, 0, 0), (0.12, 0.35, 0.12), [1, 0.85, 0.3], rot=(90, 0, 0),
                       shadows=False)])


def heli_rocket(mover, speed, damage, blast):
    """A helicopter's rocket: it hurts the player it strikes and explodes with `blast`."""
    return obj("HeliRocket", components=[
        {"type": "Rigidbody", "mass": 2, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.18, "height": 1.0, "direction": 2},
        {"type": mover, "Lifetime": 4, "Speed": speed, "damage": damage, "collisionEffect": blast},
        sound("sounds/missile_launch.wav", volume=0.7, play_on_awake=True)],
        children=[part("Shell", "capsule", (0, 0, 0), (0.3, 0.5, 0.3), [0.3, 0.32, 0.3], rot=(90, 0, 0)),
                  part("Flame", "cone", (0, 0, -0.7), (0.3, 0.5, 0.3), [1, 0.55, 0.1, 0.9], rot=(-90, 0, 0),
                       shadows=False)])
