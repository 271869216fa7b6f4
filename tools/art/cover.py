"""Pictures of the cover (fengmian/, kefu/, cloud/) and of the loading screen (loading/)."""

import math

from .common import (BALL_COLOURS, Canvas, WHITE, box_sdf, button_plate, circle, clamp01, draw_text, ellipse,
                     intersect, lcg, mix, polygon, polyline_sdf, text_glyphs, union, vertical)
from .board import (animal_colour_ball, colour_ball, hills, round_button)


# --- the cover (fengmian/, kefu/) ----------------------------------------------------------------------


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
