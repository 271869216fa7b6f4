"""Pictures of the board: the balls and their sheet, the smaller board pictures, the board's
sprite sheet (pop/), the backgrounds, the buckets, the READY intro, the HUD and pause fan, the
combo magic, combo counter and blasts (map/map.plist).
"""

import math
import sys

from . import earlier
from .common import (BALL_COLOURS, Canvas, INK, SYMBOLS, WHITE, _sheet_cache, arc_points, box_sdf, circle,
                     clamp01, draw_text, ellipse, intersect, lcg, mix, pack_sheet, polygon, polyline_sdf,
                     resample_into, segment, star_points, subtract, symbol_sdf, text_glyphs, text_width,
                     union, vertical)


# --- balls --------------------------------------------------------------------------------------

def shaded(base, cx, cy, r):
    """Paint of a lit sphere: lighter towards the top left, darker at the rim."""
    light = mix(base, WHITE, 0.45)
    dark = mix(base, (0, 0, 0), 0.35)

    def paint(x, y):
        d = math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.4)) / (r * 1.6)
        d = clamp01(d)
        return mix(light, base, clamp01(d * 1.6)) if d < 0.62 else mix(base, dark, (d - 0.62) / 0.38)
    return paint


def ball(c, ox, oy, base, r=37.0, outline=True):
    cx, cy = ox + 40, oy + 40
    box = (ox, oy, ox + 80, oy + 80)
    c.fill(circle(cx, cy, r), shaded(base, cx, cy, r), box)
    if outline:
        c.stroke(circle(cx, cy, r - 1.0), 2.0, mix(base, (0, 0, 0), 0.55), box)
    return cx, cy, box


def gloss(c, cx, cy, r, box):
    c.fill(ellipse(cx - r * 0.38, cy - r * 0.5, r * 0.32, r * 0.18), WHITE, box, 0.55)


def colour_ball(c, ox, oy, k):
    cx, cy, box = ball(c, ox, oy, BALL_COLOURS[k])
    sym = symbol_sdf(SYMBOLS[k], cx, cy + 2, 15.0)
    c.fill(lambda x, y: sym(x, y) - 2.5, mix(BALL_COLOURS[k], (0, 0, 0), 0.6), box, 0.8)
    c.fill(sym, WHITE, box)
    gloss(c, cx, cy, 37.0, box)


def rainbow_ball(c, ox, oy):
    cx, cy = ox + 40, oy + 40
    box = (ox, oy, ox + 80, oy + 80)

    def paint(x, y):
        a = (math.degrees(math.atan2(y - cy, x - cx)) + 360.0 + 90.0) % 360.0
        k = int(a // 72.0) % 5
        t = (a % 72.0) / 72.0
        col = mix(BALL_COLOURS[k], BALL_COLOURS[(k + 1) % 5], t)
        d = clamp01(math.hypot(x - cx, y - cy) / 37.0)
        return mix(mix(col, WHITE, 0.35), col, d)
    c.fill(circle(cx, cy, 37.0), paint, box)
    c.stroke(circle(cx, cy, 36.0), 2.0, INK, box, 0.7)
    c.fill(polygon(star_points(cx, cy + 1, 16, 7)), WHITE, box)
    gloss(c, cx, cy, 37.0, box)


def anchor_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (120, 128, 140))
    shape = union(circle(cx, cy - 17, 6.0),
                  segment(cx, cy - 11, cx, cy + 20, 3.2),
                  segment(cx - 11, cy - 4, cx + 11, cy - 4, 3.0),
                  intersect(subtract(circle(cx, cy + 4, 19.0), circle(cx, cy + 4, 13.5)),
                            lambda x, y: cy + 8 - y))
    shape = subtract(shape, circle(cx, cy - 17, 2.8))
    c.fill(shape, (235, 238, 242), box)
    gloss(c, cx, cy, 37.0, box)


def lightning_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (40, 45, 90))
    bolt = polygon([(cx + 6, cy - 28), (cx - 14, cy + 4), (cx - 1, cy + 4), (cx - 8, cy + 28),
                    (cx + 15, cy - 6), (cx + 2, cy - 6), (cx + 9, cy - 28)])
    c.fill(lambda x, y: bolt(x, y) - 2.0, (120, 70, 0), box)
    c.fill(bolt, (255, 225, 60), box)
    gloss(c, cx, cy, 37.0, box)


def taker_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (225, 228, 232))
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        c.fill(circle(cx + 19 * math.cos(a), cy + 19 * math.sin(a), 7.0), BALL_COLOURS[k], box)
    c.fill(circle(cx, cy, 8.0), INK, box)
    c.fill(circle(cx - 2.5, cy - 2.5, 2.5), WHITE, box)
    gloss(c, cx, cy, 37.0, box)


def block_cell(c, ox, oy):
    """Cell of a big body: see-through glass, so that the picture of a big ball shows
    through its ring cells, yet a lone cell still reads as a frosted block."""
    cx, cy = ox + 40, oy + 40
    box = (ox, oy, ox + 80, oy + 80)
    c.fill(circle(cx, cy, 38.0), (225, 230, 240), box, 0.22)
    c.stroke(circle(cx, cy, 36.5), 3.0, (235, 240, 250), box, 0.75)
    lattice = intersect(circle(cx, cy, 30.0),
                        lambda x, y: abs(((x - y) % 20.0) - 10.0) - 1.2)
    c.fill(lattice, WHITE, box, 0.25)
    lattice = intersect(circle(cx, cy, 30.0),
                        lambda x, y: abs(((x + y) % 20.0) - 10.0) - 1.2)
    c.fill(lattice, WHITE, box, 0.25)
    gloss(c, cx, cy, 37.0, box)


def bomb_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (45, 45, 50), r=33.0)
    c.fill(box_sdf(cx + 14, cy - 26, 7, 5, 1.5), (110, 110, 118), box)
    c.stroke(lambda x, y: math.hypot(x - (cx + 28), y - (cy - 26)) - 10, 2.5, (160, 120, 70),
             (cx + 16, cy - 40, cx + 40, cy - 26))
    c.fill(polygon(star_points(cx + 30, cy - 35, 8, 3.5, 6)), (255, 190, 40), box)
    c.fill(circle(cx + 30, cy - 35, 2.5), WHITE, box)
    gloss(c, cx, cy, 33.0, box)


def special_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (95, 100, 110))
    c.fill(segment(cx - 15, cy - 15, cx + 15, cy + 15, 5.0), (230, 232, 236), box)
    c.fill(segment(cx - 15, cy + 15, cx + 15, cy - 15, 5.0), (230, 232, 236), box)
    gloss(c, cx, cy, 37.0, box)


def minus_five_mark(c, ox, oy):
    """Overlay: a red badge with "-5" at the lower right of the ball."""
    box = (ox, oy, ox + 80, oy + 80)
    bx, by = ox + 55, oy + 56
    c.fill(circle(bx, by, 18.0), (200, 20, 30), box)
    c.stroke(circle(bx, by, 17.0), 2.5, WHITE, box)
    c.fill(segment(bx - 12, by, bx - 6, by, 2.0), WHITE, box)
    five = union(segment(bx + 8, by - 9, bx - 1, by - 9, 2.0),
                 segment(bx - 1, by - 9, bx - 2, by - 1, 2.0),
                 segment(bx - 2, by - 1, bx + 5, by - 1, 2.0),
                 lambda x, y: abs(math.hypot(x - (bx + 3), y - (by + 4)) - 5.0) - 2.0
                 if x > bx + 1 else 99.0,
                 segment(bx + 3, by + 9, bx - 3, by + 9, 2.0))
    c.fill(five, WHITE, box)


