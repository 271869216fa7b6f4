"""Placeholder art of the earlier board's dialogs and its match and finish effects, drawn with
the common canvas.

make_art.py calls pictures(m) with the kit as m. Written (paths under Resources/):
  gamefinish/finish_0.png     the result plate (also the fail plate): star slots, captions of the
                              level, score, best and hits labels
  gamefinish/star_0, star_1   the side and middle stars
  gamefinish/finish_2.png     the result's OK button; gamefinish/fail_1.png the fail's RETRY button
  gamemenu/pause_0.png        the pause plate; pause_1 CONTINUE, pause_2 REPLAY, pause_3 MAP buttons;
                              pause_4 the round close button
  showui/gate_choose_0, 1     the earlier map's level start plate and its START button
  map/finish.png              the CLEAR! banner of a won level
  pop/magic_0.png             the GREAT! sign of a match of five or more
  pop/ice_0..6.png            the thaw of an ice ball, shell to splinters
  effect/effect_0..5.png      the shot trail's texture by colour (5 the wild ball)

Where a picture carries a caption for a label the board draws on it, the caption sits beside the
label's place in the dialog (the positions are the board's own, in design units, y up).
"""

import math

PLATE_EDGE, PLATE_TOP, PLATE_LOW = (40, 50, 120), (250, 246, 236), (226, 214, 196)
CAPTION = (90, 70, 120)


def plate(m, w, h, title=None, title_y=40):
    c = m.Canvas(w, h)
    cx, cy = w / 2.0, h / 2.0
    c.fill(m.box_sdf(cx, cy + 5, cx - 6, cy - 8, 34), (20, 20, 50), None, 0.4)
    c.fill(m.box_sdf(cx, cy, cx - 6, cy - 8, 34), PLATE_EDGE)
    c.fill(m.box_sdf(cx, cy, cx - 13, cy - 15, 28), m.vertical(PLATE_TOP, PLATE_LOW, 10, h - 10))
    c.stroke(m.box_sdf(cx, cy, cx - 19, cy - 21, 23), 2.0, (200, 180, 150), None, 0.7)
    if title:
        c.fill(m.box_sdf(cx, title_y, cx - 60, 24, 20), m.vertical((90, 130, 230), (50, 80, 180),
                                                                    title_y - 24, title_y + 24))
        m.draw_text(c, title, cx, title_y + 1, 28, m.WHITE, (20, 30, 90), 3.0, 0.7, 1.4)
    return c


def caption(m, c, text, x, y, height=18):
    m.draw_text(c, text, x, y, height, CAPTION, m.WHITE, 1.5, 0.8, 1.2)


def well(m, c, x, y, hw, hh):
    """A sunken slot behind a number label."""
    c.fill(m.box_sdf(x, y, hw, hh, min(hh, 10)), (205, 190, 170), None, 0.8)


def star_slot(m, c, cx, cy, r):
    star = m.polygon(m.star_points(cx, cy, r, r * 0.43))
    c.fill(lambda x, y: star(x, y) - 2, (170, 150, 125))
    c.fill(star, (215, 200, 178))


def result_plate(m):
    # 400 x 600 at (240, 400): design y = 700 - picture y, design x = picture x + 40. Tall enough
    # that the middle star (76 high at y 636) stays inside the top border.
    c = plate(m, 400, 600)
    for (x, y, r) in ((161, 623, 30), (236, 636, 36), (311, 623, 30)):
        star_slot(m, c, x - 40, 700 - y, r)
    # level label (267, 487) bottom-centred, 20 x 19 digits, up to three
    caption(m, c, "LEVEL", 130, 700 - 497)
    well(m, c, 267 - 40, 700 - 497, 34, 15)
    # score label (230, 331), 37 x 37 digits
    caption(m, c, "SCORE", 200, 700 - 398, 22)
    well(m, c, 230 - 40, 700 - 351, 150, 22)
    # finish score (300, 307), 12 x 20 digits, up to four
    caption(m, c, "BEST", 300 - 40 - 70, 700 - 311, 14)
    well(m, c, 300 - 40, 700 - 317, 30, 13)
    # hits (315, 250), 26 x 25 digits
    caption(m, c, "HITS", 315 - 40 - 98, 700 - 262)
    well(m, c, 315 - 40, 700 - 262, 50, 16)
    return c


def star_picture(m, size):
    return m.full_star(size)


def button(m, w, h, text, base, height=26):
    c = m.Canvas(w, h)
    m.button_plate(c, w / 2.0, h / 2.0 - 1, w / 2.0 - 4, h / 2.0 - 6, base)
    m.draw_text(c, text, w / 2.0, h / 2.0 - 1, height, m.WHITE, m.mix(base, (0, 0, 0), 0.6), 2.5, 0.7, 1.3)
    return c


def close_button(m):
    c = m.Canvas(48, 48)
    c.fill(m.circle(24, 25, 21), (20, 20, 50), None, 0.4)
    c.fill(m.circle(24, 24, 21), m.mix((220, 70, 60), (0, 0, 0), 0.45))
    c.fill(m.circle(24, 24, 18), m.vertical((250, 120, 100), (200, 55, 45), 6, 42))
    c.fill(m.union(m.segment(16, 16, 32, 32, 3.2), m.segment(32, 16, 16, 32, 3.2)), m.WHITE)
    return c


