// The reload after a shot: the next ball moves into the launcher for 0.1 s,
// and a swap pressed in that moment must not leave the launcher empty. On
// every level of our pack, a shot followed by a swap 0 to 6 frames later
// leaves one ball in the launcher and one in the next slot.
#include <gtest/gtest.h>

#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "game/fixtures/PackBoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class BoardReload : public PackBoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BoardReload, ASwapDuringTheReloadLeavesTheLauncherLoaded) {
    const int level = GetParam();
    ASSERT_NE(startLevel(level), nullptr);
    playIntoLevel();
    ASSERT_EQ(boardState.tutorialLevel, 0) << "level " << level << ": the tutorial did not end";

    // Aims spread over the board, so that the landed shots do not pile up
    // towards the launcher.
    const float aimX[7] = {60.f, 420.f, 150.f, 330.f, 100.f, 380.f, 240.f};
    for (int gap = 0; gap <= 6; ++gap) {
        const Vec2 aim(aimX[gap], 700.f);
        if (boardState.finishState != 0 || boardState.shotsLeft < 3 || ended()) break;
        SCOPED_TRACE(testing::Message() << "level " << level << ", swap " << gap << " frames after the shot");
        ASSERT_EQ(ballsOn(testQiu::shooterSlot), 1);
        const int shots = boardState.shotsLeft;

        press(aim);
        press(kSwapButton, 1);  // a second finger on the swap button
        frames(2);
        release(aim);
        if (gap == 0) {
            release(kSwapButton, 1);  // lifted in the same frame, after the shot
            frames(1);
        } else {
            frames(gap);
            release(kSwapButton, 1);
            frames(1);
        }
        ASSERT_EQ(boardState.shotsLeft, shots - 1) << "the shot was not fired";
        frames(40);  // the reload is long over; the shot has landed

        if (boardState.finishState != 0 || ended()) break;
        EXPECT_EQ(ballsOn(testQiu::shooterSlot), 1);
        EXPECT_EQ(ballsOn(testQiu::nextSlot), boardState.shotsLeft > 1 ? 1 : 0);
        EXPECT_EQ(board->readyBalls.size(), boardState.shotsLeft > 1 ? 2u : 1u);
        EXPECT_FALSE(board->isReloading());
    }
}

INSTANTIATE_TEST_SUITE_P(OurPack, BoardReload, ::testing::Range(0, PackBoardFixture::kLevels));

}  // namespace
