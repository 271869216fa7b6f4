// The earlier board's shooter: aiming by touch and the ignored band, firing
// and the readiness rules with the last shot, the ready colours (two-colour
// alternation, recolouring), the swap, the magic buttons, pause and resume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/fixtures/InGameFixture.h"

using namespace inGameState;

namespace {

// The line a match of the board writes when it runs.
const char* const kMatchRan = "all fffffffffffffffffffffffffffffffffffffff";

class InGameShooter : public InGameFixture {
protected:
    // A limited-shot board whose shooter is ready at once (no cooldown).
    inGame* buildReady(const std::string& index = "1,1,2,2,3,3,4,4,5,5,1", int shots = 30) {
        build("model:[1]model_1_num:[" + std::to_string(shots) + "]model_1_type:[1]index:[" + index + "]");
        board->shotCooldown = 0;
        return board;
    }
    void touch(float x, float y, int phase) {
        engine::Touch t;
        t.setTouchInfo(0, engine::Vec2(x, y));
        if (phase == 0) board->onTouchBegan(&t, nullptr);
        if (phase == 1) board->onTouchMoved(&t, nullptr);
        if (phase == 2) board->onTouchEnded(&t, nullptr);
    }
    engine::Vec2 dot(int i) { return board->lineDots[i]->getPosition(); }
};

TEST_F(InGameShooter, TouchesAimFromTheLauncherAndTheLowBandIsIgnored) {
    buildReady();
    struct Case {
        float x, y, ux, uy;
    } cases[] = {
        {240.f, 400.f, 0.f, 8.f},        // straight up
        {0.f, 316.f, -5.657f, 5.657f},   // 45 degrees up and left
        {480.f, 316.f, 5.557f, 5.755f},  // up and right: 134 degrees (whole degrees, cut)
        {100.f, 20.f, -7.469f, 2.867f},  // below the launcher: its mirror image above (21 degrees)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        float ux = 0.f, uy = 0.f;
        board->aimStep(c.x, c.y, ux, uy);
        EXPECT_NEAR(ux, c.ux, 2e-3f);
        EXPECT_NEAR(uy, c.uy, 2e-3f);
    }
    // A touch shows the dots 16 apart along the aim, from the shot's start.
    touch(240.f, 400.f, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(dot(i).x, 245.f, 1e-3f) << i;
        EXPECT_NEAR(dot(i).y, 85.f + 16.f * static_cast<float>(i), 1e-3f) << i;
    }
    // The band at and below 181.8 neither aims nor fires.
    touch(0.f, 181.f, 1);
    EXPECT_NEAR(dot(7).x, 245.f, 1e-3f);
    touch(0.f, 181.f, 2);
    EXPECT_FALSE(board->shotBalls[0].active);
    touch(0.f, 316.f, 1);
    EXPECT_NEAR(dot(1).x, 245.f - 11.314f, 1e-2f);
    EXPECT_EQ(board->guideColour, board->readyTypeA) << "the dots show the launcher ball's colour";
}

TEST_F(InGameShooter, FiringSendsTheLauncherBallAndStartsTheReload) {
    buildReady();
    const int kind = board->readyTypeA;
    touch(0.f, 316.f, 2);
    const bubble& shot = board->shotBalls[0];
    ASSERT_TRUE(shot.active);
    EXPECT_EQ(shot.type, kind);
    EXPECT_NEAR(shot.vx, -8.485f, 1e-2f);
    EXPECT_NEAR(shot.vy, 8.485f, 1e-2f);
    EXPECT_FLOAT_EQ(shot.x, 245.f);
    EXPECT_FLOAT_EQ(shot.y, 85.f);
    EXPECT_FALSE(board->readySpriteA->isVisible());
    EXPECT_EQ(board->shotCooldown, 30);
    EXPECT_TRUE(board->isScheduled(&inGame::peopleMove));
    EXPECT_EQ(gameState.levelShots, 29);
    EXPECT_EQ(board->shotsDigits->getString(), "29");
    // The guide is put away but for its first dot.
    EXPECT_EQ(dot(0), engine::Vec2(245.f, 85.f));
    EXPECT_LT(dot(1).x, -900.f);

    // The reload: the waiting ball jumps to the launcher and the fired one
    // comes back at the waiting spot with a new colour.
    board->shotBalls[0].hitOver();
    frames(70);
    EXPECT_EQ(board->reloadTicks, 0);
    EXPECT_FALSE(board->isScheduled(&inGame::peopleMove));
    EXPECT_FLOAT_EQ(board->readySpriteB->getPositionX(), 240.f);
    EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 136.f);
    EXPECT_TRUE(board->readySpriteA->isVisible());
}

