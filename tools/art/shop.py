"""Placeholder art of the level map's shop, settings page and hint pages, drawn with the common canvas.

make_art.py calls pictures(m) with the kit as m. Written (paths under Resources/):
  newShopUi/shangdian_0.png       the shop's frame (440 x 724) with its title
  newShopUi/shangdian_18.png      the header of the items tab
  newShopUi/shangdian_daoju_0..7  the eight offers: one and five bombs, rainbow balls, fire balls and
                                  five-more-shots, each with its price in diamonds
  newchoosemapUi/ui_shop_goumai   the purchase banner
  newchoosemapUi/ui_item_show_4, 5  the flying life and diamond
  newShopUi/shezhi_0..7           the settings page: switch track (0), MUSIC and SOUND captions (1, 2),
                                  the ON and OFF words in the track (3, 4), the knob when on (5) and
                                  off (6), the close button (7)
  tishi/tishi_0..5                the hint page: panel (0), titles (1, 2), the three hints (3 to 5)
"""

# (item kind, count) of offers 0 to 7 and their prices; the shop's own tables.
OFFERS = [(2, 1), (2, 5), (0, 1), (0, 5), (1, 1), (1, 5), (3, 1), (3, 5)]
PRICES = [1, 8, 1, 8, 1, 8, 5, 48]
HINTS = [("USE AN ITEM", "ON THE BOARD"), ("BUY ITEMS", "IN THE SHOP"), ("LIVES COME", "BACK IN TIME")]


def gem(m, c, cx, cy, s):
    """A diamond about 2 s wide, centred on (cx, cy)."""
    shape = m.polygon([(cx - s, cy - 0.4 * s), (cx - 0.5 * s, cy - s), (cx + 0.5 * s, cy - s),
                       (cx + s, cy - 0.4 * s), (cx, cy + s)])
    c.fill(lambda x, y: shape(x, y) - 1.5, (20, 60, 110))
    c.fill(shape, m.vertical((170, 240, 255), (40, 150, 230), cy - s, cy + s))
    c.fill(m.polygon([(cx - 0.5 * s, cy - 0.4 * s), (cx + 0.5 * s, cy - 0.4 * s), (cx, cy + 0.7 * s)]),
           m.WHITE, None, 0.3)


def shop_frame(m):
    """440 x 724, centred on the screen: design y = 762 - picture y, design x = picture x + 20. The
    cream runs from y 54 to 740 so the lowest offers (their pictures reach down to y 68) stand on it
    with room to spare; the outline rings the eight offers under the tab header."""
    c = m.Canvas(440, 724)
    c.fill(m.box_sdf(220, 371, 214, 353, 36), (40, 20, 60), None, 0.4)
    c.fill(m.box_sdf(220, 365, 214, 353, 36), m.PANEL_WOOD)
    c.fill(m.box_sdf(220, 365, 204, 343, 28), m.vertical((255, 248, 235), (235, 215, 190), 22, 708))
    # the title plate at the top left, the tab header sits at the right
    m.button_plate(c, 130, 82, 90, 28, (240, 150, 40))
    m.draw_text(c, "SHOP", 130, 82, 28, m.WHITE, (120, 60, 10), 3.0, 0.7, 1.4)
    # offers at design x 69 to 415, y 68 to 532
    c.stroke(m.box_sdf(222, 459, 184, 243, 18), 2.0, (210, 180, 140), None, 0.8)
    return c


def tab_header(m):
    c = m.Canvas(170, 54)
    c.fill(m.box_sdf(85, 30, 80, 22, 12), (60, 110, 30), None, 0.5)
    c.fill(m.box_sdf(85, 27, 80, 22, 12), m.vertical((140, 215, 90), (70, 160, 50), 5, 49))
    m.draw_text(c, "ITEMS", 85, 27, 22, m.WHITE, (30, 90, 20), 3.0, 0.7, 1.4)
    return c


def offer(m, k):
    kind, count = OFFERS[k]
    c = m.Canvas(166, 104)
    c.fill(m.box_sdf(83, 54, 79, 47, 16), (120, 90, 60), None, 0.5)
    c.fill(m.box_sdf(83, 52, 79, 47, 16), (255, 252, 244))
    c.stroke(m.box_sdf(83, 52, 77, 45, 15), 3.0, m.HUD_GOLD)
    icon = m.resample(m.item_icon(kind), 54, 54)
    if count > 1:
        # five pieces: a second icon peeks out behind the first
        c.paste(m.resample(m.item_icon(kind), 42, 42), 46, 10)
    c.paste(icon, 14, 9)
    m.draw_text(c, "X%d" % count, 124, 36, 22, m.WHITE, (120, 78, 45), 3.0, 0.7, 1.3)
    # the price strip at the bottom
    c.fill(m.box_sdf(83, 82, 60, 12, 12), (40, 150, 230))
    gem(m, c, 50, 82, 8.5)
    m.draw_text(c, "%d" % PRICES[k], 94, 82, 15, m.WHITE, (20, 60, 110), 2.5, 0.7, 1.3)
    return c


