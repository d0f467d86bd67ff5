"""Small builders for Vont scene and template files (Python 3 standard library only).

Every helper returns plain dicts in the scene-file form of docs/scene-files.md, so
level scripts can compose them:

    from vontlib import *
    spot = parking_spot("ParkAtStation", (5.25, 0, 60), yaw=0)
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def r3(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def vec(*v):
    return [r3(x) for x in v]


def write_json(rel, data, compact_depth=3):
    """Writes content/REL as JSON with one object a line below `compact_depth`."""
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(data, compact_depth) + "\n")
    return path


def dumps(o, compact_depth=3, depth=0, indent=" "):
    """JSON with nested objects broken over lines down to `compact_depth`, then inline."""
    if depth >= compact_depth or not isinstance(o, (dict, list)) or not o:
        return json.dumps(o)
    if isinstance(o, list) and all(not isinstance(x, (dict, list)) for x in o):
        return json.dumps(o)
    pad = indent * (depth + 1)
    end = indent * depth
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, compact_depth, depth + 1) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    items = [pad + dumps(v, compact_depth, depth + 1) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + end + "]"


def ref(path):
    return {"object": path}


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, tag=None, oid=None,
        layer=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = vec(*pos)
    if rot is not None and any(rot):
        o["rotation"] = vec(*rot)
    if scale is not None:
        o["scale"] = vec(*scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def copy(template, name=None, pos=None, rot=None, active=True, oid=None, components=None, overrides=None,
         children=None):
    o = {"template": template}
    if oid:
        o["id"] = oid
    if name:
        o["name"] = name
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = vec(*pos)
    if rot is not None and any(rot):
        o["rotation"] = vec(*rot)
    if components:
        o["components"] = components
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = children
    return o


def mesh(kind, color, texture=None, tscale=None, shadows=True):
    m = {"color": list(color)}
    if texture:
        m["texture"] = texture
        if tscale:
            m["textureScale"] = list(tscale)
    c = {"type": "MeshRenderer", "mesh": kind, "material": m}
    if not shadows:
        c["castShadows"] = False
    return c


def part(name, kind, pos, scale, color, rot=None, collider=None, tag=None, active=True, shadows=True):
    comps = [mesh(kind, color, shadows=shadows)]
    if collider == "box":
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, scale, comps, tag=tag, active=active)


def trigger_box(size, center=(0, 1, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(*size), "center": vec(*center)}


def sound(clip, loop=False, volume=1.0, play_on_awake=False, spatial=False, enabled=True, pitch=None):
    c = {"type": "AudioSource", "clip": clip, "loop": loop, "volume": volume, "playOnAwake": play_on_awake,
         "spatial": spatial}
    if pitch is not None:
        c["pitch"] = pitch
    if spatial:
        c["minDistance"] = 4
        c["maxDistance"] = 120
    if not enabled:
        c["enabled"] = False
    return c


def marker(color, size=18, shown=True):
    return {"type": "MinimapMarker", "color": list(color), "size": size, "startShown": shown}


# ---------------------------------------------------------------- objectives

SPOT_COLOR = [0.15, 0.85, 1.0, 0.45]


def spot_visual(size=(3.2, 6.0), color=SPOT_COLOR):
    """The glowing pad and four corner posts that show a parking spot."""
    w, l = size
    kids = [part("Pad", "box", (0, 0.06, 0), (w, 0.04, l), color, shadows=False)]
    for i, (x, z) in enumerate([(-w / 2, -l / 2), (w / 2, -l / 2), (-w / 2, l / 2), (w / 2, l / 2)]):
        kids.append(part("Post%d" % i, "cylinder", (x, 0.6, z), (0.12, 0.6, 0.12), [1, 0.85, 0.1], shadows=False))
    kids.append(part("Beacon", "cone", (0, 3.2, 0), (0.8, -1.0, 0.8), [1, 0.85, 0.1, 0.9], shadows=False))
    return kids


def parking_spot(name, pos, yaw=0, size=(3.2, 6.0), active=False, children=None):
    """An objective: stop the vehicle (or step the robot) on the spot for 2 s."""
    w, l = size
    comps = [trigger_box((w, 3, l), (0, 1.5, 0)), {"type": "Vont_CheckParkingSpot"},
             marker([0.2, 0.9, 1], 20)]
    return obj(name, pos, (0, yaw, 0), components=comps, children=spot_visual(size) + (children or []),
               active=active)


def transform_zone(name, tag, pos, radius=5.0, color=(1.0, 0.55, 0.1, 0.35)):
    """A transformation zone: standing in it shows the matching transform button."""
    return obj(name, pos, components=[trigger_box((radius * 2, 4, radius * 2), (0, 2, 0))], tag=tag,
               children=[part("Ring", "cylinder", (0, 0.05, 0), (radius * 2, 0.02, radius * 2), list(color),
                              shadows=False),
                         part("Pillar", "cylinder", (0, 3, 0), (0.5, 3, 0.5), [1, 0.6, 0.1, 0.5], shadows=False)])


def transform_objective(name, pos, tag, yaw=0, active=False):
    """An objective completed by transforming inside its zone (the manager's transformation sequence)."""
    return obj(name, pos, (0, yaw, 0), components=[marker([1, 0.6, 0.1], 20)],
               children=[transform_zone("Zone", tag, (0, 0, 0))], active=active)
