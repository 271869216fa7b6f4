#!/usr/bin/env python3
"""Draws the game's editor animations and their sprite sheets into Resources/csb/.

    python3 tools/make_anims.py [--out DIR] [--only PATH]

The animations are made in the anims package beside this file (tools/anims/: common, witch,
ghost, tutorials, animals); this entry point lists them and writes them. Python 3 standard
library only; the drawing helpers and the PNG and sheet writers are the art package's
(tools/art/). Every run writes the same bytes. The animation files are JSON node trees with
keyframes, in the format engine/EditorFile.h describes; frames count at 60 a second.

Written (paths under Resources/csb/):
  the witch (beside the board, and on the loading screen): six looping 2 s animations
    mannv_maonvzuokanzhayanshuohua.csb  looks left, blinks and talks
    maonv_maonvwangyoukan.csb           looks to the right
    maonv_maonvwangyoukanzhayan.csb     looks to the right and blinks
    maonv_maonvyoukanshuohua.csb        looks to the right and talks
    maonv_maonvzuokanzhayan.csb         looks left and blinks
    maonv_zuoyouyamaonv_nlaihuidong.csb sways from side to side
    maonv.plist/.png (body, arms, head, hat), maonv2.plist/.png (eyes, pupils, mouths)
  xiaomiexiaogui.csb, .png  the ghost of a popped big ball: it rises, bobs for the 2 s
                            its flight waits, stretches while it flies 0.8 s and dives
                            into the next big ball at 3 s, when the timeline ends
  the pictures of the tutorial panels, looping, each with its sheet (.plist/.png):
    sanxiao.csb (three of a colour pop), qiehuanqiu.csb (the ready balls swap),
    fantanqiu.csb (a shot bounces off the wall), dazhuanpan.csb (the wheel turns),
    jiejiudongwu.csb (an animal is freed), chuantouqiu.csb (a fire ball burns through),
    wuxiaosan.csb (smoke clears beside a pop), liuxing.csb (a combo's shooting star),
    boss_jiaoxue.csb (the boss; its one picture boss_jiaoxue.png); the pointing hand
    they share is shoua.plist/.png
  the freed animals: xiaoyingwu.csb (a bird, sheet xiaoyingwu), daxiangdiaoluo.csb (an
    elephant, sheets daxiang and daxiang2), gancuimian.csb (a chick, sheets gancuimian
    and gancuimian_zhanli)
  loading, loading2, xiaoeyu_jiu, xiaomao (.plist/.png): sheets the cover loads that no
    animation shows, one small picture each
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from art.common import png_bytes, write_files  # noqa: E402
from anims.common import UNSHOWN, sheet_items, small_picture  # noqa: E402
from anims.witch import WITCH_FILES, maonv2_frames, maonv_frames, witch_tree  # noqa: E402
from anims.ghost import ghost_file, ghost_picture  # noqa: E402
from anims.tutorials import TUTORIALS, boss_jiaoxue_file, boss_picture, shoua_frames, tutorial_frames  # noqa: E402
from anims.animals import bird, chick_big, elephant, flap_file  # noqa: E402


# --- everything ----------------------------------------------------------------------------------

def items():
    out = []
    out += sheet_items("maonv", maonv_frames)
    out += sheet_items("maonv2", maonv2_frames)
    for name, how in WITCH_FILES:
        out.append(("csb/%s.csb" % name, lambda name=name, how=how: witch_tree(name, **how)))
    out.append(("csb/xiaomiexiaogui.png", lambda: png_bytes(ghost_picture())))
    out.append(("csb/xiaomiexiaogui.csb", ghost_file))
    out += sheet_items("shoua", shoua_frames)
    for name, make, parts in TUTORIALS:
        out += sheet_items(name, lambda name=name, parts=parts: tutorial_frames(name, parts))
        out.append(("csb/%s.csb" % name, make))
    out.append(("csb/boss_jiaoxue.png", lambda: png_bytes(boss_picture())))
    out.append(("csb/boss_jiaoxue.csb", boss_jiaoxue_file))
    out += sheet_items("xiaoyingwu", lambda: [("xiaoyingwu_%d.png" % k, bird(k == 0)) for k in range(2)])
    out.append(("csb/xiaoyingwu.csb", lambda: flap_file("xiaoyingwu", ["xiaoyingwu_0.png", "xiaoyingwu_1.png"], 6)))
    out += sheet_items("daxiang", lambda: [("daxiang_0.png", elephant(False))])
    out += sheet_items("daxiang2", lambda: [("daxiang2_0.png", elephant(True))])
    out.append(("csb/daxiangdiaoluo.csb", lambda: flap_file("daxiangdiaoluo", ["daxiang_0.png", "daxiang2_0.png"], 8, 4)))
    out += sheet_items("gancuimian", lambda: [("gancuimian_0.png", chick_big(False))])
    out += sheet_items("gancuimian_zhanli", lambda: [("gancuimian_zhanli_0.png", chick_big(True))])
    out.append(("csb/gancuimian.csb", lambda: flap_file("gancuimian", ["gancuimian_0.png", "gancuimian_zhanli_0.png"], 8, 4)))
    for name, colour in UNSHOWN:
        out += sheet_items(name, lambda name=name, colour=colour: [("%s_0.png" % name, small_picture(colour))])
    return out


def main(argv):
    return write_files(items(), argv, "Draws the editor animations into Resources/csb/.", ROOT)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
