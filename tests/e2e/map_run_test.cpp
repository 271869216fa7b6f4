// The level map in the real program: the chain from the cover through the map
// and its start dialog to the board, the refill driven by --clock, the back
// key on the map.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::changedShare;
using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::kCoverStartTap;
using testsupport::kSettingsTable;
using testsupport::runBubble;
using testsupport::samePixel;
using testsupport::settingsRows;
using testsupport::TempDir;

namespace {

// After the cover start (the map comes at frame 160): level 1's node at frame
// 200 and the dialog's start button at frame 250.
const char* const kLevel1 = "200 down 0 189 24\n201 up 0 189 24\n250 down 0 240 207\n251 up 0 240 207\n";

}  // namespace

TEST(MapRun, CoverMapStartDialogLoadingAndBoard) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), std::string(kCoverStartTap) + kLevel1);
    auto run =
        runBubble({"--headless", "--frames", "950", "--seed", "1", "--clock", "1800000000", "--data-dir", dir.path(),
                   "--input", dir.file("in.txt"), "--screenshot", "199:" + dir.file("map.png"), "--screenshot",
                   "245:" + dir.file("dialog.png"), "--screenshot", "940:" + dir.file("board.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map")) << run.output;
    EXPECT_TRUE(hasLine(run.output, "in set gate 0"));
    EXPECT_TRUE(hasLine(run.output, "Loading: board scene made at tick 360"));
    auto store = settingsRows(dir.file("settings.sqlite3"));
    EXPECT_EQ(store["life"], "4");
    // The life was spent about four seconds after the start (250 frames).
    ASSERT_FALSE(store["time"].empty());
    const long long spent = std::stoll(store["time"]);
    EXPECT_GE(spent, 1800000004LL);
    EXPECT_LE(spent, 1800000005LL);

    engine::Image map, dialog, board;
    ASSERT_TRUE(map.initWithImageFile(dir.file("map.png")));
    ASSERT_TRUE(dialog.initWithImageFile(dir.file("dialog.png")));
    ASSERT_TRUE(board.initWithImageFile(dir.file("board.png")));
    // The dialog's level number and start button over the map; then the board.
    EXPECT_FALSE(samePixel(map, dialog, 240, 207));
    EXPECT_FALSE(samePixel(map, dialog, 240, 700));
    EXPECT_FALSE(samePixel(dialog, board, 240, 207));
}

namespace {

// Level 1 of our pack (rows of pairs hanging from the anchors) won in 13
// shots with seed 1: the frame each is fired at, where it is aimed, and
// whether the two ready balls are swapped first (the swap button under the
// launcher, twelve frames before). tools/find_level1_shots.py finds them
// again when the game's timings or its use of the random source change.
struct Shot {
    int frame;
    float x, y;
    bool swap;
};
const Shot kLevel1Win[] = {
    {960, 255.5f, 499.5f, false},  {1040, 240.f, 500.f, false},   {1120, 320.f, 486.8f, false},
    {1200, 297.7f, 493.3f, false}, {1280, 138.3f, 478.4f, false}, {1372, 297.7f, 493.3f, true},
    {1452, 193.7f, 495.7f, false}, {1532, 193.7f, 495.7f, false}, {1612, 167.4f, 489.2f, false},
    {1704, 365.8f, 466.f, true},   {1796, 345.2f, 476.8f, true},  {1888, 375.8f, 459.9f, true},
    {1968, 330.9f, 482.9f, false},
};

std::string shots(const Shot* begin, const Shot* end) {
    std::string out;
    char line[96];
    for (const Shot* s = begin; s != end; ++s) {
        if (s->swap) {
            std::snprintf(line, sizeof line, "%d down 0 242 204\n%d up 0 242 204\n", s->frame - 12, s->frame - 11);
            out += line;
        }
        std::snprintf(line, sizeof line, "%d down 0 %.1f %.1f\n%d move 0 %.1f %.1f\n%d up 0 %.1f %.1f\n", s->frame,
                      s->x, s->y, s->frame + 2, s->x, s->y + 1.f, s->frame + 4, s->x, s->y + 1.f);
        out += line;
    }
    return out;
}

}  // namespace

