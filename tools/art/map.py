"""Pictures of the level map (newchoosemap/, newchoosemapUi/), the level-start dialog
(newgamestart/), the exit page, and the plates of the pictures loaded that no screen draws.
"""

import math

from .common import (BALL_COLOURS, Canvas, INK, WHITE, _sheet_cache, box_sdf, button_plate, circle,
                     digit_atlas, draw_text, ellipse, jpeg_bytes, lcg, mix, pack_sheet, plist_bytes,
                     png_bytes, polygon, resample, segment, star_points, subtract, union, vertical)
from .board import (HUD_GOLD, goal_icon_art, heart_sdf, hud_panel, item_icon, life_heart, round_button,
                    shaded)
from .cover import (soft_cloud)
from .dialogs import (PANEL_WOOD, full_star, result_rays, star_slot, word_picture)


# --- the level map (newchoosemap/, newchoosemapUi/, newgamestart/, the exit page) -------------------------
# The map's background tile (seven tiles up the map, each holding ten levels on a winding path),
# its top clouds and level digits; the sheet newchoosemap.plist with the level frames (open
# map_t_0, locked map_t_2), star and slot (map_s_0, map_s_1), the new-level badge (open_0..2), the
# landing star (map_finish_0) and its sparks (map_finish_2), the light burst (light_0..4) and the
# pointing hand (xiaoshou_0, 1); the HUD of the map, the level-start dialog and the exit page.

MAP_GRASS, MAP_GRASS_DARK, MAP_PATH = (120, 190, 90), (90, 160, 75), (225, 200, 150)

# The node points of one block of ten levels in tile pixels (the tile is drawn 1024 / 480 times
# larger; rows from the top).
MAP_TILE_POINTS = [(404, 52), (626, 168), (630, 388), (380, 447), (301, 678), (556, 813), (347, 938),
                   (531, 1184), (426, 1377), (702, 1444)]


def map_back():
    """One tile of the map: a meadow with the path through its ten level points; seamless up and down."""
    w, h = 480, 800
    c = Canvas(w, h, MAP_GRASS)
    for y in range(h):
        band = 0.5 + 0.5 * math.sin(y * 2 * math.pi / 200.0)
        for x in range(w):
            ripple = 0.5 + 0.5 * math.sin(x * 0.045 + 3 * math.sin(y * 2 * math.pi / 400.0))
            k = 0.22 * band * ripple
            i = (y * w + x) * 4
            c.px[i:i + 3] = mix(MAP_GRASS, MAP_GRASS_DARK, k)
    pts = [(px / (1024.0 / 480.0), h - py / (1024.0 / 480.0)) for px, py in MAP_TILE_POINTS]
    # The path runs on from the last level of the block below and into the first of the block above.
    path = [(pts[-1][0], pts[-1][1] + h)] + pts + [(pts[0][0], pts[0][1] - h)]
    for r, colour, opacity in ((13, (150, 120, 80), 0.55), (10, MAP_PATH, 1.0)):
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            box = (min(ax, bx) - r - 2, min(ay, by) - r - 2, max(ax, bx) + r + 2, max(ay, by) + r + 2)
            c.fill(segment(ax, ay, bx, by, r), colour, box, opacity)
    rnd = lcg(11)
    trees = []
    while len(trees) < 26:
        x, y = 20 + int(next(rnd) * 440), 20 + int(next(rnd) * 760)
        near = min(math.hypot(x - ax - (bx - ax) * t, y - ay - (by - ay) * t)
                   for (ax, ay), (bx, by) in zip(path, path[1:]) for t in (0, 0.25, 0.5, 0.75, 1))
        if near > 40:
            trees.append((x, y))
    for x, y in trees:
        s = 10 + int(next(rnd) * 8)
        box = (x - s * 2, y - s * 2, x + s * 2, y + s * 2)
        c.fill(ellipse(x + 3, y + s * 0.9, s * 1.1, s * 0.35), (40, 80, 40), box, 0.35)
        c.fill(circle(x, y, s), (60, 130, 60), box)
        c.fill(circle(x - s * 0.3, y - s * 0.3, s * 0.55), (110, 180, 90), box, 0.6)
    for _ in range(60):
        x, y = 6 + int(next(rnd) * 468), 6 + int(next(rnd) * 788)
        colour = [(255, 240, 120), (255, 255, 255), (250, 150, 170)][int(next(rnd) * 3)]
        c.fill(circle(x, y, 2.2), colour, (x - 4, y - 4, x + 4, y + 4), 0.9)
    return c


