#!/usr/bin/env python3
"""Checks of the level pack tool: python3 tools/levels/test_make_levels.py"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import make_levels as ml  # noqa: E402

# A small level that meets every rule: clear the board, three colours.
GOOD = """\
gate 4
title        fixture
model_1_type 1
model        1
enter        1
initPos      148
mapType      1
popnums      3
model_1_num  20
level        100 200 300
fallTime     0.4
grid
  r   r   y   y   g   g   r   r   y   y   g
    r   y   y   g   g   r   r   y   y   g   .
  g   g   r   r   y   y   g   g   r   r   y
    .   .   .   y   y   g   g   .   .   .   .
end
"""


def parse(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        levels, errs = ml.read_description(f.name)
    finally:
        os.unlink(f.name)
    for lv in levels:
        errs += ml.validate_level(lv)
    return levels, errs


def with_rows(rows, **keys):
    """GOOD with other grid rows and key values."""
    lines = []
    for line in GOOD.split("\n"):
        word = line.split()[0] if line.split() else ""
        if word in keys:
            line = "%s %s" % (word, keys[word])
        lines.append(line)
    text = "\n".join(lines)
    head, _, _ = text.partition("grid\n")
    return head + "grid\n" + "\n".join(rows) + "\nend\n"


BASE_ROWS = [l for l in GOOD.split("grid\n")[1].split("\n") if l and l != "end"]


class DescriptionRules(unittest.TestCase):
    def test_good_level_passes_and_reads_back(self):
        levels, errs = parse(GOOD)
        self.assertEqual(errs, [])
        text = levels[0].level_text()
        self.assertTrue(text.startswith("fallTime:[0.4]initPos:[148]mapType:[1]enter:[1]"
                                        "level:[100,200,300]model:[1]popnums:[3]"))
        self.assertEqual(ml.cut_value(text, "index").split(",")[:3], ["1", "1", "2"])
        self.assertEqual(len(ml.cut_value(text, "index").split(",")), 44)

    def test_rule_breaks_are_reported(self):
        cases = [
            ("thresholds not rising", with_rows(BASE_ROWS, level="100 300 200"), "must rise"),
            ("two thresholds", with_rows(BASE_ROWS, level="100 200"), "exactly three"),
            ("zero threshold", with_rows(BASE_ROWS, level="0 200 300"), "positive"),
            ("no shots", with_rows(BASE_ROWS, model_1_num="0"), "above 0"),
            ("two colours", with_rows(BASE_ROWS, popnums="2"), "3 to 5"),
            ("six colours", with_rows(BASE_ROWS, popnums="6"), "3 to 5"),
            ("more colours than popnums", with_rows(BASE_ROWS[:3] + ["  b " + " ." * 10]),
             "shows 4 colours"),
            ("unknown raw code", with_rows(BASE_ROWS[:3] + ["  507 " + " ." * 10]), "unknown cell code 507"),
            ("unlisted u", with_rows(BASE_ROWS[:3] + ["  207 " + " ." * 10]), "unknown cell code 207"),
            ("unknown symbol", with_rows(BASE_ROWS[:3] + ["  Q " + " ." * 10]), "unknown grid symbol"),
            ("short row", with_rows(BASE_ROWS[:3] + ["  r r r"]), "needs 11 cells"),
            ("empty last row", with_rows(BASE_ROWS + ["  ." + " ." * 10]), "last grid row is empty"),
            ("hub outside turntable", with_rows(BASE_ROWS[:3] + ["  H " + " r" * 10]), "turntable mode only"),
            ("unpoppable in anchor row", with_rows(["  = " + " r" * 10] + BASE_ROWS[1:]),
             "can never leave"),
            ("loose ball", with_rows(BASE_ROWS + ["  r" + " ." * 10]), "hang from nothing"),
            ("rescue animal held by the anchors",
             with_rows(["  A8 " + " r" * 10] + BASE_ROWS[1:], model_1_type="0"), "held for good"),
            ("rescue without animals", with_rows(BASE_ROWS, model_1_type="0"), "at least one animal"),
            ("big-ball mode without big balls", with_rows(BASE_ROWS, model_1_type="4"), "at least one big"),
            ("missing key", GOOD.replace("fallTime     0.4\n", ""), "fallTime is missing"),
            ("one star out of reach", with_rows(BASE_ROWS, level="9000 9100 9200"), "only guarantees"),
            ("eleventh cell of an odd row",
             with_rows(BASE_ROWS[:1] + ["    r   y   y   g   g   r   r   y   y   g   g"] + BASE_ROWS[2:]),
             "row 1 column 10: the last cell of an odd row lies half off the right edge"),
            ("ring cell in the eleventh cell of an odd row",
             with_rows(["  r   r   y   y   g   g   r   r   y   o   o",
                        "    r   y   y   g   g   r   r   y   o   Or  o",
                        "  g   g   r   r   y   y   g   g   r   o   o"]),
             "row 1 column 10: the last cell of an odd row"),
        ]
        for name, text, want in cases:
            with self.subTest(name):
                _, errs = parse(text)
                self.assertTrue(any(want in e for e in errs), "%s: %s" % (name, errs))

    def test_big_ball_needs_its_ring_cells(self):
        ring_ok = ["  r   r   y   y   g   g   r   r   y   y   g",
                   "    r   o   o   g   g   r   r   y   y   g   .",
                   "  g   o   Or  o   y   y   g   g   r   r   y",
                   "    .   o   o   y   y   g   g   .   .   .   ."]
        _, errs = parse(with_rows(ring_ok, popnums="3"))
        self.assertEqual(errs, [])
        crowded = list(ring_ok)
        crowded[1] = "    r   y   o   g   g   r   r   y   y   g   ."
        _, errs = parse(with_rows(crowded))
        self.assertTrue(any("is not empty" in e for e in errs), errs)
        edge = ["  Or  o   y   y   g   g   r   r   y   y   g"] + ring_ok[1:]
        _, errs = parse(with_rows(edge))
        self.assertTrue(any("ring leaves the grid" in e for e in errs), errs)

    def test_top_row_mode_counts_the_marks(self):
        # Eleven anchors give ten marks: a full top row of eleven is one too many.
        _, errs = parse(with_rows(BASE_ROWS, model_1_type="3", enter="1"))
        self.assertTrue(any("only 10 are counted" in e for e in errs), errs)
        _, errs = parse(with_rows(BASE_ROWS, model_1_type="3", enter="0"))
        self.assertEqual(errs, [])


    def test_top_row_starts_on_screen(self):
        # A scrolling board rolls in until its lowest ball is down to 418: ten rows
        # leave row 0 at 757.2, wholly on screen; eleven put it at 795.2.
        self.assertAlmostEqual(ml.start_top_row_y(0, 10, range(10), 1), 757.2, places=3)
        self.assertAlmostEqual(ml.start_top_row_y(0, 11, range(11), 1), 795.2, places=3)
        # A creeping board starts where it stands.
        self.assertAlmostEqual(ml.start_top_row_y(100, 4, range(4), 0), 100 + 418 + 152 - 21.8, places=3)
        ten = (BASE_ROWS * 3)[:10]
        _, errs = parse(with_rows(ten, model_1_type="3", enter="0", initPos="0"))
        self.assertFalse(any("off the screen" in e for e in errs), errs)
        for name, rows, keys in (
                ("eleven rows", (BASE_ROWS * 3)[:11], {"model": "1", "initPos": "0"}),
                ("creeping board set high", BASE_ROWS, {"model": "0", "initPos": "300"})):
            with self.subTest(name):
                _, errs = parse(with_rows(rows, model_1_type="3", enter="0", **keys))
                self.assertTrue(any("marked top row starts off the screen" in e for e in errs), errs)
        # Other modes may start with their top above the screen.
        _, errs = parse(with_rows((BASE_ROWS * 3)[:11], initPos="0"))
        self.assertFalse(any("off the screen" in e for e in errs), errs)


class PackRules(unittest.TestCase):
    def test_shipped_description_and_pack_agree(self):
        levels, errs = ml.read_description(ml.DESCRIPTION)
        self.assertEqual(errs + ml.validate_pack(levels), [])
        packed, perrs = ml.read_pack(ml.PACK)
        self.assertEqual(perrs + ml.validate_pack(packed), [])
        with open(ml.PACK, "rb") as f:
            self.assertEqual(f.read(), ml.pack_bytes(levels), "run tools/make_levels.py")

    def test_pack_reader_flags_broken_entries(self):
        levels, _ = ml.read_description(ml.DESCRIPTION)
        data = json.loads(ml.pack_bytes(levels))
        data["allNum"][3]["gate"]["index"] = data["allNum"][3]["gate"]["index"].replace("popnums:[", "pop:[")
        data["allNum"][5]["gate"]["gateNum"] = 5
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(data, f)
        try:
            packed, errs = ml.read_pack(f.name)
        finally:
            os.unlink(f.name)
        errs += ml.validate_pack(packed)
        self.assertTrue(any("level 4: key popnums is missing" in e for e in errs), errs)
        self.assertTrue(any("level 5 appears twice" in e for e in errs), errs)
        self.assertTrue(any("numbered 1 to 60" in e for e in errs), errs)

    def test_scripted_levels_need_their_colours(self):
        levels, _ = ml.read_description(ml.DESCRIPTION)
        first = levels[0]
        first.codes = [1 if c == 2 else c for c in first.codes]   # no colour 1 left
        first.values["index"] = ",".join(map(str, first.codes))
        errs = ml.validate_level(first)
        self.assertTrue(any("scripted ready colours [1]" in e for e in errs), errs)


if __name__ == "__main__":
    unittest.main()
