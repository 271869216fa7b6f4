// The toolkit's frame-animation sprites, floating number labels, one-shot
// effects and its ungated audio wrappers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "game/fixtures/GameTest.h"

namespace {

class ToolkitEffectsTest : public GameTest {
protected:
    ToolkitEffectsTest() : scene(runEmptyScene()) {}

    // The frame number shown now: the digits before ".png" of the picture.
    static int shownFrame(engine::Sprite* s) {
        // A sprite without a texture answers -1, which is how the delay test sees that nothing is
        // shown yet.
        if (!s->getTexture()) return -1;
        const std::string& path = s->getTexture()->getPath();
        const size_t dot = path.rfind(".png");
        // Walks back from the dot over the digits: for fx/boom_12.png it stops after the
        // underscore and the answer is 12.
        size_t start = dot;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
        if (dot == std::string::npos || start == dot) return -1;
        return std::stoi(path.substr(start, dot - start));
    }

    // Samples the shown frame each game frame while the sprite has a parent
    // (at most `limit` frames) and folds the samples into (frame, repeats)
    // runs, `perFrame` samples making one repeat.
    std::vector<std::pair<int, int>> playedFrames(engine::Sprite* s, int perFrame, int limit) {
        // Callers that expect the sprite to leave must hold a reference, since the parent's may be
        // the last one and the sprite is still read after its removal.
        std::vector<int> samples;
        for (int i = 0; i < limit && s->getParent(); ++i) {
            frames(1);
            // The sprite can leave during the frame just run, so the parent is checked again; a
            // sprite that has gone adds no sample.
            if (s->getParent()) samples.push_back(shownFrame(s));
        }
        std::vector<std::pair<int, int>> runs;
        for (size_t i = 0; i < samples.size();) {
            size_t j = i;
            while (j < samples.size() && samples[j] == samples[i]) ++j;
            // Rounding absorbs a sample more or less at the edges. With six samples per repeat, 7
            // still make 1 and 12 make 2.
            runs.emplace_back(samples[i], static_cast<int>(std::lround(double(j - i) / perFrame)));
            i = j;
        }
        return runs;
    }

