// Pictures: decoding, the cache, placeholders for missing or broken files,
// and the built-in font.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Placeholder.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// A resource tree of its own with a few pictures written by the test.
class TextureTest : public ::testing::Test {
public:
    ~TextureTest() override { support::removeTree(root); }

protected:
    static RuntimeConfig configFor(const std::string& root) {
        RuntimeConfig c = RuntimeConfig::forTests();
        c.resourceRoot = root;
        return c;
    }
    static std::string makeRoot() {
        std::string root = support::makeTempDir("bubble-texture-");
        // 3 x 2 picture: top row red, green, blue; bottom row white, black, clear.
        const uint8_t px[] = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                              255, 255, 255, 255, 0, 0,   0, 255, 0, 0, 0,   0};
        Image img;
        img.initWithRawData(3, 2, px);
        std::string dir = root + "/pics";
        std::string cmd = "mkdir -p '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_TRUE(img.saveToPNG(dir + "/rgb.png"));
        std::ofstream(dir + "/broken.png") << "this is not a picture";
        // A PNG header claiming 100000 x 100000 pixels, and nothing behind it.
        const unsigned char huge[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                      1,    0x86, 0xa0, 0,   1,    0x86, 0xa0, 8,    6, 0, 0, 0,  0,   0,   0,   0};
        std::ofstream(dir + "/huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
        return root;
    }

    std::string root = makeRoot();
    Runtime rt{configFor(root)};
};