def fire_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (230, 90, 20))
    outer = union(circle(cx, cy + 8, 16.0),
                  polygon([(cx - 16, cy + 6), (cx - 10, cy - 14), (cx - 4, cy - 4), (cx + 2, cy - 28),
                           (cx + 9, cy - 8), (cx + 14, cy - 16), (cx + 16, cy + 6)]))
    c.fill(outer, (255, 200, 40), box)
    c.fill(union(circle(cx, cy + 12, 8.0),
                 polygon([(cx - 8, cy + 10), (cx - 1, cy - 8), (cx + 8, cy + 10)])), (255, 250, 200), box)
    gloss(c, cx, cy, 37.0, box)


def face(c, cx, cy, box, ears, ear_colour, inner, eye=INK):
    for ex in (-1, 1):
        if ears == "cat":
            c.fill(polygon([(cx + ex * 20, cy - 6), (cx + ex * 24, cy - 28), (cx + ex * 6, cy - 16)]),
                   ear_colour, box)
        elif ears == "round":
            c.fill(circle(cx + ex * 18, cy - 18, 8.0), ear_colour, box)
    c.fill(ellipse(cx, cy + 2, 21, 18), inner, box)
    for ex in (-1, 1):
        c.fill(circle(cx + ex * 8, cy - 1, 4.2), eye, box)
        c.fill(circle(cx + ex * 8 - 1.3, cy - 2.5, 1.4), WHITE, box)
    c.fill(polygon([(cx - 3, cy + 6), (cx + 3, cy + 6), (cx, cy + 9)]), (220, 90, 110), box)


def animal_colour_ball(c, ox, oy, k):
    base = BALL_COLOURS[k]
    cx, cy, box = ball(c, ox, oy, base)
    face(c, cx, cy - 2, box, "cat", mix(base, (0, 0, 0), 0.3), mix(base, WHITE, 0.7))
    sym = symbol_sdf(SYMBOLS[k], cx, cy + 25, 6.0)
    c.fill(lambda x, y: sym(x, y) - 1.5, mix(base, (0, 0, 0), 0.6), box)
    c.fill(sym, WHITE, box)


def bubble_shell(c, ox, oy):
    """A clear soap bubble (for the animals that are not colour balls)."""
    cx, cy = ox + 40, oy + 40
    box = (ox, oy, ox + 80, oy + 80)
    c.fill(circle(cx, cy, 37.0), (200, 235, 255), box, 0.35)
    c.stroke(circle(cx, cy, 36.0), 2.5, (120, 190, 235), box)
    return cx, cy, box


def hub_ball(c, ox, oy):
    cx, cy, box = ball(c, ox, oy, (205, 160, 50))
    teeth = [segment(cx, cy, cx + 27 * math.cos(math.radians(45 * k)),
                     cy + 27 * math.sin(math.radians(45 * k)), 4.5) for k in range(8)]
    shape = subtract(union(circle(cx, cy, 22.0), *teeth), circle(cx, cy, 8.0))
    c.fill(shape, (120, 80, 20), box)
    c.fill(subtract(circle(cx, cy, 18.0), circle(cx, cy, 8.0)), (245, 210, 110), box)
    gloss(c, cx, cy, 37.0, box)


def spiral(cx, cy, r_max, turns, width):
    """Distance to an Archimedean spiral arm."""
    b = r_max / (turns * 2 * math.pi)

    def f(x, y):
        dx, dy = x - cx, y - cy
        r = math.hypot(dx, dy)
        th = math.atan2(dy, dx) % (2 * math.pi)
        best = 1e9
        for n in range(int(turns) + 2):
            rr = b * (th + 2 * math.pi * n)
            if rr <= r_max + width:
                best = min(best, abs(r - rr))
        return best - width / 2.0 if r <= r_max else r - r_max
    return f


def vortex(c, ox, oy):
    cx, cy = ox + 40, oy + 40
    box = (ox, oy, ox + 80, oy + 80)
    c.fill(circle(cx, cy, 37.0), lambda x, y: mix((20, 150, 160), (10, 30, 60),
                                                  clamp01(1 - math.hypot(x - cx, y - cy) / 37.0)), box)
    c.fill(spiral(cx, cy, 34.0, 2.5, 5.0), (170, 240, 240), box)
    c.stroke(circle(cx, cy, 36.0), 2.0, (10, 60, 80), box)


def small_animal(c, ox, oy):
    cx, cy, box = bubble_shell(c, ox, oy)
    c.fill(circle(cx, cy + 4, 20.0), (250, 215, 60), box)
    c.fill(circle(cx, cy - 14, 13.0), (250, 215, 60), box)
    c.fill(polygon([(cx - 4, cy - 12), (cx + 4, cy - 12), (cx, cy - 6)]), (240, 130, 30), box)
    for ex in (-1, 1):
        c.fill(circle(cx + ex * 5, cy - 17, 2.4), INK, box)
    c.fill(ellipse(cx + 12, cy + 6, 7, 11), (235, 185, 40), box)


def smoke(c, ox, oy):
    box = (ox, oy, ox + 80, oy + 80)
    puffs = union(circle(ox + 28, oy + 34, 17), circle(ox + 50, oy + 30, 19), circle(ox + 40, oy + 50, 20),
                  circle(ox + 22, oy + 52, 13), circle(ox + 60, oy + 50, 14))
    c.fill(puffs, (185, 188, 195), box, 0.92)
    c.fill(union(circle(ox + 46, oy + 24, 8), circle(ox + 26, oy + 30, 6)), (235, 236, 240), box, 0.9)


def panda(c, ox, oy):
    cx, cy, box = bubble_shell(c, ox, oy)
    face(c, cx, cy, box, "round", INK, WHITE)
    for ex in (-1, 1):
        c.fill(ellipse(cx + ex * 8, cy - 1, 6.5, 5.0), INK, box)
        c.fill(circle(cx + ex * 8, cy - 1, 2.2), WHITE, box)


def frog(c, ox, oy):
    cx, cy, box = bubble_shell(c, ox, oy)
    c.fill(ellipse(cx, cy + 6, 24, 17), (90, 190, 90), box)
    for ex in (-1, 1):
        c.fill(circle(cx + ex * 11, cy - 10, 9.0), (90, 190, 90), box)
        c.fill(circle(cx + ex * 11, cy - 10, 5.5), WHITE, box)
        c.fill(circle(cx + ex * 11, cy - 9, 3.0), INK, box)
    c.stroke(lambda x, y: math.hypot(x - cx, y - (cy + 2)) - 12 if y > cy + 6 else 99, 2.0, (30, 90, 40), box)


