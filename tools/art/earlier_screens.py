"""Placeholder art of the earlier screens (the earlier map, the pre-level screen, the earlier
cover, the channel card and the test scenes' backdrop), drawn with the common canvas.

make_art.py calls pictures(m) with the kit as m. Written (paths under Resources/):
  choosemap/choosemap_0..19.png  the earlier map: 20 tiles of 256 x 256, two a row, one meadow
                                 512 x 2560 with a sandy path through the 30 level spots
  choosemap/chooseitem_1.png     a level spot (a round stepping stone); s_1.png the ribbon behind level 4
  choosemap/choosestar_0, _1     empty and full stars over a level spot
  choosemap/chooseui_1..4.png    the top bar, the back button, the coin and the diamond panels;
                                 chooseui_11x15.png their digits
  choosemap/cloud_1..5.png       the clouds drifting across the map
  gameShop/libao_2.png           the close button of the earlier start dialog
  gameready/r_0.png, r_1.png     the pre-level screen: a backdrop, and over it its READY card and
                                 the names in the header's coin and diamond bars
  fengmian/back_0.png            the earlier cover's backdrop; p_0..2 its three characters, name.png
                                 its title, b_1, b_3..6 the little pictures along the bottom
  fengmian/QZ.png                the channel splash card (400 x 400)
  map/n_map_0.png                the backdrop of the physics test scenes
  qavMagic/fengmian1.plist       the earlier cover's sparkles rising from the lower right corner
"""

import math

from . import earlier

# Bound to the kit's helpers by pictures(m).
A = Canvas = WHITE = INK = circle = ellipse = box_sdf = segment = polygon = union = mix = None


def _bind(m):
    global A, Canvas, WHITE, INK, circle, ellipse, box_sdf, segment, polygon, union, mix
    A, Canvas, WHITE, INK = m, m.Canvas, m.WHITE, m.INK
    circle, ellipse, box_sdf, segment, polygon, union, mix = (m.circle, m.ellipse, m.box_sdf, m.segment,
                                                              m.polygon, m.union, m.mix)


MAP_W, MAP_H, TILE = 512, 2560, 256
# The level spots of the earlier map, in map units (y up), level 1 first.
SPOTS = [(72, 148), (218, 230), (389, 281), (248, 379), (96, 451), (229, 515), (395, 530), (283, 676),
         (149, 781), (337, 848), (192, 971), (344, 1043), (441, 1209), (246, 1224), (47, 1187), (73, 1357),
         (222, 1460), (401, 1418), (296, 1572), (144, 1647), (172, 1821), (378, 1896), (206, 1972), (50, 2040),
         (224, 2117), (418, 2115), (255, 2238), (63, 2292), (206, 2376), (339, 2401)]
# A level item is a 70 x 80 layer centred on its spot; the stone stands at (30, 52) in it, so the
# stones (and the path through them) are 5 left of and 12 above the spots.
STONE_X, STONE_Y, STONE_R = 30, 52, 28
STONES = [(x + STONE_X - 35, y + STONE_Y - 40) for x, y in SPOTS]


def fill_rows(c, colour_of_row):
    for y in range(c.h):
        col = colour_of_row(y)
        for x in range(c.w):
            i = (y * c.w + x) * 4
            c.px[i], c.px[i + 1], c.px[i + 2], c.px[i + 3] = col[0], col[1], col[2], 1.0


# --- the earlier map --------------------------------------------------------------------------

def meadow_colour(map_y):
    """Grass at the bottom, greener hills up the middle, a frosty blue-green near the top."""
    t = map_y / float(MAP_H)
    if t < 0.55:
        return mix((120, 190, 85), (80, 165, 95), t / 0.55)
    return mix((80, 165, 95), (150, 200, 205), (t - 0.55) / 0.45)


def decorations():
    """Bushes, flowers and ponds scattered over the meadow, away from the path."""
    rnd = A.lcg(4242)
    out = []
    path = A.polyline_sdf([STONES])
    while len(out) < 90:
        x, y = next(rnd) * MAP_W, next(rnd) * MAP_H
        kind = int(next(rnd) * 3)
        if path(x, y) < 40 or min(math.hypot(x - sx, y - sy) for sx, sy in STONES) < 70:
            continue
        out.append((x, y, kind, next(rnd)))
    return out


