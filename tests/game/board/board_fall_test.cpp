// Falling balls under physics, the five score buckets and the bonus shots of
// a won level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

// Adds a lookup for the score texts, which appear on the HUD when a ball lands and vanish again
// shortly after.
class BoardFallTest : public BoardFixture {
protected:
    // The bucket score text showing `text`, or null.
    engine::LabelAtlas* scoreText(const std::string& text) {
        for (engine::Node* n : board->hudLayer->getChildren()) {
            auto* label = dynamic_cast<engine::LabelAtlas*>(n);
            // The text alone is not enough, as another HUD number could show the same digits; the
            // character map file picks out the bucket scores.
            if (label && label->getString() == text && label->getCharMapFile() == "number/t_num.png") return label;
        }
        return nullptr;
    }
};

// The expected speeds follow 200 * r1 - 100, with results from -50 to 50 moved another 50
// outwards. r1 0.4999 gives -0.02 and so -50.02, 0.5 gives 0 and so 50, while 0.7500001 gives
// 50.00002 and stays.
TEST_F(BoardFallTest, PushOffIsNeverBetweenMinus50And50) {
    const struct {
        float r1, vx;
    } cases[] = {{0.f, -100.f}, {0.25f, -100.f}, {0.2500001f, -99.99998f}, {0.4999f, -50.02f},
                 {0.5f, 50.f},  {0.75f, 100.f},  {0.7500001f, 50.00002f},  {0.99999f, 99.998f}};
    for (const auto& c : cases) {
        const Vec2 v = testQiu::pushOff(c.r1, 0.5f);
        EXPECT_NEAR(v.x, c.vx, 1e-3f) << "r1 " << c.r1;
        EXPECT_FLOAT_EQ(v.y, 10.f);
    }
    // The bonus shots spread wider, 700 * r1 - 350, with the same step outwards: r1 0.45 gives -35
    // and so -85, 0.55 gives 35 and so 85.
    const struct {
        float r1, vx;
    } bonus[] = {{0.f, -350.f}, {0.45f, -85.f}, {0.5f, 50.f}, {0.55f, 85.f}, {0.99999f, 349.993f}};
    for (const auto& c : bonus) {
        const Vec2 v = testQiu::bonusPushOff(c.r1, 0.25f);
        EXPECT_NEAR(v.x, c.vx, 1e-2f) << "r1 " << c.r1;
        EXPECT_FLOAT_EQ(v.y, 450.f);
    }

    // Balls released from the board start that way too.
    for (int k = 0; k < 20; ++k)
        putAt(30.f + 20.f * static_cast<float>(k), 300.f + 80.f * static_cast<float>(k % 2), k % 5);
    // Nothing anchors these balls, so all 20 are released in one call, each with its own random
    // push.
    board->checkOverAllBallDown();
    ASSERT_EQ(board->fallingBalls.size(), 20u);
    for (const qavSprite* f : board->fallingBalls) {
        const Vec2 v = f->getPhysicsBody()->getVelocity();
        EXPECT_GE(std::fabs(v.x), 50.f);
        EXPECT_LE(std::fabs(v.x), 100.f);
        EXPECT_GE(v.y, 0.f);
        EXPECT_LT(v.y, 20.f);
    }
}

TEST_F(BoardFallTest, PushOffTakesItsSideFromTheFirstDrawAndTheSpinFromTheNext) {
    // A released ball and a bonus shot from an empty launcher: r1 (side), r2
    // (height), then the spin step of the falling ball.
    for (bool bonus : {false, true}) {
        clearBoard();
        // Loops over a snapshot, because cleanReadyBall changes readyBalls itself.
        for (qavSprite* r : board->readyBalls.snapshot()) board->cleanReadyBall(r);
        boardState.shotsLeft = 1;
        // Seeded right before the call under test, so that earlier draws don't shift the sequence
        // that the twin repeats.
        rt().random().reseed(77);
        engine::Random twin(77);
        // The three variables are initialised from left to right, so they get the first, second
        // and third draw in that order.
        const float r1 = twin.rand01(), r2 = twin.rand01(), r3 = twin.rand01();
        if (bonus) {
            board->createDownSprite();
        } else {
            putAt(240.f, 300.f, 2);
            ASSERT_EQ(board->checkOverAllBallDown(), 1);
        }
        ASSERT_EQ(board->fallingBalls.size(), 1u);
        const qavSprite* f = board->fallingBalls.front();
        const Vec2 expected = bonus ? testQiu::bonusPushOff(r1, r2) : testQiu::pushOff(r1, r2);
        const Vec2 v = f->getPhysicsBody()->getVelocity();
        EXPECT_NEAR(v.x, expected.x, 1e-2f) << (bonus ? "bonus shot" : "released ball");
        EXPECT_NEAR(v.y, expected.y, 1e-2f) << (bonus ? "bonus shot" : "released ball");
        // The cast cuts off the fraction, so the step is a whole number from 2 to 6; r3 0.5 gives
        // 4.5 and so 4.
        EXPECT_EQ(f->spinStep, static_cast<int>(2.f + 5.f * r3));
        // Takes the ball out of the scene and then out of the list, so the second round starts
        // with no falling ball.
        for (qavSprite* b : board->fallingBalls) b->removeFromParent();
        board->fallingBalls.clear();
    }
}