def bought_banner(m):
    c = m.Canvas(280, 90)
    m.button_plate(c, 140, 42, 130, 34, (70, 185, 70))
    m.draw_text(c, "BOUGHT!", 140, 42, 32, m.WHITE, (30, 100, 30), 4.0, 0.75, 1.4)
    return c


def fly_life(m):
    c = m.Canvas(48, 48)
    c.fill(lambda x, y: m.heart_sdf(24, 24, 20)(x, y) - 2, (140, 20, 40))
    c.fill(m.heart_sdf(24, 24, 20), (240, 70, 100))
    c.fill(m.circle(16, 18, 4), m.WHITE, None, 0.7)
    return c


def fly_diamond(m):
    c = m.Canvas(48, 48)
    gem(m, c, 24, 24, 20)
    return c


def switch_track(m):
    c = m.Canvas(100, 40)
    c.fill(m.box_sdf(50, 21, 48, 18, 18), (60, 40, 30), None, 0.5)
    c.fill(m.box_sdf(50, 20, 48, 18, 18), (205, 190, 170))
    c.fill(m.box_sdf(50, 20, 44, 14, 14), (160, 145, 130))
    return c


def switch_word(m, text, colour):
    c = m.Canvas(40, 24)
    m.draw_text(c, text, 20, 12, 12, m.WHITE, colour, 2.0, 0.7, 1.2)
    return c


def switch_knob(m, on):
    c = m.Canvas(40, 40)
    base = (70, 185, 70) if on else (150, 150, 160)
    c.fill(m.circle(20, 22, 18), (20, 20, 30), None, 0.4)
    c.fill(m.circle(20, 20, 18), m.WHITE)
    c.fill(m.circle(20, 20, 15), m.shaded(base, 20, 20, 15))
    return c


def caption(m, text):
    c = m.Canvas(130, 40)
    m.draw_text(c, text, 65, 20, 22, m.WHITE, (120, 78, 45), 3.5, 0.7, 1.4)
    return c


def settings_close(m):
    c = m.Canvas(140, 56)
    m.button_plate(c, 70, 27, 64, 22, (70, 185, 70))
    m.draw_text(c, "OK", 70, 27, 22, m.WHITE, (30, 100, 30), 3.0, 0.7, 1.4)
    return c


def hint_panel(m):
    c = m.Canvas(400, 460)
    c.fill(m.box_sdf(200, 236, 194, 220, 34), (40, 20, 60), None, 0.4)
    c.fill(m.box_sdf(200, 230, 194, 220, 34), m.PANEL_WOOD)
    c.fill(m.box_sdf(200, 230, 186, 212, 28), m.vertical((255, 248, 235), (235, 215, 190), 20, 440))
    return c


def hint_title(m, text):
    c = m.Canvas(300, 80)
    m.button_plate(c, 150, 38, 140, 30, (240, 150, 40))
    m.draw_text(c, text, 150, 38, 30, m.WHITE, (120, 60, 10), 3.5, 0.75, 1.4)
    return c


def hint_text(m, lines):
    c = m.Canvas(340, 140)
    for k, line in enumerate(lines):
        m.draw_text(c, line, 170, 45 + 50 * k, 26, m.WHITE, (120, 78, 45), 3.5, 0.7, 1.3)
    return c


def pictures(m):
    png = m.png_bytes
    items = [
        ("newShopUi/shangdian_0.png", lambda: png(shop_frame(m))),
        ("newShopUi/shangdian_18.png", lambda: png(tab_header(m))),
        ("newchoosemapUi/ui_shop_goumai.png", lambda: png(bought_banner(m))),
        ("newchoosemapUi/ui_item_show_4.png", lambda: png(fly_life(m))),
        ("newchoosemapUi/ui_item_show_5.png", lambda: png(fly_diamond(m))),
        ("newShopUi/shezhi_0.png", lambda: png(switch_track(m))),
        ("newShopUi/shezhi_1.png", lambda: png(caption(m, "MUSIC"))),
        ("newShopUi/shezhi_2.png", lambda: png(caption(m, "SOUND"))),
        ("newShopUi/shezhi_3.png", lambda: png(switch_word(m, "ON", (30, 100, 30)))),
        ("newShopUi/shezhi_4.png", lambda: png(switch_word(m, "OFF", (90, 40, 40)))),
        ("newShopUi/shezhi_5.png", lambda: png(switch_knob(m, True))),
        ("newShopUi/shezhi_6.png", lambda: png(switch_knob(m, False))),
        ("newShopUi/shezhi_7.png", lambda: png(settings_close(m))),
        ("tishi/tishi_0.png", lambda: png(hint_panel(m))),
        ("tishi/tishi_1.png", lambda: png(hint_title(m, "TIP"))),
        ("tishi/tishi_2.png", lambda: png(hint_title(m, "GOOD TO KNOW"))),
    ]
    for k in range(8):
        items.append(("newShopUi/shangdian_daoju_%d.png" % k, lambda k=k: png(offer(m, k))))
    for k in range(3):
        items.append(("tishi/tishi_%d.png" % (k + 3), lambda k=k: png(hint_text(m, HINTS[k]))))
    return items
