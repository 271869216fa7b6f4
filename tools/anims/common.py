"""The animations' common ground: node trees with keyframe tracks and their JSON, sprite sheets
under csb/, the characters' colours, outlined shapes, and the small pictures of the sheets nothing
shows.
"""

import json

from art.board import shaded
from art.common import Canvas, INK, WHITE, circle, ellipse, mix, pack_sheet, plist_bytes, png_bytes


# --- node descriptions --------------------------------------------------------------------------


def node(name, frame=None, sprite=None, pos=None, anchor=None, scale=None, rotation=None, z=None,
         opacity=None, keys=None, children=None):
    n = {"name": name}
    if sprite:
        n["sprite"] = sprite
    if frame:
        n["frame"] = frame
    for key, value in (("position", pos), ("anchor", anchor), ("scale", scale), ("rotation", rotation),
                       ("z", z), ("opacity", opacity)):
        if value is not None:
            n[key] = value
    if keys:
        n["keys"] = keys
    if children:
        n["children"] = children
    return n


def track(prop, points):
    """Keys of one value: [(frame, value), ...]."""
    return [{"at": at, prop: value} for at, value in points]


def keys(*tracks):
    """Merges tracks into one key list, ordered by frame."""
    out = [k for t in tracks for k in t]
    return sorted(out, key=lambda k: k["at"])


def anim_file(name, duration, children, size=(0, 0)):
    """An editor file; its root is named after the file."""
    doc = {"name": name, "duration": duration, "size": list(size), "children": children}
    return (pretty(doc, "") + "\n").encode("ascii")


def pretty(v, indent):
    """JSON with one key or one value list a line, nodes and lists of them spread out."""
    def flat(x):
        return not isinstance(x, (dict, list)) or (isinstance(x, list) and all(not isinstance(e, (dict, list))
                                                                                for e in x)) or \
            (isinstance(x, dict) and "at" in x)
    if flat(v):
        return json.dumps(v)
    inner = indent + "  "
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + pretty(e, inner) for e in v) + "\n" + indent + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + pretty(e, inner) for k, e in v.items()) + \
        "\n" + indent + "}"


# --- sheets --------------------------------------------------------------------------------------

_cache = {}


def cached(key, make):
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


def sheet_items(name, frames):
    """The picture and frame list of a sheet named csb/<name>."""
    def packed():
        return cached("sheet:" + name, lambda: pack_sheet(frames(), width=256))

    def png():
        return png_bytes(packed()[0])

    def plist():
        pic, entries = packed()
        return plist_bytes(entries, (pic.w, pic.h), name + ".png")
    return [("csb/%s.png" % name, png), ("csb/%s.plist" % name, plist)]


# --- colours -------------------------------------------------------------------------------------

HAT = (112, 62, 176)
HAT_DARK = (62, 30, 104)
GOLD = (250, 200, 40)
SKIN = (255, 222, 192)
SKIN_LINE = (176, 110, 80)
HAIR = (236, 120, 44)
HAIR_DARK = (150, 60, 20)
DRESS = (132, 70, 196)
CHEEK = (245, 140, 150)


def outlined(c, shape, paint, line, width=2.0):
    c.fill(lambda x, y: shape(x, y) - width, line)
    c.fill(shape, paint)


# --- sheets nothing shows ------------------------------------------------------------------------

def small_picture(colour):
    c = Canvas(48, 48)
    outlined(c, circle(24, 24, 20), shaded(colour, 18, 16, 22), mix(colour, INK, 0.5), 1.5)
    c.fill(ellipse(17, 15, 6, 3.5), WHITE, None, 0.55)
    return c


UNSHOWN = [("loading", (250, 200, 40)), ("loading2", (70, 180, 80)), ("xiaoeyu_jiu", (50, 160, 110)),
           ("xiaomao", (240, 150, 60))]