DECOR = None


def map_tile(i):
    global DECOR
    if DECOR is None:
        DECOR = decorations()
    x0, y0 = (i % 2) * TILE, (i // 2) * TILE
    c = Canvas(TILE, TILE)
    fill_rows(c, lambda py: meadow_colour(y0 + TILE - py))
    # Canvas point of a map point.
    to = lambda mx, my: (mx - x0, y0 + TILE - my)
    # Soft light bands across the meadow (seamless: they depend on map coordinates only).
    band = lambda x, y: 0.5 + 0.5 * math.sin((x0 + x) / 70.0 + (y0 + TILE - y) / 45.0)
    for py in range(TILE):
        for px in range(TILE):
            k = band(px + 0.5, py + 0.5) * 0.07
            c.blend(px, py, (255, 255, 215), k)
    # Decorations whose reach touches this tile.
    for mx, my, kind, r in DECOR:
        cx, cy = to(mx, my)
        if cx < -48 or cx > TILE + 48 or cy < -48 or cy > TILE + 48:
            continue
        box = (cx - 44, cy - 44, cx + 44, cy + 44)
        if kind == 0:  # a bush
            s = 14 + 8 * r
            c.fill(ellipse(cx, cy + s * 0.6, s * 1.3, s * 0.4), (40, 90, 40), box, 0.35)
            c.fill(union(circle(cx - s * 0.6, cy, s * 0.7), circle(cx + s * 0.6, cy, s * 0.7),
                         circle(cx, cy - s * 0.4, s * 0.85)), (45, 125, 55), box)
            c.fill(circle(cx - s * 0.25, cy - s * 0.6, s * 0.35), (120, 200, 110), box, 0.6)
        elif kind == 1:  # a flower patch
            for k in range(5):
                a = k * 1.2566 + r
                fx, fy = cx + math.cos(a) * 10, cy + math.sin(a) * 7
                colour = [(250, 120, 150), (255, 230, 90), (255, 255, 255)][k % 3]
                c.fill(circle(fx, fy, 3.4), colour, box)
                c.fill(circle(fx, fy, 1.3), (240, 170, 40), box)
        else:  # a pond
            s = 18 + 10 * r
            c.fill(ellipse(cx, cy, s * 1.4, s * 0.7), (60, 120, 170), box)
            c.fill(ellipse(cx, cy - 2, s * 1.25, s * 0.55), (100, 170, 220), box)
            c.fill(ellipse(cx - s * 0.4, cy - s * 0.25, s * 0.35, s * 0.1), WHITE, box, 0.6)
    # The sandy path from spot to spot, with a darker rim and stepping dots.
    pts = [to(x, y) for x, y in STONES]
    path = A.polyline_sdf([pts])
    c.fill(lambda x, y: path(x, y) - 12.0, (150, 115, 60))
    c.fill(lambda x, y: path(x, y) - 9.0, (235, 205, 140))
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / 22))
        for k in range(1, n):
            dx, dy = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
            if -10 < dx < TILE + 10 and -10 < dy < TILE + 10:
                c.fill(circle(dx, dy, 2.6), (205, 165, 95), (dx - 4, dy - 4, dx + 4, dy + 4))
    return c


def level_spot():
    """The stepping stone of a level, 64 x 84 with its lower left corner on the item's: the stone
    is round about (30, 52) from the bottom, big enough for the level number the item puts on it
    (bottom-centred at (30, 40), 31 high, up to two digits 17 wide)."""
    w, h = 64, 84
    c = Canvas(w, h)
    cx, cy = STONE_X, h - STONE_Y
    c.fill(ellipse(cx, cy + 25, 27, 7), (40, 60, 30), None, 0.4)
    c.fill(circle(cx, cy, STONE_R), (70, 90, 140))
    c.fill(circle(cx, cy, STONE_R - 2.5), A.vertical((150, 200, 255), (60, 110, 200), cy - STONE_R, cy + STONE_R))
    c.stroke(circle(cx, cy, STONE_R - 5), 1.5, WHITE, None, 0.35)
    c.fill(ellipse(cx - 10, cy - 17, 9, 4), WHITE, None, 0.4)
    return c


