#!/usr/bin/env python3
"""Draws the game's placeholder art into Resources/.

    python3 tools/make_art.py [--out DIR]

Python 3 standard library only. Pictures are drawn with signed distance functions
(anti-aliased edges), written as RGBA PNGs with zlib, and the board backgrounds as
baseline JPEGs; every run writes the same bytes.

Written (paths under Resources/):
  pop/bubble_0.png        the ball sheet: 6 columns of 80 x 80 cells, one per ball kind
  map/line_in.png         the aim dots: six 12 x 12 cells (colours 0-4, then item balls)
  pop/bubble_b.png        the ceiling bar behind the anchor row
  pop/popback_2.png       the digits of the shots counter (29 x 35 each, "0" to "9")
  pop/pop_big_0..5.png    big balls (colours 0-4, 5 the special one); 6 its turning halo,
                          7 its shine; pop/xiaogui0.png the little ghost on it
  pop/pop_xuanwo_0..2.png the vortex overlay with three, two and one swallows left
  pop/bubble_2.png        ball-shaped mask of the shine that runs over a new ball
  pop/effect_0.png        the glow of the fire ball's trail
  spark.png               the shine itself
  mapbackImg/star_0.png   the marks over the top row
  map/map_gate_0..2.jpg   the board backgrounds of map types 1 to 3 (480 x 800)
  pop/pop.plist, pop.png  a sprite sheet of the board's frames: the launcher (popback_0, 1, 3),
                          big animals (pop_m_0, 1), the hub cap (pop_m_3), the smoke swirl (wu),
                          pop bursts (popboom_0..4), smoke puffs (wu_0..4), the panda's
                          animation (sm_0_0..2), a freed animal's heart (animal_0..6, life_4),
                          the hopping critters (hd_K_0..2 for kinds 0-2)
  fengmian/z_back_0.jpg   the cover (480 x 800); z_back_1.png the sign shown until the start
                          button (start.png) comes
  kefu/                   the service and about buttons, the opt-in box, its tick and caption
  cloud/cloud_0..1.png    the big clouds that close over the cover and open over the map
  loading/loading_0..4    the loading screen: backdrop, bar slot, bar (338 x 31), board, glass
  mapbackImg/m_K_0, m_K_1 the five buckets (back and front), m_num_0_K their scores,
                          m_magic_0..5 the sparkle of a landing, m_m_0..5 the flames of double scores
  mapbackImg/ui_*, item_*, pause_*  the board's HUD, item buttons and pause fan
  newgameready/ready_*    the READY intro: band, streaks, word and stars
  newgamefinish/          the result dialog (newgamefinish.plist + .png, finish_8, 13, 18, 19);
                          newShopUi/new_0.png its OK button
  map/map.plist, map.png  the combo magic's sparkle, streak and glow (map/mapMagic_3.png its sign),
                          the praise words magic_0..4; n_map_0.png the board background of map
                          type 0 (and of unknown types)
  newShopUi/              the board's help page and close button, the leave-level page's pictures
                          (its panel and buttons are the map's exit page's), the continue page and
                          its buttons
  hit/hit_0..2.png        the combo counter; pop/boom_0..6 a bomb's blast; magic/shandian_0..6 the
                          row-clearing bolt
  teach/teach.plist, .png the tutorial card, its OK button and the panels' captions (teach_t_0..7);
                          teach/teach_t_8.png one more caption; newShopUi/new_1.png the item note;
                          test_rect.png the spotlight's stencil (its hand is the map's, in newchoosemap.plist)
  number/*.png            digit strips named by their cell size; number/t_num.png the bucket
                          scores, q_num.png the scores of popped balls
  newchoosemap/           the level map: map_back.jpg (one tile of ten levels on their path),
                          cloud.png (the top clouds), map_n_0.png (level digits) and the sheet
                          newchoosemap.plist (level frames, stars, badge, sparks, light, hand)
  newchoosemapUi/         the map's HUD: life and diamond counters, round buttons, item bar and
                          icons, refill timer, the flying heart
  newgamestart/           the level-start dialog: panel, goal plate, ribbon, start and close
                          buttons, light, goal pictures mode_0..4
  newShopUi/libao_12, huodong_2, tuichu_0..2  the map's exit page
  bmagic/, a few others    pictures the cover and the map load that no screen draws: a small plate
                          each (UNSHOWN)
  (art_earlier.py)        the earlier board's pictures and particle files, listed there
  (art_shop.py)           the map's shop, settings page and hint pages, listed there
  (art_earlier_dialogs.py) the earlier board's dialogs and its match and finish effects
  (art_earlier_screens.py) the earlier map's, pre-level screen's and earlier cover's pictures, the
                          channel card and the test scenes' backdrop, listed there
"""

import argparse
import math
import os
import struct
import sys
import zlib

import art_earlier
import art_shop
import art_earlier_dialogs
import art_earlier_screens

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# --- colours of the five ball kinds and their symbols -----------------------------------------
# Hues far apart and lightness apart too, so they stay apart for colour-blind players;
# each colour also carries its own symbol.
BALL_COLOURS = [
    (226, 60, 50),     # 0 red, circle
    (250, 200, 40),    # 1 yellow, triangle
    (70, 180, 80),     # 2 green, square
    (50, 120, 230),    # 3 blue, diamond
    (165, 80, 205),    # 4 purple, star
]
SYMBOLS = ["circle", "triangle", "square", "diamond", "star"]
WHITE = (255, 255, 255)
INK = (30, 30, 40)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


# --- canvas -------------------------------------------------------------------------------------

