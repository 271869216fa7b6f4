"""Placeholder art of the earlier board (the `inGame` screen), drawn with the common canvas.

make_art.py calls pictures(m) with the kit as m; board.ball_sheet calls ball_cells(m, canvas, cell)
with the board module as m. Written (paths under Resources/):
  map/map_0..3_0.png      the earlier board's backgrounds (480 x 800) by picture set
  map/n_map_0..3_0..7     its HUD: score plate with the star bar's slot (0), HUD star (1), level plate
                          (2), goal plate (3), pause button (4), digits 15 x 17 (5) and 13 x 14 (6), the
                          star bar's fill (7)
  map/bushu_0, bushu_1    the shots plate and its 26 x 39 digits
  map/magic_0..3.png      the four magic buttons; map/map_g.png the grid's top edge; map/line.png the
                          aim dots (16 x 16 cells by ball kind)
  people/b1..5, h1..5     the thrower and the loader beside the launcher (five frames each)
  gamestart/start_0, 1    the intro's READY and GO! banners
  jiaoxue/jiaoxue_0..4    the tutorial cards of the first five levels; newchoosemap/ready_3.png their OK
  newchoosemap/map_finish_0, 2   the HUD star's burst and sparks
  CloseNormal.png, CloseSelected.png   the close button
  pop/life_0..4.png       the heart of a rescued ball; effect/magic_0.png a flying star
  qavMagic/stars.png and the particle files xiaolong, qiubaozha, bingdong, qavChoosegate (.plist)
  (earlier_effects.py) the pop and bomb frames and the pictures loaded but never shown, listed there
  ball sheet cells 10 (drop charm), 12 (row refill), 16 (lift charm), 18 (dragon), 24 (ice), 25 (anchor)
"""

import math

from . import earlier_effects

# Tints of the four picture sets (0 is the default of a level text without "mapType:[").
SET_TINTS = [(70, 120, 200), (60, 150, 200), (120, 90, 190), (200, 110, 70)]

TUTORIALS = [
    ("TAP TO AIM", "LIFT TO SHOOT"),
    ("THREE OF A", "COLOUR POP"),
    ("LOOSE BALLS", "FALL OFF"),
    ("SPECIAL BALLS", "HELP YOU"),
    ("MIND THE", "BOTTOM LINE"),
]


def background(m, k):
    c = m.Canvas(480, 800)
    top, low = m.mix(SET_TINTS[k], m.WHITE, 0.55), m.mix(SET_TINTS[k], (0, 0, 0), 0.35)
    c.fill(lambda x, y: -1.0, m.vertical(top, low, 0, 800))
    # soft rings in the sky, a ground band behind the launcher and the lose line
    for i, (cx, cy, r) in enumerate(((90, 140, 70), (380, 260, 90), (160, 430, 60), (420, 520, 50))):
        c.fill(m.circle(cx, cy, r), m.WHITE, (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2), 0.07 + 0.02 * i)
    c.fill(m.box_sdf(240, 740, 260, 60), m.vertical(m.mix(SET_TINTS[k], (0, 0, 0), 0.2),
                                                    m.mix(SET_TINTS[k], (0, 0, 0), 0.55), 680, 800),
           (0, 678, 480, 800))
    c.fill(m.box_sdf(240, 618, 240, 1.5), (255, 90, 80), (0, 614, 480, 622), 0.5)
    return c


def score_plate(m, k):
    c = m.Canvas(240, 44)
    m.hud_panel(c, 120, 22, 118, 20, 10)
    c.fill(m.box_sdf(119.5, 12, 113, 8, 4), (10, 12, 30), (4, 2, 236, 24))
    return c


def small_plate(m, w, label):
    c = m.Canvas(w, 36)
    m.hud_panel(c, w / 2.0, 18, w / 2.0 - 2, 16, 10)
    if label:
        m.draw_text(c, label, 20, 19, 11, m.WHITE, None, 0, 0.75, 1.2)
    return c


def goal_plate(m):
    """86 wide at (393, 779): from x 350 (clear of the score plate's end at 344) to 436 (clear of the
    pause button); the heart at its left, the goal count (bottom-centred at x 413) at its right."""
    c = small_plate(m, 86, None)
    c.fill(m.heart_sdf(19, 16, 8), (240, 70, 100), (4, 2, 36, 34))
    return c