TEST_F(InGameShooter, TheShooterFiresOnlyWhenReady) {
    struct Case {
        const char* what;
        int cooldown, reload, shots;
        bool banner, jumping;
    } cases[] = {
        {"cooldown", 5, 0, 30, true, false},      {"reload", 0, 7, 30, true, false},
        {"banner off", 0, 0, 30, false, false},   {"no shots", 0, 0, 0, true, false},
        {"a ball jumping", 0, 0, 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildReady();
        board->shotCooldown = c.cooldown;
        board->reloadTicks = c.reload;
        gameState.levelShots = c.shots;
        board->setBanner(c.banner);
        if (c.jumping) board->readySpriteB->setPositionX(180.f);
        board->createHit(240.f, 400.f, true);
        EXPECT_FALSE(board->shotBalls[0].active);
    }
    // A descending level fires too (its shots are not counted).
    build("model:[0]initPos:[0]index:[1,2,3]");
    board->shotCooldown = 0;
    board->createHit(240.f, 400.f, true);
    EXPECT_TRUE(board->shotBalls[0].active);
    EXPECT_EQ(gameState.levelShots, 30);
}

TEST_F(InGameShooter, TheLastShotEndsTheLevelUnlessItWins) {
    buildReady("1,1,2,2,3,3,4,4,5,5,1", 1);
    board->createHit(240.f, 400.f, true);
    EXPECT_EQ(gameState.levelShots, 0);
    EXPECT_FALSE(board->bannerEnabled()) << "pausing is refused after the last shot";
    EXPECT_TRUE(board->isScheduled(&inGame::setfail));
    board->shotBalls[0].hitOver();
    frames(85);
    EXPECT_EQ(gameState.gameOver, 0);
    frames(10);
    EXPECT_EQ(gameState.gameOver, 1);
    EXPECT_TRUE(loggedLine("inGame: the level is lost"));
    EXPECT_EQ(board->finishDialog->getParent(), board);

    // A level won before then stays won.
    buildReady("1,1,2,2,3,3,4,4,5,5,1", 1);
    board->createHit(240.f, 400.f, true);
    board->gameFinish(true);
    frames(100);
    EXPECT_EQ(loggedLineCount("inGame: the level is lost"), 1u);
}

TEST_F(InGameShooter, WithTwoColoursLeftTheReadyColoursAlternate) {
    buildReady("2,4,2,4");
    gameState.twoColourTurn = 0;
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        board->nextColour = 0;
        board->readyColourRule();
        seen.push_back(board->nextColour);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 3, 1}));
    EXPECT_TRUE(loggedLine(" The ball only two colors!!!"));
    // With more colours the drawn colour stays when it is on the board, and
    // is drawn again when it is not.
    buildReady("1,2,3");
    board->nextColour = 2;
    board->readyColourRule();
    EXPECT_EQ(board->nextColour, 2);
    for (int k = 0; k < 20; ++k) {
        board->nextColour = 4;
        board->readyColourRule();
        EXPECT_LE(board->nextColour, 2);
    }
}

