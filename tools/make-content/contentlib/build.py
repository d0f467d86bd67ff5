"""Objects, template copies and common components as scene-file dicts."""
import math


def r3(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def vec(*v):
    return [r3(x) for x in v]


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
    """A shape: one mesh, optionally a box collider of its own size."""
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
    """The minimap dot of an object."""
    return {"type": "MinimapMarker", "color": list(color), "size": size, "startShown": shown}


def relative(children, origin):
    """Children placed in world coordinates, moved into a parent standing at `origin`."""
    out = []
    for c in children:
        c = dict(c)
        if "position" in c:
            c["position"] = vec(*(a - b for a, b in zip(c["position"], origin)))
        out.append(c)
    return out


def heading(a, b):
    """The yaw in degrees that faces from point a to point b (X east, Z north)."""
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))