def pause_button(m):
    c = m.Canvas(40, 40)
    c.fill(m.circle(20, 20, 18), m.HUD_GOLD)
    c.fill(m.circle(20, 20, 15.5), m.vertical((60, 80, 160), (25, 35, 90), 4, 36))
    c.fill(m.union(m.box_sdf(15, 20, 2.5, 8, 1), m.box_sdf(25, 20, 2.5, 8, 1)), m.WHITE)
    return c


def bar_fill(m):
    c = m.Canvas(225, 20)
    c.fill(m.box_sdf(112.5, 10, 112, 8, 4), m.vertical((255, 240, 140), (235, 150, 20), 2, 18))
    c.fill(m.box_sdf(112.5, 6, 108, 2, 2), m.WHITE, None, 0.35)
    return c


def shots_plate(m):
    c = m.Canvas(241, 203)
    m.hud_panel(c, 120.5, 101.5, 116, 98, 26)
    m.draw_text(c, "SHOTS", 120.5, 32, 26, m.WHITE, (20, 30, 80), 3.0, 0.7, 1.3)
    return c


def magic_button(m, k):
    c = m.Canvas(48, 48)
    base = [(240, 190, 40), (235, 90, 30), (110, 190, 240), (130, 200, 90)][k]
    # r 18.5: the fourth button (at x 459) stays on the screen and clear of the corner close button
    m.button_plate(c, 24, 24, 18.5, 18.5, base, 18.5)
    if k == 0:
        c.fill(m.polygon(m.star_points(24, 25, 13, 5.5)), m.WHITE)
    elif k == 1:
        c.fill(m.union(m.circle(24, 29, 8), m.polygon([(16, 28), (32, 28), (24, 9)])), (255, 240, 200))
    elif k == 2:
        flake = m.union(*[m.segment(24 + 12 * math.cos(a), 24 + 12 * math.sin(a),
                                    24 - 12 * math.cos(a), 24 - 12 * math.sin(a), 2.0)
                          for a in (0.0, math.pi / 3, 2 * math.pi / 3)])
        c.fill(flake, m.WHITE)
    else:
        c.fill(m.union(m.polygon([(12, 19), (24, 11), (24, 27)]), m.box_sdf(29, 19, 7, 2.5)), m.WHITE)
        c.fill(m.union(m.polygon([(36, 29), (24, 21), (24, 37)]), m.box_sdf(19, 29, 7, 2.5)), m.WHITE)
    return c


def top_edge(m):
    c = m.Canvas(480, 14)
    c.fill(m.box_sdf(240, 7, 240, 5, 3), m.vertical((190, 140, 80), (110, 70, 35), 2, 12))
    return c


def aim_dots(m):
    c = m.Canvas(16 * 18, 16)
    for k in range(18):
        colour = m.BALL_COLOURS[k] if k < 5 else (255, 150, 40) if k == 17 else m.WHITE
        box = (k * 16, 0, k * 16 + 16, 16)
        c.fill(m.circle(k * 16 + 8, 8, 5.5), m.mix(colour, (0, 0, 0), 0.45), box)
        c.fill(m.circle(k * 16 + 8, 8, 4.3), colour, box)
    return c


def person(m, shirt, k, thrower):
    """A small figure, standing on the picture's bottom edge; frame k raises the arm."""
    c = m.Canvas(56, 72)
    skin = (245, 205, 170)
    c.fill(m.ellipse(28, 50, 13, 17), m.vertical(m.mix(shirt, m.WHITE, 0.3), shirt, 34, 68))
    c.fill(m.box_sdf(22, 68, 4, 4, 2), (60, 50, 60))
    c.fill(m.box_sdf(34, 68, 4, 4, 2), (60, 50, 60))
    c.fill(m.circle(28, 22, 11), skin)
    c.fill(m.circle(24, 21, 1.6), m.INK)
    c.fill(m.circle(32, 21, 1.6), m.INK)
    c.fill(m.ellipse(28, 13, 11, 5), m.mix(shirt, (0, 0, 0), 0.4))
    a = math.radians(-30 - 30 * (k - 1)) if thrower else math.radians(200 + 25 * (k - 1))
    sx = 38 if thrower else 18
    c.fill(m.segment(sx, 42, sx + 14 * math.cos(a), 42 + 14 * math.sin(a), 3.0), skin)
    return c


