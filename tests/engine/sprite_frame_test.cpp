// Sprite sheets: both property-list key sets, rotated and trimmed frames,
// textures resolved beside the sheet, and what missing parts become.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// "frame" key set; "flag.png" is 40 x 20 stored turned clockwise at (10, 0).
const char* kSheetA = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>flag.png</key>
    <dict>
      <key>frame</key><string>{{10,0},{40,20}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{40,20}}</string>
      <key>sourceSize</key><string>{40,20}</string>
    </dict>
    <key>trimmed.png</key>
    <dict>
      <key>frame</key><string>{{40,40},{10,8}}</string>
      <key>offset</key><string>{3,-1}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{8,1},{10,8}}</string>
      <key>sourceSize</key><string>{20,12}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{64,64}</string>
    <key>textureFileName</key><string>atlas.png</string>
  </dict>
</dict>
</plist>
)";

// "textureRect" key set, texture missing.
const char* kSheetB = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>star_0.png</key>
    <dict>
      <key>aliases</key><array/>
      <key>spriteOffset</key><string>{-2,4}</string>
      <key>spriteSize</key><string>{30,16}</string>
      <key>spriteSourceSize</key><string>{34,26}</string>
      <key>textureRect</key><string>{{64,0},{30,16}}</string>
      <key>textureRotated</key><true/>
    </dict>
    <key>star_1.png</key>
    <dict>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSourceSize</key><string>{12,12}</string>
      <key>textureRect</key><string>{{0,32},{12,12}}</string>
      <key>textureRotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>3</integer>
    <key>realTextureFileName</key><string>stars_atlas.png</string>
    <key>size</key><string>{128,64}</string>
  </dict>
</dict>
</plist>
)";

// All opaque, since readPixels results are compared to them with alpha included.
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255);

// The atlas of sheet A: "flag.png" (left half red over blue, right half
// green) turned 90 degrees clockwise, so the sheet holds, in x 10..30:
// rows 0..20 blue | red, rows 20..40 green.
void writeAtlas(const std::string& path) {
    // Zero bytes leave every pixel outside the flag transparent. The area of "trimmed.png" at
    // (40,40) stays blank too, as its tests look only at geometry. The 64 x 64 size matches the
    // one stated in sheet A.
    std::vector<uint8_t> px(64 * 64 * 4, 0);
    auto put = [&](int x, int y, Color4B c) {
        uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // The turned flag takes 20 columns and 40 rows, although the sheet lists it as 40 x 20. A
    // clockwise turn sends the upright left edge to the top and the upright top to the right.
    // Upright pixel (5, 2) from the top left, which is red, lands at x = 10 + 19 - 2 = 27, y = 5,
    // in the red part.
    for (int y = 0; y < 40; ++y)
        for (int x = 10; x < 30; ++x) put(x, y, y >= 20 ? kGreen : (x < 20 ? kBlue : kRed));
    Image img;
    img.initWithRawData(64, 64, px.data());
    // ASSERT_TRUE returns from the enclosing function, so it needs a void one, and a failure here
    // leaves only writeAtlas. makeRoot returns a string and therefore uses EXPECT_EQ.
    ASSERT_TRUE(img.saveToPNG(path));
}

// GoogleTest builds a new fixture for each test, so every test gets its own directory tree and can
// add files without disturbing the others.
class SheetTest : public ::testing::Test {
public:
    // Runs after the test body has ended, so a Runtime local to the body is already destroyed when
    // its resource root is deleted.
    ~SheetTest() override { support::removeTree(root); }

protected:
    // Lays out the files: a.plist with its atlas beside it in sheets/, b.plist at the top with no
    // picture, and a broken.plist that stops inside open elements. It is static because it runs as
    // the initializer of root, before that member has a value.
    static std::string makeRoot() {
        std::string root = support::makeTempDir("bubble-sheet-");
        // An ofstream does not create directories, so sheets/ has to exist before a.plist and the
        // atlas are written.
        EXPECT_EQ(std::system(("mkdir -p '" + root + "/sheets'").c_str()), 0);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(root + "/sheets/a.plist") << kSheetA;
        std::ofstream(root + "/b.plist") << kSheetB;
        std::ofstream(root + "/broken.plist") << "<plist><dict><key>frames</key>";
        writeAtlas(root + "/sheets/atlas.png");
        return root;
    }
    // Points the resource root at the temporary tree, so names such as "sheets/a.plist" resolve
    // there. Tests that need real pixels pass another renderer kind.
    static RuntimeConfig configFor(const std::string& root, RendererKind kind = RendererKind::Null) {
        RuntimeConfig c = RuntimeConfig::forTests();
        c.resourceRoot = root;
        c.renderer = kind;
        return c;
    }
    std::string root = makeRoot();
};

TEST_F(SheetTest, BothKeySetsParse) {
    struct Expect {
        const char* sheet;
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The rect is expected exactly as the sheet writes it, even for rotated frames: "flag.png"
    // keeps 40 x 20 and is not swapped to the 20 x 40 it covers in the atlas.
    const Expect cases[] = {
        {kSheetA, "flag.png", Rect(10, 0, 40, 20), true, Vec2(0, 0), Size(40, 20)},
        {kSheetA, "trimmed.png", Rect(40, 40, 10, 8), false, Vec2(3, -1), Size(20, 12)},
        {kSheetB, "star_0.png", Rect(64, 0, 30, 16), true, Vec2(-2, 4), Size(34, 26)},
        {kSheetB, "star_1.png", Rect(0, 32, 12, 12), false, Vec2(0, 0), Size(12, 12)},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.name);
        SheetData data;
        ASSERT_TRUE(parseSpriteSheet(e.sheet, data));
        const SheetFrame* found = nullptr;
        // Searching by name keeps the test independent of the order in which the parser stores
        // frames. The pointer leads into data and is valid only within this pass of the loop.
        for (const SheetFrame& f : data.frames)
            if (f.name == e.name) found = &f;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->rect, e.rect);
        EXPECT_EQ(found->rotated, e.rotated);
        EXPECT_EQ(found->offset, e.offset);
        EXPECT_EQ(found->originalSize, e.original);
    }
    SheetData b;
    ASSERT_TRUE(parseSpriteSheet(kSheetB, b));
    EXPECT_EQ(b.textureFileName, "stars_atlas.png");
    EXPECT_EQ(b.textureSize, Size(128, 64));

    SheetData bad;
    std::string error;
    EXPECT_FALSE(parseSpriteSheet("<plist><dict><key>frames</key>", bad, &error));
    EXPECT_FALSE(error.empty());
    // Complete markup is not enough: a sheet without a "frames" entry is refused as well. The text
    // of error is not checked here, because it may still hold the message of the call before.
    EXPECT_FALSE(parseSpriteSheet("<plist><dict><key>other</key><dict/></dict></plist>", bad, &error));
    EXPECT_EQ(parseRectString("{{1.5,-2},{3,4}}"), Rect(1.5f, -2, 3, 4));
    // Text that breaks off keeps the numbers read so far and leaves the others at zero.
    EXPECT_EQ(parseRectString("{{7"), Rect(7, 0, 0, 0));
}

