// A level of our pack played by the real program with scripted shots: the
// log shows every landing, one of them drops part of the cluster, and the
// dropped balls fall down into the buckets.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

using testsupport::changedPixels;
using testsupport::hasLineLike;
using testsupport::runBubble;
using testsupport::TempDir;

// Ten shots straight up or slightly to a side, 45 frames apart, from frame 150
// (the READY intro is over by then).
std::string shotScript() {
    // Each x gives a press, a move two frames later and a release two after that: the first shot
    // is down at 150, moves at 152 and is up at 154, the second starts at 195.
    std::string script;
    const int xs[] = {240, 200, 280, 160, 320, 240, 120, 360, 240, 200};
    int frame = 150;
    for (int x : xs) {
        // One shot's three lines take 57 characters with three-digit numbers, so 96 holds them;
        // snprintf would cut a longer text short and spoil the script.
        char line[96];
        std::snprintf(line, sizeof line, "%d down 0 %d 600\n%d move 0 %d 602\n%d up 0 %d 602\n", frame, x, frame + 2, x,
                      frame + 4, x);
        script += line;
        frame += 45;
    }
    return script;
}

TEST(BoardPlay, ScriptedShotsLandPopDropAndFillTheBuckets) {
    TempDir dir;
    testsupport::writeFile(dir.file("shots.txt"), shotScript());
    const std::string log = dir.file("log.txt");
    // The 420 frames cover six releases, at 154, 199 and so on to 379; the seventh would come at
    // 424. The picture at 280 is taken before the fourth press at 285, the one at 385 just after
    // the sixth release, so changing the shot spacing means moving both.
    const testsupport::ProgramRun run = runBubble({"--headless",
                                                   "--scene",
                                                   "testQiu",
                                                   "--level",
                                                   "10",
                                                   "--input",
                                                   dir.file("shots.txt"),
                                                   "--frames",
                                                   "420",
                                                   "--seed",
                                                   "20",
                                                   "--clock",
                                                   "1700000000",
                                                   "--data-dir",
                                                   dir.path(),
                                                   "--log",
                                                   log,
                                                   "--screenshot",
                                                   "280:" + dir.file("before.png"),
                                                   "--screenshot",
                                                   "385:" + dir.file("falling.png")});
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string text = testsupport::readFile(log);
    // "over num = DROPPED   GROUP" once per landing.
    const std::string key = "over num = ";
    int landings = 0, dropped = 0, popped = 0;
    // Searching again from at + 1 steps past the current match, so each landing is counted once. A
    // line "over num = 4   3" adds one landing, four dropped balls and one pop, while "0   2" adds
    // a landing alone.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        int drops = 0, group = 0;
        ASSERT_EQ(std::sscanf(text.c_str() + at + key.size(), "%d %d", &drops, &group), 2);
        ++landings;
        dropped += drops;
        if (group >= 3) ++popped;
    }
    // Five is one less than the shots released within the run, as the last may still be flying
    // when it ends.
    EXPECT_GE(landings, 5) << text;
    EXPECT_GE(popped, 1);
    EXPECT_GT(dropped, 0) << "no landing dropped a ball";
    EXPECT_TRUE(hasLineLike(text, "now hitNum = {}"));

    engine::Image before, falling;
    // Both pictures must load before their pixels are compared, hence ASSERT rather than EXPECT.
    ASSERT_TRUE(before.initWithImageFile(dir.file("before.png")));
    ASSERT_TRUE(falling.initWithImageFile(dir.file("falling.png")));
    EXPECT_GT(changedPixels(before, falling, 0, 40, before.getWidth(), 125), 500)
        << "no ball is seen falling into the buckets";
}

}  // namespace
