// The score count-up and its star bar, the bursts at the thresholds, the
// combo banner, the combo magic and the praise picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/Audio.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/fixtures/BoardFixture.h"

namespace {

using testQiuState::boardState;

// Fixture for the score tests. gtest builds it anew for each test, so the ball, the thresholds and
// the score state set here start over every time, and a test may change them freely.
class BoardScoreTest : public BoardFixture {
protected:
    BoardScoreTest() {
        put(0, 0, 4);  // the level is not won
        setThresholds(100, 200, 300);
    }
    // Takes the values in whatever order they come: the degenerate bar test passes equal and
    // falling ones through here.
    void setThresholds(int a, int b, int c) {
        boardState.scoreThresholds[0] = a;
        boardState.scoreThresholds[1] = b;
        boardState.scoreThresholds[2] = c;
    }
    // The widths of the three bar segments after one count-up at `shown`.
    std::vector<int> barAt(int shown) {
        // Score and shown score are set to the same value, so the count-up has no distance left to
        // cover and the widths belong to exactly `shown`.
        boardState.levelScore = shown;
        boardState.shownScore = shown;
        board->updateScore();
        std::vector<int> w;
        for (engine::Sprite* s : board->starBarSegments) w.push_back(static_cast<int>(s->getTextureRect().size.width));
        return w;
    }
    // Counts direct children of the board at z 30. The combo banner sits at that z too, so compare
    // counts taken before and after a step rather than reading one as a number of bursts.
    size_t bursts() const {
        size_t n = 0;
        for (engine::Node* c : board->getChildren()) n += c->getLocalZOrder() == 30 ? 1 : 0;
        return n;
    }
};

// The two halves depend on each other: the second count-up starts from the 10 the first one left
// on the label.
TEST_F(BoardScoreTest, CountUpSteps) {
    // A single ball's points after the label caught up: shown on the next tick.
    board->addScore(10);
    EXPECT_EQ(boardState.scoreStep, 0);
    board->updateScore();
    EXPECT_EQ(boardState.shownScore, 10);
    EXPECT_EQ(board->scoreLabel->getString(), "10");

    // 100 at once: 3 a tick, the last step pulled back to the score.
    board->addScore(100);
    EXPECT_EQ(boardState.scoreStep, 3);
    int ticks = 0;
    int highest = 0;
    // The cap of 50 ends the loop if the label never settles on 110; the checks below then fail
    // instead of the test hanging.
    while (ticks < 50) {
        board->updateScore();
        ++ticks;
        highest = std::max(highest, boardState.shownScore);
        if (boardState.shownScore == 110) break;
    }
    EXPECT_EQ(boardState.shownScore, 110);
    // The label may run past the score for one tick: 10 + 34 * 3 = 112, then back to 110.
    EXPECT_LE(highest, 113);
    EXPECT_EQ(ticks, 35);  // 34 steps of 3 pass 110, the next tick pulls back
}

// The segments are 69, 60 and 60 wide, each filled over its own span. At 50 the first is 69 * 50 /
// 100 = 34.5, cut to 34; at 150 the second is 60 * 50 / 100 = 30. At 101 the second is still 0, as
// 0.6 is cut too.
TEST_F(BoardScoreTest, StarBarWidthsAtTheBoundaries) {
    const struct {
        int shown;
        std::vector<int> widths;
    } cases[] = {
        {0, {0, 0, 0}},     {50, {34, 0, 0}},    {100, {69, 0, 0}},   {101, {69, 0, 0}},   {150, {69, 30, 0}},
        {200, {69, 60, 0}}, {250, {69, 60, 30}}, {300, {69, 60, 60}}, {900, {69, 60, 60}},
    };
    for (const auto& c : cases) EXPECT_EQ(barAt(c.shown), c.widths) << c.shown;
    EXPECT_TRUE(loggedLine("numo = 50"));
}

// Thresholds of 0, equal or falling ones never divide by zero: such a span is full.
TEST_F(BoardScoreTest, StarBarWithDegenerateThresholds) {
    // With 100, 100, 300, the empty second span is still 0 at 100 and full at 200, where the third
    // is 60 * 100 / 200 = 30. In the last case 23 is 69 * 100 / 300, the width for a score of 100,
    // the last threshold; 150 would give 34.
    const struct {
        int t0, t1, t2, shown;
        std::vector<int> widths;
    } cases[] = {
        {0, 200, 300, 0, {69, 0, 0}},   {100, 100, 300, 100, {69, 0, 0}},  {100, 100, 300, 200, {69, 60, 30}},
        {100, 50, 300, 80, {55, 0, 0}}, {100, 300, 300, 300, {69, 60, 0}}, {300, 200, 100, 150, {23, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Empties the segments at their left edges, 0, 69 and 69 + 60 = 129, so that a width left
        // by the previous case cannot pass for the result of this one.
        board->starBarSegments[0]->setTextureRect(engine::Rect(0.f, 0.f, 0.f, 29.f));
        board->starBarSegments[1]->setTextureRect(engine::Rect(69.f, 0.f, 0.f, 29.f));
        board->starBarSegments[2]->setTextureRect(engine::Rect(129.f, 0.f, 0.f, 29.f));
        setThresholds(c.t0, c.t1, c.t2);
        const std::vector<int> w = barAt(c.shown);
        EXPECT_EQ(w, c.widths);
        const int full[3] = {69, 60, 60};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(w[static_cast<size_t>(i)], 0);
            EXPECT_LE(w[static_cast<size_t>(i)], full[i]);
        }
    }
}

TEST_F(BoardScoreTest, TwoThresholdsPassedInOneStepBurstTogether) {
    board->addScore(250);
    // Overrides the step addScore chose. A shown score of 200 equals the second threshold, and
    // equality is enough to reach a star.
    boardState.scoreStep = 200;  // one step from 0 to 200
    const size_t before = bursts();
    board->updateScore();
    EXPECT_EQ(boardState.starReached[0], 1);
    EXPECT_EQ(boardState.starReached[1], 1);
    EXPECT_EQ(boardState.starReached[2], 0);
    // Each burst is a star and ten to twelve sparks on the board at z 30.
    EXPECT_GE(bursts() - before, 2u * 11u);
    const size_t after = bursts();
    // With a step of 0 the label goes straight to the score in one tick. No frames run in between,
    // so no spark can expire and hide a new burst from the count.
    boardState.scoreStep = 0;
    board->updateScore();  // on to 250: the reached stars do not burst again
    EXPECT_EQ(bursts(), after);
}

TEST_F(BoardScoreTest, ComboBanner) {
    // 9 and 10 are the two sides of the change to two digits, where the number moves left from -32
    // to -49.
    for (int combo : {3, 9, 10, 12}) {
        boardState.comboCount = combo;
        board->createHitMagic();
        // No frame has run since the call, so the banner is still at x 612, right of the 480 wide
        // screen; that position tells it from other nodes at z 30.
        engine::Node* banner = nullptr;
        for (engine::Node* c : board->getChildren())
            if (c->getLocalZOrder() == 30 && c->getPositionX() == 612.f) banner = c;
        ASSERT_NE(banner, nullptr);
        engine::LabelAtlas* number = nullptr;
        for (engine::Node* c : banner->getChildren())
            if (auto* l = dynamic_cast<engine::LabelAtlas*>(c)) number = l;
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(combo));
        EXPECT_FLOAT_EQ(number->getPositionX(), combo > 9 ? -49.f : -32.f);
        // Without this the next round could pick up the old banner, which matches the same z and
        // x.
        banner->removeFromParent();
    }
    frames(90);
}

TEST_F(BoardScoreTest, ComboMagicStartsAndStopsItsLoop) {
    // Taken before the start, because createMapMagic overwrites the field with the id of the loop.
    const unsigned warmUp = static_cast<unsigned>(boardState.magicLoopId);
    board->createMapMagic();
    const unsigned id = static_cast<unsigned>(boardState.magicLoopId);
    EXPECT_NE(id, warmUp);  // the id of the looped play, not of the warm-up
    EXPECT_TRUE(rt().audio().isEffectLive(id));
    EXPECT_EQ(rt().audio().effectFile(id).find("game_fanbei_fire.ogg") != std::string::npos, true);
    EXPECT_EQ(soundsPlayed("game_double.ogg"), 1u);
    EXPECT_TRUE(board->magicRunning);
    frames(20);
    EXPECT_GE(board->comboSparkles.size(), 6u);  // sparkles and the five streaks of the second tick
    EXPECT_GT(board->backgroundLayer->getChildByTag(1)->getOpacity(), 0);

    board->stopMapMagic();
    EXPECT_FALSE(board->magicRunning);
    EXPECT_FALSE(rt().audio().isEffectLive(id));
    EXPECT_TRUE(board->comboSparkles.empty());
    EXPECT_EQ(board->backgroundLayer->getChildByTag(1)->getOpacity(), 0);
    EXPECT_EQ(board->backgroundLayer->getChildByTag(2)->getOpacity(), 0);
    EXPECT_FLOAT_EQ(board->getChildByTag(8)->getScale(), 0.f);
    // Counted after the stop. The same 20 frames that gave at least six sparkles above must now
    // add no child.
    const size_t streaks = board->backgroundLayer->getChildByTag(2)->getChildrenCount();
    frames(20);
    EXPECT_EQ(board->backgroundLayer->getChildByTag(2)->getChildrenCount(), streaks);  // no new sparkles
}

TEST_F(BoardScoreTest, ComboMagicLoopStopsWithTheResult) {
    boardState.scoreThresholds[0] = 0;
    board->createMapMagic();
    // Kept in a local, so the check follows this very play whatever the field holds after
    // showFinish.
    const unsigned id = static_cast<unsigned>(boardState.magicLoopId);
    board->showFinish();
    EXPECT_FALSE(rt().audio().isEffectLive(id));
}

TEST_F(BoardScoreTest, PraiseLevelsAndPlace) {
    // The expected levels match (n - 5) / 2 in whole numbers, held at 4: 8 gives 1, 13 gives 4,
    // and 40 stays at 4.
    const struct {
        int n, level;
    } levels[] = {{5, 0}, {6, 0}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}, {40, 4}};
    for (const auto& c : levels) EXPECT_EQ(testQiu::praiseLevel(c.n), c.level) << c.n;

