#!/usr/bin/env python3
"""Writes the hub's download address of every game that checks its stored bundle:
"{content-root}/NAME.bundle?v=VERSION", from content/NAME/bundle.json.

    python3 tools/make-content/bundle_addresses.py     # patches content/main/scenes/hub.json

A download button keeps a stored bundle as long as its length equals the size stored
under the button's address, so a device that holds an older bundle of a game would
keep it. With the bundle's version in the address, a new version has no stored size:
the button's first check fails, deletes the old file and offers the download of the
new one. The query is not part of the file name (isDropBox), so the stored file keeps
its plain name (DLC/kelda) and the new bundle replaces the old one; the bundle file on
the server keeps its name too (kelda.bundle). Raise a bundle's version whenever its
content changes, then run scripts/generate-content.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from contentlib.files import CONTENT  # noqa: E402

HUB = os.path.join(CONTENT, "main", "scenes", "hub.json")
# The buttons that check the stored bundle's size, and the bundle folder each downloads.
BUTTONS = {"DLCButton": "kelda", "DLCButton1": "orvex"}


def address(bundle):
    with open(os.path.join(CONTENT, bundle, "bundle.json")) as f:
        version = str(json.load(f).get("version", "1"))
    return "{content-root}/%s.bundle?v=%s" % (bundle, version)


def components(tree):
    stack = list(tree["objects"])
    while stack:
        o = stack.pop()
        yield from o.get("components", [])
        stack.extend(o.get("children", []))


def main():
    with open(HUB) as f:
        src = f.read()
    hub = json.loads(src)
    for c in components(hub):
        if c.get("type") in BUTTONS:
            c["dlcUrl"] = address(BUTTONS[c["type"]])
            c["isDropBox"] = True
    with open(HUB, "w") as f:
        f.write(json.dumps(hub, indent=1) + ("\n" if src.endswith("\n") else ""))
    print("main/scenes/hub.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
