"""The witch beside the board and on the loading screen: her parts, sheets and six animations."""

import math

from art.board import shaded
from art.common import Canvas, INK, WHITE, box_sdf, circle, ellipse, mix, polygon, segment, star_points, union
from .common import (CHEEK, DRESS, GOLD, HAIR, HAIR_DARK, HAT, HAT_DARK, SKIN, SKIN_LINE, anim_file, keys,
                     node, outlined, track)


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
