// Shots in flight, their walls, contacts, landings, the pop countdown, the
// scroll of the board and the out-of-shots countdown, on small boards laid
// out by each test and driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Texture.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class BoardShotTest : public BoardFixture {
protected:
    // The landed ball sits on a free cell of the board's lattice: the row of its
    // centre and a column of that row (row 0 of the fixture at kRow0).
    ::testing::AssertionResult onAFreeLatticeCell(const qavSprite* landed) const {
        const float rows = (kRow0 - landed->boardY) / testQiuConst::rowHeight;
        const int row = static_cast<int>(std::lround(rows));
        const float x0 = row % 2 != 0 ? testQiuConst::ballDiameter : testQiuConst::ballDiameter / 2.f;
        const float cols = (landed->boardX - x0) / testQiuConst::ballDiameter;
        if (row < 0 || std::fabs(rows - static_cast<float>(row)) > 0.01f || std::fabs(cols - std::round(cols)) > 0.01f)
            return ::testing::AssertionFailure()
                   << "(" << landed->boardX << ", " << landed->boardY << ") is off the lattice";
        for (const qavSprite* b : board->gridBalls) {
            if (b == landed) continue;
            const float d = Vec2(b->boardX, b->boardY).distance(Vec2(landed->boardX, landed->boardY));
            if (d < testQiuConst::rowHeight - 1.f)  // lattice neighbours lie 38 (rows) to 43.6 apart
                return ::testing::AssertionFailure()
                       << "it overlaps the ball at (" << b->boardX << ", " << b->boardY << ")";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(BoardShotTest, SectorsOfTheBearing) {
    const struct {
        int angle, sector;
    } cases[] = {{0, 0},   {30, 0},  {31, 1},  {90, 1},  {91, 2},  {150, 2}, {151, 3}, {210, 3},
                 {211, 4}, {270, 4}, {271, 5}, {329, 5}, {330, 0}, {360, 0}, {-10, 0}, {400, 0}};
    for (const auto& c : cases) EXPECT_EQ(board->getBallAngleIndex(c.angle), c.sector) << c.angle;
}

// --- flight -------------------------------------------------------------------

TEST_F(BoardShotTest, ThirtyDegreeShotBouncesOffTheLeftWallAtFullSpeed) {
    putAt(400.f, 100.f, 0);  // far from the path
    const float a = 30.f * 3.1415926f / 180.f;
    qavSprite* s = shoot(1, testQiu::shooterSlot, Vec2(-14.f * std::cos(a), 14.f * std::sin(a)));
    s->shotHeading = 150.f;

    bool bounced = false;
    for (int tick = 0; tick < 40 && !bounced; ++tick) {
        frames(1);
        const Vec2 v = s->shotVelocity;
        EXPECT_NEAR(std::hypot(v.x, v.y), 14.f, 1e-4f);
        EXPECT_GE(s->getPositionX() - 21.8f, -1e-3f) << "tick " << tick;
        bounced = v.x > 0.f;
    }
    ASSERT_TRUE(bounced);
    EXPECT_NEAR(s->shotVelocity.x, 14.f * std::cos(a), 1e-4f);
    EXPECT_NEAR(s->shotVelocity.y, 7.f, 1e-4f);
    EXPECT_NEAR(s->shotHeading, 30.f, 1e-4f);
    // The bounce happens where the ball's edge would cross x = 0.
    EXPECT_LT(s->getPositionX(), 21.8f + 14.f);
}

TEST_F(BoardShotTest, ShotLeavesPastTheTopOutsideTheTurntable) {
    qavSprite* far = putAt(40.f, 100.f, 0);
    engine::RefPtr<qavSprite> s(shoot(2, Vec2(240.f, 700.f), Vec2(0.f, 14.f)));
    const int shots = boardState.shotsLeft;
    frames(8);
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(board->gridBalls.size(), 1u);
    EXPECT_TRUE(onBoard(far));
    EXPECT_EQ(boardState.shotsLeft, shots);
}

TEST_F(BoardShotTest, TurntableShotBouncesOffTheTopAndComesBack) {
    boardState.levelMode = 2;
    putAt(40.f, 100.f, 0);
    qavSprite* s = shoot(2, Vec2(240.f, 700.f), Vec2(0.f, 14.f));
    s->shotHeading = 90.f;
    float highest = 0.f;
    for (int tick = 0; tick < 20; ++tick) {
        frames(1);
        highest = std::fmax(highest, s->getPositionY());
    }
    EXPECT_LT(s->shotVelocity.y, 0.f);
    EXPECT_FLOAT_EQ(s->shotHeading, 270.f);
    EXPECT_LE(highest + 21.8f, 800.f + 1e-3f);
    EXPECT_TRUE(board->flyingShots.contains(s));
    frames(80);  // down and out past y = -100
    EXPECT_TRUE(board->flyingShots.empty());
}

TEST_F(BoardShotTest, TopWallEndsThePassOverTheShots) {
    boardState.levelMode = 2;
    putAt(40.f, 100.f, 0);
    shoot(2, Vec2(240.f, 770.f), Vec2(0.f, 14.f));
    qavSprite* behind = shoot(3, Vec2(300.f, 300.f), Vec2(0.f, 14.f));
    frames(1);
    EXPECT_FLOAT_EQ(behind->getPositionY(), 300.f);  // not moved in the bounce tick
    frames(1);
    EXPECT_FLOAT_EQ(behind->getPositionY(), 314.f);
}

// --- contacts -------------------------------------------------------------------

TEST_F(BoardShotTest, LandingCellFacesTheShot) {
    const struct {
        const char* from;
        Vec2 offset;   // shot relative to the ball it hits
        Vec2 landing;  // landed ball relative to that ball
    } cases[] = {
        {"straight below", {0.f, -30.f}, {-D / 2.f, -37.7587f}},
        {"below-left", {-10.f, -25.f}, {-D / 2.f, -37.7587f}},
        {"just right of below", {1.f, -30.f}, {D / 2.f, -37.7587f}},
        {"below-right", {10.f, -25.f}, {D / 2.f, -37.7587f}},
        {"left side", {-30.f, 0.f}, {-D, 0.f}},
        {"right side", {30.f, 0.f}, {D, 0.f}},
    };
    for (const auto& c : cases) {
        clearBoard();
        anchorRow();
        qavSprite* target = put(0, 5, 1);
        const Vec2 at(target->boardX, target->boardY);
        shoot(2, at + c.offset);
        frames(1);
        ASSERT_TRUE(board->flyingShots.empty()) << c.from;
        qavSprite* landed = board->gridBalls.back();
        ASSERT_NE(landed, target) << c.from;
        EXPECT_EQ(landed->BallType, 2) << c.from;
        EXPECT_NEAR(landed->boardX - at.x, c.landing.x, 1e-3f) << c.from;
        EXPECT_NEAR(landed->boardY - at.y, c.landing.y, 1e-3f) << c.from;
    }
}

TEST_F(BoardShotTest, ShotTouchingTwoBallsSettlesOnAFreeCellBesideTheFirstListed) {
    // Two neighbours of row 0 and a shot deep between them: it touches both.
    // Seen from the left ball it faces its right cell, seen from the right ball
    // its left cell, each held by the other ball; the shot takes the free cell
    // next to the first listed that is nearest to it.
    for (bool leftFirst : {true, false}) {
        clearBoard();
        anchorRow();
        const Vec2 left = cell(0, 4), right = cell(0, 5);
        qavSprite* first = leftFirst ? put(0, 4, 1) : put(0, 5, 3);
        if (leftFirst) put(0, 5, 3);
        else put(0, 4, 1);
        shoot(2, Vec2((left.x + right.x) / 2.f, kRow0 - 8.f));
        frames(1);
        const char* order = leftFirst ? "left first" : "right first";
        EXPECT_TRUE(loggedLine(leftFirst ? "roatIndex = 3.000000" : "roatIndex = 0.000000")) << order;
        qavSprite* landed = board->gridBalls.back();
        ASSERT_EQ(landed->BallType, 2) << order;
        EXPECT_TRUE(onAFreeLatticeCell(landed)) << order;
        EXPECT_LE(Vec2(landed->boardX, landed->boardY).distance(Vec2(first->boardX, first->boardY)),
                  testQiuConst::nearRange)
            << order;
        EXPECT_NEAR(landed->boardX, cell(1, 4).x, 1e-3f) << order;  // the free cell nearest to the shot
        EXPECT_NEAR(landed->boardY, cell(1, 4).y, 1e-3f) << order;
    }
}

TEST_F(BoardShotTest, ShotComingUpUnderAnAnchorSettlesOnRowZero) {
    // The anchors stand straight above the cells of row 0, so the landing
    // rule's cell below-left (or below-right) of an anchor lies between two
    // cells of row 0. The shot takes the cell below the anchor, however far the
    // board has scrolled.
    const struct {
        float dx;      // shot beside the anchor's centre
        float layerY;  // board scroll
    } cases[] = {{0.f, 0.f}, {1.f, 0.f}, {-3.f, -76.f}, {4.f, -11.4f}};
    for (const auto& c : cases) {
        clearBoard();
        anchorRow();
        board->boardLayer->setPositionY(c.layerY);
        const Vec2 anchor(D / 2.f + 5.f * D, kRow0 + testQiuConst::rowHeight);
        put(1, 2, 0);  // something else on the board
        shoot(2, Vec2(anchor.x + c.dx, anchor.y + c.layerY - 30.f));
        frames(1);
        qavSprite* landed = board->gridBalls.back();
        ASSERT_EQ(landed->BallType, 2) << c.dx;
        EXPECT_TRUE(onAFreeLatticeCell(landed)) << c.dx << " " << c.layerY;
        EXPECT_NEAR(landed->boardX, cell(0, 5).x, 1e-3f) << c.dx << " " << c.layerY;
        EXPECT_NEAR(landed->boardY, cell(0, 5).y, 1e-3f) << c.dx << " " << c.layerY;
    }
}

TEST_F(BoardShotTest, ShotPassesThroughPoppingBalls) {
    anchorRow();
    qavSprite* popping = put(1, 4, 1);
    popping->dead(5);
    qavSprite* target = put(0, 4, 1);
    qavSprite* s = shoot(2, Vec2(popping->boardX, popping->boardY - 30.f), Vec2(0.f, 14.f));
    frames(1);
    EXPECT_TRUE(board->flyingShots.contains(s));  // no contact with the popping ball
    frames(3);
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_TRUE(onBoard(target));
}

TEST_F(BoardShotTest, ColourTakerTakesTheShotAndNothingPops) {
    for (int shotType : {2, 5, 13}) {
        clearBoard();
        anchorRow();
        put(0, 4, shotType == 2 ? 2 : 0);
        put(0, 6, shotType == 2 ? 2 : 0);
        qavSprite* taker = put(0, 5, testQiuConst::kColourTaker);
        const size_t balls = board->gridBalls.size();
        rt().audio().clearCalls();
        shoot(shotType, Vec2(taker->boardX, taker->boardY - 30.f));
        frames(4);
        EXPECT_TRUE(board->flyingShots.empty()) << shotType;
        EXPECT_EQ(taker->BallType, shotType);
        EXPECT_EQ(taker->getTextureRect(), testQiu::ballRect(shotType));
        EXPECT_EQ(board->gridBalls.size(), balls) << "no landing, no pop for shot " << shotType;
        EXPECT_EQ(soundsPlayed("item_zhadan_2.ogg"), 0u);
    }
}

TEST_F(BoardShotTest, ThreeHitVortexSwallowsThreeShotsAndPopsAtTheThird) {
    anchorRow();
    qavSprite* vortex = put(0, 5, testQiuConst::kBigCell);
    vortex->BallType = 27;
    vortex->vortexHits = 3;
    const size_t balls = board->gridBalls.size();
    const char* overlays[] = {"pop_xuanwo_1.png", "pop_xuanwo_2.png"};

    for (int shot = 0; shot < 3; ++shot) {
        boardState.comboCount = 4;
        shoot(shot, Vec2(vortex->boardX, vortex->boardY - 30.f));
        frames(1);
        EXPECT_TRUE(board->flyingShots.empty());
        EXPECT_EQ(boardState.comboCount, 0) << "swallow " << shot;
        if (shot < 2) {
            EXPECT_EQ(vortex->vortexHits, 2 - shot);
            EXPECT_FALSE(vortex->isDead());
            EXPECT_EQ(board->gridBalls.size(), balls);
            ASSERT_EQ(vortex->getChildrenCount(), 1u);
            auto* overlay = dynamic_cast<engine::Sprite*>(vortex->getChildByTag(10));
            ASSERT_NE(overlay, nullptr);
            ASSERT_NE(overlay->getTexture(), nullptr);
            EXPECT_NE(overlay->getTexture()->getPath().find(overlays[shot]), std::string::npos)
                << overlay->getTexture()->getPath();
        }
    }
    EXPECT_EQ(vortex->vortexHits, 0);
    EXPECT_FALSE(onBoard(vortex));  // popped in the tick of the third swallow
}

TEST_F(BoardShotTest, FireShotAgainstEachKindOfBall) {
    const struct {
        const char* name;
        int type;
        int vortexHits;
        bool ballStays;  // still on the board and not popping
        bool shotGoesOn;
    } cases[] = {
        {"ordinary ball", 3, 0, false, true},
        {"bomb", 13, 0, false, true},
        {"lightning", 7, 0, false, true},
        {"vortex without hits", 27, 0, false, false},
        {"vortex with hits left", 27, 2, true, true},
        {"turntable hub", 26, 0, true, false},
        {"big-body cell", 9, 0, true, false},
    };
    for (const auto& c : cases) {
        clearBoard();
        anchorRow();
        qavSprite* target = put(0, 5, c.type);
        target->vortexHits = c.vortexHits;
        qavSprite* s = shoot(testQiuConst::kFire, Vec2(target->boardX, target->boardY - 30.f));
        frames(1);
        EXPECT_EQ(onBoard(target) && !target->isDead(), c.ballStays) << c.name;
        EXPECT_EQ(board->flyingShots.contains(s), c.shotGoesOn) << c.name;
        EXPECT_EQ(ballsOfType(6), 11u) << c.name << ": anchors are never burned";
        EXPECT_EQ(ballsOfType(17), 0u) << c.name << ": a fire shot never lands";
    }
}

TEST_F(BoardShotTest, FireShotBurnsAColumnPassesTheAnchorsAndLeaves) {
    anchorRow();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col) put(row, col, (row + col) % 5);
    const size_t balls = board->gridBalls.size();
    rt().audio().clearCalls();
    engine::RefPtr<qavSprite> s(shoot(testQiuConst::kFire, Vec2(cell(0, 5).x, 300.f), Vec2(0.f, 14.f)));
    frames(60);
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_EQ(ballsOfType(6), 11u);
    const size_t burned = balls - board->gridBalls.size();
    EXPECT_GE(burned, 3u);  // at least one ball per row on its way
    EXPECT_LE(burned, 6u);  // and only those it touched
    for (const qavSprite* b : board->gridBalls) {
        if (b->BallType == testQiuConst::kAnchor) continue;
        EXPECT_GT(std::fabs(b->boardX - cell(0, 5).x), 21.8f) << "a ball in the path survived";
    }
}

TEST_F(BoardShotTest, FireShotSetsOffABombOnItsWay) {
    anchorRow();
    qavSprite* bomb = put(0, 5, testQiuConst::kBomb);
    qavSprite* left = put(0, 3, 1);  // 2 D away: in blast range, not touched
    qavSprite* away = put(0, 0, 1);  // out of range
    rt().audio().clearCalls();
    shoot(testQiuConst::kFire, Vec2(bomb->boardX, bomb->boardY - 30.f));
    frames(1);
    EXPECT_FALSE(onBoard(bomb));
    EXPECT_FALSE(onBoard(left));
    EXPECT_TRUE(onBoard(away));
    EXPECT_GE(soundsPlayed("item_zhadan_2.ogg"), 1u);
}

TEST_F(BoardShotTest, BombShotBlastsTwice) {
    anchorRow();
    qavSprite* x = put(0, 5, 1);
    rt().audio().clearCalls();
    shoot(testQiuConst::kBomb, Vec2(x->boardX, x->boardY - 30.f));
    frames(1);
    EXPECT_EQ(soundsPlayed("item_zhadan_2.ogg"), 2u);
    EXPECT_FALSE(onBoard(x));
    EXPECT_EQ(ballsOfType(13), 0u);
    EXPECT_EQ(boardState.levelScore, 20);
}

TEST_F(BoardShotTest, BallInTwoBlastsPopsAndScoresOnce) {
    anchorRow();
    put(0, 4, testQiuConst::kBomb);  // the shot lands below-right of this bomb, in cell (1, 4)
    qavSprite* x = put(0, 5, 1);     // next to both bombs and the landing
    put(1, 5, testQiuConst::kBomb);  // the second bomb, also next to the landing
    shoot(2, Vec2(cell(0, 4).x + 5.f, kRow0 - 30.f));
    frames(1);
    EXPECT_FALSE(onBoard(x));
    EXPECT_EQ(board->gridBalls.size(), 11u);   // only the anchors are left
    EXPECT_EQ(boardState.levelScore, 4 * 10);  // two bombs, the middle ball, the landed ball
}

TEST_F(BoardShotTest, GroupOfThreePopsTwoTicksAfterLandingThenOnePerTick) {
    anchorRow();
    put(0, 3, 1);
    put(0, 4, 1);
    boardState.comboCount = 2;  // each ball is worth 10 + 5 x 2
    shoot(1, Vec2(cell(0, 4).x, kRow0 - 30.f));
    frames(1);  // landing tick
    ASSERT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(boardState.comboCount, 3);
    const size_t anchors = 11;
    const struct {
        size_t balls;
        int score;
    } after[] = {{anchors + 3, 0}, {anchors + 3, 0}, {anchors + 2, 20}, {anchors + 1, 40}, {anchors, 60}};
    for (size_t t = 0; t < 5; ++t) {
        if (t > 0) frames(1);
        EXPECT_EQ(board->gridBalls.size(), after[t].balls) << "tick " << t << " after the landing";
        EXPECT_EQ(boardState.levelScore, after[t].score) << "tick " << t << " after the landing";
    }
    EXPECT_EQ(soundsPlayed("game_popover.ogg"), 1u);
}

TEST_F(BoardShotTest, RainbowCompletesAGroupOfEachColourAndPopsOnce) {
    anchorRow();
    put(0, 4, 1);
    put(0, 5, 1);
    put(1, 3, 2);
    put(1, 5, 2);
    boardState.comboCount = 1;
    shoot(testQiuConst::kRainbow, Vec2(cell(0, 4).x + 5.f, kRow0 - 30.f));  // lands in cell (1, 4), between all four
    frames(1);
    ASSERT_TRUE(board->flyingShots.empty());
    qavSprite* rainbow = board->gridBalls.back();
    ASSERT_EQ(rainbow->BallType, testQiuConst::kRainbow);
    EXPECT_GT(rainbow->popCountdown, 0);
    EXPECT_EQ(rainbow->matchColour, 5);
    EXPECT_EQ(boardState.comboCount, 2);
    frames(6);
    EXPECT_EQ(board->gridBalls.size(), 11u);
    EXPECT_EQ(boardState.levelScore, 5 * 15);  // four balls and the rainbow, each once
}

TEST_F(BoardShotTest, LandingKnocksTheLandedBallAndTwoRingsAroundIt) {
    // The shot comes up from straight below `top` and lands below-left of it,
    // next to `ring1`; `ring2` touches only ring1, `ring3` only ring2.
    anchorRow();
    qavSprite* top = put(0, 5, 1);
    qavSprite* ring1 = put(1, 5, 2);
    qavSprite* ring2 = put(1, 6, 3);
    qavSprite* ring3 = put(1, 7, 4);
    shoot(0, Vec2(top->boardX, top->boardY - 30.f));
    frames(1);
    qavSprite* landed = board->gridBalls.back();
    ASSERT_EQ(landed->BallType, 0);
    ASSERT_NEAR(landed->boardX, ring1->boardX - D, 1e-3f);

    const struct {
        const char* name;
        const qavSprite* ball;
        Vec2 peak;  // the furthest the knock takes it from its place
    } cases[] = {
        // 8 px along the landing sector (60 degrees) and 4 px toward 180 as its own first ring.
        {"landed ball", landed, {8.f * 0.5f - 4.f, 8.f * 0.866f}},
        {"the ball it hit", top, {4.f * 0.5f, 4.f * 0.866f}},  // 4 px away from the landed ball
        {"first ring", ring1, {4.f, 0.f}},
        {"second ring", ring2, {2.f, 0.f}},
        {"third ring", ring3, {0.f, 0.f}},
    };
    Vec2 peak[5];
    for (int f = 0; f < 14; ++f) {
        for (int i = 0; i < 5; ++i) {
            const Vec2 off(cases[i].ball->getPositionX() - cases[i].ball->boardX,
                           cases[i].ball->getPositionY() - cases[i].ball->boardY);
            if (std::hypot(off.x, off.y) > std::hypot(peak[i].x, peak[i].y)) peak[i] = off;
        }
        frames(1);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(peak[i].x, cases[i].peak.x, 0.05f) << cases[i].name;
        EXPECT_NEAR(peak[i].y, cases[i].peak.y, 0.05f) << cases[i].name;
        EXPECT_NEAR(cases[i].ball->getPositionX(), cases[i].ball->boardX, 1e-3f) << cases[i].name << " is back";
        EXPECT_NEAR(cases[i].ball->getPositionY(), cases[i].ball->boardY, 1e-3f) << cases[i].name << " is back";
    }
}

TEST_F(BoardShotTest, MissEndsTheCombo) {
    anchorRow();
    qavSprite* x = put(0, 5, 1);
    boardState.comboCount = 4;
    shoot(2, Vec2(x->boardX, x->boardY - 30.f));
    frames(1);
    EXPECT_EQ(boardState.comboCount, 0);
    EXPECT_EQ(board->gridBalls.size(), 13u);
    EXPECT_EQ(soundsPlayed("game_poppeng.mp3"), 1u);
    EXPECT_TRUE(loggedLine("now hitNum = 0"));
    EXPECT_TRUE(loggedLine("over num = 0   1"));
}

TEST_F(BoardShotTest, MissLiftsTheBoardOnlyInModelOneOutsideTheTurntable) {
    const struct {
        const char* name;
        int mode;
        unsigned char creep;
        float lift;
    } cases[] = {{"model 1", 1, 0, 38.f}, {"model 0 (creeping)", 1, 1, 0.f}, {"turntable", 2, 0, 0.f}};
    for (const auto& c : cases) {
        clearBoard();
        boardState.levelMode = c.mode;
        boardState.creepMode = c.creep;
        qavSprite* anchor =
            putAt(240.f, 370.f, testQiuConst::kAnchor);  // the lowest ball after the landing is below 380
        shoot(2, Vec2(anchor->boardX, anchor->boardY - 30.f));
        const int ticks = 12;
        frames(ticks);
        const float creep = c.creep == 1 ? 0.1f * ticks : 0.f;
        EXPECT_NEAR(board->boardLayer->getPositionY() + creep, c.lift, 1e-3f) << c.name;
    }
}

TEST_F(BoardShotTest, NoLiftWhenTheLowestBallIsHighEnough) {
    qavSprite* anchor = putAt(240.f, 500.f, testQiuConst::kAnchor);
    shoot(2, Vec2(anchor->boardX, anchor->boardY - 30.f));
    frames(10);
    EXPECT_FLOAT_EQ(board->boardLayer->getPositionY(), 0.f);
}

// --- score and the top-row goal ---------------------------------------------------

TEST_F(BoardShotTest, ScoreStepCountsTheGapUpInThirtyTicks) {
    const struct {
        int shown, points;
        int score, step;
    } cases[] = {{0, 0, 0, 0}, {0, 29, 29, 0}, {0, 45, 45, 1}, {10, 100, 100, 3}, {130, 20, 20, -3}};
    for (const auto& c : cases) {
        boardState.levelScore = 0;
        boardState.shownScore = c.shown;
        boardState.scoreStep = 99;
        board->addScore(c.points);
        EXPECT_EQ(boardState.levelScore, c.score) << c.points;
        EXPECT_EQ(boardState.scoreStep, c.points == 0 ? 99 : c.step) << c.points << " with " << c.shown << " shown";
    }
}

TEST_F(BoardShotTest, TopRowGoalCountsMarkedBallsAsTheyPop) {
    boardState.levelMode = 3;
    boardState.topRowMarks = 4;
    boardState.topRowCount = 0;
    boardState.boardTop = 2000.f;  // the landed ball is no top-row ball
    anchorRow();
    qavSprite* a = put(0, 3, 1);
    qavSprite* b = put(0, 4, 1);
    a->topRowMark = 1;
    b->topRowMark = 1;
    put(0, 8, 2)->topRowMark = 1;                 // stays on the board
    shoot(1, Vec2(b->boardX + 30.f, b->boardY));  // lands right of b: a group of three
    frames(1);
    ASSERT_TRUE(board->flyingShots.empty());
    std::vector<int> counts;
    for (int t = 0; t < 5; ++t) {
        counts.push_back(boardState.topRowCount);
        frames(1);
    }
    // Four marks: the landed ball's arrival counts three standing; from the
    // first pop on, marked balls in their countdown count as gone.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 3, 3, 3}));
    EXPECT_EQ(boardState.topRowCount, 3);
    EXPECT_TRUE(loggedLine("over Star = 3"));

    // Never more than the six the goal asks for.
    clearBoard();
    boardState.topRowMarks = 11;
    EXPECT_EQ(board->getStarNum(), 6);
    EXPECT_TRUE(loggedLine("over Star = 11"));
}

// --- out of shots ---------------------------------------------------------------

TEST_F(BoardShotTest, OutOfShotsCountdownRunsFromTenTo51) {
    anchorRow();
    put(0, 5, 1);
    boardState.shotsLeft = 0;
    qavSprite* s = shoot(2, Vec2(40.f, 700.f), Vec2(0.f, 14.f));
    frames(1);
    EXPECT_EQ(boardState.finishState, 0) << "waits while a shot flies";
    frames(10);
    ASSERT_FALSE(board->flyingShots.contains(s));
    const int start = boardState.finishState;
    EXPECT_GT(start, 10);
    frames(51 - start);
    EXPECT_EQ(boardState.finishState, 51);
    frames(30);
    EXPECT_EQ(boardState.finishState, 51);
}

// --- scroll -----------------------------------------------------------------------

TEST_F(BoardShotTest, ScrollByModel) {
    const struct {
        const char* name;
        int mode;
        unsigned char creep;
        float top, lowest;  // screen y of the first listed and the lowest ball
        bool shotFlying;
        float move;
    } cases[] = {
        {"creeping, high board", 1, 1, 790.f, 750.f, false, -1.0f},
        {"creeping, low board", 1, 1, 790.f, 500.f, false, -0.1f},
        {"creeping, shot in flight", 1, 1, 790.f, 500.f, true, -0.1f},
        {"rolling in fast", 1, 0, 800.f, 750.f, false, -38.f},
        {"rolling in slowly", 1, 0, 800.f, 500.f, false, -3.8f},
        {"lowest ball at the stop line", 1, 0, 800.f, 418.f, false, 0.f},
        {"top row already in place", 1, 0, 735.f, 500.f, false, 0.f},
        {"shot in flight", 1, 0, 800.f, 500.f, true, 0.f},
        {"turntable", 2, 1, 790.f, 750.f, false, 0.f},
    };
    for (const auto& c : cases) {
        clearBoard();
        boardState.levelMode = c.mode;
        boardState.creepMode = c.creep;
        putAt(100.f, c.top, testQiuConst::kAnchor);
        putAt(200.f, c.lowest, 1);
        if (c.shotFlying) shoot(1, Vec2(240.f, 300.f), Vec2(0.f, 14.f));
        board->moveBall(0.f);
        EXPECT_NEAR(board->boardLayer->getPositionY(), c.move, 1e-4f) << c.name;
    }
}

TEST_F(BoardShotTest, EmptyModelOneBoardDoesNotScroll) {
    boardState.creepMode = 0;
    board->moveBall(0.f);
    frames(5);
    EXPECT_FLOAT_EQ(board->boardLayer->getPositionY(), 0.f);
}

}  // namespace
