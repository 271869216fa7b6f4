// Digit-atlas labels (cells cut from a strip, the built-in font when the strip
// is missing) and system-font labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"
#include "support/LogLines.h"
#include "support/Process.h"

namespace {

using namespace engine;

// A 50 x 24 strip: 5 columns by 2 rows of 10 x 12 cells ('0'..'9').
std::string writeStrip(const testsupport::TempDir& dir) {
    // Four bytes per pixel, all 255, so the strip is plain opaque white. The tests that use it
    // check texture coordinates and vertices, not glyph shapes.
    std::vector<uint8_t> rgba(50 * 24 * 4, 255);
    Image image;
    EXPECT_TRUE(image.initWithRawData(50, 24, rgba.data()));
    std::string path = dir.file("digits.png");
    EXPECT_TRUE(image.saveToPNG(path));
    return path;
}

// Visits the node on its own with an identity transform and a fresh renderer, so no scene or frame
// is needed and the commands come from this one call. For a node at the origin with anchor (0, 0)
// and no scaling, vertex positions are the same as positions inside the node.
std::vector<NullRenderer::Command> drawOf(Node* node) {
    NullRenderer r;
    node->visit(r, AffineTransform::IDENTITY);
    return r.commands;
}

// Labels are created without being handed a runtime, yet their log lines and opened fonts are read
// back through rt. The fixture therefore has to hold a Runtime before a test creates its first
// label.
class LabelTest : public ::testing::Test {
protected:
    Runtime rt{RuntimeConfig::forTests()};
    testsupport::TempDir tmp;
};

TEST_F(LabelTest, AtlasCellsAreCutRowMajorAndMissingCellsKeepTheirPlace) {
    std::string strip = writeStrip(tmp);
    // '-' is below the first character and ':' lies past the strip's last row.
    LabelAtlas* label = LabelAtlas::create("-0479:", strip, 10, 12, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isUsingFallbackFont());
    // Six characters of 10 units each, including the two that have no cell. The vertex count below
    // is for four quads, because '-' and ':' take up room but draw nothing.
    EXPECT_EQ(label->getContentSize(), Size(60, 12));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));

    auto cmds = drawOf(label);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].texture, label->getTexture());
    ASSERT_EQ(cmds[0].vertices.size(), 4u * 6u);

    // A cell's index is the character minus '0', split by the five columns. For '7', 7 % 5 is
    // column 2 and 7 / 5 is row 1, so u starts at 2 * 10 / 50 = 0.4 and v at 12 / 24 = 0.5. Its x
    // is 30 because it is the fourth character, with '-' holding the place at 0.
    struct Cell {
        float x;         // left edge of the character's place
        float u0, vTop;  // texture corner of its cell
    };
    const Cell cells[] = {
        {10, 0.0f, 0.0f},  // '0': column 0, row 0
        {20, 0.8f, 0.0f},  // '4': column 4, row 0
        {30, 0.4f, 0.5f},  // '7': column 2, row 1
        {40, 0.8f, 0.5f},  // '9': column 4, row 1
    };
    for (size_t i = 0; i < 4; ++i) {
        // Checking the first and last vertices covers two opposite corners. Positions grow upwards
        // while v grows downwards, so the top left vertex has y 12 together with the smaller v.
        const auto* q = &cmds[0].vertices[i * 6];  // tl, bl, tr, tr, bl, br
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q[0].pos.x, cells[i].x);
        EXPECT_FLOAT_EQ(q[0].pos.y, 12);
        EXPECT_FLOAT_EQ(q[5].pos.x, cells[i].x + 10);
        EXPECT_FLOAT_EQ(q[5].pos.y, 0);
        EXPECT_FLOAT_EQ(q[0].u, cells[i].u0);
        EXPECT_FLOAT_EQ(q[0].v, cells[i].vTop);
        EXPECT_FLOAT_EQ(q[5].u, cells[i].u0 + 0.2f);
        EXPECT_FLOAT_EQ(q[5].v, cells[i].vTop + 0.5f);
    }

    label->setString("00000000");
    EXPECT_EQ(label->getString(), "00000000");
    EXPECT_EQ(label->getContentSize(), Size(80, 12));
    EXPECT_EQ(drawOf(label)[0].vertices.size(), 8u * 6u);
    label->setString("");
    // Empty text keeps the height of one cell, so the box loses only its width, and no draw
    // command is issued at all.
    EXPECT_EQ(label->getContentSize(), Size(0, 12));
    EXPECT_TRUE(drawOf(label).empty());
}

