"""Building blocks of a game's map: one template holding the static world.

    shapes = MapShapes("kelda/map/textures/")        # textures are named from this folder
    quay = shapes.slab("Quay", 0, 0, 80, 20, 1.2, GREY, tex="concrete.png", tscale=(8, 2))
    loop = waypoint_loop(shapes, "LoopA", [(0, 0), (0, 100), (100, 100), (100, 0)], lane=3.5, top=0.02)
    write_tree("templates/kelda/map.json", root, __file__)

Shapes are built-in meshes with a static collider of their own size (or none: paint,
decals); markers are empty objects that levels and behaviours find by path. `map_scene`,
`view_scene` and `marker_table` are for looking at a map: a top-down picture of every
marker, a view from a camera, the table of markers for a map's document.
Coordinates: X east, Z north, Y up, metres; yaw 0 faces north (+Z).
"""
import json
import math

from .build import vec
from .files import note, noted, write_text


class MapShapes:
    """Makes shapes and markers, counting what it made (for the generator's summary line)."""

    def __init__(self, texture_folder=""):
        self.texture_folder = texture_folder
        self.count = {"renderers": 0, "colliders": 0, "markers": 0}

    def material(self, color, tex=None, tscale=None):
        m = {"color": vec(*color)}
        if tex:
            m["texture"] = self.texture_folder + tex
            if tscale:
                m["textureScale"] = vec(*tscale)
        return m

    def mesh(self, name, kind, pos, scale, color, tex=None, tscale=None, rot=None, collider="box", shadows=True):
        """A built-in mesh with its static collider ("box", "sphere", or None: paint, no collider)."""
        o = {"name": name, "position": vec(*pos)}
        if rot and any(rot):
            o["rotation"] = vec(*rot)
        o["scale"] = vec(*scale)
        mr = {"type": "MeshRenderer", "mesh": kind, "material": self.material(color, tex, tscale)}
        if not shadows:
            mr["castShadows"] = False
        comps = [mr]
        if collider == "box":
            c = {"type": "BoxCollider"}
            if kind in ("cylinder", "capsule"):
                c["size"] = [1, 2, 1]
            comps.append(c)
        elif collider == "sphere":
            comps.append({"type": "SphereCollider", "radius": 0.5})
        o["components"] = comps
        self.count["renderers"] += 1
        if collider:
            self.count["colliders"] += 1
        return o

    def box(self, name, center, size, color, **kw):
        return self.mesh(name, "box", center, size, color, **kw)

    def slab(self, name, x0, z0, x1, z1, top, color, thickness=0.2, **kw):
        """A box from (x0, z0) to (x1, z1) whose top is at `top`."""
        return self.box(name, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
                        (abs(x1 - x0), thickness, abs(z1 - z0)), color, **kw)

    def marker(self, name, pos, yaw=0.0):
        """An empty object at `pos` facing `yaw` degrees."""
        self.count["markers"] += 1
        o = {"name": name, "position": vec(*pos)}
        if yaw:
            o["rotation"] = vec(0, yaw % 360, 0)
        return o


def group(name, children=None, position=None, rotation=None):
    o = {"name": name}
    if position:
        o["position"] = vec(*position)
    if rotation:
        o["rotation"] = vec(*rotation)
    o["children"] = children if children is not None else []
    return o


def yaw_of(dx, dz):
    """The yaw (degrees) of a direction seen from above."""
    return math.degrees(math.atan2(dx, dz)) % 360


def right_of(d):
    """The right-hand side of a direction (dx, dz) seen from above."""
    return (d[1], -d[0])


def sign(v):
    return (v > 0) - (v < 0)


def lane_point(j, d_in, d_out, lane):
    """Where the right-hand lane `lane` metres off the centre line turns at junction `j`
    from direction `d_in` to `d_out` (axis-aligned roads)."""
    rin = right_of(d_in)
    if d_out == d_in:
        return (j[0] + rin[0] * lane, j[1] + rin[1] * lane)
    rout = right_of(d_out)
    return (j[0] + (rin[0] + rout[0]) * lane, j[1] + (rin[1] + rout[1]) * lane)


