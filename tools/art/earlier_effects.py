"""Placeholder art of the earlier board's pop and bomb frames and of the pictures and sheet the
earlier cover loads without showing them, drawn with the common canvas.

earlier.pictures(m) adds pictures(m) to its own list. Written (paths under Resources/):
  pop/popboom_0..4.png     a ball popping on the earlier board (80 x 80, shown at scale 1 over a
                           ball 42.5 across): a flash, then a ring of droplets flying apart
  effect/zhadan_0..7.png   a bomb's blast on the earlier board (128 x 128, centred on the bomb):
                           a white flash, a fireball, flying embers and a fading smoke ring
  effect/magic_1..4.png    stars loaded with effect/magic_0.png that nothing shows: a small star each
  newShopUi/newcha.png, libao_0..6, shangdian_1..16, new_2, new_3
                           shop pictures the covers load that no screen draws: a small card each
  loading/loading_index.plist, loading_index.png
                           a sheet the earlier cover loads and nothing reads: one small frame
"""

import math

# Shop pictures of the covers' load tables that no screen puts on the screen.
UNSHOWN_SHOP = (["newShopUi/newcha.png"] + ["newShopUi/libao_%d.png" % k for k in range(7)] +
                ["newShopUi/shangdian_%d.png" % k for k in range(1, 17)] +
                ["newShopUi/new_%d.png" % k for k in (2, 3)])


def pop_frame(m, k):
    """Frame k (0-4) of a popping ball: droplets of white and gold thrown out of a fading ring."""
    c = m.Canvas(80, 80)
    t = k / 4.0
    if k == 0:
        c.fill(m.circle(40, 40, 24), m.WHITE, None, 0.55)
    r = 16 + 16 * t
    c.stroke(m.circle(40, 40, r), 6.0 * (1.0 - 0.6 * t), (255, 250, 220), None, 0.95 - 0.55 * t)
    for n in range(10):
        a = math.radians(36 * n + 9 * (n % 3))
        d = 12 + 24 * t + 3 * (n % 2)
        s = (5.0 if n % 2 else 4.0) * (1.0 - 0.5 * t)
        colour = (255, 235, 140) if n % 2 else m.WHITE
        c.fill(m.circle(40 + d * math.cos(a), 40 + d * math.sin(a), s), colour, None, 1.0 - 0.6 * t)
    return c


def blast_frame(m, k):
    """Frame k (0-7) of a bomb's blast on the earlier board."""
    c = m.Canvas(128, 128)
    t = k / 7.0
    rnd = m.lcg(77)
    if k < 3:  # the flash and the fireball
        r = 22 + 16 * k
        c.fill(m.circle(64, 64, r), (255, 170, 50), None, 0.85)
        c.fill(m.circle(64, 64, r * 0.7), (255, 230, 120), None, 0.95)
        c.fill(m.circle(64, 64, r * 0.4), m.WHITE, None, 1.0 - 0.25 * k)
    else:  # smoke rolling outwards, the fire dying in it
        r = 40 + 18 * t
        for n in range(8):
            a = math.radians(45 * n + 20 * next(rnd))
            px, py = 64 + r * 0.6 * math.cos(a), 64 + r * 0.6 * math.sin(a)
            c.fill(m.circle(px, py, 16 + 6 * next(rnd)), (105, 95, 100), None, 0.85 * (1.2 - t))
        c.fill(m.circle(64, 64, 28 * (1.0 - t) + 4), (255, 150, 40), None, 0.8 * (1.0 - t))
    # embers thrown out in every frame
    for n in range(12):
        a = math.radians(30 * n + 14 * next(rnd))
        d = 14 + 46 * t * (0.8 + 0.2 * next(rnd))
        s = (4.5 + 2 * next(rnd)) * (1.1 - t)
        c.fill(m.circle(64 + d * math.cos(a), 64 + d * math.sin(a), s), (255, 210, 80) if n % 2 else (240, 110, 30),
               None, 1.0 - 0.75 * t)
    return c


def small_star(m, k):
    c = m.Canvas(24, 24)
    colour = [(255, 240, 150), (200, 235, 255), (255, 190, 220), (200, 255, 190)][k % 4]
    c.fill(m.polygon(m.star_points(12, 12.5, 11, 4.6)), colour)
    c.fill(m.circle(12, 12.5, 2.5), m.WHITE)
    return c


def small_card(m):
    c = m.Canvas(32, 32)
    c.fill(m.box_sdf(16, 17, 14, 13, 6), (40, 20, 60), None, 0.4)
    c.fill(m.box_sdf(16, 16, 14, 13, 6), m.PANEL_WOOD)
    c.fill(m.box_sdf(16, 16, 11, 10, 4), m.PANEL_CREAM)
    return c


def index_sheet(m):
    frame = m.Canvas(32, 32)
    frame.fill(m.circle(16, 16, 13), m.shaded(m.BALL_COLOURS[3], 16, 16, 13))
    return m.pack_sheet([("loading_index_0.png", frame)], width=32)


def pictures(m):
    png = m.png_bytes
    items = []
    for k in range(5):
        items.append(("pop/popboom_%d.png" % k, lambda k=k: png(pop_frame(m, k))))
    for k in range(8):
        items.append(("effect/zhadan_%d.png" % k, lambda k=k: png(blast_frame(m, k))))
    for k in range(1, 5):
        items.append(("effect/magic_%d.png" % k, lambda k=k: png(small_star(m, k))))
    for path in UNSHOWN_SHOP:
        items.append((path, lambda: png(small_card(m))))
    items += [
        ("loading/loading_index.png", lambda: png(index_sheet(m)[0])),
        ("loading/loading_index.plist", lambda: m.plist_bytes(index_sheet(m)[1], (32, 32), "loading_index.png")),
    ]
    return items
