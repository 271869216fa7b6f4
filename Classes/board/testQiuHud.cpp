// The board's heads-up display and the controls other than aiming: the score,
// star bar and goal counter, the four item buttons, the ball exchange, the
// pause fan with its music and sound switches, the help page, the leave page
// and the closing of the board's pages.
#include <string>

#include "Classes/map/newDrawChooseMap.h"
#include "Classes/board/newGameFinish.h"
#include "Classes/app/qavLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

constexpr int kDigitW = 18;  // cells of the HUD's digit atlas
constexpr int kDigitH = 29;
constexpr const char* kHudDigits = "mapbackImg/ui_7.png";

// The anchor is a parameter because the frame pictures are laid out by a corner, while icons and
// page pieces are placed by their centre.
engine::Sprite* hudPicture(const char* file, float x, float y, float ax, float ay) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setAnchorPoint(engine::Vec2(ax, ay));
    s->setPosition(x, y);
    return s;
}

// Anchored at its middle, so a number that gains digits spreads to both sides of x and does not
// run off to the right.
engine::LabelAtlas* hudNumber(int value, float x, float y) {
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(engine::format("%i", value), kHudDigits, kDigitW, kDigitH, '0');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(x, y);
    return label;
}

// Pads to two digits: 7 gives "07", 12 gives "12", and a count of 100 or more simply gets longer.
std::string itemCountText(int count) { return count > 9 ? engine::format("%i", count) : engine::format("0%i", count); }

// A button of one picture, alone in a menu at `position` with the given anchor.
engine::Menu* buttonMenu(const char* file, float x, float y, const engine::ccMenuCallback& callback) {
    // The item keeps its default place inside the menu. The pages that need it elsewhere move it
    // afterwards, through the menu's first child.
    qavMenuItemBanner* item = qavMenuItemBanner::create(engine::Sprite::create(file), nullptr, callback);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->setPosition(x, y);
    return menu;
}

// Gives only target scales, so the caller has to set the page's scale to 0 first. The pop takes
// 0.2 s and overshoots to 1.2 before it rests at 1.
engine::FiniteTimeAction* pagePopIn() {
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f));
}

}  // namespace

// --- the HUD ------------------------------------------------------------------

