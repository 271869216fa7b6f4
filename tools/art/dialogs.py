"""Pictures of the board's dialogs: the result dialog of a level (newgamefinish/), the help,
leave-level and continue pages (newShopUi/), and the tutorials (teach/) with a few small leftovers.
"""

import math

from .common import (Canvas, WHITE, _sheet_cache, box_sdf, button_plate, circle, clamp01, draw_text, mix,
                     pack_sheet, polygon, star_points, union, vertical)
from .board import (hud_panel, round_button)


# --- the result dialog of a level (newgamefinish/) ------------------------------------------------------
# The panel (finish_0) with turning rays (finish_1), the ribbon (finish_2) with its caption
# (finish_3; finish_15 on a lost level) over the level plate (finish_4), the star slots (finish_5 in
# the middle, finish_6 at the sides) and their stars (finish_16, finish_17), the titles by stars
# (finish_7, finish_18, finish_19; finish_14 lost), the digits of the score (finish_8) and the level
# (finish_13), the sparkle (finish_12) and the back button of a lost level (finish_9 + finish_10).

PANEL_WOOD, PANEL_CREAM = (120, 78, 45), (250, 240, 225)


def result_panel():
    c = Canvas(440, 500)
    c.fill(box_sdf(220, 256, 214, 240, 40), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(220, 250, 214, 240, 40), PANEL_WOOD)
    c.fill(box_sdf(220, 250, 206, 232, 34), vertical((255, 248, 235), (235, 215, 190), 20, 480))
    c.stroke(box_sdf(220, 250, 200, 226, 30), 2.0, (210, 180, 140), None, 0.7)
    return c


def result_rays():
    c = Canvas(420, 420)
    for y in range(420):
        for x in range(420):
            dx, dy = x + 0.5 - 210, y + 0.5 - 210
            d = math.hypot(dx, dy)
            if d > 208:
                continue
            band = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 12)
            a = band ** 3 * clamp01(1.0 - d / 208.0) * clamp01(d / 30.0) * 0.45
            if a > 0.004:
                c.blend(x, y, (255, 230, 120), a)
    return c


def result_ribbon():
    c = Canvas(400, 90)
    red, dark = (226, 60, 50), (140, 25, 25)
    for sx in (-1, 1):
        tail = polygon([(200 + sx * 150, 34), (200 + sx * 198, 34), (200 + sx * 178, 56), (200 + sx * 198, 80),
                        (200 + sx * 150, 80)])
        c.fill(lambda x, y, tail=tail: tail(x, y) - 1.5, dark)
        c.fill(tail, mix(red, (0, 0, 0), 0.2))
    band = polygon([(40, 12), (360, 12), (352, 70), (48, 70)])
    c.fill(lambda x, y: band(x, y) - 2, dark)
    c.fill(band, vertical(mix(red, WHITE, 0.25), red, 12, 70))
    c.fill(box_sdf(200, 20, 150, 3, 3), WHITE, None, 0.3)
    return c


def ribbon_caption(colour, edge):
    c = Canvas(200, 40)
    draw_text(c, "LEVEL", 100, 20, 24, colour, edge, 3.0, 0.7, 1.4)
    return c


def level_plate():
    """At (240, 615), under the level number that stands on 605 (41 high): drawn from 598 to 652."""
    c = Canvas(150, 84)
    hud_panel(c, 75, 32, 72, 27, 18)
    return c


def star_slot(size):
    c = Canvas(size, size)
    m = size / 2.0
    star = polygon(star_points(m, m + size * 0.02, size * 0.46, size * 0.2))
    c.fill(lambda x, y: star(x, y) - 2, (160, 130, 100))
    c.fill(star, (215, 195, 170))
    inner = polygon(star_points(m, m + size * 0.04, size * 0.36, size * 0.155))
    c.fill(inner, (190, 165, 135), None, 0.7)
    return c


def full_star(size, tilt=0.0):
    c = Canvas(size, size)
    m = size / 2.0
    star = polygon(star_points(m, m + size * 0.02, size * 0.46, size * 0.2, 5, -90 + tilt))
    c.fill(lambda x, y: star(x, y) - 3, (150, 80, 0))
    c.fill(star, vertical((255, 250, 170), (250, 160, 10), size * 0.1, size * 0.9))
    shine = polygon(star_points(m - size * 0.05, m - size * 0.04, size * 0.25, size * 0.1, 5, -90 + tilt))
    c.fill(shine, WHITE, None, 0.35)
    return c


