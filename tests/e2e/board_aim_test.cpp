// Aiming in the real program: after the READY intro a scripted finger shows
// the dotted aim line from the launcher towards it, and lifting it fires one
// ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::countLines;
using testsupport::countLinesLike;
using testsupport::readFile;
using testsupport::runBubble;
using testsupport::TempDir;

TEST(BoardAimProgram, AFingerAfterTheIntroShowsTheAimLineAndALiftFiresOnce) {
    // Two runs of the same level and seed, one with a finger at (300, 600)
    // from frame 150 (the intro is over at 132) and lifted at frame 175.
    TempDir dir;
    testsupport::writeFile(dir.file("input.txt"), "150 down 0 300 600\n175 up 0 300 600\n");
    const std::string withFinger = dir.file("aim.png");
    const std::string without = dir.file("plain.png");
    auto aimed = runBubble({"--headless", "--scene", "testQiu", "--level", "9", "--frames", "200", "--seed", "5",
                            "--input", dir.file("input.txt"), "--screenshot", "170:" + withFinger, "--data-dir",
                            dir.file("d1"), "--log", dir.file("aim.log")});
    ASSERT_EQ(aimed.status, 0) << aimed.output;
    auto plain = runBubble({"--headless", "--scene", "testQiu", "--level", "9", "--frames", "200", "--seed", "5",
                            "--screenshot", "170:" + without, "--data-dir", dir.file("d2")});
    ASSERT_EQ(plain.status, 0) << plain.output;

    const std::string log = readFile(dir.file("aim.log"));
    EXPECT_EQ(countLines(log, "hit!!!5"), 1u) << log;
    EXPECT_EQ(countLinesLike(log, "sprite_r  = {}"), 1u) << log;

    engine::Image a, b;
    ASSERT_TRUE(a.initWithImageFile(withFinger));
    ASSERT_TRUE(b.initWithImageFile(without));
    ASSERT_EQ(a.getWidth(), b.getWidth());
    ASSERT_EQ(a.getHeight(), b.getHeight());

    // Everything that differs lies on the line from the launcher (240, 249)
    // towards the finger; rows of the picture count from the top.
    const double dx = 60.0, dy = 351.0, len = std::hypot(dx, dy);
    size_t changed = 0, offLine = 0;
    int lowest = 800, highest = 0;
    for (int row = 0; row < a.getHeight(); ++row) {
        for (int x = 0; x < a.getWidth(); ++x) {
            const engine::Color4B p = a.pixelAt(x, row), q = b.pixelAt(x, row);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            ++changed;
            const double y = 800.0 - row;
            const double off = std::fabs((x - 240.0) * dy - (y - 249.0) * dx) / len;
            if (off > 10.0) ++offLine;
            lowest = std::min(lowest, static_cast<int>(y));
            highest = std::max(highest, static_cast<int>(y));
        }
    }
    EXPECT_GT(changed, 40u) << "no aim dots drawn";
    EXPECT_EQ(offLine, 0u);
    EXPECT_GT(highest - lowest, 60) << "the dots should run some way up the line";
    EXPECT_GE(lowest, 249 - 10);
}