void testQiu::initUi() {
    // One dialog serves both showFinish and showFail, which clear and refill it. It has no parent
    // until showResultDialog adds it to the board, so keptObjects holds it in the meantime.
    resultDialog = newGameFinish::create();
    keptObjects.pushBack(resultDialog);

    hudLayer->addChild(hudPicture("mapbackImg/ui_0.png", 0.f, 800.f, 0.f, 1.f), 0);
    hudLayer->addChild(hudPicture("mapbackImg/ui_10.png", 0.f, 0.f, 0.f, 0.f), 0);
    hudLayer->addChild(hudPicture("mapbackImg/ui_1.png", 1.f, 742.f, 0.f, 0.f), 0);
    hudLayer->addChild(hudPicture("mapbackImg/ui_2.png", 115.f, 751.f, 0.f, 0.f), 0);

    const int mode = boardState.levelMode;
    // In modes 1 and 2 both labels stay null, which is why code that updates the goal count, such
    // as walkBigPop and animalOver, tests goalLabel first.
    goalLabel = nullptr;
    goalTotalLabel = nullptr;
    if (mode == 0 || mode == 3 || mode == 4) {
        const char* icon =
            mode == 0 ? "mapbackImg/ui_4.png" : (mode == 3 ? "mapbackImg/ui_8.png" : "mapbackImg/ui_11.png");
        hudLayer->addChild(hudPicture(icon, 301.f, 736.f, 0.f, 0.f), 0);
        hudLayer->addChild(hudPicture("mapbackImg/ui_5.png", 357.f, 745.f, 0.f, 0.f), 0);

        int shown = 0;
        int total = 0;
        // For modes 0 and 4 the total is counted from the balls in gridBalls at this moment, so
        // the board must be filled before initUi runs. Mode 3 takes its total from topRowGoal
        // instead.
        if (mode == 0) {
            boardState.animalTotal = getAnimalNum();
            shown = boardState.animalsFreed;
            total = boardState.animalTotal;
        } else if (mode == 3) {
            boardState.topRowCount = getStarNum();
            shown = boardState.topRowCount;
            total = topRowGoal;
        } else {
            boardState.bigTotal = getBigPopNum();
            shown = boardState.bigPopped;
            total = boardState.bigTotal;
        }
        const float totalX = mode == 3 ? 409.f : 426.f;
        const float slashX = mode == 3 ? 395.f : 405.f;
        goalLabel = hudNumber(shown, 380.f, 767.f);
        hudLayer->addChild(goalLabel, 0);
        goalTotalLabel = hudNumber(total, totalX, 767.f);
        hudLayer->addChild(goalTotalLabel, 0);
        hudLayer->addChild(hudPicture("mapbackImg/ui_9.png", slashX, 767.f, 0.5f, 0.5f), 0);
    }

    scoreLabel = hudNumber(boardState.shownScore, 62.f, 767.f);
    hudLayer->addChild(scoreLabel, 0);

    static const float segmentX[3] = {116.f, 185.f, 245.f};
    for (int i = 0; i < 3; ++i) {
        // A cut of zero width, so nothing of the bar shows at first. With the anchor on the left
        // edge, a wider cut extends to the right from segmentX.
        starBarSegments[i] = pictureRect("mapbackImg/ui_3.png", engine::Rect(0.f, 0.f, 0.f, 29.f));
        starBarSegments[i]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        starBarSegments[i]->setPosition(segmentX[i], 754.f);
        hudLayer->addChild(starBarSegments[i], 0);
    }

    // The item buttons.
    static const float itemX[4] = {172.f, 261.f, 350.f, 439.f};
    for (int k = 0; k < 4; ++k) {
        // A fully transparent layer gives the button its 76 by 72 area and carries both the
        // picture and the count. The picture's place, 38 and 36, is the middle of that area.
        engine::LayerColor* body = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 76.f, 72.f);
        body->addChild(hudPicture(engine::format("mapbackImg/item_%d.png", k).c_str(), 38.f, 36.f, 0.5f, 0.5f), 0);
        itemCountLabels[k] =
            engine::LabelAtlas::create(itemCountText(zulConst::getItemNum(k)), "mapbackImg/item_num.png", 16, 19, '0');
        itemCountLabels[k]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        itemCountLabels[k]->setPosition(38.f, 10.f);
        body->addChild(itemCountLabels[k], 1);
        // k is captured by value, since the callback runs long after the loop variable is gone.
        // The same k picks the picture, the count label and the item kind passed to useItem.
        qavMenuItemBanner* item =
            qavMenuItemBanner::create(body, nullptr, [this, k](engine::Ref* sender) { useItem(sender, k); });
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
        menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
        menu->setPosition(itemX[k], 34.f);
        hudLayer->addChild(menu, 20);
    }

    // The pause button and its fan.
    musicMuted = music->getVol() == 0.f ? 1 : 0;
    // The switches are read back from the player's volumes: exactly 0 means muted, the value
    // clickPauseBanner sets. A mute chosen on an earlier board is therefore shown correctly here
    // as long as the volume is still 0.
    soundMuted = music->soundGetVol() == 0.f ? 1 : 0;
    pauseLayer->addChild(
        buttonMenu("mapbackImg/pause_0.png", 35.f, 35.f, [this](engine::Ref* sender) { clickPause(sender); }), 3);

    pausePanel->addChild(hudPicture("mapbackImg/pause_6.png", 69.f, 69.f, 0.5f, 0.5f), 0);
    // The places are shifted by -10 and +90 below, which sets the buttons roughly on a quarter
    // circle around the panel's origin: the first lands at (6, 197), the last at (193, 6).
    static const float place[4][2] = {{16.f, 107.f}, {105.f, 71.f}, {171.f, -1.f}, {203.f, -84.f}};
    for (int i = 0; i < 4; ++i) {
        engine::Menu* menu =
            buttonMenu(engine::format("mapbackImg/pause_%d.png", i + 1).c_str(), place[i][0] - 10.f, place[i][1] + 90.f,
                       [this, i](engine::Ref* sender) { clickPauseBanner(sender, i); });
        pausePanel->addChild(menu, 1, pauseButtonTag + i);
    }
    // The "off" pictures of the music and sound switches lie exactly over their "on" pictures and
    // pass the same index, so either one leads to the same toggle. Of each pair one is visible at
    // a time.
    for (int i = 0; i < 2; ++i) {
        engine::Menu* menu =
            buttonMenu(engine::format("mapbackImg/pause_%d.png", i + 7).c_str(), place[i][0] - 10.f, place[i][1] + 90.f,
                       [this, i](engine::Ref* sender) { clickPauseBanner(sender, i); });
        menu->setVisible(false);
        pausePanel->addChild(menu, 1, pauseOffTag + i);
    }
    if (musicMuted == 1) {
        pausePanel->getChildByTag(pauseButtonTag)->setVisible(false);
        pausePanel->getChildByTag(pauseOffTag)->setVisible(true);
    }
    if (soundMuted == 1) {
        pausePanel->getChildByTag(pauseButtonTag + 1)->setVisible(false);
        pausePanel->getChildByTag(pauseOffTag + 1)->setVisible(true);
    }
    // The panel's origin coincides with the pause button, so scaling makes the fan grow out of it;
    // the button stays in front with the higher z order. The scale of 0.01 is the closed state
    // that clickPause recognises.
    pausePanel->setPosition(35.f, 35.f);
    pausePanel->setScale(0.01f);
    pauseLayer->addChild(pausePanel, 2, pausePanelTag);
}

