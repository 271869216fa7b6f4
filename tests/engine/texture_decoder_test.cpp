// Decoding pictures ahead: the decoder's budget and claims, and a scene that
// fades in drawn from pixels decoded ahead, the same pixels as without.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureDecoder.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// A PNG of w x h whose pixels depend on the seed.
void writePicture(const std::string& path, int w, int h, int seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 7 + seed * 31) % 251);
    Image img;
    ASSERT_TRUE(img.initWithRawData(w, h, px.data()));
    ASSERT_TRUE(img.saveToPNG(path));
}

class DecoderTest : public ::testing::Test {
public:
    DecoderTest() {
        for (int i = 0; i < 3; ++i) writePicture(file(i), 16, 16, i);
        std::ofstream(root + "/broken.png") << "not a picture";
    }
    ~DecoderTest() override { support::removeTree(root); }

protected:
    std::string file(int i) const { return root + "/p" + std::to_string(i) + ".png"; }
    // Results taken until there are n (or five seconds went by).
    static std::vector<TextureDecoder::Result> takeUntil(TextureDecoder& d, size_t n) {
        std::vector<TextureDecoder::Result> out;
        for (int k = 0; k < 500 && out.size() < n; ++k) {
            d.takeFinished(out);
            if (out.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
    std::string root = support::makeTempDir("bubble-decoder-");
    static constexpr size_t kBytes = 16 * 16 * 4;
};

// Decoded pixels not yet let go stay within the budget: with room for one
// picture, the second is decoded only once the first is released.
TEST_F(DecoderTest, DecodesNoMoreThanItsBudgetHoldsUntilReleased) {
    TextureDecoder d(4 * kBytes, kBytes + kBytes / 2, 2);
    for (unsigned i = 0; i < 3; ++i) d.request(i + 1, file(static_cast<int>(i)), 16, 16, false);
    std::vector<TextureDecoder::Result> got = takeUntil(d, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 1u);  // in the order asked
    EXPECT_TRUE(got[0].ok);
    EXPECT_EQ(got[0].rgba.size(), kBytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    d.takeFinished(got);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(d.bytesInHand(), kBytes);
    EXPECT_EQ(d.pending(), 2u);
    d.release(kBytes, false);
    got = takeUntil(d, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 2u);
}

// A claim answers a finished job with its pixels, takes a job nobody has
// started back out of the queue (the caller decodes it itself) and answers a
// file that does not decode as failed (the caller decodes it and logs).
TEST_F(DecoderTest, AClaimTakesFinishedPixelsAndTakesBackAJobNotStarted) {
    TextureDecoder d(1, 1, 1);             // one job's pixels in hand at a time
    d.request(2, file(1), 16, 16, false);  // a set-up job: its pixels hold back the next one
    d.waitIdle();
    d.request(1, file(0), 16, 16, false);  // cannot start: job 2's pixels are in hand
    TextureDecoder::Result r;
    EXPECT_EQ(d.claim(1, r), TextureDecoder::Claim::NotStarted);
    EXPECT_EQ(d.pending(), 0u);
    EXPECT_EQ(d.claim(2, r), TextureDecoder::Claim::Decoded);
    EXPECT_EQ(r.id, 2u);
    Image direct;
    ASSERT_TRUE(direct.initWithImageFile(file(1)));
    EXPECT_EQ(r.rgba, direct.getData());
    EXPECT_EQ(d.bytesInHand(), 0u);                               // claimed pixels are the caller's
    EXPECT_EQ(d.claim(7, r), TextureDecoder::Claim::NotStarted);  // never asked for
    d.request(3, root + "/broken.png", 16, 16, true);
    d.waitIdle();
    EXPECT_EQ(d.claim(3, r), TextureDecoder::Claim::Failed);
    d.request(4, file(2), 16, 16, false);
    d.request(5, file(2), 16, 16, false);  // waits for job 4's pixels to go
    EXPECT_TRUE(d.cancel(5));
    d.waitIdle();
    std::vector<TextureDecoder::Result> rest;
    d.takeFinished(rest);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].id, 4u);
}

// --- through the runtime, drawing offscreen ---------------------------------------

class AheadTest : public ::testing::Test {
public:
    AheadTest() {
        writePicture(root + "/big.png", 400, 300, 1);  // beyond the texture pages: uploaded ahead
        writePicture(root + "/small.png", 64, 48, 2);  // in a page: uploaded when drawn
        writePicture(root + "/kept.png", 100, 100, 3);
        writePicture(root + "/later.png", 80, 80, 4);
    }
    ~AheadTest() override { support::removeTree(root); }

protected:
    RuntimeConfig config(bool ahead) const {
        RuntimeConfig c = RuntimeConfig::forTests();
        c.renderer = RendererKind::OpenGLOffscreen;
        c.resourceRoot = root;
        c.decodeAhead = ahead;
        return c;
    }
    static std::vector<uint8_t> screen(Runtime& rt) {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        EXPECT_TRUE(rt.renderer().readPixels(w, h, px));
        return px;
    }
    std::string root = support::makeTempDir("bubble-ahead-");
};

// A scene that fades in is drawn from pixels decoded while the scene before
// it still shows: its first frame decodes nothing, and every frame is the
// same picture as with each picture decoded when first drawn.
TEST_F(AheadTest, AFadedInSceneIsDrawnFromPixelsDecodedAheadAndLooksTheSame) {
    std::vector<std::vector<uint8_t>> frames[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        Runtime rt(config(ahead == 1));
        if (!dynamic_cast<GLRenderer*>(&rt.renderer())) GTEST_SKIP() << "no offscreen OpenGL";
        rt.director().runWithScene(Scene::create());
        rt.frame();
        Scene* next = Scene::create();
        const char* files[] = {"big.png", "small.png"};
        for (int i = 0; i < 2; ++i) {
            Sprite* s = Sprite::create(files[i]);
            s->setPosition(150.f + 150.f * i, 300.f + 200.f * i);
            s->setRotation(10.f * i);
            next->addChild(s);
        }
        Texture2D* kept = rt.textures().addImage("kept.png");  // looked up by the set-up, not shown
        rt.director().replaceScene(next, 1.0f);
        unsigned long whenDrawn = 0;
        for (int f = 0; f < 40; ++f) {
            const unsigned long before = Texture2D::decodesWhenNeededCount();
            rt.frame();
            if (f >= 30) whenDrawn += Texture2D::decodesWhenNeededCount() - before;
            frames[ahead].push_back(screen(rt));
            // Give the workers the time a frame has on a busy machine.
            if (ahead == 1 && f == 0) rt.textures().waitForDecodesAhead();
        }
        if (ahead == 1) {
            EXPECT_EQ(whenDrawn, 0u);
            EXPECT_TRUE(kept->hasPixelsInMemory());  // waiting, within the budget
            EXPECT_EQ(rt.textures().aheadPending(), 0u);
            // The next scene lets go of what this one looked up and never drew.
            rt.frames(25);  // the fade ends
            rt.director().replaceScene(Scene::create());
            rt.frame();
            EXPECT_FALSE(kept->hasPixelsInMemory());
        } else {
            EXPECT_EQ(whenDrawn, 2u);
        }
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t f = 0; f < frames[0].size(); ++f) EXPECT_TRUE(frames[0][f] == frames[1][f]) << "frame " << f;
}

}  // namespace
