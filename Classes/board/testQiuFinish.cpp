// The end of a level: the win test of each level mode, the finishing of a won
// level (lightning, drop, bonus balls), the continue page when the shots run
// out, the result and fail panels, the saving of the stars, and the loss when
// the cluster comes down onto the launcher.
#include <climits>
#include <cmath>

#include "Classes/map/newDrawChooseMap.h"
#include "Classes/board/newGameFinish.h"
#include "Classes/app/qavLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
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

constexpr int kResultDimTag = 8010;  // the dim under the result dialog, on the board

float random01() { return engine::rt().random().rand01(); }

int randomColour() {
    const int c = static_cast<int>(random01() * 5.f);
    return c > 4 ? 4 : c;
}

engine::Sprite* picture(const char* file, float x, float y) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setPosition(x, y);
    return s;
}

}  // namespace

// --- the win test -------------------------------------------------------------

bool testQiu::isFinish(int mode) {
    const int fs = boardState.finishState;
    if (fs == 1 || fs == 2 || fs == 3) return false;
    switch (mode) {
        case 0: return getAnimalNum() == 0;
        case 1:
        case 2: return getBallNum() == 0;
        case 3: {
            int marked = 0;
            for (const qavSprite* b : gridBalls) marked += b->topRowMark ? 1 : 0;
            return boardState.topRowMarks - marked >= topRowGoal;
        }
        case 4: return getBigPopNum() == 0;
        default: return false;
    }
}

int testQiu::getAnimalNum() {
    int n = 0;
    for (const qavSprite* b : gridBalls) n += b->holdsAnimal ? 1 : 0;
    return n;
}

int testQiu::getBallNum() {
    // A ball counting down to its pop is still there: its points come when it
    // leaves, and the goal must not be met before them.
    int n = 0;
    for (const qavSprite* b : gridBalls) {
        if (b->BallType == kAnchor || b->BallType == kHub) continue;
        if (b->popped && b->popCountdown == 0) continue;
        ++n;
    }
    return n;
}

int testQiu::getBigPopNum() {
    int n = 0;
    for (const qavSprite* b : gridBalls) n += b->bigType > 89 ? 1 : 0;
    engine::log("big_ nunms = %i", n);
    return n;
}

// --- finishing a won level -------------------------------------------------------

void testQiu::setFinish(int mode) {
    setLine(-999.f, -999.f);
    aimDotCount = 0;  // the line goes whatever setLine decided
    boardState.finishState = 1;

    if (mode == 0 || mode == 3 || mode == 4) {
        if (engine::Sprite* strip = tools->createFrameSprite(
                "magic/shandian_%d.png", 6, 240.f, boardState.boardTop - rowHeight + 5.f, 0.0533333f, false, 0.16f)) {
            boardLayer->addChild(strip, 9);
        }
        allBallDown();
    }
    if (mode == 0 || mode == 2 || mode == 3 || mode == 4) {
        if (boardState.shotsLeft > 0) {
            createDownSprite();
            if (boardState.shotsLeft > 0)
                schedule(&testQiu::startCreate, 0.18f, static_cast<unsigned>(boardState.shotsLeft - 1), 0.f);
        }
    }
    if (mode == 2) {
        for (qavSprite* shot : flyingShots.snapshot()) {
            if (shot->BallType != kBigCell) {
                const float r1 = random01();
                const float r2 = random01();
                const engine::Vec2 v = pushOff(r1, r2);
                createSprite(shot->getPositionX(), shot->getPositionY(), v.x, v.y, shot->BallType);
            }
            shot->removeFromParent();
        }
        flyingShots.clear();
    }
    engine::log("finish Type %d ", mode);
}

// --- out of shots -------------------------------------------------------------------

void testQiu::outOfShotsStep() {
    // Five more shots are offered only when a shot could then be fired.
    if (isLauncherCovered()) {
        loseAtTheLauncher();
    } else if (zulConst::getItemNum(3) > 0) {
        showContinue();
    } else {
        showFail_in(nullptr);
    }
}

