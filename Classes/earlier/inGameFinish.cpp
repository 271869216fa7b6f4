// The end of a level on the earlier board: the win (the balls left drop for
// points, then the result dialog) and the loss (the fail dialog at once), the
// saving of progress and the dialog buttons that leave the board.
#include "Classes/earlier/inGame.h"
#include "Classes/earlier/inGameState.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace inGameState;

namespace {

// A scene change already under way takes the tap; a second one would build
// (and throw away) a whole screen over the shared ball table.
bool sceneChanging() {
    // Both states count: a scene still waiting to be swapped in, and one whose transition is
    // running.
    const engine::Director& director = engine::rt().director();
    return director.hasPendingScene() || director.isTransitioning();
}

// A dialog button whose picture pops in 0.1 s after the dialog.
engine::Sprite* poppingButton(const char* file) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setScale(0.f);
    // The picture starts at scale 0, waits 0.1 s, overshoots to 1.2 and settles at 1, so the pop
    // is over 0.3 s after the button is built.
    s->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 1.2f),
                                          engine::ScaleTo::create(0.1f, 1.f)));
    return s;
}

engine::Sprite* scaled(const char* file, float scale) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setScale(scale);
    return s;
}

}  // namespace

int inGame::winPoints(int n) {
    // With 3 balls the formula also gives 100, so the steps join without a gap: 4 balls give 150
    // each, 7 give 300, and 8 would give 350 but are held at 300.
    if (n < 3) return 100;
    const int q = 50 * n - 50;
    return q > 300 ? 300 : q;
}

int inGame::resultStars(int score) {
    int stars = 0;
    // The loop doesn't stop at a missed threshold, so the last one reached decides. A score that
    // meets the entries at index 0 and 1 but not the next gives 2 stars.
    for (int k = 0; k < kThresholds; ++k)
        if (score >= gameState.starThresholds[k]) stars = k + 1;
    return stars;
}

void inGame::gameFinish(bool win) {
    // The first verdict stands. A win by a dragon hit can be followed in the same tick by the
    // lose-line test of update, which then has no effect here.
    if (gameState.gameOver) return;
    gameState.gameOver = 1;
    // The next tick lowers this to 9999, and the one after finds 9999 and sets freezeTicks, which
    // stops the descent. A caller that sets its own cooldown must do so before calling gameFinish.
    shotCooldown = 10000;  // the board freezes two ticks later
    setBanner(false);
    engine::log("inGame: the level is %s", win ? "won" : "lost");

    if (win) {
        // The balls are counted in full before the first one drops, since all of them get the same
        // points: 5 balls left are worth 200 each.
        int n = 0;
        for (int i = 0; i < gameState.allPop; ++i)
            if (bubbleTable[i].active && !bubbleTable[i].falling) ++n;
        const int q = winPoints(n);
        engine::log("overNumScore = %i", q);
        for (int i = 0; i < gameState.allPop; ++i) {
            bubble& b = bubbleTable[i];
            if (b.active && !b.falling) b.hitDown_score(fallPull(), q);
        }
        schedule(&inGame::setfinishMagic, 0.5f, 6, 0.f);
        // The win doesn't pause here. The ticks go on for 2 s so that dropped balls can fall and
        // be scored in update before the result dialog stops the board.
        scheduleOnce(&inGame::setfinish, 2.f);
        engine::Sprite* banner = engine::Sprite::create("map/finish.png");
        banner->setPosition(240.f, 240.f);
        banner->setOpacity(0);
        banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        banner->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.5f),
                                     engine::Spawn::create(engine::FadeIn::create(0.3f),
                                                           engine::MoveTo::create(0.3f, engine::Vec2(240.f, 400.f))),
                                     engine::DelayTime::create(0.7f),
                                     engine::Spawn::create(engine::FadeOut::create(0.3f),
                                                           engine::MoveTo::create(0.3f, engine::Vec2(240.f, 560.f)))));
        addChild(banner, 100);
        return;
    }

    // A loss has no drops to wait for, so the board is paused at once and the dialog built in the
    // same call.
    game_Pause();
    if (!finishDialog) return;
    finishDialog->clear();
    finishDialog->initUi();
    finishDialog->setTag(kDialogTag);
    finishDialog->initFail();
    finishDialog->addBanner(
        engine::Vec2(240.f, 165.f), poppingButton("gamefinish/fail_1.png"), scaled("gamefinish/fail_1.png", 1.15f),
        [this](engine::Ref* sender) { clickBanner_finishReturn(sender); }, 91);
    finishDialog->addBanner(
        engine::Vec2(420.f, 616.f), engine::Sprite::create("gamemenu/pause_4.png"),
        scaled("gamemenu/pause_4.png", 1.15f), [this](engine::Ref* sender) { clickBanner_finishOver(sender); }, 91);
    finishDialog->setFinishScore(9999);
    finishDialog->setScore(gameState.displayScore);
    // Levels are counted from 0 inside and shown from 1, so level 0 reads as 1.
    finishDialog->setGate(zulConst::getGate() + 1);
    finishDialog->setHit(99);
    addChild(finishDialog.get(), 90);
}

