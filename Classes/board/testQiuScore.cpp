// The level's points and what shows them: the score count-up, the star bar
// with its sparkles and bursts, the top-row goal counter, the combo banner,
// the combo magic and the praise picture of a big shot.
#include <algorithm>
#include <string>

#include "Classes/app/qavMusic.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

float random01() { return engine::rt().random().rand01(); }

// Full widths of the three star-bar segments and where each starts in the picture.
constexpr int kSegmentWidth[3] = {69, 60, 60};
// Running sums of the widths before each segment (0, 69, 69 + 60 = 129), so a change to
// kSegmentWidth has to be carried over here.
constexpr int kSegmentLeft[3] = {0, 69, 129};
constexpr float kBarHeight = 29.f;
constexpr int kFlamesFadeTag = 7301;  // the fade-in of the double-score flames

// The width of a segment filled from `from` to `to` at the value c: a span
// of 0 or less is already full, and the width stays within the segment.
int segmentWidth(int c, int from, int to, int full) {
    // The maths runs in 64 bits because a score times the width could overflow an int. With from
    // 1000, to 2000, full 60 and c 1500 it gives 500 * 60 / 1000 = 30.
    const long long span = static_cast<long long>(to) - from;
    if (span <= 0) return full;
    const long long w = (static_cast<long long>(c) - from) * full / span;
    return static_cast<int>(std::clamp<long long>(w, 0, full));
}

}  // namespace

void testQiu::addScore(int points) {
    if (points == 0) return;
    // The score itself jumps at once; only shownScore lags behind, and updateScore moves it along.
    boardState.levelScore += points;
    // The HUD counts up to the new score in about 30 ticks.
    boardState.scoreStep = (boardState.levelScore - boardState.shownScore) / 30;
}

// --- count-up and star bar ----------------------------------------------------------

void testQiu::updateScore() {
    int& shown = boardState.shownScore;
    if (shown < boardState.levelScore) {
        // The step is 0 when fewer than 30 points were missing, and the display then jumps
        // straight to the score. A last step may overshoot, and the next call sets it back: for
        // 1000 points from 0 the step is 33, 30 calls reach 990, the next shows 1023 and the one
        // after that 1000.
        shown = boardState.scoreStep == 0 ? boardState.levelScore : shown + boardState.scoreStep;
    } else {
        shown = boardState.levelScore;
    }
    if (scoreLabel) scoreLabel->setString(engine::format("%i", shown));

    const int* t = boardState.scoreThresholds;
    const int c = std::min(shown, t[2]);
    // Cuts the segment's picture to w from its left edge, so it grows to the right without being
    // stretched. A segment that does not exist is skipped.
    auto show = [this](int i, int w) {
        if (starBarSegments[i])
            starBarSegments[i]->setTextureRect(
                engine::Rect(static_cast<float>(kSegmentLeft[i]), 0.f, static_cast<float>(w), kBarHeight));
    };
    // Filled length of the whole bar, counted across the segments. It stays 0 once the shown score
    // is past the last threshold, which ends the sparkles.
    int g = 0;
    if (shown <= t[0]) {
        const int w = segmentWidth(c, 0, t[0], kSegmentWidth[0]);
        show(0, w);
        g = w;
    } else if (shown <= t[1]) {
        const int w = segmentWidth(c, t[0], t[1], kSegmentWidth[1]);
        show(1, w);
        // Earlier segments are set to full width again on each call, because one step can leap
        // over a threshold and leave the segment before it drawn only in part.
        show(0, kSegmentWidth[0]);
        g = w + kSegmentLeft[1];
    } else if (shown <= t[2]) {
        engine::log("numo = %lld", static_cast<long long>(c) - t[1]);
        const int w = segmentWidth(c, t[1], t[2], kSegmentWidth[2]);
        show(2, w);
        show(0, kSegmentWidth[0]);
        show(1, kSegmentWidth[1]);
        g = w + kSegmentLeft[2];
    }
    // Sparkles appear only while the number is still counting, at the tip of the filled bar; 130
    // turns the bar length into an x position, so g = 99 gives x = 229.
    if (shown != boardState.levelScore && g != 0) createSmallStar(static_cast<float>(g) + 130.f, 760.f);

    static const float burstX[3] = {170.f, 237.f, 298.f};
    for (int i = 0; i < 3; ++i) {
        // The flag lets each star burst only once. The test uses the shown score, so the burst
        // waits for the count-up, and a big step can set off several in one call.
        if (boardState.starReached[i] == 0 && t[i] <= shown) {
            boardState.starReached[i] = 1;
            createFinsihStar(burstX[i], 767.f);
        }
    }
}

