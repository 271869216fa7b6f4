// Neighbours, colour floods, popping of matched groups, the drop of balls no
// longer held up, the win drop and the rescue of animals, on small boards
// laid out by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Label.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class BoardMatchTest : public BoardFixture {
protected:
    // n as a landed ball of its own colour: the flood from it, then the marking.
    bool floodAndMark(qavSprite* n, int mode = 1) {
        board->checkAllreCheck();
        n->matchColour = n->BallType;
        board->getSixBall(n, mode);
        return board->checkOverAllBall();
    }
    // A shot of `type` resting just right of ball b: it lands in the cell right of b.
    void shootFromTheRight(int type, const qavSprite* b) { shoot(type, Vec2(b->boardX + 30.f, b->boardY)); }
    size_t bigCells() const { return ballsOfType(9); }
};

// --- neighbourhood and floods --------------------------------------------------------

TEST_F(BoardMatchTest, NeighboursAreTheSixCellsAroundABallAndNothingFurther) {
    qavSprite* q = put(2, 5, 0);
    const int ring1[6][2] = {{2, 4}, {2, 6}, {1, 4}, {1, 5}, {3, 4}, {3, 5}};
    const int ring2[12][2] = {{2, 3}, {2, 7}, {0, 4}, {0, 5}, {0, 6}, {4, 4},
                              {4, 5}, {4, 6}, {1, 3}, {1, 6}, {3, 3}, {3, 6}};
    for (const auto& c : ring2) put(c[0], c[1], 1);
    for (const auto& c : ring1) put(c[0], c[1], 2);

    const auto near = board->getSixBall(q, 0);
    EXPECT_EQ(near.size(), 7u);
    EXPECT_TRUE(near.contains(q));
    for (const qavSprite* b : near) EXPECT_NE(b->BallType, 1) << "a ball of the second ring counted as near";
}

TEST_F(BoardMatchTest, GroupOfThreeStartsPoppingInFloodOrder) {
    const struct {
        const char* name;
        bool third;  // a third ball of the colour on the board
        int mode, combo;
        bool pops;
        // Landed ball, its neighbour, the ball beyond. The flood walks gridBalls
        // in order, depth first, and the landed ball was listed last.
        int countdowns[3];
        int worth;
    } cases[] = {
        {"two in all", false, 1, 0, false, {0, 0, 0}, 10},
        {"three, one per tick", true, 1, 0, true, {5, 3, 4}, 10},
        {"three with combo 2", true, 1, 2, true, {5, 3, 4}, 20},
        {"turntable: all together", true, 2, 4, true, {3, 3, 3}, 30},
    };
    for (const auto& c : cases) {
        clearBoard();
        boardState.levelMode = c.mode;
        boardState.comboCount = c.combo;
        anchorRow();
        qavSprite* beyond = c.third ? put(0, 3, 1) : nullptr;
        qavSprite* next = put(0, 4, 1);
        qavSprite* landed = put(0, 5, 1);
        EXPECT_EQ(floodAndMark(landed), c.pops) << c.name;
        EXPECT_EQ(landed->popCountdown, c.countdowns[0]) << c.name;
        EXPECT_EQ(next->popCountdown, c.countdowns[1]) << c.name;
        if (beyond) {
            EXPECT_EQ(beyond->popCountdown, c.countdowns[2]) << c.name;
        }
        if (c.pops) {
            EXPECT_EQ(next->scoreValue, c.worth) << c.name;
        }
    }
}

TEST_F(BoardMatchTest, RainbowOnTheBoardJoinsEveryColour) {
    for (int colour = 0; colour < 5; ++colour) {
        const struct {
            int mode;
            bool rainbowPopping;
            size_t group;
        } cases[] = {{1, false, 3}, {1, true, 1}, {10, true, 3}};
        for (const auto& c : cases) {
            clearBoard();
            qavSprite* beyond = put(0, 3, colour);
            qavSprite* rainbow = put(0, 4, testQiuConst::kRainbow);
            put(1, 3, (colour + 1) % 5);  // touches both, never joins
            qavSprite* landed = put(0, 5, colour);
            if (c.rainbowPopping) rainbow->dead(2);
            board->checkAllreCheck();
            landed->matchColour = colour;
            board->getSixBall(landed, c.mode);
            EXPECT_EQ(board->matchGroup.size(), c.group) << "colour " << colour << " mode " << c.mode;
            if (c.group == 3) {
                EXPECT_TRUE(board->matchGroup.contains(beyond));
                EXPECT_EQ(rainbow->matchColour, colour);
            }
        }
    }
    EXPECT_TRUE(loggedLine("in!!! 4"));
}

