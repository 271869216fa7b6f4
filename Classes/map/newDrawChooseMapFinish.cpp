// The level map's after-level sequence: the stars newly won drop onto the
// node (2.0 s after the map is built), the map glides to the next node (4.0 s)
// and the next level opens (4.5 s); then input is free again and the finished
// level is cleared from the game state.
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

using mapparts::frameSprite;

namespace {

// Slot i of a node in the node's own coordinates: 39 apart with the middle one 9 higher, so (0,
// 104), (39, 113), (78, 104). Slots, filled stars and sparks share it and so line up.
engine::Vec2 slotPoint(int i) { return engine::Vec2(39.f * i, 104.f + 9 * (i % 2)); }

}  // namespace

// Each step schedules the one after it. With no stars the chain stops here, so neither the glide
// nor the opening of the next level runs.
void newDrawChooseMap::startFinishStar(float dt) {
    if (starsJustWon == 0) {
        // A win recorded without stars has nothing to show: the map is freed.
        engine::log("newDrawChooseMap: level %d was recorded won with no stars", finishedLevel + 1);
        endAfterLevelSequence();
        return;
    }
    engine::log("in");
    createSetgateStar(finishedLevel, starsJustWon);
    // Zeroed once used, so another call takes the branch above and does not drop the same stars
    // again.
    starsJustWon = 0;
    scheduleOnce(&newDrawChooseMap::startFinishStarNext, 2.0f);
}

void newDrawChooseMap::startFinishStarNext(float dt) {
    const int k = finishedLevel;
    // The last level has no next node to glide to.
    if (k + 1 < kLevelCount) {
        const GatePos next = gatePosTable(k + 1);
        // The distance that brings the next node to the screen's centre (240, 400). At scale 1
        // with next.x 500 and mapPos.x -100 it is -260 + 100 = -160; the map ends at -260 and the
        // node at 240.
        const float dx = -(next.x * mapLayer->getScaleX() - 240) - mapPos.x;
        const float dy = -(next.y * mapLayer->getScaleY() - 400) - mapPos.y;
        getTargetMap(dx, dy, kGlideSteps, 1.2f);
    }
    // Scheduled for the last level too, since startFinishStarOpen is what ends the sequence and
    // frees the input.
    scheduleOnce(&newDrawChooseMap::startFinishStarOpen, 0.5f);
}

// Each way out of the sequence must pass through here; with inputLocked left set, the touch
// handlers and the wheel zoom would go on ignoring the player.
void newDrawChooseMap::endAfterLevelSequence() {
    inputLocked = 0;
    zulConst::setFinish(-1);
}

void newDrawChooseMap::startFinishStarOpen(float dt) {
    const int k = finishedLevel;
    if (k + 1 >= kLevelCount || zulConst::getGateOpen(k + 1) == 1) {
        endAfterLevelSequence();
        return;
    }
    if (!packHolds(k + 1)) {
        // Stored as open (a pack that holds it shows it), shown locked.
        engine::log("newDrawChooseMap: level %d opens but the level pack does not hold it; shown locked", k + 2);
        endAfterLevelSequence();
        zulConst::setGateOpen(k + 1, 1);
        return;
    }
    // The frame and number are found by tag, a base plus the level index, and one that is missing
    // is skipped. They fade out but stay children of the map.
    for (int tag : {kLockedFrameTag + k + 1, kLockedNumberTag + k + 1})
        if (engine::Node* locked = mapLayer->getChildByTag(tag)) locked->runAction(engine::FadeOut::create(0.4f));
    music->soundPlay(zulConst::getSound(28), false);
    endAfterLevelSequence();
    // Once this is stored, the check at the top ends a later run for the same level before a
    // second node is built.
    zulConst::setGateOpen(k + 1, 1);

    buildOpenNode(k + 1, true);
    engine::Node* node = levelNode[k + 1];
    addLightBurst(node);
    // The slots pop in 0.1 s apart: slot 2 starts at 0.2 s and has settled at 0.4 s.
    for (int j = 0; j < 3; ++j) {
        engine::Sprite* slot = frameSprite("map_s_1.png");
        slot->setPosition(slotPoint(j));
        slot->setScale(0.f);
        slot->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * j),
                                                 engine::ScaleTo::create(0.1f, 1.2f),
                                                 engine::ScaleTo::create(0.1f, 1.f)));
        node->addChild(slot, 2);
        addStarSparks(node, j);
    }
}

