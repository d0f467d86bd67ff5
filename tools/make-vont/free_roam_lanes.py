"""Free roam's driving lanes, kept clear of street furniture.

A car in free roam drives where the player steers it, not on a traffic loop's line, and a pole or
a crane's leg standing by a lane stops it dead (and a stuck car is an easy target). The city's
own layout (tools/make-city) is shared with the mission levels, so free roam moves its furniture
in its copy of the city (`overrides`), and the generation fails when a solid prop is left within
a lane's width of a driving lane's centre line.

    moves = furniture_moves(city_tree)                 # {path in the copy: {"position": [...]}}
    check_lanes_clear(city_tree, moves, lanes(trails))  # raises ValueError naming the prop and the lane

The driving lanes: the four lanes of every road; where a road ends at the harbour apron or the
airfield's apron, its lanes run on across it (a player drives straight on: that is how a car met
the crane); the stunt park's two lanes; and every leg of a coin trail.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-city"))
import make_city as city  # noqa: E402

LANE_W = 3.5                        # a lane's width
LANE_CENTRES = (1.75, city.LANE)    # each side of a road's centre line
REACH = 2.0                         # props reaching below this height over the ground stop a car or a bike
PROP_SIZE = 4.0                     # larger solids (buildings, barriers, containers, ramps) are no furniture
EDGE = city.GRID[-1] + city.HALF    # the outer edge of the ring roads
SETBACK = city.HALF + 2.6           # roadside posts stand at the back of the pavement, in line with the trees
CRANE = "Harbour/Crane"
CRANE_SHIFT = 6.0                   # east, off the avenue's lanes running on to the quay
STUNT_LANES = (-180.0, -206.0)      # z of the stunt park's lanes, x -195..-20
ROADSIDE = ("Props/StreetLights", "Props/TrafficLights")


def road_lanes():
    """The lanes' centre lines as segments ((x0, z0), (x1, z1))."""
    out = []
    for c in city.GRID:
        for side in (-1, 1):
            for off in LANE_CENTRES:
                v = c + side * off
                out += [((v, -EDGE), (v, EDGE)), ((-EDGE, v), (EDGE, v))]
                out.append(((v, EDGE), (v, city.QUAY_Z - 6)))  # on across the harbour apron, short of the quay
                if c == 0:
                    out.append(((EDGE, v), (207.0, v)))  # across the airfield's apron, up to the runway
    out += [((-195.0, z), (-20.0, z)) for z in STUNT_LANES]
    return out


def trail_lanes(trails):
    """Each leg of each coin trail ((name, [(x, y, z), ...]) pairs): from its marker to the first coin
    and from coin to coin."""
    return [((a[0], a[2]), (b[0], b[2])) for _, wps in trails for a, b in zip(wps, wps[1:])]


def lanes(trails):
    return road_lanes() + trail_lanes(trails)


def _objects(tree, path=""):
    """(path from the copy's root, object) of every object below `tree`."""
    for o in tree.get("children", []):
        p = o["name"] if not path else path + "/" + o["name"]
        yield p, o
        yield from _objects(o, p)


def _footprint(o, at):
    """(x0, x1, y0, y1, z0, z1) of the object's solid collider placed at `at`, or None."""
    sc = o.get("scale", [1, 1, 1])
    rot = o.get("rotation", [0, 0, 0])
    for c in o.get("components", []):
        if c.get("isTrigger") or c["type"] not in ("BoxCollider", "SphereCollider"):
            continue
        cen = c.get("center", [0, 0, 0])
        if c["type"] == "SphereCollider":
            ex = ey = ez = c.get("radius", 0.5) * max(abs(s) for s in sc)
        else:
            size = c.get("size", [1, 1, 1])
            hx, hy, hz = (abs(size[i] * sc[i]) / 2 for i in range(3))
            if abs(rot[0]) > 1e-6 or abs(rot[2]) > 1e-6:
                ex = ey = ez = math.sqrt(hx * hx + hy * hy + hz * hz)
            else:
                a = math.radians(rot[1])
                ca, sa = abs(math.cos(a)), abs(math.sin(a))
                ex, ey, ez = hx * ca + hz * sa, hy, hx * sa + hz * ca
        x, y, z = (at[i] + cen[i] * sc[i] for i in range(3))
        return (x - ex, x + ex, y - ey, y + ey, z - ez, z + ez)
    return None