def level_flag():
    """A red ribbon behind the fourth level's stone, 100 x 56 centred at (31, 18) of the item: the
    band runs 14 above the picture's centre, across the stone's lower half, its ends showing on
    both sides."""
    w, h = 100, 56
    c = Canvas(w, h)
    y = h / 2 - 14
    for ex in (-1, 1):
        tip = w / 2 + ex * 49
        c.fill(polygon([(w / 2 + ex * 30, y - 8), (tip, y - 8), (w / 2 + ex * 41, y + 1), (tip, y + 10),
                        (w / 2 + ex * 30, y + 10)]), (170, 35, 35))
    c.fill(box_sdf(w / 2, y, 36, 8, 2), (225, 55, 50))
    c.fill(box_sdf(w / 2, y - 4, 34, 2, 1), (255, 130, 110), None, 0.6)
    return c


def small_star(full):
    c = Canvas(26, 26)
    pts = A.star_points(13, 14, 12, 5.2)
    if full:
        c.fill(lambda x, y: polygon(pts)(x, y) - 1.2, (150, 80, 10))
        c.fill(polygon(pts), A.vertical((255, 245, 150), (250, 175, 20), 2, 24))
    else:
        c.fill(lambda x, y: polygon(pts)(x, y) - 1.2, (60, 60, 70), None, 0.8)
        c.fill(polygon(pts), (160, 165, 175), None, 0.9)
    return c


def top_bar():
    w, h = 480, 72
    c = Canvas(w, h)
    c.fill(box_sdf(w / 2, h / 2 - 4, w / 2 + 10, h / 2 - 4, 10), A.vertical((120, 80, 40), (80, 50, 25), 0, h))
    c.fill(box_sdf(w / 2, h - 9, w / 2 + 10, 2.5), (200, 150, 80))
    return c


def back_button():
    c = Canvas(64, 56)
    A.button_plate(c, 32, 28, 28, 24, (240, 150, 40))
    c.fill(polygon([(16, 28), (32, 14), (32, 22), (46, 22), (46, 34), (32, 34), (32, 42)]), WHITE)
    return c


def counter_panel(kind):
    """The coin (3) or diamond (4) panel: an icon on the left of a dark slot for the digits."""
    w, h = 124, 46
    c = Canvas(w, h)
    c.fill(box_sdf(70, 25, 50, 14, 14), (40, 25, 15), None, 0.75)
    c.stroke(box_sdf(70, 25, 50, 14, 14), 2.0, (230, 190, 120), None, 0.7)
    if kind == 3:
        c.fill(circle(22, 23, 19), (160, 100, 10))
        c.fill(circle(22, 23, 16.5), A.vertical((255, 240, 130), (240, 170, 30), 6, 40))
        c.fill(box_sdf(22, 23, 4, 9, 2), (190, 120, 20))
    else:
        pts = [(22, 5), (39, 19), (22, 42), (5, 19)]
        c.fill(lambda x, y: polygon(pts)(x, y) - 1.5, (20, 60, 120))
        c.fill(polygon(pts), A.vertical((200, 240, 255), (60, 150, 240), 5, 42))
        c.fill(polygon([(22, 5), (39, 19), (22, 19)]), WHITE, None, 0.35)
    return c


def drift_cloud(k):
    sizes = [(150, 80), (190, 95), (130, 70), (170, 90), (210, 100)]
    w, h = sizes[(k - 1) % 5]
    c = Canvas(w, h)
    A.soft_cloud(c, w / 2, h * 0.55, w * 0.8, h * 0.62, 0.92, 1.5)
    return c


def dialog_close():
    c = Canvas(56, 56)
    c.fill(circle(28, 28, 25), (120, 60, 20))
    c.fill(circle(28, 28, 22), A.vertical((255, 210, 120), (235, 140, 40), 6, 50))
    c.fill(union(segment(19, 19, 37, 37, 3.2), segment(37, 19, 19, 37, 3.2)), WHITE)
    return c


# --- the pre-level screen -----------------------------------------------------------------------

