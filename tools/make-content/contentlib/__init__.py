"""Builders for scene and template files (Python 3 standard library only).

    files    where content goes, JSON layout, the "generated" note every written file carries
    build    objects, template copies and the common components, as plain dicts
    copies   a template copy with the overrides that make it load like a given object
    mapkit   a game's map: shapes with static colliders, markers, waypoint loops, view scenes
    ui       canvas pieces: rectangles, texts, buttons, hold buttons, joysticks, panels, bars, boxes
    pieces   level pieces (spots, rings, gates, targets, enemy posts) with the game's
             behaviours passed in, so every game builds its pieces from the same shapes

The dicts are in the form of docs/scene-files.md.
"""
