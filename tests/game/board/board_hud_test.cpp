// The board's HUD and controls other than aiming: the HUD pieces of each
// level mode, the item buttons with their gates and refunds, the exchange
// button, the pause fan with its switches, the help and leave pages.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/board/newGameFinish.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/fixtures/BoardFixture.h"
#include "game/fixtures/LevelBoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

// googletest constructs this fixture afresh for every TEST_F, so each HUD test here starts on a
// board in play. A test that needs another state, such as finishing or the tutorial, sets it in
// boardState itself.
class BoardHudTest : public BoardFixture {
protected:
    // Both flags are gates of useItem: with readyDone at 0 or tutorialLevel at 1 the item buttons
    // do nothing, as ItemGates shows.
    BoardHudTest() {
        boardState.readyDone = 1;
        boardState.tutorialLevel = 0;
        put(0, 0, 4);  // the level is not won
        frames(12);    // the ready balls have popped in
    }
    // Null while the next ball is still moving into the launcher, so tests that read the ball's
    // fields must run with one in place.
    qavSprite* inLauncher() { return board->launcherBall(); }
    // The switch pictures in the fan come in pairs: 100 and 200 for music on and off, 101 and 201
    // for sound. One of a pair is visible at a time.
    engine::Node* fan(int tag) { return board->pausePanel->getChildByTag(tag); }
};

// --- the HUD of each mode ----------------------------------------------------------

using BoardHudLevels = LevelBoardFixture;

// The counter exists in modes 0, 3 and 4 and its labels are null in modes 1 and 2. In mode 0 the
// total counts the three entries 901, 902 and 903 and passes over the plain 1. In mode 3 it is 6
// although eleven marks are laid, because that mode is won once six have gone.
TEST_F(BoardHudLevels, GoalCounterOfEachMode) {
    const struct {
        const char* mode;
        const char* index;
        bool counter;
        const char* shown;
        const char* total;
        float totalX;
    } cases[] = {
        {"0", "901,1,902,903", true, "0", "3", 426.f}, {"1", "1,2,3", false, "", "", 0.f},
        {"2", "0,0,0,0,0,27,1", false, "", "", 0.f},   {"3", "1,2,3,1,2,3,1,2,3,1,2", true, "0", "6", 409.f},
        {"4", "0,0,501", true, "0", "1", 426.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LevelDesc desc;
        desc.levelMode = c.mode;
        desc.index = c.index;
        desc.enter = "0";  // eleven marks over a full top row in mode 3
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->goalLabel != nullptr, c.counter);
        EXPECT_EQ(board->goalTotalLabel != nullptr, c.counter);
        if (c.counter) {
            EXPECT_EQ(board->goalLabel->getString(), c.shown);
            EXPECT_EQ(board->goalTotalLabel->getString(), c.total);
            EXPECT_FLOAT_EQ(board->goalTotalLabel->getPositionX(), c.totalX);
        }
        ASSERT_NE(board->scoreLabel, nullptr);
        EXPECT_EQ(board->scoreLabel->getString(), "0");
        // The star bar is drawn by cropping its segments, so a width of 0 means an empty bar at
        // score 0.
        for (engine::Sprite* seg : board->starBarSegments) {
            ASSERT_NE(seg, nullptr);
            EXPECT_FLOAT_EQ(seg->getTextureRect().size.width, 0.f);
        }
        // The result dialog is made together with the board but has no parent until a panel is
        // shown; having the board as parent is what marks it as shown.
        EXPECT_NE(board->resultDialog, nullptr);
        EXPECT_EQ(board->resultDialog->getParent(), nullptr);
        EXPECT_EQ(board->pauseLayer->getChildByTag(408), board->pausePanel);
        // 0.01 is the closed size of the fan, the same value it returns to after a second press of
        // the pause button.
        EXPECT_FLOAT_EQ(board->pausePanel->getScale(), 0.01f);
    }
}