def ready_back():
    c = Canvas(480, 800)
    fill_rows(c, lambda y: mix((250, 200, 120), (230, 120, 70), y / 800.0))
    for k in range(9):
        cx, cy, r = 40 + k * 52, 700 - (k * 173) % 600, 18 + (k * 7) % 22
        A.bubble(c, cx, cy, r, A.BALL_COLOURS[k % 5], 0.8)
    return c


def ready_card():
    """The whole screen, 480 x 800 at its centre over the header: the READY card in the middle, and
    in the coin and diamond bars of the header (which show no counts on this screen) their names."""
    c = Canvas(480, 800)
    w, h = 340, 220
    x0, y0 = 240 - w / 2, 400 - h / 2
    c.fill(box_sdf(240, 404, w / 2 - 6, h / 2 - 10, 26), (60, 30, 10), None, 0.4)
    c.fill(box_sdf(240, 400, w / 2 - 8, h / 2 - 12, 24), (120, 70, 30))
    c.fill(box_sdf(240, 400, w / 2 - 14, h / 2 - 18, 20), A.vertical((255, 245, 215), (250, 220, 160), y0 + 20,
                                                                     y0 + h - 20))
    A.draw_text(c, "READY!", 240, 382, 46, (240, 110, 40), edge=(120, 50, 10), edge_width=3.0, weight=0.75,
                spacing=1.3)
    A.draw_text(c, "TAP BACK FOR THE MAP", 240, 448, 15, (120, 80, 40), WHITE, 1.5, 0.8, 1.2)
    for (cx, name) in BAR_NAMES:
        A.draw_text(c, name, cx, 800 - BAR_Y, 10, (235, 200, 135), None, 0, 0.8, 1.2)
    return c


# The header bars' slots (choosemap/chooseui_3 and _4 at (100, 785) and (290, 785), anchor (0, 1)):
# 28 high about y 760, open right of the coin (x 141 to 220) and of the diamond (x 329 to 410); the
# names sit in the middle of the open part.
BAR_Y = 760
BAR_NAMES = ((181, "COINS"), (370, "DIAMONDS"))


# --- the earlier cover ----------------------------------------------------------------------------

def cover_backdrop():
    c = Canvas(480, 800)
    fill_rows(c, lambda y: mix((255, 170, 190), (255, 230, 180), clamp(y / 560.0)) if y < 560
              else mix((130, 200, 110), (80, 160, 80), (y - 560) / 240.0))
    for cx, cy, w in ((90, 130, 170), (380, 220, 150), (250, 360, 120)):
        A.soft_cloud(c, cx, cy, w, w * 0.45, 0.85)
    c.fill(lambda x, y: (560 + 18 * math.sin(x / 60.0)) - y, (150, 210, 120), (0, 520, 480, 800))
    for k in range(7):
        A.bubble(c, 40 + k * 70, 420 + 40 * math.sin(k), 14 + 4 * (k % 3), A.BALL_COLOURS[k % 5])
    return c


def clamp(v):
    return A.clamp01(v)


