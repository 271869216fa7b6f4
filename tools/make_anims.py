#!/usr/bin/env python3
"""Draws the game's editor animations and their sprite sheets into Resources/csb/.

    python3 tools/make_anims.py [--out DIR] [--only PATH]

Python 3 standard library only; the drawing helpers and the PNG and sheet writers are the
art package's (tools/art/). Every run writes the same bytes. The animation files are JSON node
trees with keyframes, in the format engine/EditorFile.h describes; frames count at 60 a second.

Written (paths under Resources/csb/):
  the witch (beside the board, and on the loading screen): six looping 2 s animations
    mannv_maonvzuokanzhayanshuohua.csb  looks left, blinks and talks
    maonv_maonvwangyoukan.csb           looks to the right
    maonv_maonvwangyoukanzhayan.csb     looks to the right and blinks
    maonv_maonvyoukanshuohua.csb        looks to the right and talks
    maonv_maonvzuokanzhayan.csb         looks left and blinks
    maonv_zuoyouyamaonv_nlaihuidong.csb sways from side to side
    maonv.plist/.png (body, arms, head, hat), maonv2.plist/.png (eyes, pupils, mouths)
  xiaomiexiaogui.csb, .png  the ghost of a popped big ball: it rises, bobs for the 2 s
                            its flight waits, stretches while it flies 0.8 s and dives
                            into the next big ball at 3 s, when the timeline ends
  the pictures of the tutorial panels, looping, each with its sheet (.plist/.png):
    sanxiao.csb (three of a colour pop), qiehuanqiu.csb (the ready balls swap),
    fantanqiu.csb (a shot bounces off the wall), dazhuanpan.csb (the wheel turns),
    jiejiudongwu.csb (an animal is freed), chuantouqiu.csb (a fire ball burns through),
    wuxiaosan.csb (smoke clears beside a pop), liuxing.csb (a combo's shooting star),
    boss_jiaoxue.csb (the boss; its one picture boss_jiaoxue.png); the pointing hand
    they share is shoua.plist/.png
  the freed animals: xiaoyingwu.csb (a bird, sheet xiaoyingwu), daxiangdiaoluo.csb (an
    elephant, sheets daxiang and daxiang2), gancuimian.csb (a chick, sheets gancuimian
    and gancuimian_zhanli)
  loading, loading2, xiaoeyu_jiu, xiaomao (.plist/.png): sheets the cover loads that no
    animation shows, one small picture each
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from art.board import bubble_shell, colour_ball, fire_ball, hub_ball, shaded, small_animal, smoke  # noqa: E402
from art.common import (INK, WHITE, Canvas, box_sdf, circle, draw_text, ellipse, mix, pack_sheet,  # noqa: E402
                        plist_bytes, png_bytes, polygon, segment, star_points, union)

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


# --- the witch -----------------------------------------------------------------------------------

def witch_body():
    """Dress, collar, belt and boots; 120 x 150, its feet at the bottom edge."""
    c = Canvas(120, 150)
    for bx in (44, 76):
        outlined(c, box_sdf(bx, 138, 13, 9, 6), (70, 40, 50), (30, 15, 25))
    dress = polygon([(40, 12), (80, 12), (112, 124), (96, 132), (60, 128), (24, 132), (8, 124)])
    outlined(c, dress, shaded(DRESS, 50, 50, 90), HAT_DARK, 2.5)
    for k in range(5):  # hem zigzag
        x0 = 12 + 20 * k
        c.fill(polygon([(x0, 124), (x0 + 10, 116), (x0 + 20, 124)]), mix(DRESS, INK, 0.35))
    c.fill(box_sdf(60, 62, 30, 5, 2), GOLD)
    c.fill(box_sdf(60, 62, 6, 7, 2), (190, 130, 20))
    collar = union(ellipse(48, 16, 16, 9), ellipse(72, 16, 16, 9))
    outlined(c, collar, WHITE, (170, 170, 200), 1.5)
    for sx, sy in ((40, 92), (78, 100), (56, 110)):
        c.fill(polygon(star_points(sx, sy, 6, 2.5)), (255, 236, 140), None, 0.9)
    return c


def witch_arm():
    """A sleeve and a hand hanging down from the shoulder at the top."""
    c = Canvas(34, 74)
    sleeve = segment(17, 10, 17, 48, 10)
    outlined(c, sleeve, shaded(DRESS, 12, 20, 30), HAT_DARK)
    c.fill(box_sdf(17, 52, 11, 4, 2), WHITE)
    outlined(c, circle(17, 62, 9), SKIN, SKIN_LINE, 1.5)
    return c


def witch_head():
    """Face and hair; the eyes and the mouth are nodes of their own."""
    c = Canvas(110, 100)
    back = union(circle(55, 52, 46), ellipse(55, 78, 50, 22))
    outlined(c, back, HAIR, HAIR_DARK, 2.0)
    face = ellipse(55, 58, 35, 33)
    outlined(c, face, SKIN, SKIN_LINE, 1.5)
    fringe = polygon([(18, 40), (30, 18), (55, 10), (82, 18), (94, 40), (78, 34), (66, 40), (55, 30),
                      (42, 40), (32, 34)])
    c.fill(fringe, HAIR)
    c.stroke(fringe, 1.5, HAIR_DARK)
    for ex in (-1, 1):
        c.fill(ellipse(55 + ex * 24, 70, 8, 5), CHEEK, None, 0.6)
        c.fill(circle(55 + ex * 47, 62, 7), HAIR)
    return c


def witch_hat():
    c = Canvas(130, 112)
    brim = ellipse(65, 96, 62, 12)
    outlined(c, brim, HAT, HAT_DARK)
    cone = polygon([(32, 94), (98, 94), (84, 42), (100, 10), (106, 4), (74, 30), (46, 52)])
    outlined(c, cone, shaded(HAT, 60, 50, 70), HAT_DARK)
    band = polygon([(34, 88), (96, 88), (92, 74), (38, 74)])
    c.fill(band, GOLD)
    c.fill(polygon(star_points(65, 81, 9, 4)), WHITE)
    c.fill(circle(106, 5, 4), GOLD)
    return c


def witch_eyes(closed):
    c = Canvas(60, 26)
    for ex in (16, 44):
        if closed:
            arc = lambda x, y, ex=ex: (math.hypot(x - ex, y - 8) - 9) if y > 10 else 99
            c.stroke(arc, 2.6, INK)
        else:
            outlined(c, ellipse(ex, 13, 9.5, 11), WHITE, INK, 1.8)
        out = -1 if ex < 30 else 1  # a lash on the outer corner
        c.fill(segment(ex + out * 9, 9 if closed else 5, ex + out * 13, 4 if closed else 1, 1.2), INK)
    return c


def witch_pupils():
    c = Canvas(60, 26)
    for ex in (16, 44):
        c.fill(circle(ex, 14, 5.8), (70, 40, 110))
        c.fill(circle(ex, 14, 3.2), INK)
        c.fill(circle(ex - 2, 11.5, 1.6), WHITE)
    return c


def witch_mouth(k):
    c = Canvas(26, 18)
    if k == 0:
        smile = lambda x, y: (math.hypot(x - 13, y - 2) - 9) if y > 5 else 99
        c.stroke(smile, 2.4, (170, 50, 60))
    else:
        ry = 4.0 if k == 1 else 7.0
        rx = 6.0 if k == 1 else 8.0
        outlined(c, ellipse(13, 9, rx, ry), (150, 30, 50), (110, 20, 40), 1.2)
        c.fill(ellipse(13, 9 + ry * 0.45, rx * 0.6, ry * 0.4), (240, 120, 130))
    return c


def maonv_frames():
    return [("maonv_body.png", witch_body()), ("maonv_arm.png", witch_arm()),
            ("maonv_head.png", witch_head()), ("maonv_hat.png", witch_hat())]


def maonv2_frames():
    return [("maonv_eyes_0.png", witch_eyes(False)), ("maonv_eyes_1.png", witch_eyes(True)),
            ("maonv_pupils.png", witch_pupils())] + [("maonv_mouth_%d.png" % k, witch_mouth(k)) for k in range(3)]


WITCH_LENGTH = 120  # 2 s: the board picks the next animation every 2 s
EYES_AT = [55, 50]
MOUTH_AT = [55, 24]


def witch_tree(name, look=0, blink=False, talk=False, sway=False):
    """The witch: `look` -1 left, 1 right; feet 110 below the node's origin."""
    n = WITCH_LENGTH
    figure_keys = [track("position", [(0, [0, -110]), (n // 2, [0, -107]), (n, [0, -110])])]
    head_keys, pupil_keys, eye_keys, mouth_keys = [], [], [], []
    swing, raise_ = None, None  # both arms swing with a sway; the arm on her looking side talks
    if look:
        px = EYES_AT[0] + 5 * look
        pupil_keys.append(track("position", [(0, EYES_AT), (12, [px, EYES_AT[1] + 1]),
                                             (100, [px, EYES_AT[1] + 1]), (112, EYES_AT)]))
        head_keys.append(track("rotation", [(0, 0), (14, 6 * look), (98, 6 * look), (114, 0)]))
    if sway:
        figure_keys.append(track("rotation", [(0, 0), (30, -6), (60, 0), (90, 6), (120, 0)]))
        head_keys.append(track("rotation", [(0, 0), (30, 5), (60, 0), (90, -5), (120, 0)]))
        pupil_keys.append(track("position", [(0, EYES_AT), (24, [EYES_AT[0] - 5, EYES_AT[1]]),
                                             (40, [EYES_AT[0] - 5, EYES_AT[1]]), (60, EYES_AT),
                                             (84, [EYES_AT[0] + 5, EYES_AT[1]]), (100, [EYES_AT[0] + 5, EYES_AT[1]]),
                                             (120, EYES_AT)]))
        swing = [(0, 0), (30, 14), (60, 0), (90, -14), (120, 0)]
    if blink:
        shut = [(40, 46), (86, 91)]
        eye_frames = [(0, "maonv_eyes_0.png")]
        pupil_fade = [(0, 255)]
        for a, b in shut:
            eye_frames += [(a, "maonv_eyes_1.png"), (b, "maonv_eyes_0.png")]
            pupil_fade += [(a - 1, 255), (a, 0), (b - 1, 0), (b, 255)]
        eye_keys.append(track("frame", eye_frames))
        pupil_keys.append(track("opacity", pupil_fade))
    if talk:
        seq = [0, 1, 2, 1, 2, 1, 0, 2, 1, 2, 1, 0, 1, 2, 1, 0]
        mouth_keys.append(track("frame", [(16 + 5 * i, "maonv_mouth_%d.png" % k) for i, k in enumerate(seq)]
                                + [(0, "maonv_mouth_0.png"), (16 + 5 * len(seq), "maonv_mouth_0.png")]))
        raise_ = [(0, 0), (20, 0), (34, 40), (48, 24), (62, 44), (78, 30), (96, 0)]
    head = node("head", frame="maonv_head.png", pos=[0, 140], anchor=[0.5, 0.1], z=2,
                keys=keys(*head_keys), children=[
                    node("eyes", frame="maonv_eyes_0.png", pos=EYES_AT, z=1, keys=keys(*eye_keys)),
                    node("pupils", frame="maonv_pupils.png", pos=EYES_AT, z=2, keys=keys(*pupil_keys)),
                    node("mouth", frame="maonv_mouth_0.png", pos=MOUTH_AT, z=1, keys=keys(*mouth_keys)),
                    node("hat", frame="maonv_hat.png", pos=[55, 86], anchor=[0.5, 0.12], z=3),
                ])
    talking_side = 1 if look >= 0 else -1
    arms = []
    for side in (-1, 1):
        rest = -side * 8  # a little outwards; raising an arm turns it away from the body
        arm_k = None
        if swing:
            arm_k = track("rotation", [(at, rest + v) for at, v in swing])
        elif raise_ and side == talking_side:
            arm_k = track("rotation", [(at, rest - side * v) for at, v in raise_])
        arms.append(node("arm_%s" % ("l" if side < 0 else "r"), frame="maonv_arm.png", pos=[side * 28, 128],
                         anchor=[0.5, 0.88], scale=[-side * 1.0, 1.0], rotation=rest, z=3, keys=arm_k))
    figure = node("figure", pos=[0, -110], keys=keys(*figure_keys), children=[
        node("body", frame="maonv_body.png", anchor=[0.5, 0.0], pos=[0, 0], z=1), head] + arms)
    return anim_file(name, n, [figure])


WITCH_FILES = [
    ("mannv_maonvzuokanzhayanshuohua", dict(look=-1, blink=True, talk=True)),
    ("maonv_maonvwangyoukan", dict(look=1)),
    ("maonv_maonvwangyoukanzhayan", dict(look=1, blink=True)),
    ("maonv_maonvyoukanshuohua", dict(look=1, talk=True)),
    ("maonv_maonvzuokanzhayan", dict(look=-1, blink=True)),
    ("maonv_zuoyouyamaonv_nlaihuidong", dict(sway=True)),
]


# --- the ghost -----------------------------------------------------------------------------------

def ghost_picture():
    c = Canvas(96, 104)
    c.fill(ellipse(48, 52, 46, 48), (200, 210, 255), None, 0.25)  # glow
    body = union(circle(48, 40, 28), box_sdf(48, 62, 28, 18),
                 polygon([(20, 78), (30, 94), (39, 80), (48, 96), (57, 80), (66, 94), (76, 78)]))
    arms = union(ellipse(18, 58, 9, 6), ellipse(78, 58, 9, 6))
    outlined(c, union(body, arms), lambda x, y: mix((255, 255, 255), (215, 220, 250), y / 104.0),
             (70, 70, 110), 2.2)
    for ex in (-1, 1):
        c.fill(ellipse(48 + ex * 10, 40, 5, 7.5), INK)
        c.fill(circle(48 + ex * 10 - 1.5, 37, 1.8), WHITE)
        c.fill(ellipse(48 + ex * 19, 52, 5, 3), CHEEK, None, 0.6)
    c.fill(ellipse(48, 56, 6, 4.5), (120, 40, 70))
    c.fill(ellipse(48, 58, 3.5, 2), (240, 130, 150))
    return c


GHOST_LENGTH = 180  # it waits 2 s, flies 0.8 s, then dives into the ball


def ghost_file():
    bob = [(0, [0, -30]), (20, [0, 12])]
    for i, at in enumerate(range(42, 121, 22)):
        bob.append((at, [0, 24 if i % 2 == 0 else 12]))
    bob += [(132, [0, 16]), (168, [0, 16]), (180, [0, -24])]
    body_keys = keys(
        track("position", bob),
        track("scale", [(0, 0.2), (18, 1.15), (28, 1.0), (120, 1.0), (130, [0.88, 1.18]), (160, [0.88, 1.18]),
                        (168, 1.0), (180, 0.2)]),
        track("opacity", [(0, 0), (14, 255), (172, 255), (180, 0)]),
        track("rotation", [(0, 0), (40, -8), (62, 8), (84, -8), (106, 8), (120, 0), (168, 0), (180, 360)]),
    )
    sparks = []
    for k, (dx, delay) in enumerate(((-26, 120), (22, 132), (-6, 146))):
        sparks.append(node("spark_%d" % k, sprite="spark.png", pos=[dx, -10], scale=0.0, z=1, keys=keys(
            track("position", [(delay, [dx, -10]), (delay + 24, [dx * 1.6, -44])]),
            track("scale", [(0, 0.0), (delay, 0.0), (delay + 4, 0.9), (delay + 24, 0.2)]),
            track("opacity", [(0, 0), (delay, 0), (delay + 4, 230), (delay + 24, 0)]),
        )))
    ghost = node("ghost", sprite="csb/xiaomiexiaogui.png", pos=[0, -30], scale=0.2, opacity=0, z=2, keys=body_keys)
    return anim_file("xiaomiexiaogui", GHOST_LENGTH, sparks + [ghost])


# --- the pointing hand ---------------------------------------------------------------------------

def tapping_hand(pressed):
    """A hand pointing up-left; its fingertip at the top left (anchor (0.2, 0.8))."""
    c = Canvas(64, 76)
    dy = 4 if pressed else 0
    skin, line = (255, 220, 190), (150, 90, 60)
    finger = segment(13, 14 + dy, 28, 40, 6)
    palm = union(circle(38, 50, 16), box_sdf(42, 60, 14, 12, 6))
    outlined(c, union(finger, palm), skin, line)
    for fx in (32, 40, 48):
        c.fill(segment(fx, 42, fx + 4, 38, 1.0), line, None, 0.5)
    c.fill(box_sdf(44, 72, 13, 3.5, 2), (80, 140, 230))
    if pressed:
        for k in range(3):
            a = math.radians(200 + 40 * k)
            c.fill(segment(13 + 8 * math.cos(a), 14 + 8 * math.sin(a), 13 + 13 * math.cos(a),
                           14 + 13 * math.sin(a), 1.3), WHITE)
    return c


def shoua_frames():
    return [("shoua_0.png", tapping_hand(False)), ("shoua_1.png", tapping_hand(True))]


HAND_ANCHOR = [0.2, 0.8]


def hand_node(taps, rest):
    """The hand: for each (frame, [x, y]) it comes to the point, presses for 8 frames, then goes
    back to `rest`."""
    pos, frames, fade = [(0, rest)], [(0, "shoua_0.png")], [(0, 0)]
    for at, p in taps:
        pos += [(at - 14, rest), (at, p), (at + 8, p), (at + 22, rest)]
        frames += [(at, "shoua_1.png"), (at + 8, "shoua_0.png")]
        fade += [(at - 14, 0), (at - 8, 255), (at + 16, 255), (at + 22, 0)]
    return node("hand", frame="shoua_0.png", pos=rest, anchor=HAND_ANCHOR, z=20, opacity=0,
                keys=keys(track("position", pos), track("frame", frames), track("opacity", fade)))


# --- tutorial pictures ---------------------------------------------------------------------------

BALL = 0.5  # the tutorial balls are 40 across


def ball_canvas(kind):
    def make():
        c = Canvas(80, 80)
        if kind == "fire":
            fire_ball(c, 0, 0)
        elif kind == "hub":
            hub_ball(c, 0, 0)
        elif kind == "smoke":
            smoke(c, 0, 0)
        elif kind == "animal":
            small_animal(c, 0, 0)
        elif kind == "shell":
            bubble_shell(c, 0, 0)
        else:
            colour_ball(c, 0, 0, kind)
        return c
    return cached("ball:%s" % kind, make)


def burst_canvas():
    def make():
        c = Canvas(80, 80)
        c.fill(polygon(star_points(40, 40, 38, 16, 8, -90)), (255, 236, 120), None, 0.9)
        c.fill(polygon(star_points(40, 40, 24, 10, 8, -68)), WHITE)
        return c
    return cached("burst", make)


def chick_canvas():
    def make():
        c = Canvas(64, 64)
        outlined(c, circle(32, 38, 20), (250, 215, 60), (180, 130, 20))
        outlined(c, circle(32, 20, 13), (250, 215, 60), (180, 130, 20))
        c.fill(polygon([(28, 22), (36, 22), (32, 28)]), (240, 130, 30))
        for ex in (-1, 1):
            c.fill(circle(32 + ex * 5, 17, 2.4), INK)
        c.fill(ellipse(46, 40, 7, 11), (235, 185, 40))
        return c
    return cached("chick", make)


def heart_canvas():
    def make():
        c = Canvas(40, 36)
        heart = union(circle(13, 13, 10), circle(27, 13, 10), polygon([(4, 17), (36, 17), (20, 34)]))
        outlined(c, heart, (240, 70, 100), (150, 20, 50), 1.5)
        c.fill(ellipse(11, 10, 4, 2.5), WHITE, None, 0.6)
        return c
    return cached("heart", make)


def wall_canvas():
    def make():
        c = Canvas(14, 200)
        outlined(c, box_sdf(7, 100, 4, 97, 3), (150, 110, 70), (90, 60, 30), 1.5)
        return c
    return cached("wall", make)


def swap_canvas():
    def make():
        c = Canvas(44, 44)
        outlined(c, circle(22, 22, 19), (255, 250, 235), (120, 90, 60), 1.8)
        ring = lambda x, y: abs(math.hypot(x - 22, y - 22) - 11) - 2.2
        c.fill(lambda x, y: ring(x, y) if (y < 20 or y > 24) else 99, (70, 150, 220))
        c.fill(polygon([(31, 14), (37, 22), (27, 22)]), (70, 150, 220))
        c.fill(polygon([(13, 30), (7, 22), (17, 22)]), (70, 150, 220))
        return c
    return cached("swap", make)


def streak_canvas():
    def make():
        c = Canvas(120, 24)
        c.fill(lambda x, y: abs(y - 12) - 6 * (x / 120.0), lambda x, y: mix((255, 200, 80), WHITE, x / 120.0),
               None, 0.8)
        return c
    return cached("streak", make)


def star_canvas():
    def make():
        c = Canvas(48, 48)
        outlined(c, polygon(star_points(24, 25, 22, 10)), (255, 220, 60), (200, 120, 20), 1.6)
        c.fill(circle(20, 19, 3), WHITE, None, 0.8)
        return c
    return cached("star", make)


def word_canvas(text, colour):
    def make():
        c = Canvas(96, 48)
        draw_text(c, text, 48, 24, 34, colour, WHITE, 3.0, 0.75, 1.3)
        return c
    return cached("word:" + text, make)


def tutorial_frames(sheet, names):
    makers = {
        "pop": burst_canvas, "chick": chick_canvas, "heart": heart_canvas, "wall": wall_canvas,
        "swap": swap_canvas, "streak": streak_canvas, "star": star_canvas,
        "x2": lambda: word_canvas("X2", (226, 60, 50)),
    }
    out = []
    for name in names:
        if name in makers:
            pic = makers[name]()
        else:
            pic = ball_canvas(int(name[4:]) if name.startswith("ball") else name)
        out.append(("%s_%s.png" % (sheet, name), pic))
    return out


def ball_node(sheet, name, kind, at, z=5, keys_=None, scale=BALL):
    return node(name, frame="%s_%s.png" % (sheet, kind), pos=at, scale=scale, z=z, keys=keys_)


def pop_keys(at, start_scale=BALL, back=100):
    """Swells and fades at `at`, comes back at `back` so the loop starts over."""
    return [track("scale", [(0, start_scale), (at, start_scale), (at + 12, start_scale * 1.35),
                            (back, start_scale * 1.35), (back + 1, start_scale)]),
            track("opacity", [(0, 255), (at, 255), (at + 12, 0), (back, 0), (back + 10, 255)])]


def burst_node(sheet, name, at, frame):
    return node(name, frame="%s_pop.png" % sheet, pos=at, scale=0.0, z=8, opacity=0, keys=keys(
        track("scale", [(0, 0.0), (frame, 0.2), (frame + 14, 1.0)]),
        track("opacity", [(0, 0), (frame - 1, 0), (frame, 255), (frame + 16, 0)])))


def shot_node(sheet, name, kind, path, pop_at=None, back=100, z=6):
    """A shot along `path` [(frame, [x, y])...], popping at `pop_at` and back at its start at `back`."""
    start = path[0][1]
    pos = list(path) + [(back - 1, path[-1][1]), (back, start)]
    tracks = [track("position", pos)]
    if pop_at is not None:
        tracks += pop_keys(pop_at, back=back)
    return node(name, frame="%s_%s.png" % (sheet, kind), pos=start, scale=BALL, z=z, keys=keys(*tracks))


def stage(offset, children):
    """The tutorial's picture, centred on the card's picture window for the panel's offset."""
    ox, oy = offset
    return node("stage", pos=[-ox, 120 - oy], children=children)


TUTORIAL_LENGTH = 120


def sanxiao_file():
    s = "sanxiao"
    row = [(-80, 3), (-40, 0), (0, 0), (40, 2), (80, 3)]
    kids = []
    for i, (x, k) in enumerate(row):
        ks = keys(*pop_keys(44)) if k == 0 else None
        kids.append(ball_node(s, "top_%d" % i, "ball%d" % k, [x, 60], keys_=ks))
    kids.append(shot_node(s, "shot", "ball0", [(0, [0, -80]), (22, [0, -80]), (40, [-20, 25])], pop_at=44))
    kids.append(burst_node(s, "burst", [-20, 45], 46))
    kids.append(hand_node([(18, [10, -45])], [80, -30]))
    return anim_file("sanxiao", TUTORIAL_LENGTH, [stage((0, 60), kids)])


def qiehuanqiu_file():
    s = "qiehuanqiu"
    ready, nxt = [20, -30], [-60, -60]
    mid_a, mid_b = [-10, -10], [-30, -80]
    kids = [ball_node(s, "top_%d" % i, "ball%d" % k, [x, 60]) for i, (x, k) in
            enumerate([(-80, 1), (-40, 3), (0, 3), (40, 1), (80, 2)])]
    kids.append(node("swap", frame="%s_swap.png" % s, pos=[-20, -80], z=4))
    kids.append(ball_node(s, "ready", "ball1", ready, keys_=keys(
        track("position", [(0, ready), (28, ready), (36, mid_a), (44, nxt), (88, nxt), (96, mid_b), (104, ready)]),
        track("scale", [(0, BALL), (28, BALL), (44, 0.4), (88, 0.4), (104, BALL)]))))
    kids.append(ball_node(s, "next", "ball3", nxt, scale=0.4, keys_=keys(
        track("position", [(0, nxt), (28, nxt), (36, mid_b), (44, ready), (88, ready), (96, mid_a), (104, nxt)]),
        track("scale", [(0, 0.4), (28, 0.4), (44, BALL), (88, BALL), (104, 0.4)]))))
    kids.append(hand_node([(24, [-20, -80]), (84, [-20, -80])], [40, -40]))
    return anim_file("qiehuanqiu", TUTORIAL_LENGTH, [stage((50, 10), kids)])


def fantanqiu_file():
    s = "fantanqiu"
    kids = [node("wall", frame="%s_wall.png" % s, pos=[140, 0], z=3)]
    for i, (x, k) in enumerate([(-120, 2), (-80, 2), (-40, 4), (0, 1)]):
        kids.append(ball_node(s, "top_%d" % i, "ball%d" % k, [x, 70], keys_=keys(*pop_keys(58)) if k == 2 else None))
    kids.append(shot_node(s, "shot", "ball2", [(0, [20, -80]), (20, [20, -80]), (38, [118, 0]),
                                               (56, [-100, 34])], pop_at=58))
    kids.append(burst_node(s, "bounce", [124, 0], 38))
    kids.append(burst_node(s, "burst", [-100, 55], 60))
    kids.append(hand_node([(16, [50, -45])], [90, -30]))
    return anim_file("fantanqiu", TUTORIAL_LENGTH, [stage((0, 60), kids)])


def dazhuanpan_file():
    s = "dazhuanpan"
    ring = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ring.append(ball_node(s, "ring_%d" % k, "ball%d" % [0, 1, 3][k % 3],
                              [round(44 * math.cos(a), 2), round(44 * math.sin(a), 2)]))
    wheel = node("wheel", pos=[20, 40], keys=keys(track("rotation", [(0, 0), (40, 0), (80, 180), (120, 180)])),
                 children=[ball_node(s, "hub", "hub", [0, 0], z=6)] + ring)
    kids = [wheel,
            shot_node(s, "shot", "ball2", [(0, [-110, -80]), (18, [-110, -80]), (38, [-18, 18])], back=110),
            burst_node(s, "burst", [-10, 24], 38)]
    shot = kids[1]
    shot["keys"] = keys(shot["keys"], track("opacity", [(0, 255), (38, 255), (44, 0), (108, 0), (112, 255)]))
    kids.append(hand_node([(14, [-80, -50])], [-30, -40]))
    return anim_file("dazhuanpan", TUTORIAL_LENGTH, [stage((20, 165), kids)])


def jiejiudongwu_file():
    s = "jiejiudongwu"
    kids = [ball_node(s, "left", "ball0", [-40, 60], keys_=keys(*pop_keys(44))),
            ball_node(s, "right", "ball0", [40, 60], keys_=keys(*pop_keys(44))),
            ball_node(s, "side", "ball3", [-80, 60])]
    kids.append(ball_node(s, "shell", "shell", [0, 60], z=6, keys_=keys(*pop_keys(48))))
    kids.append(node("animal", frame="%s_chick.png" % s, pos=[0, 60], scale=0.55, z=7, keys=keys(
        track("position", [(0, [0, 60]), (48, [0, 60]), (60, [14, 96]), (72, [26, 84]), (86, [40, 120]),
                           (100, [40, 120]), (101, [0, 60])]),
        track("scale", [(0, 0.55), (48, 0.55), (60, 0.75), (100, 0.75), (101, 0.55)]),
        track("opacity", [(0, 255), (86, 255), (100, 0), (104, 0), (112, 255)]))))
    kids.append(node("heart", frame="%s_heart.png" % s, pos=[0, 80], scale=0.0, z=8, keys=keys(
        track("position", [(0, [0, 80]), (60, [0, 80]), (90, [-50, 130])]),
        track("scale", [(0, 0.0), (60, 0.0), (70, 1.0)]),
        track("opacity", [(0, 255), (78, 255), (90, 0), (119, 0), (120, 255)]))))
    kids.append(shot_node(s, "shot", "ball0", [(0, [0, -80]), (22, [0, -80]), (40, [0, 22])], pop_at=44))
    kids.append(burst_node(s, "burst", [0, 50], 46))
    kids.append(hand_node([(18, [10, -45])], [80, -30]))
    return anim_file("jiejiudongwu", TUTORIAL_LENGTH, [stage((0, 60), kids)])


def chuantouqiu_file():
    s = "chuantouqiu"
    kids = []
    for i, y in enumerate((-10, 30, 70)):
        t = 26 + i * 6
        kids.append(ball_node(s, "column_%d" % i, "ball%d" % [3, 4, 1][i], [0, y], keys_=keys(*pop_keys(t))))
        kids.append(burst_node(s, "burst_%d" % i, [0, y], t + 1))
    fire = shot_node(s, "fire", "fire", [(0, [0, -90]), (18, [0, -90]), (48, [0, 110])], back=100, z=9)
    fire["keys"] = keys(fire["keys"], track("opacity", [(0, 255), (42, 255), (48, 0), (99, 0), (100, 255)]))
    kids.append(fire)
    kids.append(hand_node([(14, [20, -45])], [80, -30]))
    return anim_file("chuantouqiu", TUTORIAL_LENGTH, [stage((35, 30), kids)])


def wuxiaosan_file():
    s = "wuxiaosan"
    kids = [ball_node(s, "left", "ball0", [-60, 60], keys_=keys(*pop_keys(44))),
            ball_node(s, "mid", "ball0", [-20, 60], keys_=keys(*pop_keys(44))),
            ball_node(s, "far", "ball2", [60, 60])]
    kids.append(node("smoke", frame="%s_smoke.png" % s, pos=[20, 60], scale=BALL, z=5, keys=keys(
        track("scale", [(0, BALL), (50, BALL), (70, 0.8), (100, 0.8), (101, BALL)]),
        track("opacity", [(0, 255), (50, 255), (70, 0), (100, 0), (110, 255)]))))
    kids.append(shot_node(s, "shot", "ball0", [(0, [0, -80]), (22, [0, -80]), (40, [-40, 25])], pop_at=44))
    kids.append(burst_node(s, "burst", [-30, 45], 46))
    kids.append(burst_node(s, "clear", [20, 60], 54))
    kids.append(hand_node([(18, [-10, -45])], [70, -30]))
    return anim_file("wuxiaosan", TUTORIAL_LENGTH, [stage((0, 60), kids)])


def liuxing_file():
    s = "liuxing"
    kids = []
    for i, x in enumerate((-80, -40, 0, 40)):
        kids.append(ball_node(s, "chain_%d" % i, "ball%d" % [4, 4, 4, 4][i], [x, 40],
                              keys_=keys(*pop_keys(10 + 8 * i))))
        kids.append(burst_node(s, "burst_%d" % i, [x, 40], 11 + 8 * i))
    for k, (y, start) in enumerate(((90, 44), (60, 56), (20, 68))):
        comet = node("comet_%d" % k, pos=[-110, y + 30], z=9, opacity=0, keys=keys(
            track("position", [(0, [-110, y + 30]), (start, [-110, y + 30]), (start + 30, [130, y - 30])]),
            track("opacity", [(0, 0), (start, 0), (start + 4, 255), (start + 26, 255), (start + 30, 0)])),
            children=[node("tail", frame="%s_streak.png" % s, pos=[-36, 8], rotation=-10),
                      node("star", frame="%s_star.png" % s, pos=[24, 0], z=1, keys=keys(
                          track("rotation", [(0, 0), (start, 0), (start + 30, 360)])))])
        kids.append(comet)
    kids.append(node("double", frame="%s_x2.png" % s, pos=[60, -40], scale=0.0, z=10, keys=keys(
        track("scale", [(0, 0.0), (70, 0.0), (80, 1.3), (86, 1.0)]),
        track("opacity", [(0, 255), (104, 255), (116, 0), (119, 0), (120, 255)]))))
    return anim_file("liuxing", TUTORIAL_LENGTH, [stage((0, 60), kids)])


def boss_picture():
    c = Canvas(160, 150)
    c.fill(ellipse(80, 140, 56, 8), INK, None, 0.25)
    body = union(circle(80, 78, 58), polygon([(30, 50), (40, 8), (60, 34)]), polygon([(130, 50), (120, 8), (100, 34)]))
    outlined(c, body, shaded((120, 70, 190), 60, 60, 80), (50, 20, 90), 2.5)
    c.fill(polygon([(52, 26), (62, 6), (72, 22), (80, 2), (88, 22), (98, 6), (108, 26)]), GOLD)
    for ex in (-1, 1):
        outlined(c, ellipse(80 + ex * 20, 74, 12, 13), WHITE, INK, 1.5)
        c.fill(circle(80 + ex * 18, 77, 5.5), INK)
        c.fill(segment(80 + ex * 8, 58, 80 + ex * 32, 64, 2.5), INK)
    c.fill(lambda x, y: (math.hypot(x - 80, y - 128) - 26) if y < 108 else 99, (110, 20, 40))
    c.fill(polygon([(66, 104), (72, 96), (76, 106)]), WHITE)
    c.fill(polygon([(94, 104), (88, 96), (84, 106)]), WHITE)
    return c


def boss_jiaoxue_file():
    boss = node("boss", sprite="csb/boss_jiaoxue.png", pos=[0, 100], scale=0.9, z=5, keys=keys(
        track("position", [(0, [0, 100]), (30, [0, 110]), (60, [0, 100]), (90, [0, 110]), (120, [0, 100])]),
        track("scale", [(0, 0.9), (40, 0.9), (46, [1.0, 0.82]), (52, 0.9)]),
        track("rotation", [(0, 0), (40, 0), (44, -6), (48, 6), (52, 0)])))
    return anim_file("boss_jiaoxue", TUTORIAL_LENGTH, [boss, hand_node([(42, [20, 80])], [70, 40])])


TUTORIALS = [
    ("sanxiao", sanxiao_file, ["ball0", "ball2", "ball3", "pop"]),
    ("qiehuanqiu", qiehuanqiu_file, ["ball1", "ball2", "ball3", "swap"]),
    ("fantanqiu", fantanqiu_file, ["ball1", "ball2", "ball4", "pop", "wall"]),
    ("dazhuanpan", dazhuanpan_file, ["ball0", "ball1", "ball2", "ball3", "hub", "pop"]),
    ("jiejiudongwu", jiejiudongwu_file, ["ball0", "ball3", "shell", "chick", "heart", "pop"]),
    ("chuantouqiu", chuantouqiu_file, ["ball1", "ball3", "ball4", "fire", "pop"]),
    ("wuxiaosan", wuxiaosan_file, ["ball0", "ball2", "smoke", "pop"]),
    ("liuxing", liuxing_file, ["ball4", "pop", "streak", "star", "x2"]),
]


# --- freed animals -------------------------------------------------------------------------------

def bird(wings_up):
    c = Canvas(120, 110)
    body, edge = (70, 190, 90), (30, 100, 40)
    wing = polygon([(50, 50), (16, 18 if wings_up else 80), (34, 60)])
    outlined(c, ellipse(60, 62, 30, 34), shaded(body, 52, 50, 36), edge)
    outlined(c, wing, mix(body, (240, 220, 60), 0.4), edge, 1.6)
    wing2 = polygon([(70, 50), (104, 18 if wings_up else 80), (86, 60)])
    outlined(c, wing2, mix(body, (240, 220, 60), 0.4), edge, 1.6)
    outlined(c, polygon([(52, 90), (60, 106), (68, 90)]), (226, 60, 50), (120, 20, 20), 1.2)
    c.fill(polygon([(56, 58), (66, 58), (61, 70)]), (255, 170, 40))
    for ex in (-1, 1):
        c.fill(circle(60 + ex * 10, 48, 4), INK)
        c.fill(circle(60 + ex * 10 - 1, 46.5, 1.3), WHITE)
    c.fill(polygon([(52, 30), (58, 16), (62, 30)]), (226, 60, 50))
    return c


def elephant(legs_up):
    c = Canvas(130, 120)
    body, edge = (160, 170, 200), (80, 85, 120)
    for lx in (38, 58, 76, 94):
        dy = -10 if legs_up and lx in (38, 76) else 0
        outlined(c, box_sdf(lx, 96 + dy, 8, 14, 5), body, edge, 1.6)
    outlined(c, ellipse(66, 70, 44, 30), shaded(body, 56, 60, 50), edge)
    outlined(c, ellipse(36, 44, 22, 22), mix(body, (240, 170, 190), 0.35), edge)
    outlined(c, circle(56, 46, 24), shaded(body, 50, 40, 30), edge)
    trunk = segment(40, 56, 22 if legs_up else 28, 30 if legs_up else 84, 7)
    outlined(c, trunk, body, edge, 1.6)
    c.fill(circle(60, 40, 3.5), INK)
    c.fill(circle(59, 38.8, 1.2), WHITE)
    c.fill(ellipse(64, 54, 5, 3), CHEEK, None, 0.6)
    return c


def chick_big(standing):
    c = Canvas(100, 110)
    body, edge = (250, 215, 60), (180, 130, 20)
    if standing:
        for fx in (38, 62):
            c.fill(segment(fx, 86, fx, 104, 2.5), (240, 130, 30))
    outlined(c, ellipse(50, 66 if standing else 70, 34, 28 if standing else 32), shaded(body, 40, 56, 36), edge)
    outlined(c, circle(50, 32, 22), shaded(body, 44, 26, 24), edge)
    for k in range(5):
        c.fill(segment(34 + 8 * k, 14, 30 + 8 * k + (4 if standing else -4), 4, 2.2), (230, 170, 40))
    c.fill(polygon([(44, 36), (56, 36), (50, 46)]), (240, 130, 30))
    for ex in (-1, 1):
        c.fill(circle(50 + ex * 9, 28, 3.5), INK)
        c.fill(circle(50 + ex * 9 - 1, 26.8, 1.2), WHITE)
        wing = ellipse(50 + ex * 34, 66, 8, 14 if standing else 10)
        outlined(c, wing, mix(body, (235, 170, 30), 0.5), edge, 1.4)
    return c


def flap_file(name, frames, period, size_bob=8):
    """A looping picture stepping through `frames` every `period` frames while it bobs."""
    n = period * len(frames) * 2
    steps = [(i * period, frames[i % len(frames)]) for i in range(n // period)]
    pic = node("body", frame=frames[0], pos=[0, 0], keys=keys(
        track("frame", steps),
        track("position", [(0, [0, 0]), (n // 2, [0, size_bob]), (n, [0, 0])]),
        track("rotation", [(0, -6), (n // 2, 6), (n, -6)])))
    return anim_file(name, n, [pic])


# --- sheets nothing shows ------------------------------------------------------------------------

def small_picture(colour):
    c = Canvas(48, 48)
    outlined(c, circle(24, 24, 20), shaded(colour, 18, 16, 22), mix(colour, INK, 0.5), 1.5)
    c.fill(ellipse(17, 15, 6, 3.5), WHITE, None, 0.55)
    return c


UNSHOWN = [("loading", (250, 200, 40)), ("loading2", (70, 180, 80)), ("xiaoeyu_jiu", (50, 160, 110)),
           ("xiaomao", (240, 150, 60))]


# --- everything ----------------------------------------------------------------------------------

def items():
    out = []
    out += sheet_items("maonv", maonv_frames)
    out += sheet_items("maonv2", maonv2_frames)
    for name, how in WITCH_FILES:
        out.append(("csb/%s.csb" % name, lambda name=name, how=how: witch_tree(name, **how)))
    out.append(("csb/xiaomiexiaogui.png", lambda: png_bytes(ghost_picture())))
    out.append(("csb/xiaomiexiaogui.csb", ghost_file))
    out += sheet_items("shoua", shoua_frames)
    for name, make, parts in TUTORIALS:
        out += sheet_items(name, lambda name=name, parts=parts: tutorial_frames(name, parts))
        out.append(("csb/%s.csb" % name, make))
    out.append(("csb/boss_jiaoxue.png", lambda: png_bytes(boss_picture())))
    out.append(("csb/boss_jiaoxue.csb", boss_jiaoxue_file))
    out += sheet_items("xiaoyingwu", lambda: [("xiaoyingwu_%d.png" % k, bird(k == 0)) for k in range(2)])
    out.append(("csb/xiaoyingwu.csb", lambda: flap_file("xiaoyingwu", ["xiaoyingwu_0.png", "xiaoyingwu_1.png"], 6)))
    out += sheet_items("daxiang", lambda: [("daxiang_0.png", elephant(False))])
    out += sheet_items("daxiang2", lambda: [("daxiang2_0.png", elephant(True))])
    out.append(("csb/daxiangdiaoluo.csb", lambda: flap_file("daxiangdiaoluo", ["daxiang_0.png", "daxiang2_0.png"], 8, 4)))
    out += sheet_items("gancuimian", lambda: [("gancuimian_0.png", chick_big(False))])
    out += sheet_items("gancuimian_zhanli", lambda: [("gancuimian_zhanli_0.png", chick_big(True))])
    out.append(("csb/gancuimian.csb", lambda: flap_file("gancuimian", ["gancuimian_0.png", "gancuimian_zhanli_0.png"], 8, 4)))
    for name, colour in UNSHOWN:
        out += sheet_items(name, lambda name=name, colour=colour: [("%s_0.png" % name, small_picture(colour))])
    return out


def main(argv):
    ap = argparse.ArgumentParser(description="Draws the editor animations into Resources/csb/.")
    ap.add_argument("--out", default=os.path.join(ROOT, "Resources"), help="the asset folder")
    ap.add_argument("--only", action="append", default=[], help="write only this path (repeatable)")
    args = ap.parse_args(argv)
    for path, make in items():
        if args.only and path not in args.only:
            continue
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        data = make()
        with open(full, "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