// --- items ---------------------------------------------------------------------------

TEST_F(BoardHudTest, ItemCountsShowTwoDigits) {
    // Counts below ten get a leading zero, and longer ones are neither cut nor padded: 123 stays
    // "123".
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "00"}, {3, "03"}, {9, "09"}, {10, "10"}, {123, "123"}};
    for (const auto& c : cases) {
        zulConst::setItemNum(2, c.count);
        board->refreshItemCount(2);
        EXPECT_EQ(board->itemCountLabels[2]->getString(), c.text);
    }
}

// The first row is the one state in which an item works; each later row changes a single value
// from it, so a failure names the gate that let the item through.
TEST_F(BoardHudTest, ItemGates) {
    const struct {
        const char* what;
        int tutorial, finish, ready, owned;
        bool used;
    } cases[] = {
        {"in play", 0, 0, 1, 2, true},
        {"tutorial level", 1, 0, 1, 2, false},
        {"finishing", 0, 1, 1, 2, false},
        {"out of shots", 0, 12, 1, 2, false},
        {"before READY ends", 0, 0, 0, 2, false},
        {"none owned", 0, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boardState.tutorialLevel = static_cast<unsigned char>(c.tutorial);
        boardState.finishState = c.finish;
        boardState.readyDone = c.ready;
        zulConst::setItemNum(1, c.owned);
        // The item changes the ball in place, so this pointer taken beforehand still shows the new
        // type afterwards. Type 17 is what item 1 makes of it.
        qavSprite* ball = inLauncher();
        ASSERT_NE(ball, nullptr);
        const int type = ball->BallType;
        board->useItem(nullptr, 1);
        EXPECT_EQ(ball->BallType == 17, c.used);
        // A refused use must cost nothing: the stored count drops from 2 to 1 in the first row
        // only, and the row with none owned stays at 0 instead of going to -1.
        EXPECT_EQ(zulConst::getItemNum(1), c.used ? c.owned - 1 : c.owned);
        if (c.used) board->setReadyBall(type);  // back to a colour (the item comes back)
    }
    // With none owned only the click sound plays.
    EXPECT_GE(soundsPlayed("banner1.ogg"), 1u);
}

// Item 0 goes from 2 to 1 when used and back to 2 when item 2 replaces its ball, while item 2 goes
// from 1 to 0. The labels are checked along with the counts because the refund has to refresh the
// label of the item given back, not just that of the item used.
TEST_F(BoardHudTest, ItemBallsAndTheirRefund) {
    zulConst::setItemNum(0, 2);
    zulConst::setItemNum(2, 1);
    board->useItem(nullptr, 0);
    EXPECT_EQ(inLauncher()->BallType, 5);
    EXPECT_EQ(soundsPlayed("item_qicai_0.ogg"), 1u);
    EXPECT_EQ(board->itemCountLabels[0]->getString(), "01");
    EXPECT_TRUE(loggedLine("+5 3 1  0"));
    // A second item ball gives the first one back.
    board->useItem(nullptr, 2);
    EXPECT_EQ(inLauncher()->BallType, 13);
    EXPECT_EQ(soundsPlayed("item_zhadan_0.ogg"), 1u);
    EXPECT_EQ(zulConst::getItemNum(0), 2);
    EXPECT_EQ(board->itemCountLabels[0]->getString(), "02");
    EXPECT_EQ(zulConst::getItemNum(2), 0);
    EXPECT_EQ(board->itemCountLabels[2]->getString(), "00");
}

TEST_F(BoardHudTest, AnItemWithNoBallInTheLauncherIsKept) {
    zulConst::setItemNum(1, 2);
    // The launcher ball is shot: the next one is still on its way in.
    board->cleanReadyBall(inLauncher());
    // Sets the remaining ball moving towards the launcher. Two frames later it is still in
    // readyBalls but not yet in place, which is the gap this test needs.
    board->reMoveReadyBall();
    frames(2);
    ASSERT_EQ(inLauncher(), nullptr);
    board->useItem(nullptr, 1);
    EXPECT_EQ(zulConst::getItemNum(1), 2);
    EXPECT_EQ(board->itemCountLabels[1]->getString(), "02");
    // The ball on its way must not be turned into the item ball either, so all the ready balls are
    // looked at, not just the launcher.
    for (const qavSprite* b : board->readyBalls) EXPECT_NE(b->BallType, 17);
}

// The count starts at 10 so that the label has to go from two real digits to a padded "09". The
// shots go from 1 to 6, and the launcher ball stays while the empty next slot is filled.
TEST_F(BoardHudTest, FiveShotsItem) {
    zulConst::setItemNum(3, 10);
    boardState.shotsLeft = 1;
    board->cleanReadyBall(board->readyBalls.back());  // one shot left: no next ball
    ASSERT_EQ(board->readyBalls.size(), 1u);
    board->useItem(nullptr, 3);
    EXPECT_EQ(boardState.shotsLeft, 6);
    EXPECT_EQ(board->shotsLabel->getString(), "6");
    EXPECT_EQ(board->readyBalls.size(), 2u);  // the missing next ball is dealt
    EXPECT_EQ(zulConst::getItemNum(3), 9);
    EXPECT_EQ(board->itemCountLabels[3]->getString(), "09");
    EXPECT_TRUE(loggedLine("+5 1"));
    EXPECT_TRUE(loggedLine("+5 2"));
    EXPECT_TRUE(loggedLine("+5 4"));
}

// A level whose pack gives shots at the top of the int range stays there.
TEST_F(BoardHudTest, FiveShotsOnTheLargestShotCountHoldAtTheTop) {
    zulConst::setItemNum(3, 1);
    // Adding 5 here would pass INT_MAX by 3, and signed overflow is undefined in C++, so the sum
    // has to be limited before it is stored.
    boardState.shotsLeft = INT_MAX - 2;
    board->useItem(nullptr, 3);
    EXPECT_EQ(boardState.shotsLeft, INT_MAX);
    EXPECT_EQ(board->shotsLabel->getString(), std::to_string(INT_MAX));
}

// The item used while the last shot flies: the shots come with balls to fire them.
TEST_F(BoardHudTest, FiveShotsWhileTheLastShotFliesDealsBothBalls) {
    zulConst::setItemNum(3, 1);
    boardState.shotsLeft = 0;
    // cleanReadyBall takes the ball out of readyBalls, so the loop runs over a snapshot instead of
    // the list being changed.
    for (qavSprite* b : board->readyBalls.snapshot()) board->cleanReadyBall(b);
    shoot(1, Vec2(240.f, 400.f), Vec2(0.f, 14.f));
    board->useItem(nullptr, 3);
    EXPECT_EQ(boardState.shotsLeft, 5);
    ASSERT_EQ(board->readyBalls.size(), 2u);
    EXPECT_NE(inLauncher(), nullptr);
    // Forty frames are far more than the ten ticks of the out-of-shots countdown, so one started
    // by mistake would show in finishState.
    frames(40);
    EXPECT_EQ(boardState.finishState, 0);  // no countdown: play goes on
}

TEST_F(BoardHudTest, ExchangeButtonSwapsTheReadyBalls) {
    // Kept as a pointer because after the swap inLauncher() returns the other ball. The ten frames
    // let the move end before the position is compared exactly.
    qavSprite* first = inLauncher();
    board->clickExchangeBall(nullptr);
    frames(10);
    EXPECT_EQ(first->getPosition(), testQiu::nextSlot);
    EXPECT_EQ(soundsPlayed("game_checkpop.ogg"), 1u);
}

// --- pause fan --------------------------------------------------------------------------

TEST_F(BoardHudTest, PauseFanOpensAndClosesOnlyInPlay) {
    board->clickPause(nullptr);
    frames(12);
    EXPECT_FLOAT_EQ(board->pausePanel->getScale(), 1.f);
    board->clickPause(nullptr);
    frames(12);
    EXPECT_FLOAT_EQ(board->pausePanel->getScale(), 0.01f);
    for (int fs : {1, 2, 15}) {
        boardState.finishState = fs;
        board->clickPause(nullptr);
        frames(12);
        EXPECT_FLOAT_EQ(board->pausePanel->getScale(), 0.01f) << fs;
    }
}

// Muting sets the volume to 0 and leaves the track running, so switching back only has to restore
// 0.5. Button 0 is the music switch and button 1 the sound switch.
TEST_F(BoardHudTest, MusicAndSoundSwitches) {
    EXPECT_TRUE(fan(100)->isVisible());
    EXPECT_FALSE(fan(200)->isVisible());
    const std::string track = rt().audio().currentMusic();
    board->clickPauseBanner(nullptr, 0);
    EXPECT_EQ(board->musicMuted, 1);
    EXPECT_FLOAT_EQ(rt().audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_TRUE(rt().audio().isBackgroundMusicPlaying() || track.empty());  // the track keeps playing
    EXPECT_FALSE(fan(100)->isVisible());
    EXPECT_TRUE(fan(200)->isVisible());
    board->clickPauseBanner(nullptr, 0);
    EXPECT_FLOAT_EQ(rt().audio().getBackgroundMusicVolume(), 0.5f);
    EXPECT_TRUE(fan(100)->isVisible());

    board->clickPauseBanner(nullptr, 1);
    EXPECT_EQ(board->soundMuted, 1);
    EXPECT_FLOAT_EQ(rt().audio().getEffectsVolume(), 0.f);
    EXPECT_TRUE(fan(201)->isVisible());
    EXPECT_FALSE(fan(101)->isVisible());

    // Ignored once the level is finishing.
    boardState.finishState = 1;
    // Sound is already off here, so a press that was not ignored would turn it on again and raise
    // the volume above 0.
    board->clickPauseBanner(nullptr, 1);
    EXPECT_FLOAT_EQ(rt().audio().getEffectsVolume(), 0.f);
}

TEST_F(BoardHudTest, SwitchesStartFromThePlayerVolumes) {
    // The volumes are set before the scene is created, since the new board takes its muted flags
    // and switch pictures from them.
    rt().audio().setBackgroundMusicVolume(0.f);
    rt().audio().setEffectsVolume(0.f);
    engine::Scene* scene = testQiu::createScene();
    rt().director().replaceScene(scene);
    frames(1);
    testQiu* next = nullptr;
    // createScene returns the scene, not the board, so the board is found among its children by
    // type.
    for (engine::Node* n : scene->getChildren())
        if (auto* b = dynamic_cast<testQiu*>(n)) next = b;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->musicMuted, 1);
    EXPECT_EQ(next->soundMuted, 1);
    EXPECT_FALSE(next->pausePanel->getChildByTag(100)->isVisible());
    EXPECT_TRUE(next->pausePanel->getChildByTag(201)->isVisible());
    // The fixture's board belonged to the scene that was replaced, so the pointer is dropped
    // rather than left for later use.
    board = nullptr;
}

// --- pages --------------------------------------------------------------------------------

TEST_F(BoardHudTest, HelpPageOpensAndCloses) {
    // Button 2 fills the help page at once, before its pop-in has ended. Closing it ends at scale
    // 0 with the children removed, so each opening has to fill it again.
    board->clickPauseBanner(nullptr, 2);
    EXPECT_NE(board->helpPage->getChildByTag(8009), nullptr);
    frames(15);
    EXPECT_FLOAT_EQ(board->helpPage->getScale(), 1.f);
    board->closePage(nullptr, board->helpPage);
    frames(15);
    EXPECT_FLOAT_EQ(board->helpPage->getScale(), 0.f);
    EXPECT_TRUE(board->helpPage->getChildren().empty());
}

// Reopened while its close still runs, the page keeps what it was filled with.
TEST_F(BoardHudTest, HelpPageReopenedDuringItsCloseStaysFilled) {
    board->createHelp();
    frames(15);
    board->closePage(nullptr, board->helpPage);
    // Three frames leave the close unfinished. Its last step empties the page, so reopening must
    // keep that step from running; the thirty frames below outlast both animations and would show
    // an emptied page.
    frames(3);
    board->createHelp();
    frames(30);
    EXPECT_FALSE(board->helpPage->getChildren().empty());
    EXPECT_FLOAT_EQ(board->helpPage->getScale(), 1.f);
}

// closePage also starts the READY intro if a page was closed before it had begun. readyStarted
// guards this: at 1 the layer stays the same, at 0 a new layer is made and the flag set, so a
// later close does not start it again.
TEST_F(BoardHudTest, ClosingAPageStartsReadyOnlyWhenNotStarted) {
    engine::Node* firstReady = board->readyLayer;
    board->closePage(nullptr, board->exitPage);  // readyStarted is 1 since set-up
    EXPECT_EQ(board->readyLayer, firstReady);
    boardState.readyStarted = 0;
    board->closePage(nullptr, board->exitPage);
    EXPECT_EQ(boardState.readyStarted, 1);
    EXPECT_NE(board->readyLayer, firstReady);
}

// Button 1 closes the page and button 0 leaves the level. Both act only at full scale, so a press
// during either animation is dropped; exitUsed staying at 0 shows that the late press on leave was
// not taken.
TEST_F(BoardHudTest, ExitPageCloseWorksOnlyOncePoppedIn) {
    board->clickPauseBanner(nullptr, 3);
    frames(3);
    board->clickExit_banner(nullptr, 1);  // still popping in: nothing
    frames(15);
    EXPECT_FLOAT_EQ(board->exitPage->getScale(), 1.f);
    board->clickExit_banner(nullptr, 1);
    frames(3);
    board->clickExit_banner(nullptr, 0);  // popping out: the leave button does nothing either
    frames(15);
    EXPECT_FLOAT_EQ(board->exitPage->getScale(), 0.f);
    EXPECT_TRUE(loggedLine("click 1  1.000000"));
    EXPECT_EQ(boardState.exitUsed, 0);
    EXPECT_FALSE(loggedLine("newDrawChooseMap: entered the level map"));
}

// The first press sets exitUsed, and the second, made before any frame has run, finds it set.
// Without that, two scene changes would be started.
TEST_F(BoardHudTest, LeaveButtonStartsOneSceneChangeAndSavesNothing) {
    board->createExit();
    frames(15);
    board->clickExit_banner(nullptr, 0);
    board->clickExit_banner(nullptr, 0);
    EXPECT_EQ(boardState.exitUsed, 1);
    EXPECT_EQ(loggedLineCount("newDrawChooseMap: entered the level map"), 1u);
    frames(120);
    EXPECT_EQ(zulConst::getFinish(), -1);  // and no result for the map to show
    board = nullptr;
}

// Leaving while the combo magic loops stops its sound.
TEST_F(BoardHudTest, LeavingStopsTheComboMagicLoop) {
    board->createMapMagic();
    // The id is copied before leaving, so that the check at the end asks about this very loop
    // whatever becomes of the board state.
    const unsigned id = static_cast<unsigned>(boardState.magicLoopId);
    // The loop has to be live first, or finding it stopped after the scene change would prove
    // nothing.
    ASSERT_TRUE(rt().audio().isEffectLive(id));
    board->createExit();
    frames(15);
    board->clickExit_banner(nullptr, 0);
    frames(120);
    EXPECT_FALSE(rt().audio().isEffectLive(id));
    board = nullptr;
}

}  // namespace
