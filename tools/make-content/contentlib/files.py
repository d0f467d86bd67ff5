"""Where generated content is written, and how.

Generators write under the content folder beside the tools folder they run from
(tools/make-content/generate_all.py --check runs them in a copy of both).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CONTENT = os.path.join(ROOT, "content")
NOTE_KEY = "generated"


def note(script):
    """The text of the note at the top of a file that `script` writes."""
    rel = os.path.relpath(os.path.abspath(script), ROOT).replace(os.sep, "/")
    return "made by %s; do not edit: change the script and run scripts/generate-content" % rel


def noted(data, script):
    """`data` (a scene or template) with the note of `script` as its first key."""
    out = {NOTE_KEY: note(script)}
    out.update((k, v) for k, v in data.items() if k != NOTE_KEY)
    return out


def path(rel):
    return os.path.join(CONTENT, rel)


def write_text(rel, text):
    full = path(rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)
    return full


def write_json(rel, data, compact_depth=3, script=None):
    """Writes content/REL as JSON, one object a line below `compact_depth`. A scene or
    template written for `script` carries its note."""
    if script is not None:
        data = noted(data, script)
    return write_text(rel, dumps(data, compact_depth) + "\n")


def read_json(rel):
    with open(path(rel)) as f:
        return json.load(f)


def dumps(o, compact_depth=3, depth=0, indent=" "):
    """JSON with nested objects broken over lines down to `compact_depth`, then inline."""
    if depth >= compact_depth or not isinstance(o, (dict, list)) or not o:
        return json.dumps(o)
    if isinstance(o, list) and all(not isinstance(x, (dict, list)) for x in o):
        return json.dumps(o)
    pad = indent * (depth + 1)
    end = indent * depth
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, compact_depth, depth + 1) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    items = [pad + dumps(v, compact_depth, depth + 1) for v in o]
    return "[\n" + ",\n".join(items) + "\n" + end + "]"
