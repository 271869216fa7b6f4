// A level played to its end by the real program: a win shows the result
// dialog and stores the stars, a loss shows the fail panel and stores
// nothing, the five-shots item offers a continue page whose "use" lets play
// go on, and a creeping level left alone ends when its cluster reaches the
// launcher. Each run enters the board directly and starts from the stored
// progress, as the cover would read it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

using testsupport::brightness;
using testsupport::changedShare;
using testsupport::countLines;
using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::loadShot;
using testsupport::runBubble;
using testsupport::runSql;
using testsupport::settingsNumbers;
using testsupport::TempDir;
using testsupport::writeFile;

struct Playthrough {
    TempDir dir;
    testsupport::ProgramRun result;
    std::string log;
    std::string shot(int frame) const { return dir.file("frame" + std::to_string(frame) + ".png"); }
    std::string store() const { return dir.file("settings.sqlite3"); }

    // Our art with a pack whose only level is level 10 (counted from 0).
    std::string oneLevel(const std::string& text) {
        const std::string res = dir.file("res");
        std::filesystem::create_directories(res + "/gate");
        for (const auto& entry : std::filesystem::directory_iterator(BUBBLE_RESOURCES_DIR))
            if (entry.path().filename() != "gate")
                std::filesystem::create_directory_symlink(entry.path(), res + "/" + entry.path().filename().string());
        writeFile(res + "/gate/gate_99.json", "{\"allNum\":[{\"gate\":{\"gateNum\":11,\"index\":\"" + text + "\"}}]}");
        return res;
    }
    // The progress of an earlier run in the store.
    void stored(const std::map<std::string, int>& values) {
        std::string sql = "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
        for (const auto& kv : values)
            sql += "INSERT OR REPLACE INTO settings VALUES('" + kv.first + "'," + std::to_string(kv.second) + ");";
        runSql(store(), sql);
    }
    void play(std::vector<std::string> args, const std::string& input, std::vector<int> shots, int timeout = 120) {
        args.insert(args.end(), {"--headless", "--data-dir", dir.path(), "--seed", "3", "--log", dir.file("log.txt")});
        if (!input.empty()) {
            writeFile(dir.file("input.txt"), input);
            args.insert(args.end(), {"--input", dir.file("input.txt")});
        }
        for (int frame : shots) args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + shot(frame)});
        result = runBubble(args, timeout);
        ASSERT_EQ(result.status, 0) << result.output;
        log = testsupport::readFile(dir.file("log.txt"));
    }
};

// Two red balls under the anchors: one red shot straight up makes three and
// clears the board (30 points, three stars).
const char* const kOneShotWin =
    "fallTime:[0.4]initPos:[100]mapType:[1]enter:[1]level:[10,20,30]model:[1]popnums:[1]model_1_num:[5]"
    "model_1_type:[1]index:[0,0,0,0,1,1]";
// A red and a yellow ball and one shot: nothing can be cleared.
const char* const kOneShotLoss =
    "fallTime:[0.4]initPos:[100]mapType:[1]enter:[1]level:[10,20,30]model:[1]popnums:[2]model_1_num:[1]"
    "model_1_type:[1]index:[0,0,0,0,1,2]";
const char* const kShot = "150 down 0 240 600\n152 move 0 240 602\n154 up 0 240 602\n";

TEST(BoardResult, AWonLevelShowsTheResultDialogAndStoresItsStars) {
    Playthrough run;
    const std::string res = run.oneLevel(kOneShotWin);
    run.play({"--scene", "testQiu", "--level", "10", "--resources", res, "--frames", "480"}, kShot, {140, 479});
    EXPECT_TRUE(hasLine(run.log, "start num = 3")) << run.log;
    EXPECT_TRUE(hasLine(run.log, "finish = 10   3"));
    EXPECT_FALSE(hasLine(run.log, "gameover!"));

    // A first run: the first-run values were written, then the win was saved
    // with the first three-star life.
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store["first"], 1);
    EXPECT_EQ(store["gate_star_10.png"], 3);
    EXPECT_EQ(store["life"], 6);

    // The dialog covers the middle, the dim darkens the HUD.
    const engine::Image before = loadShot(run.shot(140)), after = loadShot(run.shot(479));
    EXPECT_LT(brightness(after, 0, 0, 70, 70), brightness(before, 0, 0, 70, 70) * 0.8);
    EXPECT_GT(changedShare(before, after, 60, 200, 420, 600), 0.5);
}

