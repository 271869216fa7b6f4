// Every level of our pack, played by seeded random shots, ends: in the result
// dialog (the goal met) or in the fail panel (shots gone, or the cluster down
// on the launcher). No level may be left in a state that never ends.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Classes/board/newGameFinish.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/fixtures/PackBoardFixture.h"

namespace {

using testQiuState::boardState;

// Each level from its start with no item owned: no continue page.
class PackPlay : public PackBoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PackPlay, SeededRandomShotsEndTheLevel) {
    const int level = GetParam();
    ASSERT_NE(startLevel(level), nullptr);

    std::mt19937 shots(static_cast<unsigned>(1000 + level));
    std::uniform_real_distribution<float> x(30.f, 450.f), y(420.f, 700.f);
    frames(150);  // the READY intro
    int frame = 150;
    const int limit = 12000;
    while (board->resultDialog->getParent() != board && frame < limit) {
        const engine::Vec2 at(x(shots), y(shots));
        press(at);
        frames(2);
        move(engine::Vec2(at.x, at.y + 2.f));
        frames(2);
        release(engine::Vec2(at.x, at.y + 2.f));
        frames(32);
        frame += 36;
    }
    ASSERT_EQ(board->resultDialog->getParent(), board)
        << "level " << level << " has not ended after " << limit << " frames: finish state " << boardState.finishState
        << ", shots " << boardState.shotsLeft << ", balls " << board->gridBalls.size();
    const bool won = board->resultDialog->scoreLabel != nullptr;
    const bool lost = loggedLine("gameover!");
    EXPECT_TRUE(won || lost);
    if (won) {
        EXPECT_GT(zulConst::getStarNum(level), 0);
    } else {
        EXPECT_EQ(zulConst::getStarNum(level), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OurPack, PackPlay, ::testing::Range(0, 60));

}  // namespace