TEST_F(SheetTest, CacheResolvesTheTextureBesideTheSheet) {
    Runtime rt(configFor(root));
    SpriteFrameCache& cache = rt.spriteFrames();
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/a.plist"));
    cache.addSpriteFramesWithFile("sheets/a.plist");
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheets/a.plist"));
    SpriteFrame* flag = cache.getSpriteFrameByName("flag.png");
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(flag->getTexture(), nullptr);
    EXPECT_FALSE(flag->getTexture()->isPlaceholder());
    // The sheet says only "atlas.png", so the "sheets/" part must come from the sheet's own
    // location.
    EXPECT_NE(flag->getTexture()->getPath().find("sheets/atlas.png"), std::string::npos);
    // Comparing pointers shows that the frames of a sheet share one texture object.
    EXPECT_EQ(cache.getSpriteFrameByName("trimmed.png")->getTexture(), flag->getTexture());
    EXPECT_EQ(cache.getSpriteFrameByName("nope.png"), nullptr);

    // A trimmed frame's sprite keeps the untrimmed size and places the quad by the offset.
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 12));
    // The sheet's offset is measured between centres, the sprite's from the corner: x = (20 - 10)
    // / 2 + 3 = 8 and y = (12 - 8) / 2 - 1 = 1.
    EXPECT_EQ(s->getOffsetPosition(), Vec2(8, 1));

    cache.removeSpriteFramesFromFile("sheets/a.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("flag.png"), nullptr);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/a.plist"));
}

// A sheet's picture is looked for beside the sheet only: a name that climbs
// out of the folder is cut to its last part.
TEST_F(SheetTest, TextureNamesCannotLeaveTheSheetsFolder) {
    std::string text = kSheetA;
    const std::string plain = "<string>atlas.png</string>";
    // Without a match, replace would be called with npos and throw, so the test stops here first.
    ASSERT_NE(text.find(plain), std::string::npos);
    text.replace(text.find(plain), plain.size(), "<string>../../../outside/atlas.png</string>");
    // Written next to the real atlas.png, so the shortened name leads to an existing picture and
    // not to a placeholder.
    std::ofstream(root + "/sheets/escape.plist") << text;
    Runtime rt(configFor(root));
    rt.spriteFrames().addSpriteFramesWithFile("sheets/escape.plist");
    EXPECT_TRUE(support::loggedLike(
        rt.log(), "Sprite sheet {} names its picture outside its folder ({}); looking for \"atlas.png\" beside it"));
    SpriteFrame* flag = rt.spriteFrames().getSpriteFrameByName("flag.png");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->getTexture()->isPlaceholder());
    EXPECT_NE(flag->getTexture()->getPath().find("sheets/atlas.png"), std::string::npos);
}