def pause_plate(m):
    # 360 x 380 at (240, 480): design y = 670 - picture y.
    return plate(m, 360, 380, "PAUSED", 50)


def start_plate(m):
    # 400 x 420 at (240, 400): design y = 610 - picture y, design x = picture x + 40. The level label
    # (270, 472), bottom-centred, 20 x 19 digits, up to two, sits in the well; the caption ends
    # well left of it.
    c = plate(m, 400, 420, "READY!", 48)
    caption(m, c, "LEVEL", 128, 610 - 482, 22)
    well(m, c, 270 - 40, 610 - 482, 30, 16)
    for i in range(5):
        cx = 120 + 40 * i
        c.fill(m.circle(cx, 250, 16), m.shaded(m.BALL_COLOURS[i], cx, 250, 16))
    caption(m, c, "POP THEM ALL", 200, 310, 20)
    return c


def clear_banner(m):
    c = m.Canvas(360, 120)
    m.button_plate(c, 180, 60, 170, 44, (240, 150, 30), 34)
    m.draw_text(c, "CLEAR!", 180, 62, 56, m.vertical((255, 255, 220), (255, 220, 120), 36, 88),
                (120, 50, 10), 5.0, 0.75, 1.3)
    return c


def great_sign(m):
    # shown at scale 0.35 to 0.4: drawn big
    c = m.Canvas(640, 240)
    c.fill(m.polygon(m.star_points(320, 120, 118, 70, 12)), (255, 230, 120), None, 0.55)
    m.draw_text(c, "GREAT!", 320, 124, 130, m.vertical((255, 250, 200), (250, 140, 30), 60, 190),
                (140, 50, 20), 10.0, 0.8, 1.3)
    return c


def ice_frame(m, k):
    """Frame k of the thaw: the shell cracks (0-2), then breaks into splinters flying out (3-6)."""
    c = m.Canvas(80, 80)
    if k <= 2:
        c.fill(m.circle(40, 40, 37), (190, 230, 250), None, 0.75 - 0.1 * k)
        c.stroke(m.circle(40, 40, 36), 2.0, (90, 150, 200))
        for i in range(2 + 2 * k):
            a = 0.5 + i * 2.4
            c.fill(m.segment(40, 40, 40 + 32 * math.cos(a), 40 + 32 * math.sin(a), 1.3), m.WHITE)
        return c
    spread = 10 + 8 * (k - 3)
    fade = 1.0 - 0.22 * (k - 3)
    for i in range(7):
        a = i * 2 * math.pi / 7 + 0.3
        px, py = 40 + spread * math.cos(a), 40 + spread * math.sin(a)
        shard = m.polygon([(px + 7 * math.cos(a), py + 7 * math.sin(a)),
                           (px + 4 * math.cos(a + 2.2), py + 4 * math.sin(a + 2.2)),
                           (px + 4 * math.cos(a - 2.2), py + 4 * math.sin(a - 2.2))])
        c.fill(shard, (200, 235, 255), None, fade)
        c.stroke(shard, 1.0, (90, 150, 200), None, fade)
    return c


def trail(m, k):
    """The shot trail's texture: a soft band of the ball's colour (a rainbow for the wild ball)."""
    c = m.Canvas(32, 32)
    rainbow = [m.BALL_COLOURS[i] for i in range(5)]
    for y in range(32):
        edge = 1.0 - abs(y + 0.5 - 16) / 16.0
        for x in range(32):
            colour = m.BALL_COLOURS[k] if k < 5 else rainbow[(y * 5) // 32]
            c.blend(x, y, m.mix(colour, m.WHITE, 0.35 * edge), m.clamp01(edge * 1.3) ** 1.5)
    return c


def pictures(m):
    png = m.png_bytes
    items = [
        ("gamefinish/finish_0.png", lambda: png(result_plate(m))),
        ("gamefinish/star_0.png", lambda: png(star_picture(m, 62))),
        ("gamefinish/star_1.png", lambda: png(star_picture(m, 76))),
        ("gamefinish/finish_2.png", lambda: png(button(m, 200, 70, "OK", (70, 180, 80), 30))),
        ("gamefinish/fail_1.png", lambda: png(button(m, 200, 70, "RETRY", (235, 130, 40), 28))),
        ("gamemenu/pause_0.png", lambda: png(pause_plate(m))),
        ("gamemenu/pause_1.png", lambda: png(button(m, 230, 62, "CONTINUE", (70, 180, 80), 24))),
        ("gamemenu/pause_2.png", lambda: png(button(m, 230, 62, "REPLAY", (235, 130, 40), 24))),
        ("gamemenu/pause_3.png", lambda: png(button(m, 230, 62, "MAP", (60, 120, 220), 24))),
        ("gamemenu/pause_4.png", lambda: png(close_button(m))),
        ("showui/gate_choose_0.png", lambda: png(start_plate(m))),
        ("showui/gate_choose_1.png", lambda: png(button(m, 210, 74, "START", (70, 180, 80), 32))),
        ("map/finish.png", lambda: png(clear_banner(m))),
        ("pop/magic_0.png", lambda: png(great_sign(m))),
    ]
    for k in range(7):
        items.append(("pop/ice_%d.png" % k, lambda k=k: png(ice_frame(m, k))))
    for k in range(6):
        items.append(("effect/effect_%d.png" % k, lambda k=k: png(trail(m, k))))
    return items
