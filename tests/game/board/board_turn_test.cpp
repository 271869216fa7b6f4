// The turntable spin and the knock of landing shots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Label.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class BoardTurnTest : public BoardFixture {
protected:
    BoardTurnTest() {
        boardState.levelMode = 2;
        board->boardPivot = Vec2(240.f, 600.f);
        hub = putAt(240.f, 600.f, testQiuConst::kHub);
    }

    // Runs frames until the spin has stopped; returns how many changed its speed.
    int spinRuns(int maxFrames = 60) {
        int runs = 0;
        for (int i = 0; i < maxFrames; ++i) {
            const float before = board->spinSpeed;
            frames(1);
            if (board->spinSpeed != before) ++runs;
        }
        return runs;
    }

    size_t numberLabels() const {
        size_t n = 0;
        for (engine::Node* c : board->boardLayer->getChildren()) n += dynamic_cast<engine::LabelAtlas*>(c) ? 1 : 0;
        return n;
    }

    qavSprite* hub = nullptr;
};

TEST_F(BoardTurnTest, SpinSlowsDownEvenly) {
    const struct {
        float impulse;
        float degrees;
        int runs;
    } cases[] = {{6.f, 87.f, 30}, {0.2f, 2.76f, 23}, {-6.f, -87.f, 30}};
    for (const auto& c : cases) {
        board->boardAngle = 0.f;
        board->startRotationSprite(c.impulse, -c.impulse / 30.f);
        EXPECT_EQ(spinRuns(), c.runs) << c.impulse;
        EXPECT_NEAR(board->boardAngle, c.degrees, 2e-3f) << c.impulse;  // a negative turn is not wrapped
    }
}

TEST_F(BoardTurnTest, SecondImpulseOnlyGetsTheRunsLeftOfTheFirst) {
    board->startRotationSprite(6.f, -0.2f);
    int runs = 0;
    while (runs < 10) {
        const float before = board->spinSpeed;
        frames(1);
        if (board->spinSpeed != before) ++runs;
    }
    board->startRotationSprite(3.f, -0.1f);
    runs += spinRuns();
    EXPECT_EQ(runs, 30);
    // 6 x 10 - 0.2 x 55 for the first ten runs, then 3 x 20 - 0.1 x 210.
    EXPECT_NEAR(board->boardAngle, 49.f + 39.f, 2e-3f);
    EXPECT_NEAR(board->spinSpeed, 1.f, 1e-3f);  // cut off while still turning
}

TEST_F(BoardTurnTest, BallsGoRoundThePivotAndTurnTheirPictures) {
    qavSprite* below = putAt(240.f, 500.f, 1);
    board->startRotationSprite(6.f, -0.2f);
    spinRuns();
    EXPECT_NEAR(hub->boardX, 240.f, 1e-3f);
    EXPECT_NEAR(hub->boardY, 600.f, 1e-3f);
    EXPECT_FLOAT_EQ(hub->getRotation(), -board->boardAngle);
    // 100 below the pivot, carried 87 degrees counter-clockwise.
    const float a = (-90.f + 87.f) * 3.1415926f / 180.f;
    EXPECT_NEAR(below->boardX, 240.f + 100.f * std::cos(a), 0.05f);
    EXPECT_NEAR(below->boardY, 600.f + 100.f * std::sin(a), 0.05f);
    EXPECT_FLOAT_EQ(below->getRotation(), -board->boardAngle);
    EXPECT_TRUE(onBoard(below));
}

TEST_F(BoardTurnTest, BallCarriedOntoTheEdgePopsWithoutPoints) {
    // 225 from the pivot at 30 degrees: a clockwise spin carries it onto the right edge.
    const float a = 30.f * 3.1415926f / 180.f;
    qavSprite* outer = putAt(240.f + 225.f * std::cos(a), 600.f + 225.f * std::sin(a), 1);
    qavSprite* inner = putAt(240.f, 520.f, 2);
    const size_t labels = numberLabels();
    board->startRotationSprite(-6.f, 0.2f);
    bool marked = false;
    for (int i = 0; i < 10 && onBoard(outer); ++i) {
        frames(1);
        if (outer->popCountdown == 1) {
            marked = true;
            EXPECT_EQ(outer->scoreValue, 0);
            EXPECT_GE(outer->boardX + 21.8f, 480.f);
        }
    }
    EXPECT_TRUE(marked);
    EXPECT_FALSE(onBoard(outer));
    EXPECT_TRUE(onBoard(inner));
    EXPECT_TRUE(onBoard(hub));
    EXPECT_EQ(boardState.levelScore, 0);
    EXPECT_EQ(numberLabels(), labels);
}

