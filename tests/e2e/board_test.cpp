// The board run by the real program: several levels of our pack start,
// draw the cluster, the launcher and the ready balls, and exit cleanly.
#include <gtest/gtest.h>

#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::coloursInRows;
using testsupport::hasLineLike;
using testsupport::runBubble;
using testsupport::TempDir;

TEST(BoardProgram, LevelsOfThePackShowTheirBoard) {
    for (const char* level : {"0", "9", "21", "40", "59"}) {
        SCOPED_TRACE(level);
        TempDir dir;
        const std::string shot = dir.file("board.png");
        auto run = runBubble({"--headless", "--scene", "testQiu", "--level", level, "--frames", "200", "--screenshot",
                              "150:" + shot, "--data-dir", dir.path(), "--seed", "5", "--log", dir.file("log.txt")});
        ASSERT_EQ(run.status, 0) << run.output;

        const std::string log = testsupport::readFile(dir.file("log.txt"));
        EXPECT_TRUE(hasLineLike(log, "initIndex = {}")) << "the level's cells were read";
        EXPECT_EQ(log.find("Assert failed"), std::string::npos) << log;  // a fragment: no assert of any kind

        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        ASSERT_EQ(image.getWidth(), 480);
        ASSERT_EQ(image.getHeight(), 800);
        // The cluster in the upper half and the launcher with its balls near
        // the bottom (rows counted from the top) are drawn, not a flat fill.
        EXPECT_GT(coloursInRows(image, 100, 400), 20u);
        EXPECT_GT(coloursInRows(image, 540, 640), 20u);
    }
}