// Reads the stored count again instead of being given it, so it has to be called after the store
// has changed, as takeItem does.
void testQiu::refreshItemCount(int kind) {
    if (kind < 0 || kind > 3 || !itemCountLabels[kind]) return;
    itemCountLabels[kind]->setString(itemCountText(zulConst::getItemNum(kind)));
}

// The comparison is exact, so a ball still moving towards the launcher is not found. Null means
// that the launcher is empty or its ball has not arrived yet.
qavSprite* testQiu::launcherBall() {
    for (qavSprite* ball : readyBalls)
        if (ball->getPositionX() == launcherX && ball->getPositionY() == launcherY) return ball;
    return nullptr;
}

// --- items ------------------------------------------------------------------------

void testQiu::useItem(engine::Ref*, int kind) {
    // finishState is 0 only during play, so an item can be spent neither once setFinish has run
    // nor during the countdown before the continue page.
    if (boardState.tutorialLevel || boardState.finishState != 0 || !boardState.readyDone) return;
    if (kind < 0 || kind > 3) return;
    if (zulConst::getItemNum(kind) <= 0) {
        music->soundPlay(sound::kButton, false);
        return;
    }
    // This kind changes the number of shots and not a ball, so it skips the launcher test below.
    // addFiveShots already plays the button sound.
    if (kind == 3) {
        // Five more shots; a ball goes into every empty slot, so that the
        // shots can be fired even when the last one was on its way.
        if (boardState.shotsLeft == 1) engine::log("+5 1");
        addFiveShots();
        engine::log("+5 2");
        fillReadySlots();
        takeItem(3);
        return;
    }
    // An item ball needs a ball in the launcher to become; without one the
    // item is not taken.
    if (!launcherBall()) {
        engine::log("item %i: no ball in the launcher, the item is kept", kind);
        music->soundPlay(sound::kButton, false);
        return;
    }
    // Both tables have three entries and are indexed by kind. Kind 3 has returned above and the
    // range was tested before that, so the index is 0, 1 or 2.
    static const int sounds[3] = {sound::kRainbowItem, sound::kFireItem, sound::kBombItem};
    static const int kinds[3] = {kRainbow, kFire, kBomb};
    music->soundPlay(sounds[kind], false);
    setReadyBall(kinds[kind]);
    takeItem(kind);
}

void testQiu::clickExchangeBall(engine::Ref*) {
    reMoveReadyBall();
    music->soundPlay(sound::kExchange, false);
}

// --- the pause fan -------------------------------------------------------------------

void testQiu::clickPause(engine::Ref*) {
    if (boardState.tutorialLevel || boardState.finishState != 0 || !boardState.readyDone) return;
    // No flag records whether the fan is open; its scale does. At rest it is 1 or 0.01, and 0.5
    // separates the two.
    if (pausePanel->getScale() < 0.5f) {
        pausePanel->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.05f, 1.f)));
    } else {
        pausePanel->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.05f, 0.01f)));
    }
}

void testQiu::clickPauseBanner(engine::Ref*, int index) {
    if (boardState.finishState != 0) return;
    if (index == 0 || index == 1) {
        // The reference lets one branch write whichever flag belongs to the pressed switch. A
        // first press takes it from 0 to 1, shows the "off" picture and sets volume 0; the next
        // takes it back to 0.
        int& muted = index == 0 ? musicMuted : soundMuted;
        muted = muted ? 0 : 1;
        if (engine::Node* off = pausePanel->getChildByTag(pauseOffTag + index)) off->setVisible(muted == 1);
        if (engine::Node* on = pausePanel->getChildByTag(pauseButtonTag + index)) on->setVisible(muted == 0);
        // Unmuting sets a fixed 0.5, whatever the volume was before the mute.
        const float volume = muted ? 0.f : 0.5f;
        if (index == 0) music->setVol(volume);
        else music->soundVol(volume);
    } else if (index == 2) {
        createHelp();
    } else if (index == 3) {
        createExit();
    }
}