TEST_F(BoardFallTest, BucketByTheFourEdges) {
    // An edge belongs to the bucket on its right: 113.9 scores 100, 114 scores 500. A combo above
    // 5 doubles the score but keeps the bucket's sound, so x 60 with combo 7 gives 200 with
    // game_down_0.ogg.
    const struct {
        float x;
        int combo, score;
        const char* sound;
    } cases[] = {
        {10.f, 0, 100, "game_down_0.ogg"},   {113.9f, 0, 100, "game_down_0.ogg"}, {114.f, 0, 500, "game_down_1.ogg"},
        {201.9f, 0, 500, "game_down_1.ogg"}, {202.f, 0, 1000, "game_down_2.ogg"}, {283.f, 0, 500, "game_down_1.ogg"},
        {366.9f, 0, 500, "game_down_1.ogg"}, {367.f, 0, 100, "game_down_0.ogg"},  {470.f, 0, 100, "game_down_0.ogg"},
        {240.f, 5, 1000, "game_down_2.ogg"}, {240.f, 6, 2000, "game_down_2.ogg"}, {60.f, 7, 200, "game_down_0.ogg"},
    };
    for (const auto& c : cases) {
        boardState.levelScore = 0;
        boardState.comboCount = c.combo;
        rt().audio().clearCalls();
        // Created without speed at y 39.9, already low enough to land in the next frame, so x
        // alone decides the bucket.
        qavSprite* f = board->createSprite(c.x, 39.9f, 0.f, 0.f, 1);
        frames(1);
        EXPECT_EQ(boardState.levelScore, c.score) << "x " << c.x << " combo " << c.combo;
        EXPECT_EQ(soundsPlayed(c.sound), 1u) << "x " << c.x;
        EXPECT_NE(scoreText(std::to_string(c.score)), nullptr) << "x " << c.x;
        EXPECT_FALSE(board->fallingBalls.contains(f));
        // The text lasts 0.6 s, or 36 frames. If it were still there, the next case with the same
        // score would find this one.
        frames(40);  // its score text has gone
    }
}

TEST_F(BoardFallTest, LandingShowsItsScoreAndBouncesTheBucket) {
    boardState.comboCount = 6;
    board->createSprite(240.f, 39.f, 0.f, 0.f, 2);
    // The middle bucket, below x 240, is drawn in two halves on separate layers, both tagged 12.
    engine::Node* back = board->bucketBackLayer->getChildByTag(12);
    engine::Node* front = board->bucketFrontLayer->getChildByTag(12);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    frames(1);
    engine::LabelAtlas* text = scoreText("2000");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->getPositionX(), 240.f);
    float tallest = 0.f;
    for (int i = 0; i < 14; ++i) {
        frames(1);
        tallest = std::fmax(tallest, front->getScaleY());
        // Both halves must stretch alike in every frame, or the bucket would come apart around the
        // ball.
        EXPECT_FLOAT_EQ(back->getScaleY(), front->getScaleY());
    }
    // The bounce goes beyond 1.3 of the height at its peak and is back to exactly 1 after these 14
    // frames, without ever needing the width.
    EXPECT_GT(tallest, 1.3f);
    EXPECT_FLOAT_EQ(front->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(front->getScaleY(), 1.f);
    frames(40);
    EXPECT_EQ(scoreText("2000"), nullptr) << "the text goes after 0.6 s";
}