def ball_sheet():
    c = Canvas(480, 480)

    def cell(t):
        return (t % 6) * 80, (t // 6) * 80

    for k in range(5):
        colour_ball(c, *cell(k), k)
    rainbow_ball(c, *cell(5))
    anchor_ball(c, *cell(6))
    lightning_ball(c, *cell(7))
    taker_ball(c, *cell(8))
    block_cell(c, *cell(9))
    bomb_ball(c, *cell(13))
    special_ball(c, *cell(14))
    minus_five_mark(c, *cell(15))
    fire_ball(c, *cell(17))
    for k in range(5):
        animal_colour_ball(c, *cell(19 + k), k)
    hub_ball(c, *cell(26))
    vortex(c, *cell(27))
    small_animal(c, *cell(28))
    smoke(c, *cell(29))
    panda(c, *cell(30))
    frog(c, *cell(31))
    earlier.ball_cells(sys.modules[__name__], c, cell)
    return c


# --- smaller board pictures ------------------------------------------------------------------------

def aim_dots():
    c = Canvas(72, 12)
    colours = BALL_COLOURS + [WHITE]
    for k, col in enumerate(colours):
        cx, cy = k * 12 + 6, 6
        c.fill(circle(cx, cy, 4.6), mix(col, (0, 0, 0), 0.45), (k * 12, 0, k * 12 + 12, 12))
        c.fill(circle(cx, cy, 3.6), col, (k * 12, 0, k * 12 + 12, 12))
        c.fill(circle(cx - 1.2, cy - 1.2, 1.2), WHITE, (k * 12, 0, k * 12 + 12, 12), 0.8)
    return c


def ceiling():
    c = Canvas(480, 40)
    wood = lambda x, y: mix((120, 78, 45), (160, 108, 62),
                            0.5 + 0.5 * math.sin(x * 0.045 + math.sin(y * 0.3) * 1.5))
    c.fill(box_sdf(240, 20, 240, 15, 4.0), wood)
    c.stroke(box_sdf(240, 20, 239, 14, 4.0), 2.5, (70, 42, 22))
    for x in range(20, 480, 55):
        c.fill(circle(x, 20, 4.0), (200, 200, 210))
        c.fill(circle(x - 1, 19, 1.5), WHITE)
    return c


def big_ball(k):
    c = Canvas(240, 240)
    cx, cy, r = 120, 120, 116.0
    base = BALL_COLOURS[k] if k < 5 else (120, 120, 135)
    c.fill(circle(cx, cy, r), shaded(base, cx, cy, r))
    c.stroke(circle(cx, cy, r - 2), 4.0, mix(base, (0, 0, 0), 0.55))
    if k < 5:
        sym = symbol_sdf(SYMBOLS[k], cx, cy + 4, 44.0)
        c.fill(lambda x, y: sym(x, y) - 6, mix(base, (0, 0, 0), 0.55), None, 0.8)
        c.fill(sym, WHITE)
    else:
        lock = union(box_sdf(cx, cy + 18, 38, 30, 6), subtract(circle(cx, cy - 14, 28), circle(cx, cy - 14, 16)))
        c.fill(lock, (235, 200, 80))
        c.fill(circle(cx, cy + 14, 7), INK)
    c.fill(ellipse(cx - 40, cy - 55, 34, 18), WHITE, None, 0.45)
    return c


def big_halo():
    c = Canvas(240, 240)
    for k in range(12):
        a = math.radians(30 * k)
        c.fill(circle(120 + 108 * math.cos(a), 120 + 108 * math.sin(a), 6.0), (255, 240, 150), None, 0.9)
    return c


def big_shine():
    c = Canvas(240, 240)
    c.fill(ellipse(82, 70, 30, 14), WHITE, None, 0.35)
    c.fill(circle(160, 168, 6), WHITE, None, 0.5)
    return c


def ghost():
    c = Canvas(80, 80)
    body = union(circle(40, 34, 22), box_sdf(40, 50, 22, 14),
                 polygon([(18, 62), (26, 72), (33, 62), (40, 72), (47, 62), (54, 72), (62, 62)]))
    c.fill(lambda x, y: body(x, y) - 2, (60, 60, 90))
    c.fill(body, (245, 245, 255))
    for ex in (-1, 1):
        c.fill(ellipse(40 + ex * 8, 34, 4, 6), INK)
    c.fill(ellipse(40, 47, 5, 3), (230, 120, 140))
    return c


def vortex_overlay(left):
    c = Canvas(80, 80)
    tint = {3: (120, 230, 240), 2: (250, 200, 90), 1: (250, 90, 80)}[left]
    c.fill(spiral(40, 40, 36.0, 2.5, 6.0), tint, None, 0.85)
    for k in range(left):
        a = math.radians(-90 + 120 * k)
        c.fill(circle(40 + 14 * math.cos(a), 40 + 14 * math.sin(a), 5), WHITE)
    return c


def mask_ball():
    c = Canvas(80, 80)
    c.fill(circle(40, 40, 37.0), WHITE)
    return c


def fire_glow():
    c = Canvas(32, 32)
    c.fill(circle(16, 16, 15), lambda x, y: mix((255, 240, 160), (255, 90, 10),
                                                clamp01(math.hypot(x - 16, y - 16) / 15)))
    return c


def spark():
    c = Canvas(64, 64)
    c.fill(polygon([(32, 2), (36, 28), (62, 32), (36, 36), (32, 62), (28, 36), (2, 32), (28, 28)]), WHITE,
           None, 0.9)
    c.fill(circle(32, 32, 8), WHITE)
    return c


def top_mark():
    c = Canvas(40, 40)
    star = polygon(star_points(20, 21, 18, 8))
    c.fill(lambda x, y: star(x, y) - 2, (150, 90, 0))
    c.fill(star, lambda x, y: mix((255, 245, 150), (250, 180, 20), clamp01((y - 4) / 34)))
    return c


# --- the board's sprite sheet (pop/pop.plist + pop/pop.png) -----------------------------------------

def exchange_button():
    c = Canvas(70, 44)
    c.fill(box_sdf(35, 22, 33, 20, 12), (60, 90, 150))
    c.stroke(box_sdf(35, 22, 32, 19, 11), 2.5, (200, 220, 255))
    for sign in (-1, 1):
        arc = lambda x, y, sign=sign: (abs(math.hypot(x - 35, y - 22) - 11) - 2.2
                                       if sign * (y - 22) < 0 else 99.0)
        c.fill(arc, WHITE)
        tip_x = 35 + sign * 11
        c.fill(polygon([(tip_x - 5, 22 - sign * 1), (tip_x + 5, 22 - sign * 1), (tip_x, 22 + sign * 6)]), WHITE)
    return c


def launcher_ring():
    c = Canvas(100, 100)
    c.stroke(circle(50, 50, 40), 6.0, (230, 190, 80))
    c.stroke(circle(50, 50, 44), 1.5, (120, 80, 20))
    for k in range(12):
        a = math.radians(30 * k)
        c.fill(segment(50 + 34 * math.cos(a), 50 + 34 * math.sin(a), 50 + 46 * math.cos(a),
                       50 + 46 * math.sin(a), 2.2 if k % 3 else 3.5), (255, 235, 160))
    return c


def launcher_glow():
    c = Canvas(130, 130)
    for k in range(10):
        a = math.radians(36 * k)
        c.fill(polygon(star_points(65 + 52 * math.cos(a), 65 + 52 * math.sin(a), 8 if k % 2 else 5, 2.2, 4)),
               (255, 250, 210), None, 0.9)
    c.stroke(circle(65, 65, 52), 2.0, (255, 240, 170), None, 0.4)
    return c


def bear():
    c = Canvas(96, 96)
    fur, light = (150, 100, 60), (215, 175, 130)
    for ex in (-1, 1):
        c.fill(circle(48 + ex * 26, 22, 12), fur)
        c.fill(circle(48 + ex * 26, 22, 6), light)
    c.fill(circle(48, 50, 34), fur)
    c.fill(ellipse(48, 62, 16, 12), light)
    for ex in (-1, 1):
        c.fill(circle(48 + ex * 13, 44, 4.5), INK)
        c.fill(circle(48 + ex * 13 - 1.5, 42.5, 1.5), WHITE)
        c.fill(ellipse(48 + ex * 30, 82, 10, 8), fur)
    c.fill(ellipse(48, 57, 6, 4), INK)
    return c


def elephant():
    c = Canvas(96, 96)
    skin, dark = (160, 170, 190), (110, 118, 140)
    for ex in (-1, 1):
        c.fill(ellipse(48 + ex * 30, 44, 18, 24), dark)
        c.fill(ellipse(48 + ex * 30, 44, 12, 18), (220, 170, 180))
    c.fill(circle(48, 42, 28), skin)
    c.fill(union(segment(48, 50, 48, 78, 8), circle(52, 80, 7)), skin)
    for ex in (-1, 1):
        c.fill(circle(48 + ex * 12, 36, 4.5), INK)
        c.fill(circle(48 + ex * 12 - 1.5, 34.5, 1.5), WHITE)
    return c


def hub_cap():
    c = Canvas(120, 120)
    c.stroke(circle(60, 60, 52), 5.0, (205, 160, 50), None, 0.85)
    for k in range(6):
        a = math.radians(60 * k + 30)
        c.fill(segment(60 + 22 * math.cos(a), 60 + 22 * math.sin(a), 60 + 50 * math.cos(a),
                       60 + 50 * math.sin(a), 2.0), (230, 190, 90), None, 0.7)
    c.fill(circle(60, 60, 14), (240, 200, 90))
    c.stroke(circle(60, 60, 13), 2.5, (120, 80, 20))
    c.fill(circle(56, 56, 4), WHITE, None, 0.8)
    return c


def smoke_swirl():
    c = Canvas(80, 80)
    c.fill(spiral(40, 40, 34, 1.8, 7.0), (210, 212, 220), None, 0.55)
    return c


def pop_burst(k):
    """Frame k (0-4) of the burst of a popping ball."""
    c = Canvas(80, 80)
    t = (k + 1) / 5.0
    r = 12 + 24 * t
    c.stroke(circle(40, 40, r), 6.0 * (1.1 - t), WHITE, None, 1.0 - 0.7 * t)
    for n in range(8):
        a = math.radians(45 * n + 22)
        d = 8 + 30 * t
        c.fill(circle(40 + d * math.cos(a), 40 + d * math.sin(a), 4.5 * (1.1 - t)), (255, 240, 170), None,
               1.0 - 0.6 * t)
    return c


def smoke_puff(k):
    c = Canvas(80, 80)
    t = (k + 1) / 5.0
    for n, (dx, dy) in enumerate(((-14, 4), (12, 6), (0, -10), (-6, 14), (14, -8))):
        c.fill(circle(40 + dx * (0.6 + t), 40 + dy * (0.6 + t), 10 + 10 * t), (215, 218, 225), None,
               0.85 * (1.0 - 0.8 * t))
    return c


def panda_overlay(k):
    """Frames of the panda's little animation: 0 a wink of light, 1 blink, 2 a heart."""
    c = Canvas(80, 80)
    if k == 0:
        c.fill(polygon(star_points(58, 22, 6, 2, 4)), WHITE, None, 0.9)
    elif k == 1:
        for ex in (-1, 1):
            c.fill(ellipse(40 + ex * 8, 39, 7.0, 5.5), INK)
            c.fill(segment(40 + ex * 8 - 4, 39, 40 + ex * 8 + 4, 39, 1.2), WHITE)
    else:
        c.fill(heart_sdf(60, 20, 8), (240, 80, 110))
    return c


def heart_sdf(cx, cy, s):
    return union(circle(cx - s * 0.5, cy - s * 0.2, s * 0.58), circle(cx + s * 0.5, cy - s * 0.2, s * 0.58),
                 polygon([(cx - s * 1.05, cy + s * 0.05), (cx + s * 1.05, cy + s * 0.05), (cx, cy + s * 1.1)]))


def freed_animal(k):
    """Frames of the little heart that rises from a freed animal."""
    c = Canvas(80, 80)
    t = k / 6.0
    c.fill(heart_sdf(40, 50 - 30 * t, 10 + 4 * t), (240, 80, 110), None, 1.0 - 0.6 * t)
    c.stroke(circle(40, 40, 14 + 20 * t), 2.0, WHITE, None, 0.8 * (1 - t))
    return c


def life_heart():
    c = Canvas(40, 40)
    c.fill(lambda x, y: heart_sdf(20, 18, 14)(x, y) - 2, (140, 20, 40))
    c.fill(heart_sdf(20, 18, 14), (240, 70, 100))
    c.fill(circle(14, 14, 3), WHITE, None, 0.7)
    return c


def board_frames():
    frames = [("popback_0.png", exchange_button()), ("popback_1.png", launcher_ring()),
              ("popback_3.png", launcher_glow()), ("pop_m_0.png", bear()), ("pop_m_1.png", elephant()),
              ("pop_m_3.png", hub_cap()), ("wu.png", smoke_swirl()), ("life_4.png", life_heart())]
    frames += [("popboom_%d.png" % k, pop_burst(k)) for k in range(5)]
    frames += [("wu_%d.png" % k, smoke_puff(k)) for k in range(5)]
    frames += [("sm_0_%d.png" % k, panda_overlay(k)) for k in range(3)]
    frames += [("animal_%d.png" % k, freed_animal(k)) for k in range(7)]
    frames += [("hd_%d_%d.png" % (kind, f), critter(kind, f)) for kind in range(3) for f in range(3)]
    return frames


def board_sheet():
    if "sheet" not in _sheet_cache:
        _sheet_cache["sheet"] = pack_sheet(board_frames())
    return _sheet_cache["sheet"]


# --- backgrounds -------------------------------------------------------------------------------------

def hills(c, top, colour, amp, freq, phase):
    """A band of rolling hills from the curve down to the bottom of the picture."""
    w, h = c.w, c.h
    for x in range(w):
        yy = top + amp * math.sin(x * freq + phase) + amp * 0.4 * math.sin(x * freq * 2.3 + phase * 1.7)
        for y in range(max(0, int(yy) - 1), h):
            cov = clamp01(y + 0.5 - yy + 0.5)
            if cov > 0:
                c.blend(x, y, colour, cov)


def background(kind):
    w, h = 480, 800
    if kind == 0:      # day: blue sky over green hills
        sky_top, sky_low = (120, 175, 230), (205, 230, 245)
        bands = [(560, (150, 200, 130), 22, 0.012, 0.5), (640, (115, 175, 100), 18, 0.017, 2.0),
                 (720, (85, 145, 80), 14, 0.021, 4.0)]
    elif kind == 1:    # dusk: orange sky over purple dunes
        sky_top, sky_low = (120, 80, 150), (245, 170, 110)
        bands = [(580, (150, 95, 120), 26, 0.010, 1.0), (660, (115, 70, 105), 20, 0.015, 3.0),
                 (735, (85, 50, 85), 12, 0.020, 5.0)]
    elif kind == 2:    # night: deep blue sky over dark hills
        sky_top, sky_low = (15, 20, 50), (50, 60, 110)
        bands = [(600, (40, 50, 85), 24, 0.011, 0.2), (670, (30, 38, 70), 18, 0.016, 2.5),
                 (740, (22, 28, 55), 12, 0.022, 4.4)]
    else:              # morning (the board of a level without a map type): mint sky over teal meadows
        sky_top, sky_low = (150, 205, 200), (235, 240, 220)
        bands = [(590, (140, 195, 165), 20, 0.013, 1.3), (660, (100, 165, 140), 16, 0.018, 3.1),
                 (735, (70, 135, 120), 12, 0.023, 0.6)]
    c = Canvas(w, h, sky_top)
    for y in range(h):
        col = mix(sky_top, sky_low, clamp01(y / 620.0))
        for x in range(w):
            i = (y * w + x) * 4
            c.px[i], c.px[i + 1], c.px[i + 2] = col
    if kind == 0:
        c.fill(circle(400, 90, 40), (255, 240, 170), (340, 30, 460, 150), 0.9)
        for cx, cy, s in ((90, 160, 1.0), (300, 230, 0.8), (170, 330, 0.7)):
            cl = union(circle(cx, cy, 24 * s), circle(cx + 28 * s, cy + 4 * s, 20 * s),
                       circle(cx - 26 * s, cy + 6 * s, 17 * s))
            c.fill(cl, WHITE, (cx - 60, cy - 40, cx + 70, cy + 40), 0.75)
    elif kind == 1:
        c.fill(circle(240, 560, 70), (255, 210, 120), (160, 480, 320, 640), 0.85)
    elif kind == 3:
        c.fill(circle(80, 120, 34), (255, 250, 215), (40, 80, 120, 160), 0.9)
        for cx, cy, s in ((330, 140, 0.9), (150, 260, 0.7), (380, 380, 0.6)):
            cl = union(circle(cx, cy, 22 * s), circle(cx + 26 * s, cy + 4 * s, 18 * s),
                       circle(cx - 24 * s, cy + 5 * s, 15 * s))
            c.fill(cl, WHITE, (cx - 55, cy - 35, cx + 65, cy + 35), 0.7)
    else:
        c.fill(subtract(circle(380, 100, 34), circle(396, 88, 30)), (245, 240, 210), (330, 50, 430, 150))
        seed = 12345
        for _ in range(110):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            x = seed % w
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            y = seed % 560
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            r = 0.8 + (seed % 100) / 100.0
            c.fill(circle(x + 0.5, y + 0.5, r), (255, 255, 230), (x - 3, y - 3, x + 4, y + 4), 0.85)
    for top, col, amp, freq, phase in bands:
        hills(c, top, col, amp, freq, phase)
    return c


# --- the buckets at the bottom of the board (mapbackImg/) ---------------------------------------------
# Five buckets between the six pillars of the board. Each bucket has a back picture (its posts and
# opening, behind the falling balls) and a front picture (its front wall, in front of them), both
# standing on y 39, and a score picture on the front wall at y 64. The posts are drawn where the
# pillars stand, so the balls bounce off what the player sees.

PILLARS = [(3, 20), (107, 20), (195, 16), (280, 18), (367, 18), (467, 18)]   # x, width
PILLAR_TOP = 125
BUCKET_LEFT = [0, 107, 195, 278, 364]
BUCKET_SCORES = [100, 500, 1000, 500, 100]
BUCKET_BACK_H, BUCKET_FRONT_H = 96, 60
BUCKET_COLOURS = {100: (50, 120, 230), 500: (165, 80, 205), 1000: (250, 190, 30)}


def bucket_width(k):
    x, w = PILLARS[k + 1]
    return min(x + w, 480) - BUCKET_LEFT[k]


def bucket_posts(k):
    """The two posts of bucket k in its pictures' x: (left, right) edges."""
    e = BUCKET_LEFT[k]
    return [(x - e, x - e + w) for x, w in (PILLARS[k], PILLARS[k + 1])]


def bucket_back(k):
    w, h = bucket_width(k), BUCKET_BACK_H
    base = BUCKET_COLOURS[BUCKET_SCORES[k]]
    c = Canvas(w, h)
    (l0, l1), (r0, r1) = bucket_posts(k)
    mouth_y = h - BUCKET_FRONT_H + 8
    # The inside of the bucket, seen over its front wall.
    inside = box_sdf((l1 + r0) / 2.0, mouth_y + 16, (r0 - l1) / 2.0 + 2, 18, 10)
    c.fill(inside, vertical(mix(base, (0, 0, 0), 0.75), mix(base, (0, 0, 0), 0.45), mouth_y - 2, mouth_y + 30))
    top = h - (PILLAR_TOP - 39)
    for a, b in ((l0, l1), (r0, r1)):
        cx, hw = (a + b) / 2.0, (b - a) / 2.0
        post = union(box_sdf(cx, (top + 6 + h) / 2.0, hw - 1, (h - top - 6) / 2.0, 3),
                     circle(cx, top + 4, hw * 0.75))
        c.fill(lambda x, y, post=post: post(x, y) - 1.5, (90, 55, 35))
        c.fill(post, lambda x, y, cx=cx, hw=hw: mix((255, 245, 225), (215, 190, 150),
                                                    clamp01((x - cx + hw) / (2 * hw))))
        for sy in range(int(top + 16), h, 14):
            c.fill(intersect(post, lambda x, y, sy=sy: abs(y - sy - (x - cx) * 0.6) - 3.0), base, None, 0.85)
        c.fill(circle(cx, top + 4, hw * 0.75), shaded(base, cx, top + 4, hw * 0.75))
        c.fill(circle(cx - hw * 0.25, top + 1.5, hw * 0.2), WHITE, None, 0.8)
    return c


def bucket_front(k):
    w, h = bucket_width(k), BUCKET_FRONT_H
    base = BUCKET_COLOURS[BUCKET_SCORES[k]]
    c = Canvas(w, h)
    (l0, l1), (r0, r1) = bucket_posts(k)
    cx, hw = (l1 + r0) / 2.0, (r0 - l1) / 2.0 + 3
    wall = box_sdf(cx, h / 2.0 + 4, hw, h / 2.0 - 4, 8)
    c.fill(lambda x, y: wall(x, y) - 2, mix(base, (0, 0, 0), 0.55))
    c.fill(wall, vertical(mix(base, WHITE, 0.3), mix(base, (0, 0, 0), 0.25), 6, h))
    rim = box_sdf(cx, 10, hw + 1, 6, 6)
    c.fill(lambda x, y: rim(x, y) - 2, mix(base, (0, 0, 0), 0.55))
    c.fill(rim, vertical(mix(base, WHITE, 0.6), base, 4, 16))
    c.fill(box_sdf(cx, 8, hw - 6, 1.5, 1.5), WHITE, None, 0.6)
    return c


def bucket_score(k):
    text = str(BUCKET_SCORES[k])
    base = BUCKET_COLOURS[BUCKET_SCORES[k]]
    w = int(math.ceil(text_width(text, 17, 0.62, 1.1))) + 8
    c = Canvas(w, 25)
    draw_text(c, text, w / 2.0, 12.5, 17, WHITE, mix(base, (0, 0, 0), 0.6), 3.0, 0.62, 1.1)
    return c


def bucket_splash(k):
    """Frame k (0-5) of the sparkle that jumps out of a bucket a ball lands in."""
    c = Canvas(120, 120)
    t = (k + 1) / 6.0
    rnd = lcg(5)
    for n in range(9):
        a = math.radians(-90 + (n - 4) * 17 + (next(rnd) - 0.5) * 10)
        d = 12 + 44 * t * (0.7 + 0.3 * next(rnd))
        x, y = 60 + d * math.cos(a), 78 + d * math.sin(a)
        s = (6 + 4 * next(rnd)) * (1.15 - t * 0.7)
        col = (255, 250, 190) if n % 2 else (255, 215, 90)
        c.fill(polygon(star_points(x, y, s, s * 0.4, 4, -90 + 45 * n)), col, None, 1.0 - 0.75 * t)
    c.stroke(ellipse(60, 84, 18 + 26 * t, 6 + 6 * t), 4.0 * (1.1 - t), WHITE, None, 0.9 * (1 - t))
    return c


# --- the READY intro of a level (newgameready/) ----------------------------------------------------------
# A band opens across the middle of the board (ready_0), the word slides through it (ready_2), and
# streaks (ready_4; ready_1 with a mirrored copy 450 to its right, so the pair makes one long
# streak) and spinning stars (ready_5 to ready_7) race to the left over it.

def streak(c, x0, x1, cy, half, colour, alpha, power=0.8):
    """A light streak along y = cy, a point at x0 widening to half height at x1, brighter towards x1."""
    for y in range(c.h):
        fy = y + 0.5
        for x in range(int(x0), int(math.ceil(x1))):
            t = clamp01((x + 0.5 - x0) / float(x1 - x0))
            hh = half * t ** power
            cov = clamp01(hh - abs(fy - cy) + 0.5)
            if cov > 0.0:
                c.blend(x, y, colour, cov * alpha * (0.25 + 0.75 * t))


def ready_band():
    c = Canvas(480, 150)
    for y in range(150):
        t = abs(y - 75) / 75.0
        for x in range(480):
            c.blend(x, y, (30, 20, 70), 0.62 * (1.0 - t ** 6))
    for yy in (12, 138):
        c.fill(box_sdf(240, yy, 240, 2.5), (255, 210, 80), None, 0.9)
        c.fill(box_sdf(240, yy + (5 if yy < 75 else -5), 240, 1.0), (255, 240, 180), None, 0.5)
    return c


def ready_word():
    c = Canvas(330, 100)
    draw_text(c, "READY!", 165, 50, 60, vertical((255, 245, 150), (250, 160, 20), 20, 80), (140, 50, 10), 5.0,
              0.75, 1.3, ((3, 5), (20, 10, 40), 0.5), slant=0.12)
    for sdf, (x0, y0, x1, y1) in text_glyphs("READY!", 165, 50, 60, 0.75, 1.3, 0.12):
        c.fill(intersect(sdf, lambda x, y: y - 40), WHITE, (x0, y0, x1, y1), 0.3)
    return c


def ready_streak():
    c = Canvas(160, 12)
    streak(c, 0, 160, 6, 4.5, WHITE, 0.9)
    return c


def ready_long_streak():
    c = Canvas(300, 70)
    streak(c, 0, 300, 35, 9.0, (255, 240, 180), 0.55, 1.4)
    streak(c, 60, 300, 35, 3.0, WHITE, 0.8, 1.2)
    return c


def ready_star(k):
    c = Canvas(48, 48)
    if k == 0:      # a white sparkle
        c.fill(polygon(star_points(24, 24, 22, 5, 4, -90)), WHITE, None, 0.95)
        c.fill(circle(24, 24, 5), WHITE)
    elif k == 1:    # a golden star
        star = polygon(star_points(24, 25, 21, 9))
        c.fill(lambda x, y: star(x, y) - 2, (150, 80, 0))
        c.fill(star, vertical((255, 245, 150), (250, 170, 20), 4, 44))
    else:           # a small star in a ball colour
        star = polygon(star_points(24, 25, 17, 7.5))
        c.fill(lambda x, y: star(x, y) - 2, mix(BALL_COLOURS[4], (0, 0, 0), 0.5))
        c.fill(star, mix(BALL_COLOURS[4], WHITE, 0.25))
    return c


# --- the board's HUD (mapbackImg/) ------------------------------------------------------------------------
# The top bar (ui_0) holds the score panel (ui_1), the star bar (frame ui_2, fill ui_3 cut to
# 69 + 60 + 60), the goal icon (ui_4 animals, ui_8 top row, ui_11 big balls) and the goal panel
# (ui_5) with its digits (ui_7, 18 x 29) and separator (ui_9); the bottom bar (ui_10) holds the
# item buttons (item_0 to item_3, their counts item_num 16 x 19) and the pause button (pause_0)
# with its fan of buttons (pause_1 to pause_4; pause_7 and pause_8 the muted music and sound).

HUD_DARK, HUD_MID, HUD_GOLD = (30, 38, 90), (60, 80, 160), (255, 205, 80)


def hud_panel(c, cx, cy, hw, hh, r=None):
    r = hh if r is None else r
    c.fill(box_sdf(cx, cy + 1.5, hw, hh, r), (10, 10, 30), None, 0.4)
    c.fill(box_sdf(cx, cy, hw, hh, r), HUD_GOLD)
    c.fill(box_sdf(cx, cy, hw - 2.5, hh - 2.5, r - 2.5), vertical((20, 26, 66), (45, 60, 125), cy - hh, cy + hh))
    c.fill(box_sdf(cx, cy - hh * 0.55, hw - r * 0.6, hh * 0.22, hh * 0.22), WHITE, None, 0.12)


def hud_top_bar():
    c = Canvas(480, 66)
    c.fill(box_sdf(240, 30, 244, 30), vertical(HUD_MID, HUD_DARK, 0, 60))
    c.fill(box_sdf(240, 60, 244, 2.5), HUD_GOLD)
    c.fill(box_sdf(240, 63.5, 244, 1.5), (10, 10, 30), None, 0.45)
    c.fill(box_sdf(240, 4, 244, 1.5), WHITE, None, 0.15)
    return c


def hud_bottom_bar():
    c = Canvas(480, 42)
    c.fill(box_sdf(240, 3.5, 244, 1.5), (10, 10, 30), None, 0.35)
    c.fill(box_sdf(240, 6, 244, 2.5), HUD_GOLD)
    c.fill(box_sdf(240, 26, 244, 18), vertical(HUD_MID, HUD_DARK, 8, 42))
    return c


def hud_score_panel():
    c = Canvas(112, 50)
    hud_panel(c, 56, 25, 54, 22, 14)
    return c


def hud_star_frame():
    c = Canvas(192, 35)
    hud_panel(c, 96, 17.5, 95, 16.5, 10)
    for x in (70, 130):
        c.fill(box_sdf(x + 1, 17.5, 0.8, 13), HUD_GOLD, None, 0.6)
    return c


def hud_star_fill():
    c = Canvas(70, 29)

    def paint(x, y):
        band = 0.5 + 0.5 * math.sin((x - y) * 0.5)
        return mix(mix((255, 245, 160), (250, 170, 20), clamp01((y - 2) / 26.0)), (255, 250, 210), band * 0.25)
    c.fill(box_sdf(35, 14.5, 36, 11.5), paint)
    c.fill(box_sdf(35, 6.5, 36, 2), WHITE, None, 0.45)
    return c


def hud_goal_panel():
    c = Canvas(110, 44)
    hud_panel(c, 55, 22, 53, 19, 14)
    return c


def hud_goal_icon(mode):
    """56 x 56, placed by its lower left corner; the star bar's frame ends 6 units into it, so the
    icon is drawn in its right 48 units."""
    return resample_into(goal_icon_art(mode), 56, 56, 9, 5, 46, 46)


def goal_icon_art(mode):
    c = Canvas(56, 56)
    box = (0, 0, 56, 56)
    if mode == 0:      # animals to free: an animal in its bubble
        c.fill(circle(28, 29, 26), (200, 235, 255), box, 0.5)
        c.stroke(circle(28, 29, 25.5), 2.5, (120, 190, 235), box)
        face(c, 28, 32, box, "round", (150, 100, 60), (235, 200, 160))
    elif mode == 3:    # the marks of the top row
        star = polygon(star_points(28, 30, 25, 11))
        c.fill(lambda x, y: star(x, y) - 2.5, (150, 90, 0))
        c.fill(star, vertical((255, 245, 150), (250, 180, 20), 6, 52))
        c.fill(circle(22, 22, 3.5), WHITE, None, 0.7)
    else:              # big balls to pop: a ball of seven cells
        for k in range(7):
            if k == 6:
                cx, cy = 28, 29
            else:
                a = math.radians(60 * k + 30)
                cx, cy = 28 + 16 * math.cos(a), 29 + 16 * math.sin(a)
            base = BALL_COLOURS[k % 5]
            c.fill(circle(cx, cy, 9.5), mix(base, (0, 0, 0), 0.5))
            c.fill(circle(cx, cy, 8.0), shaded(base, cx, cy, 8.0))
        c.stroke(circle(28, 29, 26), 2.0, WHITE, None, 0.8)
    return c


def hud_separator():
    c = Canvas(18, 29)
    draw_text(c, "/", 9, 14.5, 17, WHITE, (20, 30, 80), 2.5, 0.62, 1.0, squeeze=0.8)
    return c


def item_icon(k):
    c = Canvas(80, 80)
    c.fill(circle(40, 41, 39), (10, 10, 30), None, 0.35)
    if k == 0:
        rainbow_ball(c, 0, 0)
    elif k == 1:
        fire_ball(c, 0, 0)
    elif k == 2:
        bomb_ball(c, 0, 0)
    else:
        ball(c, 0, 0, (70, 180, 80))
        draw_text(c, "+5", 40, 41, 26, WHITE, (30, 90, 40), 3.0, 0.7, 1.0)
        gloss(c, 40, 40, 37.0, (0, 0, 80, 80))
    c.stroke(circle(40, 40, 37), 3.0, HUD_GOLD, None, 0.9)
    return c


def item_button(k):
    """The board's item button picture, centred 34 above the screen's bottom edge: 64 x 64."""
    return resample_into(item_icon(k), 64, 64, 1, 0, 62, 62)


def round_button(size, base):
    c = Canvas(size, size)
    r = size / 2.0 - 3
    m = size / 2.0
    c.fill(circle(m, m + 2, r), (10, 10, 30), None, 0.4)
    c.fill(circle(m, m, r), HUD_GOLD)
    c.fill(circle(m, m, r - 3), shaded(base, m, m, r - 3))
    c.fill(ellipse(m - r * 0.3, m - r * 0.55, r * 0.4, r * 0.18), WHITE, None, 0.4)
    return c, m


def pause_button():
    c, m = round_button(64, (50, 120, 230))
    for dx in (-7, 7):
        bar = box_sdf(m + dx, m, 4, 13, 2)
        c.fill(lambda x, y, bar=bar: bar(x, y) - 2, (20, 40, 90))
        c.fill(bar, WHITE)
    return c


def note_sdf(m):
    return union(circle(m - 8, m + 10, 6), circle(m + 10, m + 6, 6), segment(m - 3, m + 10, m - 3, m - 12, 2),
                 segment(m + 15, m + 6, m + 15, m - 16, 2), segment(m - 3, m - 12, m + 15, m - 16, 3))


def speaker_sdf(m):
    body = polygon([(m - 16, m - 6), (m - 8, m - 6), (m + 2, m - 15), (m + 2, m + 15), (m - 8, m + 6),
                    (m - 16, m + 6)])
    waves = [lambda x, y, r=r: (abs(math.hypot(x - (m + 2), y - m) - r) - 1.8 if x > m + 4 and
                                abs(y - m) < r * 0.7 else 99.0) for r in (9, 15)]
    return union(body, *waves)


def pause_menu_button(k):
    """The buttons of the pause fan: 0 music, 1 sound, 2 help, 3 leave; 4 and 5 music and sound off."""
    base = [(70, 180, 80), (70, 180, 80), (50, 120, 230), (226, 60, 50), (120, 128, 140), (120, 128, 140)][k]
    c, m = round_button(72, base)
    if k == 2:
        q = polyline_sdf([arc_points(m, m - 6, 8, 8, 200, 400, 10) + [(m, m + 4), (m, m + 6)], [(m, m + 14)]])
        c.fill(lambda x, y: q(x, y) - 6, mix(base, (0, 0, 0), 0.5))
        c.fill(lambda x, y: q(x, y) - 3.5, WHITE)
        return c
    if k == 3:
        shape = polygon([(m + 14, m), (m, m - 14), (m, m - 6), (m - 14, m - 6), (m - 14, m + 6), (m, m + 6),
                         (m, m + 14)])
    else:
        shape = note_sdf(m) if k in (0, 4) else speaker_sdf(m)
    c.fill(lambda x, y: shape(x, y) - 2, mix(base, (0, 0, 0), 0.5))
    c.fill(shape, WHITE)
    if k >= 4:
        cross = segment(m - 18, m + 18, m + 18, m - 18, 3.0)
        c.fill(lambda x, y: cross(x, y) - 2, WHITE)
        c.fill(cross, (226, 60, 50))
    return c


def pause_fan():
    """The quarter disc behind the pause buttons; centred at (69, 69) of the panel, its corner
    lies on the pause button."""
    c = Canvas(322, 322)
    ox, oy = 92, 230
    fan = intersect(subtract(circle(ox, oy, 228), circle(ox, oy, 36)),
                    lambda x, y: max(ox - 6 - x, y - (oy + 6)))
    c.fill(lambda x, y: fan(x, y) - 2, (10, 10, 30), None, 0.5)
    c.fill(fan, vertical(HUD_MID, HUD_DARK, 0, 230), None, 0.92)
    c.stroke(intersect(circle(ox, oy, 150), lambda x, y: max(ox + 30 - x, y - (oy - 30))), 2.0, WHITE, None, 0.12)
    c.stroke(intersect(circle(ox, oy, 226), lambda x, y: max(ox - x, y - oy)), 3.5, HUD_GOLD)
    return c


# --- combo magic, combo counter and blasts --------------------------------------------------------------

def magic_glow():
    """Full-screen glow of the combo magic (anchored at the bottom left): warm light from the edges."""
    w, h = 480, 800
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            d = min(x, w - 1 - x, y, h - 1 - y) / 120.0
            a = clamp01(1.0 - d)
            if y > h - 260:
                a = max(a, 0.85 * clamp01((y - (h - 260)) / 260.0) ** 1.5)
            if a > 0.0:
                c.blend(x, y, mix((255, 90, 20), (255, 210, 60), clamp01(y / float(h))), a * a * 0.8)
    return c


def magic_sparkle():
    c = Canvas(40, 40)
    c.fill(circle(20, 20, 12), (255, 200, 80), None, 0.35)
    c.fill(polygon(star_points(20, 20, 18, 4, 4, -90)), (255, 250, 210))
    c.fill(circle(20, 20, 4), WHITE)
    return c


def magic_streak():
    c = Canvas(480, 40)
    streak(c, 0, 240, 20, 10, (255, 210, 90), 0.7, 1.2)
    flip = Canvas(480, 40)
    streak(flip, 0, 240, 20, 10, (255, 210, 90), 0.7, 1.2)
    for y in range(40):
        for x in range(240):
            i = (y * 480 + x) * 4
            a = flip.px[i + 3]
            if a > 0.0:
                c.blend(479 - x, y, flip.px[i:i + 3], a)
    c.fill(box_sdf(240, 20, 200, 1.5, 1.5), WHITE, None, 0.7)
    return c


def magic_badge():
    """The "x2" sign of the combo magic, shown at 0.6 to 0.8 of its size."""
    c = Canvas(320, 220)
    burst = polygon(star_points(160, 110, 108, 84, 16))
    c.fill(lambda x, y: burst(x, y) - 4, (150, 40, 10))
    c.fill(burst, vertical((255, 150, 40), (220, 50, 20), 10, 210))
    c.fill(circle(160, 110, 80), (255, 200, 70), None, 0.3)
    draw_text(c, "X2", 160, 112, 86, vertical((255, 250, 180), (255, 190, 30), 70, 150), (120, 30, 0), 6.0, 0.8,
              1.2, ((3, 6), (60, 10, 0), 0.5), slant=0.1)
    return c


def fire_row(k):
    """Frame k (0-5) of the flames over the buckets while the scores are doubled."""
    w, h = 480, 150
    c = Canvas(w, h)
    t = k / 6.0 * 2 * math.pi
    for x in range(w):
        top = (h - 40 - 28 * (0.5 + 0.5 * math.sin(x * 0.045 + t))
               - 22 * (0.5 + 0.5 * math.sin(x * 0.11 - 2 * t + 1.3))
               - 12 * (0.5 + 0.5 * math.sin(x * 0.23 + 3 * t)))
        for y in range(max(0, int(top) - 1), h):
            u = clamp01((y + 0.5 - top) / (h - top))
            cov = clamp01(y + 0.5 - top + 0.5)
            col = mix((255, 80, 20), (255, 230, 120), u ** 0.7)
            c.blend(x, y, col, cov * (0.3 + 0.55 * u))
    return c


def combo_back():
    """The combo banner, centred on the banner's origin: drawn from 100 left of it to 64 right of it
    (the screen's edge while it stands)."""
    c = Canvas(200, 80)
    c.fill(box_sdf(83, 42, 81, 32, 22), (40, 10, 60), None, 0.4)
    c.fill(box_sdf(83, 40, 81, 32, 22), (255, 200, 60))
    c.fill(box_sdf(83, 40, 77, 28, 18), vertical((200, 60, 160), (120, 30, 110), 12, 68))
    c.fill(box_sdf(83, 24, 63, 6, 6), WHITE, None, 0.2)
    return c


def combo_word():
    """"COMBO", centred 27 right of the banner's origin: 68 wide, so it starts clear of the count."""
    c = Canvas(68, 40)
    draw_text(c, "COMBO", 34, 20, 17, vertical((255, 250, 180), (255, 190, 30), 11, 29), (110, 20, 70), 2.5, 0.7,
              1.0, squeeze=0.86)
    return c


def blast(k):
    """Frame k (0-6) of a bomb's blast."""
    c = Canvas(160, 160)
    t = (k + 1) / 7.0
    rnd = lcg(31)
    r = 20 + 55 * t
    c.fill(circle(80, 80, r), (255, 240, 170), None, 0.9 * (1 - t) ** 2)
    c.stroke(circle(80, 80, r), 10 * (1.1 - t), (255, 150, 40), None, 1.0 - 0.6 * t)
    for n in range(12):
        a = math.radians(30 * n + 12 * next(rnd))
        d = 10 + 62 * t * (0.75 + 0.25 * next(rnd))
        x, y = 80 + d * math.cos(a), 80 + d * math.sin(a)
        c.fill(circle(x, y, (9 + 4 * next(rnd)) * (1.15 - t)), (230, 110, 30) if n % 2 else (255, 210, 80), None,
               1.0 - 0.7 * t)
    if k >= 3:
        for n in range(6):
            a = math.radians(60 * n + 20)
            d = 40 * t
            c.fill(circle(80 + d * math.cos(a), 80 + d * math.sin(a), 18 * t), (140, 140, 150), None, 0.5 * (1.2 - t))
    return c


def lightning(k):
    """Frame k (0-5) of the bolt that clears a row, drawn across the board."""
    w, h = 480, 80
    c = Canvas(w, h)
    rnd = lcg(400 + k)
    pts = [(0.0, h / 2.0)]
    x = 0.0
    while x < w:
        x += 24 + 16 * next(rnd)
        pts.append((min(x, w), h / 2.0 + (next(rnd) - 0.5) * 44))
    bolt = polyline_sdf([pts])
    fade = 1.0 - 0.12 * k
    c.fill(lambda x, y: bolt(x, y) - 9, (120, 170, 255), None, 0.35 * fade)
    c.fill(lambda x, y: bolt(x, y) - 4.5, (170, 220, 255), None, 0.8 * fade)
    c.fill(lambda x, y: bolt(x, y) - 1.8, WHITE, None, fade)
    return c


def praise_word(text, top, low, edge):
    """The praise of a shot that took many balls (magic_0..4), about 300 wide."""
    w = int(text_width(text, 50, 0.75, 1.3)) + 40
    c = Canvas(w, 84)
    draw_text(c, text, w / 2.0, 42, 50, vertical(top, low, 20, 66), edge, 5.0, 0.75, 1.3,
              ((2, 4), (40, 20, 60), 0.45), slant=0.08)
    return c


PRAISE = [("CLEAR!", (230, 255, 240), (60, 200, 120), (20, 80, 40)),
          ("GOOD!", (255, 250, 190), (250, 190, 30), (130, 60, 10)),
          ("COOL!", (220, 245, 255), (60, 160, 240), (20, 50, 120)),
          ("GREAT!", (255, 230, 200), (250, 120, 40), (130, 30, 10)),
          ("EXCELLENT!", (255, 225, 250), (220, 80, 220), (90, 20, 90))]


def map_frames():
    # n_map_0.png: the board background of map type 0 (and of any type without a picture of its own).
    frames = [("mapMagic_0.png", magic_sparkle()), ("mapMagic_1.png", magic_streak()),
              ("mapMagic_2.png", magic_glow()), ("n_map_0.png", background(3))]
    frames += [("magic_%d.png" % k, praise_word(*PRAISE[k])) for k in range(5)]
    return frames


def map_sheet():
    if "map" not in _sheet_cache:
        _sheet_cache["map"] = pack_sheet(map_frames())
    return _sheet_cache["map"]


# The hopping critters of the mapType-1 boards: three kinds (a bunny, a chick, a frog), three
# frames each (crouch, push-off, stretch), drawn facing right (the game mirrors them to face left).
CRITTER_LOOKS = [((245, 240, 235), (240, 170, 180)), ((255, 215, 70), (245, 140, 40)),
                 ((110, 190, 90), (70, 140, 60))]


def critter(kind, frame):
    c = Canvas(56, 64)
    body, accent = CRITTER_LOOKS[kind]
    edge = mix(body, (0, 0, 0), 0.45)
    stretch = [0.0, 3.0, 6.0][frame]
    cy = 46 - stretch
    rx, ry = 17 - stretch * 0.6, 12 + stretch * 0.8
    c.fill(ellipse(28, 60, 16 - stretch, 3), (0, 0, 0), None, 0.25)  # shadow
    feet = [(18, 56), (36, 56)] if frame == 0 else [(16, 57 - stretch * 0.3), (38, 55)]
    for fx, fy in feet:
        c.fill(ellipse(fx, fy, 6, 3.5), edge)
        c.fill(ellipse(fx, fy - 0.5, 4.8, 2.5), accent)
    if kind == 0:  # long ears
        for ex, tilt in ((30, -4), (38, 3)):
            c.fill(lambda x, y, ex=ex, tilt=tilt: segment(ex, cy - 10, ex + tilt, cy - 28, 4.5)(x, y) - 1.2, edge)
            c.fill(segment(ex, cy - 10, ex + tilt, cy - 28, 4.5), body)
            c.fill(segment(ex, cy - 12, ex + tilt * 0.9, cy - 25, 2), accent)
    c.fill(lambda x, y: ellipse(28, cy, rx, ry)(x, y) - 1.5, edge)
    c.fill(ellipse(28, cy, rx, ry), shaded(body, 24, cy - 4, max(rx, ry)))
    if kind == 1:  # beak and wing
        c.fill(polygon([(42, cy - 3), (52, cy), (42, cy + 3)]), accent)
        c.fill(ellipse(24, cy + 2, 7, 5), mix(body, accent, 0.35))
    if kind == 2:  # eyes on top and a wide mouth
        for ex in (32, 40):
            c.fill(circle(ex, cy - ry + 1, 5.5), edge)
            c.fill(circle(ex, cy - ry + 1, 4.5), body)
        c.stroke(ellipse(38, cy + 3, 6, 2.5), 1.4, edge)
    eye_y = cy - ry + 1 if kind == 2 else cy - 4
    c.fill(circle(38 if kind != 2 else 40, eye_y, 2.4), INK)
    c.fill(circle(37.3 if kind != 2 else 39.3, eye_y - 0.8, 0.8), WHITE)
    if kind == 0:
        c.fill(circle(45, cy - 1, 1.8), accent)
    return c