// The result dialog's button leads back to the level map, whose after-level
// sequence shows the new stars and opens the next level.
TEST(BoardResult, TheResultButtonLeadsToTheMapWhichOpensTheNextLevel) {
    Playthrough run;
    run.stored({{"first", 1}, {"life", 5}, {"gate_10.png", 1}});
    const std::string res = run.oneLevel(kOneShotWin);
    const std::string input =
        std::string(kShot) + "500 down 0 240 165\n502 up 0 240 165\n" + "510 down 0 240 165\n512 up 0 240 165\n";
    run.play({"--scene", "testQiu", "--level", "10", "--resources", res, "--frames", "1000"}, input, {});
    EXPECT_EQ(countLines(run.log, "newDrawChooseMap: entered the level map"), 1u) << run.log;
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store["gate_star_10.png"], 3);
    EXPECT_EQ(store["gate_11.png"], 1);
}

TEST(BoardResult, ALevelEnteredDirectlyPlaysWithTheStoredProgress) {
    Playthrough run;
    run.stored({{"first", 1}, {"life", 3}, {"zuanshi", 7}, {"item_3.png", 4}, {"gate_10.png", 1}});
    const std::string res = run.oneLevel(kOneShotWin);
    run.play({"--scene", "testQiu", "--level", "10", "--resources", res, "--frames", "480"}, kShot, {});
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store["life"], 4);  // the stored 3 and the three-star life
    EXPECT_EQ(store["item_3.png"], 4);
    EXPECT_EQ(store["zuanshi"], 7);
    EXPECT_EQ(store["gate_star_10.png"], 3);
    EXPECT_TRUE(hasLine(run.log, "item = num = 4"));
}

TEST(BoardResult, ALostLevelWithoutTheItemShowsTheFailPanelAndStoresNothing) {
    Playthrough run;
    run.stored({{"first", 1}, {"life", 5}, {"item_3.png", 0}});
    const std::string res = run.oneLevel(kOneShotLoss);
    run.play({"--scene", "testQiu", "--level", "10", "--resources", res, "--frames", "300"}, kShot, {140, 299});
    EXPECT_TRUE(hasLine(run.log, "gameover!")) << run.log;
    EXPECT_FALSE(hasLineLike(run.log, "finish = {}   {}"));
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store.count("gate_star_10.png"), 0u);
    EXPECT_EQ(store["life"], 5);
    const engine::Image before = loadShot(run.shot(140)), after = loadShot(run.shot(299));
    EXPECT_LT(brightness(after, 0, 0, 70, 70), brightness(before, 0, 0, 70, 70) * 0.8);
}

TEST(BoardResult, WithTheFiveShotsItemTheContinuePageLetsPlayGoOn) {
    Playthrough run;
    run.stored({{"first", 1}, {"life", 5}, {"item_3.png", 2}});
    const std::string res = run.oneLevel(kOneShotLoss);
    // The shot lands; ten ticks later the page pops in; "use" is at (160, 290).
    const std::string input = std::string(kShot) + "240 down 0 160 290\n242 up 0 160 290\n" +
                              "300 down 0 240 600\n302 move 0 240 602\n304 up 0 240 602\n";
    run.play({"--scene", "testQiu", "--level", "10", "--resources", res, "--frames", "360"}, input, {230, 359});
    EXPECT_FALSE(hasLine(run.log, "gameover!")) << run.log;
    EXPECT_TRUE(hasLine(run.log, "+5 3 1  3"));
    EXPECT_EQ(countLines(run.log, "hit!!!5"), 2u);  // the second shot was fired
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store["item_3.png"], 1);
    const engine::Image page = loadShot(run.shot(230)), later = loadShot(run.shot(359));
    EXPECT_GT(changedShare(page, later, 100, 250, 380, 500), 0.2);
}

// Level 45 of our pack creeps down; nobody plays it.
TEST(BoardResult, ACreepingLevelLeftAloneEndsWhenItsClusterReachesTheLauncher) {
    Playthrough run;
    run.stored({{"first", 1}, {"life", 5}, {"item_3.png", 3}});
    run.play({"--scene", "testQiu", "--level", "44", "--frames", "2700"}, "", {2699}, 280);
    EXPECT_TRUE(
        hasLine(run.log, "the cluster has come down onto the launcher: no shot can be fired, the level is lost"))
        << run.log;
    EXPECT_TRUE(hasLine(run.log, "gameover!"));
    std::map<std::string, long long> store = settingsNumbers(run.store());
    EXPECT_EQ(store["item_3.png"], 3);  // no continue page: five more shots could not be fired
    EXPECT_EQ(store.count("gate_star_44.png") ? store["gate_star_44.png"] : 0, 0);
}

}  // namespace