void testQiu::createSmallStar(float x, float y) {
    // The product truncates to 0 only for draws below one third, so about two calls in three add
    // nothing and the trail stays thin.
    if (static_cast<int>(random01() * 3.f) != 0) return;
    engine::Sprite* star = engine::Sprite::create("mapbackImg/star_1.png");
    star->setOpacity(0);
    star->setScale(1.1f);
    star->setPosition(x - 2.f, y + 10.f);
    // The drift is 35 to 70 to the left and up to 60 up or down, over 0.3 to about 1.2 seconds.
    // RemoveSelf then ends the sprite, so nobody has to keep track of it.
    const float dx = -(random01() * 35.f) - 35.f;
    const float dy = random01() * 120.f - 60.f;
    const int k = static_cast<int>(random01() * 10.f) + 1;
    const float t = static_cast<float>(k) / 10.f + 0.2f;
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.01f, 0.7f)),
        engine::Spawn::create(engine::MoveBy::create(t, engine::Vec2(dx, dy)), engine::ScaleTo::create(t, 0.2f)),
        engine::RemoveSelf::create()));
    hudLayer->addChild(star, 30);
}

void testQiu::createFinsihStar(float x, float y) {
    engine::Sprite* burst = cachedFrame("map_finish_0.png");
    burst->setPosition(x, y);
    burst->setScale(0.7f);
    burst->setOpacity(0);
    burst->runAction(engine::Sequence::create(engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.1f, 0.8f),
                                              engine::ScaleTo::create(0.15f, 0.2f), engine::RemoveSelf::create()));
    addChild(burst, 30);

    // Gives 10 to 12 sparks; the % 3 keeps a draw of exactly 1 from making it 13.
    const int m = static_cast<int>(random01() * 3.f) % 3 + 10;
    for (int i = 0; i < m; ++i) {
        engine::Sprite* spark = cachedFrame("map_finish_2.png");
        spark->setOpacity(0);
        spark->setScale(1.1f);
        spark->setPosition(x, y);
        const float a = random01() * 400.f;
        const float b = random01() * 400.f;
        const int k = static_cast<int>(random01() * 10.f) + 1;
        const float t = static_cast<float>(k) / 10.f + 0.2f;
        spark->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.01f, 0.7f)),
            engine::Spawn::create(engine::MoveBy::create(t, engine::Vec2(a - 200.f, b - 200.f)),
                                  engine::ScaleTo::create(t, 0.2f)),
            engine::RemoveSelf::create()));
        addChild(spark, 30);
    }
}

// Counts the marked balls already gone by subtracting those still standing from topRowMarks. A
// ball whose pop countdown has begun no longer counts as standing. The result is capped at the
// goal: 9 marks with 3 standing are 6 gone, and a goal of 5 returns 5. The log shows the number
// before the cap.
int testQiu::getStarNum() {
    int standing = 0;
    for (const qavSprite* ball : gridBalls) {
        if (ball->topRowMark && ball->popCountdown == 0 && !ball->popped) ++standing;
    }
    const int gone = boardState.topRowMarks - standing;
    engine::log("over Star = %i", gone);
    return std::min(gone, topRowGoal);
}

// --- combo banner and magic --------------------------------------------------------------