TEST_F(SheetTest, MissingOrBrokenPartsAreLoggedOnceAndReplaced) {
    Runtime rt(configFor(root));
    SpriteFrameCache& cache = rt.spriteFrames();
    // Missing texture: a placeholder of the sheet's stated size under the frames.
    cache.addSpriteFramesWithFile("b.plist");
    SpriteFrame* star = cache.getSpriteFrameByName("star_0.png");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->getTexture()->isPlaceholder());
    // The stated size matters for the frame rects: "star_0.png" starts at x = 64, which a
    // placeholder only 64 wide would not contain.
    EXPECT_EQ(star->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(star->getTexture()->getPixelsHigh(), 64);
    EXPECT_TRUE(support::loggedLike(rt.log(), "Missing picture: {}/stars_atlas.png (using a placeholder 128x64)"));

    // The second pass repeats both failures, and the counts below must still be one.
    for (int i = 0; i < 2; ++i) {
        cache.addSpriteFramesWithFile("gone.plist");
        cache.addSpriteFramesWithFile("broken.plist");
    }
    EXPECT_EQ(support::loggedLineCount(rt.log(), "Missing sprite sheet: gone.plist"), 1u);
    EXPECT_EQ(support::loggedLikeCount(rt.log(), "Unreadable sprite sheet: broken.plist ({})"), 1u);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("gone.plist"));

    // A frame asked for display that no sheet has: one log line, one placeholder.
    SpriteFrame* p1 = cache.getSpriteFrameOrPlaceholder("map_n_0.png");
    SpriteFrame* p2 = cache.getSpriteFrameOrPlaceholder("map_n_0.png");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(p1->isPlaceholder());
    EXPECT_EQ(p1->getOriginalSize(), Size(64, 64));
    EXPECT_EQ(support::loggedLineCount(rt.log(), "Missing sprite frame: map_n_0.png (placeholder 64x64)"), 1u);
    // The placeholder stays out of the plain lookup, so code that asks whether a frame exists
    // still gets null.
    EXPECT_EQ(cache.getSpriteFrameByName("map_n_0.png"), nullptr);
    // "star_1.png" counts as a real frame although its texture is a placeholder, so both lookups
    // return the same object.
    EXPECT_EQ(cache.getSpriteFrameOrPlaceholder("star_1.png"), cache.getSpriteFrameByName("star_1.png"));
}

TEST_F(SheetTest, RotatedFrameIsDrawnUpright) {
    Runtime rt(configFor(root, RendererKind::OpenGLOffscreen));
    // readPixels is called through GLRenderer, and the cast gives null if the runtime chose
    // another renderer.
    auto* gl = dynamic_cast<GLRenderer*>(&rt.renderer());
    ASSERT_NE(gl, nullptr);
    rt.spriteFrames().addSpriteFramesWithFile("sheets/a.plist");
    Scene* scene = Scene::create();
    rt.director().runWithScene(scene);
    Sprite* flag = Sprite::createWithSpriteFrameName("flag.png");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getContentSize(), Size(40, 20));
    flag->setAnchorPoint(Vec2(0, 0));
    flag->setPosition(100, 100);
    flag->setScale(4);  // 160 x 80 on screen: x 100..260, y 100..180
    scene->addChild(flag);
    rt.frame();
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(gl->readPixels(w, h, px));
    // Turns a y counted upwards into a row counted from the top of an image 800 rows high: yUp 160
    // reads row 639. It captures px and w by reference, so it also serves the second readPixels
    // below.
    auto at = [&](int x, int yUp) {
        const uint8_t* p = &px[(static_cast<size_t>(799 - yUp) * w + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // The sample points are the centres of the quarters, for example x = (100 + 180) / 2 = 140,
    // well away from edges where scaling could blend colours.
    EXPECT_EQ(at(140, 160), kRed);    // top left quarter
    EXPECT_EQ(at(140, 120), kBlue);   // bottom left quarter
    EXPECT_EQ(at(220, 160), kGreen);  // right half
    EXPECT_EQ(at(220, 120), kGreen);
    EXPECT_EQ(at(300, 140), Color4B(0, 0, 0, 255));  // nothing beyond the frame

    flag->setFlippedX(true);  // flips the upright picture, not the stored one
    rt.frame();
    ASSERT_TRUE(gl->readPixels(w, h, px));
    // Green moves to the left, and red stays above blue on the right. Mirroring the stored
    // picture's x axis would instead have swapped red and blue and left green on the right.
    EXPECT_EQ(at(140, 160), kGreen);
    EXPECT_EQ(at(220, 160), kRed);
    EXPECT_EQ(at(220, 120), kBlue);
}

}  // namespace