def map_top_cloud():
    c = Canvas(1024, 170)
    rnd = lcg(5)
    for k in range(14):
        cx = 40 + k * 74 + int(next(rnd) * 30)
        soft_cloud(c, cx, 60 + int(next(rnd) * 30), 150 + int(next(rnd) * 60), 70 + int(next(rnd) * 20), 0.95, 2.0)
    return c


def map_node_frame(locked):
    c = Canvas(80, 98 if locked else 108)
    c.fill(circle(40, 43, 36), (20, 30, 20), None, 0.4)
    rim = (170, 170, 180) if locked else HUD_GOLD
    body = (150, 150, 160) if locked else (70, 140, 230)
    c.fill(circle(40, 40, 36), mix(rim, (0, 0, 0), 0.35))
    c.fill(circle(40, 40, 33), rim)
    c.fill(circle(40, 40, 27), shaded(body, 40, 40, 27))
    c.fill(ellipse(34, 28, 14, 6), WHITE, None, 0.35)
    if locked:
        lock = union(box_sdf(40, 58, 9, 7, 2), lambda x, y: abs(circle(40, 50, 6)(x, y)) - 1.8 if y < 52 else 9)
        c.fill(lambda x, y: lock(x, y) - 1.5, (60, 60, 70))
        c.fill(lock, (230, 200, 90))
    return c


def new_badge(k):
    """The new-level badge; drawn under the level frame, its pill peeks out below the disc."""
    c = Canvas(64, 48)
    base = [(226, 60, 50), (240, 90, 60), (250, 120, 70)][k]
    c.fill(box_sdf(32, 34, 28, 10, 10), (90, 20, 20), None, 0.5)
    c.fill(box_sdf(32, 33, 28, 10, 10), base)
    c.fill(box_sdf(32, 28, 23, 2.5, 2.5), WHITE, None, 0.25 + 0.1 * k)
    draw_text(c, "NEW", 32, 34, 11, WHITE, None, 0, 0.75, 1.3)
    return c


def map_spark():
    c = Canvas(20, 20)
    c.fill(polygon(star_points(10, 10, 9.5, 2.5, 4, -90)), (255, 250, 200))
    c.fill(circle(10, 10, 2.5), WHITE)
    return c


def light_burst(k):
    c = Canvas(96, 96)
    t = (k + 1) / 5.0
    c.fill(circle(48, 48, 14 + 30 * t), (255, 250, 210), None, 0.5 * (1 - t) + 0.1)
    c.stroke(circle(48, 48, 18 + 28 * t), 3.0, (255, 230, 120), None, 0.9 * (1 - t) + 0.1)
    for a in range(8):
        ang = math.radians(a * 45 + 22.5 * k)
        r0, r1 = 10 + 26 * t, 20 + 27 * t
        c.fill(segment(48 + r0 * math.cos(ang), 48 + r0 * math.sin(ang), 48 + r1 * math.cos(ang),
                       48 + r1 * math.sin(ang), 2.0), WHITE, None, 0.8 * (1 - t) + 0.2)
    return c


def pointing_hand(k):
    """A hand pointing up-left; its fingertip sits at (0.2, 0.7) of the picture from the bottom left."""
    c = Canvas(70, 80)
    dy = 3 * k
    tip = (14, 24 + dy)
    skin, line = (255, 220, 190), (150, 90, 60)
    finger = segment(tip[0], tip[1], 30, 46 + dy, 6)
    palm = union(circle(40, 56 + dy, 16), box_sdf(44, 66 + dy, 14, 12, 6))
    shape = union(finger, palm)
    c.fill(lambda x, y: shape(x, y) - 2, line)
    c.fill(shape, skin)
    for fx in (34, 42, 50):
        c.fill(segment(fx, 48 + dy, fx + 4, 44 + dy, 1.0), line, None, 0.5)
    c.fill(box_sdf(46, 77, 12, 3, 2), (80, 140, 230))
    return c


