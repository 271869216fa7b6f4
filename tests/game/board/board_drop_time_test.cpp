// How long a real drop takes: a full cluster released from the board falls
// between the pillars into the buckets. The pillars give back 0.6 of a
// ball's speed, so balls lose height at every pillar hit and settle into the
// buckets within a few seconds; with lossless pillars they bounced back over
// the cluster for up to half a minute and held up the end of a level.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fixtures/BoardFixture.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

using BoardDropTimeTest = BoardFixture;

TEST_F(BoardDropTimeTest, DroppedClustersReachTheBucketsWithinAFewSeconds) {
    int longest = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        rt().random().reseed(seed);
        // Eight full rows, the lowest at y 376: no anchor holds them.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 11 - row % 2; ++col) put(row, col, (row + col + static_cast<int>(seed)) % 5);
        board->checkOverAllBallDown();
        ASSERT_GE(board->fallingBalls.size(), 80u);
        int frame = 0;
        while (!board->fallingBalls.empty() && frame < 60 * 30) {
            frames(1);
            ++frame;
        }
        ASSERT_TRUE(board->fallingBalls.empty()) << "balls still falling after 30 s";
        longest = std::max(longest, frame);
        kept.clear();
    }
    // Over 60 seeds the longest drop took 303 frames, about 5 s (docs/ARCHITECTURE.md).
    RecordProperty("longest_drop_frames", longest);
    EXPECT_LE(longest, 60 * 6) << "the longest drop took " << longest << " frames";
}