TEST_F(LabelTest, AtlasFollowsTransformColourAndOpacity) {
    LabelAtlas* label = LabelAtlas::create("12", writeStrip(tmp), 10, 12, '0');
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(100, 200);
    label->setScale(2.f);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    auto cmds = drawOf(label);
    ASSERT_EQ(cmds.size(), 1u);
    const auto& v = cmds[0].vertices;
    // Centred on (100, 200) at twice the size: 40 x 24.
    EXPECT_FLOAT_EQ(v.front().pos.x, 80);
    EXPECT_FLOAT_EQ(v.front().pos.y, 212);
    EXPECT_FLOAT_EQ(v.back().pos.x, 120);
    EXPECT_FLOAT_EQ(v.back().pos.y, 188);
    // Opacity goes into the alpha alone and red stays at 255. That fits the non-premultiplied
    // blend checked next, where the blending itself applies alpha to the colour.
    EXPECT_EQ(v[0].color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(cmds[0].blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(LabelTest, MissingStripDrawsTheTextInTheBuiltInFontAndLogsOnce) {
    rt.log().clearCaptured();
    LabelAtlas* a = LabelAtlas::create("305", "number/no_such_strip.png", 19, 21, '0');
    // A second label on the same missing strip, so that the count of one below shows the message
    // is not repeated for each label.
    LabelAtlas* b = LabelAtlas::create("7", "number/no_such_strip.png", 19, 21, '0');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->isUsingFallbackFont());
    // The requested cell size still sets the layout in the built-in font: 3 * 19 = 57 wide and 21
    // high. Text that changes from strip to fallback keeps its place on screen.
    EXPECT_EQ(a->getContentSize(), Size(57, 21));
    EXPECT_EQ(
        support::loggedLineCount(
            rt.log(), "LabelAtlas: digit strip number/no_such_strip.png is missing, drawing with the built-in font"),
        1u);

    auto cmds = drawOf(a);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_NE(cmds[0].texture, nullptr);
    Texture2D* text = cmds[0].texture;
    EXPECT_EQ(text->getPixelsWide(), 57);
    EXPECT_EQ(text->getPixelsHigh(), 21);
    // Every character's cell holds some glyph pixels.
    for (int cell = 0; cell < 3; ++cell) {
        // Counts pixels that are not fully transparent in columns cell * 19 up to cell * 19 + 18.
        // Looking at the cells one by one catches glyphs that are bunched together or missing,
        // which a total for the whole texture would hide.
        int lit = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = cell * 19; x < cell * 19 + 19; ++x) lit += text->pixelAt(x, y).a > 0;
        EXPECT_GT(lit, 10) << "cell " << cell;
    }
    // The fallback draws one quad for the whole text, unlike the strip with its quad per
    // character, so there are 6 vertices for "305" and the last one lies at the right edge, 57.
    ASSERT_EQ(cmds[0].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(cmds[0].vertices[5].pos.x, 57);

    a->setString("12345");
    EXPECT_EQ(a->getContentSize(), Size(95, 21));
    EXPECT_EQ(drawOf(a)[0].texture->getPixelsWide(), 95);
}

TEST_F(LabelTest, SystemFontLabelMeasuresItsTextAndUpdates) {
    Label* label = Label::createWithSystemFont("Hello World", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isUsingBuiltInFont());
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Size small = label->getContentSize();
    // The bounds are loose because exact measurements depend on the font that is opened.
    EXPECT_GT(small.width, 60.f);
    EXPECT_GE(small.height, 24.f);
    EXPECT_LT(small.height, 48.f);

    label->setString("Hello World, and more");
    Size longer = label->getContentSize();
    EXPECT_GT(longer.width, small.width);
    // The height follows the font and not the text, so a longer string on one line changes the
    // width alone.
    EXPECT_EQ(longer.height, small.height);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), static_cast<int>(longer.width));

    label->setSystemFontSize(48);
    EXPECT_GT(label->getContentSize().height, longer.height * 1.5f);

    // The glyphs take the text colour; the quad covers the content box.
    label->setTextColor(Color4B(0, 255, 0, 255));
    Texture2D* t = label->getTexture();
    bool green = false;
    for (int y = 0; y < t->getPixelsHigh() && !green; ++y)
        for (int x = 0; x < t->getPixelsWide() && !green; ++x) {
            Color4B p = t->pixelAt(x, y);
            // Glyph edges can be partly transparent, so the search asks for one fully opaque pixel
            // of the exact colour and stops there.
            green = p.a == 255 && p.g == 255 && p.r == 0;
        }
    EXPECT_TRUE(green);
    label->setPosition(240, 400);
    auto cmds = drawOf(label);
    ASSERT_EQ(cmds.size(), 1u);
    Size s = label->getContentSize();
    EXPECT_FLOAT_EQ(cmds[0].vertices.front().pos.x, 240 - s.width / 2);
    EXPECT_FLOAT_EQ(cmds[0].vertices.front().pos.y, 400 + s.height / 2);

    // The same font at the same size is opened once.
    size_t open = rt.fonts().openCount();
    Label::createWithSystemFont("again", "Helvetica", 48);
    EXPECT_EQ(rt.fonts().openCount(), open);

    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(drawOf(label).empty());
}

