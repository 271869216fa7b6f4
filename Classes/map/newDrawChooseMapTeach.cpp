// The level map's first-level tutorial (the start dialog of level 1 with a
// pointing hand) and its one-time hint pages, each shown once per
// installation under one of the three tutorial flags the cover writes at the
// first run. Nothing on the map starts them yet.
#include <string>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/app/noTouchLayer.h"
#include "Classes/app/qavLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

using mapparts::formatIndexed;
using mapparts::frameSprite;
using mapparts::pictureAt;

namespace {

// The shown flag of hint n (0 to 2): "teach_" less its first n characters.
std::string hintKey(int n) { return std::string("teach_").substr(static_cast<size_t>(n)); }

}  // namespace

void newDrawChooseMap::setTeach(engine::Ref* sender, int step) {
    if (step == 0) {
        engine::log("in teach 1");
        clickBanner_ready(nullptr, 0);
        createTeachClick(240, 210, 110, [this, sender]() { setTeach(sender, 1); });
    } else if (step == 1 || step == 3 || step == 5) {
        // The start dialog's hand and the tutorial's own go with the start.
        if (getChildByTag(kHandTag)) removeChildByTag(kHandTag);
        if (mapLayer->getChildByTag(kTeachHandTag)) mapLayer->removeChildByTag(kTeachHandTag);
        clickStartGame(nullptr);
        if (zulConst::getPeopleLife() <= 4) zulConst::setPeopleLife(5);
    }
}

// The hand points at (x, y) of the map and scrolls and zooms with it; it
// takes no taps (the size and the tap callback are kept for a later step).
void newDrawChooseMap::createTeachClick(float x, float y, float size, const std::function<void()>& onTap) {
    engine::Sprite* hand = tools->createFrameSpriteFrame("xiaoshou_%d.png", 2, x, y, 0.4f, true, 0.16f);
    hand->setTag(kTeachHandTag);
    hand->setAnchorPoint(engine::Vec2(0.2f, 0.7f));
    mapLayer->addChild(hand, 999);
}

void newDrawChooseMap::createTishi(int n) {
    if (n < 0 || n > 2) return;
    const std::string key = hintKey(n);
    if (engine::rt().settings().getIntegerForKey(key, 0) == 1) return;

    engine::LayerColor* hint = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    hint->setPosition(240, 400);
    hint->setScale(0.f);
    hint->setTag(kHintLayerTag);
    hint->addChild(pictureAt("tishi/tishi_0.png", 0, -120), 0);
    hint->addChild(pictureAt(formatIndexed("tishi/tishi_%d.png", n % 2 + 1), 0, 160), 1);
    hint->addChild(pictureAt(formatIndexed("tishi/tishi_%d.png", n + 3), 0, -130), 2);
    engine::Sprite* close = frameSprite("teach_1.png");
    engine::Sprite* closeText = frameSprite("teach_2.png");
    closeText->setPosition(100, 47);
    close->addChild(closeText);
    addPageButton(hint, close, 0, -300, 3, qavLayer::whileOpen(hint, [this](engine::Ref* s) { closeTishi(s); }));
    hint->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));

    engine::Node* dim = makeDimMenu(kHintMenuTag);
    addChild(dim, 999);
    noTouchLayer* blocker = noTouchLayer::create();
    blocker->setTag(kHintBlockerTag);
    addChild(blocker, 998);
    addChild(hint, 999);
    engine::rt().settings().setIntegerForKey(key, 1);
}

// The hint layer leaves the scene once it has popped out, and gives up its
// tag at once, so that a later hint is the one the next close finds.
void newDrawChooseMap::closeTishi(engine::Ref* sender) {
    if (engine::Node* hint = getChildByTag(kHintLayerTag)) {
        hint->setTag(engine::kInvalidTag);
        hint->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                 engine::ScaleTo::create(0.1f, 0.f), engine::RemoveSelf::create()));
    }
    if (getChildByTag(kHintBlockerTag)) removeChildByTag(kHintBlockerTag);
    if (getChildByTag(kHintMenuTag)) removeChildByTag(kHintMenuTag);
}