TEST_F(TextureTest, PngDecodesTopRowFirstAndIsCachedByFullPath) {
    Texture2D* t = rt.textures().addImage("pics/rgb.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->getPixelsHigh(), 2);
    EXPECT_EQ(t->pixelAt(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(t->pixelAt(2, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(t->pixelAt(0, 1), Color4B(255, 255, 255, 255));
    EXPECT_EQ(t->pixelAt(2, 1).a, 0);
    // The same file by another name is the same texture.
    EXPECT_EQ(rt.textures().addImage(root + "/pics/rgb.png"), t);
    EXPECT_EQ(rt.textures().addImageOrNull("pics/rgb.png"), t);
    EXPECT_EQ(rt.textures().getTextureForKey("pics/rgb.png"), t);
    EXPECT_NE(t->getPath().find("pics/rgb.png"), std::string::npos);
}

// The cache remembers where a name was found, until the folders searched change.
TEST_F(TextureTest, ANameIsFoundAgainInTheFoldersSearchedNow) {
    Texture2D* first = rt.textures().addImage("pics/rgb.png");
    EXPECT_EQ(rt.textures().addImage("pics/rgb.png"), first);
    EXPECT_EQ(rt.textures().addImageOrNull("pics/broken.png"), nullptr);
    EXPECT_EQ(rt.textures().addImageOrNull("pics/broken.png"), nullptr);  // still not a picture

    std::string other = makeRoot();
    const uint8_t px[] = {1, 2, 3, 255};
    Image one;
    one.initWithRawData(1, 1, px);
    ASSERT_TRUE(one.saveToPNG(other + "/pics/rgb.png"));
    rt.files().setResourceRoot(other);
    Texture2D* moved = rt.textures().addImage("pics/rgb.png");
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved->getPixelsWide(), 1);
    support::removeTree(other);
}

TEST_F(TextureTest, JpegDecodes) {
    Image img;
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    ASSERT_TRUE(img.initWithRawData(16, 16, px.data()));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 16, 16, 32, 64, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SaveJPG(s, (root + "/pics/grey.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    Texture2D* t = rt.textures().addImageOrNull("pics/grey.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_NEAR(t->pixelAt(8, 8).r, 200, 3);
}

TEST_F(TextureTest, MissingPicturesBecomePlaceholdersOfASensibleSize) {
    struct Case {
        const char* path;
        int w, h;
    };
    const Case cases[] = {
        {"cloud/cloud_0.png", 64, 64},
        {"pop/bubble_0.png", 480, 480},            // the ball sheet: 6 x 6 cells of 80
        {"fengmian/z_back_0.jpg", 480, 800},       // full-screen background
        {"number/number_17x31.png", 17 * 11, 31},  // a digit strip with its cell size
    };
    for (const Case& k : cases) {
        Texture2D* t = rt.textures().addImage(k.path);
        ASSERT_NE(t, nullptr) << k.path;
        EXPECT_TRUE(t->isPlaceholder()) << k.path;
        EXPECT_EQ(t->getPixelsWide(), k.w) << k.path;
        EXPECT_EQ(t->getPixelsHigh(), k.h) << k.path;
    }
    // The caller's size wins.
    Texture2D* sized = rt.textures().addImage("gone/sheet.png", Size(100, 30));
    EXPECT_EQ(sized->getPixelsWide(), 100);
    EXPECT_EQ(sized->getPixelsHigh(), 30);
}

TEST_F(TextureTest, AHeaderClaimingAHugePictureIsNotDecoded) {
    Texture2D* t = rt.textures().addImage("pics/huge.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_TRUE(
        support::loggedLike(rt.log(), "Picture {}/pics/huge.png claims more than 8192 pixels on a side; not decoded"));
}

TEST_F(TextureTest, EachMissingFileIsLoggedOnceWithItsPath) {
    Texture2D* a = rt.textures().addImage("cloud/none.png");
    Texture2D* b = rt.textures().addImage("cloud/none.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(rt.textures().addImageOrNull("cloud/none.png"), nullptr);
    EXPECT_EQ(support::loggedLineCount(rt.log(), "Missing picture: cloud/none.png (using a placeholder 64x64)"), 1u);
    EXPECT_TRUE(support::loggedLine(rt.log(), "Missing picture: cloud/none.png (using a placeholder 64x64)"));

    // A file that is there but does not decode: placeholder too, said so.
    Texture2D* broken = rt.textures().addImage("pics/broken.png");
    EXPECT_TRUE(broken->isPlaceholder());
    EXPECT_TRUE(support::loggedLine(rt.log(), "Missing picture: pics/broken.png (unreadable, placeholder 64x64)"));
    EXPECT_EQ(rt.textures().addImageOrNull("pics/other_missing.png"), nullptr);
    EXPECT_EQ(support::loggedLineCount(rt.log(), "Missing picture: pics/other_missing.png"), 1u);
}

// A picture is decoded once, when its pixels are first needed; once uploaded
// its pixels go, unless they were read; a new context gets them decoded again.
TEST_F(TextureTest, PixelsAreDecodedWhenNeededAndDroppedOnceUploaded) {
    Texture2D* t = rt.textures().addImage("pics/rgb.png");
    EXPECT_EQ(t->getPixelsWide(), 3);  // the size comes from the header
    EXPECT_FALSE(t->hasPixelsInMemory());
    const unsigned long decodes = Texture2D::decodeCount();
    EXPECT_EQ(rt.textures().addImage("pics/rgb.png"), t);

    t->pixelsForUpload();
    EXPECT_EQ(Texture2D::decodeCount(), decodes + 1);
    t->uploaded();
    EXPECT_FALSE(t->hasPixelsInMemory());
    t->pixelsForUpload();  // a new context
    EXPECT_EQ(Texture2D::decodeCount(), decodes + 2);

    EXPECT_EQ(t->pixelAt(1, 0), Color4B(0, 255, 0, 255));  // read: the pixels stay
    t->uploaded();
    EXPECT_TRUE(t->hasPixelsInMemory());
    EXPECT_EQ(Texture2D::decodeCount(), decodes + 2);

    // Pixels of the caller's own are the only copy: they stay.
    const uint8_t px[] = {1, 2, 3, 4};
    RefPtr<Texture2D> own(Texture2D::createWithPixels(1, 1, px));
    own->pixelsForUpload();
    own->uploaded();
    EXPECT_TRUE(own->hasPixelsInMemory());
}

// A header that reads over data that does not: the placeholder at the
// header's size once the picture is decoded, logged as unreadable.
TEST_F(TextureTest, APictureWhoseDataIsBrokenBecomesAPlaceholderWhenDecoded) {
    std::string good;
    {
        std::ifstream in(root + "/pics/rgb.png", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(root + "/pics/cut.png", std::ios::binary) << good.substr(0, 40);
    Texture2D* t = rt.textures().addImage("pics/cut.png");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->getPixelsWide(), 3);
    EXPECT_EQ(t->getPixels().size(), 3u * 2u * 4u);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_TRUE(support::loggedLine(rt.log(), "Missing picture: pics/cut.png (unreadable, placeholder 3x2)"));
}

// A header claiming a picture larger than any placeholder over data that
// does not read: the picture is decoded at once, and what stands in for it
// (and so the sprite made of it) is at most kMaxPlaceholderSide a side.
TEST_F(TextureTest, ABrokenPictureWithAHugeHeaderGetsABoundedPlaceholder) {
    // Signature and a header chunk of 8000 x 8000 RGBA with its checksum, then
    // bytes that are no image data.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x1f, 0x40, 0, 0, 0x1f, 0x40, 8, 6, 0, 0, 0};
    bytes.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 4; i < sizeof ihdr; ++i) {
        crc ^= ihdr[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((crc >> shift) & 0xff);
    bytes += std::string(200, '\x5a');
    std::ofstream(root + "/pics/claims_8000.png", std::ios::binary) << bytes;

    Texture2D* t = rt.textures().addImage("pics/claims_8000.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_GE(t->getPixelsWide(), 1);
    EXPECT_LE(t->getPixelsWide(), kMaxPlaceholderSide);
    EXPECT_LE(t->getPixelsHigh(), kMaxPlaceholderSide);
    EXPECT_EQ(t->getPixels().size(), static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4);
    RefPtr<Sprite> sprite(Sprite::create("pics/claims_8000.png"));
    EXPECT_LE(sprite->getContentSize().width, kMaxPlaceholderSide);
    EXPECT_LE(sprite->getContentSize().height, kMaxPlaceholderSide);
    // A size asked for past the bound is held to it.
    Texture2D* asked = rt.textures().addImage("pics/none.png", Size(5000, 20));
    EXPECT_EQ(asked->getPixelsWide(), kMaxPlaceholderSide);
    EXPECT_EQ(asked->getPixelsHigh(), 20);
    EXPECT_EQ(makePlaceholderImage(3000, 2, "x").width, kMaxPlaceholderSide);
}

TEST_F(TextureTest, UnusedTexturesCanBeDropped) {
    Texture2D* kept = rt.textures().addImage("pics/rgb.png");
    kept->retain();
    rt.textures().addImage("cloud/a.png");
    EXPECT_EQ(rt.textures().size(), 2u);
    rt.textures().removeUnusedTextures();
    EXPECT_EQ(rt.textures().size(), 1u);
    EXPECT_EQ(rt.textures().getTextureForKey("pics/rgb.png"), kept);
    rt.textures().removeAllTextures();
    EXPECT_EQ(rt.textures().getTextureForKey("pics/rgb.png"), nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST(Placeholder, IsAnOutlinedBoxWithTheNameWrittenOnIt) {
    PixelImage img = makePlaceholderImage(120, 64, "ab.png");
    ASSERT_EQ(img.width, 120);
    ASSERT_EQ(img.height, 64);
    auto at = [&](int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    const Color4B edge = at(0, 0);
    EXPECT_EQ(at(119, 63), edge);
    EXPECT_EQ(at(1, 30), edge);
    const Color4B fill = at(4, 4);
    EXPECT_FALSE(fill == edge);
    EXPECT_EQ(fill.a, 255);
    // Some pixels of the middle band are text (outline colour), most are fill.
    int text = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 4; x < 116; ++x) text += at(x, y) == edge;
    EXPECT_GT(text, 30);
    EXPECT_LT(text, 112 * 24 / 2);
    // Different names get different fills.
    PixelImage other = makePlaceholderImage(120, 64, "cd.png");
    const size_t fillAt = (4 * 120 + 4) * 4;
    EXPECT_NE(std::vector<uint8_t>(other.rgba.begin() + fillAt, other.rgba.begin() + fillAt + 3),
              std::vector<uint8_t>(img.rgba.begin() + fillAt, img.rgba.begin() + fillAt + 3));
}

TEST(BitmapFont, RasterisesCellsOfTheAskedHeight) {
    const Color4B ink(10, 20, 30, 255);
    PixelImage one = rasterizeText("1", 8, ink);
    ASSERT_EQ(one.width, 6);
    ASSERT_EQ(one.height, 8);
    // The digit one: the stem in column 2 on every glyph row, the foot across 1..3.
    auto ink_at = [&](const PixelImage& im, int x, int y) {
        return im.rgba[(static_cast<size_t>(y) * im.width + x) * 4 + 3] != 0;
    };
    for (int y = 0; y < 7; ++y) EXPECT_TRUE(ink_at(one, 2, y)) << y;
    EXPECT_TRUE(ink_at(one, 1, 6));
    EXPECT_TRUE(ink_at(one, 3, 6));
    EXPECT_FALSE(ink_at(one, 4, 3));
    EXPECT_FALSE(ink_at(one, 2, 7));  // the spacing row
    EXPECT_EQ(one.rgba[2 * 4], 10);

    PixelImage big = rasterizeText("12\n3", 16, ink);
    EXPECT_EQ(big.width, 2 * 12);
    EXPECT_EQ(big.height, 2 * 16);
    EXPECT_EQ(bitmapFontCellWidth(16), 12);
    // Unknown characters draw as '?', nothing is skipped.
    EXPECT_EQ(rasterizeText("\x01\xff", 8, ink).rgba, rasterizeText("??", 8, ink).rgba);
}

}  // namespace
