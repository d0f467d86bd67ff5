#!/usr/bin/env python3
"""Regenerates every generated file under content/, or checks that the committed ones are current.

    python3 tools/make-content/generate_all.py [--make-sounds PATH]           # rewrite content/
    python3 tools/make-content/generate_all.py --check [--make-sounds PATH]   # exit 1 on a difference

--check runs every generator in a temporary copy of content/ and tools/, from which the
files carrying a "generated" note are first removed, and compares the copy with the
committed content/: a file a generator would change or add, or a generated file no
generator writes any more, is named (the first one, in path order) and the exit status is 1. Nothing in the
repository is touched. --make-sounds names the built tools/make-sounds program; without
it the sounds are left as they are.

The generators run in dependency order (GENERATORS below): the sounds and pictures
first, as later scripts copy them; the levels before the mission scene, which links
the robot of every level into the scene's HUD.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# (script relative to the repository, folder it runs in relative to the repository)
GENERATORS = [
    ("tools/make-city/make_textures.py", "."),
    ("content/controls/make_pictures.py", "content/controls"),
    ("content/demo/make_assets.py", "content/demo"),
    ("content/launch/make_assets.py", "content/launch"),
    ("tools/make-vont/make_pictures.py", "."),
    ("tools/make-models/make_models.py", "."),
    ("tools/make-city/make_city.py", "."),
    ("tools/make-levels/make_levels_a.py", "."),
    ("tools/make-vont/levels_b.py", "."),
    ("tools/make-vont/make_vont.py", "."),
    ("tools/make-vont/make_menu.py", "."),
    ("tools/make-vont/make_free_roam.py", "."),
    ("tools/make-kelda/make_map.py", "."),
    ("tools/make-kelda/make_gameplay.py", "."),
    ("tools/make-kelda/make_menu.py", "."),
    ("tools/make-orvex/make_map.py", "."),
    ("tools/make-orvex/make_menu.py", "."),
    ("tools/make-orvex/make_gameplay.py", "."),
    ("tools/make-content/bundle_addresses.py", "."),
]


def run_all(root, make_sounds):
    """Runs every generator of the repository copy at `root`; returns False when one fails."""
    if make_sounds:
        if subprocess.run([make_sounds, os.path.join(root, "content", "sounds")], stdout=subprocess.DEVNULL).returncode:
            print("generate: %s failed" % make_sounds, file=sys.stderr)
            return False
    for script, cwd in GENERATORS:
        done = subprocess.run([sys.executable, "-B", os.path.join(root, script)], cwd=os.path.join(root, cwd),
                              stdout=subprocess.DEVNULL)
        if done.returncode:
            print("generate: %s failed (exit status %d)" % (script, done.returncode), file=sys.stderr)
            return False
    return True


STALE = "is marked generated but no generator writes it"


def files_under(root):
    """Every file below `root`, as paths relative to it, in path order (byte code left out)."""
    out = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        rel_folder = os.path.relpath(folder, root)
        out += [os.path.normpath(os.path.join(rel_folder, f)) for f in files if not f.endswith(".pyc")]
    return sorted(out)


def is_generated(path):
    """A JSON file whose note says a script writes it."""
    if not path.endswith(".json"):
        return False
    with open(path, "rb") as f:
        return b'"generated":' in f.read(400)


def first_difference(fresh, committed):
    """The first file (path relative to the content folder) that differs, exists only in `fresh`,
    or is a generated file of `committed` missing from `fresh`."""
    for rel in sorted(set(files_under(fresh)) | set(files_under(committed))):
        new, old = os.path.join(fresh, rel), os.path.join(committed, rel)
        if not os.path.isfile(old):
            return rel, "would be added"
        if not os.path.isfile(new):
            if is_generated(old):
                return rel, STALE
            continue
        if not filecmp.cmp(new, old, shallow=False):
            return rel, "would change"
    return None


def check(make_sounds):
    with tempfile.TemporaryDirectory(prefix="generate-check-") as tmp:
        ignore = shutil.ignore_patterns("__pycache__", "*.pyc")
        shutil.copytree(os.path.join(ROOT, "content"), os.path.join(tmp, "content"), ignore=ignore)
        shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(tmp, "tools"), ignore=ignore)
        for rel in files_under(os.path.join(tmp, "content")):
            if is_generated(os.path.join(tmp, "content", rel)):
                os.remove(os.path.join(tmp, "content", rel))
        if not run_all(tmp, make_sounds):
            return 1
        found = first_difference(os.path.join(tmp, "content"), os.path.join(ROOT, "content"))
    if found:
        rel, what = found
        if what == STALE:
            print("content/%s %s: delete it, or bring back the script that wrote it" % found)
        else:
            print("content/%s %s when regenerated: run scripts/generate-content and commit the result" % found)
        return 1
    print("generated content is up to date")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare a fresh generation with content/")
    parser.add_argument("--make-sounds", help="the built tools/make-sounds program")
    args = parser.parse_args()
    make_sounds = os.path.abspath(args.make_sounds) if args.make_sounds else None
    if args.check:
        return check(make_sounds)
    return 0 if run_all(ROOT, make_sounds) else 1


if __name__ == "__main__":
    sys.exit(main())
