// The end of a level: the win test of each mode, the out-of-shots countdown
// and its continue page, the finishing of a won level, the result and fail
// panels with the saving of the stars, and the loss when the cluster comes
// down onto the launcher, on small boards laid out by each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/board/newGameFinish.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "game/fixtures/AimSearch.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class BoardFinishTest : public BoardFixture {
protected:
    BoardFinishTest() { zulConst::setGate(10); }

    bool panelShown() const { return board->resultDialog->getParent() == board; }
    bool winPanel() const { return panelShown() && board->resultDialog->scoreLabel != nullptr; }
    bool failPanel() const { return panelShown() && board->resultDialog->scoreLabel == nullptr; }
    bool continueShown() const { return !board->continuePage->getChildren().empty(); }
    int storedStars(int gate) {
        return rt().settings().getIntegerForKey("gate_star_" + std::to_string(gate) + ".png", -1);
    }
    // A ball far from the launcher that no test shot reaches: the level is not won.
    qavSprite* keeper() { return put(0, 0, 4); }
    void noShotsLeft() {
        boardState.shotsLeft = 0;
        for (qavSprite* b : board->readyBalls.snapshot()) board->cleanReadyBall(b);
    }
};

// --- the win test --------------------------------------------------------------

TEST_F(BoardFinishTest, WinTestPerMode) {
    struct Case {
        const char* what;
        int mode;
        std::function<void()> layout;
        bool won;
    };
    const Case cases[] = {
        {"rescue: an animal left", 0, [this] { put(0, 0, 1)->holdsAnimal = 1; }, false},
        {"rescue: none left", 0, [this] { put(0, 0, 1); }, true},
        {"clear: anchors and hub only", 1,
         [this] {
             anchorRow();
             put(2, 5, 26);
         },
         true},
        {"clear: one ball left", 1,
         [this] {
             anchorRow();
             put(0, 3, 2);
         },
         false},
        {"clear: a ball still counting down", 1, [this] { put(0, 3, 2)->dead(3); }, false},
        {"turntable: one ball left", 2,
         [this] {
             put(2, 5, 26);
             put(2, 6, 1);
         },
         false},
        {"turntable: hub only", 2, [this] { put(2, 5, 26); }, true},
        {"big balls: a centre left", 4, [this] { put(2, 5, 9)->bigType = 93; }, false},
        {"big balls: ring cells only", 4, [this] { put(2, 5, 9)->bigType = 3; }, true},
        {"other mode never wins", 7, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        boardState.levelMode = c.mode;
        c.layout();
        EXPECT_EQ(board->isFinish(c.mode), c.won);
    }
    // While finishing or showing the result nothing is won again.
    clearBoard();
    for (int fs : {1, 2, 3}) {
        boardState.finishState = fs;
        EXPECT_FALSE(board->isFinish(1)) << fs;
    }
    boardState.finishState = 0;
    EXPECT_TRUE(board->isFinish(1));
}

TEST_F(BoardFinishTest, TopRowModeWinsWithSixMarksGone) {
    boardState.topRowMarks = 10;
    for (int k = 0; k < 5; ++k) put(0, k, 1)->topRowMark = 1;
    EXPECT_FALSE(board->isFinish(3));  // 10 - 5 = 5 gone
    board->gridBalls.back()->topRowMark = 0;
    EXPECT_TRUE(board->isFinish(3));  // six gone
    board->getBigPopNum();
    EXPECT_TRUE(loggedLine("big_ nunms = 0"));
}

// The last ball of a clear-the-board level leaves on the tick its countdown
// ends; its points are in the score before the stars are counted.
TEST_F(BoardFinishTest, ClearModeIsWonWhenTheLastBallLeavesWithItsPoints) {
    boardState.scoreThresholds[0] = 10;
    boardState.scoreThresholds[1] = 20;
    boardState.scoreThresholds[2] = 30;
    for (int k = 0; k < 3; ++k) put(0, k, 1)->dead(k + 2);
    int wonAt = -1;
    for (int tick = 0; tick < 10 && wonAt < 0; ++tick) {
        frames(1);
        if (boardState.finishState == 1) wonAt = tick;
    }
    EXPECT_EQ(wonAt, 3);  // countdowns 2, 3, 4 end on ticks 1, 2, 3
    EXPECT_EQ(boardState.levelScore, 30);
    frames(80);
    ASSERT_TRUE(winPanel());
    EXPECT_EQ(newGameFinish::resultStars, 3);
    EXPECT_EQ(storedStars(10), 3);
}

// --- the out-of-shots countdown -----------------------------------------------------

TEST_F(BoardFinishTest, CountdownRunsTenTicksThenDecides) {
    keeper();
    zulConst::setItemNum(3, 0);
    noShotsLeft();
    frames(1);
    EXPECT_EQ(boardState.finishState, 11);
    frames(8);
    EXPECT_EQ(boardState.finishState, 19);
    EXPECT_FALSE(panelShown());
    frames(1);
    EXPECT_EQ(boardState.finishState, 20);
    EXPECT_TRUE(failPanel());
    EXPECT_TRUE(loggedLine("gameover!"));
    EXPECT_FALSE(continueShown());
    frames(40);
    EXPECT_EQ(boardState.finishState, 51);  // stops there, under the fail panel
    EXPECT_EQ(storedStars(10), -1);         // nothing saved
    EXPECT_EQ(zulConst::getStarNum(10), 0);
}

TEST_F(BoardFinishTest, NoCountdownWhileAShotFliesOrABallFalls) {
    keeper();
    noShotsLeft();
    shoot(1, Vec2(400.f, 100.f));
    frames(5);
    EXPECT_EQ(boardState.finishState, 0);
}

TEST_F(BoardFinishTest, ALastShotWhosePopsCompleteTheGoalStillWins) {
    boardState.scoreThresholds[0] = 10;
    qavSprite* last = put(0, 3, 1);
    last->dead(6);  // still counting down when the shots are gone
    noShotsLeft();
    frames(3);
    EXPECT_GE(boardState.finishState, 10);
    frames(60);
    EXPECT_TRUE(winPanel());
    EXPECT_FALSE(continueShown());
    EXPECT_EQ(storedStars(10), 1);
}

TEST_F(BoardFinishTest, ContinuePageWithTheItemAndItsUseButton) {
    keeper();
    zulConst::setItemNum(3, 2);
    noShotsLeft();
    frames(10);
    ASSERT_TRUE(continueShown());
    EXPECT_FALSE(panelShown());
    frames(40);  // the count stops at 51, waiting for the answer
    EXPECT_EQ(boardState.finishState, 51);

    board->clickContinue(nullptr);
    EXPECT_EQ(boardState.finishState, 0);
    EXPECT_EQ(boardState.shotsLeft, 5);
    EXPECT_EQ(zulConst::getItemNum(3), 1);
    EXPECT_EQ(board->itemCountLabels[3]->getString(), "01");
    EXPECT_EQ(board->shotsLabel->getString(), "5");
    EXPECT_EQ(board->readyBalls.size(), 2u);
    frames(15);
    EXPECT_FALSE(continueShown());  // closed and emptied
    EXPECT_EQ(boardState.finishState, 0);
}

TEST_F(BoardFinishTest, ContinueDealsOnlyIntoEmptySlots) {
    keeper();
    zulConst::setItemNum(3, 1);
    boardState.shotsLeft = 0;  // a minus-five pop took the last shots: both ready balls stay
    ASSERT_EQ(board->readyBalls.size(), 2u);
    frames(25);
    ASSERT_TRUE(board->continueOpen());
    board->clickContinue(nullptr);
    EXPECT_EQ(boardState.finishState, 0);
    EXPECT_EQ(board->readyBalls.size(), 2u);

    // One ball left in the launcher: only the next slot is dealt.
    clearBoard();
    keeper();
    board->cleanReadyBall(board->readyBalls.back());
    ASSERT_EQ(board->readyBalls.size(), 1u);
    board->fillReadySlots();
    ASSERT_EQ(board->readyBalls.size(), 2u);
    EXPECT_EQ(board->readyBalls.back()->getPosition(), testQiu::nextSlot);
}

TEST_F(BoardFinishTest, ContinuePageRefusedShowsTheFailPanel) {
    keeper();
    zulConst::setItemNum(3, 1);
    noShotsLeft();
    frames(10);
    ASSERT_TRUE(continueShown());
    board->showFail_in(nullptr);
    EXPECT_TRUE(failPanel());
    EXPECT_EQ(zulConst::getItemNum(3), 1);
    // The use button pressed after the countdown has stopped only closes the page.
    boardState.finishState = 5;
    board->clickContinue(nullptr);
    EXPECT_EQ(boardState.shotsLeft, 0);
}

// Once "use" is taken the page pops out: a tap on "refuse" in that moment
// must not put the fail panel over a level in play, nor may "use" count twice.
TEST_F(BoardFinishTest, TheContinuePageTakesPressesOnlyWhileFullyOpen) {
    const Vec2 use(160.f, 290.f), refuse(320.f, 290.f);
    keeper();
    zulConst::setItemNum(3, 2);
    noShotsLeft();
    frames(10);
    ASSERT_TRUE(continueShown());
    EXPECT_FALSE(board->continueOpen());  // popping in
    frames(15);
    ASSERT_TRUE(board->continueOpen());

    tap(use);
    EXPECT_EQ(boardState.finishState, 0);
    EXPECT_EQ(zulConst::getItemNum(3), 1);
    EXPECT_FALSE(board->continueOpen());
    tap(refuse);
    tap(use);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(loggedLine("gameover!"));
    EXPECT_EQ(zulConst::getItemNum(3), 1);
    EXPECT_EQ(boardState.shotsLeft, 5);
}

// A creeping board goes on coming down behind the continue page. Once no
// shot could be fired the offer is void: the item is kept and the level lost,
// whether the tick finds it first or "use" is lifted in that very frame.
TEST_F(BoardFinishTest, ACreepingBoardThatCoversTheLauncherBehindTheContinuePageLosesTheLevel) {
    for (bool pressUse : {false, true}) {
        SCOPED_TRACE(pressUse ? "use lifted as the board comes down" : "the page left open");
        boardState.finishState = 0;
        clearBoard();
        board->resultDialog->clear();
        board->removeChildByTag(8010);
        rt().log().clearCaptured();
        boardState.creepMode = 1;  // 0.1 a tick with the lowest ball this low
        zulConst::setItemNum(3, 2);
        keeper();
        putAt(240.f, 249.f + 30.f, 2);  // a sideways aim still fires
        noShotsLeft();
        frames(25);
        ASSERT_TRUE(board->continueOpen());
        EXPECT_FALSE(board->isLauncherCovered());

        if (pressUse) {
            press(Vec2(160.f, 290.f));
            frames(1);
            board->boardLayer->setPositionY(board->boardLayer->getPositionY() - 5.f);  // the last of the creep
            release(Vec2(160.f, 290.f));
            frames(1);
        } else {
            frames(60);
        }
        EXPECT_TRUE(loggedLine("the cluster has come down onto the launcher: no shot can be fired, the level is lost"));
        EXPECT_TRUE(failPanel());
        EXPECT_FALSE(board->continueOffered);
        EXPECT_EQ(zulConst::getItemNum(3), 2);
        EXPECT_EQ(rt().settings().getIntegerForKey("item_3.png"), 2);
        EXPECT_EQ(boardState.shotsLeft, 0);
        EXPECT_EQ(boardState.finishState, 51);
        frames(20);
        EXPECT_FALSE(continueShown());  // closed
    }
}

// --- finishing --------------------------------------------------------------------------

TEST_F(BoardFinishTest, ClearModeWithShotsLeftHasNoLightningDropOrBonus) {
    boardState.shotsLeft = 7;
    board->setFinish(1);
    EXPECT_EQ(boardState.finishState, 1);
    EXPECT_TRUE(board->fallingBalls.empty());
    EXPECT_EQ(boardState.shotsLeft, 7);
    EXPECT_EQ(soundsPlayed("game_overpen.ogg"), 0u);
    EXPECT_TRUE(loggedLine("finish Type 1 "));
}

TEST_F(BoardFinishTest, RescueModeDropsTheRestAndTurnsShotsIntoBonusBalls) {
    boardState.levelMode = 0;
    anchorRow();
    put(0, 3, 2);
    put(0, 4, 3);
    boardState.shotsLeft = 4;
    board->setFinish(0);
    EXPECT_EQ(board->fallingBalls.size(), 3u);  // two dropped balls and the first bonus ball
    EXPECT_EQ(boardState.shotsLeft, 3);
    EXPECT_EQ(ballsOfType(6), 11u);  // anchors stay
    frames(60);
    EXPECT_EQ(boardState.shotsLeft, 0);
    EXPECT_EQ(soundsPlayed("game_overpen.ogg"), 4u);
}

TEST_F(BoardFinishTest, TurntableShotsInFlightFallInsteadOfLanding) {
    boardState.levelMode = 2;
    put(2, 5, 26);
    boardState.shotsLeft = 0;
    shoot(1, Vec2(200.f, 500.f), Vec2(0.f, 14.f));
    shoot(9, Vec2(300.f, 500.f), Vec2(0.f, 14.f));
    board->setFinish(2);
    EXPECT_TRUE(board->flyingShots.empty());
    ASSERT_EQ(board->fallingBalls.size(), 1u);  // the big-body shot is only removed
    EXPECT_EQ(board->fallingBalls.front()->BallType, 1);
    EXPECT_EQ(board->fallingBalls.front()->getPosition(), Vec2(200.f, 500.f));
}

// --- stars and saving ---------------------------------------------------------------------

TEST_F(BoardFinishTest, StarsCountEachThresholdReachedOnItsOwn) {
    const struct {
        int t0, t1, t2, score, stars;
    } cases[] = {
        {100, 200, 300, 99, 0},  {100, 200, 300, 100, 1}, {100, 200, 300, 200, 2}, {100, 200, 300, 300, 3},
        {300, 200, 100, 150, 1}, {300, 100, 200, 250, 2}, {0, 500, 900, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        boardState.scoreThresholds[0] = c.t0;
        boardState.scoreThresholds[1] = c.t1;
        boardState.scoreThresholds[2] = c.t2;
        boardState.levelScore = c.score;
        board->showFinish();
        if (c.stars == 0) {
            EXPECT_TRUE(failPanel());
        } else {
            EXPECT_TRUE(winPanel());
            EXPECT_EQ(newGameFinish::resultStars, c.stars);
        }
    }
}

TEST_F(BoardFinishTest, NoStarShowsTheFailPanelAndSavesNothing) {
    boardState.scoreThresholds[0] = 100;
    zulConst::setPeopleLife(5);
    boardState.levelScore = 50;
    board->showFinish();
    EXPECT_TRUE(failPanel());
    EXPECT_EQ(storedStars(10), -1);
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    EXPECT_EQ(soundsPlayed("ingame_failmusic.ogg"), 1u);
}

// Lives at the top of the int range (a damaged store's) stay there instead
// of wrapping round to a negative count.
TEST_F(BoardFinishTest, TheThreeStarLifeIsHeldAtTheTopOfTheIntRange) {
    boardState.scoreThresholds[0] = 100;
    boardState.scoreThresholds[1] = 200;
    boardState.scoreThresholds[2] = 300;
    zulConst::setPeopleLife(2147483647);
    boardState.levelScore = 300;
    board->showFinish();
    EXPECT_TRUE(winPanel());
    EXPECT_EQ(storedStars(10), 3);
    EXPECT_EQ(zulConst::getPeopleLife(), 2147483647);
    EXPECT_EQ(rt().settings().getIntegerForKey("life"), 2147483647);
}

TEST_F(BoardFinishTest, FirstThreeStarFinishGivesALifeOnce) {
    boardState.scoreThresholds[0] = 100;
    boardState.scoreThresholds[1] = 200;
    boardState.scoreThresholds[2] = 300;
    zulConst::setPeopleLife(5);
    boardState.levelScore = 300;
    board->showFinish();
    EXPECT_TRUE(winPanel());
    EXPECT_EQ(zulConst::getPeopleLife(), 6);
    EXPECT_EQ(storedStars(10), 3);
    EXPECT_EQ(zulConst::getFinish(), 10);
    EXPECT_EQ(zulConst::getFinishStar(), 3);
    EXPECT_EQ(zulConst::getOldStar(), 0);
    EXPECT_TRUE(loggedLine("finish = 10   3"));
    EXPECT_EQ(soundsPlayed("ingame_vector.mp3"), 1u);
    EXPECT_EQ(soundsPlayed("ingame_finishmusic.ogg"), 1u);

    board->showFinish();
    EXPECT_EQ(zulConst::getPeopleLife(), 6);
    EXPECT_EQ(zulConst::getOldStar(), 3);

    // A lower result never lowers the stored best.
    boardState.levelScore = 100;
    board->showFinish();
    EXPECT_EQ(storedStars(10), 3);
}

// --- leaving ------------------------------------------------------------------------------

TEST_F(BoardFinishTest, TheBackButtonStartsOneSceneChange) {
    engine::Scene* before = rt().director().getRunningScene();
    board->clickGameFinish(nullptr);
    board->clickGameFinish(nullptr);
    board->clickGameFinish(nullptr);
    EXPECT_EQ(loggedLineCount("newDrawChooseMap: entered the level map"), 1u);
    EXPECT_EQ(loggedLineCount("ffffffffffffffffffffffffffffffffffffffffffff2"), 3u);
    frames(120);
    EXPECT_NE(rt().director().getRunningScene(), before);
}

// --- the cluster at the launcher ------------------------------------------------------------

// Balls round the launcher (screen points; the board layer stands at 0).
struct LauncherCase {
    const char* what;
    std::vector<Vec2> balls;
};

// A board on which some aim still fires is left to play, however much of the
// line its balls cut: a finger that looks for the line finds a shot.
TEST_F(BoardFinishTest, ABoardWhereSomeAimStillFiresIsLeftToPlay) {
    const LauncherCase cases[] = {
        {"over the launcher point; the lowest aims pass beside it", {Vec2(240.f, 279.f)}},
        {"just clear of the launcher point, cutting most of the crawl", {Vec2(240.f, 285.5f)}},
        {"over the launcher point; free only low to the right", {Vec2(235.14f, 277.02f), Vec2(265.88f, 307.94f)}},
    };
    zulConst::setItemNum(3, 3);
    keeper();
    frames(140);  // the READY intro
    for (const LauncherCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearBoard();
        keeper();
        for (const Vec2& p : c.balls) putAt(p.x, p.y, 2);
        boardState.aimCooldown = 0;
        frames(2);
        EXPECT_FALSE(board->isLauncherCovered());
        EXPECT_EQ(boardState.finishState, 0);
        EXPECT_FALSE(panelShown());
        // Low left, low right, mirrored from below, straight up.
        const Vec2 aims[] = {Vec2(2.f, 272.f), Vec2(478.f, 272.f), Vec2(470.f, 215.f), Vec2(240.f, 700.f)};
        size_t next = 0;
        EXPECT_TRUE(aimsearch::fire(
            rt(), *board, [&] { return aims[next++ % 4]; }, 8));
        EXPECT_FALSE(
            loggedLine("the cluster has come down onto the launcher: no shot can be fired, the level is lost"));
        // The shot drops the loose balls and wins: back to play for the next case.
        clearBoard();
        keeper();
        frames(10);
        boardState.finishState = 0;
        board->resultDialog->clear();
        board->removeChildByTag(8010);  // its dim
    }
}

TEST_F(BoardFinishTest, ABoardThatCutsTheFirstDotWhereverItStandsLosesTheLevel) {
    const LauncherCase cases[] = {
        {"straight above, come down over every first dot", {Vec2(240.f, 274.f)}},
        // The line would pass straight to the right, lower than a finger can aim.
        {"free only below the lowest aim", {Vec2(234.2f, 264.35f), Vec2(269.27f, 290.26f)}},
    };
    for (const LauncherCase& c : cases) {
        SCOPED_TRACE(c.what);
        boardState.finishState = 0;
        clearBoard();
        board->resultDialog->clear();
        rt().log().clearCaptured();
        zulConst::setItemNum(3, 3);  // five more shots could not be fired: no continue page
        keeper();
        for (const Vec2& p : c.balls) putAt(p.x, p.y + 2.f, 2);
        frames(2);
        EXPECT_FALSE(board->isLauncherCovered());  // 2 higher, the lowest aims still pass
        EXPECT_EQ(boardState.finishState, 0);

        board->boardLayer->setPositionY(-2.f);  // the board comes down
        frames(1);
        EXPECT_TRUE(loggedLine("the cluster has come down onto the launcher: no shot can be fired, the level is lost"));
        EXPECT_TRUE(failPanel());
        EXPECT_FALSE(continueShown());
        EXPECT_EQ(boardState.finishState, 51);
        frames(30);
        EXPECT_EQ(boardState.finishState, 51);
        EXPECT_EQ(zulConst::getItemNum(3), 3);
        EXPECT_EQ(storedStars(10), -1);
    }
}

TEST_F(BoardFinishTest, APoppingBallOverTheLauncherDoesNotCount) {
    put(0, 0, 1);
    putAt(240.f, 260.f, 2)->dead(20);
    frames(1);
    EXPECT_EQ(boardState.finishState, 0);
}

// --- the result dialog ------------------------------------------------------------------------

TEST_F(BoardFinishTest, ResultCountUpAndPadding) {
    newGameFinish* d = board->resultDialog;
    EXPECT_EQ(d->padded(7, 3), "007");
    EXPECT_EQ(d->padded(123, 3), "123");
    EXPECT_EQ(d->padded(1234, 3), "1234");
    EXPECT_EQ(d->padded(30, 8), "00000030");
    EXPECT_EQ(d->padded(123456789, 8), "123456789");

    const struct {
        int score, ticks;  // ticks of the count from its first step to the score
    } cases[] = {{59, 1}, {600, 60}, {610, 61}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        boardState.levelScore = c.score;
        boardState.scoreThresholds[0] = 0;
        board->showFinish();
        ASSERT_TRUE(winPanel());
        EXPECT_EQ(newGameFinish::resultStep, c.score / 60);
        const size_t overBefore = soundsPlayed("ingame_score_over.ogg");
        int wait = 0;
        while (newGameFinish::resultShown == 0 && c.score != 0 && wait++ < 10) frames(1);
        // The first step: a score below 60 shows at once.
        EXPECT_EQ(newGameFinish::resultShown, c.score < 60 ? c.score : c.score / 60);
        int ticks = c.score == 0 ? 0 : 1;
        while (newGameFinish::resultShown != c.score && ticks < 100) {
            frames(1);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        frames(1);
        EXPECT_EQ(d->scoreLabel->getString(), d->padded(c.score, 8));
        EXPECT_EQ(soundsPlayed("ingame_score_over.ogg") - overBefore, c.score == 0 ? 0u : 1u);
    }
    EXPECT_EQ(d->gateLabel->getString(), "011");
}

TEST_F(BoardFinishTest, FailPanelShowsTheLevelAndNoScore) {
    zulConst::setGate(4);
    board->showFail();
    EXPECT_TRUE(failPanel());
    EXPECT_EQ(board->resultDialog->gateLabel->getString(), "005");
    EXPECT_NE(board->getChildByTag(8010), nullptr);  // the dim
    EXPECT_EQ(board->resultDialog->getLocalZOrder(), 99);
    // Shown again it replaces itself, one dim and one dialog.
    board->showFail();
    size_t dims = 0;
    for (engine::Node* n : board->getChildren()) dims += n->getTag() == 8010 ? 1 : 0;
    EXPECT_EQ(dims, 1u);
}

// The win and the fail panel sparkle alike: from half a second on, a sparkle
// every 0.05 s flies out from the middle of the panel (z 14).
TEST_F(BoardFinishTest, TheFailPanelSparklesAsTheWinPanelDoes) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "fail");
        boardState.scoreThresholds[0] = 0;
        boardState.levelScore = win ? 100 : 0;
        if (win) {
            board->showFinish();
        } else {
            board->showFail();
        }
        ASSERT_EQ(win ? winPanel() : failPanel(), true);
        auto sparkles = [this] {
            size_t n = 0;
            for (engine::Node* panel : board->resultDialog->getChildren())
                for (engine::Node* child : panel->getChildren()) n += child->getLocalZOrder() == 14 ? 1u : 0u;
            return n;
        };
        frames(20);
        EXPECT_EQ(sparkles(), 0u);
        frames(40);
        EXPECT_GE(sparkles(), 5u);
    }
}

// The close item made for menuCloseCallback is there but never shown.
TEST_F(BoardFinishTest, TheCloseItemIsMadeAndHidden) {
    auto* menu = dynamic_cast<engine::Menu*>(board->getChildByTag(testQiuConst::closeItemTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<engine::MenuItemImage*>(menu->getChildren().front()), nullptr);
}

TEST_F(BoardFinishTest, RemoveAllballTakesTheBallsOfKindOne) {
    put(0, 0, 1);
    put(0, 1, 1);
    put(0, 2, 2);
    board->removeAllball();
    EXPECT_EQ(ballsOfType(1), 0u);
    EXPECT_EQ(ballsOfType(2), 1u);
    EXPECT_EQ(loggedLineCount("setOver"), 2u);
}

}  // namespace
