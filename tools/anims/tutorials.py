"""The tutorials' animations: the pointing hand, the tutorial pictures and sheets, and one
scripted stage per tutorial (matching, swapping, bouncing, the wheel, freeing animals, ...).
"""

import math

from art.board import bubble_shell, colour_ball, fire_ball, hub_ball, shaded, small_animal, smoke
from art.common import (Canvas, INK, WHITE, box_sdf, circle, draw_text, ellipse, mix, polygon, segment,
                        star_points, union)
from .common import GOLD, anim_file, cached, keys, node, outlined, track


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
