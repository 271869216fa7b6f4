// The settings store: typed values in SQLite, durability across runtimes,
// odd keys, and broken files set aside.
#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "support/LogLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using engine::Runtime;
using engine::RuntimeConfig;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// The lines of a store given up and of an index made again.
const char* const kUnusableStore =
    "Settings: {} is not a usable settings store ({}); moved it to {} and started a fresh store";
// Each {} stands for a part that changes from run to run, such as a path; the tests match the text
// around it.
const char* const kIndexRebuilt =
    "Settings: the index of {} did not match its table ({}); rebuilt it from the table, keeping all {} rows";

// Two runtimes given the same folder use the same settings.sqlite3, so building one after the
// other stands for a restart of the game.
RuntimeConfig configIn(const std::string& dir) {
    RuntimeConfig c = RuntimeConfig::forTests();
    c.dataDir = dir;
    return c;
}

// Runs one query on the store file with the plain SQLite API; rows joined by "|".
std::vector<std::string> query(const std::string& file, const std::string& sql,
                               const std::string& key = std::string()) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Read-only, so a check can neither create a missing store nor change the one under test. A
    // failed open may still hand back a handle, which has to be closed as well.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"<cannot open>"};
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (!key.empty()) sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* t = sqlite3_column_text(stmt, i);
                // SQLite converts each column to text, so the integer 19 reads as "19". The
                // pointer is good only until the next step, hence the copy into row.
                row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            rows.push_back(row);
        }
    } else {
        rows.push_back(std::string("<error> ") + sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// typeof tells how this one value is stored, not how the column is declared; the value column has
// no declared type, so what was bound decides.
std::string typeOf(const std::string& file, const std::string& key) {
    auto rows = query(file, "SELECT typeof(value) FROM settings WHERE key = ?1", key);
    return rows.empty() ? "<absent>" : rows[0];
}

std::vector<std::string> asideFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.sqlite3.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

// 5000000000 is past 2147483647, the largest int. The inner block ends the first runtime, so the
// values below come from the file.
TEST(SettingsTest, SixtyFourBitIntegersKeepSecondsPastTheIntRange) {
    TempDir tmp;
    {
        Runtime rt(configIn(tmp.path()));
        rt.settings().setInteger64ForKey("time", 5000000000LL);
        rt.settings().setIntegerForKey("old", 1700000000);
    }
    EXPECT_EQ(typeOf(tmp.file("settings.sqlite3"), "time"), "integer");
    Runtime rt(configIn(tmp.path()));
    EXPECT_EQ(rt.settings().getInteger64ForKey("time"), 5000000000LL);
    EXPECT_EQ(rt.settings().getInteger64ForKey("old"), 1700000000LL);  // a value stored as an int reads back
    // Clamped, not cut to 32 bits, which would give 5000000000 - 4294967296 = 705032704.
    EXPECT_EQ(rt.settings().getIntegerForKey("time"), 2147483647);     // the int reader clamps
    EXPECT_EQ(rt.settings().getInteger64ForKey("absent", -1), -1);
}

TEST(SettingsTest, TypedValuesSurviveARestartWithTheirSqliteTypes) {
    TempDir tmp;
    std::string file = tmp.file("settings.sqlite3");
    {
        Runtime rt(configIn(tmp.path()));
        auto& s = rt.settings();
        EXPECT_EQ(s.path(), file);
        s.setIntegerForKey("life", 5);
        s.setIntegerForKey("negative", -2147483647 - 1);
        s.setBoolForKey("zulXml", true);
        s.setBoolForKey("off", false);
        s.setFloatForKey("volume", 0.5f);
        s.setDoubleForKey("ratio", 0.016666666666666666);
        s.setStringForKey("name", "bubble");
        s.setStringForKey("empty", "");
        s.setIntegerForKey("life", 4);  // overwrite keeps one row
    }
    struct Case {
        const char* key;
        const char* sqliteType;
    };
    for (const Case& c :
         {Case{"life", "integer"}, Case{"negative", "integer"}, Case{"zulXml", "integer"}, Case{"off", "integer"},
          Case{"volume", "real"}, Case{"ratio", "real"}, Case{"name", "text"}, Case{"empty", "text"}})
        EXPECT_EQ(typeOf(file, c.key), c.sqliteType) << c.key;
    EXPECT_EQ(query(file, "SELECT value FROM settings WHERE key = 'zulXml'"), std::vector<std::string>{"1"});
    // Nine sets, but life was written twice: eight rows.
    EXPECT_EQ(query(file, "SELECT count(*) FROM settings"), std::vector<std::string>{"8"});
    // Automatic indexes are listed with the type index, so only the one table comes back, with the
    // exact text it was created with.
    EXPECT_EQ(query(file, "SELECT sql FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"});

    Runtime rt(configIn(tmp.path()));
    auto& s = rt.settings();
    EXPECT_EQ(s.getIntegerForKey("life"), 4);
    EXPECT_EQ(s.getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_TRUE(s.getBoolForKey("zulXml"));
    // The stored false has to win over the default true; the empty string below is likewise a
    // stored value, not an absent one.
    EXPECT_FALSE(s.getBoolForKey("off", true));
    EXPECT_EQ(s.getFloatForKey("volume"), 0.5f);
    EXPECT_EQ(s.getDoubleForKey("ratio"), 0.016666666666666666);
    EXPECT_EQ(s.getStringForKey("name"), "bubble");
    EXPECT_EQ(s.getStringForKey("empty", "default"), "");
    EXPECT_TRUE(s.hasKey("empty"));
    EXPECT_TRUE(asideFiles(tmp.path()).empty());
}

TEST(SettingsTest, EverySetIsVisibleToAnotherRuntimeAtOnce) {
    TempDir tmp;
    auto first = std::make_unique<Runtime>(configIn(tmp.path()));
    engine::Settings& a = first->settings();
    a.setIntegerForKey("zuanshi", 20);
    {
        // Both runtimes have the same file open. The second one sees 19, written after it opened,
        // so a getter cannot answer from values read at the start.
        Runtime second(configIn(tmp.path()));
        EXPECT_EQ(second.settings().getIntegerForKey("zuanshi"), 20);
        a.setIntegerForKey("zuanshi", 19);
        a.setStringForKey("gate_7.png", "open");
        EXPECT_EQ(second.settings().getIntegerForKey("zuanshi"), 19);
        second.settings().deleteValueForKey("gate_7.png");
        EXPECT_FALSE(a.hasKey("gate_7.png"));
    }
    // Nothing waits for a flush: the file already holds the value.
    EXPECT_EQ(query(tmp.file("settings.sqlite3"), "SELECT value FROM settings WHERE key = 'zuanshi'"),
              std::vector<std::string>{"19"});
    first.reset();
}

// Runs `write` as a tick of every frame of a running empty scene.
void everyFrame(Runtime& rt, const std::function<void()>& write) {
    rt.director().runWithScene(engine::Scene::create());
    // Interval 0 asks for a call every frame, and the tick belongs to no node. The function is
    // copied into the closure, but what it captures by reference must live as long as the runtime
    // runs frames.
    rt.scheduler().scheduleKey(
        nullptr, [write](float) { write(); }, "write", 0.f, UINT_MAX, 0.f, false);
}

// Outside a frame a set that changes something commits by itself; inside a frame all sets share
// one commit at its end, and a frame that changes nothing commits nothing.
TEST(SettingsTest, AFrameCommitsOnceAndAValueAlreadyStoredIsNotWritten) {
    TempDir tmp;
    const std::string file = tmp.file("settings.sqlite3");
    Runtime rt(configIn(tmp.path()));
    engine::Settings& s = rt.settings();
    s.setIntegerForKey("life", 5);  // outside a frame: committed at once
    s.setIntegerForKey("zuanshi", 20);
    EXPECT_EQ(s.commitCount(), 2);

    int value = 1;
    std::vector<std::string> seenInFrame;
    everyFrame(rt, [&] {
        for (int i = 0; i < 40; ++i) s.setIntegerForKey("gate_" + std::to_string(i) + ".png", value);
        s.setIntegerForKey("life", 5);
        // Asked through a connection of its own in the middle of the frame, so it shows only what
        // is committed: life and zuanshi, not the 40 new keys.
        seenInFrame = query(file, "SELECT count(*) FROM settings");
    });
    rt.frames(2);  // the scheduler starts the tick on the first frame
    const long afterFirstWrite = s.commitCount();
    EXPECT_EQ(afterFirstWrite, 3);                          // 40 keys in one frame, one commit
    EXPECT_EQ(seenInFrame, std::vector<std::string>{"2"});  // nobody else sees them before the frame ends
    EXPECT_EQ(query(file, "SELECT count(*) FROM settings"), std::vector<std::string>{"42"});

    rt.frames(5);  // the same values again: nothing to write
    EXPECT_EQ(s.commitCount(), afterFirstWrite);
    // The tick holds value by reference, so the next frame writes 2 to all 40 keys, again in one
    // commit.
    value = 2;
    rt.frames(1);
    EXPECT_EQ(s.commitCount(), afterFirstWrite + 1);
    EXPECT_EQ(query(file, "SELECT value FROM settings WHERE key = 'gate_39.png'"), std::vector<std::string>{"2"});

    // Another type is another value; a key never stored is not deleted.
    const long before = s.commitCount();
    // Three of these six calls write: the text 5 over the integer 5, the real 20.0 over the
    // integer 20, and the new zulXml. The second 20.0, the integer 1 over true (stored as 1) and
    // the delete change nothing.
    s.setStringForKey("life", "5");
    s.setDoubleForKey("zuanshi", 20.0);
    s.setDoubleForKey("zuanshi", 20.0);
    s.setBoolForKey("zulXml", true);
    s.setIntegerForKey("zulXml", 1);
    s.deleteValueForKey("never-there");
    EXPECT_EQ(s.commitCount(), before + 3);
    EXPECT_EQ(typeOf(file, "life"), "text");
    EXPECT_EQ(typeOf(file, "zuanshi"), "real");
    // The operator == holds 0.0 and -0.0 equal, so the comparison with the stored value has to be
    // finer than that; both sets commit, which makes 3 + 2.
    s.setDoubleForKey("zero", 0.0);
    s.setDoubleForKey("zero", -0.0);  // kept apart from 0.0
    EXPECT_EQ(s.commitCount(), before + 5);
}

// A child process writes a batch of keys in every frame and reports each frame
// that ended; it is killed with SIGKILL at arbitrary moments. Every frame it
// reported is in the store, and no frame is there in part.
TEST(SettingsTest, AKilledProcessLosesNoFrameThatEnded) {
    constexpr int kKeys = 30;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir tmp;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // Forked while the parent has no runtime, so no open SQLite connection is carried into the
        // child, which SQLite does not allow.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            Runtime rt(configIn(tmp.path()));
            engine::Settings& s = rt.settings();
            int frame = 0;
            everyFrame(rt, [&] {
                ++frame;
                for (int i = 0; i < kKeys; ++i) s.setIntegerForKey("key_" + std::to_string(i), frame);
                // Written last with the same number as the keys, so after the kill every key must
                // equal it if the frame is whole.
                s.setIntegerForKey("frame", frame);
            });
            for (;;) {
                rt.frame();
                // The number is sent only after rt.frame() has returned, when its commit is done.
                // It is still 0 after the first frame, which only starts the tick. _exit leaves
                // the child without running the test framework's own exit work.
                if (frame > 0 && write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(1);
            }
        }
        // With the parent's copy of the write end open, read would wait forever if the child ended
        // early, instead of reporting the end of the pipe.
        close(pipeFds[1]);
        int reported = 0, got = 0;
        // 20, 57, 94 and 131 frames, followed by a wait of 0, 700, 1400 and 2100 microseconds, so
        // the kill lands at a different point each round.
        const int killAfter = 20 + 37 * round;
        while (reported < killAfter && read(pipeFds[0], &got, sizeof got) == sizeof got) reported = got;
        usleep(static_cast<useconds_t>(round * 700));  // somewhere inside a later frame
        kill(pid, SIGKILL);
        int status = 0;
        // The child has to be gone, and its file locks with it, before the store is opened again.
        // The status then proves that a signal ended it, not an _exit.
        waitpid(pid, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GE(reported, killAfter);

        Runtime after(configIn(tmp.path()));
        engine::Settings& s = after.settings();
        EXPECT_TRUE(asideFiles(tmp.path()).empty());
        EXPECT_FALSE(s.inMemory());
        const int stored = s.getIntegerForKey("frame");
        // More than reported is fine: the child went on committing while the parent had stopped
        // reading.
        EXPECT_GE(stored, reported);
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(s.getIntegerForKey("key_" + std::to_string(i)), stored) << i;
    }
}

TEST(SettingsTest, AbsentKeysReadAsZeroOrTheDefault) {
    TempDir tmp;
    Runtime rt(configIn(tmp.path()));
    auto& s = rt.settings();
    EXPECT_EQ(s.getIntegerForKey("first"), 0);
    EXPECT_FALSE(s.getBoolForKey("first"));
    EXPECT_EQ(s.getFloatForKey("first"), 0.0f);
    EXPECT_EQ(s.getDoubleForKey("first"), 0.0);
    EXPECT_EQ(s.getStringForKey("first"), "");
    EXPECT_EQ(s.getIntegerForKey("first", 7), 7);
    EXPECT_TRUE(s.getBoolForKey("first", true));
    EXPECT_EQ(s.getFloatForKey("first", 1.5f), 1.5f);
    EXPECT_EQ(s.getDoubleForKey("first", 2.5), 2.5);
    EXPECT_EQ(s.getStringForKey("first", "x"), "x");
    EXPECT_FALSE(s.hasKey("first"));

    s.setIntegerForKey("first", 1);
    s.deleteValueForKey("first");
    s.deleteValueForKey("never-there");
    s.flush();
    EXPECT_FALSE(s.hasKey("first"));
    // After the delete the default counts again; a left-over 1 would show here.
    EXPECT_EQ(s.getIntegerForKey("first", 9), 9);
}

TEST(SettingsTest, ValuesReadThroughAnotherTypeConvert) {
    TempDir tmp;
    Runtime rt(configIn(tmp.path()));
    auto& s = rt.settings();
    s.setIntegerForKey("int", 3);
    s.setDoubleForKey("real", 2.75);
    s.setDoubleForKey("huge", 1e300);
    s.setStringForKey("text", "12");
    // A value is stored first, so that refusing NaN can be told from storing something else in its
    // place.
    s.setFloatForKey("nan", 0.25f);
    s.setFloatForKey("nan", NAN);  // SQLite cannot hold NaN: the old value stays

    EXPECT_EQ(s.getFloatForKey("int"), 3.0f);
    EXPECT_EQ(s.getStringForKey("int"), "3");
    EXPECT_TRUE(s.getBoolForKey("int"));
    // Cut towards zero, not rounded: 2.75 gives 2.
    EXPECT_EQ(s.getIntegerForKey("real"), 2);
    EXPECT_EQ(s.getStringForKey("real"), "2.75");
    EXPECT_TRUE(s.getBoolForKey("real"));
    // 1e300 is beyond both targets: the int reader stops at its largest value, while the float
    // reader goes to infinity, as a float ends near 3.4e38.
    EXPECT_EQ(s.getIntegerForKey("huge"), 2147483647);
    EXPECT_TRUE(std::isinf(s.getFloatForKey("huge")));
    EXPECT_EQ(s.getIntegerForKey("text"), 12);
    EXPECT_EQ(s.getFloatForKey("nan"), 0.25f);
    EXPECT_FALSE(s.inMemory());
    EXPECT_TRUE(support::loggedLine(rt.log(), "Settings: not storing NaN under key 'nan'"));
}

TEST(SettingsTest, OddKeysAreJustText) {
    // The last key is built with its length, 3 + 1 + 6 = 10, because a plain literal would end at
    // the NUL. The quotes and SQL words would break a statement that had the key pasted into its
    // text.
    const std::vector<std::string> keys = {
        "gate_star_12.png",
        "with space",
        "slash/key",
        "back\\slash",
        "quote'key",
        "double\"quote",
        "'; DROP TABLE settings; --",
        "key = ?1",
        "%s%n%d",
        "ключ",
        "",
        std::string("nul\0inside", 10),
    };
    TempDir tmp;
    {
        Runtime rt(configIn(tmp.path()));
        // Starting at 100 keeps each value distinct and different from the 0 an absent key reads
        // as.
        for (size_t i = 0; i < keys.size(); ++i) rt.settings().setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    }
    Runtime rt(configIn(tmp.path()));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(rt.settings().getIntegerForKey(keys[i]), static_cast<int>(i) + 100) << "key #" << i;
    EXPECT_EQ(rt.settings().getIntegerForKey("nul"), 0);  // the whole key counts, not up to the NUL
    // One row for each key: no two fell together, and the table is still there.
    EXPECT_EQ(query(tmp.file("settings.sqlite3"), "SELECT count(*) FROM settings"),
              std::vector<std::string>{std::to_string(keys.size())});
}

// The bytes of a database made by `sql` with the plain SQLite API.
std::string makeDatabase(const std::string& dir, const char* sql) {
    std::string file = dir + "/made.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Read after the close, when everything is in the file. Removing it lets the next call start
    // from an empty database, and a test may pass its own store folder as dir.
    std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

// A good store of several pages, as the game would leave it.
const char* const kRealStore =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
    "INSERT INTO settings SELECT 'gate_' || i, printf('%040d', i) FROM n;";

TEST(SettingsTest, BrokenStoresAreSetAsideAndReplaced) {
    TempDir scratch;
    std::string real = makeDatabase(scratch.path(), kRealStore);
    // Larger than two pages of 4096 bytes, so the cuts below really lose data.
    ASSERT_GT(real.size(), 8192u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The header of an SQLite file takes 100 bytes, so 60 cuts it short; 4096 leaves only the
    // first page. The last two are intact databases that are refused because they hold no settings
    // table with key and value columns.
    const Case cases[] = {
        {"plain text", "this is not a database\n"},
        {"zeros", std::string(4096, '\0')},
        {"truncated inside the header", real.substr(0, 60)},
        {"truncated after the first page", real.substr(0, 4096)},
        {"truncated mid-page", real.substr(0, real.size() / 2 + 100)},
        {"another table", makeDatabase(scratch.path(), "CREATE TABLE scores(x)")},
        {"settings of another shape", makeDatabase(scratch.path(), "CREATE TABLE settings(k, v)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        writeFile(tmp.file("settings.sqlite3"), c.bytes);
        {
            Runtime rt(configIn(tmp.path()));
            auto& s = rt.settings();
            EXPECT_EQ(support::loggedLikeCount(rt.log(), kUnusableStore), 1u);
            EXPECT_FALSE(s.inMemory());
            // The files cut from the real store come from one that held gate_1, so 0 shows that
            // nothing was carried over into the fresh one.
            EXPECT_EQ(s.getIntegerForKey("gate_1"), 0);
            s.setIntegerForKey("life", 5);
            EXPECT_EQ(s.getIntegerForKey("life"), 5);

            auto aside = asideFiles(tmp.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(s.setAsidePath(), aside[0]);
            EXPECT_EQ(readFile(aside[0]), c.bytes);  // kept as it was
        }
        // The fresh store is a good one: the next run keeps it.
        Runtime again(configIn(tmp.path()));
        EXPECT_EQ(again.settings().getIntegerForKey("life"), 5);
        EXPECT_FALSE(support::loggedLike(again.log(), kUnusableStore));
        EXPECT_EQ(asideFiles(tmp.path()).size(), 1u);
    }
}

// Our table beside tables of someone else's is still our store: its values
// are kept and the other tables are left as they are.
TEST(SettingsTest, OtherTablesBesideTheSettingsTableAreLeftAlone) {
    TempDir tmp;
    writeFile(tmp.file("settings.sqlite3"),
              makeDatabase(tmp.path(),
                           "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                           "INSERT INTO settings VALUES('life', 3), ('gate_7.png', 1);"
                           "CREATE TABLE notes(x); INSERT INTO notes VALUES('mine');"));
    {
        Runtime rt(configIn(tmp.path()));
        auto& s = rt.settings();
        EXPECT_FALSE(support::loggedLike(rt.log(), kUnusableStore));
        EXPECT_EQ(support::loggedLikeCount(rt.log(), "Settings: {} also holds 1 other tables; they are left alone"),
                  1u);
        EXPECT_TRUE(asideFiles(tmp.path()).empty());
        EXPECT_EQ(s.getIntegerForKey("life"), 3);
        EXPECT_EQ(s.getIntegerForKey("gate_7.png"), 1);
        s.setIntegerForKey("life", 4);
    }
    Runtime again(configIn(tmp.path()));
    EXPECT_EQ(again.settings().getIntegerForKey("life"), 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(tmp.file("settings.sqlite3").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x FROM notes", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Compared before sqlite3_finalize, which ends the life of the text.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "mine");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A settings table made by hand, with key and value columns but other
// declarations, keeps its values: the store is rebuilt in its own shape.
TEST(SettingsTest, AHandMadeSettingsTableKeepsItsValues) {
    // The first and third shape allow several rows of one key, so life is there as 3 and as 4; in
    // the second, OR REPLACE leaves only the 4. The third also puts the columns in another order
    // and adds one.
    const char* const shapes[] = {
        "CREATE TABLE settings(key, value)",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER)",
        "CREATE TABLE settings(value, key TEXT, note)",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        TempDir tmp;
        // Columns are named, so one text fits all three shapes. The last two rows cannot be kept:
        // key and value are both NOT NULL in the store's own table.
        std::string sql = std::string(shape) +
                          "; INSERT INTO settings(key, value) VALUES('first', 1), ('life', 3), ('gate_star_12.png', 2);"
                          " INSERT OR REPLACE INTO settings(key, value) VALUES('life', 4);"
                          " INSERT INTO settings(key, value) VALUES(NULL, 9);"
                          " INSERT INTO settings(key, value) VALUES('empty', NULL);";
        writeFile(tmp.file("settings.sqlite3"), makeDatabase(tmp.path(), sql.c_str()));
        {
            Runtime rt(configIn(tmp.path()));
            auto& s = rt.settings();
            EXPECT_EQ(support::loggedLikeCount(
                          rt.log(),
                          "Settings: the settings table of {} had another shape; rebuilt it keeping its values ({})"),
                      1u);
            EXPECT_TRUE(asideFiles(tmp.path()).empty());
            EXPECT_EQ(s.getIntegerForKey("first"), 1);
            EXPECT_EQ(s.getIntegerForKey("life"), 4);  // the later row wins
            EXPECT_EQ(s.getIntegerForKey("gate_star_12.png"), 2);
            EXPECT_FALSE(s.hasKey("empty"));
            s.setIntegerForKey("life", 5);
        }
        Runtime again(configIn(tmp.path()));
        EXPECT_EQ(again.settings().getIntegerForKey("life"), 5);
        EXPECT_FALSE(again.log().capturedContains("another shape"));  // a fragment: no repair of any kind
    }
}

// SQL that points the settings table's key index at the pages of another
// table's key index (and that one at ours): both b-trees stay sound, so the
// quick check passes, but the index no longer holds the table's rows and
// lookups go wrong. With `shared` both indexes point at one page, which the
// b-tree check itself finds.
std::string damageIndexSql(bool shared) {
    // The swap is done with a sum: with root pages 3 and 5 the sum is 8, so each page becomes 8
    // minus itself, the other one. The rowids 1000 and 1001 of the decoy have no match among the
    // settings rows, so its index leads settings lookups nowhere. Changing schema_version makes
    // connections already open read the schema again; without it they would go on using the old
    // root pages.
    return std::string(
               "CREATE TABLE decoy(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
               "INSERT INTO decoy(rowid, key, value) VALUES(1000, 'life', 9), (1001, 'first', 9);"
               "PRAGMA writable_schema=ON;") +
           (shared ? "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE "
                     "name = 'sqlite_autoindex_decoy_1') WHERE name = 'sqlite_autoindex_settings_1';"
                   : "UPDATE sqlite_master SET rootpage = (SELECT SUM(rootpage) FROM sqlite_master WHERE name LIKE "
                     "'sqlite_autoindex_%') - rootpage WHERE name LIKE 'sqlite_autoindex_%';") +
           "PRAGMA writable_schema=OFF; PRAGMA schema_version = 1000;";
}

// Sound as it stands; the tests add the damage. None of the four values is the 9 used in the
// decoy, so a value read from the wrong table would show.
const char* const kProgress =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "INSERT INTO settings VALUES('first', 1), ('life', 3), ('zuanshi', 55), ('gate_star_4.png', 2);";

// An index that lost the rows of its table is rebuilt from the table in place
// and every row is kept; one that cannot be rebuilt (two rows of one key,
// written while lookups found nothing) sets the store aside as it was.
TEST(SettingsTest, ADamagedIndexIsRebuiltKeepingEveryRow) {
    // In the second case the insert gets past the unique check because the swapped index holds no
    // zuanshi. The table then has it as 55 and as 20, and a unique index over both cannot be
    // built.
    struct Case {
        const char* what;
        const char* more;  // run after the damage
        bool repaired;
    } cases[] = {
        {"index of another table", "", true},
        {"a key written twice", "INSERT INTO settings VALUES('zuanshi', 20);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const std::string file = tmp.file("settings.sqlite3");
        testsupport::runSql(file, std::string(kProgress) + damageIndexSql(false) + c.more);
        // Taken before the runtime opens the file, to show that the one set aside is unchanged
        // byte for byte.
        const std::string before = readFile(file);
        Runtime rt(configIn(tmp.path()));
        auto& s = rt.settings();
        EXPECT_EQ(support::loggedLikeCount(rt.log(), kIndexRebuilt), c.repaired ? 1u : 0u);
        EXPECT_EQ(support::loggedLikeCount(rt.log(), kUnusableStore), c.repaired ? 0u : 1u);
        // 3 comes from the rebuilt store and 0 from the fresh one, where the key is absent.
        EXPECT_EQ(s.getIntegerForKey("life"), c.repaired ? 3 : 0);
        EXPECT_EQ(s.getIntegerForKey("gate_star_4.png"), c.repaired ? 2 : 0);
        auto aside = asideFiles(tmp.path());
        if (c.repaired) {
            EXPECT_TRUE(aside.empty());
            // integrity_check compares the index with the table's rows, which quick_check leaves
            // out.
            EXPECT_EQ(query(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            EXPECT_EQ(query(file, "SELECT COUNT(*) FROM settings"), std::vector<std::string>{"4"});
        } else {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readFile(aside[0]), before);
        }
    }
}

// The same damage done while the game runs: the lookup that reports it mends
// the store (or replaces it by a fresh one holding what it still gives) and
// reads the value.
TEST(SettingsTest, ALookupThatFindsTheStoreDamagedMendsIt) {
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "unmendable" : "index");
        TempDir tmp;
        const std::string file = tmp.file("settings.sqlite3");
        testsupport::runSql(file, kProgress);
        {
            Runtime rt(configIn(tmp.path()));
            auto& s = rt.settings();
            // Done while rt has the store open, so opening it found nothing wrong and only the
            // lookup below can notice.
            testsupport::runSql(file, damageIndexSql(shared));  // another connection damages it
            // The very call that meets the damage already returns the stored 3, not the default 0.
            EXPECT_EQ(s.getIntegerForKey("life"), 3);
            EXPECT_EQ(support::loggedLikeCount(
                          rt.log(), "Settings: key 'life' of " + file + " reads as damaged ({}); checking the store"),
                      1u);
            // The swapped index is rebuilt in place; with both indexes on one page the file is set
            // aside and the rows are carried into a fresh store, as zuanshi and the restart below
            // show.
            EXPECT_EQ(support::loggedLikeCount(rt.log(), kIndexRebuilt), shared ? 0u : 1u);
            EXPECT_EQ(asideFiles(tmp.path()).size(), shared ? 1u : 0u);
            EXPECT_FALSE(s.inMemory());
            s.setIntegerForKey("life", 4);
            EXPECT_EQ(s.getIntegerForKey("zuanshi"), 55);
        }
        Runtime again(configIn(tmp.path()));
        EXPECT_EQ(again.settings().getIntegerForKey("life"), 4);
        EXPECT_EQ(again.settings().getIntegerForKey("gate_star_4.png"), 2);
        // Fragments: no line of any damage, repair or loss.
        for (const char* line : {"reads as damaged", "rebuilt it", "not a usable settings store"})
            EXPECT_FALSE(again.log().capturedContains(line)) << line;
    }
}

// SQLite opens a file without content as an empty database, so there is nothing to set aside and
// only the table has to be made.
TEST(SettingsTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    TempDir tmp;
    writeFile(tmp.file("settings.sqlite3"), "");
    Runtime rt(configIn(tmp.path()));
    rt.settings().setIntegerForKey("first", 1);
    EXPECT_EQ(rt.settings().getIntegerForKey("first"), 1);
    EXPECT_TRUE(asideFiles(tmp.path()).empty());
    EXPECT_FALSE(support::loggedLike(rt.log(), kUnusableStore));
}

// One case fails at making the folder, the other at opening the file. Both still give a runtime
// that starts, with getters and setters that work for its lifetime.
TEST(SettingsTest, AnUnusableFolderKeepsValuesInMemory) {
    TempDir tmp;
    writeFile(tmp.file("plain-file"), "x");
    struct Case {
        const char* what;
        std::string dataDir;
        const char* logged;
    };
    fs::create_directories(tmp.file("dir-store/settings.sqlite3"));  // the store's name taken by a folder
    const Case cases[] = {
        {"folder under a file", tmp.file("plain-file/sub"), "cannot create the data folder"},
        {"store name is a folder", tmp.file("dir-store"), "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(configIn(c.dataDir));
        auto& s = rt.settings();
        EXPECT_TRUE(support::loggedLike(
            rt.log(), std::string("Settings: ") + c.logged + " {}; settings are kept in memory for this run"));
        EXPECT_TRUE(s.inMemory());
        s.setIntegerForKey("life", 3);
        s.setStringForKey("name", "x");
        EXPECT_EQ(s.getIntegerForKey("life"), 3);
        EXPECT_EQ(s.getStringForKey("name"), "x");
    }
    EXPECT_TRUE(fs::is_directory(tmp.file("dir-store/settings.sqlite3")));  // left alone
}

}  // namespace