def waypoint_loop(shapes, name, corners, lane, top):
    """Waypoints P00, P01, ... on the right-hand lane through the junctions `corners`
    in order, a closed loop on axis-aligned roads, each facing on to the next."""
    g = group(name)
    n = len(corners)
    for k in range(n):
        j, prev, nxt = corners[k], corners[k - 1], corners[(k + 1) % n]
        d_in = (sign(j[0] - prev[0]), sign(j[1] - prev[1]))
        d_out = (sign(nxt[0] - j[0]), sign(nxt[1] - j[1]))
        x, z = lane_point(j, d_in, d_out, lane)
        g["children"].append(shapes.marker("P%02d" % k, (x, top, z), yaw_of(*d_out)))
    return g


def tree_dumps(o, indent=0):
    """One object a line where it has no children; nested children indented."""
    pad = " " * indent
    if "children" not in o or not o["children"]:
        leaf = {k: v for k, v in o.items() if k != "children"}
        return pad + json.dumps(leaf, separators=(", ", ": "))
    head = {k: v for k, v in o.items() if k != "children"}
    text = json.dumps(head, separators=(", ", ": "))[:-1] + ', "children": [\n'
    text += ",\n".join(tree_dumps(ch, indent + 1) for ch in o["children"])
    return pad + text + "\n" + pad + "]}"


def write_tree(rel, root, script):
    """Writes the map template content/REL, one object a line, with the note of `script`."""
    return write_text(rel, tree_dumps(noted(root, script)) + "\n")


# The look of a clear day: the sun, ambient light, fog and sky of a view scene.
CLEAR_DAY = {
    "sun": {"rotation": [48, 62, 0], "color": [1, 0.95, 0.86], "intensity": 1.1, "shadowStrength": 0.6,
            "shadowDistance": 160},
    "look": {"ambientColor": [0.4, 0.42, 0.48], "fog": True, "fogColor": [0.72, 0.8, 0.9, 1], "fogStart": 180,
             "fogEnd": 1100, "skyTopColor": [0.22, 0.43, 0.78], "skyHorizonColor": [0.74, 0.82, 0.92],
             "skyGroundColor": [0.62, 0.7, 0.72]},
}


def view_scene(template, script, name, camera_pos, camera_rot, day=CLEAR_DAY, far_clip=1600, map_name="Map"):
    """A scene to look at the map `template` (a copy named `map_name`) from a camera: the
    camera, the sun, the look, the map."""
    sun = day["sun"]
    objs = [
        {"name": "Preview Camera", "position": vec(*camera_pos), "rotation": vec(*camera_rot),
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClip": 0.5, "farClip": far_clip,
                         "clearFlags": "skybox"}]},
        {"name": "Sun", "rotation": sun["rotation"],
         "components": [{"type": "Light", "color": sun["color"], "intensity": sun["intensity"], "shadows": True,
                         "shadowStrength": sun["shadowStrength"], "shadowDistance": sun["shadowDistance"]}]},
        {"name": "Look", "components": [dict({"type": "RenderSettings"}, **day["look"])]},
        {"template": template, "name": map_name},
    ]
    return "{\n \"generated\": %s,\n \"name\": \"%s\",\n \"objects\": [\n%s\n ]\n}\n" % (
        json.dumps(note(script)), name, ",\n".join("  " + json.dumps(o) for o in objs))


def map_scene(root, view, colours, centre=(20, 0), size=235, name="Map"):
    """A top-down orthographic scene over `view` (a view scene's text) with every marker
    under the groups named in `colours` shown as a box of that colour; a white ball
    shows each marker's heading."""
    objs = []

    def walk(o, top):
        for ch in o.get("children", []):
            tp = top or (ch["name"] if ch["name"] in colours else None)
            if tp and "components" not in ch and not ch.get("children"):
                p = ch["position"]
                yaw = ch.get("rotation", [0, 0, 0])[1]
                fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
                objs.append({"name": ch["name"], "position": vec(p[0], p[1] + 1.5, p[2]), "rotation": [0, yaw, 0],
                             "scale": [3, 3, 7], "components": [{"type": "MeshRenderer", "mesh": "box",
                                                                  "material": {"color": colours[tp]}}]})
                objs.append({"name": ch["name"] + " heading", "position": vec(p[0] + 4 * fx, p[1] + 3, p[2] + 4 * fz),
                             "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                                                  "material": {"color": [1, 1, 1]}}]})
            walk(ch, tp)
    walk(root, None)
    camera = {"name": "Map Camera", "position": [centre[0], 400, centre[1]], "rotation": [90, 0, 0],
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": size, "farClip": 1000,
                              "clearFlags": "skybox"}]}
    scene = json.loads(view)
    scene["name"] = name
    scene["objects"] = [camera] + scene["objects"][1:] + objs
    return json.dumps(scene)


