// The turntable spin and the knock of landing shots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Label.h"
#include "game/BoardFixture.h"

namespace {

using engine::Vec2;
using namespace testQiuState;

class BoardTurnTest : public BoardFixture {
protected:
    BoardTurnTest() {
        levelMode = 2;
        board->boardPivot = Vec2(240.f, 600.f);
        hub = putAt(240.f, 600.f, 26);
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
    EXPECT_EQ(levelScore, 0);
    EXPECT_EQ(numberLabels(), labels);
}

TEST_F(BoardTurnTest, LandingSpinsTheBoardWithoutKnocks) {
    qavSprite* target = putAt(240.f, 556.4f, 1);  // a ball right below the hub
    // A shot coming up from the right, past the pivot's height to its left.
    shoot(2, Vec2(target->boardX + 20.f, target->boardY - 20.f), Vec2(-10.f, 9.8f));
    frames(1);
    ASSERT_TRUE(board->flyingShots.empty());
    EXPECT_NE(board->spinSpeed, 0.f);
    for (const qavSprite* b : board->gridBalls) EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    frames(40);
    EXPECT_NE(board->boardAngle, 0.f);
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