TEST_F(BoardMatchTest, MinusFiveCostsShotsOnlyWhenItPopsInAGroup) {
    const struct { int before, after; } cases[] = {{3, 0}, {5, 0}, {8, 3}};
    for (const auto& c : cases) {
        clearBoard();
        anchorRow();
        put(0, 3, 2);
        put(0, 4, 2)->minusFiveMark = 1;
        qavSprite* landed = put(0, 5, 2);
        boardState.shotsLeft = c.before;
        ASSERT_TRUE(floodAndMark(landed));
        EXPECT_EQ(boardState.shotsLeft, c.after) << "from " << c.before;
        EXPECT_EQ(board->shotsLabel->getString(), std::to_string(c.after));
    }
    EXPECT_TRUE(loggedLine("is jianfa over"));

    // Dropped, it falls with its mark and costs nothing.
    clearBoard();
    boardState.shotsLeft = 8;
    qavSprite* loose = put(5, 5, 2);
    loose->minusFiveMark = 1;
    EXPECT_EQ(board->checkOverAllBallDown(), 1);
    EXPECT_EQ(boardState.shotsLeft, 8);
    ASSERT_EQ(board->fallingBalls.size(), 1u);
    EXPECT_EQ(board->fallingBalls.front()->getChildrenCount(), 1u);  // the minus-five picture
}

// --- smoke -------------------------------------------------------------------------

TEST_F(BoardMatchTest, SmokeNextToTheLandingIsUncoveredAndJoinsAtOnce) {
    anchorRow();
    qavSprite* a = put(0, 1, 3);
    qavSprite* smoky = put(0, 2, 3);
    smoky->smokeCover = 1;
    shootFromTheRight(3, smoky);
    frames(1);
    EXPECT_EQ(smoky->smokeCover, 0);
    EXPECT_GT(smoky->popCountdown, 0);
    EXPECT_GT(a->popCountdown, 0);
    EXPECT_TRUE(loggedLine("over num = 0   3"));
}

TEST_F(BoardMatchTest, SmokeFurtherAwayStopsTheFloodUntilAGroupUncoversIt) {
    anchorRow();
    qavSprite* far1 = put(0, 1, 3);
    qavSprite* far2 = put(0, 2, 3);
    qavSprite* smoky = put(0, 3, 3);
    smoky->smokeCover = 1;
    qavSprite* next = put(0, 4, 3);
    put(1, 4, 3);  // touches `next` and the smoke
    shootFromTheRight(3, next);
    frames(1);
    // The group of three pops; the flood stopped at the smoke, whose cover its members cleared.
    EXPECT_GT(next->popCountdown, 0);
    EXPECT_EQ(smoky->smokeCover, 0);
    for (const qavSprite* b : {far1, far2, smoky}) EXPECT_FALSE(b->isDead());

    frames(6);  // the group is gone
    ASSERT_FALSE(onBoard(next));
    shootFromTheRight(3, smoky);
    frames(1);
    for (const qavSprite* b : {far1, far2, smoky})
        EXPECT_GT(b->popCountdown, 0) << "the uncovered ball passes the flood on";
}

// --- the drop rule -----------------------------------------------------------------

TEST_F(BoardMatchTest, ClusterHeldOnlyThroughAPoppingBallDropsInTheSameLanding) {
    anchorRow();
    qavSprite* top = put(0, 5, 1);
    qavSprite* link = put(1, 5, 1);  // pops with the landed ball and `top`
    const qavSprite* hanging[3] = {put(2, 5, 2), put(2, 6, 2), put(3, 5, 3)};
    shootFromTheRight(1, top);
    frames(1);
    for (const qavSprite* b : hanging) EXPECT_FALSE(onBoard(b));
    EXPECT_EQ(board->fallingBalls.size(), 3u);
    EXPECT_TRUE(onBoard(link));
    EXPECT_GT(link->popCountdown, 0);
    EXPECT_TRUE(loggedLine("over num = 3   3"));
}