TEST_F(InGameShooter, ReadyBallsWhoseColourLeftTakeOneOnTheBoard) {
    buildReady("3,3,3");
    board->readyTypeA = 0;
    board->readyTypeB = 2;
    board->reCheckHitBubble();
    EXPECT_EQ(board->readyTypeA, 2);
    EXPECT_EQ(board->readyTypeB, 2);
    EXPECT_EQ(board->readySpriteA->getTextureRect(), bubble::ballRect(2));
    // A colour held by a rescue ball counts as on the board.
    buildReady("3,21");
    board->readyTypeA = 1;
    board->reCheckHitBubble();
    EXPECT_EQ(board->readyTypeA, 1);
    // With no colour left the ready balls keep theirs.
    buildReady("15,15");  // soft balls: countable, of no colour
    board->readyTypeA = 4;
    for (int k = 0; k < 5; ++k) board->update(0.01f);
    EXPECT_EQ(board->readyTypeA, 4);
}

TEST_F(InGameShooter, MagicBallsKeepTheirKindOnBoardsWithoutOne) {
    // Fire and wild balls made by the buttons are not recoloured by the play
    // tick, though no ball of that kind is on the board.
    buildReady("3,3,3");
    board->clickMagic(nullptr, 1);
    EXPECT_EQ(board->readyTypeA, 17);
    EXPECT_EQ(board->readySpriteA->getTextureRect(), bubble::ballRect(17));
    board->useMagic(3, 0);
    EXPECT_EQ(board->readyTypeA, 5);
    board->useMagic(6, 0);
    board->readyTypeB = 5;
    for (int k = 0; k < 5; ++k) board->update(0.01f);
    EXPECT_EQ(board->readyTypeA, 17);
    EXPECT_EQ(board->readyTypeB, 5);
    // Fired, the fire ball flies as fire with its own trail.
    board->createHit(240.f, 400.f, true);
    EXPECT_EQ(board->shotBalls[0].type, 17);
}

TEST_F(InGameShooter, TheSwapWaitsForTheReload) {
    buildReady();
    const int a = board->readyTypeA, b = board->readyTypeB;
    board->clickChangeBubble(nullptr);
    frames(30);
    EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 136.f);
    EXPECT_FLOAT_EQ(board->readySpriteB->getPositionX(), 240.f);
    EXPECT_EQ(board->readyTypeA, a) << "the kinds stay with their pictures";
    EXPECT_EQ(board->readyTypeB, b);
    board->newChangeBubble();
    frames(30);
    EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 240.f);

    // Right after a shot the fired ball is hidden at the launcher: a swap
    // now is refused, and the next ball at the launcher is a visible one.
    board->shotCooldown = 0;
    board->createHit(240.f, 400.f, true);
    board->newChangeBubble();
    board->clickMagic(nullptr, 3);
    frames(2);
    EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 240.f) << "no swap during the reload";
    board->shotBalls[0].hitOver();
    frames(70);
    int kind = -1;
    engine::Sprite* next = board->launcherBall(kind);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    // Once the reload is over a shot in flight does not stop the swap.
    board->shotCooldown = 0;
    board->createHit(240.f, 400.f, true);
    frames(70);
    ASSERT_TRUE(board->shotBalls[0].active) << "still in flight (the play tick waits for the intro)";
    engine::Sprite* before = board->launcherBall(kind);
    board->newChangeBubble();
    frames(30);
    EXPECT_NE(board->launcherBall(kind), before);
}

TEST_F(InGameShooter, TheCornerCloseButtonLeavesTheSwapPictureAloneAndRestsUnderADialog) {
    // Five full rows: cell 33 (column 0 of row 3) has neighbours to blast.
    std::string codes;
    for (int k = 0; k < 55; ++k) codes += (k ? "," : "") + std::to_string(1 + k % 5);
    build("model:[1]model_1_num:[30]model_1_type:[1]index:[" + codes + "]");
    const int balls = activeRecords();
    engine::Sprite* launcherBefore = board->readySpriteA;

    // The lower half of the swap picture (magic button 3 at (459, 40)) lies
    // under the close button's corner: a tap there swaps and blasts nothing.
    tap(engine::Vec2(459.f, 24.f));
    frames(30);
    EXPECT_FALSE(loggedLine("useMagic =7"));
    EXPECT_EQ(activeRecords(), balls);
    EXPECT_FLOAT_EQ(launcherBefore->getPositionX(), 136.f) << "the ready balls swapped";

    frames(260);  // play begins
    ASSERT_EQ(gameState.boardLive, 1);
    // Under the pause dialog the corner does nothing.
    tap(engine::Vec2(459.f, 775.f));
    ASSERT_EQ(board->pauseDialog->getParent(), board);
    tap(engine::Vec2(465.f, 6.f));
    frames(5);
    EXPECT_FALSE(loggedLine("useMagic =7"));
    EXPECT_EQ(activeRecords(), balls) << "no ball behind the dialog was blasted";

    // Out of the dialog and clear of the swap picture the corner still
    // sets off its blast.
    board->clickBanner_continue(nullptr);
    tap(engine::Vec2(465.f, 6.f));
    EXPECT_TRUE(loggedLine("useMagic =7"));
    EXPECT_LT(activeRecords(), balls);
}

