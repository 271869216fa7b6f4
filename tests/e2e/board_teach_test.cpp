// The real program on the first level: the item tutorial comes up when the
// READY intro ends, dims the board and is taken away by a tap that fires
// nothing; the critters of the mapType-1 levels hop in the background.
#include <gtest/gtest.h>

#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

using testsupport::brightness;
using testsupport::count;
using testsupport::countLines;
using testsupport::loadShot;
using testsupport::runBubble;
using testsupport::TempDir;

TEST(BoardTutorialProgram, LevelOneShowsItsItemTutorialAfterReadyAndATapTakesItAway) {
    TempDir dir;
    testsupport::writeFile(dir.file("tap.txt"), "160 down 0 240 600\n162 up 0 240 600\n");
    const std::string log = dir.file("log.txt");
    auto run = runBubble({"--headless",
                          "--scene",
                          "testQiu",
                          "--level",
                          "0",
                          "--frames",
                          "200",
                          "--seed",
                          "3",
                          "--input",
                          dir.file("tap.txt"),
                          "--data-dir",
                          dir.path(),
                          "--log",
                          log,
                          "--screenshot",
                          "120:" + dir.file("ready.png"),
                          "--screenshot",
                          "150:" + dir.file("tutorial.png"),
                          "--screenshot",
                          "190:" + dir.file("after.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = testsupport::readFile(log);
    EXPECT_EQ(countLines(text, "init teach"), 1u) << text;
    EXPECT_EQ(countLines(text, "inits "), 4u);
    EXPECT_EQ(countLines(text, "teach_click2 = 1"), 1u);
    EXPECT_EQ(countLines(text, "click this"), 1u);
    // The tap only took the tutorial away: it aimed and fired nothing.
    EXPECT_EQ(count(text, "hit!!!"), 0u) << text;  // a fragment: no hit line of any kind
    EXPECT_EQ(text.find("Missing sprite frame: xiaoshou"), std::string::npos);

    const engine::Image tutorial = loadShot(dir.file("tutorial.png")), after = loadShot(dir.file("after.png"));
    // The board above the launcher is dimmed while the tutorial is up.
    EXPECT_LT(brightness(tutorial, 0, 420, 480, 780), brightness(after, 0, 420, 480, 780) * 0.75);
    // The note and the item copies stand at the bottom, over the buckets.
    EXPECT_GT(brightness(tutorial, 60, 90, 420, 130), brightness(after, 60, 90, 420, 130) * 1.1);
}

TEST(BoardTutorialProgram, ALevelOfMapTypeOneHasItsFourCrittersHopping) {
    struct Case {
        const char* level;
        size_t critters;
    } cases[] = {{"10", 4}, {"25", 0}};  // map types 1 and 2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        const std::string log = dir.file("log.txt");
        auto run = runBubble({"--headless", "--scene", "testQiu", "--level", c.level, "--frames", "40", "--seed", "3",
                              "--data-dir", dir.path(), "--log", log, "--screenshot", "30:" + dir.file("board.png")});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string text = testsupport::readFile(log);
        // Each critter logs its first hop as it is made ("in SECONDS").
        size_t hops = 0;
        for (size_t at = text.find("\nin "); at != std::string::npos; at = text.find("\nin ", at + 1))
            hops += text[at + 4] >= '0' && text[at + 4] <= '9' ? 1 : 0;
        EXPECT_EQ(hops, c.critters) << text;
        EXPECT_EQ(text.find("Missing sprite frame: hd_"), std::string::npos);
        loadShot(dir.file("board.png"));
    }
}

}  // namespace
