// Stored progress that the game must show and must not write over: a
// first-run marker that is neither 0 nor 1, and a store the player's user
// cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::countLinesLike;
using testsupport::hasLine;
using testsupport::kCoverStartTap;
using testsupport::kSettingsTable;
using testsupport::readFile;
using testsupport::runBubble;
using testsupport::runSql;
using testsupport::settingsNumbers;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

namespace fs = std::filesystem;

// After the cover start: level 1's node at frame 200, the start dialog's
// start button at frame 250.
const char* const kStartLevel1 = "200 down 0 189 24\n201 up 0 189 24\n250 down 0 240 207\n251 up 0 240 207\n";
// On a board entered directly, once its READY intro is over: the five-shots
// item.
const char* const kFiveShotsItem = "200 down 0 439 34\n202 up 0 439 34\n";

}  // namespace

// A marker of 2 (written by nothing) has the progress read as on a later
// run: a map visit, a level start and an item use change what they change and
// nothing else.
TEST(StoredProgress, AnOddFirstMarkerKeepsLivesItemsAndStars) {
    TempDir dir;
    const std::string store = dir.file("settings.sqlite3");
    runSql(store, std::string(kSettingsTable) +
                      "INSERT INTO settings VALUES('first', 2), ('life', 4), ('zuanshi', 33), ('item_0.png', 7),"
                      "('item_3.png', 5), ('gate_0.png', 1), ('gate_star_0.png', 2), ('gate_1.png', 1),"
                      "('gate_4.png', 1), ('gate_star_4.png', 3), ('time', 1800000000);");
    writeFile(dir.file("map.txt"), std::string(kCoverStartTap) + kStartLevel1);
    auto run = runBubble({"--headless", "--frames", "300", "--seed", "1", "--clock", "1800000100", "--data-dir",
                          dir.path(), "--input", dir.file("map.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(
        run.output,
        "cover: settings key \"first\" holds 2, neither 0 nor 1; the stored progress is loaded as on a later run"))
        << run.output;
    EXPECT_TRUE(hasLine(run.output, "in set gate 0"));
    auto after = settingsNumbers(store);
    EXPECT_EQ(after["life"], 3);  // one spent on level 1
    EXPECT_EQ(after["zuanshi"], 33);
    EXPECT_EQ(after["item_0.png"], 7);
    EXPECT_EQ(after["item_3.png"], 5);
    EXPECT_EQ(after["gate_star_0.png"], 2);
    EXPECT_EQ(after["gate_star_4.png"], 3);
    EXPECT_EQ(after["first"], 2);

    writeFile(dir.file("board.txt"), kFiveShotsItem);
    run = runBubble({"--headless", "--frames", "260", "--seed", "1", "--clock", "1800000200", "--scene", "testQiu",
                     "--level", "4", "--data-dir", dir.path(), "--input", dir.file("board.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "+5 2")) << run.output;  // the item was used
    after = settingsNumbers(store);
    EXPECT_EQ(after["item_3.png"], 4);
    EXPECT_EQ(after["item_0.png"], 7);
    EXPECT_EQ(after["life"], 3);
    EXPECT_EQ(after["gate_star_0.png"], 2);
    EXPECT_EQ(after["gate_star_4.png"], 3);
}

namespace {

constexpr unsigned kNobody = 65534;

// Whether user `uid` can run the program and read its resources: a checkout
// that other users cannot enter cannot host a run as another user.
bool reachableBy(unsigned uid) {
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(uid) != 0 || setuid(uid) != 0) _exit(2);
        _exit(access(BUBBLE_BINARY, X_OK) == 0 && access(BUBBLE_RESOURCES_DIR, R_OK | X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A store its user cannot write (the file, or the file and its folder) is
// read: the run shows the same map as a run that can write it, says once that
// its changes are kept for this run only, and leaves the file as it was.
// Root writes whatever the modes say, so as root the run is made as nobody.
TEST(StoredProgress, AStoreThatCannotBeWrittenIsStillShown) {
    const bool root = geteuid() == 0;
    if (root && !reachableBy(kNobody)) GTEST_SKIP() << "user nobody cannot reach " << BUBBLE_BINARY;

    // A store as the game leaves it (write-ahead-log mode), with progress.
    TempDir made;
    ASSERT_EQ(runBubble({"--headless", "--frames", "3", "--data-dir", made.path()}).status, 0);
    runSql(made.file("settings.sqlite3"),
           "UPDATE settings SET value = 3 WHERE key = 'life'; UPDATE settings SET value = 77 WHERE key = 'zuanshi';"
           "UPDATE settings SET value = 7 WHERE key = 'item_0.png';"
           "UPDATE settings SET value = 1 WHERE key IN ('gate_1.png', 'gate_2.png');"
           "UPDATE settings SET value = 3 WHERE key = 'gate_star_0.png';"
           "UPDATE settings SET value = 2 WHERE key = 'gate_star_1.png';"
           "INSERT INTO settings VALUES('time', 1800000000);");
    const std::string bytes = readFile(made.file("settings.sqlite3"));
    ASSERT_FALSE(fs::exists(made.file("settings.sqlite3-wal")));

    // Everything the other user reads or writes besides the store.
    TempDir out;
    fs::permissions(out.path(), fs::perms::all);
    writeFile(out.file("in.txt"), kCoverStartTap);
    auto runIn = [&](const std::string& dataDir, const std::string& shot, bool asNobody) {
        const std::vector<std::string> args = {"--headless",
                                               "--frames",
                                               "215",
                                               "--seed",
                                               "1",
                                               "--clock",
                                               "1800000100",
                                               "--data-dir",
                                               dataDir,
                                               "--input",
                                               out.file("in.txt"),
                                               "--screenshot",
                                               "210:" + out.file(shot)};
        return asNobody ? testsupport::runBubbleAs(kNobody, kNobody, args) : runBubble(args);
    };

    TempDir writable;
    writeFile(writable.file("settings.sqlite3"), bytes);
    auto normal = runIn(writable.path(), "writable.png", false);
    ASSERT_EQ(normal.status, 0) << normal.output;
    engine::Image expected;
    ASSERT_TRUE(expected.initWithImageFile(out.file("writable.png")));

    struct Case {
        const char* what;
        fs::perms folder;
    } cases[] = {
        {"read-only file", fs::perms::all},
        {"read-only file in a read-only folder", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir locked;
        const std::string file = locked.file("settings.sqlite3");
        writeFile(file, bytes);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(locked.path(), c.folder);
        auto run = runIn(locked.path(), "locked.png", root);
        fs::permissions(locked.path(), fs::perms::owner_all);  // so that it can be removed
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(countLinesLike(run.output,
                                 "Settings: {} cannot be written (the file is read-only); read its {} values, and "
                                 "changes are kept for this run only"),
                  1u)
            << run.output;
        EXPECT_TRUE(hasLine(run.output, "item = num = 7"));
        EXPECT_TRUE(hasLine(run.output, "in gate i = 2"));  // level 3 open on the map
        EXPECT_TRUE(hasLine(run.output, "newDrawChooseMap: entered the level map"));
        EXPECT_EQ(readFile(file), bytes);

        engine::Image shown;
        ASSERT_TRUE(shown.initWithImageFile(out.file("locked.png")));
        EXPECT_TRUE(shown.getWidth() == expected.getWidth() && shown.getHeight() == expected.getHeight() &&
                    shown.getData() == expected.getData())
            << "the map differs from the one a writable store shows";
    }
}