void testQiu::showContinue() {
    continuePage->stopAllActions();
    continuePage->removeAllChildren();
    continuePage->setPosition(240.f, 400.f);
    continuePage->setScale(0.f);

    continuePage->addChild(picture("newShopUi/continue_0.png", 0.f, 20.f), 1);
    continuePage->addChild(picture("mapbackImg/item_3.png", 0.f, 0.f), 2);
    const int count = zulConst::getItemNum(3);
    engine::LabelAtlas* label = engine::LabelAtlas::create(
        count > 9 ? engine::format("%i", count) : engine::format("0%i", count), "mapbackImg/item_num.png", 16, 19, '0');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(0.f, -26.f);
    continuePage->addChild(label, 3);

    qavMenuItemBanner* use = qavMenuItemBanner::create(picture("newShopUi/continue_1.png", 0.f, 0.f), nullptr,
                                                       [this](engine::Ref* sender) { clickContinue(sender); });
    use->setPosition(-80.f, -110.f);
    qavMenuItemBanner* refuse = qavMenuItemBanner::create(picture("newShopUi/continue_2.png", 0.f, 0.f), nullptr,
                                                          [this](engine::Ref* sender) { refuseContinue(sender); });
    refuse->setPosition(80.f, -110.f);
    engine::Menu* buttons =
        engine::Menu::create(static_cast<engine::MenuItem*>(use), static_cast<engine::MenuItem*>(refuse));
    buttons->setPosition(0.f, 0.f);
    continuePage->addChild(buttons, 4);

    continuePage->addChild(createBlackMenu(0.f, 0.f), 0, pageDimTag);
    continuePage->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
    continueOffered = true;
}

bool testQiu::continueOpen() const { return continueOffered && qavLayer::fullyOpen(continuePage); }

void testQiu::clickContinue(engine::Ref* sender) {
    if (!continueOpen()) return;  // popping in or out: the press is not taken
    if (boardState.finishState < 10) {
        continueOffered = false;
        closePage(sender, continuePage);
        return;
    }
    // The board has come down onto the launcher behind the page: five more
    // shots could not be fired, so the item is kept and the level is lost.
    if (isLauncherCovered()) {
        loseAtTheLauncher();
        return;
    }
    continueOffered = false;
    boardState.finishState = 0;
    addFiveShots();
    takeItem(3);
    closePage(sender, continuePage);
    fillReadySlots();
}

void testQiu::addFiveShots() {
    music->soundPlay(sound::kButton, false);
    boardState.shotsLeft = zulConst::addHeld(boardState.shotsLeft, 5);
    if (shotsLabel) shotsLabel->setString(engine::format("%i", boardState.shotsLeft));
}

void testQiu::takeItem(int kind) {
    const int count = zulConst::setItemNum(kind, zulConst::getItemNum(kind) - 1);
    engine::log("+5 3 %i  %i", count, kind);
    refreshItemCount(kind);
    engine::log("+5 4");
}

void testQiu::fillReadySlots() {
    // Which slots hold a ball: one alone is in the launcher or on its way
    // there, unless it waits in the next slot.
    bool launcherTaken = false;
    bool nextTaken = false;
    if (readyBalls.size() >= 2) {
        launcherTaken = nextTaken = true;
    } else if (readyBalls.size() == 1) {
        const engine::Vec2 p = readyBalls.front()->getPosition();
        if (p.x == nextX && p.y == nextY) nextTaken = true;
        else launcherTaken = true;
    }
    if (!launcherTaken) createReadyBall(0, randomColour());
    if (!nextTaken) createReadyBall(1, randomColour());
}

// --- the cluster at the launcher ----------------------------------------------------------

void testQiu::checkLauncherReached() {
    const int fs = boardState.finishState;
    // In play and in the countdown before the continue decision; behind an
    // open continue page too, where a creeping board goes on coming down
    // (not once the goal has been met after all: that level is won).
    const bool playing = fs == 0 || (fs >= 10 && fs < 20);
    const bool behindThePage = continueOffered && fs >= 10;
    if (!(playing || behindThePage) || !boardState.boardBuilt) return;
    if (isLauncherCovered()) loseAtTheLauncher();
}

void testQiu::loseAtTheLauncher() {
    engine::log("the cluster has come down onto the launcher: no shot can be fired, the level is lost");
    setLine(-999.f, -999.f);
    aimDotCount = 0;
    boardState.finishState = 51;  // as at the end of the out-of-shots countdown
    showFail_in(nullptr);
}

// --- result and fail panels ----------------------------------------------------------

engine::Menu* testQiu::createBlackMenu(float x, float y) {
    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), 960.f, 1600.f);
    black->setAnchorPoint(engine::Vec2(0.f, 0.f));
    qavMenuItemBanner* item = qavMenuItemBanner::create(black, black, [this](engine::Ref* s) { clickBlack(s); });
    item->setPosition(x, y);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(0.f, 0.f);
    menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    return menu;
}