    engine::Scene* scene;
    qavTools tools;
};

using Runs = std::vector<std::pair<int, int>>;

TEST_F(ToolkitEffectsTest, OnceSpritePlaysEveryFrameThenLeavesItsParent) {
    // The RefPtr keeps the sprite alive after it has removed itself, so its parent can still be
    // checked.
    engine::RefPtr<engine::Sprite> s = tools.createFrameSprite("fx/boom_%d.png", 4, 100, 200, 0.1f, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getParent(), nullptr);  // the caller adds it
    EXPECT_EQ(s->getPosition(), engine::Vec2(100, 200));
    scene->addChild(s.get());
    // At 0.1 s a picture lasts six game frames, so four pictures need about 24 of the 60 allowed.
    EXPECT_EQ(playedFrames(s.get(), 6, 60), (Runs{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ToolkitEffectsTest, LoopingSpriteStaysAndRepeats) {
    engine::Sprite* s = tools.createFrameSprite("fx/loop_%d.png", 3, 0, 0, 0.1f, true);
    scene->addChild(s);
    // One pass is three pictures of six samples, 18 in all, and the limit covers exactly four
    // passes. It is the limit that ends the sampling, as a looping sprite never leaves its parent.
    EXPECT_EQ(playedFrames(s, 6, 18 * 4),
              (Runs{{0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}}));
    frames(600);
    EXPECT_EQ(s->getParent(), scene);
}

TEST_F(ToolkitEffectsTest, StartDelayComesFirst) {
    // The last argument is the wait before the first picture, half a second for both sprites here.
    engine::RefPtr<engine::Sprite> once = tools.createFrameSprite("fx/d_%d.png", 2, 0, 0, 0.1f, false, 0.5f);
    engine::RefPtr<engine::Sprite> loop = tools.createFrameSprite("fx/e_%d.png", 2, 0, 0, 0.1f, true, 0.5f);
    scene->addChild(once.get());
    scene->addChild(loop.get());
    // 27 frames are about 0.45 s, just short of the delay; six more carry both sprites into
    // picture 0.
    frames(27);
    EXPECT_EQ(shownFrame(loop.get()), -1);  // nothing shown while waiting
    frames(6);
    EXPECT_EQ(shownFrame(once.get()), 0);
    EXPECT_EQ(shownFrame(loop.get()), 0);
    // The total is now 47 frames, about 0.77 s. The one-shot sprite needed 0.5 s of waiting plus
    // two pictures of 0.1 s, so it has left.
    frames(6 + 8);  // 0.5 + 0.2 s and a little
    EXPECT_EQ(once->getParent(), nullptr);
    frames(600);
    EXPECT_EQ(loop->getParent(), scene);
}

TEST_F(ToolkitEffectsTest, IceSpriteShowsNineFramesWhateverN) {
    // The count is tried as zero, too small and too large; the result has to be the same each
    // time.
    for (int n : {0, 3, 20}) {
        engine::RefPtr<engine::Sprite> s = tools.createFrameSprite_ice("ice/ice_%d.png", n, 0, 0, 0.1f, false);
        scene->addChild(s.get());
        // Nine steps but seven different pictures, since 1 and 2 are held for two steps each: 1 +
        // 2 + 2 + 1 + 1 + 1 + 1 = 9.
        EXPECT_EQ(playedFrames(s.get(), 6, 120), (Runs{{0, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})) << n;
        EXPECT_EQ(s->getParent(), nullptr);
    }
}

TEST_F(ToolkitEffectsTest, CachedFramesSkipNamesTheCacheLacks) {
    engine::Texture2D* sheet = rt().textures().placeholderTexture("sheet.png", engine::Size(64, 16));
    std::vector<engine::SpriteFrame*> made;
    // Number 2 is left out on purpose, so a request for four frames, 0 to 3, meets a gap in the
    // middle.
    for (int k : {0, 1, 3}) {
        engine::SpriteFrame* f = engine::SpriteFrame::createWithTexture(sheet, engine::Rect(16.f * k, 0, 16, 16));
        rt().spriteFrames().addSpriteFrame(f, "star_" + std::to_string(k) + ".png");
        made.push_back(f);
    }
    engine::RefPtr<engine::Sprite> s = tools.createFrameSpriteFrame("star_%d.png", 4, 5, 6, 0.1f, false);
    EXPECT_TRUE(loggedLine("qavTools: frame star_2.png is not in the sprite-frame cache, skipped"));
    scene->addChild(s.get());
    std::vector<engine::SpriteFrame*> shown;
    for (int i = 0; i < 40 && s->getParent(); ++i) {
        frames(1);
        // A frame is noted only when it differs from the last one, so the list holds each picture
        // once, in playing order.
        if (s->getParent() && (shown.empty() || shown.back() != s->getSpriteFrame())) {
            shown.push_back(s->getSpriteFrame());
        }
    }
    // This compares pointers: the sprite must show the cached frame objects themselves, and go
    // from 1 straight to 3.
    EXPECT_EQ(shown, made);
    EXPECT_EQ(s->getParent(), nullptr);

    engine::Sprite* looping = tools.createFrameSpriteFrame("star_%d.png", 2, 0, 0, 0.1f, true, 0.2f);
    scene->addChild(looping);
    frames(300);
    EXPECT_EQ(looping->getParent(), scene);
}

TEST_F(ToolkitEffectsTest, SceneNumberPopsAndLeaves) {
    // The arguments after the number are x, y, draw order, tag and parent. Passing a Scene selects
    // the 17 x 31 digits and the pop animation; passing a Layer selects the other label, tested
    // below.
    engine::RefPtr<engine::LabelAtlas> n = tools.createNum(120, 240, 400, 7, 33, scene);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->getParent(), scene);
    EXPECT_EQ(n->getLocalZOrder(), 7);
    EXPECT_EQ(n->getTag(), 33);
    EXPECT_EQ(n->getString(), "120");
    EXPECT_EQ(n->getCharMapFile(), "number/number_17x31_w.png");
    EXPECT_EQ(n->getItemWidth(), 17);
    EXPECT_EQ(n->getItemHeight(), 31);
    EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(n->getScale(), 0.1f);
    // Actions take their first step with no time, so frame k has run k - 1
    // frames of time.
    frames(13);  // 0.2 s: both scale steps done
    EXPECT_NEAR(n->getScale(), 0.7f, 1e-4);
    // 65 frames so far mean 64 steps of time. The label has risen 30, from 400 to 430, and must
    // still be attached while it fades.
    frames(52);  // 1.0667 s: risen, still fading
    EXPECT_EQ(n->getParent(), scene);
    EXPECT_NEAR(n->getPositionY(), 430, 1e-3);
    // 68 frames are about 1.117 s, past the end of the sequence, so the label has removed itself.
    frames(3);  // past 1.1 s
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_TRUE(loggedLine("sprite Over!"));
}

TEST_F(ToolkitEffectsTest, LayerNumberRisesAndLeaves) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::RefPtr<engine::LabelAtlas> n = tools.createNum(35, 100, 300, 2, 9, layer);
    EXPECT_EQ(n->getParent(), layer);
    EXPECT_EQ(n->getCharMapFile(), "number/q_num.png");
    EXPECT_EQ(n->getItemWidth(), 19);
    EXPECT_EQ(n->getItemHeight(), 21);
    EXPECT_EQ(n->getOpacity(), 20);
    // Seven frames give 0.1 s of running time. By then the label has gone from opacity 20 to 255
    // and is stretched to 1.2 in height only.
    frames(7);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(n->getScaleY(), 1.2f, 1e-4);
    // 33 frames, about 0.53 s: the label is still there. Four more reach 0.6 s and it is gone.
    frames(26);
    EXPECT_EQ(n->getParent(), layer);
    frames(4);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_TRUE(loggedLine("sprite Over!"));
}

TEST_F(ToolkitEffectsTest, EffectsOfTheEarlierBoard) {
    // Both effects end up at draw order 5 although different numbers are passed in.
    engine::RefPtr<engine::Sprite> pop = tools.createEffect(10, 20, 1, 2, scene);
    engine::RefPtr<engine::Sprite> boom = tools.createBoom(30, 40, 3, scene);
    EXPECT_EQ(pop->getParent(), scene);
    EXPECT_EQ(pop->getLocalZOrder(), 5);
    EXPECT_EQ(boom->getLocalZOrder(), 5);
    EXPECT_EQ(boom->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // 0.04 s is 2.4 game frames, so pictures last unevenly; only the number of runs is checked,
    // not their lengths.
    EXPECT_EQ(playedFrames(pop.get(), 1, 60).size(), 0u + 5);  // popboom_0..4, 0.04 s each
    EXPECT_EQ(pop->getParent(), nullptr);
    // The first effect is over after 5 x 0.04 = 0.2 s, while this one needs 0.32 s and so outlives
    // it.
    EXPECT_EQ(boom->getParent(), scene);  // 8 x 0.04 s
    // On top of the roughly 13 frames already played, eight more pass the 19.2 frames that 0.32 s
    // takes.
    frames(8);
    EXPECT_EQ(boom->getParent(), nullptr);
}

TEST_F(ToolkitEffectsTest, ActionSpriteRunsItsSequenceWhereItStands) {
    // The two 99s do not place the sprite: it starts at the origin, and the move by 10 therefore
    // ends at x = 10.
    engine::Sprite* s =
        tools.createActionSprite("fx/plain.png", engine::MoveBy::create(0.5f, engine::Vec2(10, 0)), 99, 99);
    EXPECT_EQ(s->getPosition(), engine::Vec2(0, 0));
    scene->addChild(s);
    frames(40);
    EXPECT_NEAR(s->getPositionX(), 10, 1e-3);
}

TEST_F(ToolkitEffectsTest, AudioWrappersIgnoreTheSoundFlag) {
    using engine::AudioCallKind;
    engine::Audio& audio = rt().audio();
    // With the flag off, each play call below must still reach the audio engine, because these
    // wrappers do not look at it.
    zulConst::setMusic(false);
    tools.initBackgroundMusic("music/music/ingame_music_0.mp3");
    tools.initEffectMusic("music/sound/banner1.ogg");
    tools.playerBackroundMusic("music/music/ingame_music_0.mp3", true);
    tools.playerEffectMusic("music/sound/banner1.ogg", false);
    tools.pauseBackroundMusic();
    tools.resumeBackroundMusic();
    tools.stopBackroundMusic();
    tools.stopEffectMusic();
    tools.resumeEffectMusic();
    // Nine wrappers are called but eight entries are expected: resumeEffectMusic leaves no record.
    const AudioCallKind expected[] = {
        AudioCallKind::PreloadMusic, AudioCallKind::PreloadEffect, AudioCallKind::PlayMusic, AudioCallKind::PlayEffect,
        AudioCallKind::PauseMusic,   AudioCallKind::ResumeMusic,   AudioCallKind::StopMusic, AudioCallKind::StopEffect,
    };
    // The count has to stop the test on a mismatch, because the loop and the two checks after it
    // index into the recorded calls.
    ASSERT_EQ(audio.calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(audio.calls()[i].kind, expected[i]) << i;
    // Stopping effects takes no argument and is recorded with id 0, not with the id of the effect
    // played above.
    EXPECT_EQ(audio.calls()[7].id, 0u);
    // Stopping the music must not ask for its data to be released.
    EXPECT_FALSE(audio.calls()[6].releaseData);
}

}  // namespace
