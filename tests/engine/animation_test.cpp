// Frame animations: which frame shows when, restoring the original frame,
// loops, and the self-removing one-shot sprite the game builds from them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/LogLines.h"

namespace {

using namespace engine;

// Steps a runtime frame by frame and compares the picture a sprite shows with the one due at that
// time. SetUp cuts one 64x16 strip into four 16-pixel cells, three for the animation and the last
// as the sprite's original picture, so only the rectangle tells them apart. The frames are kept as
// raw pointers, so SetUp retains each and TearDown releases it, while the strip and the original
// sit in RefPtrs. The runtime is declared first and so destroyed last, after those references are
// gone.
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        std::vector<uint8_t> px(64 * 16 * 4, 255);
        strip = Texture2D::createWithPixels(64, 16, px.data());
        for (int i = 0; i < 3; ++i)
            frames.push_back(SpriteFrame::createWithTexture(strip.get(), Rect(16.f * i, 0, 16, 16)));
        for (SpriteFrame* f : frames) f->retain();
        original = SpriteFrame::createWithTexture(strip.get(), Rect(48, 0, 16, 16));
        sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
    }
    void TearDown() override {
        for (SpriteFrame* f : frames) f->release();
    }
    // Index of the frame the sprite shows (-1: the original, -2: something else).
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
        // -2 appears in no expected list, so a sprite showing an unexpected picture fails the
        // comparison instead of passing for the original.
        return sprite->isFrameDisplayed(original.get()) ? -1 : -2;
    }
    Animation* animation(float delay, unsigned loops, bool restore) {
        Animation* a = Animation::createWithSpriteFrames(frames, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    Runtime rt{RuntimeConfig::forTests()};
    Scene* scene = nullptr;
    RefPtr<Texture2D> strip;
    std::vector<SpriteFrame*> frames;
    RefPtr<SpriteFrame> original;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesFollowElapsedTimeAndTheOriginalComesBackWhenAsked) {
    struct Case {
        bool restore;
        int shownAtEnd;
    };
    for (const Case k : {Case{true, -1}, Case{false, 2}}) {
        SCOPED_TRACE(k.restore ? "restore" : "keep last");
        // Both cases must start from the original picture, because the restoring case is expected
        // to come back to it.
        sprite->setSpriteFrame(original.get());
        Animate* anim = Animate::create(animation(0.1f, 1, k.restore));
        EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
        sprite->runAction(anim);
        // The first step counts no time, so frame n of 1/60 s sits at (n - 1) / 60 s.
        std::vector<int> seen;
        for (int n = 1; n <= 20; ++n) {
            rt.frame();
            seen.push_back(shown());
        }
        // With 0.1 s per picture, frame 7 sits at 6/60 = 0.1 s and brings picture 1, frame 13 at
        // 0.2 s brings picture 2, and frame 19 at 0.3 s is the end, where restoring or keeping the
        // last picture shows.
        const std::vector<int> expect = {0,           0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, k.shownAtEnd,
                                         k.shownAtEnd};
        EXPECT_EQ(seen, expect);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, LoopsReplayTheFrames) {
    sprite->runAction(Animate::create(animation(0.05f, 2, false)));
    std::vector<int> seen;
    for (int n = 1; n <= 20; ++n) {
        rt.frame();
        seen.push_back(shown());
    }
    // One pass takes 3 * 0.05 = 0.15 s, or nine frames. Frame 10 sits at 9/60 s and starts the
    // second pass at picture 0; from frame 19 on the action is over and picture 2 stays.
    const std::vector<int> expect = {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
    EXPECT_EQ(seen, expect);
}

TEST_F(AnimateTest, OneShotSpriteRemovesItselfAfterItsLastFrameAndALoopingOneStays) {
    Sprite* once = Sprite::create();
    Animation* a = Animation::create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(0.04f);
    once->runAction(Sequence::create(Animate::create(a), RemoveSelf::create()));
    scene->addChild(once);
    Sprite* looping = Sprite::create();
    // The animation itself runs once; the endless repeat comes from the wrapper around it.
    looping->runAction(RepeatForever::create(Animate::create(animation(0.04f, 1, false))));
    scene->addChild(looping);

    rt.frames(8);  // 7 timed steps: 0.117 s, still on the last frame
    EXPECT_EQ(once->getParent(), scene);
    EXPECT_TRUE(once->isFrameDisplayed(frames[2]));
    rt.frames(1);                              // 0.133 s: the 0.12 s animation is over
    // Counting children shows the removal without touching the one-shot sprite, whose last
    // reference may have gone with it.
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // the original sprite and the looping one
    // Another second covers more than eight passes of 0.12 s, so the looping sprite has outlived
    // many ends of its animation.
    rt.frames(60);
    EXPECT_EQ(looping->getParent(), scene);
}

TEST_F(AnimateTest, FramesFromPictureFilesUsePlaceholdersForMissingOnes) {
    Animation* a = Animation::create();
    a->addSpriteFrameWithFile("pop/popboom_0.png");
    a->addSpriteFrameWithFile("pop/popboom_1.png");
    ASSERT_EQ(a->getFrameCount(), 2u);
    SpriteFrame* f = a->getFrames().at(0);
    ASSERT_NE(f->getTexture(), nullptr);
    EXPECT_EQ(f->getRect(), Rect(0, 0, f->getTexture()->getPixelsWide(), f->getTexture()->getPixelsHigh()));
    // The checks around this hold for a real picture and for a placeholder alike; the log line is
    // expected only when the file was not found.
    if (f->getTexture()->isPlaceholder()) {
        EXPECT_TRUE(support::loggedLine(rt.log(), "Missing picture: pop/popboom_0.png (using a placeholder 64x64)"));
    }

    // An empty sprite running it takes each picture's size.
    Sprite* s = Sprite::create();
    // At 0.1 s per picture, the single frame run below is still on the first one.
    a->setDelayPerUnit(0.1f);
    s->runAction(Animate::create(a));
    scene->addChild(s);
    rt.frame();
    EXPECT_EQ(s->getTexture(), f->getTexture());
    EXPECT_EQ(s->getContentSize(), f->getOriginalSize());
}

}  // namespace
