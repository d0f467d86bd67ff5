"""Objects, template copies and common components as scene-file dicts."""


def r3(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def vec(*v):
    return [r3(x) for x in v]


def ref(path):
    return {"object": path}


def _with(o, oid=None, name=None, tag=None, layer=None, active=True, pos=None, rot=None, scale=None,
          components=None, overrides=None, children=None):
    """`o` with the keys that are given, in the order scene files write them."""
    for key, value in (("name", name), ("id", oid), ("tag", tag)):
        if value:
            o[key] = value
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
    for key, value in (("components", components), ("overrides", overrides), ("children", children)):
        if value:
            o[key] = value
    return o


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True, tag=None, oid=None,
        layer=None):
    """An object; position and rotation ([pitch, yaw, roll] degrees) rounded to millimetres."""
    return _with({}, oid, name, tag, layer, active, pos, rot, scale, components, None, children)


def copy(template, name=None, pos=None, rot=None, active=True, oid=None, components=None, overrides=None,
         children=None):
    """A copy of `template` with the keys given (docs/scene-files.md)."""
    return _with({"template": template}, oid, name, None, None, active, pos, rot, None, components, overrides,
                 children)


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


def place_children(o, pos):
    """Puts `o` at `pos` and moves its children, given in world positions, into it."""
    o["position"] = vec(*pos)
    for c in o.get("children", []):
        if "position" in c:
            c["position"] = vec(*(a - b for a, b in zip(c["position"], pos)))
    return o


def visual(tree):
    """Only the meshes of a vehicle tree: a prop with no physics or behaviour."""
    o = {k: v for k, v in tree.items() if k in ("name", "active", "position", "rotation", "scale")}
    comps = [c for c in tree.get("components", []) if c["type"] == "MeshRenderer"]
    if comps:
        o["components"] = comps
    kids = [visual(c) for c in tree.get("children", []) if c.get("name") not in ("Arrow", "Audio")]
    if kids:
        o["children"] = kids
    return o