class Canvas:
    """Straight-alpha RGBA floats (0-255 colour, 0-1 alpha), y down from the top left."""

    def __init__(self, w, h, colour=None):
        self.w, self.h = w, h
        if colour is None:
            self.px = [0.0, 0.0, 0.0, 0.0] * (w * h)
        else:
            r, g, b = colour
            self.px = [float(r), float(g), float(b), 1.0] * (w * h)

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0:
            return
        i = (y * self.w + x) * 4
        p = self.px
        da = p[i + 3]
        oa = alpha + da * (1.0 - alpha)
        if oa <= 0.0:
            return
        k = da * (1.0 - alpha)
        p[i] = (colour[0] * alpha + p[i] * k) / oa
        p[i + 1] = (colour[1] * alpha + p[i + 1] * k) / oa
        p[i + 2] = (colour[2] * alpha + p[i + 2] * k) / oa
        p[i + 3] = oa

    def fill(self, sdf, paint, box=None, opacity=1.0):
        """Fills the shape sdf (< 0 inside, in pixels) with a colour or a function (x, y) -> colour."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        flat = not callable(paint)
        for y in range(y0, y1):
            fy = y + 0.5
            for x in range(x0, x1):
                fx = x + 0.5
                cov = clamp01(0.5 - sdf(fx, fy)) * opacity
                if cov > 0.0:
                    self.blend(x, y, paint if flat else paint(fx, fy), cov)

    def stroke(self, sdf, width, paint, box=None, opacity=1.0):
        half = width / 2.0
        self.fill(lambda x, y: abs(sdf(x, y)) - half, paint, box, opacity)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                i = (y * other.w + x) * 4
                a = other.px[i + 3]
                if a > 0.0 and 0 <= ox + x < self.w and 0 <= oy + y < self.h:
                    self.blend(ox + x, oy + y, other.px[i:i + 3], a)

    def rgba_bytes(self):
        out = bytearray(self.w * self.h * 4)
        p = self.px
        for i in range(0, len(p), 4):
            out[i] = int(round(clamp01(p[i] / 255.0) * 255))
            out[i + 1] = int(round(clamp01(p[i + 1] / 255.0) * 255))
            out[i + 2] = int(round(clamp01(p[i + 2] / 255.0) * 255))
            out[i + 3] = int(round(clamp01(p[i + 3]) * 255))
        return bytes(out)


# --- shapes (signed distance functions) --------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # A good enough distance for soft shapes: scaled circle distance.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def box_sdf(cx, cy, hw, hh, radius=0.0):
    def f(x, y):
        dx = abs(x - cx) - hw + radius
        dy = abs(y - cy) - hh + radius
        out = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return out + min(max(dx, dy), 0.0) - radius
    return f


def segment(ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    ll = vx * vx + vy * vy or 1e-9

    def f(x, y):
        t = clamp01(((x - ax) * vx + (y - ay) * vy) / ll)
        return math.hypot(x - ax - vx * t, y - ay - vy * t) - r
    return f


def polygon(points):
    n = len(points)

    def f(x, y):
        d = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            ll = vx * vx + vy * vy or 1e-9
            t = clamp01(((x - ax) * vx + (y - ay) * vy) / ll)
            d = min(d, math.hypot(x - ax - vx * t, y - ay - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (by - ay):
                inside = not inside
        return -d if inside else d
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def regular(cx, cy, r, n, rot=-90.0):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * k / n)),
             cy + r * math.sin(math.radians(rot + 360.0 * k / n))) for k in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def symbol_sdf(kind, cx, cy, s):
    """The symbol of a colour, about 2 s across."""
    if kind == "circle":
        return subtract(circle(cx, cy, s * 0.85), circle(cx, cy, s * 0.42))
    if kind == "triangle":
        return polygon(regular(cx, cy + s * 0.12, s * 1.05, 3))
    if kind == "square":
        return box_sdf(cx, cy, s * 0.72, s * 0.72, s * 0.12)
    if kind == "diamond":
        return polygon([(cx, cy - s), (cx + s * 0.8, cy), (cx, cy + s), (cx - s * 0.8, cy)])
    return polygon(star_points(cx, cy, s * 1.05, s * 0.45))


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
    art_earlier.ball_cells(sys.modules[__name__], c, cell)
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


def pack_sheet(frames, width=512, pad=2, first_fit=False):
    """Shelf-packs the frames; returns (sheet canvas, [(name, x, y, w, h)]).

    With first_fit a frame goes on the first shelf with room left for it
    rather than always on the last one, which keeps a sheet of a few large
    frames within 1024 texels a side."""
    order = sorted(range(len(frames)), key=lambda i: (-frames[i][1].h, frames[i][0]))
    x = y = shelf = 0
    places = {}
    shelves = []  # [y, height, next x] of each shelf, for first_fit
    for i in order:
        pic = frames[i][1]
        if first_fit:
            for s in shelves:
                if s[2] + pic.w <= width and pic.h <= s[1]:
                    places[i] = (s[2], s[0])
                    s[2] += pic.w + pad
                    break
            else:
                sy = shelves[-1][0] + shelves[-1][1] + pad if shelves else 0
                shelves.append([sy, pic.h, pic.w + pad])
                places[i] = (0, sy)
            continue
        if x + pic.w > width:
            x, y, shelf = 0, y + shelf + pad, 0
        places[i] = (x, y)
        x += pic.w + pad
        shelf = max(shelf, pic.h)
    height = shelves[-1][0] + shelves[-1][1] if first_fit else y + shelf
    height = 1 << (height - 1).bit_length()
    sheet = Canvas(width, height)
    out = []
    for i, (name, pic) in enumerate(frames):
        px, py = places[i]
        sheet.paste(pic, px, py)
        out.append((name, px, py, pic.w, pic.h))
    return sheet, out


def plist_bytes(entries, size, texture):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for name, x, y, w, h in sorted(entries):
        lines += ["    <key>%s</key>" % name, "    <dict>",
                  "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                  "      <key>offset</key><string>{0,0}</string>",
                  "      <key>rotated</key><false/>",
                  "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>" % (w, h),
                  "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h),
                  "    </dict>"]
    lines += ["  </dict>", "  <key>metadata</key>", "  <dict>",
              "    <key>format</key><integer>2</integer>",
              "    <key>size</key><string>{%d,%d}</string>" % size,
              "    <key>textureFileName</key><string>%s</string>" % texture,
              "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines).encode("ascii")


_sheet_cache = {}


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


# --- lettering -----------------------------------------------------------------------------------------
# A rounded stroke font: every glyph is a few polylines on a 4 x 6 grid (y down), drawn with
# round caps, so that thick strokes read as soft, bubbly letters.

def arc_points(cx, cy, rx, ry, a0, a1, n=10):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


GLYPHS = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.8, 4), (3.2, 4)]],
    "B": [[(0, 3), (0, 0), (2.4, 0)] + arc_points(2.4, 1.5, 1.3, 1.5, -90, 90, 6) + [(0, 3)],
          [(0, 3), (0, 6), (2.5, 6)] + arc_points(2.5, 4.5, 1.5, 1.5, 90, -90, 6)],
    "C": [arc_points(2.1, 3, 2.0, 3.0, -50, -310, 14)],
    "D": [[(0, 0), (0, 6), (1.6, 6)] + arc_points(1.6, 3, 2.4, 3.0, 90, -90, 10) + [(0, 0)]],
    "E": [[(3.8, 0), (0, 0), (0, 6), (3.8, 6)], [(0, 3), (3, 3)]],
    "F": [[(3.8, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [arc_points(2.1, 3, 2.0, 3.0, -50, -360, 16) + [(2.3, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 4.2)] + arc_points(2.2, 4.2, 1.8, 1.8, 0, 180, 8)],
    "K": [[(0, 0), (0, 6)], [(3.9, 0), (0, 3.8)], [(1.4, 2.5), (4, 6)]],
    "L": [[(0, 0), (0, 6), (3.8, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.6), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [arc_points(2, 3, 2.1, 3.0, 0, 360, 20)],
    "P": [[(0, 6), (0, 0), (2.4, 0)] + arc_points(2.4, 1.6, 1.6, 1.6, -90, 90, 8) + [(0, 3.2)]],
    "Q": [arc_points(2, 3, 2.1, 3.0, 0, 360, 20), [(2.6, 4.4), (4.1, 6.2)]],
    "R": [[(0, 6), (0, 0), (2.4, 0)] + arc_points(2.4, 1.6, 1.6, 1.6, -90, 90, 8) + [(0, 3.2)],
          [(2.0, 3.2), (4, 6)]],
    "S": [arc_points(2, 1.5, 1.8, 1.5, -20, -270, 8) + arc_points(2, 4.5, 1.9, 1.5, -90, 150, 9)],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 4.1)] + arc_points(2, 4.1, 2.0, 1.9, 180, 0, 10) + [(4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.4), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [arc_points(2, 3, 1.9, 3.0, 0, 360, 20)],
    "1": [[(0.9, 1.2), (2.3, 0), (2.3, 6)], [(0.9, 6), (3.7, 6)]],
    "2": [arc_points(2, 1.8, 1.8, 1.8, 200, 360, 8) + [(3.7, 2.6), (0.1, 6), (3.9, 6)]],
    "3": [arc_points(2, 1.5, 1.7, 1.5, 200, 450, 10) + arc_points(2, 4.5, 1.9, 1.5, -90, 160, 10)],
    "4": [[(3, 6), (3, 0), (0, 4.2), (4, 4.2)]],
    "5": [[(3.7, 0), (0.4, 0), (0.2, 2.9)] + arc_points(2, 4.2, 1.9, 1.8, -120, 150, 12)],
    "6": [arc_points(2, 3, 1.9, 3.0, -60, -180, 6) + arc_points(2, 4.2, 1.9, 1.8, 180, 540, 18)],
    "7": [[(0, 0), (4, 0), (1.6, 6)]],
    "8": [arc_points(2, 1.5, 1.6, 1.5, 90, 450, 16), arc_points(2, 4.4, 1.95, 1.6, -90, 270, 18)],
    "9": [[(4 - x, 6 - y) for x, y in arc_points(2, 3, 1.9, 3.0, -60, -180, 6)
           + arc_points(2, 4.2, 1.9, 1.8, 180, 540, 18)]],
    ".": [[(1, 6), (1, 6)]],
    "!": [[(1, 0), (1, 3.8)], [(1, 6), (1, 6)]],
    "-": [[(0.3, 3.2), (3.2, 3.2)]],
    "+": [[(0.2, 3.2), (3.8, 3.2)], [(2, 1.4), (2, 5.0)]],
    "/": [[(3.2, 0), (0.8, 6)]],
    ":": [[(1, 2), (1, 2)], [(1, 5.5), (1, 5.5)]],
}
GLYPH_WIDTH = {".": 2.0, "!": 2.0, ":": 2.0, "1": 4.0, "I": 4.0, " ": 2.5}


def polyline_sdf(lines):
    """Distance to a set of polylines (no radius)."""
    segs = []
    for pts in lines:
        if len(pts) == 1:
            pts = pts * 2
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            vx, vy = bx - ax, by - ay
            segs.append((ax, ay, vx, vy, vx * vx + vy * vy or 1e-9))

    def f(x, y):
        best = 1e9
        for ax, ay, vx, vy, ll in segs:
            t = ((x - ax) * vx + (y - ay) * vy) / ll
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            dx, dy = x - ax - vx * t, y - ay - vy * t
            d = dx * dx + dy * dy
            if d < best:
                best = d
        return math.sqrt(best)
    return f


def text_width(text, height, weight=0.55, spacing=1.5, squeeze=1.0):
    u = height / 6.0
    return (sum((GLYPH_WIDTH.get(ch, 4.0) + spacing) * u * squeeze for ch in text) - spacing * u * squeeze
            + 2 * weight * u)


def text_glyphs(text, cx, cy, height, weight=0.55, spacing=1.5, slant=0.0, squeeze=1.0):
    """[(sdf, box)] of each glyph of text centred on (cx, cy); height is the cap height in pixels,
    weight the stroke radius in grid units (the strokes stand out by weight beyond the grid) and
    squeeze narrows the letters."""
    u = height / 6.0
    ux = u * squeeze
    x = cx - text_width(text, height, weight, spacing, squeeze) / 2.0 + weight * u
    top = cy - height / 2.0
    out = []
    for ch in text:
        adv = GLYPH_WIDTH.get(ch, 4.0)
        if ch in GLYPHS:
            lines = [[(x + (px + (6 - py) * slant) * ux, top + py * u) for px, py in pts] for pts in GLYPHS[ch]]
            d = polyline_sdf(lines)
            r = weight * u
            pad = r + 4 + height * 0.3
            xs = [p[0] for pts in lines for p in pts]
            box = (min(xs) - pad, top - pad, max(xs) + pad, top + height + pad)
            out.append((lambda px, py, d=d, r=r: d(px, py) - r, box))
        x += (adv + spacing) * ux
    return out


def draw_text(c, text, cx, cy, height, paint, edge=None, edge_width=3.0, weight=0.55, spacing=1.5,
              shadow=None, slant=0.0, squeeze=1.0):
    """Lettering with an optional outline and a drop shadow (offset, colour, opacity); paint is a
    colour, a paint function (x, y) -> colour, or a list of colours taken glyph by glyph."""
    glyphs = text_glyphs(text, cx, cy, height, weight, spacing, slant, squeeze)
    if shadow:
        (sx, sy), colour, alpha = shadow
        for sdf, (x0, y0, x1, y1) in glyphs:
            c.fill(lambda x, y, sdf=sdf: sdf(x - sx, y - sy) - edge_width, colour,
                   (x0 + sx, y0 + sy, x1 + sx, y1 + sy), alpha)
    if edge:
        for sdf, box in glyphs:
            c.fill(lambda x, y, sdf=sdf: sdf(x, y) - edge_width, edge, box)
    for k, (sdf, box) in enumerate(glyphs):
        c.fill(sdf, paint[k % len(paint)] if isinstance(paint, list) else paint, box)


def vertical(top_colour, low_colour, y0, y1):
    """Paint: a top-to-bottom gradient between y0 and y1."""
    return lambda x, y: mix(top_colour, low_colour, clamp01((y - y0) / float(y1 - y0)))


def button_plate(c, cx, cy, hw, hh, base, radius=None, rim=WHITE):
    """A glossy rounded plate: dark outline, body shaded from light to base, a soft top shine."""
    radius = hh if radius is None else radius
    c.fill(box_sdf(cx, cy + 3, hw, hh, radius), mix(base, (0, 0, 0), 0.6), None, 0.55)
    c.fill(box_sdf(cx, cy, hw, hh, radius), mix(base, (0, 0, 0), 0.5))
    c.fill(box_sdf(cx, cy, hw - 2.5, hh - 2.5, radius - 2.5),
           vertical(mix(base, WHITE, 0.35), mix(base, (0, 0, 0), 0.12), cy - hh, cy + hh))
    c.stroke(box_sdf(cx, cy, hw - 4.5, hh - 4.5, radius - 4.5), 1.5, rim, None, 0.35)
    c.fill(box_sdf(cx, cy - hh * 0.45, hw - hh * 0.35, hh * 0.3, hh * 0.3), WHITE, None, 0.28)


# --- the cover (fengmian/, kefu/) ----------------------------------------------------------------------

def lcg(seed):
    """The little deterministic random source of the pictures: yields fractions in [0, 1)."""
    while True:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        yield seed / float(0x80000000)


def cloud_sdf(cx, cy, w, h):
    """A fluffy cloud about w x h around (cx, cy): a flat base with round puffs on top."""
    puffs = [(-0.30, 0.10, 0.26), (-0.08, -0.12, 0.34), (0.20, -0.02, 0.30), (0.36, 0.16, 0.20),
             (-0.40, 0.24, 0.17), (0.02, 0.22, 0.30)]
    shapes = [circle(cx + dx * w, cy + dy * h * 1.55, r * h * 1.2) for dx, dy, r in puffs]
    shapes.append(box_sdf(cx, cy + h * 0.28, w * 0.42, h * 0.2, h * 0.2))
    return union(*shapes)


def soft_cloud(c, cx, cy, w, h, opacity=1.0, soft=1.0):
    shape = cloud_sdf(cx, cy, w, h)
    top, low = WHITE, (214, 228, 242)
    box = (cx - w * 0.62, cy - h * 0.72, cx + w * 0.62, cy + h * 0.62)
    c.fill(lambda x, y: shape(x, y) / soft, vertical(top, low, cy - h * 0.5, cy + h * 0.5), box, opacity)


def bubble(c, cx, cy, r, tint, opacity=1.0):
    """A floating soap bubble: a faint tinted body, a bright rim and a shine."""
    box = (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2)
    c.fill(circle(cx, cy, r), mix(tint, WHITE, 0.6), box, 0.18 * opacity)
    c.stroke(circle(cx, cy, r - 1.2), max(1.5, r * 0.09), mix(tint, WHITE, 0.4), box, 0.75 * opacity)
    c.fill(ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.28, r * 0.15), WHITE, box, 0.8 * opacity)


def cover_back():
    w, h = 480, 800
    sky_top, sky_low = (70, 150, 230), (190, 230, 250)
    c = Canvas(w, h, sky_top)
    for y in range(h):
        col = mix(sky_top, sky_low, clamp01(y / 640.0))
        for x in range(w):
            i = (y * w + x) * 4
            c.px[i], c.px[i + 1], c.px[i + 2] = col
    # Soft rays of light behind the title.
    ox, oy = 240, 250
    for y in range(0, 640):
        for x in range(w):
            a = math.degrees(math.atan2(y - oy, x - ox)) + 180.0
            band = 0.5 + 0.5 * math.cos(math.radians(a * 12))
            d = math.hypot(x - ox, y - oy)
            k = band * 0.16 * clamp01(1.0 - d / 620.0) * clamp01(d / 60.0)
            if k > 0.004:
                c.blend(x, y, (255, 250, 220), k)
    for cx, cy, cw, ch in ((70, 420, 170, 70), (410, 380, 190, 74), (330, 520, 150, 56), (110, 90, 160, 60),
                           (430, 150, 120, 48)):
        soft_cloud(c, cx, cy, cw, ch, 0.9, 2.0)
    for top, col, amp, freq, phase in ((590, (150, 210, 120), 20, 0.013, 0.8), (655, (110, 185, 95), 16, 0.018, 2.4),
                                       (725, (80, 155, 80), 12, 0.023, 4.1)):
        hills(c, top, col, amp, freq, phase)
    # Bubbles rising over the sky.
    rnd = lcg(2024)
    for _ in range(22):
        x, y, r, k = next(rnd) * w, 330 + next(rnd) * 300, 6 + next(rnd) * 16, int(next(rnd) * 5)
        if abs(x - 240) < 90 and y > 540:
            continue
        bubble(c, x, y, r, BALL_COLOURS[k], 0.9)
    # A heap of balls on the hills, either side of the start button.
    for ox_, oy_, kind in ((-8, 650, 0), (62, 660, 3), (26, 596, 1), (-30, 600, 4), (410, 650, 2), (345, 664, 4),
                           (380, 598, 0), (440, 596, 1)):
        if kind % 2 == 0:
            animal_colour_ball(c, ox_, oy_, kind)
        else:
            colour_ball(c, ox_, oy_, kind)
    # The title.
    draw_text(c, "BUBBLE", 240, 190, 78, [BALL_COLOURS[k] for k in (0, 1, 2, 3, 4, 0)], WHITE, 6.0, 0.75, 1.3,
              ((0, 7), (20, 50, 110), 0.45))
    for sdf, box in text_glyphs("BUBBLE", 240, 190, 78, 0.75, 1.3):
        x0, y0, x1, y1 = box
        c.fill(intersect(sdf, lambda x, y: y - (y0 + (y1 - y0) * 0.42)), WHITE, box, 0.3)
    draw_text(c, "SHOOTER", 240, 290, 40, WHITE, (30, 80, 170), 5.0, 0.7, 1.6, ((0, 5), (20, 50, 110), 0.4))
    return c


def loading_sign():
    """Shown where the start button comes, until it comes."""
    c = Canvas(260, 64)
    c.fill(box_sdf(130, 33, 126, 28, 28), (20, 40, 80), None, 0.45)
    c.fill(box_sdf(130, 31, 124, 27, 27), (255, 255, 255), None, 0.25)
    draw_text(c, "LOADING", 118, 32, 22, WHITE, (30, 80, 170), 3.0, 0.7, 1.5)
    for k in range(3):
        c.fill(circle(202 + 12 * k, 42, 4.0), BALL_COLOURS[k + 1])
        c.stroke(circle(202 + 12 * k, 42, 4.0), 1.5, (30, 80, 170))
    return c


def start_button():
    c = Canvas(224, 96)
    button_plate(c, 112, 46, 104, 40, (70, 185, 70))
    draw_text(c, "START", 112, 45, 36, WHITE, (30, 100, 30), 4.0, 0.72, 1.4, ((0, 3), (20, 70, 20), 0.5))
    return c


def service_button():
    """The customer-service button: a round blue button with a speech bubble, as big as the map's
    other round buttons (64)."""
    c, m = round_button(64, (50, 120, 230))
    speech = union(ellipse(m, m - 2, 16, 12), polygon([(m - 9, m + 5), (m - 12, m + 16), (m, m + 8)]))
    c.fill(lambda x, y: speech(x, y) - 2, (20, 50, 110))
    c.fill(speech, WHITE)
    for k in (-1, 0, 1):
        c.fill(circle(m + 7 * k, m - 2, 2.4), (50, 120, 230))
    return c


def check_box():
    c = Canvas(34, 34)
    c.fill(box_sdf(17, 18, 14, 14, 5), (20, 40, 60), None, 0.5)
    c.fill(box_sdf(17, 17, 14, 14, 5), (60, 90, 120))
    c.fill(box_sdf(17, 17, 11.5, 11.5, 3.5), vertical((235, 240, 245), WHITE, 5, 29))
    return c


def check_tick():
    c = Canvas(34, 34)
    tick = polyline_sdf([[(9, 17), (15, 24), (27, 8)]])
    c.fill(lambda x, y: tick(x, y) - 5.0, (20, 90, 30))
    c.fill(lambda x, y: tick(x, y) - 3.0, (80, 200, 70))
    return c


def opt_in_caption():
    """The caption beside the opt-in box; the box sits over its left end."""
    c = Canvas(300, 40)
    c.fill(box_sdf(152, 20, 146, 15, 15), (20, 40, 70), None, 0.55)
    draw_text(c, "SEND ME GAME NEWS BY SMS", 160, 20, 12, WHITE, None, 0, 0.6, 1.4)
    return c


def cover_cloud(kind):
    """The big clouds that close over the cover and open over the map; kind 1 is the bigger.
    A puffy outline filled white to pale blue, its lower part a shade bluer."""
    w, h = (400, 250) if kind == 0 else (430, 270)
    c = Canvas(w, h)
    rnd = lcg(77 + kind)
    parts = [box_sdf(w * 0.5, h * 0.66, w * 0.34, h * 0.14, h * 0.12)]
    for fx, fy, fr in ((0.22, 0.52, 0.23), (0.36, 0.40, 0.31), (0.54, 0.36, 0.35),
                       (0.71, 0.45, 0.27), (0.84, 0.58, 0.19), (0.15, 0.64, 0.17)):
        jitter = (next(rnd) - 0.5) * 0.04
        parts.append(circle(w * (fx + jitter), h * fy, h * fr))
    for k in range(5):
        parts.append(circle(w * (0.24 + 0.13 * k), h * (0.77 + 0.02 * (k % 2)), h * (0.12 + 0.03 * next(rnd))))
    shape = union(*parts)
    low = (196, 214, 238)
    c.fill(lambda x, y: shape(x, y) / 2.0, vertical(WHITE, low, h * 0.1, h * 0.92))
    wave = lambda x, y: (h * 0.68 + h * 0.035 * math.sin(x / w * 14.0 + kind)) - y
    c.fill(intersect(shape, lambda x, y: wave(x, y) / 3.0), (178, 200, 232), None, 0.45)
    c.stroke(lambda x, y: shape(x, y) + 1.5, 2.0, (160, 185, 222), None, 0.5)
    c.fill(lambda x, y: ellipse(w * 0.47, h * 0.36, w * 0.14, h * 0.1)(x, y) / 10.0, WHITE, None, 0.6)
    return c


# --- the loading screen (loading/) ---------------------------------------------------------------------
# The bar (loading_2) is 338 x 31 and grows from x 71 at y 291; its slot (loading_1) and glass
# (loading_4) are centred at (240, 290) and the board behind them (loading_3) at (240, 260).

def loading_back():
    w, h = 480, 800
    top, low = (90, 70, 160), (240, 160, 190)
    c = Canvas(w, h, top)
    for y in range(h):
        col = mix(top, low, clamp01(y / 800.0))
        for x in range(w):
            i = (y * w + x) * 4
            c.px[i], c.px[i + 1], c.px[i + 2] = col
    for y in range(160, 640):
        for x in range(w):
            d = math.hypot(x - 240, y - 400) / 240.0
            if d < 1.0:
                c.blend(x, y, (255, 230, 210), 0.35 * (1.0 - d) ** 2)
    rnd = lcg(99)
    for _ in range(26):
        x, y, r, k = next(rnd) * w, next(rnd) * h, 8 + next(rnd) * 30, int(next(rnd) * 5)
        bubble(c, x, y, r, BALL_COLOURS[k], 0.8)
    for _ in range(40):
        x, y, r = next(rnd) * w, next(rnd) * h, 1.0 + next(rnd) * 1.6
        c.fill(circle(x, y, r), WHITE, (x - 4, y - 4, x + 4, y + 4), 0.8)
    for top_, col, amp, freq, phase in ((690, (120, 80, 150), 18, 0.014, 1.2), (740, (90, 60, 125), 12, 0.02, 3.3)):
        hills(c, top_, col, amp, freq, phase)
    return c


def loading_board():
    c = Canvas(420, 132)
    c.fill(box_sdf(210, 70, 204, 58, 26), (40, 20, 60), None, 0.4)
    c.fill(box_sdf(210, 64, 204, 58, 26), (120, 78, 45))
    c.fill(box_sdf(210, 64, 199, 53, 22), vertical((250, 240, 225), (235, 215, 190), 10, 118))
    c.stroke(box_sdf(210, 64, 195, 49, 19), 1.5, (200, 170, 130), None, 0.6)
    draw_text(c, "LOADING...", 210, 99, 22, (120, 78, 45), WHITE, 3.0, 0.65, 1.4)
    return c


def loading_slot():
    c = Canvas(356, 43)
    c.fill(box_sdf(178, 21.5, 177, 20.5, 20.5), (70, 45, 30))
    c.fill(box_sdf(178, 22.5, 172, 16.5, 16.5), vertical((40, 25, 20), (90, 65, 50), 6, 39))
    return c


def loading_bar():
    c = Canvas(338, 31)
    green, light = (70, 185, 70), (150, 225, 110)

    def stripes(x, y):
        band = ((x + y) % 24.0) < 12.0
        col = light if band else green
        return mix(mix(col, WHITE, 0.25), mix(col, (0, 0, 0), 0.2), clamp01(y / 31.0))
    c.fill(box_sdf(169, 15.5, 169, 15.5, 15.5), stripes)
    return c


def loading_glass():
    c = Canvas(356, 43)
    c.fill(box_sdf(178, 13.5, 160, 5.5, 5.5), WHITE, None, 0.35)
    c.stroke(box_sdf(178, 21.5, 175, 18.5, 18.5), 3.0, (150, 105, 65))
    c.stroke(box_sdf(178, 21.5, 177, 20.5, 20.5), 1.5, (60, 38, 25))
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


def digit_atlas(w, h, colour, edge, weight=0.62, edge_width=2.5, ink=None, fill=False):
    """Ten digit cells of w x h, "0" first, for the digit labels; ink, when given, is the width a
    glyph may take (with its outline) in its cell, leaving the rest as space between digits. A
    glyph takes the cell's height and as much of its width as it can without widening its usual
    shape; with fill, a cell wider than that gets bold wide glyphs that fill it, so that the digits
    of a number stand as close together as in a narrow cell."""
    c = Canvas(w * 10, h)

    def fit(weight):
        height = (h - 2 * edge_width - 2) / (1.0 + weight / 3.0)
        u = height / 6.0
        return height, (((w if ink is None else ink) - 2 * edge_width - 2) / u - 2 * weight) / 4.0
    height, squeeze = fit(weight)
    if fill and squeeze > 1.0:
        weight = max(weight, 0.85)
        height, squeeze = fit(weight)
    squeeze = squeeze if fill else min(1.0, squeeze)
    for k in range(10):
        draw_text(c, str(k), k * w + w / 2.0, h / 2.0, height, colour, edge, edge_width, weight, 1.0,
                  squeeze=squeeze)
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


def resample_into(src, w, h, x, y, iw, ih):
    """A w x h canvas holding src resampled to iw x ih with its top left corner at (x, y)."""
    c = Canvas(w, h)
    c.paste(resample(src, iw, ih), x, y)
    return c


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


def close_button():
    c = Canvas(64, 64)
    c.fill(circle(32, 34, 28), (60, 10, 10), None, 0.4)
    c.fill(circle(32, 32, 28), (150, 30, 30))
    c.fill(circle(32, 32, 24), vertical((250, 110, 100), (210, 40, 40), 8, 56))
    cross = union(segment(22, 22, 42, 42, 4.5), segment(42, 22, 22, 42, 4.5))
    c.fill(cross, WHITE)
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


# The digit strips named by their cell size; (cell w, h, colour, edge).
NUMBER_STRIPS = {
    "number_10x15": (10, 15, WHITE, (40, 60, 110)), "number_12x20": (12, 20, (255, 220, 60), (150, 60, 10)),
    "number_17x31": (17, 31, WHITE, (40, 60, 110)), "number_17x31_w": (17, 31, WHITE, (60, 60, 80)),
    "number_19x28": (19, 28, (255, 220, 60), (150, 60, 10)), "number_20x19": (20, 19, WHITE, (40, 60, 110)),
    "number_26x25": (26, 25, (255, 220, 60), (150, 60, 10)), "number_37x37": (37, 37, (255, 220, 60), (150, 60, 10)),
    "number_9x16": (9, 16, WHITE, (40, 60, 110)), "number_hit_26x25": (26, 25, (255, 240, 120), (110, 20, 70)),
    "number_ready_10x14": (10, 14, WHITE, (120, 78, 45)), "number_ready_27x26": (27, 26, WHITE, (120, 78, 45)),
    "number_tilihuifu_12x13": (12, 13, WHITE, (150, 20, 40)), "num_item_12x13": (12, 13, WHITE, (150, 20, 40)),
}


# --- PNG ---------------------------------------------------------------------------------------------

def png_bytes(canvas):
    raw = canvas.rgba_bytes()
    stride = canvas.w * 4
    rows = b"".join(b"\x00" + raw[y * stride:(y + 1) * stride] for y in range(canvas.h))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    ihdr = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


# --- baseline JPEG ---------------------------------------------------------------------------------------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34,
          27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37,
          44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
Q_LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57,
          69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64,
          81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
Q_CHROMA = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
            99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
# The usual Huffman tables: code counts per length 1-16, then the symbols.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01 02 03 00 04 11 05 12 21 31 41 06 13 51 61 07 22 71 14 32 81 91 a1 08 23 42 b1 c1 15 52 d1 f0"
    "24 33 62 72 82 09 0a 16 17 18 19 1a 25 26 27 28 29 2a 34 35 36 37 38 39 3a 43 44 45 46 47 48 49"
    "4a 53 54 55 56 57 58 59 5a 63 64 65 66 67 68 69 6a 73 74 75 76 77 78 79 7a 83 84 85 86 87 88 89"
    "8a 92 93 94 95 96 97 98 99 9a a2 a3 a4 a5 a6 a7 a8 a9 aa b2 b3 b4 b5 b6 b7 b8 b9 ba c2 c3 c4 c5"
    "c6 c7 c8 c9 ca d2 d3 d4 d5 d6 d7 d8 d9 da e1 e2 e3 e4 e5 e6 e7 e8 e9 ea f1 f2 f3 f4 f5 f6 f7 f8"
    "f9 fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "00 01 02 03 11 04 05 21 31 06 12 41 51 07 61 71 13 22 32 81 08 14 42 91 a1 b1 c1 09 23 33 52 f0"
    "15 62 72 d1 0a 16 24 34 e1 25 f1 17 18 19 1a 26 27 28 29 2a 35 36 37 38 39 3a 43 44 45 46 47 48"
    "49 4a 53 54 55 56 57 58 59 5a 63 64 65 66 67 68 69 6a 73 74 75 76 77 78 79 7a 82 83 84 85 86 87"
    "88 89 8a 92 93 94 95 96 97 98 99 9a a2 a3 a4 a5 a6 a7 a8 a9 aa b2 b3 b4 b5 b6 b7 b8 b9 ba c2 c3"
    "c4 c5 c6 c7 c8 c9 ca d2 d3 d4 d5 d6 d7 d8 d9 da e2 e3 e4 e5 e6 e7 e8 e9 ea f2 f3 f4 f5 f6 f7 f8"
    "f9 fa"))
assert len(AC_LUMA[1]) == sum(AC_LUMA[0]) == 162 and len(AC_CHROMA[1]) == sum(AC_CHROMA[0]) == 162


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def write(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.write((1 << (8 - self.n)) - 1, 8 - self.n)


def scaled_table(base, quality):
    s = 5000 / quality if quality < 50 else 200 - quality * 2
    return [max(1, min(255, (q * s + 50) // 100)) for q in base]


def jpeg_bytes(canvas, quality=90):
    """Baseline JPEG, 4:4:4, the usual Huffman tables."""
    w, h = canvas.w, canvas.h
    rgb = canvas.rgba_bytes()
    planes = ([0.0] * (w * h), [0.0] * (w * h), [0.0] * (w * h))
    for i in range(w * h):
        r, g, b = rgb[i * 4], rgb[i * 4 + 1], rgb[i * 4 + 2]
        planes[0][i] = 0.299 * r + 0.587 * g + 0.114 * b - 128.0
        planes[1][i] = -0.168736 * r - 0.331264 * g + 0.5 * b
        planes[2][i] = 0.5 * r - 0.418688 * g - 0.081312 * b
    qt = [scaled_table(Q_LUMA, quality), scaled_table(Q_CHROMA, quality)]
    cos = [[(math.sqrt(0.5) if u == 0 else 1.0) * math.cos((2 * x + 1) * u * math.pi / 16) / 2
            for x in range(8)] for u in range(8)]
    dc_codes = [huffman_codes(DC_LUMA), huffman_codes(DC_CHROMA)]
    ac_codes = [huffman_codes(AC_LUMA), huffman_codes(AC_CHROMA)]
    bits = BitWriter()
    previous = [0, 0, 0]

    def magnitude(v):
        n = abs(v).bit_length()
        return n, (v if v >= 0 else v + (1 << n) - 1)

    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            for comp in range(3):
                plane = planes[comp]
                block = []
                for y in range(8):
                    row = (min(by + y, h - 1)) * w
                    block.append([plane[row + min(bx + x, w - 1)] for x in range(8)])
                tmp = [[sum(cos[u][x] * block[y][x] for x in range(8)) for u in range(8)] for y in range(8)]
                coef = [0.0] * 64
                for v in range(8):
                    cv = cos[v]
                    for u in range(8):
                        coef[v * 8 + u] = sum(cv[y] * tmp[y][u] for y in range(8))
                t = 0 if comp == 0 else 1
                q = [int(round(coef[ZIGZAG[k]] / qt[t][ZIGZAG[k]])) for k in range(64)]
                diff = q[0] - previous[comp]
                previous[comp] = q[0]
                n, val = magnitude(diff)
                code, length = dc_codes[t][n]
                bits.write(code, length)
                if n:
                    bits.write(val, n)
                run = 0
                for k in range(1, 64):
                    if q[k] == 0:
                        run += 1
                        continue
                    while run > 15:
                        code, length = ac_codes[t][0xF0]
                        bits.write(code, length)
                        run -= 16
                    n, val = magnitude(q[k])
                    code, length = ac_codes[t][(run << 4) | n]
                    bits.write(code, length)
                    bits.write(val, n)
                    run = 0
                if run:
                    code, length = ac_codes[t][0x00]
                    bits.write(code, length)
    bits.flush()

    def segment_bytes(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload
    out = bytearray(b"\xff\xd8")
    out += segment_bytes(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t in range(2):
        out += segment_bytes(0xDB, bytes([t]) + bytes(qt[t][ZIGZAG[k]] for k in range(64)))
    out += segment_bytes(0xC0, struct.pack(">BHHB", 8, h, w, 3)
                         + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls, ident, table in ((0, 0, DC_LUMA), (1, 0, AC_LUMA), (0, 1, DC_CHROMA), (1, 1, AC_CHROMA)):
        out += segment_bytes(0xC4, bytes([(cls << 4) | ident]) + bytes(table[0]) + bytes(table[1]))
    out += segment_bytes(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bits.out
    out += b"\xff\xd9"
    return bytes(out)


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


def resample(src, w, h):
    """Bilinear resampling of a canvas to w x h."""
    out = Canvas(w, h)
    sx, sy = src.w / float(w), src.h / float(h)
    for y in range(h):
        fy = min(max((y + 0.5) * sy - 0.5, 0.0), src.h - 1.0)
        y0 = int(fy)
        y1 = min(y0 + 1, src.h - 1)
        ty = fy - y0
        for x in range(w):
            fx = min(max((x + 0.5) * sx - 0.5, 0.0), src.w - 1.0)
            x0 = int(fx)
            x1 = min(x0 + 1, src.w - 1)
            tx = fx - x0
            acc = [0.0, 0.0, 0.0, 0.0]
            for (px, py, k) in ((x0, y0, (1 - tx) * (1 - ty)), (x1, y0, tx * (1 - ty)), (x0, y1, (1 - tx) * ty),
                                (x1, y1, tx * ty)):
                i = (py * src.w + px) * 4
                a = src.px[i + 3] * k
                acc[0] += src.px[i] * a
                acc[1] += src.px[i + 1] * a
                acc[2] += src.px[i + 2] * a
                acc[3] += a
            j = (y * w + x) * 4
            if acc[3] > 0:
                out.px[j:j + 4] = [acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]]
    return out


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


# --- main ----------------------------------------------------------------------------------------------

def pictures():
    """(path under Resources/, function making the bytes) for every picture we draw."""
    items = [
        ("pop/bubble_0.png", lambda: png_bytes(ball_sheet())),
        ("map/line_in.png", lambda: png_bytes(aim_dots())),
        ("pop/bubble_b.png", lambda: png_bytes(ceiling())),
        ("pop/popback_2.png", lambda: png_bytes(digit_atlas(29, 35, WHITE, (40, 60, 110), 0.7, 3.0))),
        ("pop/pop_big_6.png", lambda: png_bytes(big_halo())),
        ("pop/pop_big_7.png", lambda: png_bytes(big_shine())),
        ("pop/xiaogui0.png", lambda: png_bytes(ghost())),
        ("pop/bubble_2.png", lambda: png_bytes(mask_ball())),
        ("pop/effect_0.png", lambda: png_bytes(fire_glow())),
        ("spark.png", lambda: png_bytes(spark())),
        ("mapbackImg/star_0.png", lambda: png_bytes(top_mark())),
        ("pop/pop.png", lambda: png_bytes(board_sheet()[0])),
        ("pop/pop.plist", lambda: plist_bytes(board_sheet()[1], (board_sheet()[0].w, board_sheet()[0].h),
                                              "pop.png")),
    ]
    for k in range(6):
        items.append(("pop/pop_big_%d.png" % k, lambda k=k: png_bytes(big_ball(k))))
    for k, left in enumerate((3, 2, 1)):
        items.append(("pop/pop_xuanwo_%d.png" % k, lambda left=left: png_bytes(vortex_overlay(left))))
    for k in range(3):
        items.append(("map/map_gate_%d.jpg" % k, lambda k=k: jpeg_bytes(background(k))))
    items += [
        ("fengmian/z_back_0.jpg", lambda: jpeg_bytes(cover_back())),
        ("fengmian/z_back_1.png", lambda: png_bytes(loading_sign())),
        ("fengmian/start.png", lambda: png_bytes(start_button())),
        ("kefu/Menu_btn_kefu.png", lambda: png_bytes(service_button())),
        ("kefu/duanxin_xiaokuang1.png", lambda: png_bytes(check_box())),
        ("kefu/duanxin_duihao.png", lambda: png_bytes(check_tick())),
        ("kefu/duanxin_wenzi1.png", lambda: png_bytes(opt_in_caption())),
    ]
    for k in range(2):
        items.append(("cloud/cloud_%d.png" % k, lambda k=k: png_bytes(cover_cloud(k))))
    for k, make in enumerate((loading_back, loading_slot, loading_bar, loading_board, loading_glass)):
        items.append(("loading/loading_%d.png" % k, lambda make=make: png_bytes(make())))
    for k in range(5):
        items.append(("mapbackImg/m_%d_0.png" % k, lambda k=k: png_bytes(bucket_back(k))))
        items.append(("mapbackImg/m_%d_1.png" % k, lambda k=k: png_bytes(bucket_front(k))))
        items.append(("mapbackImg/m_num_0_%d.png" % k, lambda k=k: png_bytes(bucket_score(k))))
    for k in range(6):
        items.append(("mapbackImg/m_magic_%d.png" % k, lambda k=k: png_bytes(bucket_splash(k))))
    items += [
        ("number/t_num.png", lambda: png_bytes(digit_atlas(23, 26, (255, 225, 70), (110, 35, 5), 0.7))),
        ("number/q_num.png", lambda: png_bytes(digit_atlas(19, 21, WHITE, (40, 60, 110), edge_width=2.0, ink=14))),
        ("newgameready/ready_0.png", lambda: png_bytes(ready_band())),
        ("newgameready/ready_1.png", lambda: png_bytes(ready_long_streak())),
        ("newgameready/ready_2.png", lambda: png_bytes(ready_word())),
        ("newgameready/ready_4.png", lambda: png_bytes(ready_streak())),
    ]
    for k in range(3):
        items.append(("newgameready/ready_%d.png" % (5 + k), lambda k=k: png_bytes(ready_star(k))))
    hud = [("ui_0", hud_top_bar), ("ui_1", hud_score_panel), ("ui_2", hud_star_frame), ("ui_3", hud_star_fill),
           ("ui_4", lambda: hud_goal_icon(0)), ("ui_5", hud_goal_panel),
           ("ui_7", lambda: digit_atlas(18, 29, WHITE, (20, 30, 80))), ("ui_8", lambda: hud_goal_icon(3)),
           ("ui_9", hud_separator), ("ui_10", hud_bottom_bar), ("ui_11", lambda: hud_goal_icon(4)),
           ("item_num", lambda: digit_atlas(16, 19, WHITE, (150, 20, 40), edge_width=2.0)),
           ("pause_0", pause_button), ("pause_6", pause_fan)]
    hud += [("item_%d" % k, lambda k=k: item_button(k)) for k in range(4)]
    hud += [("pause_%d" % n, lambda k=k: pause_menu_button(k)) for k, n in enumerate((1, 2, 3, 4, 7, 8))]
    for name, make in hud:
        items.append(("mapbackImg/%s.png" % name, lambda make=make: png_bytes(make())))
    items += [
        ("map/map.png", lambda: png_bytes(map_sheet()[0])),
        ("map/map.plist", lambda: plist_bytes(map_sheet()[1], (map_sheet()[0].w, map_sheet()[0].h), "map.png")),
        ("map/mapMagic_3.png", lambda: png_bytes(magic_badge())),
        ("hit/hit_0.png", lambda: png_bytes(combo_back())),
        ("hit/hit_1.png", lambda: png_bytes(combo_word())),
        ("hit/hit_2.png", lambda: png_bytes(digit_atlas(34, 44, (255, 240, 120), (110, 20, 70), 0.7, 3.5))),
    ]
    items += [
        ("newgamefinish/newgamefinish.png", lambda: png_bytes(finish_sheet()[0])),
        ("newgamefinish/newgamefinish.plist", lambda: plist_bytes(finish_sheet()[1], (finish_sheet()[0].w,
                                                                                      finish_sheet()[0].h),
                                                                  "newgamefinish.png")),
        ("newgamefinish/finish_8.png", lambda: png_bytes(digit_atlas(38, 58, (255, 220, 60), (150, 60, 10), 0.7,
                                                                     4.0))),
        ("newgamefinish/finish_13.png", lambda: png_bytes(digit_atlas(32, 41, WHITE, (20, 30, 80), 0.7, 3.0))),
        ("newgamefinish/finish_18.png", lambda: png_bytes(result_title("GREAT!", (255, 245, 150), (250, 160, 20),
                                                                       (140, 50, 10)))),
        ("newgamefinish/finish_19.png", lambda: png_bytes(result_title("GOOD!", (255, 245, 150), (250, 160, 20),
                                                                       (140, 50, 10)))),
        ("newShopUi/new_0.png", lambda: png_bytes(ok_button())),
        ("mapbackImg/star_1.png", lambda: png_bytes(result_sparkle())),
        ("newShopUi/game_help.png", lambda: png_bytes(help_page())),
        ("newShopUi/shangdian_32.png", lambda: png_bytes(close_button())),
        ("newShopUi/item_tishi_0.png", lambda: png_bytes(leave_tag())),
        ("newShopUi/item_tishi_1.png", lambda: png_bytes(leave_card())),
        ("newShopUi/game_exit_0.png", lambda: png_bytes(leave_words())),
        ("newShopUi/continue_0.png", lambda: png_bytes(continue_page())),
        ("newShopUi/continue_1.png", lambda: png_bytes(word_button("USE", (70, 185, 70)))),
        ("newShopUi/continue_2.png", lambda: png_bytes(word_button("NO", (226, 60, 50)))),
    ]
    items += [
        ("teach/teach.png", lambda: png_bytes(teach_sheet()[0])),
        ("teach/teach.plist", lambda: plist_bytes(teach_sheet()[1], (teach_sheet()[0].w, teach_sheet()[0].h),
                                                  "teach.png")),
        ("teach/teach_t_8.png", lambda: png_bytes(teach_caption(8))),
        ("newShopUi/new_1.png", lambda: png_bytes(item_tip())),
        ("test_rect.png", lambda: png_bytes(spot_mask())),
        ("kefu/Menu_btn_about.png", lambda: png_bytes(about_button())),
    ]
    for name, (w, h, colour, edge) in sorted(NUMBER_STRIPS.items()):
        thin = 1.5 if h < 20 or w < 14 else 2.5  # a thick outline fills a small or narrow digit
        items.append(("number/%s.png" % name, lambda w=w, h=h, colour=colour, edge=edge, thin=thin:
                      png_bytes(digit_atlas(w, h, colour, edge, edge_width=thin, fill=True))))
    for k in range(6):
        items.append(("mapbackImg/m_m_%d.png" % k, lambda k=k: png_bytes(fire_row(k))))
    for k in range(7):
        items.append(("pop/boom_%d.png" % k, lambda k=k: png_bytes(blast(k))))
        items.append(("magic/shandian_%d.png" % k, lambda k=k: png_bytes(lightning(k))))
    items += art_earlier.pictures(sys.modules[__name__])
    items += art_earlier_dialogs.pictures(sys.modules[__name__])
    items += map_pictures()
    items += unshown_pictures()
    items += art_shop.pictures(sys.modules[__name__])
    items += art_earlier_screens.pictures(sys.modules[__name__])
    return items


def main(argv):
    ap = argparse.ArgumentParser(description="Draws the placeholder art into Resources/.")
    ap.add_argument("--out", default=os.path.join(ROOT, "Resources"), help="the asset folder")
    ap.add_argument("--only", action="append", default=[], help="draw only this path (repeatable)")
    args = ap.parse_args(argv)
    for path, make in pictures():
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