TEST_F(BoardMatchTest, RootsHoldAndWhatNothingHoldsIsReleased) {
    // Islands far apart from each other.
    putAt(40.f, 600.f, testQiuConst::kAnchor);
    qavSprite* byAnchor = putAt(40.f + D, 600.f, 0);
    putAt(240.f, 700.f, testQiuConst::kHub);
    qavSprite* byHub = putAt(240.f + D, 700.f, 1);
    board->createBigBall(502, 400.f, 600.f, 0);
    qavSprite* byBig = putAt(356.4f, 524.f, 2);  // hangs from the big ball's lower ring
    qavSprite* poppingAnchor = putAt(40.f, 400.f, testQiuConst::kAnchor);
    poppingAnchor->dead(2);
    qavSprite* byPoppingAnchor = putAt(40.f + D, 400.f, 3);
    qavSprite* loneRingCell = putAt(240.f, 420.f, testQiuConst::kBigCell);
    loneRingCell->bigType = 3;
    // Held by nothing:
    qavSprite* loose = putAt(240.f, 250.f, 4);
    qavSprite* plainCell = putAt(400.f, 400.f, testQiuConst::kBigCell);
    qavSprite* animal = putAt(400.f, 250.f, 1);
    animal->holdsAnimal = 1;
    board->boardLayer->setPositionY(-20.f);

    EXPECT_EQ(board->checkOverAllBallDown(), 3);
    for (const qavSprite* b : {byAnchor, byHub, byBig, byPoppingAnchor, loneRingCell}) EXPECT_TRUE(onBoard(b));
    EXPECT_EQ(bigCells(), 7u + 1u);
    for (const qavSprite* b : {loose, plainCell, animal}) {
        EXPECT_FALSE(onBoard(b));
        EXPECT_EQ(b->getParent(), nullptr);
    }
    // Only the plain colour ball falls, from where it was drawn on screen.
    ASSERT_EQ(board->fallingBalls.size(), 1u);
    const qavSprite* falling = board->fallingBalls.front();
    EXPECT_EQ(falling->BallType, 4);
    EXPECT_FLOAT_EQ(falling->getPositionX(), 240.f);
    EXPECT_FLOAT_EQ(falling->getPositionY(), 230.f);
}

TEST_F(BoardMatchTest, ReleasedBombBlastsAndThePassRunsAgain) {
    anchorRow();
    put(0, 5, 0);
    qavSprite* inBlast = put(1, 5, 1);  // second ring of the bomb
    qavSprite* cut1 = put(2, 5, 2);     // held only through inBlast
    qavSprite* cut2 = put(3, 4, 3);
    qavSprite* bomb = put(1, 7, testQiuConst::kBomb);  // held by nothing
    rt().audio().clearCalls();

    EXPECT_EQ(board->checkOverAllBallDown(), 1);  // the first pass released the bomb only
    EXPECT_FALSE(onBoard(bomb));
    EXPECT_EQ(soundsPlayed("item_zhadan_2.ogg"), 2u);  // released, then caught in its own blast
    EXPECT_GT(inBlast->popCountdown, 0);
    EXPECT_FALSE(onBoard(cut1));
    EXPECT_FALSE(onBoard(cut2));
    EXPECT_EQ(board->fallingBalls.size(), 2u);  // a bomb does not fall
    EXPECT_EQ(ballsOfType(6), 11u);
}

TEST_F(BoardMatchTest, BombBlastReachAndTheLightningItSetsOff) {
    qavSprite* bomb = putAt(240.f, 500.f, testQiuConst::kBomb);
    qavSprite* anchor = putAt(240.f + D, 500.f, testQiuConst::kAnchor);
    qavSprite* hub = putAt(240.f - D, 500.f, testQiuConst::kHub);
    qavSprite* colour = putAt(240.f + D / 2.f, 538.f, 0);
    qavSprite* holder = putAt(240.f - D / 2.f, 538.f, testQiuConst::kBigCell);
    holder->holderKind = 1;
    holder->holdsAnimal = 1;
    qavSprite* lightning = putAt(240.f + D / 2.f, 462.f, testQiuConst::kLightning);
    qavSprite* outOfReach = putAt(240.f + 2.3f * D, 500.f, 1);
    qavSprite* lightningRow = putAt(30.f, 462.f + 18.f, 2);  // less than half a row above the strike
    qavSprite* rowAbove = putAt(30.f, 500.f, 2);
    rt().audio().clearCalls();

    board->createMagic(bomb, 0);
    for (const qavSprite* b : {bomb, colour, holder, lightning, lightningRow}) EXPECT_GT(b->popCountdown, 0);
    for (const qavSprite* b : {anchor, hub, outOfReach, rowAbove}) EXPECT_FALSE(b->isDead());
    EXPECT_EQ(soundsPlayed("magic_shandian.ogg"), 1u);

    boardState.levelMode = 0;
    frames(1);  // the marked balls pop; the holder frees its animal
    EXPECT_FALSE(onBoard(holder));
    EXPECT_EQ(boardState.animalsFreed, 1);
}

// --- big balls ------------------------------------------------------------------------