def _offset(path, moves):
    """How far the overrides move the object at `path` through its groups (positions of groups)."""
    dx = [0.0, 0.0, 0.0]
    parts = path.split("/")
    for k in range(1, len(parts)):
        group = moves.get("/".join(parts[:k]), {}).get("position")
        if group:
            dx = [dx[i] + group[i] for i in range(3)]
    return dx


def solid_props(tree, moves=None):
    """(path, footprint) of every piece of furniture of the city: a solid at most PROP_SIZE across
    that reaches below REACH, where the copy's `moves` put it."""
    moves = moves or {}
    for path, o in _objects(tree):
        pos = moves.get(path, {}).get("position", o.get("position", [0, 0, 0]))
        off = _offset(path, moves)
        box = _footprint(o, [pos[i] + off[i] for i in range(3)])
        if not box or box[2] >= REACH or box[3] <= city.KERB + 0.1:
            continue
        if box[1] - box[0] > PROP_SIZE or box[5] - box[4] > PROP_SIZE:
            continue
        yield path, box


def _point_segment(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / max(ax * ax + az * az, 1e-12)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def _crosses(a, b, x0, x1, z0, z1):
    """Whether the segment a-b meets the rectangle (clipped against its four sides)."""
    lo, hi = 0.0, 1.0
    for start, step, low, high in ((a[0], b[0] - a[0], x0, x1), (a[1], b[1] - a[1], z0, z1)):
        if abs(step) < 1e-12:
            if start < low or start > high:
                return False
            continue
        t0, t1 = sorted(((low - start) / step, (high - start) / step))
        lo, hi = max(lo, t0), min(hi, t1)
        if lo > hi:
            return False
    return True


def lane_distance(lane, box):
    """How far the footprint `box` stands from the lane's centre line (0 when it stands on it)."""
    a, b = lane
    x0, x1, _, _, z0, z1 = box
    if _crosses(a, b, x0, x1, z0, z1):
        return 0.0
    corners = [(x, z) for x in (x0, x1) for z in (z0, z1)]
    near = [_point_segment(c, a, b) for c in corners]
    for p in (a, b):
        near.append(math.hypot(max(x0 - p[0], p[0] - x1, 0), max(z0 - p[1], p[1] - z1, 0)))
    return min(near)


def check_lanes_clear(tree, moves, driving_lanes):
    """Refuses the layout when a prop stands within a lane's width of a driving lane's centre line."""
    for path, box in solid_props(tree, moves):
        for lane in driving_lanes:
            d = lane_distance(lane, box)
            if d < LANE_W:
                raise ValueError("%s stands %.2f m from the lane %s -> %s, closer than a lane's width (%.1f m): "
                                 "a car there is stopped dead" % (path, d, lane[0], lane[1], LANE_W))


def _nearest_road(v):
    return min(city.GRID, key=lambda c: abs(c - v))


def _set_back(v):
    """A coordinate on a road's pavement moved to the back of the pavement; others unchanged."""
    c = _nearest_road(v)
    if abs(v - c) < city.HALF or abs(v - c) > city.HALF + city.PAVE_W:
        return v
    return c + math.copysign(SETBACK, v - c)


def furniture_moves(tree):
    """The overrides that move free roam's furniture off its lanes: the street lights' and signals'
    posts (and their heads, arms and lamps with them) to the back of the pavement, the crane east."""
    moves = {CRANE: {"position": [CRANE_SHIFT, 0, 0]}}
    objects = dict(_objects(tree))
    for group in ROADSIDE:
        for post in objects[group].get("children", []):
            if "_" in post["name"]:
                continue  # a head: moved with its post below
            x, y, z = post["position"]
            nx, nz = _set_back(x), _set_back(z)
            if (nx, nz) == (x, z):
                continue
            for part in objects[group]["children"]:
                if part["name"] == post["name"] or part["name"].startswith(post["name"] + "_"):
                    px, py, pz = part["position"]
                    moves[group + "/" + part["name"]] = {
                        "position": [round(px + nx - x, 3), py, round(pz + nz - z, 3)]}
    return moves
