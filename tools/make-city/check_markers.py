#!/usr/bin/env python3
"""Drops a small crate onto every marker of the Vont city and checks where it comes to rest.

    python3 tools/make-city/check_markers.py [build/release/app/vont]

Each marker (spawn points, waypoints, parking spots, runway and harbour markers)
gets a 0.5 m crate with a rigid body 1 m above it; after two seconds of
simulation in the headless runner every crate must lie on the surface the marker
names (its height + 0.25 m) within 5 cm and within 30 cm of where it fell, so a
marker inside a building, under a kerb or over a hole shows up. Exit status 1
when any crate is off. Python 3 standard library only.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUPS = ("SpawnPoints", "Waypoints", "Parking", "Runway", "Harbour")


def markers(template):
    out = []

    def walk(o, path, top):
        for ch in o.get("children", []):
            p = path + [ch["name"]]
            tp = top or (ch["name"] if ch["name"] in GROUPS and len(p) == 1 else None)
            if tp and "components" not in ch and not ch.get("children"):
                out.append(("/".join(p), ch["position"]))
            walk(ch, p, tp)
    walk(template, [], None)
    return out


def main(argv):
    vont = argv[1] if len(argv) > 1 else os.path.join(ROOT, "build", "release", "app", "vont")
    with open(os.path.join(ROOT, "content", "templates", "vont", "city.json")) as f:
        city = json.load(f)
    found = markers(city)
    objects = [{"template": "templates/vont/city.json", "name": "City"}]
    for k, (path, p) in enumerate(found):
        objects.append({"name": "Probe%d" % k, "position": [p[0], p[1] + 1.0, p[2]], "scale": [0.5, 0.5, 0.5],
                        "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 10}]})
    with tempfile.TemporaryDirectory() as tmp:
        scene = os.path.join(tmp, "probes.json")
        script = os.path.join(tmp, "probes.txt")
        with open(scene, "w") as f:
            json.dump({"name": "CityProbes", "objects": objects}, f)
        with open(script, "w") as f:
            f.write("".join("2 dump Probe%d\n" % k for k in range(len(found))) + "2.1 quit\n")
        run = subprocess.run([vont, "--headless", "--scene", scene, "--script", script, "--trace", "-",
                              "--data-dir", tmp], capture_output=True, text=True)
    rest = {}
    for line in run.stdout.splitlines():
        e = json.loads(line)
        if e.get("event") == "dump":
            rest[e["path"]] = e["position"]
        elif e.get("event") == "error":
            print("error:", e["text"])
    bad = 0
    for k, (path, p) in enumerate(found):
        q = rest.get("Probe%d" % k)
        if q is None:
            print("%s: no crate" % path)
            bad += 1
            continue
        dy = q[1] - (p[1] + 0.25)
        dxz = ((q[0] - p[0]) ** 2 + (q[2] - p[2]) ** 2) ** 0.5
        if abs(dy) > 0.05 or dxz > 0.3:
            print("%s at %s: crate rests at %s (%.2f m off in height, %.2f m aside)"
                  % (path, p, [round(v, 2) for v in q], dy, dxz))
            bad += 1
    print("%d markers, %d off" % (len(found), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