TEST_F(BoardMatchTest, BigBallPoppedByItsColourRecolouredByAnotherAnd96Neither) {
    const struct {
        const char* name;
        int code, shot;
        bool pops;
        int centre, ring;  // bigTypes left when it does not pop
    } cases[] = {
        {"its ring's colour", 502, 2, true, 0, 0},
        {"another colour", 502, 0, false, 91, 1},
        {"bomb", 503, 13, true, 0, 0},
        {"rainbow", 503, 5, true, 0, 0},
        {"96, a colour", 505, 0, false, 96, 6},
        {"96, a bomb", 505, 13, false, 96, 6},
    };
    for (const auto& c : cases) {
        clearBoard();
        boardState.levelMode = 4;
        boardState.bigPopped = 0;
        board->createBigBall(c.code, cell(2, 5).x, cell(2, 5).y, 0);
        qavSprite* centre = board->gridBalls.front();
        const qavSprite* ringCell = board->gridBalls.at(4);  // lower left of the centre
        shoot(c.shot, Vec2(ringCell->boardX, ringCell->boardY - 30.f));
        frames(1);
        EXPECT_TRUE(board->flyingShots.empty()) << c.name;
        EXPECT_EQ(boardState.bigPopped, c.pops ? 1 : 0) << c.name;
        if (c.pops) {
            EXPECT_EQ(bigCells(), 0u) << c.name;
            EXPECT_EQ(board->gridBalls.size(), 0u) << c.name << ": the landed ball goes with it";
            continue;
        }
        ASSERT_EQ(bigCells(), 7u) << c.name;
        EXPECT_EQ(centre->bigType, c.centre) << c.name;
        for (const qavSprite* b : board->gridBalls) {
            if (b != centre && b->BallType == testQiuConst::kBigCell) {
                EXPECT_EQ(b->bigType, c.ring) << c.name;
            }
        }
    }
}

// --- the win drop --------------------------------------------------------------------

TEST_F(BoardMatchTest, WinDropReleasesEverythingButRootsBigCellsAndPoppingBalls) {
    boardState.levelMode = 0;
    anchorRow();
    putAt(240.f, 500.f, testQiuConst::kHub);
    board->createBigBall(501, 100.f, 400.f, 0);
    qavSprite* popping = put(0, 9, 3);
    popping->dead(2);
    put(0, 1, 0);
    put(0, 2, testQiuConst::kBomb);
    put(0, 3, testQiuConst::kLightning);
    qavSprite* holder = put(0, 5, testQiuConst::kBigCell);
    holder->holderKind = 2;
    holder->holdsAnimal = 1;
    shoot(4, Vec2(300.f, 300.f), Vec2(0.f, 14.f));
    rt().audio().clearCalls();

    board->allBallDown();
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(board->gridBalls.size(), 11u + 1u + 7u + 1u);  // anchors, hub, big ball, the popping ball
    EXPECT_TRUE(onBoard(popping));
    // The colour ball, the bomb, the lightning ball and the shot fall; nothing blasts.
    EXPECT_EQ(board->fallingBalls.size(), 4u);
    EXPECT_EQ(soundsPlayed("item_zhadan_2.ogg"), 0u);
    EXPECT_EQ(soundsPlayed("magic_shandian.ogg"), 0u);
    EXPECT_EQ(boardState.animalsFreed, 1);
    EXPECT_EQ(holder->holderKind, 0);
}

// --- lowest ball, rescued animals ------------------------------------------------------

TEST_F(BoardMatchTest, LowestBallOnScreenCountsPoppingBalls) {
    EXPECT_FLOAT_EQ(board->getAllBalllastY(), 999.f);
    put(0, 2, 0);
    put(3, 2, 0)->dead(2);
    board->boardLayer->setPositionY(-50.f);
    EXPECT_FLOAT_EQ(board->getAllBalllastY(), kRow0 - 3.f * testQiuConst::rowHeight - 50.f);
}

TEST_F(BoardMatchTest, RescuedAnimalsCountOnlyInTheRescueMode) {
    const struct {
        const char* name;
        int type, holderKind, mode, freed;
    } cases[] = {
        {"small animal, rescue mode", 28, 0, 0, 1}, {"small animal, other mode", 28, 0, 1, 0},
        {"big animal 2, rescue mode", 9, 2, 0, 1},  {"big animal 1, rescue mode", 9, 1, 0, 1},
        {"big animal, other mode", 9, 2, 3, 0},     {"colour animal", 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        clearBoard();
        boardState.levelMode = c.mode;
        boardState.animalsFreed = 0;
        qavSprite* ball = put(1, 5, c.type);
        ball->holderKind = c.holderKind;
        ball->holdsAnimal = 1;
        board->animalOver(ball, c.type);
        if (c.type == 9) board->animalOver(ball, 9);  // a freed big animal is not freed again
        EXPECT_EQ(boardState.animalsFreed, c.freed) << c.name;
        EXPECT_EQ(ball->holderKind, 0) << c.name;
    }
    EXPECT_TRUE(loggedLine("overTag 28"));
}

}  // namespace
