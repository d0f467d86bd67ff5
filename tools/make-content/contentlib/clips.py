"""Clips and animation controllers of the level pieces, shared by the games; each game names its own
files (a name or prefix given here)."""


def clip(name, length, tracks, events=None):
    c = {"name": name, "length": length, "loop": False, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def refuel_clip(name):
    """A pump's hose swings onto the vehicle, the gauge fills, the hose swings back (the shapes of
    pieces.refuel_stand); at its end the clip calls NewObjective."""
    return clip(name, 5.0, [
        {"path": "Hose", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.8, [0, 0, -70]], [4.2, [0, 0, -70]],
                                                          [5.0, [0, 0, 0]]]},
        {"path": "Gauge/Fill", "property": "scale", "keys": [[0, [0.05, 1, 1]], [0.8, [0.05, 1, 1]],
                                                             [4.2, [1, 1, 1]], [5.0, [1, 1, 1]]]},
        {"path": "Gauge/Fill", "property": "position", "keys": [[0, [-0.475, 0, 0]], [0.8, [-0.475, 0, 0]],
                                                                [4.2, [0, 0, 0]], [5.0, [0, 0, 0]]]}],
        [{"time": 5.0, "method": "NewObjective"}])


def door_controller(prefix, side):
    """Animator controller of one gate leaf: Closed, Opening, Closing; triggers OpenDoor and CloseDoor.
    Its clips are anim/PREFIX_SIDE_closed|open|close.json (leaf_clips)."""
    return {
        "parameters": {"OpenDoor": "trigger", "CloseDoor": "trigger"},
        "layers": [{"name": "Base", "default": "Closed",
                    "states": [{"name": "Closed", "clip": "anim/%s_%s_closed.json" % (prefix, side)},
                               {"name": "Opening", "clip": "anim/%s_%s_open.json" % (prefix, side)},
                               {"name": "Closing", "clip": "anim/%s_%s_close.json" % (prefix, side)}],
                    "transitions": [
                        {"to": "Opening", "conditions": [{"parameter": "OpenDoor"}], "duration": 0},
                        {"to": "Closing", "conditions": [{"parameter": "CloseDoor"}], "duration": 0}]}]}


def leaf_clips(prefix, side, x_closed, x_open):
    """The leaf's clips by name: it slides from `x_closed` to `x_open` (metres, in the gate) in 0.8 s, and back."""
    def at(name, keys):
        return clip(name, 0.8 if len(keys) > 1 else 0.1, [{"path": "", "property": "position", "keys": keys}])
    c, o = [x_closed, 2.5, 0], [x_open, 2.5, 0]
    base = "%s_%s" % (prefix, side)
    return {base + "_closed": at(base + "_closed", [[0, c]]),
            base + "_open": at(base + "_open", [[0, c], [0.8, o]]),
            base + "_close": at(base + "_close", [[0, o], [0.8, c]])}