def character(k):
    """The cover's three characters: a cat, a bear and a frog, each holding a ball."""
    w, h = 150, 150
    c = Canvas(w, h)
    body = [(250, 170, 80), (160, 110, 70), (120, 200, 90)][k]
    dark = mix(body, (0, 0, 0), 0.35)
    inner = mix(body, WHITE, 0.55)
    c.fill(ellipse(75, 140, 45, 8), (0, 0, 0), None, 0.2)
    c.fill(ellipse(75, 104, 40, 34), dark)
    c.fill(ellipse(75, 104, 37, 31), body)
    c.fill(ellipse(75, 112, 22, 19), inner)
    for ex in (-1, 1):
        if k == 0:
            c.fill(polygon([(75 + ex * 36, 34), (75 + ex * 40, 2), (75 + ex * 12, 20)]), dark)
            c.fill(polygon([(75 + ex * 33, 30), (75 + ex * 36, 9), (75 + ex * 17, 21)]), inner)
        elif k == 1:
            c.fill(circle(75 + ex * 30, 18, 13), dark)
            c.fill(circle(75 + ex * 30, 18, 7), inner)
        else:
            c.fill(circle(75 + ex * 18, 16, 13), dark)
            c.fill(circle(75 + ex * 18, 16, 11), body)
    c.fill(circle(75, 48, 36), dark)
    c.fill(circle(75, 48, 33), A.vertical(mix(body, WHITE, 0.25), body, 15, 81))
    c.fill(ellipse(75, 60, 20, 14), inner)
    for ex in (-1, 1):
        ey = 16 if k == 2 else 42
        c.fill(circle(75 + ex * 18 if k == 2 else 75 + ex * 13, ey, 6.5), WHITE if k == 2 else INK)
        c.fill(circle(75 + ex * 18 if k == 2 else 75 + ex * 13, ey, 4.0 if k == 2 else 2.0),
               INK if k == 2 else WHITE)
        c.fill(ellipse(75 + ex * 24, 60, 6, 3.5), (250, 130, 140), None, 0.6)
    c.fill(polygon([(70, 56), (80, 56), (75, 62)]), (200, 70, 90))
    c.stroke(segment(67, 67, 83, 67, 0.1), 2.0, dark)
    ball = A.BALL_COLOURS[(k * 2) % 5]
    c.fill(circle(118, 104, 18), mix(ball, (0, 0, 0), 0.4))
    c.fill(circle(118, 104, 16), A.vertical(mix(ball, WHITE, 0.4), ball, 88, 120))
    c.fill(ellipse(112, 97, 6, 3.5), WHITE, None, 0.7)
    return c


def cover_title():
    w, h = 380, 130
    c = Canvas(w, h)
    A.draw_text(c, "BUBBLE", w / 2, 52, 62, [A.BALL_COLOURS[k % 5] for k in range(6)], edge=WHITE,
                edge_width=5.0, shadow=((3, 5), (80, 30, 60), 0.5))
    A.draw_text(c, "THE EARLY DAYS", w / 2, 108, 20, (150, 60, 110), edge=WHITE, edge_width=2.5, weight=0.75,
                spacing=1.3)
    return c


def little_picture(k):
    """The pictures along the bottom of the earlier cover."""
    # The mushroom (at y 15) and the snail (at y 11) are drawn in the upper part of their pictures,
    # so that they stand on the screen's bottom edge instead of being cut by it.
    if k == 1:  # a mushroom, 60 x 60: it stands on the picture's y 45
        c = Canvas(60, 60)
        c.fill(box_sdf(30, 37, 8, 8, 3), (250, 240, 220))
        c.fill(ellipse(30, 21, 25, 16), (220, 60, 60))
        for fx, fy in ((20, 17), (35, 13), (32, 27)):
            c.fill(circle(fx, fy, 3.6), WHITE)
        return c
    if k == 3:  # a snail, 70 x 50: it crawls on the picture's y 36
        c = Canvas(70, 50)
        c.fill(ellipse(35, 31, 30, 5), (170, 200, 90))
        c.fill(circle(32, 17, 14), (200, 140, 70))
        c.stroke(circle(32, 17, 7.5), 3, (150, 90, 40))
        c.fill(segment(56, 29, 60, 8, 2), (170, 200, 90))
        c.fill(circle(60, 7, 3), INK)
        return c
    if k == 4:  # a bubble cluster
        c = Canvas(80, 70)
        for fx, fy, r, col in ((28, 42, 20, 0), (52, 44, 17, 3), (40, 22, 15, 1)):
            A.bubble(c, fx, fy, r, A.BALL_COLOURS[col])
        return c
    if k == 5:  # a flower bush
        c = Canvas(90, 50)
        c.fill(ellipse(45, 36, 42, 16), (60, 140, 60))
        for i in range(5):
            fx = 12 + i * 16
            c.fill(circle(fx, 24 + (i % 2) * 6, 6), [(255, 200, 60), (250, 120, 160), WHITE][i % 3])
        return c
    # k == 6: a bird
    c = Canvas(64, 56)
    c.fill(ellipse(32, 32, 22, 17), (80, 160, 230))
    c.fill(ellipse(26, 34, 12, 7), (140, 200, 250))
    c.fill(polygon([(52, 28), (62, 32), (52, 36)]), (250, 170, 40))
    c.fill(circle(42, 26, 3.2), INK)
    return c