TEST_F(BoardFallTest, ReleasedBallsFallThroughEachOtherIntoTheirBucket) {
    // Two balls overlapping by half their width.
    qavSprite* a = board->createSprite(150.f, 300.f, 0.f, 0.f, 0);
    qavSprite* b = board->createSprite(172.f, 300.f, 0.f, 0.f, 3);
    const float turn = a->getRotation();
    frames(10);
    // Falling balls never collide with each other: nothing pushes them apart.
    EXPECT_FLOAT_EQ(a->getPositionX(), 150.f);
    EXPECT_FLOAT_EQ(b->getPositionX(), 172.f);
    EXPECT_FLOAT_EQ(a->getPositionY(), b->getPositionY());
    EXPECT_LT(a->getPositionY(), 300.f);
    EXPECT_NE(a->getRotation(), turn) << "a falling ball spins";
    // Gives the balls up to 240 frames, 4 s, and stops as soon as both have landed.
    for (int i = 0; i < 240 && !board->fallingBalls.empty(); ++i) frames(1);
    EXPECT_TRUE(board->fallingBalls.empty());
    // x 150 and 172 both lie between the edges 114 and 202, so each ball scores 500.
    EXPECT_EQ(boardState.levelScore, 2 * 500);
}

TEST_F(BoardFallTest, BonusShotsWithFourLeft) {
    boardState.shotsLeft = 4;
    boardState.finishState = 1;
    ASSERT_EQ(board->readyBalls.size(), 2u);
    std::vector<int> colours;
    // Noted before the first shot, which takes its ball out of the launcher.
    for (const qavSprite* r : board->readyBalls) colours.push_back(r->BallType);
    rt().audio().clearCalls();

    // The win start: one at once, then one every 0.18 s for each shot left.
    board->createDownSprite();
    // The call above has already used one shot, so shotsLeft is 3 here. The repeat count of 2
    // comes on top of the first run, which makes three more shots and leaves 0.
    board->schedule(&testQiu::startCreate, 0.18f, static_cast<unsigned>(boardState.shotsLeft - 1), 0.f);
    ASSERT_EQ(board->fallingBalls.size(), 1u);
    EXPECT_EQ(board->fallingBalls.front()->BallType, colours[0]);
    EXPECT_GE(board->fallingBalls.front()->getPhysicsBody()->getVelocity().y, 400.f);
    EXPECT_EQ(board->readyBalls.size(), 2u) << "a new next ball with 4 left";

    std::vector<int> shotFrames;
    std::vector<size_t> readyAfter;
    int last = boardState.shotsLeft;
    for (int frame = 1; frame <= 60; ++frame) {
        frames(1);
        // A change of shotsLeft marks the frame in which a shot was fired.
        if (boardState.shotsLeft != last) {
            shotFrames.push_back(frame);
            readyAfter.push_back(board->readyBalls.size());
            last = boardState.shotsLeft;
        }
    }
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_GE(shotFrames[0], 11);
    EXPECT_LE(shotFrames[0], 12);
    // 0.18 s are 10.8 frames, so the timer fires on the 11th.
    EXPECT_EQ(shotFrames[1] - shotFrames[0], 11);  // 0.18 s in frames of 1/60 s
    EXPECT_EQ(shotFrames[2] - shotFrames[1], 11);
    // After these shots 2, 1 and 0 are left. The launcher is refilled only while at least 2
    // remain, so it runs empty together with the shots.
    EXPECT_EQ(readyAfter, (std::vector<size_t>{2u, 1u, 0u})) << "the last two deal no new ball";
    EXPECT_EQ(boardState.shotsLeft, 0);
    EXPECT_EQ(board->shotsLabel->getString(), "0");
    EXPECT_EQ(soundsPlayed("game_overpen.ogg"), 4u);
    EXPECT_EQ(loggedLikeCount("game_hitNum = {}"), 4u);
}

TEST_F(BoardFallTest, BonusShotFromAnEmptyLauncherIsColourZero) {
    // With no ball in the launcher there is no colour to take over, so the shot has to fall back
    // on 0.
    for (qavSprite* r : board->readyBalls.snapshot()) board->cleanReadyBall(r);
    boardState.shotsLeft = 1;
    board->createDownSprite();
    ASSERT_EQ(board->fallingBalls.size(), 1u);
    const qavSprite* f = board->fallingBalls.front();
    EXPECT_EQ(f->BallType, 0);
    EXPECT_FLOAT_EQ(f->getPositionX(), 240.f);
    EXPECT_FLOAT_EQ(f->getPositionY(), 249.f);
    EXPECT_EQ(boardState.shotsLeft, 0);
    // The line is logged once for each shot in the test with four left, where the launcher
    // supplied the balls; an empty launcher must not log it.
    EXPECT_FALSE(loggedLike("game_hitNum = {}"));
}

}  // namespace
