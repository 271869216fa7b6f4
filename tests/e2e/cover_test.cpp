// The cover screen in the real program: the start button, the back key and
// a screenshot.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::hasLine;
using testsupport::runBubble;
using testsupport::TempDir;

// The run gives no --scene, so it begins on the cover. The touch at (240, 110) is the spot the
// screenshot test below samples as the start button, and the log line proves the tap changed the
// screen.
TEST(CoverRun, PressingStartLeadsToTheLevelMap) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), "60 down 0 240 110\n61 up 0 240 110\n");
    auto run = runBubble({"--headless", "--frames", "200", "--data-dir", dir.path(), "--input", dir.file("in.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map")) << run.output;
}

TEST(CoverRun, BackKeyReachesTheHostsExitConfirmation) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), "30 key back\n");
    // Both runs share one input script and one folder and differ in the host's answer. This one is
    // given no showExit value, so the confirmation is answered no and the program runs out its 60
    // frames.
    auto stay = runBubble({"--headless", "--frames", "60", "--data-dir", dir.path(), "--input", dir.file("in.txt")});
    ASSERT_EQ(stay.status, 0) << stay.output;
    EXPECT_TRUE(hasLine(stay.output, "desktop host: showExit")) << stay.output;
    EXPECT_TRUE(hasLine(stay.output, "desktop host: exit confirmation (headless) answered no"));

    // Answered yes, the program ends at once: the frame-500 screenshot is never taken.
    auto quit = runBubble({"--headless", "--frames", "600", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                           "--host", "showExit=true", "--screenshot", "500:" + dir.file("late.png")});
    // The zero status matters for the next checks: a crash would leave no late picture either.
    ASSERT_EQ(quit.status, 0) << quit.output;
    EXPECT_TRUE(hasLine(quit.output, "desktop host: exit confirmation (headless) answered yes")) << quit.output;
    EXPECT_FALSE(std::ifstream(dir.file("late.png")).good());
}

TEST(CoverRun, ScreenshotAtFrame15ShowsTheBackgroundAndTheStartButton) {
    TempDir dir;
    auto run = runBubble(
        {"--headless", "--frames", "20", "--data-dir", dir.path(), "--screenshot", "15:" + dir.file("cover.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.file("cover.png"))) << run.output;
    ASSERT_EQ(shot.getWidth(), 480);
    ASSERT_EQ(shot.getHeight(), 800);
    // Design y is counted from the bottom, picture rows from the top.
    engine::Color4B background = shot.pixelAt(240, 800 - 300);
    // Script taps and this sample use the same design point; counted from the top it is row 800 -
    // 110 = 690.
    engine::Color4B start = shot.pixelAt(240, 800 - 110);
    engine::Color4B kefu = shot.pixelAt(60, 800 - 740);
    EXPECT_FALSE(background.r == 0 && background.g == 0 && background.b == 0);  // a picture, not black
    // The colours are compared with the background, not with fixed values, so new artwork passes
    // as long as button and background differ here.
    EXPECT_FALSE(start == background);
    EXPECT_FALSE(kefu == background);
}