void testQiu::showResultDialog() {
    if (getChildByTag(kResultDimTag)) removeChildByTag(kResultDimTag);
    addChild(createBlackMenu(240.f, 400.f), 98, kResultDimTag);
    addChild(resultDialog, 99);
}

void testQiu::showFinish() {
    closePage(nullptr, exitPage);
    continueOffered = false;
    closePage(nullptr, continuePage);
    closePage(nullptr, helpPage);
    resultDialog->clear();
    resultDialog->initUi();

    int stars = 0;
    for (int i = 0; i < 3; ++i) stars += boardState.scoreThresholds[i] <= boardState.levelScore ? 1 : 0;
    if (stars == 0) {
        showFail();
        return;
    }

    engine::log("start num = %i", stars);
    resultDialog->setStar(stars);
    resultDialog->initFinish();
    resultDialog->setScore(boardState.levelScore);
    const int gate = zulConst::getGate();
    resultDialog->setGate(gate);
    resultDialog->addBanner(engine::Vec2(240.f, 165.f), engine::Sprite::create("newShopUi/new_0.png"), nullptr,
                            qavLayer::whileOpen(resultDialog, [this](engine::Ref* s) { clickGameFinish(s); }), 91);

    music->soundPlay(stars == 1 ? sound::kOneStar : (stars == 2 ? sound::kTwoStars : sound::kThreeStars), false);
    music->soundPlay(sound::kFinishMusic, false);
    music->stopMusic();
    music->soundStop(static_cast<unsigned>(boardState.magicLoopId));

    showResultDialog();

    zulConst::setFinish(gate);
    zulConst::setFinishStar(stars);
    // The first three stars of a level give a life (held at the top of the int
    // range, which a damaged store's lives can reach).
    if (stars == 3 && zulConst::getStarNum(gate) != 3 && zulConst::getPeopleLife() < INT_MAX)
        zulConst::setPeopleLife(zulConst::getPeopleLife() + 1);
    zulConst::setStarNum(gate, stars);
    engine::log("finish = %d   %d", gate, stars);
}

void testQiu::showFail() {
    closePage(nullptr, helpPage);
    closePage(nullptr, exitPage);
    engine::log("gameover!");
    resultDialog->clear();
    resultDialog->initUi();
    resultDialog->initFail();
    resultDialog->setGate(zulConst::getGate());

    engine::Sprite* back = cachedFrame("finish_9.png");
    engine::Sprite* word = cachedFrame("finish_10.png");
    word->setPosition(134.f, 67.f);
    back->addChild(word, 1);
    resultDialog->addBanner(engine::Vec2(240.f, 165.f), back, nullptr,
                            qavLayer::whileOpen(resultDialog, [this](engine::Ref* s) { clickGameFinish(s); }), 91);

    music->soundPlay(sound::kFailMusic, false);
    music->stopMusic();
    music->soundStop(static_cast<unsigned>(boardState.magicLoopId));

    showResultDialog();
}

void testQiu::refuseContinue(engine::Ref* sender) {
    if (continueOpen()) showFail_in(sender);
}

void testQiu::showFail_in(engine::Ref* sender) {
    continueOffered = false;
    closePage(sender, continuePage);
    showFail();
}

void testQiu::leaveToMap() {
    if (leaving) return;
    leaving = true;
    music->soundStop(static_cast<unsigned>(boardState.magicLoopId));
    engine::rt().director().replaceScene(newDrawChooseMap::createScene(), 1.5f);
}

void testQiu::clickGameFinish(engine::Ref*) {
    engine::log("ffffffffffffffffffffffffffffffffffffffffffff2");
    music->soundPlay(sound::kButton, false);
    leaveToMap();
}

void testQiu::clickBlack(engine::Ref*) {}

void testQiu::removeAllball() {
    for (qavSprite* b : gridBalls.snapshot()) {
        if (b->BallType != 1) continue;
        engine::log("setOver");
        b->removeFromParent();
        gridBalls.eraseObject(b);
    }
}

void testQiu::menuCloseCallback(engine::Ref*) {}

void testQiu::onExit() {
    // The combo magic's loop must not go on over the next screen.
    if (music) music->soundStop(static_cast<unsigned>(boardState.magicLoopId));
    engine::Layer::onExit();
}
