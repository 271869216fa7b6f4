// Every screen of the game entered on its own with --scene in the real
// program: each draws a picture (not one flat colour). From the earlier map a
// tap on a level and on the start dialog's button starts the earlier board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "desktop/Program.h"
#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::runBubble;
using testsupport::TempDir;

// The frame to look at: once the screen's opening (clouds parting, pictures
// popping in) is over.
int frameFor(const std::string& name) {
    if (name == "myGameStart") return 200;
    if (name == "drawChooseMap") return 120;
    return 60;
}

// The number of distinct colours in a sample grid of the picture.
size_t distinctColours(const engine::Image& shot) {
    std::set<unsigned> seen;
    for (int y = 0; y < shot.getHeight(); y += 8)
        for (int x = 0; x < shot.getWidth(); x += 8) {
            engine::Color4B c = shot.pixelAt(x, y);
            seen.insert(unsigned(c.r) << 24 | unsigned(c.g) << 16 | unsigned(c.b) << 8 | c.a);
        }
    return seen.size();
}

class SceneRun : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneRun, EnteredByNameItDrawsItsScreen) {
    const std::string name = GetParam();
    TempDir dir;
    const int frame = frameFor(name);
    const std::string file = dir.file(name + ".png");
    auto run = runBubble({"--headless", "--frames", std::to_string(frame + 1), "--data-dir", dir.path(), "--scene",
                          name, "--screenshot", std::to_string(frame) + ":" + file});
    ASSERT_EQ(run.status, 0) << run.output;
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(file)) << run.output;
    ASSERT_EQ(shot.getWidth(), 480);
    ASSERT_EQ(shot.getHeight(), 800);
    EXPECT_GT(distinctColours(shot), 8u) << name << " draws a flat picture";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneRun, ::testing::ValuesIn(desktop::sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(SceneTable, HoldsEveryScreenOfTheGame) {
    const std::vector<std::string> names = desktop::sceneNames();
    for (const char* expected : {"newGameFengmian", "Loading", "qzqidong", "testQiu", "newDrawChooseMap", "inGame",
                                 "drawChooseMap", "drawReady", "myGameStart", "TemplateScene", "testMy", "testQiuMode"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    auto run = runBubble({"--headless", "--frames", "1", "--scene", "noSuchScreen"});
    EXPECT_EQ(run.status, 2);
}

TEST(EarlierMapRun, ATapOnALevelAndOnStartOpensTheEarlierBoard) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"),
                           "100 down 0 218 230\n101 up 0 218 230\n"    // level 2
                           "130 down 0 240 185\n131 up 0 240 185\n");  // the dialog's start button
    auto run = runBubble({"--headless", "--frames", "260", "--data-dir", dir.path(), "--scene", "drawChooseMap",
                          "--input", dir.file("in.txt"), "--screenshot", "125:" + dir.file("dialog.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "choosegate 1")) << run.output;
    EXPECT_TRUE(hasLine(run.output, "in set gate 1")) << run.output;
    // The earlier board loads the level.
    EXPECT_TRUE(hasLineLike(run.output, "gamePopNum = {}")) << run.output;
    engine::Image dialog;
    ASSERT_TRUE(dialog.initWithImageFile(dir.file("dialog.png")));
    EXPECT_GT(distinctColours(dialog), 8u);
}

}  // namespace