// The horizontal span of the glyphs in node space: the drawn quad's left edge
// plus the first and last lit texture column.
std::pair<float, float> glyphSpan(Label* label) {
    auto cmds = drawOf(label);
    EXPECT_EQ(cmds.size(), 1u);
    // EXPECT_EQ records a failure but carries on, and ASSERT_EQ cannot be used in a function that
    // returns a value, so this return keeps the indexing below from running on an empty list.
    if (cmds.empty()) return {0.f, 0.f};
    Texture2D* t = cmds[0].texture;
    // Both start beyond the opposite end, so the first lit pixel replaces them. A texture with no
    // lit pixel would give a span whose start lies to the right of its end.
    int first = t->getPixelsWide(), last = -1;
    for (int y = 0; y < t->getPixelsHigh(); ++y)
        for (int x = 0; x < t->getPixelsWide(); ++x)
            if (t->pixelAt(x, y).a > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    float left = cmds[0].vertices[0].pos.x;
    // Treats one texture column as one unit, so the label must not be scaled. The 1 turns the last
    // column's index into its right edge: with left at 180 and lit columns 1 to 17, the span is
    // 181 to 198.
    return {left + first, left + last + 1};
}

TEST_F(LabelTest, DimensionsAlignTheTextInsideTheBox) {
    Label* label =
        Label::createWithSystemFont("Hi", "Arial", 20, Size(200, 100), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    // Puts the lower left corner of the box at the origin, so vertex positions can be compared
    // directly with the 200 by 100 box.
    label->setAnchorPoint(Vec2(0, 0));
    auto cmds = drawOf(label);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ(cmds[0].vertices[5].pos.y, 0);  // the text sits on the box's bottom
    EXPECT_LT(cmds[0].vertices[0].pos.y, 50);
    auto right = glyphSpan(label);
    EXPECT_GT(right.first, 150);
    EXPECT_LE(right.second, 200);

    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    auto centred = glyphSpan(label);
    // Lit pixels need not sit evenly within the text's own texture, hence the tolerance of 3. The
    // vertical check below uses the quad's edges instead and can be tighter.
    EXPECT_NEAR((centred.first + centred.second) / 2, 100, 3);
    auto v = drawOf(label)[0].vertices;
    EXPECT_NEAR((v[0].pos.y + v[5].pos.y) / 2, 50, 0.5f);

    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    EXPECT_LT(glyphSpan(label).first, 5);
    EXPECT_FLOAT_EQ(drawOf(label)[0].vertices[0].pos.y, 100);
}

TEST_F(LabelTest, UnreadableFontFallsBackToTheBuiltInFont) {
    // The file exists but holds no font data, so it is opening the font that fails, not finding
    // the file.
    std::string bad = tmp.file("broken.ttf");
    testsupport::writeFile(bad, "this is not a font");
    rt.log().clearCaptured();
    Label* label = Label::createWithTTF("Score 10", bad, 16);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isUsingBuiltInFont());
    EXPECT_GT(label->getContentSize().width, 0.f);
    // The built-in font gives exactly the requested height, where the system font above is only
    // held to a range.
    EXPECT_EQ(label->getContentSize().height, 16.f);
    Label::createWithTTF("again", bad, 16);
    // Two labels asked for the same bad file, yet the font's message and the label's message are
    // each logged once.
    EXPECT_EQ(support::loggedLikeCount(rt.log(), "Font: cannot open font {}: {}"), 1u);
    EXPECT_EQ(support::loggedLikeCount(rt.log(), "Label: font {} cannot be opened, drawing with the built-in font"),
              1u);
}

}  // namespace