TEST_F(BoardTurnTest, LandingImpulseComesFromWhereTheShotPassesThePivot) {
    const struct {
        const char* name;
        Vec2 at;  // the shot once it has moved into its contact
        Vec2 v;
        float impulse;
    } cases[] = {
        {"below, up and to the left", {250.f, 546.2f}, {-10.f, 9.8f}, -1.12245f},
        {"below, up and to the right", {230.f, 546.2f}, {10.f, 9.8f}, 1.12245f},
        {"far to the right: at most 6", {430.f, 560.f}, {10.f, 1.f}, 6.f},
        {"above, coming down right of the pivot", {300.f, 700.f}, {0.f, -14.f}, 1.5f},
        {"above, coming down left of the pivot", {200.f, 700.f}, {0.f, -14.f}, -1.f},
        {"below, going down", {300.f, 500.f}, {0.f, -14.f}, -1.5f},
    };
    for (const auto& c : cases) {
        clearBoard();
        board->unschedule(&testQiu::updateXuanzhuan);  // the spin of the case before
        hub = putAt(240.f, 600.f, testQiuConst::kHub);
        putAt(c.at.x, c.at.y + (c.v.y > 0.f ? 20.f : -20.f), 1);
        shoot(2, c.at - c.v, c.v);
        frames(1);
        ASSERT_TRUE(board->flyingShots.empty()) << c.name;
        EXPECT_NEAR(board->spinSpeed, c.impulse, 1e-4f) << c.name;
        EXPECT_NEAR(board->spinAccel, -c.impulse / 30.f, 1e-5f) << c.name;
        // No knocks on a turntable.
        for (const qavSprite* b : board->gridBalls) EXPECT_EQ(b->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(BoardTurnTest, SameOrientationGivesTheSameLandingAfterAnyNumberOfTurns) {
    // The hub on a cell of the lattice, as the pivot. The board turned to one
    // orientation four ways (-70, -430, 290 and 650 degrees): a shot from any
    // side lands on the same cell, one diameter from the hub.
    const float angles[] = {-70.f, -430.f, 290.f, 650.f};
    for (int step = 0; step < 18; ++step) {
        const float from = -170.f + 20.f * static_cast<float>(step);  // -170 to 170 degrees
        Vec2 landedAt[4];
        for (int k = 0; k < 4; ++k) {
            clearBoard();
            hub = put(0, 5, testQiuConst::kHub);
            board->boardPivot = Vec2(hub->boardX, hub->boardY);
            board->boardAngle = angles[k];
            board->unschedule(&testQiu::updateXuanzhuan);  // no spin left over from the previous shot
            hub->setRotation(-angles[k]);
            const double a = from * M_PI / 180.0;
            shoot(1, Vec2(hub->boardX + 30.f * static_cast<float>(std::cos(a)),
                          hub->boardY + 30.f * static_cast<float>(std::sin(a))));
            frames(1);
            ASSERT_EQ(board->gridBalls.size(), 2u) << from;
            const qavSprite* landed = board->gridBalls.back();
            landedAt[k] = Vec2(landed->boardX, landed->boardY);
            EXPECT_NEAR(landedAt[k].distance(Vec2(hub->boardX, hub->boardY)), D, 0.01f) << from << " " << angles[k];
        }
        for (int k = 1; k < 4; ++k) {
            EXPECT_NEAR(landedAt[k].x, landedAt[0].x, 0.01f) << "from " << from << " at " << angles[k];
            EXPECT_NEAR(landedAt[k].y, landedAt[0].y, 0.01f) << "from " << from << " at " << angles[k];
        }
    }
}

TEST_F(BoardTurnTest, KnockGoesAlongItsSectorAndBack) {
    engine::Node* n = engine::Node::create();
    board->addChild(n);
    n->setPosition(100.f, 100.f);
    n->runAction(board->getAction(3, 8.f));  // sector 3 knocks to the left
    float leftmost = 100.f;
    int back = -1;
    for (int f = 1; f <= 16; ++f) {
        frames(1);
        leftmost = std::fmin(leftmost, n->getPositionX());
        EXPECT_NEAR(n->getPositionY(), 100.f, 0.02f);  // pi is taken as 3.14 here
        if (back < 0 && n->getNumberOfRunningActions() == 0) back = f;
    }
    EXPECT_NEAR(leftmost, 92.f, 0.01f);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f);
    EXPECT_GE(back, 12);  // 0.2 s of 1/60 s frames
    EXPECT_LE(back, 13);
}

}  // namespace