TEST_F(InGameShooter, MagicButtons) {
    buildReady();
    board->clickMagic(nullptr, 2);
    EXPECT_EQ(gameState.freezeTicks, 500);
    EXPECT_NE(rt().director().getRunningScene()->getChildByTag(6001), nullptr) << "the freeze's snow";
    const size_t children = board->getChildrenCount();
    board->clickMagic(nullptr, 0);
    EXPECT_EQ(board->getChildrenCount(), children + 1) << "a ball picture stands at (150, 500)";
    // Refused while a ball jumps.
    board->newChangeBubble();
    frames(5);
    gameState.freezeTicks = 0;
    board->clickMagic(nullptr, 2);
    EXPECT_EQ(gameState.freezeTicks, 0);
}

TEST_F(InGameShooter, PauseHoldsEveryTickAndResumeGoesOn) {
    build("model:[1]model_1_num:[30]model_1_type:[1]index:[1,1,2,2,3,3,4,4,5,5,1]");
    board->clickBanner_pause(nullptr);
    EXPECT_EQ(board->pauseDialog->getParent(), nullptr) << "refused before play begins";
    frames(280);
    ASSERT_EQ(gameState.boardLive, 1);

    board->addScore(300);
    board->schedule(&inGame::hitUp, 0.01f, 25, 0.f);
    board->scheduleOnce(&inGame::checkOverBubble, 0.22f);
    frames(3);
    const int shown = gameState.displayScore;
    const float offset = board->mapOffset;
    board->clickBanner_pause(nullptr);
    ASSERT_EQ(board->pauseDialog->getParent(), board);
    EXPECT_EQ(board->pauseDialog->getTag(), 95);
    EXPECT_FALSE(board->bannerEnabled());
    frames(60);
    EXPECT_EQ(gameState.displayScore, shown) << "paused";
    EXPECT_FLOAT_EQ(board->mapOffset, offset);
    EXPECT_FALSE(loggedLine(kMatchRan));
    // Aiming, the swap and the magic buttons are refused while paused.
    board->createHit(240.f, 400.f, true);
    EXPECT_FALSE(board->shotBalls[0].active);
    board->clickChangeBubble(nullptr);
    board->clickMagic(nullptr, 2);
    frames(30);
    EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 240.f);
    EXPECT_EQ(gameState.freezeTicks, 0);

    board->clickBanner_continue(nullptr);
    EXPECT_TRUE(board->bannerEnabled());
    frames(60);
    EXPECT_EQ(gameState.displayScore, board->targetScore) << "the count-up went on";
    EXPECT_GT(board->mapOffset, offset) << "the slide went on";
    EXPECT_TRUE(loggedLine(kMatchRan)) << "the pending match ran";
    EXPECT_TRUE(board->isScheduled(&inGame::update));
    EXPECT_TRUE(board->isScheduled(&inGame::updateScore));

    // Refused during the reload.
    board->shotCooldown = 0;
    board->createHit(240.f, 400.f, true);
    frames(2);
    board->clickBanner_pause(nullptr);
    EXPECT_EQ(board->pauseDialog->getPanel(), nullptr);
}

}  // namespace