def marker_table(root):
    """Every marker (an object with neither components nor children) as a Markdown table row."""
    rows = []

    def walk(o, path):
        p = path + [o["name"]]
        if "components" not in o and not o.get("children") and "template" not in o:
            pos = o.get("position", [0, 0, 0])
            yaw = o.get("rotation", [0, 0, 0])[1]
            rows.append("| `%s` | %.1f, %.2f, %.1f | %g |" % ("/".join(p[1:]), pos[0], pos[1], pos[2], yaw))
        for ch in o.get("children", []):
            walk(ch, p)
    walk(root, [])
    return "| Marker | x, y, z | yaw |\n|---|---|---|\n" + "\n".join(rows)


def road_network(shapes, junctions, links, width, top, junction_tex="asphalt.png", road_tex="road.png"):
    """Axis-aligned roads: a square of `width` at every junction (x, z) and a road
    between the two junctions of every link (a pair of indices into `junctions`), the
    road texture running along it (one cross-section `width` wide, repeating every 12 m)."""
    g = group("Roads")
    js = group("Junctions")
    segs = group("Segments")
    for k, (x, z) in enumerate(junctions):
        js["children"].append(shapes.box("J%02d" % k, (x, top - 0.02, z), (width, 0.04, width), (1, 1, 1),
                                         tex=junction_tex, tscale=(width / 4.7, width / 4.7), shadows=False))
    for a, b in links:
        (x0, z0), (x1, z1) = junctions[a], junctions[b]
        if x0 != x1 and z0 != z1:
            raise ValueError("road J%02d-J%02d is not along an axis" % (a, b))
        length = abs(x1 - x0) + abs(z1 - z0) - width
        mid = ((x0 + x1) / 2, (z0 + z1) / 2)
        yaw = 90 if z0 == z1 else 0
        segs["children"].append(shapes.box("R%02d_%02d" % (a, b), (mid[0], top - 0.02, mid[1]), (width, 0.04, length),
                                           (1, 1, 1), tex=road_tex, tscale=(1, length / 12), rot=(0, yaw, 0),
                                           shadows=False))
    g["children"] = [js, segs]
    return g


def runway(shapes, x, z0, z1, width, top, designators=None):
    """A north-south runway from z0 to z1 at x: the strip (runway.png along it), the
    threshold bars at both ends, and the markers Start (south end, facing north), End
    (north end) and Touchdown (where a plane landing southwards touches down)."""
    rwy = group("Runway")
    c = rwy["children"]
    length = z1 - z0
    c.append(shapes.slab("Strip", x - width / 2, z0, x + width / 2, z1, top, (1, 1, 1), thickness=0.1,
                         tex="runway.png", tscale=(1, length / 30), shadows=False))
    for name, edge, s in (("South", z0, 1), ("North", z1, -1)):
        c.append(shapes.box("Threshold" + name, (x, top + 0.006, edge + s * 18), (width - 4, 0.02, 24), (1, 1, 1),
                            tex="zebra.png", tscale=((width - 4) / 2.3, 1), collider=None, shadows=False))
    c.append(shapes.marker("Start", (x, top, z0 + 12), 0))
    c.append(shapes.marker("End", (x, top, z1 - 12), 0))
    c.append(shapes.marker("Touchdown", (x, top, z1 - 80), 180))
    return rwy


def hangar(shapes, name, x, z, width, depth, height, door_side, color=(0.7, 0.74, 0.76)):
    """A hangar of corrugated walls under a round roof, its door (no collider: open) on
    `door_side` ("east" or "west"), and the marker `name`_Door outside it, facing in."""
    sgn = 1 if door_side == "east" else -1
    out = [
        shapes.box(name, (x, height / 2, z), (width, height, depth), color, tex="corrugated.png",
                   tscale=(width / 2.4, 1)),
        shapes.mesh(name + "_Roof", "cylinder", (x, height, z), (width, depth / 2, width * 0.42),
                    tuple(v * 0.9 for v in color), rot=(90, 0, 0)),
        shapes.box(name + "_DoorPanel", (x + sgn * (width / 2 + 0.05), height * 0.42, z),
                   (0.2, height * 0.84, depth - 6), (0.3, 0.34, 0.38), collider=None),
    ]
    door = shapes.marker(name + "_Door", (x + sgn * (width / 2 + 10), 0.03, z), 270 if sgn > 0 else 90)
    return out, door


