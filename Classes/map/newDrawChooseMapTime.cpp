// The level map's life refill timer (one life per 300 s of wall-clock time up
// to five) and its side of the start dialog: opening it on a level tap, its
// start and close buttons.
#include <cstdint>
#include <string>

#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/map/newGameStart.h"
#include "Classes/app/qavLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

int64_t newDrawChooseMap::wallClockSecond() { return engine::rt().clock().wholeSeconds(); }

void newDrawChooseMap::storeRefillStart(double seconds) {
    mapstate::refillStart = seconds;
    engine::rt().settings().setInteger64ForKey("time", static_cast<int64_t>(seconds));
}

double newDrawChooseMap::getRefillStart() { return mapstate::refillStart; }

int64_t newDrawChooseMap::storedTime() {
    const engine::Settings& store = engine::rt().settings();
    const int64_t seconds = store.getInteger64ForKey("time", 0);
    // A damaged or hand-edited store: the refill counts from what the store
    // makes of the value, and the log says so.
    if (store.hasKey("time") && store.getStringForKey("time") != std::to_string(seconds))
        engine::log("map: settings key \"time\" is not a whole number of seconds; read as %lld",
                    static_cast<long long>(seconds));
    return seconds;
}

double newDrawChooseMap::getTime() {
    timeSeconds = engine::rt().clock().wholeSeconds();
    timeMicroseconds = engine::rt().clock().microseconds();
    return static_cast<double>(timeSeconds);
}

void newDrawChooseMap::updateTime(float dt) {
    double& refillStart = mapstate::refillStart;
    // 1. Five lives or more: nothing to refill.
    if (zulConst::getPeopleLife() >= kMaxRefillLives) {
        if (timerNode->getOpacity() == 255) {
            timerNode->setOpacity(0);
            storeRefillStart(getTime());
        }
        return;
    }
    // 2. A refill runs: count from the stored start.
    if (timerNode->getOpacity() != 255) {
        timerNode->setOpacity(255);
        refillStart = static_cast<double>(storedTime());
    }
    const double now = getTime();
    // A wall clock set back before the start restarts the period now.
    if (now < refillStart) {
        engine::log("newDrawChooseMap: the wall clock is before the refill start; the period starts again now");
        storeRefillStart(now);
    }
    double e = now - refillStart;
    engine::log("time  = %f", e);

    // 4. Catch up on whole periods that passed while the map was not shown.
    if (e >= 301.0) {
        const int64_t n = static_cast<int64_t>(e / 300.0);
        e = static_cast<double>(static_cast<int64_t>(e) % 300);
        storeRefillStart(refillStart + 300.0 * static_cast<double>(n));
        for (int64_t i = 0; i < n && i < 5; ++i)
            if (zulConst::getPeopleLife() <= 4) zulConst::setPeopleLife(zulConst::getPeopleLife() + 1);
    }

    // 5. Countdown. The second between 300 and 301 (met only when ticks were
    // held up) shows 0:00 like the last second of the period.
    int whole = static_cast<int>(e);
    if (whole >= kRefillPeriod) whole = kRefillPeriod - 1;
    const int m = 4 - whole / 60;
    const int s = 59 - whole % 60;
    engine::log("min = %i  second = %i", m, s);
    const std::string minutes = std::to_string(m);
    const std::string seconds = s > 9 ? std::to_string(s) : "0" + std::to_string(s);
    if (minutesLabel->getString() != minutes) minutesLabel->setString(minutes);
    if (secondsLabel->getString() != seconds) secondsLabel->setString(seconds);

    // 6. A period ran out: one life back and the next period starts.
    if (m == 0 && s == 0) {
        storeRefillStart(getTime());
        if (zulConst::getPeopleLife() <= 4) zulConst::setPeopleLife(zulConst::getPeopleLife() + 1);
    }
}

bool newDrawChooseMap::startDialogInUse() const {
    return startDialog->getParent() == this && startDialog->getPanel() != nullptr;
}

void newDrawChooseMap::clickBanner_ready(engine::Ref* sender, int k) {
    music->soundPlay(mapstate::clickSoundFile(), false);
    if (inputLocked) return;
    if (k < 0 || k >= kLevelCount) return;
    // One dialog at a time: a second level tapped in the same moment, or
    // while the dialog pops in or out, opens nothing.
    if (startDialogInUse()) return;
    if (!packHolds(k)) {
        engine::log("newDrawChooseMap: level %d is not in the level pack; not started", k + 1);
        return;
    }

    // The hand pointing at the start button, for the first three levels.
    if (k <= 2) {
        if (getChildByTag(kHandTag)) removeChildByTag(kHandTag);
        engine::Sprite* hand = tools->createFrameSpriteFrame("xiaoshou_%d.png", 2, 240, 210, 0.4f, true, 0.16f);
        hand->setTag(kHandTag);
        hand->setAnchorPoint(engine::Vec2(0.2f, 0.7f));
        addChild(hand, 999);
    }

    // The dim behind the dialog swallows taps outside it.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), 960, 1600);
    dim->setAnchorPoint(engine::Vec2(0.f, 0.f));
    qavMenuItemBanner* dimItem = qavMenuItemBanner::create(dim, dim, [this](engine::Ref* s) { clickBlack(s); });
    dimItem->setPosition(240, 400);
    engine::Menu* dimMenu = engine::Menu::create(static_cast<engine::MenuItem*>(dimItem));
    dimMenu->setPosition(0, 0);
    dimMenu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dimMenu->setTag(kDialogDimTag);
    addChild(dimMenu, 24);

    zulConst::setGate(k);
    zulConst::setMap(0, mapPos.x);
    zulConst::setMap(1, mapPos.y);

    startDialog->clear();
    startDialog->initUi();
    startDialog->setGate(k + 1);
    startDialog->initFinish();

    engine::Sprite* close = engine::Sprite::create("newgamestart/start_7.png");
    engine::Sprite* closeBig = engine::Sprite::create("newgamestart/start_7.png");
    closeBig->setScale(1.2f);
    startDialog->addBanner(engine::Vec2(410, 580), close, closeBig,
                           qavLayer::whileOpen(startDialog.get(), [this](engine::Ref* s) { chooseMapcallBack(s); }),
                           91);
    engine::Sprite* start = engine::Sprite::create("newgamestart/start_3.png");
    engine::Sprite* startText = mapparts::pictureAt("newgamestart/start_4.png", 104, 67);
    start->addChild(startText, 1);
    startDialog->addBanner(engine::Vec2(240, 207), start, start,
                           qavLayer::whileOpen(startDialog.get(), [this](engine::Ref* s) { clickStartGame(s); }), 91);
    addChild(startDialog.get(), 25);
}

void newDrawChooseMap::clickStartGame(engine::Ref* sender) {
    // A dialog that is closing starts nothing.
    if (!startDialog->isDialogShown()) return;
    music->soundPlay(zulConst::getSound(7), false);
    if (zulConst::getPeopleLife() >= 1) {
        startDialog->createMagicInGame();
        timerNode->setOpacity(zulConst::getPeopleLife() <= 4 ? 255 : 0);
        startDialog->setStartRunning(true);
    } else {
        chooseMapcallBack(nullptr);
    }
}

void newDrawChooseMap::chooseMapcallBack(engine::Ref* sender) {
    if (!startDialog->isDialogShown() || startDialog->isStartRunning()) return;
    music->soundPlay(mapstate::clickSoundFile(), false);
    removeChildByTag(kDialogDimTag);
    startDialog->setDialogShown(false);
    startDialog->finishLayer();
    if (getChildByTag(kHandTag)) removeChildByTag(kHandTag);
}