TEST(MapRun, AWonLevelDropsItsStarsAndOpensTheNext) {
    TempDir dir;
    // Cover, map, level 1, its start dialog; the tap that takes the item
    // tutorial away after READY; the winning shots; the result dialog's OK at
    // frame 2220; on the map again, level 2 tapped once it has opened.
    const std::string input = std::string(kCoverStartTap) + kLevel1 + "890 down 0 240 600\n892 up 0 240 600\n" +
                              shots(std::begin(kLevel1Win), std::end(kLevel1Win)) +
                              "2220 down 0 240 165\n2222 up 0 240 165\n2700 down 0 293 80\n2701 up 0 293 80\n";
    testsupport::writeFile(dir.file("in.txt"), input);
    const std::string log = dir.file("log.txt");
    auto run =
        runBubble({"--headless", "--frames", "2760", "--seed", "1", "--clock", "1800000000", "--data-dir", dir.path(),
                   "--input", dir.file("in.txt"), "--log", log, "--screenshot", "2200:" + dir.file("result.png"),
                   "--screenshot", "2310:" + dir.file("before.png"), "--screenshot", "2650:" + dir.file("after.png")},
                  120);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = testsupport::readFile(log);
    EXPECT_TRUE(hasLine(text, "in set gate 0")) << text;
    EXPECT_TRUE(hasLine(text, "teach_click2 = 1"));
    EXPECT_TRUE(hasLine(text, "finish = 0   3"));
    EXPECT_FALSE(hasLine(text, "gameover!"));

    // Back on the map, centred on level 1: its three stars drop one by one,
    // the map glides towards level 2, which opens and can be tapped at once.
    const size_t back = text.find("newDrawChooseMap: entered the level map", text.find("finish = 0   3"));
    ASSERT_NE(back, std::string::npos) << text;
    const std::string after = text.substr(back);
    EXPECT_TRUE(hasLine(after, "in gate i = 0"));
    EXPECT_FALSE(hasLine(after, "in gate i = 1"));  // level 2 was locked when the map was built
    const size_t stars = after.find("\nin\ni  = 0\ni  = 1\ni  = 2\n");
    ASSERT_NE(stars, std::string::npos) << after;
    const size_t glide = after.find("\ny = ", stars);
    EXPECT_NE(glide, std::string::npos);
    EXPECT_NE(after.find("\nx = ", glide), std::string::npos);
    EXPECT_TRUE(hasLine(after, "in set gate 1"));

    auto store = settingsRows(dir.file("settings.sqlite3"));
    EXPECT_EQ(store["gate_star_0.png"], "3");
    EXPECT_EQ(store["gate_1.png"], "1");
    EXPECT_EQ(store["gate_2.png"], "0");
    EXPECT_EQ(store["life"], "5");  // one spent on the start, the first three-star win gives it back

    engine::Image result, before, afterShot;
    ASSERT_TRUE(result.initWithImageFile(dir.file("result.png")));
    ASSERT_TRUE(before.initWithImageFile(dir.file("before.png")));
    ASSERT_TRUE(afterShot.initWithImageFile(dir.file("after.png")));
    EXPECT_GT(changedShare(result, before, 60, 200, 420, 600), 0.5);  // the dialog is gone
    // Level 1's star slots (above its node at the bottom) are filled ...
    EXPECT_GT(changedShare(before, afterShot, 158, 48, 216, 64), 0.2);
    // ... level 2's locked frame has become an open one with its star slots ...
    EXPECT_GT(changedShare(before, afterShot, 276, 64, 310, 96), 0.2);
    EXPECT_GT(changedShare(before, afterShot, 262, 102, 322, 120), 0.1);
    // ... and level 3 is still locked.
    EXPECT_LT(changedShare(before, afterShot, 278, 168, 312, 200), 0.02);
}