def sea_surface(shapes, water_y, size=3000, tex="water.png"):
    """The sea's surface: a wide scrolling water picture with no collider."""
    sea = shapes.box("Sea", (0, water_y - 0.05, 0), (size, 0.1, size), (1, 1, 1), tex=tex, tscale=(size / 10, size / 10),
                     collider=None, shadows=False)
    sea["components"].append({"type": "TextureScroll", "speed": [0.02, 0.035]})
    return sea


def water_zone(shapes, name, x0, z0, x1, z1, top, layer):
    """An invisible solid box 4 m deep whose top is `top`, over (x0, z0)-(x1, z1), on `layer`:
    what falls into the water lands on it, where the game's behaviour on it reacts."""
    shapes.count["colliders"] += 1
    return {"name": name, "layer": layer, "position": vec((x0 + x1) / 2, top - 2, (z0 + z1) / 2),
            "scale": vec(abs(x1 - x0), 4, abs(z1 - z0)), "components": [{"type": "BoxCollider"}]}


def tree(shapes, name, x, z, size, leaf):
    """A round tree: a trunk with a collider and a crown without."""
    return [shapes.mesh(name + "_Trunk", "cylinder", (x, 1.6 * size, z), (0.35 * size, 1.6 * size, 0.35 * size),
                        (0.42, 0.3, 0.2)),
            shapes.mesh(name + "_Crown", "sphere", (x, 4.4 * size, z), (4 * size,) * 3, leaf, collider=None)]


def control_tower(shapes, x, z, height=20):
    """A round tower with a glazed cab on top."""
    return [shapes.mesh("Tower", "cylinder", (x, height / 2, z), (4, height / 2, 4), (0.88, 0.88, 0.86)),
            shapes.box("TowerCab", (x, height + 1.5, z), (8, 3, 8), (0.3, 0.45, 0.58)),
            shapes.box("TowerRoof", (x, height + 3.2, z), (8.6, 0.4, 8.6), (0.3, 0.3, 0.32))]


def cone_collider(segments=12):
    """A mesh collider for the built-in cone (base radius 0.5 at y = 0, apex at y = 1): its sides."""
    verts = [[0, 1, 0]] + [[round(0.5 * math.sin(2 * math.pi * k / segments), 4), 0,
                            round(0.5 * math.cos(2 * math.pi * k / segments), 4)] for k in range(segments)]
    tris = []
    for k in range(segments):
        tris += [0, 1 + k, 1 + (k + 1) % segments]
    return {"type": "MeshCollider", "vertices": verts, "triangles": tris}


def mountain(shapes, name, x, z, base, height, rock, snow=None, base_y=0.0):
    """A cone of rock `base` across and `height` high standing at (x, base_y, z), solid to
    fly into, with a snow cap (no collider) when `snow` is given."""
    m = shapes.mesh(name, "cone", (x, base_y, z), (base, height, base), rock, collider=None)
    m["components"].append(cone_collider())
    shapes.count["colliders"] += 1
    out = [m]
    if snow:
        cap = 0.28
        out.append(shapes.mesh(name + "_Snow", "cone", (x, base_y + height * (1 - cap) + 0.05, z),
                               (base * cap * 1.02, height * cap, base * cap * 1.02), snow, collider=None))
    return out


def map_command(argv, root, shapes, view, colours, plan, write):
    """The command line of a map generator:

        --markers                         prints the marker table
        --map OUT.json                    writes the top-down scene of the markers (`plan`:
                                          map_scene's centre, size and name)
        --view X Y Z PITCH YAW OUT.json   writes a view scene from that camera
        (nothing)                         `write()`: the map's files, then what `shapes` made

    `view(camera_pos, camera_rot, name)` gives a view scene's text, the generator's own
    without arguments; `plan` also names the --view scene ("view_name"). Returns the exit status."""
    if argv[1:2] == ["--markers"]:
        print(marker_table(root))
        return 0
    if argv[1:2] == ["--map"]:
        with open(argv[2], "w") as f:
            f.write(map_scene(root, view(), colours, plan["centre"], plan["size"], plan["name"]))
        return 0
    if argv[1:2] == ["--view"]:
        x, y, z, pitch, yaw, out = argv[2:8]
        with open(out, "w") as f:
            f.write(view((float(x), float(y), float(z)), (float(pitch), float(yaw), 0), plan["view_name"]))
        return 0
    write()
    print("%d mesh renderers, %d colliders, %d markers" % (
        shapes.count["renderers"], shapes.count["colliders"], shapes.count["markers"]))
    return 0
