"""The builders Vont's generators use, from the shared contentlib (tools/make-content):
everything contentlib.build and contentlib.files offer.

    from vontlib import *
    spot = obj("Spot", (5.25, 0, 60), components=[trigger_box((3, 3, 6))])

Level pieces (parking spots, zones, rings, gates, targets, hazards, enemies) are in vont_pieces.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-content"))

from contentlib.build import *  # noqa: E402,F401,F403
from contentlib.files import CONTENT, ROOT, dumps, read_json, write_json, write_text  # noqa: E402,F401