def banner(m, text, colour):
    c = m.Canvas(300, 100)
    m.button_plate(c, 150, 50, 140, 38, colour, 30)
    m.draw_text(c, text, 150, 52, 44, m.WHITE, m.mix(colour, (0, 0, 0), 0.6), 4.0, 0.72, 1.3)
    return c


def tutorial_card(m, k):
    c = m.Canvas(381, 389)
    m.hud_panel(c, 190.5, 194.5, 184, 188, 30)
    m.draw_text(c, "LEVEL %d" % (k + 1), 190.5, 60, 34, (255, 225, 90), (20, 30, 80), 3.0, 0.72, 1.3)
    for i, line in enumerate(TUTORIALS[k]):
        m.draw_text(c, line, 190.5, 150 + 52 * i, 28, m.WHITE, (20, 30, 80), 2.5, 0.7, 1.3, squeeze=0.85)
    # a little row of balls under the text
    for i in range(3):
        c.fill(m.circle(150 + 40 * i, 270, 16), m.shaded(m.BALL_COLOURS[(k + i) % 5], 150 + 40 * i, 270, 16))
    return c


def ok_button(m):
    c = m.Canvas(120, 52)
    m.button_plate(c, 60, 26, 56, 22, (70, 180, 80))
    m.draw_text(c, "OK", 60, 27, 24, m.WHITE, (20, 70, 20), 2.5, 0.72, 1.3)
    return c


def burst(m):
    c = m.Canvas(80, 80)
    for r, a in ((36, 0.25), (26, 0.45), (16, 0.8)):
        c.fill(m.polygon(m.star_points(40, 40, r, r * 0.45, 8)), (255, 240, 150), None, a)
    return c


def spark(m, size):
    c = m.Canvas(size, size)
    h = size / 2.0
    c.fill(m.polygon(m.star_points(h, h, h - 1, h * 0.35, 4, -90)), (255, 250, 200))
    c.fill(m.circle(h, h, h * 0.25), m.WHITE)
    return c


def close_button(m, pressed):
    """24 x 24, put with its lower right corner on the screen's: a disc of radius 10 in the very
    corner, so that on the earlier board it stays clear of the fourth magic button (radius 18.5
    about (459, 40), its shadow 3 lower) and on the earlier cover of the bird at its left."""
    c = m.Canvas(24, 24)
    base = (200, 60, 60) if not pressed else (150, 40, 40)
    cx = cy = 14
    c.fill(m.circle(cx, cy, 10), m.mix(base, (0, 0, 0), 0.5))
    c.fill(m.circle(cx, cy, 8.5), base)
    c.fill(m.union(m.segment(cx - 4, cy - 4, cx + 4, cy + 4, 1.6), m.segment(cx + 4, cy - 4, cx - 4, cy + 4, 1.6)),
           m.WHITE)
    return c


def heart(m, k):
    c = m.Canvas(40, 40)
    s = 9 + k * 1.5
    c.fill(lambda x, y: m.heart_sdf(20, 17, s)(x, y) - 2, (140, 20, 40))
    c.fill(m.heart_sdf(20, 17, s), (240, 70, 100))
    c.fill(m.circle(20 - s * 0.5, 14, 2.5), m.WHITE, None, 0.7)
    return c


def star_texture(m):
    c = m.Canvas(32, 32)
    c.fill(m.circle(16, 16, 15), m.WHITE, None, 0.18)
    c.fill(m.polygon(m.star_points(16, 16, 15, 6, 5)), m.WHITE)
    return c


