// The earlier board run by the real program: levels of our pack show their
// grid, HUD and shooters after the intro, and the play tick runs; a tutorial
// level waits behind its card.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"

using testsupport::runBubble;
using testsupport::TempDir;

namespace {

size_t coloursInRows(const engine::Image& image, int firstRow, int lastRow) {
    std::set<uint32_t> seen;
    const auto& px = image.getData();
    for (int y = firstRow; y <= lastRow && y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); x += 2) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.getWidth()) + static_cast<size_t>(x)) * 4;
            seen.insert(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 | px[i + 2]);
        }
    }
    return seen.size();
}

}  // namespace

TEST(EarlierBoardProgram, LevelsShowTheirBoardAfterTheIntro) {
    for (const char* level : {"5", "12", "21", "40"}) {
        SCOPED_TRACE(level);
        TempDir dir;
        const std::string shot = dir.file("board.png");
        auto run = runBubble({"--headless", "--scene", "inGame", "--level", level, "--frames", "330",
                              "--screenshot", "320:" + shot, "--data-dir", dir.path(), "--seed", "5", "--log",
                              dir.file("log.txt")});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string log = testsupport::readFile(dir.file("log.txt"));
        EXPECT_NE(log.find("gamePopNum = 600"), std::string::npos);
        EXPECT_NE(log.find("add Index = 0 "), std::string::npos) << "the level's balls were placed";
        EXPECT_NE(log.find("bubble_moveSpeed_now = "), std::string::npos) << "play began after the intro";
        EXPECT_EQ(log.find("Assert failed"), std::string::npos);
        EXPECT_EQ(log.find("Missing picture: map/n_map_"), std::string::npos) << "the HUD has its pictures";

        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        ASSERT_EQ(image.getWidth(), 480);
        ASSERT_EQ(image.getHeight(), 800);
        EXPECT_GT(coloursInRows(image, 0, 50), 20u) << "the HUD";
        EXPECT_GT(coloursInRows(image, 250, 450), 20u) << "the grid";
        EXPECT_GT(coloursInRows(image, 700, 790), 20u) << "the shooters and magic buttons";
    }
}

TEST(EarlierBoardProgram, ATutorialLevelWaitsBehindItsCard) {
    TempDir dir;
    auto run = runBubble({"--headless", "--scene", "inGame", "--level", "3", "--frames", "400", "--data-dir",
                          dir.path(), "--seed", "5", "--log", dir.file("log.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = testsupport::readFile(dir.file("log.txt"));
    EXPECT_NE(log.find("add Index = 0 "), std::string::npos);
    EXPECT_EQ(log.find("bubble_moveSpeed_now = "), std::string::npos) << "nothing moves before OK is pressed";
}
