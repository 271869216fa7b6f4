// The pictures of the earlier screens and of the map's shop fit the places
// the screens give what stands on them: a number label lands on its plate and
// on a clear part of it (no caption or rim under the digits), a picture put
// on a frame stays on the frame, and neighbours that must not cover each other
// do not. Each case reads our pictures from Resources/ and places them as the
// screens do (position, anchor, scale), in design units with y up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace {

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// A picture's pixels, y up from its bottom left corner.
struct Picture {
    std::string name;
    int w = 0, h = 0;
    std::vector<engine::Color4B> px;
    int cell = 0;  // the cell width of a label
    engine::Color4B at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return engine::Color4B(0, 0, 0, 0);
        return px[static_cast<size_t>(y) * w + x];
    }
};

Picture load(const std::string& path) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageFile(std::string(BUBBLE_RESOURCES_DIR) + "/" + path)) << path;
    Picture p{path, image.getWidth(), image.getHeight(), {}};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.px.push_back(image.pixelAt(x, p.h - 1 - y));
    return p;
}

// A digit label as the screens' atlas labels draw it: one cell of the strip
// per character, "0" in the first cell.
Picture label(const std::string& strip, int cw, int ch, const std::string& text) {
    const Picture cells = load(strip);
    Picture p{strip + " \"" + text + "\"", cw * static_cast<int>(text.size()), ch, {}, cw};
    p.px.assign(static_cast<size_t>(p.w) * ch, engine::Color4B(0, 0, 0, 0));
    for (size_t k = 0; k < text.size(); ++k)
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                p.px[static_cast<size_t>(y) * p.w + k * cw + x] = cells.at((text[k] - '0') * cw + x, y);
    return p;
}

// A picture where a screen puts it.
struct Placed {
    Picture pic;
    float x = 0, y = 0, ax = 0.5f, ay = 0.5f;
    float left() const { return x - ax * pic.w; }
    float bottom() const { return y - ay * pic.h; }
    // The pixel that covers the design point (px, py).
    engine::Color4B at(float px, float py) const {
        return pic.at(static_cast<int>(std::floor(px - left())), static_cast<int>(std::floor(py - bottom())));
    }
    // The design box of the pixels drawn with at least this alpha.
    Box drawn(int alpha = 128) const {
        Box b;
        for (int py = 0; py < pic.h; ++py)
            for (int px = 0; px < pic.w; ++px)
                if (pic.at(px, py).a >= alpha) {
                    b.x0 = std::min(b.x0, left() + px);
                    b.y0 = std::min(b.y0, bottom() + py);
                    b.x1 = std::max(b.x1, left() + px + 1);
                    b.y1 = std::max(b.y1, bottom() + py + 1);
                }
        return b;
    }
};

Placed at(const Picture& pic, float x, float y, float ax = 0.5f, float ay = 0.5f) { return Placed{pic, x, y, ax, ay}; }

// Calls f(x, y) at the design pixel centres of a box.
template <typename F>
void eachPoint(const Box& b, F f) {
    const float firstX = std::floor(b.x0) + 0.5f, firstY = std::floor(b.y0) + 0.5f;
    for (int j = 0; firstY + static_cast<float>(j) < b.y1; ++j)
        for (int i = 0; firstX + static_cast<float>(i) < b.x1; ++i)
            f(firstX + static_cast<float>(i), firstY + static_cast<float>(j));
}

std::string point(float x, float y) { return "(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")"; }

// Everything drawn of `top` lies on pixels `under` draws.
void expectOn(const Placed& top, const Placed& under) {
    const Box b = top.drawn();
    ASSERT_FALSE(b.empty()) << top.pic.name << " draws nothing";
    int off = 0;
    std::string first;
    eachPoint(b, [&](float x, float y) {
        if (under.at(x, y).a < 128 && off++ == 0) first = point(x, y);
    });
    EXPECT_EQ(off, 0) << top.pic.name << " leaves " << under.pic.name << " at " << first;
}