def newchoosemap_frames():
    frames = [("map_t_0.png", map_node_frame(False)), ("map_t_2.png", map_node_frame(True)),
              ("map_s_0.png", full_star(34)), ("map_s_1.png", star_slot(34)),
              ("map_finish_0.png", full_star(40)), ("map_finish_2.png", map_spark())]
    frames += [("open_%d.png" % k, new_badge(k)) for k in range(3)]
    frames += [("light_%d.png" % k, light_burst(k)) for k in range(5)]
    frames += [("xiaoshou_%d.png" % k, pointing_hand(k)) for k in range(2)]
    return frames


def newchoosemap_sheet():
    if "newchoosemap" not in _sheet_cache:
        _sheet_cache["newchoosemap"] = pack_sheet(newchoosemap_frames())
    return _sheet_cache["newchoosemap"]


def counter_panel(icon):
    """Placed by its top left corner at y 794; its digits (17 high) stand on y 758, so the panel's
    inside runs from 10 to 40 below its top."""
    c = Canvas(130, 44)
    hud_panel(c, 72, 27, 54, 15)
    if icon == "life":
        c.fill(lambda x, y: heart_sdf(20, 23, 14)(x, y) - 2, (140, 20, 40))
        c.fill(heart_sdf(20, 23, 14), (240, 70, 100))
        c.fill(circle(14, 19, 3), WHITE, None, 0.7)
    else:
        gem = polygon([(8, 19), (14, 11), (26, 11), (32, 19), (20, 39)])
        c.fill(lambda x, y: gem(x, y) - 2, (20, 60, 110))
        c.fill(gem, vertical((170, 240, 255), (40, 150, 230), 11, 39))
        c.fill(polygon([(14, 19), (26, 19), (20, 35)]), WHITE, None, 0.3)
    return c


def map_round_button(kind):
    colours = {"shop": (240, 150, 40), "item": (70, 180, 80), "settings": (50, 120, 230), "exit": (226, 60, 50)}
    c, m = round_button(64, colours[kind])
    if kind == "shop":
        # A shopping cart: the basket on its handle and two wheels.
        cart = union(polygon([(m - 13, m - 9), (m + 15, m - 9), (m + 11, m + 5), (m - 9, m + 5)]),
                     segment(m - 19, m - 14, m - 13, m - 9, 2.2), circle(m - 6, m + 12, 3.5),
                     circle(m + 8, m + 12, 3.5))
        c.fill(lambda x, y: cart(x, y) - 2, (90, 50, 10))
        c.fill(cart, WHITE)
    elif kind == "item":
        c.fill(circle(m, m, 14), (30, 60, 30))
        c.fill(circle(m, m, 12), shaded(BALL_COLOURS[3], m, m, 12))
        c.fill(circle(m - 4, m - 4, 3), WHITE, None, 0.7)
    elif kind == "settings":
        gear = union(circle(m, m, 12), *[box_sdf(m + 14 * math.cos(math.radians(a)), m + 14 * math.sin(math.radians(a)),
                                                  3.5, 3.5, 1) for a in range(0, 360, 45)])
        ring = subtract(gear, circle(m, m, 5))
        c.fill(lambda x, y: ring(x, y) - 2, (20, 40, 90))
        c.fill(ring, WHITE)
    else:
        cross = union(segment(m - 10, m - 10, m + 10, m + 10, 3.5), segment(m - 10, m + 10, m + 10, m - 10, 3.5))
        c.fill(lambda x, y: cross(x, y) - 2, (90, 20, 20))
        c.fill(cross, WHITE)
    return c


def item_bar():
    c = Canvas(250, 124)
    hud_panel(c, 124, 33, 121, 30, 20)
    return c


def timer_plate():
    c = Canvas(70, 22)
    c.fill(box_sdf(35, 11, 33, 9, 9), (30, 20, 40), None, 0.7)
    c.fill(box_sdf(35, 10, 31, 7, 7), (250, 240, 225), None, 0.2)
    return c


def timer_colon():
    c = Canvas(6, 13)
    for y in (3.5, 9.5):
        c.fill(circle(3, y, 1.8), WHITE)
    return c


