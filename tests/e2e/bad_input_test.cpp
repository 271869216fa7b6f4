// Damaged input on the real program: settings stores, level packs, level
// texts, pictures, sheets and sounds, resource folders. Each run ends normally
// (status 0: no crash, no hang, no sanitizer stop), logs what was wrong and
// keeps the stored progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::has;
using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::kCoverStartTap;
using testsupport::kSettingsTable;
using testsupport::readFile;
using testsupport::runBubble;
using testsupport::runSql;
using testsupport::settingsRows;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

namespace fs = std::filesystem;

// Three shots on the board once its READY intro is over.
const char* const kShots =
    "210 down 1 240 500\n213 move 1 250 500\n216 up 1 250 500\n"
    "240 down 1 100 600\n246 up 1 100 600\n"
    "270 down 1 420 650\n276 up 1 420 650\n";

// A copy of the asset tree to damage.
std::string copyResources(const TempDir& dir) {
    const std::string res = dir.file("res");
    fs::copy(BUBBLE_RESOURCES_DIR, res, fs::copy_options::recursive);
    return res;
}

testsupport::ProgramRun runCover(const TempDir& dir, const std::vector<std::string>& more) {
    writeFile(dir.file("start.txt"), kCoverStartTap);
    std::vector<std::string> args = {"--headless", "--frames", "200", "--seed", "1", "--input", dir.file("start.txt")};
    args.insert(args.end(), more.begin(), more.end());
    return runBubble(args);
}

testsupport::ProgramRun runBoard(const TempDir& dir, const std::vector<std::string>& more) {
    writeFile(dir.file("shots.txt"), kShots);
    std::vector<std::string> args = {
        "--headless", "--frames",           "400", "--seed", "1", "--scene", "testQiu", "--level", "0",
        "--input",    dir.file("shots.txt")};
    args.insert(args.end(), more.begin(), more.end());
    return runBubble(args);
}

}  // namespace

// A store that is not one is moved aside byte for byte and a fresh store
// starts with the first-run values.
TEST(BadSettings, ABrokenStoreIsSetAsideAndTheGameStartsAfresh) {
    TempDir good;
    ASSERT_EQ(runBubble({"--headless", "--frames", "5", "--data-dir", good.path()}).status, 0);
    const std::string realStore = readFile(good.file("settings.sqlite3"));
    ASSERT_GT(realStore.size(), 2000u);

    struct Case {
        const char* what;
        std::string bytes;  // empty: made with SQL instead
        const char* sql;
    } cases[] = {
        {"garbage", std::string(3000, '\x5a'), nullptr},
        {"truncated", realStore.substr(0, 1500), nullptr},
        {"another table only", "", "CREATE TABLE scores(a, b); INSERT INTO scores VALUES(1, 2);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string store = dir.file("settings.sqlite3");
        if (c.sql) {
            runSql(store, c.sql);
        } else {
            writeFile(store, c.bytes);
        }
        const std::string before = readFile(store);
        auto run = runCover(dir, {"--data-dir", dir.path()});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(hasLineLike(
            run.output, "Settings: {} is not a usable settings store ({}); moved it to {} and started a fresh store"))
            << run.output;
        EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map"));
        std::string aside;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (has(e.path().filename().string(), "settings.sqlite3.corrupt-")) aside = e.path().string();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readFile(aside), before);
        auto fresh = settingsRows(store);
        EXPECT_EQ(fresh["first"], "1");
        EXPECT_EQ(fresh["life"], "5");
    }
}

