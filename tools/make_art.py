#!/usr/bin/env python3
"""Draws the game's placeholder art into Resources/.

    python3 tools/make_art.py [--out DIR] [--only PATH]

The drawing lives in the art package beside this file (tools/art/, one module per part of the
game, listed in its __init__.py); this entry point lists every picture and writes it.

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
  (art/earlier.py)        the earlier board's pictures and particle files, listed there
  (art/shop.py)           the map's shop, settings page and hint pages, listed there
  (art/earlier_dialogs.py) the earlier board's dialogs and its match and finish effects
  (art/earlier_screens.py) the earlier map's, pre-level screen's and earlier cover's pictures, the
                          channel card and the test scenes' backdrop, listed there
"""

import os
import sys

from art import earlier, earlier_dialogs, earlier_screens, kit, shop
from art.common import (NUMBER_STRIPS, WHITE, digit_atlas, jpeg_bytes, plist_bytes, png_bytes, write_files)
from art.board import (aim_dots, background, ball_sheet, big_ball, big_halo, big_shine, blast, board_sheet,
                       bucket_back, bucket_front, bucket_score, bucket_splash, ceiling, combo_back,
                       combo_word, fire_glow, fire_row, ghost, hud_bottom_bar, hud_goal_icon, hud_goal_panel,
                       hud_score_panel, hud_separator, hud_star_fill, hud_star_frame, hud_top_bar,
                       item_button, lightning, magic_badge, map_sheet, mask_ball, pause_button, pause_fan,
                       pause_menu_button, ready_band, ready_long_streak, ready_star, ready_streak, ready_word,
                       spark, top_mark, vortex_overlay)
from art.cover import (check_box, check_tick, cover_back, cover_cloud, loading_back, loading_bar,
                       loading_board, loading_glass, loading_sign, loading_slot, opt_in_caption,
                       service_button, start_button)
from art.dialogs import (about_button, continue_page, finish_sheet, help_page, item_tip, leave_card,
                         leave_tag, leave_words, ok_button, result_sparkle, result_title, spot_mask,
                         teach_caption, teach_sheet, word_button)
from art.map import (close_button, map_pictures, unshown_pictures)

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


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
    items += earlier.pictures(kit)
    items += earlier_dialogs.pictures(kit)
    items += map_pictures()
    items += unshown_pictures()
    items += shop.pictures(kit)
    items += earlier_screens.pictures(kit)
    return items


def main(argv):
    return write_files(pictures(), argv, "Draws the placeholder art into Resources/.", ROOT)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