def start_panel():
    """At (240, 455): its top at 665 under the ribbon (630 to 730), the goal plate (267 to 507) in its
    lower half and, in the upper half between them, a little board: anchors and hanging balls."""
    c = Canvas(400, 420)
    c.fill(box_sdf(200, 216, 194, 200, 36), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(200, 210, 194, 200, 36), PANEL_WOOD)
    c.fill(box_sdf(200, 210, 186, 192, 30), vertical((255, 248, 235), (235, 215, 190), 18, 400))
    c.stroke(box_sdf(200, 210, 180, 186, 26), 2.0, (210, 180, 140), None, 0.7)
    c.fill(box_sdf(180, 62, 150, 8, 4), (150, 110, 70))
    c.fill(box_sdf(180, 60, 150, 6, 3), (200, 160, 110))
    rows = [(0, 1, 2, 3, 4, 0, 1), (3, 4, 0, 1, 2, 3), (1, 2, 3, 4, 0)]
    for r, row in enumerate(rows):
        y = 84 + r * 26
        x0 = 180 - (len(row) - 1) * 15
        for k, colour in enumerate(row):
            x = x0 + k * 30
            base = BALL_COLOURS[colour]
            c.fill(circle(x, y, 15), mix(base, (0, 0, 0), 0.45))
            c.fill(circle(x, y, 13.5), shaded(base, x, y, 13.5))
            c.fill(ellipse(x - 4, y - 5, 5, 2.5), WHITE, None, 0.55)
    return c


def goal_plate():
    """310 x 240 at (220, 387) of the panel. Its left column (62 wide) holds the "GOAL" tab centred
    18 from its left edge and 30 from its top, and the level's goal picture (53 across at scale 0.8)
    centred 30 from its left edge and 90 from its bottom; the rest says what the goal is worth."""
    c = Canvas(310, 240)
    c.fill(box_sdf(155, 122, 153, 116, 6), (150, 110, 70), None, 0.5)
    c.fill(box_sdf(155, 120, 153, 116, 6), (245, 232, 205))
    c.fill(box_sdf(33, 120, 31, 116, 6), (232, 212, 178))
    c.fill(box_sdf(62, 120, 18, 116), (232, 212, 178))
    c.stroke(box_sdf(155, 120, 148, 111, 16), 2.0, (210, 180, 140), None, 0.8)
    c.fill(box_sdf(66, 120, 1, 100), (210, 180, 140), None, 0.8)
    draw_text(c, "MEET THE GOAL", 186, 44, 17, PANEL_WOOD, WHITE, 1.5, 0.8, 1.2)
    for k, x in enumerate((136, 186, 236)):
        star = polygon(star_points(x, 114 - (8 if k == 1 else 0), 22, 9.5))
        c.fill(lambda px, py, star=star: star(px, py) - 2, (150, 80, 0))
        c.fill(star, vertical((255, 250, 170), (250, 160, 10), 88, 136))
    draw_text(c, "TO WIN THE STARS", 186, 186, 17, PANEL_WOOD, WHITE, 1.5, 0.8, 1.2)
    return c


def goal_tab():
    """The "GOAL" caption: a red tab 32 x 56, its word reading upwards."""
    word = Canvas(56, 32)
    draw_text(word, "GOAL", 27, 16, 14, WHITE, (120, 20, 20), 2.0, 0.8, 1.1)
    c = Canvas(32, 56)
    button_plate(c, 16, 27, 13, 24, (226, 60, 50), 8)
    for y in range(56):
        for x in range(32):
            i = (x * word.w + 55 - y) * 4
            if word.px[i + 3] > 0.0:
                c.blend(x, y, tuple(word.px[i:i + 3]), word.px[i + 3])
    return c


def start_ribbon():
    """The ribbon behind the level number, which stands on its upper half."""
    c = Canvas(300, 100)
    red, dark = (226, 60, 50), (140, 25, 25)
    for sx in (-1, 1):
        tail = polygon([(150 + sx * 110, 8), (150 + sx * 148, 8), (150 + sx * 132, 28), (150 + sx * 148, 50),
                        (150 + sx * 110, 50)])
        c.fill(lambda x, y, tail=tail: tail(x, y) - 1.5, dark)
        c.fill(tail, mix(red, (0, 0, 0), 0.2))
    c.fill(box_sdf(150, 21, 118, 24, 8), dark)
    c.fill(box_sdf(150, 20, 115, 21, 6), vertical((250, 110, 90), red, 0, 41))
    return c