def particle_file(total, duration, life, life_var, speed, speed_var, angle_var, gravity_y, size, end_size,
                  colour, pos_var=(0, 0), rate=None):
    keys = [("maxParticles", total), ("duration", duration), ("particleLifespan", life),
            ("particleLifespanVariance", life_var), ("speed", speed), ("speedVariance", speed_var),
            ("angle", 90), ("angleVariance", angle_var), ("gravityx", 0), ("gravityy", gravity_y),
            ("startParticleSize", size), ("startParticleSizeVariance", size * 0.3),
            ("finishParticleSize", end_size), ("finishParticleSizeVariance", 0),
            ("startColorRed", colour[0]), ("startColorGreen", colour[1]), ("startColorBlue", colour[2]),
            ("startColorAlpha", 1), ("finishColorRed", colour[0]), ("finishColorGreen", colour[1]),
            ("finishColorBlue", colour[2]), ("finishColorAlpha", 0),
            ("sourcePositionVariancex", pos_var[0]), ("sourcePositionVariancey", pos_var[1]),
            ("emitterType", 0), ("blendFuncSource", 770), ("blendFuncDestination", 1)]
    if rate is not None:
        keys.append(("emissionRate", rate))
    body = "".join("<key>%s</key><real>%s</real>\n" % (k, v) for k, v in keys)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n%s'
            "<key>textureFileName</key><string>stars.png</string>\n</dict></plist>\n" % body).encode()


PARTICLES = {
    # the dragon is hit: a golden burst
    "xiaolong": dict(total=80, duration=0.4, life=1.0, life_var=0.3, speed=220, speed_var=80, angle_var=180,
                     gravity_y=-150, size=26, end_size=4, colour=(1.0, 0.85, 0.3)),
    # a popped ball: a small white puff
    "qiubaozha": dict(total=14, duration=0.15, life=0.45, life_var=0.1, speed=120, speed_var=40, angle_var=180,
                      gravity_y=0, size=14, end_size=2, colour=(1.0, 1.0, 1.0)),
    # the freeze: snow drifting down from the top
    "bingdong": dict(total=60, duration=3.0, life=2.5, life_var=0.5, speed=40, speed_var=20, angle_var=30,
                     gravity_y=-60, size=14, end_size=6, colour=(0.75, 0.9, 1.0), pos_var=(240, 10), rate=24),
    # the earlier map: slow sparkles all over the screen
    "qavChoosegate": dict(total=24, duration=-1, life=3.0, life_var=1.0, speed=10, speed_var=5, angle_var=180,
                          gravity_y=0, size=16, end_size=4, colour=(1.0, 0.95, 0.7), pos_var=(240, 400)),
}


def pictures(m):
    items = []
    for k in range(4):
        items.append(("map/map_%d_0.png" % k, lambda k=k: m.png_bytes(background(m, k))))
        hud = [(0, lambda k=k: score_plate(m, k)), (1, lambda: m.full_star(26)),
               (2, lambda: small_plate(m, 96, "LV")), (3, lambda: goal_plate(m)), (4, lambda: pause_button(m)),
               # the counters' digits stand on dark bars, where only their white reads: a thin edge
               (5, lambda: m.digit_atlas(15, 17, m.WHITE, (20, 30, 80), edge_width=0.8, fill=True)),
               (6, lambda: m.digit_atlas(13, 14, m.WHITE, (20, 30, 80), edge_width=0.8, fill=True)),
               (7, lambda: bar_fill(m))]
        for n, make in hud:
            items.append(("map/n_map_%d_%d.png" % (k, n), lambda make=make: m.png_bytes(make())))
    items += [
        ("map/bushu_0.png", lambda: m.png_bytes(shots_plate(m))),
        ("map/bushu_1.png", lambda: m.png_bytes(m.digit_atlas(26, 39, m.WHITE, (20, 30, 80)))),
        ("map/map_g.png", lambda: m.png_bytes(top_edge(m))),
        ("map/line.png", lambda: m.png_bytes(aim_dots(m))),
        ("gamestart/start_0.png", lambda: m.png_bytes(banner(m, "READY", (50, 120, 230)))),
        ("gamestart/start_1.png", lambda: m.png_bytes(banner(m, "GO!", (235, 120, 30)))),
        ("newchoosemap/ready_3.png", lambda: m.png_bytes(ok_button(m))),
        ("newchoosemap/map_finish_0.png", lambda: m.png_bytes(burst(m))),
        ("newchoosemap/map_finish_2.png", lambda: m.png_bytes(spark(m, 24))),
        ("CloseNormal.png", lambda: m.png_bytes(close_button(m, False))),
        ("CloseSelected.png", lambda: m.png_bytes(close_button(m, True))),
        ("effect/magic_0.png", lambda: m.png_bytes(spark(m, 32))),
        ("qavMagic/stars.png", lambda: m.png_bytes(star_texture(m))),
    ]
    for k in range(4):
        items.append(("map/magic_%d.png" % k, lambda k=k: m.png_bytes(magic_button(m, k))))
    for k in range(1, 6):
        items.append(("people/b%d.png" % k, lambda k=k: m.png_bytes(person(m, (60, 110, 210), k, True))))
        items.append(("people/h%d.png" % k, lambda k=k: m.png_bytes(person(m, (210, 80, 90), k, False))))
    for k in range(5):
        items.append(("jiaoxue/jiaoxue_%d.png" % k, lambda k=k: m.png_bytes(tutorial_card(m, k))))
        items.append(("pop/life_%d.png" % k, lambda k=k: m.png_bytes(heart(m, k))))
    for name, rules in sorted(PARTICLES.items()):
        items.append(("qavMagic/%s.plist" % name, lambda rules=rules: particle_file(**rules)))
    return items + earlier_effects.pictures(m)


