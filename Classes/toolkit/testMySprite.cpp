/*
 * Runs a critter as an endless chain of actions on its body node. init places the body and calls
 * setMove, which queues a sequence of jump, rest and a callback into setMove again, so no
 * per-frame tick is needed. Two counters choose where each hop lands, and setDelay swaps the
 * picture's frame animation so that it runs faster in flight than at rest.
 */
#include "Classes/toolkit/testMySprite.h"

#include <string>
#include <vector>

#include "Classes/toolkit/qavSprite.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

constexpr float kOffLeft = -120.f;
constexpr float kOffRight = 600.f;
constexpr int kFrames = 3;

float random01() { return engine::rt().random().rand01(); }

// The looping frame animation of a critter kind: "hd_KIND_0..2.png" from the
// sprite-frame cache (the engine's placeholder for a frame it lacks).
engine::Action* walkAnimation(int kind, float seconds) {
    std::vector<engine::SpriteFrame*> frames;
    for (int f = 0; f < kFrames; ++f) {
        const std::string name = engine::format("hd_%d_%d.png", kind, f);
        if (engine::SpriteFrame* frame = engine::rt().spriteFrames().getSpriteFrameOrPlaceholder(name))
            frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, seconds, 1);
    engine::Action* action = engine::RepeatForever::create(engine::Animate::create(animation));
    // setDelay finds the running animation by this tag to replace it.
    action->setTag(testMySprite::kAnimationTag);
    return action;
}

}  // namespace

const engine::Vec2 testMySprite::critterWaypoints[kWaypointCount] = {
    {38.f, 269.f}, {61.f, 239.f},  {130.f, 249.f}, {156.f, 230.f}, {292.f, 215.f}, {379.f, 246.f},
    {48.f, 469.f}, {424.f, 149.f}, {126.f, 157.f}, {240.f, 200.f}, {107.f, 216.f}, {470.f, 209.f}};

testMySprite* testMySprite::create(int kind) { return engine::createAndInit<testMySprite>(kind); }

testMySprite::testMySprite() = default;

testMySprite::~testMySprite() {
    // The callbacks hold a bare `this`, and a parent node can keep the body alive after the reset
    // below, so its actions must end first.
    if (critterBody) {
        // The body's hop calls back into this critter: it stops with it.
        critterBody->stopAllActions();
        critterBody.reset();
    }
}

bool testMySprite::init(int kind) {
    if (!engine::Layer::init()) return false;
    critterKind = kind;
    critterBody = qavSprite::create();

    picture = engine::Sprite::create();
    picture->runAction(walkAnimation(critterKind, 0.2f));
    picture->setFlippedX(true);
    critterBody->addChild(picture, 5, kPictureTag);

    runnerHops = static_cast<int>(random01() * 3.f);
    // A draw from 0.5 up to just under 1 starts at the left: 0.7 doubles to 1.4 and truncates to
    // 1.
    const float r = random01();
    float x = static_cast<int>(r + r) == 1 ? kOffLeft : kOffRight;
    float y = random01() * 300.f + 240.f;
    if (runnerHops == 0) {
        x = random01() * 480.f;
        y = 0.f;
    }
    // Position and runnerHops must be set before setMove, which reads both to choose the target
    // and the facing.
    critterBody->setPosition(x, y);
    waypointHops = 0;
    setMove();
    return true;
}

void testMySprite::setMove() {
    if (!critterBody) return;
    // 3.5 to 6.5 seconds; a draw of 0.5 gives 5 s of flight and then 2.5 s of rest.
    hopDuration = random01() * 30.f / 10.f + 3.5f;
    const int w = static_cast<int>(random01() * static_cast<float>(kWaypointCount));
    const int h = static_cast<int>(random01() * 120.f - 60.f);
    engine::log("in %f", static_cast<double>(hopDuration));

    const float bodyX = critterBody->getPositionX();
    if (runnerHops != 0) {
        float tx = static_cast<int>(random01() * 2.f) == 1 ? kOffLeft : kOffRight;
        // A body already beyond one side stays on that side, so consecutive runs don't cross the
        // screen.
        if (bodyX >= 500.f) tx = kOffRight;
        if (bodyX <= -50.f) tx = kOffLeft;
        hopTarget = engine::Vec2(tx, random01() * 300.f + 240.f);
    } else {
        // The clamp keeps the index valid even if a draw of exactly 1 makes w 12.
        hopTarget = critterWaypoints[w < kWaypointCount ? w : kWaypointCount - 1];
    }

    critterBody->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { setDelay(0.05f); }),
        engine::JumpTo::create(hopDuration, hopTarget, static_cast<float>(-h), 1),
        engine::CallFunc::create([this] { setDelay(0.15f); }), engine::DelayTime::create(hopDuration / 2.f),
        engine::CallFunc::create([this] { setMove(); })));

    if (picture) picture->setFlippedX(!(bodyX < hopTarget.x));

    // The hop just started is already counted: with runnerHops 1 it still goes off-screen, and the
    // next one heads for a waypoint.
    if (runnerHops != 0) {
        runnerHops -= 1;
        if (runnerHops == 0) waypointHops = static_cast<int>(random01() * 6.f) + 6;
    } else if (waypointHops != 0) {
        waypointHops -= 1;
        if (waypointHops == 0) runnerHops = static_cast<int>(random01() * 3.f) + 2;
    }
}

void testMySprite::setDelay(float seconds) {
    if (!picture) return;
    // Without this stop, the old and new loops would both keep setting the picture's frame.
    picture->stopActionByTag(kAnimationTag);
    picture->runAction(walkAnimation(critterKind, seconds));
}

void testMySprite::updates(float) { setMove(); }
