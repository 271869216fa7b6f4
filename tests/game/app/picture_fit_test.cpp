// Our pictures fit the places the screens give them: a label or picture that
// a screen puts on another picture lands on what is drawn there, neighbours
// that must read apart do not touch, and the HUD pictures stay on screen.
// Each case reads the pictures' sizes and alpha from Resources/ and places
// them as the screens do (position, anchor, scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "game/fixtures/GameTest.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// A picture's alpha, y up from its bottom left corner as the screens place it.
struct Pic {
    std::string name;
    int w = 0, h = 0;
    std::vector<unsigned char> alpha;
    bool drawnAt(float x, float y) const {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        return ix >= 0 && iy >= 0 && ix < w && iy < h && alpha[iy * w + ix] >= 128;
    }
    // The bounding box of the drawn pixels.
    Box ink() const {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alpha[y * w + x] >= 128)
                    b = {std::min(b.x0, float(x)), std::min(b.y0, float(y)), std::max(b.x1, x + 1.f),
                         std::max(b.y1, y + 1.f)};
        return b;
    }
};

std::string resource(const std::string& path) { return std::string(BUBBLE_RESOURCES_DIR) + "/" + path; }

// The rectangle (x, y from the top left, w x h) of an image file.
Pic cut(const std::string& file, int x, int y, int w, int h, const std::string& name) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageFile(resource(file))) << file;
    Pic p{name, w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h, 0)};
    if (image.getWidth() == 0) return p;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) p.alpha[py * w + px] = image.pixelAt(x + px, y + h - 1 - py).a;
    return p;
}

Pic file(const std::string& path) {
    engine::Image image;
    EXPECT_TRUE(image.initWithImageFile(resource(path))) << path;
    return cut(path, 0, 0, image.getWidth(), image.getHeight(), path);
}

// A digit label as the atlas labels draw it: one cell per character.
Pic label(const std::string& atlas, int cw, int ch, const std::string& text) {
    Pic out{atlas + " \"" + text + "\"", cw * static_cast<int>(text.size()), ch, {}};
    out.alpha.assign(static_cast<size_t>(out.w) * ch, 0);
    for (size_t k = 0; k < text.size(); ++k) {
        const Pic cell = cut(atlas, (text[k] - '0') * cw, 0, cw, ch, "");
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) out.alpha[y * out.w + static_cast<int>(k) * cw + x] = cell.alpha[y * cw + x];
    }
    return out;
}

// A placed picture: where its bottom left corner lands and its scale.
struct Placed {
    Pic pic;
    float x, y, ax = 0.5f, ay = 0.5f, scale = 1.f;
    float left() const { return x - ax * pic.w * scale; }
    float bottom() const { return y - ay * pic.h * scale; }
    Box inkBox() const {
        const Box b = pic.ink();
        return {left() + b.x0 * scale, bottom() + b.y0 * scale, left() + b.x1 * scale, bottom() + b.y1 * scale};
    }
    bool drawnAt(float px, float py) const { return pic.drawnAt((px - left()) / scale, (py - bottom()) / scale); }
};

class PictureFit : public GameTest {
protected:
    PictureFit() { rt().files().setResourceRoot(BUBBLE_RESOURCES_DIR); }
    // A frame of one of our sprite sheets (they are packed untrimmed and unturned).
    Pic frame(const std::string& plist, const std::string& name) {
        rt().spriteFrames().addSpriteFramesWithFile(plist);
        engine::SpriteFrame* f = rt().spriteFrames().getSpriteFrameByName(name);
        EXPECT_NE(f, nullptr) << name;
        if (!f) return {};
        EXPECT_FALSE(f->isRotated()) << name;
        EXPECT_EQ(f->getOffset().x, 0.f) << name;
        EXPECT_EQ(f->getOffset().y, 0.f) << name;
        const engine::Rect r = f->getRect();
        const std::string sheet = plist.substr(0, plist.size() - 6) + ".png";
        return cut(sheet, static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                   static_cast<int>(r.size.height), name);
    }
};

