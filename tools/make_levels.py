#!/usr/bin/env python3
"""Builds the level pack Resources/gate/gate_99.json from tools/levels/levels.txt.

    python3 tools/make_levels.py            # validate the description, write the pack
    python3 tools/make_levels.py --check    # re-read the pack, validate every level text,
                                            # and make sure it matches the description

The description format is documented in tools/levels/README.md (and briefly at the
top of levels.txt). Python 3 standard library only; the output is byte-for-byte the
same on every run.
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DESCRIPTION = os.path.join(HERE, "levels", "levels.txt")
PACK = os.path.join(ROOT, "Resources", "gate", "gate_99.json")

LEVEL_COUNT = 60
COLUMNS = 11

# The ten keys of a level text, in the order the board reads them.
KEYS = ["fallTime", "initPos", "mapType", "enter", "level", "model",
        "popnums", "model_1_num", "model_1_type", "index"]

# Board geometry (design units), used for the placement checks.
BALL = 43.6                # ball diameter, the pitch of a row's cells
ROW = 38.0                 # the pitch of the rows
VIEW_HEIGHT = 800.0
SCROLL_STOP_LINE = 418.0   # a scrolling board stops once its lowest ball is this low
FAST_SCROLL_LINE = 716.0   # above it the board rolls in a row per tick
MODE_NAMES = {0: "rescue the animals", 1: "clear the board", 2: "turntable",
              3: "marked top row", 4: "big balls"}

# Ready-ball colours the first three levels deal before random ones (colour 0-4).
SCRIPTED_COLOURS = {0: [1, 3, 2, 4], 1: [0, 1, 1, 2, 2], 2: [4, 0]}

# Grid symbols of the description and the cell code each one stands for.
COLOUR_LETTERS = "rygbp"          # colours 0..4: red, yellow, green, blue, purple
SYMBOLS = {".": 0, "o": 0, "*": 6, "Z": 8, "C": 9, "=": 10, "B": 14, "X": 15,
           "H": 27, "v": 28, "V": 80, "?": 99, "M1": 300, "M2": 700,
           "A6": 906, "A7": 907, "A8": 908, "A?": 909,
           "*-": 206, "?-": 209, "*~": 406, "?~": 409,
           "O*": 505, "O+": 508, "O?": 509}
for _i, _c in enumerate(COLOUR_LETTERS):
    SYMBOLS[_c] = 1 + _i             # plain colour ball
    SYMBOLS[_c + "-"] = 201 + _i     # minus-five ball
    SYMBOLS[_c + "~"] = 401 + _i     # smoke-covered ball
    SYMBOLS["O" + _c] = 500 + _i     # big ball (centre; its ring cells are "o")
    SYMBOLS["A" + _c] = 901 + _i     # animal in a colour ball
RING_SYMBOL = "o"


# --- cell codes ---------------------------------------------------------------

def code_kind(code):
    """The kind of a cell code, or None when the board does not know the code.

    Kinds: empty, colour, rainbow, random, lightning, taker, cell, bomb, special,
    hub, vortex, minus, smoke, big, holder, animal (a colour ball with an animal),
    creature (an animal ball that never matches).
    """
    if code == 0:
        return "empty"
    if 1 <= code <= 5:
        return "colour"
    fixed = {6: "rainbow", 8: "lightning", 9: "taker", 10: "cell", 14: "bomb",
             15: "special", 27: "hub", 28: "vortex", 80: "vortex", 99: "random"}
    if code in fixed:
        return fixed[code]
    u = code % 100
    if 200 <= code <= 299 and (1 <= u <= 6 or u == 9):
        return "minus"
    if 300 <= code <= 399 or 700 <= code <= 799:
        return "holder"
    if 400 <= code <= 499 and (1 <= u <= 6 or u == 9):
        return "smoke"
    if 500 <= code <= 599 and u in (0, 1, 2, 3, 4, 5, 8, 9):
        return "big"
    if 901 <= code <= 905 or code == 909:
        return "animal"
    if 906 <= code <= 908:
        return "creature"
    return None


def colour_of(code):
    """The fixed colour 0-4 a cell code gives its ball, None for anything else."""
    if 1 <= code <= 5:
        return code - 1
    if code in range(201, 206) or code in range(401, 406) or code in range(901, 906):
        return code % 100 - 1
    return None


def uses_random_colour(code):
    return code in (99, 209, 409, 509)


def holds_animal(code):
    return code_kind(code) in ("holder", "animal", "creature")


def is_big_centre(code):
    return code_kind(code) == "big"


def big_can_pop(code):
    """Codes 505 and 508 make the special big ball, which no shot or blast pops."""
    return code not in (505, 508)


# Kinds a ball in the anchor row (or next to the hub) can leave by in the clear
# modes: popped in a group, set off, swallowing or taking a shot.
POPPABLE = {"colour", "rainbow", "random", "lightning", "taker", "bomb", "vortex",
            "minus", "smoke", "animal"}

# Balls that score at least 10 points however they leave the board (popped, blasted
# or dropped into a bucket).
SCORING = POPPABLE | {"special"}


# --- grid geometry --------------------------------------------------------------

def neighbours(row, col):
    """The six neighbour cells (row, col) of a cell; odd rows sit half a ball right."""
    if row % 2 == 0:
        cand = [(row - 1, col - 1), (row - 1, col), (row, col - 1), (row, col + 1),
                (row + 1, col - 1), (row + 1, col)]
    else:
        cand = [(row - 1, col), (row - 1, col + 1), (row, col - 1), (row, col + 1),
                (row + 1, col), (row + 1, col + 1)]
    return cand


def in_grid(row, col, rows):
    return 0 <= row < rows and 0 <= col < COLUMNS


def start_top_row_y(init_pos, rows, filled_rows, model):
    """Where row 0's centre stands once the board has rolled in, as the board does it.

    The board's top is initPos + 418 + 38 rows; the anchor row stands a row above
    row 0. A scrolling board (model 1) rolls down while its anchor row is above
    716 + half a row and its lowest ball above 418, a row per tick while that ball
    is above 716 and a tenth of a row below; a creeping board (model 0) starts
    where it stands.
    """
    board_top = init_pos + SCROLL_STOP_LINE + ROW * rows
    row0 = board_top - BALL / 2.0
    anchors = row0 + ROW
    lowest = min([anchors] + [row0 - ROW * r for r in filled_rows])
    layer = 0.0
    if model == 1:
        while anchors + layer - ROW / 2.0 > FAST_SCROLL_LINE and lowest + layer > SCROLL_STOP_LINE:
            layer -= ROW if lowest + layer > FAST_SCROLL_LINE else ROW / 10.0
    return row0 + layer


# --- the level model ------------------------------------------------------------

class Level:
    def __init__(self, number, line):
        self.number = number        # counted from 1 (gateNum)
        self.line = line            # line of the description where it starts
        self.title = ""
        self.values = {}            # key -> raw text of the value (without brackets)
        self.symbols = []           # grid symbols row by row (None when read from the pack)
        self.codes = []             # cell codes, 11 per row

    def where(self):
        if self.line:
            return "levels.txt:%d: level %d" % (self.line, self.number)
        return "pack: level %d" % self.number

    def level_text(self):
        parts = []
        for key in KEYS:
            parts.append("%s:[%s]" % (key, self.values[key]))
        return "".join(parts)

    def int_value(self, key):
        return int(self.values[key])

    def thresholds(self):
        return [int(t) for t in self.values["level"].split(",") if t != ""]


# --- reading the description ------------------------------------------------------

INT_RE = re.compile(r"^-?\d+$")
DEC_RE = re.compile(r"^-?\d+(\.\d+)?$")


def read_description(path):
    """Parses levels.txt into Level objects; returns (levels, errors)."""
    levels, errors = [], []
    current, in_grid_block = None, False
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for lineno, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].rstrip()
        if not text.strip():
            continue
        words = text.split()
        if in_grid_block:
            if words == ["end"]:
                in_grid_block = False
                levels.append(current)
                current = None
                continue
            if len(words) != COLUMNS:
                errors.append("levels.txt:%d: level %d: a grid row needs %d cells, found %d"
                              % (lineno, current.number, COLUMNS, len(words)))
                words = (words + ["."] * COLUMNS)[:COLUMNS]
            for w in words:
                if w in SYMBOLS:
                    current.symbols.append(w)
                    current.codes.append(SYMBOLS[w])
                elif INT_RE.match(w):
                    current.symbols.append(w)
                    current.codes.append(int(w))
                else:
                    errors.append("levels.txt:%d: level %d: unknown grid symbol %r"
                                  % (lineno, current.number, w))
                    current.symbols.append(".")
                    current.codes.append(0)
            continue
        key, rest = words[0], words[1:]
        if key == "gate":
            if current is not None:
                errors.append("%s: block has no 'grid ... end'" % current.where())
            if len(rest) != 1 or not INT_RE.match(rest[0]):
                errors.append("levels.txt:%d: 'gate' wants one level number" % lineno)
                current = None
                continue
            current = Level(int(rest[0]), lineno)
            continue
        if current is None:
            errors.append("levels.txt:%d: %r outside a level block" % (lineno, key))
            continue
        if key in current.values or (key == "grid" and current.codes):
            errors.append("%s: %s given twice" % (current.where(), key))
            continue
        if key == "title":
            current.title = " ".join(rest)
        elif key == "grid":
            in_grid_block = True
        elif key == "level":
            current.values["level"] = ",".join(rest)
        elif key in KEYS and key != "index":
            if len(rest) != 1:
                errors.append("%s: key %s wants one value" % (current.where(), key))
                continue
            current.values[key] = rest[0]
        else:
            errors.append("%s: unknown key %r" % (current.where(), key))
    if current is not None:
        errors.append("%s: block has no 'grid ... end'" % current.where())
    for lv in levels:
        lv.values["index"] = ",".join(str(c) for c in lv.codes)
    return levels, errors


# --- reading the pack (the game's own grammar) --------------------------------------

def cut_value(text, key):
    """The value after the first key:[ up to the next ], or None when the key is absent."""
    marker = key + ":["
    at = text.find(marker)
    if at < 0:
        return None
    rest = text[at + len(marker):]
    end = rest.find("]")
    return rest if end < 0 else rest[:end]


def read_pack(path):
    """Reads the pack as the game does; returns (levels, errors)."""
    errors = []
    try:
        with open(path, "rb") as f:
            data = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError) as e:
        return [], ["pack: cannot read %s: %s" % (path, e)]
    if not isinstance(data, dict) or not isinstance(data.get("allNum"), list):
        return [], ["pack: the root must be an object with an array 'allNum'"]
    levels, seen = [], set()
    for i, entry in enumerate(data["allNum"]):
        gate = entry.get("gate") if isinstance(entry, dict) else None
        if not isinstance(gate, dict):
            errors.append("pack: entry %d has no object 'gate'" % i)
            continue
        number, text = gate.get("gateNum"), gate.get("index")
        if not isinstance(number, int) or isinstance(number, bool) or not isinstance(text, str):
            errors.append("pack: entry %d needs an integer 'gateNum' and a string 'index'" % i)
            continue
        if number in seen:
            errors.append("pack: level %d appears twice" % number)
            continue
        seen.add(number)
        lv = Level(number, 0)
        for key in KEYS:
            value = cut_value(text, key)
            if value is None:
                errors.append("%s: key %s is missing" % (lv.where(), key))
                value = ""
            lv.values[key] = value
        if lv.level_text() != text:
            errors.append("%s: the level text holds more than the ten entries, or repeats one"
                          % lv.where())
        codes = []
        for token in lv.values["index"].split(","):
            if token == "":
                continue
            if not INT_RE.match(token):
                errors.append("%s: cell %r is not a number" % (lv.where(), token))
                continue
            codes.append(int(token))
        lv.codes = codes
        levels.append(lv)
    return levels, errors


# --- the rules of one level -------------------------------------------------------------

def validate_level(lv):
    """Every rule a single level must meet; returns a list of messages."""
    errs = []
    w = lv.where()

    def bad(msg):
        errs.append("%s: %s" % (w, msg))

    for key in KEYS:
        if key not in lv.values:
            bad("key %s is missing" % key)
    if errs:
        return errs
    for key in ("initPos", "mapType", "enter", "model", "popnums", "model_1_num", "model_1_type"):
        if not INT_RE.match(lv.values[key]):
            bad("%s must be an integer, not %r" % (key, lv.values[key]))
    if not DEC_RE.match(lv.values["fallTime"]):
        bad("fallTime must be a decimal number, not %r" % lv.values["fallTime"])
    tokens = lv.values["level"].split(",")
    if not all(INT_RE.match(t) for t in tokens):
        bad("level must be a list of integers, not %r" % lv.values["level"])
    if errs:
        return errs

    mode = lv.int_value("model_1_type")
    model = lv.int_value("model")
    enter = lv.int_value("enter")
    colours = lv.int_value("popnums")
    init_pos = lv.int_value("initPos")
    if mode not in MODE_NAMES:
        bad("model_1_type %d is not a goal mode (0-4)" % mode)
    if model not in (0, 1):
        bad("model must be 0 (creeping) or 1 (scrolling), not %d" % model)
    if enter not in (0, 1):
        bad("enter must be 0 (ten anchors) or 1 (eleven anchors), not %d" % enter)
    if lv.int_value("mapType") not in (1, 2, 3):
        bad("mapType must be 1, 2 or 3, not %d" % lv.int_value("mapType"))
    if not 3 <= colours <= 5:
        bad("popnums (colour count) must be 3 to 5, not %d" % colours)
    if lv.int_value("model_1_num") <= 0:
        bad("model_1_num (shots) must be above 0")
    stars = lv.thresholds()
    if len(stars) != 3:
        bad("level needs exactly three star thresholds, found %d" % len(stars))
    if any(s <= 0 for s in stars):
        bad("star thresholds must be positive")
    if any(a >= b for a, b in zip(stars, stars[1:])):
        bad("star thresholds must rise: %s" % stars)

    codes = lv.codes
    if not codes:
        bad("the grid is empty")
        return errs
    if len(codes) % COLUMNS:
        bad("the grid must hold whole rows of %d cells" % COLUMNS)
        return errs
    rows = len(codes) // COLUMNS
    for i, c in enumerate(codes):
        if code_kind(c) is None:
            bad("row %d column %d: unknown cell code %d" % (i // COLUMNS, i % COLUMNS, c))
    if errs:
        return errs

    def cell(r, c):
        return codes[r * COLUMNS + c]

    def symbol(r, c):
        return lv.symbols[r * COLUMNS + c] if lv.symbols else None

    if all(cell(rows - 1, c) == 0 and symbol(rows - 1, c) != RING_SYMBOL for c in range(COLUMNS)):
        bad("the last grid row is empty (it would only move the cluster)")
    if all(c == 0 for c in codes):
        bad("the grid holds no ball")

    # Big balls: the six ring balls are made around the centre, so those cells
    # must lie inside the grid, be empty and belong to one big ball only.
    ring_owner = {}
    for r in range(rows):
        for c in range(COLUMNS):
            if not is_big_centre(cell(r, c)):
                continue
            for (nr, nc) in neighbours(r, c):
                if not in_grid(nr, nc, rows):
                    bad("big ball at row %d column %d: its ring leaves the grid" % (r, c))
                    continue
                if cell(nr, nc) != 0:
                    bad("big ball at row %d column %d: ring cell row %d column %d is not empty"
                        % (r, c, nr, nc))
                if (nr, nc) in ring_owner:
                    bad("big balls at %s and %s share ring cell %s"
                        % (ring_owner[(nr, nc)], (r, c), (nr, nc)))
                ring_owner[(nr, nc)] = (r, c)
    # The 11th cell of an odd row (odd rows sit half a ball right) is drawn
    # half off the right edge: no level fills it, with a ball or a ring cell.
    for r in range(1, rows, 2):
        if cell(r, COLUMNS - 1) != 0 or (r, COLUMNS - 1) in ring_owner:
            bad("row %d column %d: the last cell of an odd row lies half off the right edge; leave it empty"
                % (r, COLUMNS - 1))
    if lv.symbols:
        for r in range(rows):
            for c in range(COLUMNS):
                if symbol(r, c) == RING_SYMBOL and (r, c) not in ring_owner:
                    bad("row %d column %d: ring symbol 'o' next to no big ball" % (r, c))
                if (r, c) in ring_owner and symbol(r, c) != RING_SYMBOL:
                    bad("row %d column %d: mark the ring cell of a big ball with 'o'" % (r, c))

    # Every ball hangs from something at the start: from the anchor row (row 0),
    # the hub or a big ball, through neighbouring balls. A loose one would fall
    # at the first landing.
    filled = {divmod(i, COLUMNS) for i, c in enumerate(codes) if c != 0} | set(ring_owner)
    reached = set()
    for p in filled:
        r, c = p
        if (r == 0 and mode != 2) or code_kind(cell(r, c)) in ("hub", "big"):
            reached.add(p)
    todo = list(reached)
    while todo:
        p = todo.pop()
        for q in neighbours(*p):
            if q in filled and q not in reached:
                reached.add(q)
                todo.append(q)
    loose = sorted(filled - reached)
    if loose:
        bad("%d ball(s) hang from nothing, first at row %d column %d" % (len(loose), loose[0][0], loose[0][1]))

    kinds = [code_kind(c) for c in codes]
    hubs = [i for i, k in enumerate(kinds) if k == "hub"]
    bigs = [c for c in codes if is_big_centre(c)]

    fixed = {colour_of(c) for c in codes if colour_of(c) is not None}
    if len(fixed) > colours:
        bad("the grid shows %d colours but popnums is %d" % (len(fixed), colours))

    # Goal of the mode.
    if mode == 2:
        if len(hubs) != 1:
            bad("a turntable level needs exactly one hub (H), found %d" % len(hubs))
        if rows > 12:
            bad("a turntable reaches down to the launcher with %d rows" % rows)
    elif hubs:
        bad("a hub (H) belongs to the turntable mode only")
    if mode == 0 and not any(holds_animal(c) for c in codes):
        bad("a rescue level needs at least one animal")
    if mode == 4:
        if not bigs:
            bad("a big-ball level needs at least one big ball")
        if any(not big_can_pop(c) for c in bigs):
            bad("a big-ball level cannot be won with the special big ball (O*, O+)")
    if mode in (1, 2) and any(not big_can_pop(c) for c in bigs):
        bad("a clear level cannot be won with the special big ball (O*, O+)")

    # Balls held straight by the anchors (row 0) or by the hub never drop, so in
    # the clear modes they must be balls that can pop.
    if mode in (1, 2):
        held = set()
        if mode == 1:
            held = {(0, c) for c in range(COLUMNS)}
        else:
            hr, hc = divmod(hubs[0], COLUMNS) if hubs else (-1, -1)
            held = {p for p in neighbours(hr, hc) if in_grid(p[0], p[1], rows)}
        for (r, c) in sorted(held):
            k = code_kind(cell(r, c))
            if k not in POPPABLE and k not in ("empty", "hub", "big"):
                bad("row %d column %d: a %s ball held by %s can never leave the board"
                    % (r, c, k, "the anchors" if mode == 1 else "the hub"))

    # Animals that never match leave by dropping or blasts only: not while they
    # hang straight from the anchors or from a special big ball, which never go.
    if mode == 0:
        forever = {(0, c) for c in range(COLUMNS)}
        for (rc, owner) in ring_owner.items():
            if not big_can_pop(cell(*owner)):
                forever.update(neighbours(*rc))
        for (r, c) in sorted(forever):
            if in_grid(r, c, rows) and code_kind(cell(r, c)) in ("holder", "creature"):
                bad("row %d column %d: this animal is held for good and can never be freed" % (r, c))

    if mode == 3:
        if any(owner[0] == 1 for owner in ring_owner.values()):
            bad("a big ball in row 1 puts its ring into the marked top row")
        marks = 10 if enter == 1 else 11
        top = [cell(0, c) for c in range(COLUMNS) if cell(0, c) != 0]
        if len(top) < 6:
            bad("the top row needs at least six balls to bring down")
        if len(top) > marks:
            bad("the top row holds %d balls but only %d are counted" % (len(top), marks))
        for c in range(COLUMNS):
            k = code_kind(cell(0, c))
            if k not in POPPABLE and k != "empty":
                bad("top row column %d: a %s ball can never be brought down" % (c, k))
        # The marked row is on screen from the start, its balls whole.
        filled_rows = sorted({p[0] for p in filled})
        top = start_top_row_y(init_pos, rows, filled_rows, model)
        if top + BALL / 2.0 > VIEW_HEIGHT:
            bad("the marked top row starts off the screen (row 0 at y %.1f once the board has rolled in; "
                "at most %.1f keeps it on screen): give it fewer rows" % (top, VIEW_HEIGHT - BALL / 2.0))

    # Where the cluster starts: never below the line a scrolling board stops at,
    # and clear of the launcher on the turntable.
    # The lowest row then starts at initPos + 434.2, just above the stop line.
    if mode != 2 and init_pos < 0:
        bad("initPos %d starts the cluster below the line the board stops at" % init_pos)

    # Scripted ready colours of the first levels must be on the board.
    index = lv.number - 1
    if index in SCRIPTED_COLOURS:
        if any(uses_random_colour(c) or c == 909 for c in codes):
            bad("a level with scripted ready colours uses fixed colours only")
        missing = sorted(set(SCRIPTED_COLOURS[index]) - fixed)
        if missing:
            bad("the scripted ready colours %s are not on the board" % missing)

    # Any win must reach one star: each scoring ball gives at least 10 points.
    floor = 10 * sum(1 for k in kinds if k in SCORING)
    if stars and stars[0] > floor:
        bad("one star needs %d points but the board only guarantees %d" % (stars[0], floor))
    return errs


# --- the rules of the whole pack -----------------------------------------------------------

def all_known_codes():
    codes = [c for c in range(1000) if code_kind(c) not in (None, "empty")]
    # One representative of the ranges whose codes all act alike.
    codes = [c for c in codes if not (300 < c <= 399 or 700 < c <= 799)]
    return codes


def validate_pack(levels):
    errs = []
    numbers = [lv.number for lv in levels]
    if sorted(numbers) != list(range(1, LEVEL_COUNT + 1)):
        errs.append("pack: levels must be numbered 1 to %d once each" % LEVEL_COUNT)
    if numbers != sorted(numbers):
        errs.append("pack: levels must be listed in order")
    for lv in levels:
        errs.extend(validate_level(lv))
    if errs:
        return errs
    ordered = sorted(levels, key=lambda lv: lv.number)

    def seen(key):
        return {lv.int_value(key) for lv in ordered}

    for key, want, what in (("model_1_type", {0, 1, 2, 3, 4}, "goal mode"),
                            ("model", {0, 1}, "model"),
                            ("enter", {0, 1}, "anchor row"),
                            ("mapType", {1, 2, 3}, "map type"),
                            ("popnums", {3, 4, 5}, "colour count")):
        missing = sorted(want - seen(key))
        if missing:
            errs.append("pack: no level uses %s %s" % (what, missing))
    used = set()
    for lv in ordered:
        used.update(lv.codes)
    used = {300 if 300 <= c <= 399 else 700 if 700 <= c <= 799 else c for c in used}
    missing = [c for c in all_known_codes() if c not in used]
    if missing:
        errs.append("pack: cell codes never used: %s" % missing)
    for a, b in zip(ordered, ordered[1:]):
        for k, (x, y) in enumerate(zip(a.thresholds(), b.thresholds())):
            if y < x:
                errs.append("pack: level %d's %d-star score %d is below level %d's %d"
                            % (b.number, k + 1, y, a.number, x))
    return errs


# --- output ---------------------------------------------------------------------------------

def pack_bytes(levels):
    entries = [{"gate": {"gateNum": lv.number, "index": lv.level_text()}}
               for lv in sorted(levels, key=lambda lv: lv.number)]
    text = json.dumps({"allNum": entries}, indent=1, ensure_ascii=True)
    return (text + "\n").encode("ascii")


def summary(levels):
    out = []
    for lv in sorted(levels, key=lambda lv: lv.number):
        rows = len(lv.codes) // COLUMNS
        out.append("%2d  %-20s model %s  enter %s  map %s  colours %s  shots %3s  rows %2d  %s"
                   % (lv.number, MODE_NAMES.get(lv.int_value("model_1_type"), "?"),
                      lv.values["model"], lv.values["enter"], lv.values["mapType"],
                      lv.values["popnums"], lv.values["model_1_num"], rows, lv.title))
    return "\n".join(out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true",
                    help="validate the written pack instead of writing it")
    ap.add_argument("--description", default=DESCRIPTION)
    ap.add_argument("--pack", default=PACK)
    ap.add_argument("--list", action="store_true", help="print one line per level")
    args = ap.parse_args(argv)

    levels, errs = read_description(args.description)
    if not errs:
        errs = validate_pack(levels)
    if args.check:
        packed, perrs = read_pack(args.pack)
        errs = ["description: " + e for e in errs]
        errs += perrs
        if not perrs:
            errs += validate_pack(packed)
            if not errs and os.path.exists(args.pack):
                with open(args.pack, "rb") as f:
                    if f.read() != pack_bytes(levels):
                        errs.append("pack: %s is out of date; run tools/make_levels.py" % args.pack)
    if errs:
        for e in errs:
            print(e, file=sys.stderr)
        print("%d problem(s)" % len(errs), file=sys.stderr)
        return 1
    if args.list:
        print(summary(levels))
    if args.check:
        print("pack ok: %d levels" % len(levels))
        return 0
    os.makedirs(os.path.dirname(args.pack), exist_ok=True)
    with open(args.pack, "wb") as f:
        f.write(pack_bytes(levels))
    print("wrote %s (%d levels)" % (os.path.relpath(args.pack, ROOT), len(levels)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