TEST(MapRun, TheClockDrivesTheRefill) {
    TempDir dir;
    testsupport::runSql(dir.file("settings.sqlite3"),
                        std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('first', 1), ('life', 2), ('zuanshi', 9), ('gate_0.png', 1),"
                            "('time', 1800000000);");
    testsupport::writeFile(dir.file("in.txt"), kCoverStartTap);
    auto run = runBubble({"--headless", "--frames", "230", "--clock", "1800000650", "--data-dir", dir.path(), "--input",
                          dir.file("in.txt"), "--screenshot", "220:" + dir.file("timer.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    // 650 s: two lives back, the period moved on by 600 s, 4:09 to go (less
    // the frames the cover ran).
    auto store = settingsRows(dir.file("settings.sqlite3"));
    EXPECT_EQ(store["life"], "4");
    EXPECT_EQ(store["time"], "1800000600");
    EXPECT_TRUE(hasLine(run.output, "min = 4  second = 6")) << run.output;

    // The same store with full lives shows no timer.
    TempDir full;
    testsupport::runSql(full.file("settings.sqlite3"),
                        std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('first', 1), ('life', 5), ('zuanshi', 9), ('gate_0.png', 1),"
                            "('time', 1800000000);");
    testsupport::writeFile(full.file("in.txt"), kCoverStartTap);
    auto idle = runBubble({"--headless", "--frames", "230", "--clock", "1800000650", "--data-dir", full.path(),
                           "--input", full.file("in.txt"), "--screenshot", "220:" + full.file("timer.png")});
    ASSERT_EQ(idle.status, 0) << idle.output;
    EXPECT_FALSE(hasLineLike(idle.output, "min = {}  second = {}"));
    engine::Image withTimer, without;
    ASSERT_TRUE(withTimer.initWithImageFile(dir.file("timer.png")));
    ASSERT_TRUE(without.initWithImageFile(full.file("timer.png")));
    EXPECT_FALSE(samePixel(withTimer, without, 175, 734));  // the clock picture
}

TEST(MapRun, BackKeyOnTheMapAsksTheHostAndOpensTheExitPage) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), std::string(kCoverStartTap) + "200 key back\n");
    auto run =
        runBubble({"--headless", "--frames", "240", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                   "--screenshot", "199:" + dir.file("before.png"), "--screenshot", "230:" + dir.file("after.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "desktop host: showExit")) << run.output;
    engine::Image before, after;
    ASSERT_TRUE(before.initWithImageFile(dir.file("before.png")));
    ASSERT_TRUE(after.initWithImageFile(dir.file("after.png")));
    EXPECT_FALSE(samePixel(before, after, 240, 450));  // the page over the dimmed map
}

TEST(MapRun, TheMouseWheelZoomsTheMapAboutTheCursor) {
    TempDir dir;
    // Four notches in over level 1, then two out.
    testsupport::writeFile(dir.file("in.txt"),
                           std::string(kCoverStartTap) + "200 wheel 189 24 4\n220 wheel 189 24 -2\n");
    auto run =
        runBubble({"--headless", "--frames", "240", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                   "--screenshot", "199:" + dir.file("before.png"), "--screenshot", "210:" + dir.file("after.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t in = run.output.find("newtx = 680.000000");
    ASSERT_NE(in, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("newtx = 580.000000", in), std::string::npos);
    engine::Image before, after;
    ASSERT_TRUE(before.initWithImageFile(dir.file("before.png")));
    ASSERT_TRUE(after.initWithImageFile(dir.file("after.png")));
    EXPECT_GT(changedShare(before, after, 200, 60, 420, 300), 0.05);  // the map grew about level 1
}