// Every point of a grid over the child's drawn box lies on the parent's drawn pixels.
void expectLiesOn(const Placed& child, const Placed& parent, const std::string& what) {
    const Box b = child.inkBox();
    ASSERT_LT(b.x0, b.x1) << what << ": nothing drawn in " << child.pic.name;
    int off = 0;
    std::string first;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const float x = b.x0 + 0.5f + (b.x1 - b.x0 - 1.f) * i / 8.f,
                        y = b.y0 + 0.5f + (b.y1 - b.y0 - 1.f) * j / 8.f;
            if (!parent.drawnAt(x, y) && off++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_EQ(off, 0) << what << ": " << child.pic.name << " leaves " << parent.pic.name << " at " << first;
}

TEST_F(PictureFit, LabelsLieOnThePicturesUnderThem) {
    const std::string start = "newgamestart/", shop = "newShopUi/", ui = "newchoosemapUi/";
    const std::string nodes = "newchoosemap/newchoosemap.plist", finish = "newgamefinish/newgamefinish.plist";
    struct Case {
        std::string what;
        Placed child, parent;
    };
    // Children of a picture are placed in its own space: the parent at (0, 0) by its corner.
    const Placed plate{file(start + "start_1.png"), 0, 0, 0, 0};
    std::vector<Case> cases = {
        {"start dialog: GOAL caption", {file(start + "mode_name.png"), 18, 210}, plate},
        {"start dialog: goal plate on the panel",
         {file(start + "start_1.png"), 220, 387},
         {file(start + "start_0.png"), 240, 455}},
        {"start dialog: level number on the ribbon",
         {label("newgamefinish/finish_13.png", 32, 41, "060"), 240, 687, 0.5f, 0.f},
         {file(start + "start_2.png"), 236, 680}},
        {"leave page: quit button", {file(shop + "tuichu_1.png"), -80, -135}, {file(shop + "libao_12.png"), 0, 20}},
        {"leave page: stay button", {file(shop + "tuichu_2.png"), 80, -135}, {file(shop + "libao_12.png"), 0, 20}},
        {"leave page: PAUSE tag", {file(shop + "item_tishi_0.png"), -100, 166}, {file(shop + "libao_12.png"), 0, 20}},
        {"map exit page: quit button", {file(shop + "tuichu_1.png"), -47, -70}, {file(shop + "libao_12.png"), 0, 0}},
        {"map exit page: stay button", {file(shop + "tuichu_2.png"), 47, -70}, {file(shop + "libao_12.png"), 0, 0}},
        {"map: lives",
         {label("map/n_map_0_5.png", 15, 17, "5"), 172, 758, 0.5f, 0.f},
         {file(ui + "ui_life.png"), 86, 794, 0.f, 1.f}},
        {"map: diamonds",
         {label("map/n_map_0_5.png", 15, 17, "200"), 332, 757, 0.5f, 0.f},
         {file(ui + "ui_zuanshi.png"), 250, 794, 0.f, 1.f}},
        {"map: open level's number",
         {label("newchoosemap/map_n_0.png", 22, 26, "60"), 42, 56},
         {frame(nodes, "map_t_0.png"), 42, 42}},
        {"map: locked level's number",
         {label("newchoosemap/map_n_0.png", 22, 26, "60"), 0, 9},
         {frame(nodes, "map_t_2.png"), 0, 0}},
        {"result: level number",
         {label("newgamefinish/finish_13.png", 32, 41, "011"), 240, 605, 0.5f, 0.f},
         {frame(finish, "finish_4.png"), 240, 615}},
        {"board HUD: score",
         {label("mapbackImg/ui_7.png", 18, 29, "0"), 62, 767},
         {file("mapbackImg/ui_1.png"), 1, 742, 0.f, 0.f}},
        {"board HUD: goal count",
         {label("mapbackImg/ui_7.png", 18, 29, "0"), 380, 767},
         {file("mapbackImg/ui_5.png"), 357, 745, 0.f, 0.f}},
        {"board HUD: goal total",
         {label("mapbackImg/ui_7.png", 18, 29, "12"), 426, 767},
         {file("mapbackImg/ui_5.png"), 357, 745, 0.f, 0.f}},
        {"board HUD: separator",
         {file("mapbackImg/ui_9.png"), 405, 767},
         {file("mapbackImg/ui_5.png"), 357, 745, 0.f, 0.f}},
    };
    for (int mode = 0; mode < 5; ++mode)
        cases.push_back({"start dialog: goal picture " + std::to_string(mode),
                         {file(start + "mode_" + std::to_string(mode) + ".png"), 30, 90, 0.5f, 0.5f, 0.8f},
                         plate});
    // The item bar: its picture hangs at (-279, -30) by the middle of its left edge.
    const Placed bar{file(ui + "ui_item_0.png"), -279, -30, 0.f, 0.5f};
    for (int k = 0; k < 4; ++k) {
        cases.push_back({"map item bar: icon " + std::to_string(k),
                         {file(ui + "ui_item_show_" + std::to_string(k) + ".png"), 56.f * k - 240, 0},
                         bar});
        cases.push_back({"map item bar: count " + std::to_string(k),
                         {label("number/num_item_12x13.png", 12, 13, "2"), 56.f * k - 224, -20},
                         bar});
    }
    // The score stands on the plate of the win titles (the fail title has none).
    const Placed score{label("newgamefinish/finish_8.png", 38, 58, "00001230"), 240, 260, 0.5f, 0.f};
    cases.push_back({"result: score under PERFECT", score, {frame(finish, "finish_7.png"), 240, 380}});
    cases.push_back({"result: score under GREAT", score, {file("newgamefinish/finish_18.png"), 240, 380}});
    cases.push_back({"result: score under GOOD", score, {file("newgamefinish/finish_19.png"), 240, 380}});
    // The combo banner's count (scaled 1.2 once it has popped in) and word.
    const Placed banner{file("hit/hit_0.png"), 0, 0};
    cases.push_back(
        {"combo: one-digit count", {label("hit/hit_2.png", 34, 44, "8"), -32, 6, 0.5f, 0.5f, 1.2f}, banner});
    cases.push_back(
        {"combo: two-digit count", {label("hit/hit_2.png", 34, 44, "18"), -49, 6, 0.5f, 0.5f, 1.2f}, banner});
    cases.push_back({"combo: word", {file("hit/hit_1.png"), 27, -3}, banner});
    for (const Case& c : cases) expectLiesOn(c.child, c.parent, c.what);
}

// The level numbers of the map stand in the middle of their node's disc, not on its rim.
TEST_F(PictureFit, LevelNumbersAreCentredOnTheirNodes) {
    const std::string nodes = "newchoosemap/newchoosemap.plist";
    struct Case {
        const char* frame;
        float frameY, numberY;
    };
    for (const Case& c : {Case{"map_t_0.png", 42, 56}, Case{"map_t_2.png", 0, 9}}) {
        const Box disc = Placed{frame(nodes, c.frame), 0, c.frameY}.inkBox();
        EXPECT_NEAR((disc.y0 + disc.y1) / 2, c.numberY, 2.f) << c.frame;
        EXPECT_NEAR((disc.x0 + disc.x1) / 2, 0.f, 2.f) << c.frame;
    }
}

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST_F(PictureFit, NeighboursReadApart) {
    struct Case {
        std::string what;
        Placed a, b;
    };
    const Placed word{file("hit/hit_1.png"), 27, -3};
    const Placed starBar{file("mapbackImg/ui_2.png"), 115, 751, 0.f, 0.f};
    // Score labels of two neighbouring balls (43.6 apart) at their widest (scale 1.2).
    const Pic ten = label("number/q_num.png", 19, 21, "10");
    const std::vector<Case> cases = {
        {"combo count and word", {label("hit/hit_2.png", 34, 44, "8"), -32, 6, 0.5f, 0.5f, 1.2f}, word},
        {"two-digit combo count and word", {label("hit/hit_2.png", 34, 44, "18"), -49, 6, 0.5f, 0.5f, 1.2f}, word},
        {"goal icon of animals and the star bar", {file("mapbackImg/ui_4.png"), 301, 736, 0.f, 0.f}, starBar},
        {"goal icon of the top row and the star bar", {file("mapbackImg/ui_8.png"), 301, 736, 0.f, 0.f}, starBar},
        {"goal icon of big balls and the star bar", {file("mapbackImg/ui_11.png"), 301, 736, 0.f, 0.f}, starBar},
        {"scores of neighbouring balls", {ten, 0, 0, 0.5f, 0.5f, 1.2f}, {ten, 43.6f, 0, 0.5f, 0.5f, 1.2f}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(overlap(c.a.inkBox(), c.b.inkBox())) << c.what << ": " << c.a.pic.name << " and " << c.b.pic.name;
}

// The digits of a shown number stand close together ("200", not "2 0 0"): the
// full-width digits fill most of their cell's width. (The board's score labels
// of popped balls, number/q_num.png, are kept narrow on purpose.)
TEST_F(PictureFit, DigitsOfANumberStandTogether) {
    struct Strip {
        const char* file;
        int w, h;
    };
    const Strip strips[] = {
        {"map/n_map_0_5.png", 15, 17},           {"map/n_map_0_6.png", 13, 14},
        {"number/number_37x37.png", 37, 37},     {"number/number_20x19.png", 20, 19},
        {"number/number_12x20.png", 12, 20},     {"number/number_hit_26x25.png", 26, 25},
        {"number/num_item_12x13.png", 12, 13},   {"number/number_tilihuifu_12x13.png", 12, 13},
        {"number/number_17x31.png", 17, 31},     {"newchoosemap/map_n_0.png", 22, 26},
        {"mapbackImg/ui_7.png", 18, 29},         {"mapbackImg/item_num.png", 16, 19},
        {"newgamefinish/finish_13.png", 32, 41}, {"number/t_num.png", 23, 26},
        {"pop/popback_2.png", 29, 35},           {"choosemap/chooseui_11x15.png", 11, 15},
    };
    for (const Strip& s : strips)
        for (int digit : {0, 2, 8}) {
            const Box ink = cut(s.file, digit * s.w, 0, s.w, s.h, "").ink();
            EXPECT_GE(ink.x1 - ink.x0, 0.8f * s.w) << s.file << " digit " << digit;
        }
}

TEST_F(PictureFit, HudPicturesStayOnScreen) {
    std::vector<Placed> placed = {
        {file("kefu/Menu_btn_kefu.png"), 40, 140},
        {file("kefu/Menu_btn_about.png"), 440, 400},
        {file("hit/hit_0.png"), 412, 307},  // the combo banner while it stands
    };
    for (int k = 0; k < 4; ++k)
        placed.push_back({file("mapbackImg/item_" + std::to_string(k) + ".png"), 172.f + 89 * k, 34});
    // Level 1's new-level badge at (37, 20) of its 85 x 85 node, centred on (404, 52) of a map
    // shown at 480 / 1024 with its bottom on the screen's.
    const float s = 480.f / 1024.f;
    placed.push_back({frame("newchoosemap/newchoosemap.plist", "open_0.png"), (404 - 42.5f + 37) * s,
                      (52 - 42.5f + 20) * s, 0.5f, 0.5f, s});
    for (const Placed& p : placed) {
        const Box b = p.inkBox();
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= 480 && b.y1 <= 800)
            << p.pic.name << " drawn from (" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
    }
    // The host buttons are no bigger than the map's other round buttons.
    const float round = file("newchoosemapUi/ui_shezhi.png").ink().x1 - file("newchoosemapUi/ui_shezhi.png").ink().x0;
    for (const char* host : {"kefu/Menu_btn_kefu.png", "kefu/Menu_btn_about.png"}) {
        const Box b = file(host).ink();
        EXPECT_LE(b.x1 - b.x0, round * 1.05f) << host;
    }
}

}  // namespace
