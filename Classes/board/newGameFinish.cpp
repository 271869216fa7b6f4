// The result dialog: its win and fail panels, the stars, the score count-up
// and the sparkles over the panel.
#include "Classes/board/newGameFinish.h"

#include <string>

#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiuConst.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

using namespace testQiuConst;

namespace {

constexpr int kGateLabelTag = 9;
constexpr int kScoreLabelTag = 10;

float random01() { return engine::rt().random().rand01(); }

// A sprite of a cached frame; the engine's placeholder frame when the cache lacks it.
engine::Sprite* frame(const std::string& name) {
    engine::SpriteFrame* f = engine::rt().spriteFrames().getSpriteFrameOrPlaceholder(name);
    engine::Sprite* s = f ? engine::Sprite::createWithSpriteFrame(f) : nullptr;
    // Reached only when no sprite came from a frame; the name is then tried as a picture file.
    return s ? s : engine::Sprite::create(name);
}

engine::Sprite* placed(engine::Sprite* s, float x, float y) {
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setPosition(x, y);
    return s;
}

// Scale 0, then after `delay` to 1.2 and to 1 in 0.1 s each.
void popAfter(engine::Node* node, float delay) {
    // With a delay of 0.5 the node stays unseen for 0.5 s, is largest at 0.6 s and rests at scale
    // 1 from 0.7 s.
    node->setScale(0.f);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.2f),
                                             engine::ScaleTo::create(0.1f, 1.f)));
}

}  // namespace

newGameFinish* newGameFinish::create() { return engine::createAndInit<newGameFinish>(); }

newGameFinish::newGameFinish() : tools(new qavTools()), music(new qavMusic()) {}

newGameFinish::~newGameFinish() = default;

// Builds no panel yet; initUi does that, so the same object can be filled again for another
// result.
bool newGameFinish::init() { return engine::Layer::init(); }

std::string newGameFinish::padded(int value, int digits) {
    // The result is used as the number of digits: with 1 for the value 7, padded(7, 3) puts two
    // zeros in front and gives "007". A value longer than the wanted width is not cut.
    const int have = qavTools().getIntNum(value);
    std::string out;
    for (int k = have; k < digits; ++k) out += '0';
    return out + std::to_string(value);
}

void newGameFinish::initUi() {
    // Drops the old panel and also takes the dialog off its parent, so the caller has to add it
    // again to show it. The label pointers are cleared below because their nodes went with the
    // panel.
    removeAllChildren();
    removeFromParent();
    gateLabel = nullptr;
    scoreLabel = nullptr;
    initLayer();
    // The panel starts at scale 0, so its contents can be added unseen before the pop-in brings
    // them up.
    panel->setScale(0.f);
    addLayerAction(qavMenuItemBanner::createJellyAction());
}

void newGameFinish::addPanelPictures(bool win) {
    // The z values are shared with other methods: updateStar puts its sparkles at 14, behind the
    // pictures at 15, and setStar puts the stars at 16, in front of them and at the same three
    // positions.
    addSprite(placed(frame("finish_0.png"), 240.f, 400.f), 10);

    engine::Sprite* rays = placed(frame("finish_1.png"), 240.f, 400.f);
    popAfter(rays, 0.5f);
    // Runs beside the pop as a second action, since an endless action cannot be a step of a
    // sequence. At 3 degrees per 0.1 s a full turn takes 12 s.
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 3.f)));
    addSprite(rays, 11);

    addSprite(placed(frame("finish_2.png"), 240.f, 680.f), 12);
    addSprite(placed(frame(win ? "finish_3.png" : "finish_15.png"), 240.f, 700.f), 13);
    addSprite(placed(frame("finish_4.png"), 240.f, 615.f), 15);
    addSprite(placed(frame("finish_6.png"), 100.f, 500.f), 15);
    addSprite(placed(frame("finish_5.png"), 240.f, 520.f), 15);
    engine::Sprite* right = placed(frame("finish_6.png"), 380.f, 500.f);
    right->setFlippedX(true);
    addSprite(right, 15);

    // A win reads resultStars here, so setStar has to be called before initFinish, or the title
    // follows an earlier count. 3 or more stars show finish_7, 2 show finish_18, and 1 or 0 show
    // finish_19.
    engine::Sprite* title = nullptr;
    if (!win) {
        title = frame("finish_14.png");
    } else if (resultStars >= 3) {
        title = frame("finish_7.png");
    } else if (resultStars == 2) {
        title = engine::Sprite::create("newgamefinish/finish_18.png");
    } else {
        title = engine::Sprite::create("newgamefinish/finish_19.png");
    }
    placed(title, 240.f, 380.f);
    popAfter(title, 0.6f);
    addSprite(title, 17);

    gateLabel = engine::LabelAtlas::create("001", "newgamefinish/finish_13.png", 32, 41, '0');
    gateLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    gateLabel->setPosition(240.f, 605.f);
    gateLabel->setTag(kGateLabelTag);
    addSprite(gateLabel, 20);
}