// It has the signature the scheduler wants, so a loss can be timed. If the level is decided before
// it runs, gameFinish returns at once.
void inGame::setfail(float) { gameFinish(false); }

void inGame::setfinish(float) {
    unschedule(&inGame::setfinish);
    setBanner(false);
    game_Pause();
    if (!finishDialog) return;
    finishDialog->clear();
    finishDialog->initUi();
    finishDialog->setTag(kDialogTag);
    finishDialog->setStartNum(resultStars(gameState.displayScore));
    finishDialog->initFinish();
    finishDialog->addBanner(
        engine::Vec2(240.f, 165.f), poppingButton("gamefinish/finish_2.png"), scaled("gamefinish/finish_2.png", 1.15f),
        [this](engine::Ref* sender) { clickBanner_finishOver(sender); }, 91);
    finishDialog->setFinishScore(9999);
    finishDialog->setScore(gameState.displayScore);
    const int level = zulConst::getGate();
    finishDialog->setGate(level + 1);
    finishDialog->setHit(99);

    // The stored stars must be read before setStarNum below overwrites them. Zero marks a first
    // win; on a replay the test fails and setFinish and setFinishStar are left alone.
    if (zulConst::getStarNum(level) == 0) {
        zulConst::setFinish(level);
        zulConst::setFinishStar(3);
    }
    zulConst::setStarNum(level, 3);
    engine::log("inGame: level %d finished with %d points", level, gameState.displayScore);
    addChild(finishDialog.get(), 90);
}

void inGame::setfinishMagic(float) {}

// It leaves for the map and serves both the main button of the result dialog and the corner button
// of the fail dialog.
void inGame::clickBanner_finishOver(engine::Ref*) {
    if (sceneChanging()) return;
    if (finishDialog) finishDialog->finishLayer();
    engine::rt().director().replaceScene(newDrawChooseMap::createScene(), 1.5f);
}

// The retry button of the fail dialog builds a new board and leaves the level number as it is,
// unlike clickBanner_Next.
void inGame::clickBanner_finishReturn(engine::Ref*) {
    if (sceneChanging()) return;
    if (finishDialog) finishDialog->finishLayer();
    engine::rt().director().replaceScene(inGame::createScene(), 1.5f);
}

void inGame::clickBanner_Next(engine::Ref*) {
    // This test has to come before setGate. A second tap during the scene change would otherwise
    // raise the level again, from 4 to 6 instead of 5.
    if (sceneChanging()) return;
    zulConst::setGate(zulConst::getGate() + 1);
    if (finishDialog) finishDialog->finishLayer();
    engine::rt().director().replaceScene(inGame::createScene(), 1.5f);
}