void testQiu::createHitMagic() {
    // A fully transparent 1 by 1 layer that serves as a handle: picture, word and number hang on
    // it and slide as one.
    engine::LayerColor* banner = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 1.f, 1.f);
    engine::Sprite* back = engine::Sprite::create("hit/hit_0.png");
    back->setPosition(0.f, 0.f);
    banner->addChild(back, 0);
    engine::Sprite* word = engine::Sprite::create("hit/hit_1.png");
    word->setPosition(27.f, -3.f);
    banner->addChild(word, 1);
    engine::LabelAtlas* count =
        engine::LabelAtlas::create(engine::format("%i", boardState.comboCount), "hit/hit_2.png", 34, 44, '0');
    count->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    count->setScale(0.f);
    // The number is centred on its position, so a second digit needs a shift of 17, half of the 34
    // wide digit. The right edge stays at -15 before scaling in both cases.
    count->setPosition(boardState.comboCount > 9 ? -49.f : -32.f, 6.f);
    banner->addChild(count, 2);

    banner->setPosition(612.f, 307.f);
    // Slides in from 612 to 412, holds for a second, then shoots out to 762 while flattening, and
    // removes itself with its children.
    banner->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.05f, engine::Vec2(-200.f, 0.f)), engine::DelayTime::create(1.f),
        engine::Spawn::create(engine::MoveBy::create(0.05f, engine::Vec2(350.f, 0.f)),
                              engine::ScaleTo::create(0.035f, 1.f, 0.3f)),
        engine::RemoveSelf::create()));
    // The wait equals the banner's slide-in, so the number pops up only once the banner has
    // arrived.
    count->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f), engine::ScaleTo::create(0.045f, 1.3f),
                                              engine::ScaleTo::create(0.005f, 1.2f)));
    addChild(banner, 30);
}

void testQiu::createMapMagic() {
    music->soundPlay(sound::kComboDouble, false);
    // The loop plays until it is stopped by this id, so stopMapMagic needs the value kept here.
    boardState.magicLoopId = static_cast<int>(music->soundPlay(sound::kMagicLoop, true));
    // Restarting from 0 lets createMapEffect release its one batch of streaks again in each run.
    magicTick = 0;

    if (engine::Node* dim = backgroundLayer->getChildByTag(1)) {
        // This fade and the glow's below both last 4.4 seconds in total, so the two end together.
        dim->runAction(engine::Sequence::create(engine::FadeIn::create(0.7f), engine::DelayTime::create(3.f),
                                                engine::FadeOut::create(0.7f)));
    }
    if (engine::Node* glow = backgroundLayer->getChildByTag(2)) {
        glow->setCascadeOpacityEnabled(true);  // its sparkles fade with it
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f),
                                                 engine::DelayTime::create(3.f), engine::FadeOut::create(1.f)));
    }
    // Set before scheduling, because createMapEffect does nothing while the flag is false.
    magicRunning = true;
    schedule(&testQiu::createMapEffect, 0.1f, 30, 0.f);
    if (engine::Node* sign = getChildByTag(8)) {
        sign->setOpacity(255);
        sign->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 0.6f), engine::DelayTime::create(3.f),
            engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 0.f)));
    }
    if (engine::Node* flames = hudLayer->getChildByTag(10)) {
        engine::Action* fade = engine::FadeIn::create(0.5f);
        // The tag lets stopMapMagic end this fade alone. There is no fade-out here, so the flames
        // stay lit until stopMapMagic hides them.
        fade->setTag(kFlamesFadeTag);
        flames->runAction(fade);
    }
}

void testQiu::createMapEffect(float) {
    // stopMapMagic clears this flag but does not cancel the schedule, so calls still due
    // afterwards end here.
    if (!magicRunning) return;
    engine::Node* glow = backgroundLayer->getChildByTag(2);
    if (!glow) return;

    const float x = random01() * 400.f + 40.f;
    const float v = random01() * 200.f + 100.f;
    engine::Sprite* sparkle = cachedFrame("mapMagic_0.png");
    sparkle->setPosition(x, 30.f);
    sparkle->setCascadeOpacityEnabled(true);
    // v lies between 100 and 300, which makes the climb take 0.5 to 1.5 seconds; x stays the same,
    // so it rises straight up.
    sparkle->runAction(engine::Sequence::create(engine::MoveTo::create(v / 100.f / 2.f, engine::Vec2(x, 800.f)),
                                                engine::RemoveSelf::create()));
    glow->addChild(sparkle, 4);
    // The list lets stopMapMagic take down sparkles and streaks still in flight. Entries are not
    // dropped from it here when their sprite removes itself.
    comboSparkles.pushBack(sparkle);

    // True only for the second effective call of a run, as the counter goes up at the end of each
    // one. The five streaks then drift sideways at height 400 for 3 seconds.
    if (magicTick == 1) {
        for (int i = 0; i < 5; ++i) {
            engine::Sprite* streak = cachedFrame("mapMagic_1.png");
            streak->setPosition(random01() * 480.f, 400.f);
            streak->setOpacity(0);
            streak->setScale(random01() * 80.f / 100.f + 0.2f, 1.f);
            streak->setCascadeOpacityEnabled(true);
            const float tx = random01() * 480.f;
            streak->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f),
                                                       engine::MoveTo::create(3.f, engine::Vec2(tx, 400.f)),
                                                       engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
            glow->addChild(streak, 4);
            comboSparkles.pushBack(streak);
        }
    }
    magicTick += 1;
}