// Under the drawn box of `top`, widened by dx at the sides and dy above and
// below, `under` is even (a sunken well and the plate around it count as
// even): no caption, rim, outline or icon runs into that place.
void expectClearUnder(const Placed& top, const Placed& under, float dx = 0.f, float dy = 0.f) {
    Box b = top.drawn();
    ASSERT_FALSE(b.empty()) << top.pic.name << " draws nothing";
    b.x0 -= dx;
    b.x1 += dx;
    b.y0 -= dy;
    b.y1 += dy;
    const engine::Color4B ref = under.at((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    int uneven = 0;
    std::string first;
    eachPoint(b, [&](float x, float y) {
        const engine::Color4B c = under.at(x, y);
        const int d = std::max({std::abs(c.r - ref.r), std::abs(c.g - ref.g), std::abs(c.b - ref.b)});
        if (d > 60 && uneven++ == 0) first = point(x, y);
    });
    EXPECT_EQ(uneven, 0) << under.pic.name << " is not clear under " << top.pic.name << " at " << first;
}

// No design pixel is covered by both.
void expectApart(const Placed& a, const Placed& b) {
    const Box ba = a.drawn(64), bb = b.drawn(64);
    const Box both{std::max(ba.x0, bb.x0), std::max(ba.y0, bb.y0), std::min(ba.x1, bb.x1), std::min(ba.y1, bb.y1)};
    int shared = 0;
    std::string first;
    if (!both.empty())
        eachPoint(both, [&](float x, float y) {
            if (a.at(x, y).a >= 64 && b.at(x, y).a >= 64 && shared++ == 0) first = point(x, y);
        });
    EXPECT_EQ(shared, 0) << a.pic.name << " covers " << b.pic.name << " at " << first;
}

}  // namespace

// A label on its plate, on a clear part of it. The texts are the widest the
// screens show there. In the dialogs a digit's width beside the number stays
// clear too (captions keep that far from it); the HUD's small plates and the
// bars keep only the number's own place clear; the map's round stones are
// shaded, so their numbers need only stand on them.
TEST(EarlierArtFit, NumberLabelsSitOnClearPlates) {
    enum Clear { kNone, kPlace, kDigitAround };
    struct Case {
        const char* what;
        Placed plate;
        Placed digits;
        Clear clear;
    };
    std::vector<Case> cases = {
        {"earlier start dialog: level", at(load("showui/gate_choose_0.png"), 240, 400),
         at(label("number/number_20x19.png", 20, 19, "30"), 270, 472, 0.5f, 0.f), kDigitAround},
        // a level item: the stone (anchor (0, 0) at (0, 0)) and its number, in the item's own units
        {"earlier map: level number on its node", at(load("choosemap/chooseitem_1.png"), 0, 0, 0.f, 0.f),
         at(label("number/number_17x31.png", 17, 31, "30"), 30, 40, 0.5f, 0.f), kNone},
        {"earlier map: coins", at(load("choosemap/chooseui_3.png"), 100, 785, 0.f, 1.f),
         at(label("choosemap/chooseui_11x15.png", 11, 15, "99999"), 210, 758, 1.f, 0.5f), kPlace},
        {"earlier map: diamonds", at(load("choosemap/chooseui_4.png"), 290, 785, 0.f, 1.f),
         at(label("choosemap/chooseui_11x15.png", 11, 15, "99999"), 388, 758, 1.f, 0.5f), kPlace},
        {"result: score", at(load("gamefinish/finish_0.png"), 240, 400),
         at(label("number/number_37x37.png", 37, 37, "999999"), 230, 331, 0.5f, 0.f), kDigitAround},
        {"result: finish score", at(load("gamefinish/finish_0.png"), 240, 400),
         at(label("number/number_12x20.png", 12, 20, "9999"), 300, 307, 0.5f, 0.f), kDigitAround},
        {"result: level", at(load("gamefinish/finish_0.png"), 240, 400),
         at(label("number/number_20x19.png", 20, 19, "100"), 267, 487, 0.5f, 0.f), kDigitAround},
        {"result: hits", at(load("gamefinish/finish_0.png"), 240, 400),
         at(label("number/number_hit_26x25.png", 26, 25, "99"), 315, 250, 0.5f, 0.f), kDigitAround},
        // the shots plate and its digits, in the shots panel's own units
        {"earlier board: shots", at(load("map/bushu_0.png"), 0, 0, 0.f, 0.f),
         at(label("map/bushu_1.png", 26, 39, "50"), 140, 106, 0.5f, 0.f), kPlace},
    };
    for (int k = 0; k < 4; ++k) {
        const std::string set = "map/n_map_" + std::to_string(k) + "_";
        cases.push_back({"earlier board HUD: level", at(load(set + "2.png"), 54, 779),
                         at(label(set + "5.png", 15, 17, "100"), 62, 768, 0.5f, 0.f), kPlace});
        cases.push_back({"earlier board HUD: goal", at(load(set + "3.png"), 393, 779),
                         at(label(set + "5.png", 15, 17, "99"), 413, 768, 0.5f, 0.f), kPlace});
        cases.push_back({"earlier board HUD: score", at(load(set + "0.png"), 224, 778),
                         at(label(set + "6.png", 13, 14, "999999"), 227, 764, 0.5f, 0.f), kPlace});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectOn(c.digits, c.plate);
        const float room = c.clear == kDigitAround ? static_cast<float>(c.digits.pic.cell) : 0.f;
        if (c.clear != kNone) expectClearUnder(c.digits, c.plate, room, room / 4);
    }
}

// The shop page: its header and the eight offers (offer k at x (k % 2) 180 -
// 88, y 80 - (k / 2) 120 from the page centre) stand on the frame's inside,
// 8 units clear of its rim and of the outline round the offers.
TEST(EarlierArtFit, ShopOffersStandInsideTheFrame) {
    const Placed frame = at(load("newShopUi/shangdian_0.png"), 240, 400);
    std::vector<Placed> parts = {at(load("newShopUi/shangdian_18.png"), 240 + 88, 400 + 183)};
    for (int k = 0; k < 8; ++k)
        parts.push_back(at(load("newShopUi/shangdian_daoju_" + std::to_string(k) + ".png"), 240 + (k % 2) * 180 - 88,
                           400 + 80 - (k / 2) * 120));
    for (const Placed& part : parts) {
        expectOn(part, frame);
        expectClearUnder(part, frame, 8.f, 8.f);
    }
}

// Pictures that share a corner or an edge of the screen keep off each other.
TEST(EarlierArtFit, CornerButtonsAndHudPiecesKeepApart) {
    const Picture close = load("CloseNormal.png"), pressed = load("CloseSelected.png");
    // the close button with its lower right corner on the screen's
    const Placed corner = at(close, 480 - close.w / 2.f, close.h / 2.f);
    const Placed cornerPressed = at(pressed, 480 - pressed.w / 2.f, pressed.h / 2.f);
    const Placed fourthMagic = at(load("map/magic_3.png"), 459, 40);
    expectApart(corner, fourthMagic);
    expectApart(cornerPressed, fourthMagic);
    expectApart(corner, at(load("fengmian/b_6.png"), 430, 31));
    EXPECT_LE(fourthMagic.drawn().x1, 480.f) << "the fourth magic button runs off the screen";
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::string set = "map/n_map_" + std::to_string(k) + "_";
        const Placed goal = at(load(set + "3.png"), 393, 779);
        expectApart(goal, at(load(set + "0.png"), 224, 778));
        expectApart(goal, at(load(set + "4.png"), 459, 775));
    }
}

// The pre-level screen shows no counts: its picture over the header names the
// coin and diamond bars, and what it draws in the header lies on the bars.
TEST(EarlierArtFit, PreLevelScreenNamesItsBars) {
    const Placed coins = at(load("choosemap/chooseui_3.png"), 100, 785, 0.f, 1.f);
    const Placed diamonds = at(load("choosemap/chooseui_4.png"), 290, 785, 0.f, 1.f);
    const Placed over = at(load("gameready/r_1.png"), 240, 400);
    int onCoins = 0, onDiamonds = 0, off = 0;
    std::string first;
    eachPoint(Box{0, 730, 480, 800}, [&](float x, float y) {
        if (over.at(x, y).a < 128) return;
        if (coins.at(x, y).a >= 128 && x > 140) {
            ++onCoins;
        } else if (diamonds.at(x, y).a >= 128 && x > 330) {
            ++onDiamonds;
        } else if (off++ == 0) {
            first = point(x, y);
        }
    });
    EXPECT_GT(onCoins, 20) << "the coin bar is empty";
    EXPECT_GT(onDiamonds, 20) << "the diamond bar is empty";
    EXPECT_EQ(off, 0) << "the pre-level picture draws off the bars at " << first;
}
