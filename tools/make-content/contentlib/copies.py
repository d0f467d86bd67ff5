"""A template copy that loads to the same objects as a given object.

A level builds each piece in full (its tree as if written inline) and asks for
`copy_of(template_file, template_tree, tree)`: a copy of the template whose own
keys, component fields, `overrides` (by child path) and added `children` are
exactly the differences. What a copy cannot express (a missing child, a child
out of order, a field the template sets and the object leaves at its default,
a component removed) raises CopyError: the template is then the wrong one for
that object.
"""

OBJECT_DEFAULTS = {"name": "Object", "tag": "Untagged", "layer": 0, "active": True,
                   "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}
COPY_KEYS = ("id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components")


class CopyError(ValueError):
    pass


def copy_of(template, base, tree):
    """A copy of `template` (whose object is `base`) that loads to the objects of `tree`."""
    if "template" in tree:
        raise CopyError("%s: the object is itself a copy" % template)
    overrides = {}
    own = _changes(template, base, tree, "", overrides)
    if tree.get("id"):
        own["id"] = tree["id"]
    out = {"template": template}
    out.update((k, own[k]) for k in COPY_KEYS if k in own)
    if overrides:
        out["overrides"] = overrides
    if "children" in own:
        out["children"] = own["children"]
    return out


def _changes(template, base, tree, at, overrides):
    """The keys that turn `base` into `tree` at child path `at`; deeper changes go into `overrides`."""
    where = "%s: %s" % (template, at or "the root")
    if "template" in base:
        if base != tree:
            raise CopyError("%s: a nested copy differs from the template's" % where)
        return {}
    if at and tree.get("id") != base.get("id"):
        raise CopyError("%s: ids inside a template belong to it" % where)
    out = {}
    for key, default in OBJECT_DEFAULTS.items():
        b, t = base.get(key, default), tree.get(key, default)
        if b != t:
            out[key] = t
    comps = _component_changes(where, base.get("components", []), tree.get("components", []))
    if comps:
        out["components"] = comps
    base_kids, kids = base.get("children", []), tree.get("children", [])
    if len(kids) < len(base_kids):
        raise CopyError("%s: has fewer children than the template" % where)
    names = [k.get("name", "Object") for k in base_kids]
    for i, b in enumerate(base_kids):
        t = kids[i]
        name = names[i]
        if t.get("name", "Object") != name:
            raise CopyError("%s: child %d is %r, the template's is %r" % (where, i, t.get("name"), name))
        sub = at + "/" + name if at else name
        overrides[sub] = None  # keeps a parent's entry before its children's
        change = _changes(template, b, t, sub, overrides)
        if not change:
            del overrides[sub]
            continue
        if names.count(name) > 1:
            raise CopyError("%s: changed child %r shares its name with a sibling" % (where, name))
        overrides[sub] = change
    if len(kids) > len(base_kids):
        out["children"] = kids[len(base_kids):]
    return out


def _component_changes(where, base, tree):
    if len(tree) < len(base):
        raise CopyError("%s: has fewer components than the template" % where)
    out = []
    types = [c["type"] for c in base]
    for b, t in zip(base, tree):
        if b["type"] != t["type"]:
            raise CopyError("%s: component %s where the template has %s" % (where, t["type"], b["type"]))
        missing = [k for k in b if k not in t]
        if missing:
            raise CopyError("%s: %s leaves %s at the default; the template sets it" % (where, t["type"], missing))
        fields = {k: v for k, v in t.items() if k != "type" and b.get(k) != v}
        if fields:
            if types.count(t["type"]) > 1:
                raise CopyError("%s: changed %s is not the only one of its type" % (where, t["type"]))
            out.append(dict({"type": t["type"]}, **fields))
    for t in tree[len(base):]:
        if t["type"] in types:
            raise CopyError("%s: an added %s would merge into an earlier one" % (where, t["type"]))
        types.append(t["type"])
        out.append(t)
    return out