def start_button_plate():
    c = Canvas(208, 100)
    button_plate(c, 104, 34, 100, 30, (70, 185, 70))
    return c


def close_button():
    c, m = round_button(56, (226, 60, 50))
    cross = union(segment(m - 9, m - 9, m + 9, m + 9, 3.5), segment(m - 9, m + 9, m + 9, m - 9, 3.5))
    c.fill(cross, WHITE)
    return c


def goal_picture(mode):
    c = Canvas(110, 110)
    c.fill(circle(55, 57, 52), (150, 110, 70), None, 0.35)
    c.fill(circle(55, 55, 52), (255, 250, 240))
    c.stroke(circle(55, 55, 50), 3.0, HUD_GOLD)
    if mode == 1:      # clear the board: three balls
        for k, (x, y) in enumerate(((40, 45), (70, 45), (55, 72))):
            c.fill(circle(x, y, 15), mix(BALL_COLOURS[k], (0, 0, 0), 0.5))
            c.fill(circle(x, y, 13), shaded(BALL_COLOURS[k], x, y, 13))
    elif mode == 2:    # the turntable
        c.stroke(circle(55, 55, 30), 6.0, (120, 90, 60))
        for a in range(0, 360, 60):
            x, y = 55 + 30 * math.cos(math.radians(a)), 55 + 30 * math.sin(math.radians(a))
            c.fill(circle(x, y, 8), shaded(BALL_COLOURS[(a // 60) % 5], x, y, 8))
        c.fill(circle(55, 55, 10), (240, 200, 80))
    else:
        icon = resample(goal_icon_art({0: 0, 3: 3}.get(mode, 4)), 84, 84)
        c.paste(icon, 13, 13)
    return c


def exit_panel():
    """The panel of the map's exit and settings pages (at the page's centre) and of the board's
    leave-level page (20 above it, its buttons 155 below the panel's centre and its "PAUSE" tag at
    (-100, 146) of the panel): 380 x 420."""
    c = Canvas(380, 420)
    c.fill(box_sdf(190, 216, 184, 200, 30), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(190, 210, 184, 200, 30), PANEL_WOOD)
    c.fill(box_sdf(190, 210, 176, 192, 24), vertical((255, 248, 235), (235, 215, 190), 18, 402))
    c.stroke(box_sdf(190, 210, 170, 186, 20), 2.0, (210, 180, 140), None, 0.7)
    return c


def exit_backdrop():
    """Behind the map's exit question (50 above the centre) and its buttons (70 below): a card, and
    above it a row of balls waving goodbye."""
    c = Canvas(330, 360)
    c.fill(box_sdf(165, 210, 150, 110, 18), (225, 200, 165), None, 0.6)
    for k in range(5):
        x, y = 85 + 40 * k, 48 + (6 if k % 2 else 0)
        base = BALL_COLOURS[k]
        c.fill(circle(x, y, 17), mix(base, (0, 0, 0), 0.45))
        c.fill(circle(x, y, 15.5), shaded(base, x, y, 15.5))
        c.fill(ellipse(x - 5, y - 6, 5, 2.5), WHITE, None, 0.55)
        for dx in (-5, 5):
            c.fill(circle(x + dx, y + 1, 2.2), INK)
        c.stroke(lambda px, py, x=x, y=y: (circle(x, y + 5, 5)(px, py) if py > y + 6 else 99.0), 1.2, INK)
    return c


def text_button(text, base, edge):
    c = Canvas(88, 50)
    button_plate(c, 44, 24, 40, 20, base)
    draw_text(c, text, 44, 24, 18, WHITE, edge, 3.0, 0.7, 1.3)
    return c


def map_pictures():
    items = [
        ("newchoosemap/map_back.jpg", lambda: jpeg_bytes(map_back())),
        ("newchoosemap/cloud.png", lambda: png_bytes(map_top_cloud())),
        ("newchoosemap/map_n_0.png", lambda: png_bytes(digit_atlas(22, 26, WHITE, (30, 40, 100)))),
        ("newchoosemap/newchoosemap.png", lambda: png_bytes(newchoosemap_sheet()[0])),
        ("newchoosemap/newchoosemap.plist", lambda: plist_bytes(newchoosemap_sheet()[1],
                                                                (newchoosemap_sheet()[0].w,
                                                                 newchoosemap_sheet()[0].h), "newchoosemap.png")),
        ("newchoosemapUi/ui_life.png", lambda: png_bytes(counter_panel("life"))),
        ("newchoosemapUi/ui_zuanshi.png", lambda: png_bytes(counter_panel("diamond"))),
        ("newchoosemapUi/ui_shangcheng.png", lambda: png_bytes(map_round_button("shop"))),
        ("newchoosemapUi/ui_item.png", lambda: png_bytes(map_round_button("item"))),
        ("newchoosemapUi/ui_shezhi.png", lambda: png_bytes(map_round_button("settings"))),
        ("newchoosemapUi/ui_tuichu.png", lambda: png_bytes(map_round_button("exit"))),
        ("newchoosemapUi/ui_item_0.png", lambda: png_bytes(item_bar())),
        ("newchoosemapUi/tilihuifu_0.png", lambda: png_bytes(timer_plate())),
        ("newchoosemapUi/time_fenhao.png", lambda: png_bytes(timer_colon())),
        ("newchoosemapUi/moveLife.png", lambda: png_bytes(life_heart())),
        ("newgamestart/start_0.png", lambda: png_bytes(start_panel())),
        ("newgamestart/start_1.png", lambda: png_bytes(goal_plate())),
        ("newgamestart/start_2.png", lambda: png_bytes(start_ribbon())),
        ("newgamestart/start_3.png", lambda: png_bytes(start_button_plate())),
        ("newgamestart/start_4.png", lambda: png_bytes(word_picture("START", 160, 50, 30, (30, 100, 30)))),
        ("newgamestart/start_5.png", lambda: png_bytes(result_rays())),
        ("newgamestart/start_7.png", lambda: png_bytes(close_button())),
        ("newgamestart/mode_name.png", lambda: png_bytes(goal_tab())),
        ("newShopUi/libao_12.png", lambda: png_bytes(exit_panel())),
        ("newShopUi/huodong_2.png", lambda: png_bytes(exit_backdrop())),
        ("newShopUi/tuichu_0.png", lambda: png_bytes(word_picture("QUIT THE GAME?", 300, 50, 22, (120, 78, 45)))),
        ("newShopUi/tuichu_1.png", lambda: png_bytes(text_button("QUIT", (226, 60, 50), (120, 20, 20)))),
        ("newShopUi/tuichu_2.png", lambda: png_bytes(text_button("STAY", (70, 185, 70), (30, 100, 30)))),
    ]
    for k in range(4):
        items.append(("newchoosemapUi/ui_item_show_%d.png" % k, lambda k=k: png_bytes(resample(item_icon(k), 48, 48))))
    for k in range(5):
        items.append(("newgamestart/mode_%d.png" % k, lambda k=k: png_bytes(resample(goal_picture(k), 66, 66))))
    return items


# Pictures the cover and the map load into the texture cache that no screen ever draws: a small
# plate each, so that the loads find a file.
UNSHOWN = (["bmagic/%s.png" % n for n in ("choosestar_1", "qavChoosegate", "qavFinishBack", "qavMagicfire", "magic_0",
                                          "magic_4", "qingzhu", "qiubaozha", "stars")] +
           ["mapbackImg/ui_6.png", "mapbackImg/pause_5.png", "mapbackImg/m_num.png"] +
           ["newchoosemapUi/%s.png" % n for n in ("ui_back_0", "ui_back_1", "youke", "ui_touxiang", "ui_paihangbang",
                                                  "ui_youjian", "ui_zuanshi_num")] +
           ["newgameready/ready_3.png", "newgamestart/start_6.png", "map/map_magic_0.jpg"])


def unshown_plate():
    c = Canvas(32, 32)
    hud_panel(c, 16, 16, 14, 14, 8)
    return c


def unshown_pictures():
    return [(path, lambda path=path: jpeg_bytes(unshown_plate()) if path.endswith(".jpg") else
             png_bytes(unshown_plate())) for path in UNSHOWN]