void newDrawChooseMap::addStarSparks(engine::Node* node, int slot) {
    engine::Random& random = engine::rt().random();
    // Gives 4 to 6 sparks: 0.5 * 3 is cut to 1, so 5. The remainder turns a draw of exactly 1 into
    // 0 rather than 3.
    const int c = 4 + static_cast<int>(random.rand01() * 3) % 3;
    for (int n = 0; n < c; ++n) {
        engine::Sprite* spark = frameSprite("map_finish_2.png");
        spark->setPosition(slotPoint(slot));
        spark->setOpacity(0);
        spark->setScale(1.1f);
        const float u = random.rand01() * 200;
        const float v = random.rand01() * 200;
        // Whole tenths plus 0.2 s: a draw of 0.45 gives 5 and a flight of 0.7 s. Each axis moves
        // by up to 100 either way.
        const int t = static_cast<int>(random.rand01() * 10 + 1);
        const float seconds = t / 10.f + 0.2f;
        spark->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f * slot), engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.01f, 0.7f),
            engine::Spawn::create(engine::MoveBy::create(seconds, engine::Vec2(u - 100, v - 100)),
                                  engine::ScaleTo::create(seconds, 0.2f)),
            engine::RemoveSelf::create()));
        node->addChild(spark, 2);
    }
}

void newDrawChooseMap::addLightBurst(engine::Node* node) {
    engine::Sprite* light = tools->createFrameSpriteFrame("light_%d.png", 5, 40, 45, 0.08f, false);
    node->addChild(light, 5);
}

// Drops only the stars beyond the old count: with 1 old and 3 now, i runs over 1 and 2. If the
// count has not grown, just the light burst plays.
void newDrawChooseMap::createSetgateStar(int level, int stars) {
    if (level < 0 || level >= kLevelCount || !levelNode[level]) return;
    const GatePos p = gatePosTable(level);
    engine::Node* node = levelNode[level];
    for (int i = zulConst::getOldStar(); i < stars && i < 3; ++i) {
        // The big star falls onto slot i and shrinks into it.
        engine::Sprite* big = frameSprite("map_finish_0.png");
        // The big star is a child of the map, not of the node, so the slot's 39 step and 9 rise
        // are repeated from the gate's position: star 1 lands at x - 4, y + 71.
        big->setPosition(p.x - 43.f + 39 * i, p.y + 62.f + 9 * (i % 2));
        big->setScale(3.f);
        big->setOpacity(0);
        mapLayer->addChild(big, 10);
        engine::log("i  = %i", i);
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(0.2f * i), engine::FadeIn::create(0.01f), engine::ScaleTo::create(0.1f, 3.4f),
            engine::ScaleTo::create(0.15f, 1.f)};
        // Stars before the last vanish right after their sound. The last one fades out and lingers
        // unseen for 2 s before it is removed.
        if (i < stars - 1) {
            steps.push_back(
                engine::CallFunc::create([this, i] { music->soundPlay(zulConst::getSound(29 + i), false); }));
        } else {
            steps.push_back(
                engine::CallFunc::create([this, i] { music->soundPlay(zulConst::getSound(29 + i), false); }));
            steps.push_back(engine::FadeOut::create(0.01f));
            steps.push_back(engine::DelayTime::create(2.f));
        }
        steps.push_back(engine::RemoveSelf::create());
        big->runAction(engine::Sequence::create(steps));

        // The filled star appears under the big one after the same delay, so it is already in its
        // slot when the big star goes.
        engine::Sprite* filled = frameSprite("map_s_0.png");
        filled->setPosition(slotPoint(i));
        filled->setOpacity(0);
        filled->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * i), engine::FadeIn::create(0.01f)));
        node->addChild(filled, 2);
        addStarSparks(node, i);
    }
    addLightBurst(node);
}

void newDrawChooseMap::createNewStar(int, int) {}