def ball_cells(m, c, cell):
    """The kinds only the earlier board uses, in cells the live board leaves empty."""
    def arrow(cx, cy, up):
        s = -1 if up else 1
        return m.union(m.polygon([(cx - 13, cy + s * 2), (cx + 13, cy + s * 2), (cx, cy + s * 17)]),
                       m.box_sdf(cx, cy - s * 7, 5, 10))

    for kind, base, draw in (
            (10, (150, 90, 200), lambda cx, cy: arrow(cx, cy, False)),
            (16, (60, 170, 170), lambda cx, cy: arrow(cx, cy, True)),
            (12, (40, 150, 140), lambda cx, cy: m.union(*[m.box_sdf(cx, cy + d, 16, 3, 2) for d in (-10, 0, 10)]))):
        cx, cy, box = m.ball(c, *cell(kind), base)
        shape = draw(cx, cy)
        c.fill(lambda x, y, shape=shape: shape(x, y) - 2.5, m.mix(base, (0, 0, 0), 0.6), box, 0.8)
        c.fill(shape, m.WHITE, box)
        m.gloss(c, cx, cy, 37.0, box)
    # the dragon: a green ball with horns and eyes
    cx, cy, box = m.ball(c, *cell(18), (60, 160, 70))
    c.fill(m.union(m.polygon([(cx - 20, cy - 18), (cx - 10, cy - 22), (cx - 22, cy - 36)]),
                   m.polygon([(cx + 20, cy - 18), (cx + 10, cy - 22), (cx + 22, cy - 36)])), (250, 220, 120), box)
    for ex in (-11, 11):
        c.fill(m.circle(cx + ex, cy - 4, 7), m.WHITE, box)
        c.fill(m.circle(cx + ex, cy - 3, 3.5), m.INK, box)
    c.fill(m.box_sdf(cx, cy + 14, 12, 2.5, 2), (30, 70, 30), box)
    m.gloss(c, cx, cy, 37.0, box)
    # ice: pale, see-through, with facets
    ox, oy = cell(24)
    cx, cy, box = ox + 40, oy + 40, (ox, oy, ox + 80, oy + 80)
    c.fill(m.circle(cx, cy, 37), (190, 230, 250), box, 0.75)
    c.stroke(m.circle(cx, cy, 36), 2.0, (90, 150, 200), box)
    for a in (0.3, 1.4, 2.6, 3.9, 5.0):
        c.fill(m.segment(cx, cy, cx + 30 * math.cos(a), cy + 30 * math.sin(a), 1.2), m.WHITE, box, 0.7)
    m.gloss(c, cx, cy, 37.0, box)
    # the anchor of the earlier board looks like the live board's anchor
    m.anchor_ball(c, *cell(25))