def result_title(text, top, low, edge, below=None):
    """The title, centred on the picture (at y 380 of the panel); under it, 52 to 130 below its
    centre, the plate of the score label (from 260 up) or, on a lost level, a line of words."""
    c = Canvas(380, 270)
    draw_text(c, text, 190, 135, 54, vertical(top, low, 112, 160), edge, 5.0, 0.75, 1.3, ((2, 4), (40, 20, 60), 0.4))
    if below is None:
        c.fill(box_sdf(190, 226, 170, 38, 20), (225, 200, 165), None, 0.6)
    else:
        draw_text(c, below, 190, 218, 24, edge, None, 0, 0.72, 1.3)
    return c


def result_sparkle():
    c = Canvas(40, 40)
    c.fill(polygon(star_points(20, 20, 19, 5, 4, -90)), (255, 250, 200))
    c.fill(circle(20, 20, 4), WHITE)
    return c


def fail_button_plate():
    c = Canvas(268, 134)
    button_plate(c, 134, 64, 104, 40, (50, 120, 230))
    return c


def word_picture(text, w, h, height, edge):
    c = Canvas(w, h)
    draw_text(c, text, w / 2.0, h / 2.0, height, WHITE, edge, 4.0, 0.72, 1.4)
    return c


def ok_button():
    c = Canvas(200, 90)
    button_plate(c, 100, 43, 92, 38, (70, 185, 70))
    draw_text(c, "OK", 100, 42, 36, WHITE, (30, 100, 30), 4.0, 0.75, 1.4)
    return c


# --- the board's pages (newShopUi/): help, leave-level and continue ------------------------------------

def page_panel(w, h, title=None):
    """A cream page with a wooden rim and an optional title band."""
    c = Canvas(w, h)
    c.fill(box_sdf(w / 2.0, h / 2.0 + 5, w / 2.0 - 6, h / 2.0 - 8, 30), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 8, 30), PANEL_WOOD)
    c.fill(box_sdf(w / 2.0, h / 2.0, w / 2.0 - 13, h / 2.0 - 15, 24), vertical((255, 248, 235), (235, 215, 190), 0, h))
    if title:
        c.fill(box_sdf(w / 2.0, 44, w / 2.0 - 40, 22, 14), (226, 60, 50))
        draw_text(c, title, w / 2.0, 44, 24, WHITE, (120, 20, 20), 3.0, 0.7, 1.3)
    return c


def page_lines(c, lines, top, height=18, gap=34, colour=PANEL_WOOD):
    for k, line in enumerate(lines):
        draw_text(c, line, c.w / 2.0, top + k * gap, height, colour, WHITE, 1.5, 0.8, 1.2)


def help_page():
    c = page_panel(420, 580, "HOW TO PLAY")
    page_lines(c, ["TOUCH THE BOARD TO AIM", "LIFT YOUR FINGER TO SHOOT", "", "THREE OR MORE OF A COLOUR POP",
                   "WHAT HANGS FROM THEM FALLS", "INTO THE BUCKETS", "", "MEET THE GOAL BEFORE", "THE SHOTS RUN OUT", "",
                   "TAP BELOW THE LAUNCHER", "TO SWAP THE READY BALLS"], 110, 15, 33)
    return c


def leave_tag():
    c = Canvas(150, 50)
    button_plate(c, 75, 24, 70, 20, (226, 60, 50))
    draw_text(c, "PAUSE", 75, 24, 22, WHITE, (120, 20, 20), 3.0, 0.7, 1.3)
    return c


def leave_card():
    """The card behind the leave-level page's words (at (0, 10) of the page; the card at (0, 20))."""
    c = Canvas(340, 190)
    c.fill(box_sdf(170, 105, 164, 78, 20), (225, 200, 165), None, 0.7)
    return c


def leave_words():
    c = Canvas(320, 120)
    page_lines(c, ["LEAVE THIS LEVEL", "", "THE LIFE YOU SPENT", "IS NOT GIVEN BACK"], 18, 18, 28)
    return c


def word_button(text, base, w=140, h=64):
    c = Canvas(w, h)
    button_plate(c, w / 2.0, h / 2.0 - 2, w / 2.0 - 8, h / 2.0 - 8, base)
    draw_text(c, text, w / 2.0, h / 2.0 - 3, 26, WHITE, mix(base, (0, 0, 0), 0.55), 3.5, 0.75, 1.3)
    return c


def continue_page():
    c = page_panel(380, 330, "OUT OF SHOTS!")
    page_lines(c, ["USE FIVE MORE SHOTS"], 96, 17)
    c.fill(circle(190, 185, 48), (225, 200, 165), None, 0.7)
    return c