void newGameFinish::initFinish() {
    addPanelPictures(true);

    scoreLabel = engine::LabelAtlas::create("00000000", "newgamefinish/finish_8.png", 38, 58, '0');
    scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    scoreLabel->setPosition(240.f, 260.f);
    scoreLabel->setTag(kScoreLabelTag);
    popAfter(scoreLabel, 0.4f);
    addSprite(scoreLabel, 21);

    engine::log("numssssss %i", resultStars);
    // The first sparkle waits 0.5 s; after that about 20 are made per second.
    schedule(&newGameFinish::updateStar, 0.05f, engine::kRepeatForever, 0.5f);
}

void newGameFinish::initFail() {
    addPanelPictures(false);
    schedule(&newGameFinish::updateStar, 0.05f, engine::kRepeatForever, 0.5f);  // the same sparkles as a win
}

// Needs the panel of initUi, because addSprite refuses the stars without one.
void newGameFinish::setStar(int stars) {
    resultStars = stars;
    static const float xs[3] = {100.f, 240.f, 380.f};
    static const float ys[3] = {500.f, 520.f, 500.f};
    // A count above 3 still draws three stars, and 0 draws none, but resultStars keeps the number
    // as given.
    for (int i = 0; i < stars && i < 3; ++i) {
        engine::Sprite* star = placed(frame(i == 1 ? "finish_16.png" : "finish_17.png"), xs[i], ys[i]);
        if (i == 2) star->setFlippedX(true);
        star->setOpacity(0);
        star->setScale(3.f);
        // The stars start at 0.5, 1.0 and 1.5 s, and each one's sound follows 0.18 s later, when
        // it has shrunk to scale 1.
        const float delay = 0.5f * static_cast<float>(i + 1);
        // Relies on the three star sounds standing next to each other in the sound table.
        const int sound = sound::kResultStarFirst + i;
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::ScaleTo::create(0.03f, 5.f), engine::ScaleTo::create(0.15f, 1.f),
            engine::CallFunc::create([this, sound] { music->soundPlay(sound, false); })));
        // A separate action, so that the fade overlaps the scaling: the star is fully opaque after
        // 0.1 s, while still shrinking.
        star->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.1f)));
        addSprite(star, 16);
    }
}

void newGameFinish::setScore(int score) {
    resultShown = 0;
    resultTarget = score;
    // For 12345 the step is 205: sixty ticks reach 12300 and the next one stops on 12345, about
    // one second in all. A score below 60 gives step 0, which updateScore handles by jumping to
    // the target.
    resultStep = score / 60;
    schedule(&newGameFinish::updateScore, 0.016f);
}

void newGameFinish::setGate(int gate) {
    // Levels count from 0, so level 0 shows as "001". The label exists only after
    // addPanelPictures; an earlier call changes nothing.
    if (gateLabel) gateLabel->setString(padded(gate + 1, 3));
}

void newGameFinish::updateScore(float) {
    // Keeps the end sound to one play: once the target is shown, later ticks only write the same
    // text again. A score of 0 starts on its target and plays no sound.
    if (resultShown != resultTarget) {
        // The step that reaches or passes the target stops on it (worked out
        // without adding past the int range).
        const long long next = static_cast<long long>(resultShown) + resultStep;
        // The comparison follows the sign of the step, so a negative score counts down. Step 0 is
        // tested separately below, because a score of 45 would otherwise stay at 0 for good.
        const bool passed = resultStep >= 0 ? next >= resultTarget : next <= resultTarget;
        resultShown = (resultStep == 0 || passed) ? resultTarget : static_cast<int>(next);
        if (resultShown == resultTarget) music->soundPlay(sound::kScoreOver, false);
    }
    if (scoreLabel) scoreLabel->setString(padded(resultShown, 8));
}

void newGameFinish::updateStar(float) {
    // The timer belongs to the layer and can outlast the panel, for example after overLayer;
    // without this test addSprite would log a refusal at each tick.
    if (!panel) return;
    engine::Sprite* sparkle = placed(frame("finish_12.png"), 240.f, 400.f);
    sparkle->setOpacity(0);
    sparkle->setScale(1.1f);
    // With 0.5 from all four draws, a and b are 200, so the sparkle stays on the centre; k is 11,
    // which makes t 1.3 s, and r is 195 degrees. Other draws move it up to 200 units either way
    // along each axis.
    const float a = random01() * 400.f;
    const float b = random01() * 400.f;
    const int k = static_cast<int>(random01() * 20.f) + 1;
    const int r = static_cast<int>(random01() * 90.f) + 150;
    const float t = static_cast<float>(k) / 10.f + 0.2f;
    // RemoveSelf ends the sequence; without it the finished sparkles would pile up on the panel.
    sparkle->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.01f, 0.7f)),
        engine::Spawn::create(engine::MoveBy::create(t, engine::Vec2(a - 200.f, b - 200.f)),
                              engine::ScaleTo::create(t, 0.2f), engine::RotateBy::create(t, static_cast<float>(r))),
        engine::RemoveSelf::create()));
    addSprite(sparkle, 14);
}

void newGameFinish::clear() {
    shown = 0;
    // Both labels go with the panel in the base call. setGate and updateScore test these pointers,
    // so they must not keep pointing at removed nodes.
    gateLabel = nullptr;
    scoreLabel = nullptr;
    qavLayer::clear();
}

void newGameFinish::game_replay(engine::Ref*) {}

void newGameFinish::game_next(engine::Ref*) {}