def channel_splash():
    """A white card with three balls and the channel's name (the screen around it shows through)."""
    w, h = 400, 400
    c = Canvas(w, h)
    c.fill(box_sdf(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 36), (210, 215, 225))
    c.fill(box_sdf(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 32), WHITE)
    for k, (dx, dy) in enumerate(((-46, 20), (46, 20), (0, -44))):
        col = A.BALL_COLOURS[[0, 3, 1][k]]
        cx, cy = w / 2 + dx, 170 + dy
        c.fill(circle(cx, cy, 40), mix(col, (0, 0, 0), 0.3))
        c.fill(circle(cx, cy, 37), A.vertical(mix(col, WHITE, 0.4), col, cy - 40, cy + 40))
        c.fill(ellipse(cx - 12, cy - 14, 12, 6), WHITE, None, 0.7)
    A.draw_text(c, "BUBBLE GAMES", w / 2, 290, 30, (60, 70, 90), None, 0, 0.75, 1.3)
    return c


def test_backdrop():
    c = Canvas(480, 800)
    fill_rows(c, lambda y: mix((170, 215, 245), (230, 245, 255), y / 600.0) if y < 600
              else mix((120, 190, 90), (90, 150, 70), (y - 600) / 200.0))
    for k in range(0, 480, 40):
        c.fill(box_sdf(k + 20, 760, 1, 40), (90, 150, 70), (k, 700, k + 40, 800), 0.3)
    A.draw_text(c, "PHYSICS TEST", 240, 120, 28, (60, 90, 130), None, 0, 0.75, 1.3)
    return c


def pictures(m):
    _bind(m)
    items = []
    for i in range(20):
        items.append(("choosemap/choosemap_%d.png" % i, lambda i=i: A.png_bytes(map_tile(i))))
    items += [
        ("choosemap/chooseitem_1.png", lambda: A.png_bytes(level_spot())),
        ("choosemap/s_1.png", lambda: A.png_bytes(level_flag())),
        ("choosemap/choosestar_0.png", lambda: A.png_bytes(small_star(False))),
        ("choosemap/choosestar_1.png", lambda: A.png_bytes(small_star(True))),
        ("choosemap/chooseui_1.png", lambda: A.png_bytes(top_bar())),
        ("choosemap/chooseui_2.png", lambda: A.png_bytes(back_button())),
        ("choosemap/chooseui_3.png", lambda: A.png_bytes(counter_panel(3))),
        ("choosemap/chooseui_4.png", lambda: A.png_bytes(counter_panel(4))),
        ("choosemap/chooseui_11x15.png", lambda: A.png_bytes(A.digit_atlas(11, 15, WHITE, (60, 35, 15),
                                                                           edge_width=0.8))),
        ("gameShop/libao_2.png", lambda: A.png_bytes(dialog_close())),
        ("gameready/r_0.png", lambda: A.png_bytes(ready_back())),
        ("gameready/r_1.png", lambda: A.png_bytes(ready_card())),
        ("fengmian/back_0.png", lambda: A.png_bytes(cover_backdrop())),
        ("fengmian/name.png", lambda: A.png_bytes(cover_title())),
        ("fengmian/QZ.png", lambda: A.png_bytes(channel_splash())),
        ("map/n_map_0.png", lambda: A.png_bytes(test_backdrop())),
    ]
    items.append(("qavMagic/fengmian1.plist", lambda: earlier.particle_file(
        total=60, duration=3.0, life=2.5, life_var=0.8, speed=140, speed_var=50, angle_var=35, gravity_y=-20,
        size=18, end_size=4, colour=(1.0, 0.9, 0.95), pos_var=(60, 10), rate=20)))
    for k in range(1, 6):
        items.append(("choosemap/cloud_%d.png" % k, lambda k=k: A.png_bytes(drift_cloud(k))))
    for k in range(3):
        items.append(("fengmian/p_%d.png" % k, lambda k=k: A.png_bytes(character(k))))
    for k in (1, 3, 4, 5, 6):
        items.append(("fengmian/b_%d.png" % k, lambda k=k: A.png_bytes(little_picture(k))))
    return items