// --- pages ----------------------------------------------------------------------------

void testQiu::createHelp() {
    // A close still running from before must not empty the page filled now.
    helpPage->stopAllActions();
    // The page node is reused for each opening, so its old content goes before new content is
    // added.
    helpPage->removeAllChildren();
    helpPage->setPosition(240.f, 400.f);
    helpPage->setScale(0.f);
    helpPage->addChild(hudPicture("newShopUi/game_help.png", 0.f, 0.f, 0.5f, 0.5f), 1);
    engine::Menu* close =
        buttonMenu("newShopUi/shangdian_32.png", 0.f, 0.f,
                   qavLayer::whileOpen(helpPage, [this](engine::Ref* sender) { closePage(sender, helpPage); }));
    // The item is moved and the menu stays at the page's origin. With the page at (240, 400) and
    // full scale, the button stands at (445, 670) in the page's parent.
    close->getChildren().front()->setPosition(205.f, 270.f);
    helpPage->addChild(close, 1);
    // The dim lies at the bottom of the page, and its callback, clickBlack, does nothing, so
    // pressing beside the window does not close it.
    helpPage->addChild(createBlackMenu(0.f, 0.f), 0, pageDimTag);
    helpPage->runAction(pagePopIn());
}

// Refills the lasting page node in the same order as createHelp: stop, empty, scale to 0, fill,
// pop in.
void testQiu::createExit() {
    exitPage->stopAllActions();
    exitPage->removeAllChildren();
    exitPage->setPosition(240.f, 400.f);
    exitPage->setScale(0.f);
    exitPage->addChild(hudPicture("newShopUi/libao_12.png", 0.f, 20.f, 0.5f, 0.5f), 1);
    exitPage->addChild(hudPicture("newShopUi/item_tishi_0.png", -100.f, 166.f, 0.5f, 0.5f), 5);
    exitPage->addChild(hudPicture("newShopUi/item_tishi_1.png", 0.f, 20.f, 0.5f, 0.5f), 3);
    exitPage->addChild(hudPicture("newShopUi/game_exit_0.png", 0.f, 10.f, 0.5f, 0.5f), 4);
    // The value tells clickExit_banner which button was pressed: 0, on the left, leaves for the
    // map; 1, on the right, closes the page.
    for (int value = 0; value < 2; ++value) {
        engine::Menu* button = buttonMenu(value == 0 ? "newShopUi/tuichu_1.png" : "newShopUi/tuichu_2.png", 0.f, 0.f,
                                          [this, value](engine::Ref* sender) { clickExit_banner(sender, value); });
        button->getChildren().front()->setPosition(value == 0 ? -80.f : 80.f, -135.f);
        exitPage->addChild(button, 1);
    }
    exitPage->addChild(createBlackMenu(0.f, 0.f), 0, pageDimTag);
    exitPage->runAction(pagePopIn());
}

void testQiu::clickExit_banner(engine::Ref* sender, int value) {
    engine::log("click %i  %f", value, static_cast<double>(exitPage->getScale()));
    // Both buttons act only while the page stands fully open: not while it
    // pops in, nor while it pops out after its close.
    if (!qavLayer::fullyOpen(exitPage)) return;
    if (value == 1) {
        closePage(sender, exitPage);
    } else if (value == 0) {
        // Lets this button start the leaving once. leaveToMap has its own guard, which also covers
        // the button of the result dialog.
        if (boardState.exitUsed == 0) {
            boardState.exitUsed = 1;
            leaveToMap();
        }
    }
}

// Closing a page also starts the ready sequence if it has not started yet, and this happens even
// when page is null. A caller that closes a page therefore may set the level going.
void testQiu::closePage(engine::Ref*, engine::Node* page) {
    if (page) {
        // The children go only at the end of the 0.2 s pop-out. Removing them at once would take
        // away the button whose callback may be running. Until then the buttons still exist, hence
        // the fully-open tests in their handlers.
        page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                 engine::ScaleTo::create(0.1f, 0.f),
                                                 engine::CallFunc::create([page] { page->removeAllChildren(); })));
    }
    if (boardState.readyStarted == 0) {
        // Set before createReady is called, so a page closed from within it cannot start the
        // sequence a second time.
        boardState.readyStarted = 1;
        createReady();
    }
}

// Nothing is suspended here: a newly created board scene replaces the running one, with a
// transition value of 1.5.
void testQiu::gamePause(engine::Ref*) { engine::rt().director().replaceScene(testQiu::createScene(), 1.5f); }