void testQiu::stopMapMagic() {
    for (int tag : {1, 2}) {
        if (engine::Node* n = backgroundLayer->getChildByTag(tag)) {
            // The actions must stop before the opacity is set, or a fade still running would make
            // the node visible again. The nodes themselves stay in place for the next
            // createMapMagic.
            n->stopAllActions();
            n->setOpacity(0);
        }
    }
    if (engine::Node* sign = getChildByTag(8)) {
        sign->stopAllActions();
        sign->setOpacity(0);
        // Back to scale 0, the size at which the sign's own sequence ends, so an early stop leaves
        // the same state as a full run.
        sign->setScale(0.f);
    }
    if (engine::Node* flames = hudLayer->getChildByTag(10)) {
        flames->stopActionByTag(kFlamesFadeTag);  // their own animation goes on, unseen
        flames->setOpacity(0);
    }
    // Walks over a snapshot because the loop erases from comboSparkles itself.
    for (engine::Sprite* s : comboSparkles.snapshot()) {
        s->removeFromParent();
        comboSparkles.eraseObject(s);
    }
    magicRunning = false;
    music->soundStop(static_cast<unsigned>(boardState.magicLoopId));
}

// --- praise -------------------------------------------------------------------------------------

int testQiu::praiseLevel(int n) {
    int level = 0;
    // Adds one level for each of the limits 7, 9, 11 and 13 that n reaches: 5 gives 0, 10 gives 2,
    // and 13 or more gives 4.
    for (int k = 1; k <= 4; ++k) level += 2 * k + 5 <= n ? 1 : 0;
    return level;
}

// Shifts a centred word so that it stays inside the view: x 30 with width 200 becomes 100. The
// left edge is checked last, so it wins if the word is wider than the view.
float testQiu::praiseX(float x, float width) {
    if (x + width / 2.f > viewWidth) x = viewWidth - width / 2.f;
    if (x - width / 2.f < 0.f) x = width / 2.f;
    return x;
}

void testQiu::createMagicText(int n, float x, float y) {
    if (n < 5) return;
    const int level = praiseLevel(n);
    // Sound and picture are both picked by level, so the five praise sounds must have consecutive
    // ids in the same order as magic_0 to magic_4.
    music->soundPlay(sound::kPraiseFirst + level, false);

    const std::string name = engine::format("magic_%d.png", level);
    engine::Sprite* word = cachedFrame(name);
    word->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    word->setScale(0.f);
    const engine::Size size = word->getContentSize();
    word->setPosition(praiseX(x, size.width), y);
    word->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f),
                                             engine::DelayTime::create(0.8f), engine::ScaleTo::create(0.1f, 1.1f),
                                             engine::ScaleTo::create(0.1f, 1.f), engine::RemoveSelf::create()));
    boardLayer->addChild(word, 99);

    // A shine runs over the word.
    engine::ClippingNode* clip = engine::ClippingNode::create(cachedFrame(name));
    clip->setAlphaThreshold(0.05f);
    clip->setContentSize(size);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clip->setPosition(size.width, size.height);
    engine::Sprite* spark = engine::Sprite::create("spark.png");
    spark->setPosition(-size.width / 2.f - 30.f, 0.f);
    clip->addChild(spark, 2);
    // The delay matches the 0.2 seconds the word needs to pop up. The shine is done after 0.8
    // seconds, well before the word goes at 1.2, and removing the clip takes the spark with it.
    spark->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                              engine::MoveTo::create(0.6f, engine::Vec2(size.width, 0.f)),
                                              engine::CallFunc::create([clip] { clip->removeFromParent(); })));
    word->addChild(clip, 4);
}