TEST(BadSettings, ADataFolderThatIsAFileLeavesTheGameRunningInMemory) {
    TempDir dir;
    writeFile(dir.file("data"), "not a folder");
    auto run = runCover(dir, {"--data-dir", dir.file("data")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLineLike(
        run.output,
        "Settings: cannot create the data folder {} (Not a directory); settings are kept in memory for this run"))
        << run.output;
    EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map"));
    EXPECT_EQ(readFile(dir.file("data")), "not a folder");
}

// Values the store holds with the wrong type: a marker that is not a number
// has the progress read as it is; the values are logged as they are read.
TEST(BadSettings, ValuesOfTheWrongTypeKeepTheProgress) {
    TempDir marker;
    runSql(marker.file("settings.sqlite3"),
           std::string(kSettingsTable) +
               "INSERT INTO settings VALUES('first', 'yes'), ('life', 3), ('gate_1.png', 1), ('gate_star_1.png', 2);");
    const auto before = settingsRows(marker.file("settings.sqlite3"));
    auto run = runCover(marker, {"--data-dir", marker.path()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(
        run.output, "cover: settings key \"first\" is not a number; the stored progress is loaded as on a later run"));
    EXPECT_TRUE(hasLine(run.output, "in gate i = 1"));  // level 2 shown open
    // The map then refills the lives it read (never below what was stored)
    // and records the refill start and the diamonds; the levels stay as they
    // were.
    auto after = settingsRows(marker.file("settings.sqlite3"));
    for (const auto& kv : before) {
        if (kv.first == "life") continue;
        EXPECT_EQ(after[kv.first], kv.second) << kv.first;
    }
    EXPECT_GE(std::stoi(after["life"]), 3);

    TempDir values;
    runSql(values.file("settings.sqlite3"),
           std::string(kSettingsTable) +
               "INSERT INTO settings VALUES('first', 1), ('life', 'abc'), ('zuanshi', 1e300), ('item_0.png', x'00ff'),"
               "('item_1.png', -9223372036854775808), ('gate_0.png', 0.5), ('gate_star_0.png', 2147483648),"
               "('gate_3.png', -7), ('gate_star_3.png', -1);");
    run = runCover(values, {"--data-dir", values.path()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map")) << run.output;
    EXPECT_TRUE(hasLine(run.output, "cover: settings key \"life\" holds \"abc\", which is not an int; read as 0"));
    EXPECT_TRUE(hasLine(
        run.output,
        "cover: settings key \"gate_star_0.png\" holds \"2147483648\", which is not an int; read as 2147483647"));
    EXPECT_EQ(settingsRows(values.file("settings.sqlite3"))["zuanshi"], "2147483647");
}

// A level pack that cannot be used gives an empty board that still plays.
TEST(BadLevels, ABrokenPackLeavesAnEmptyBoardThatPlays) {
    struct Case {
        const char* what;
        const char* text;  // null: the file is removed
        const char* line;  // the whole line, "{}" for its variable part
    } cases[] = {
        {"missing", nullptr, "level pack gate/gate_99.json: the file is missing; no text for gateNum 1"},
        {"not JSON", "{\"allNum\": [", "level pack gate/gate_99.json: not readable JSON ({}); no text for gateNum 1"},
        {"root array", "[{\"allNum\": []}]",
         "level pack gate/gate_99.json: the root is not an object; no text for gateNum 1"},
        {"allNum a text", "{\"allNum\": \"1\"}",
         "level pack gate/gate_99.json: no \"allNum\" array; no text for gateNum 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string res = copyResources(dir);
        if (c.text) {
            writeFile(res + "/gate/gate_99.json", c.text);
        } else {
            fs::remove(res + "/gate/gate_99.json");
        }
        auto run = runBoard(dir, {"--resources", res, "--data-dir", dir.path()});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(hasLineLike(run.output, c.line)) << run.output;
        EXPECT_TRUE(hasLine(run.output, "level 0: the level text has no \"index:[\" key; the board has no cells"));
    }
}

// Every key of the level text at the ends of the int range, letters and an
// unclosed value: the board is built and takes its shots.
TEST(BadLevels, GarbageLevelTextsStillPlay) {
    const char* const texts[] = {
        "fallTime:[2147483647]initPos:[2147483647]mapType:[2147483647]enter:[2147483647]level:[2147483647]"
        "model:[2147483647]popnums:[2147483647]model_1_num:[2147483647]model_1_type:[2147483647]"
        "index:[2147483647,1,2,3,99999999999]",
        "fallTime:[-2147483648]initPos:[-2147483648]mapType:[-2147483648]enter:[-2147483648]level:[-1,-2]"
        "model:[-2147483648]popnums:[-2147483648]model_1_num:[-2147483648]model_1_type:[-2147483648]"
        "index:[-2147483648,-1,-27,-509]",
        "fallTime:[x]initPos:[y]mapType:[z]enter:[e]level:[a,b]model:[m]popnums:[p]model_1_num:[n]"
        "model_1_type:[t]index:[a,1b,--,2",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TempDir dir;
        const std::string res = copyResources(dir);
        writeFile(res + "/gate/gate_99.json",
                  std::string("{\"allNum\":[{\"gate\":{\"gateNum\":1,\"index\":\"") + text + "\"}}]}");
        auto run = runBoard(dir, {"--resources", res, "--data-dir", dir.path()});
        ASSERT_EQ(run.status, 0) << run.output;
    }
}

// A garbage ball sheet and sprite sheet and no sounds at all: the cover and a
// board still run, with placeholders.
TEST(BadMedia, GarbagePicturesAndMissingSoundsStillRun) {
    TempDir dir;
    const std::string res = copyResources(dir);
    writeFile(res + "/pop/bubble_0.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(500, '\x07'));
    writeFile(res + "/pop/pop.plist", std::string(800, '\x01'));
    fs::remove(res + "/fengmian/start.png");
    fs::remove_all(res + "/music");

    auto cover = runCover(dir, {"--resources", res, "--data-dir", dir.path()});
    ASSERT_EQ(cover.status, 0) << cover.output;
    EXPECT_TRUE(hasLine(cover.output, "Missing picture: pop/bubble_0.png (unreadable, placeholder 480x480)"))
        << cover.output;
    EXPECT_TRUE(hasLineLike(cover.output, "Unreadable sprite sheet: pop/pop.plist ({})"));
    EXPECT_TRUE(hasLine(cover.output, "newDrawChooseMap: entered the level map"));

    auto board = runBoard(dir, {"--resources", res, "--data-dir", dir.path()});
    ASSERT_EQ(board.status, 0) << board.output;
}

TEST(BadMedia, AnEmptyResourceFolderStillRuns) {
    TempDir dir;
    fs::create_directories(dir.file("empty"));
    const std::string res = dir.file("empty");
    auto cover = runCover(dir, {"--resources", res, "--data-dir", dir.file("data")});
    ASSERT_EQ(cover.status, 0) << cover.output;
    EXPECT_TRUE(hasLine(cover.output, "newDrawChooseMap: entered the level map")) << cover.output;
    auto board = runBoard(dir, {"--resources", res, "--data-dir", dir.file("data")});
    ASSERT_EQ(board.status, 0) << board.output;
}

// --resources naming something that is not a folder is a bad flag value:
// the program says so and exits with status 2 before it starts.
TEST(BadMedia, AResourceFolderThatIsNotThereIsABadFlag) {
    TempDir dir;
    writeFile(dir.file("a-file"), "not a folder");
    for (const std::string& res : {dir.file("missing"), dir.file("a-file")}) {
        SCOPED_TRACE(res);
        auto run = runBubble({"--headless", "--frames", "5", "--resources", res, "--data-dir", dir.file("data")});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_TRUE(hasLine(run.output, "bubble: --resources names no folder: '" + res + "'")) << run.output;
        EXPECT_FALSE(fs::exists(dir.file("data"))) << "nothing is started";
    }
}