def finish_frames():
    frames = [("finish_0.png", result_panel()), ("finish_1.png", result_rays()), ("finish_2.png", result_ribbon()),
              ("finish_3.png", ribbon_caption(WHITE, (140, 25, 25))),
              ("finish_15.png", ribbon_caption((215, 220, 230), (80, 80, 100))),
              ("finish_4.png", level_plate()), ("finish_5.png", star_slot(120)), ("finish_6.png", star_slot(96)),
              ("finish_16.png", full_star(120)), ("finish_17.png", full_star(96)),
              ("finish_7.png", result_title("PERFECT!", (255, 245, 150), (250, 160, 20), (140, 50, 10))),
              ("finish_14.png", result_title("FAILED", (220, 225, 235), (150, 160, 180), (60, 60, 80), "TRY AGAIN!")),
              ("finish_12.png", result_sparkle()), ("finish_9.png", fail_button_plate()),
              ("finish_10.png", word_picture("BACK", 160, 60, 34, (20, 60, 130)))]
    return frames


def finish_sheet():
    if "finish" not in _sheet_cache:
        _sheet_cache["finish"] = pack_sheet(finish_frames(), 1024, first_fit=True)
    return _sheet_cache["finish"]


# --- tutorials (teach/) and small leftovers -------------------------------------------------------------

def teach_panel():
    """The board of a tutorial: a cream card with a wooden rim; its caption sits low on it."""
    c = Canvas(400, 420)
    c.fill(box_sdf(200, 214, 194, 200, 34), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(200, 208, 194, 200, 34), PANEL_WOOD)
    c.fill(box_sdf(200, 208, 186, 192, 28), vertical((255, 248, 235), (235, 215, 190), 16, 400))
    c.fill(box_sdf(200, 150, 168, 120, 20), (225, 200, 165), None, 0.5)
    return c


def teach_button():
    c = Canvas(200, 100)
    button_plate(c, 100, 48, 92, 38, (70, 185, 70))
    return c


def item_tip():
    """The note over the item buttons in the first level's item tutorial."""
    c = Canvas(420, 96)
    c.fill(box_sdf(210, 42, 204, 36, 20), (40, 20, 60), None, 0.4)
    bubble_shape = union(box_sdf(210, 38, 204, 36, 20), polygon([(196, 72), (224, 72), (210, 92)]))
    c.fill(lambda x, y: bubble_shape(x, y) - 3, PANEL_WOOD)
    c.fill(bubble_shape, PANEL_CREAM)
    draw_text(c, "ITEMS HELP YOU OUT!", 210, 24, 17, (226, 60, 50), WHITE, 2.5, 0.65, 1.3)
    draw_text(c, "USE THEM FROM THE BAR BELOW", 210, 54, 14, PANEL_WOOD, None, 0, 0.6, 1.3)
    return c


def spot_mask():
    """The stencil of the tutorial spotlight and its tap target: a white disc 71 across."""
    c = Canvas(71, 71)
    c.fill(circle(35.5, 35.5, 35), WHITE)
    return c


def about_button():
    c, m = round_button(64, (70, 180, 80))
    mark = union(circle(m, m - 11, 4), box_sdf(m, m + 6, 3.8, 10, 2))
    c.fill(lambda x, y: mark(x, y) - 2, (30, 90, 40))
    c.fill(mark, WHITE)
    return c


# The captions of the tutorial panels, teach_t_0..7 and teach/teach_t_8.png, two short lines each.
TEACH_CAPTIONS = [("MATCH THREE", "OF A COLOUR"), ("TAP TO SWAP", "YOUR BALLS"), ("BOUNCE SHOTS", "OFF THE WALLS"),
                  ("THE WHEEL", "SPINS WHEN HIT"), ("FREE THE", "ANIMALS"), ("FIRE BALLS", "BURN THROUGH"),
                  ("POP NEXT TO", "SMOKE TO CLEAR"), ("BIG COMBOS", "SCORE DOUBLE"), ("POP THE", "BIG BALLS")]


def teach_caption(k):
    c = Canvas(220, 64)
    top, low = TEACH_CAPTIONS[k]
    draw_text(c, top, 110, 18, 17, (226, 60, 50), WHITE, 2.5, 0.65, 1.3)
    draw_text(c, low, 110, 44, 15, PANEL_WOOD, None, 0, 0.6, 1.3)
    return c


def teach_frames():
    return [("teach_0.png", teach_panel()), ("teach_1.png", teach_button()),
            ("teach_2.png", word_picture("OK", 100, 60, 34, (30, 100, 30)))] + \
        [("teach_t_%d.png" % k, teach_caption(k)) for k in range(8)]


def teach_sheet():
    if "teach" not in _sheet_cache:
        _sheet_cache["teach"] = pack_sheet(teach_frames())
    return _sheet_cache["teach"]
