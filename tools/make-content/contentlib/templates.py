"""A game's piece as a template: one file, copied by every level that uses it.

    PARKING = Piece("templates/mygame/pieces/parking.json", "Parking",
                    lambda name, pos, yaw=0: pieces.parking_posts(name, pos, yaw, behaviours=[...]))
    PARKING("Obj0_Park", (5, 0, 40), 90)     # a copy of the template that loads like the piece
    write_templates([PARKING, ...], __file__)
"""
from .copies import copy_of
from .files import write_json


class Piece:
    """`build(name, pos, ...)` gives the object; the template is it at its defaults, named `root_name`."""

    def __init__(self, file, root_name, build):
        self.file = file
        self.root_name = root_name
        self.build = build

    def template(self):
        return self.build(self.root_name, (0, 0, 0))

    def tree(self, *args, **params):
        """The object in full, for a level that changes it further before `copy`."""
        return self.build(*args, **params)

    def copy(self, tree):
        return copy_of(self.file, self.template(), tree)

    def __call__(self, *args, **params):
        return self.copy(self.tree(*args, **params))


def write_templates(pieces, script):
    """Writes the template of every piece, with the note of `script`."""
    for piece in pieces:
        write_json(piece.file, piece.template(), 4, script=script)
