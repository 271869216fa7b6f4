"""The art package's common ground: colours of the ball kinds, the anti-aliased canvas, shapes as
signed distance functions, lettering, sprite sheets and their plists, digit atlases, resampling, and
the PNG and baseline JPEG writers. Python 3 standard library only; every run writes the same bytes.
"""

import math
import struct
import zlib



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
def lcg(seed):
    """The little deterministic random source of the pictures: yields fractions in [0, 1)."""
    while True:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        yield seed / float(0x80000000)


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


def resample_into(src, w, h, x, y, iw, ih):
    """A w x h canvas holding src resampled to iw x ih with its top left corner at (x, y)."""
    c = Canvas(w, h)
    c.paste(resample(src, iw, ih), x, y)
    return c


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


def write_files(items, argv, description, root):
    """The generators' command line: writes every (path, make) of items under
    --out (default root/Resources), or only the paths given with --only."""
    import argparse
    import os
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--out", default=os.path.join(root, "Resources"), help="the asset folder")
    ap.add_argument("--only", action="append", default=[], help="write only this path (repeatable)")
    args = ap.parse_args(argv)
    for path, make in items:
        if args.only and path not in args.only:
            continue
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        data = make()
        with open(full, "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (path, len(data)))
    return 0
