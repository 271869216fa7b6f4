// The level map in the real program: the chain from the cover through the map
// and its start dialog to the board, the refill driven by --clock, the back
// key on the map.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"

using testsupport::runBubble;
using testsupport::TempDir;

namespace {

const char* const kTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
// Start on the cover (the map comes at frame 160).
const char* const kStart = "60 down 0 240 110\n61 up 0 240 110\n";
// Then level 1's node at frame 200 and the dialog's start button at frame 250.
const char* const kLevel1 = "200 down 0 189 24\n201 up 0 189 24\n250 down 0 240 207\n251 up 0 240 207\n";

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::map<std::string, std::string> rows(const std::string& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

bool samePixel(const engine::Image& a, const engine::Image& b, int x, int y) {
    return a.pixelAt(x, 800 - y) == b.pixelAt(x, 800 - y);
}

}  // namespace

TEST(MapRun, CoverMapStartDialogLoadingAndBoard) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), std::string(kStart) + kLevel1);
    auto run = runBubble({"--headless", "--frames", "950", "--seed", "1", "--clock", "1800000000", "--data-dir",
                          dir.path(), "--input", dir.file("in.txt"), "--screenshot", "199:" + dir.file("map.png"),
                          "--screenshot", "245:" + dir.file("dialog.png"), "--screenshot",
                          "940:" + dir.file("board.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run.output, "newDrawChooseMap: entered the level map")) << run.output;
    EXPECT_TRUE(has(run.output, "in set gate 0"));
    EXPECT_TRUE(has(run.output, "Loading: board scene made at tick 360"));
    auto store = rows(dir.file("settings.sqlite3"));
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

TEST(MapRun, AWonLevelDropsItsStarsAndOpensTheNext) {
    // Winning the board and its result dialog's button back to the map are
    // not in the game yet; the map's side of the chain (stars, glide, the
    // opening of level 2, "gate_1.png" stored) is covered by the map's own
    // tests until then.
    GTEST_SKIP() << "needs the board's win flow and result dialog leading back to the map";
}

TEST(MapRun, TheClockDrivesTheRefill) {
    TempDir dir;
    testsupport::runSql(dir.file("settings.sqlite3"),
                        std::string(kTable) +
                            "INSERT INTO settings VALUES('first', 1), ('life', 2), ('zuanshi', 9), ('gate_0.png', 1),"
                            "('time', 1800000000);");
    testsupport::writeFile(dir.file("in.txt"), kStart);
    auto run = runBubble({"--headless", "--frames", "230", "--clock", "1800000650", "--data-dir", dir.path(),
                          "--input", dir.file("in.txt"), "--screenshot", "220:" + dir.file("timer.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    // 650 s: two lives back, the period moved on by 600 s, 4:09 to go (less
    // the frames the cover ran).
    auto store = rows(dir.file("settings.sqlite3"));
    EXPECT_EQ(store["life"], "4");
    EXPECT_EQ(store["time"], "1800000600");
    EXPECT_TRUE(has(run.output, "min = 4  second = 6")) << run.output;

    // The same store with full lives shows no timer.
    TempDir full;
    testsupport::runSql(full.file("settings.sqlite3"),
                        std::string(kTable) +
                            "INSERT INTO settings VALUES('first', 1), ('life', 5), ('zuanshi', 9), ('gate_0.png', 1),"
                            "('time', 1800000000);");
    testsupport::writeFile(full.file("in.txt"), kStart);
    auto idle = runBubble({"--headless", "--frames", "230", "--clock", "1800000650", "--data-dir", full.path(),
                           "--input", full.file("in.txt"), "--screenshot", "220:" + full.file("timer.png")});
    ASSERT_EQ(idle.status, 0) << idle.output;
    EXPECT_FALSE(has(idle.output, "min = "));
    engine::Image withTimer, without;
    ASSERT_TRUE(withTimer.initWithImageFile(dir.file("timer.png")));
    ASSERT_TRUE(without.initWithImageFile(full.file("timer.png")));
    EXPECT_FALSE(samePixel(withTimer, without, 175, 734));  // the clock picture
}

TEST(MapRun, BackKeyOnTheMapAsksTheHostAndOpensTheExitPage) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), std::string(kStart) + "200 key back\n");
    auto run = runBubble({"--headless", "--frames", "240", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                          "--screenshot", "199:" + dir.file("before.png"), "--screenshot",
                          "230:" + dir.file("after.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run.output, "desktop host: showExit")) << run.output;
    engine::Image before, after;
    ASSERT_TRUE(before.initWithImageFile(dir.file("before.png")));
    ASSERT_TRUE(after.initWithImageFile(dir.file("after.png")));
    EXPECT_FALSE(samePixel(before, after, 240, 450));  // the page over the dimmed map
}