    // Arguments are the wanted centre and the picture's width. On a 480 wide screen a width of 200
    // keeps the centre within 100 to 380, so 450 becomes 380 and 20 becomes 100.
    EXPECT_FLOAT_EQ(testQiu::praiseX(240.f, 200.f), 240.f);
    EXPECT_FLOAT_EQ(testQiu::praiseX(450.f, 200.f), 380.f);
    EXPECT_FLOAT_EQ(testQiu::praiseX(20.f, 200.f), 100.f);
    EXPECT_FLOAT_EQ(testQiu::praiseX(100.f, 200.f), 100.f);

    const size_t before = board->boardLayer->getChildrenCount();
    // Four is one below the smallest praised group, so no node may be added.
    board->createMagicText(4, 240.f, 400.f);
    EXPECT_EQ(board->boardLayer->getChildrenCount(), before);
    // x 470 is close enough to the right edge that the word has to be moved in to fit.
    board->createMagicText(11, 470.f, 400.f);
    EXPECT_EQ(soundsPlayed("game_great.mp3"), 1u);
    engine::Node* word = nullptr;
    for (engine::Node* c : board->boardLayer->getChildren())
        if (c->getLocalZOrder() == 99) word = c;
    ASSERT_NE(word, nullptr);
    const float half = word->getContentSize().width / 2.f;
    EXPECT_LE(word->getPositionX() + half, 480.f + 1e-3f);
    EXPECT_GE(word->getPositionX() - half, -1e-3f);
    bool shine = false;
    for (engine::Node* c : word->getChildren()) shine = shine || dynamic_cast<engine::ClippingNode*>(c) != nullptr;
    EXPECT_TRUE(shine);
    frames(90);
    // After 90 frames `word` may point to a destroyed node, so it is only compared here, never
    // dereferenced.
    for (engine::Node* c : board->boardLayer->getChildren()) EXPECT_NE(c, word);  // gone by itself
}

}  // namespace
