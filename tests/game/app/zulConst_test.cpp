// The shared game state: start values, write-through of every stored value
// under its key, the best-stars and item-count rules, the level just won and
// the refusal of indices outside the tables.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include "Classes/app/zulConst.h"
#include "engine/Settings.h"
#include "game/fixtures/GameTest.h"

namespace {

// The fixture looks at one settings store in two ways: store() goes through the engine's own
// settings, while storedRows() opens the file behind it with SQLite. The getters of zulConst show
// only the value in memory, so a test needs one of these two to tell a saved value from one merely
// held.
class ZulConstTest : public GameTest {
protected:
    engine::Settings& store() { return rt().settings(); }

    // Rows in the settings file: proves that a call wrote nothing at all.
    int storedRows() {
        // Every failure path leaves -1, so a test expecting 0 rows fails when the file can't be
        // read instead of passing as if nothing had been written.
        const std::string& path = store().path();
        if (path.empty()) return -1;
        sqlite3* db = nullptr;
        int rows = -1;
        // Read-only mode never creates a file: a missing one makes the open fail and the count
        // stay -1.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            // The step runs only on a statement that was prepared. A file without the settings
            // table fails at the prepare and also gives -1.
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM settings", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW) {
                rows = sqlite3_column_int(st, 0);
            }
            // The statement has to go before the connection, since sqlite3_close refuses to close
            // while one is still open. Finalizing a null statement does nothing.
            sqlite3_finalize(st);
        }
        // Closed outside the if, because SQLite usually hands back a connection even when the open
        // fails, and that one must be released too. Closing null is harmless.
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(ZulConstTest, ProcessStartValues) {
    EXPECT_EQ(zulConst::getPeopleLife(), 0);
    EXPECT_EQ(zulConst::getDiamond(), 0);
    EXPECT_EQ(zulConst::getMoney(), 0);
    EXPECT_EQ(zulConst::getGate(), 0);
    // Only the first level starts open; the loop below checks that each of the others is closed.
    EXPECT_EQ(zulConst::getGateOpen(0), 1);
    for (int i = 1; i < zulConst::kGateOpenCount; ++i) EXPECT_EQ(zulConst::getGateOpen(i), 0) << i;
    for (int i = 0; i < zulConst::kStarCount; ++i) EXPECT_EQ(zulConst::getStarNum(i), 0) << i;
    // Other tests lean on these start counts: adding 4 to item 0 gives 5 there, and item 3 is
    // expected to hold 4 still after refused writes.
    const int items[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zulConst::getItemNum(i), items[i]);
    const int prices[] = {12, 12, 24, 35, 28};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(zulConst::getItemMoney(i), prices[i]);
    EXPECT_TRUE(zulConst::isMusic());
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(zulConst::getFinishStar(), -1);
    EXPECT_EQ(zulConst::getOldStar(), 0);
    EXPECT_EQ(zulConst::getMap(0), 0.0f);
    EXPECT_EQ(zulConst::getMap(1), 0.0f);
    // Reading all these values has stored no defaults: the table is still empty.
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(ZulConstTest, EveryStoredValueIsWrittenUnderItsKeyAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* key;
        int stored;
    };
    // The rows run in order on one shared state, so they can't be shuffled: diamonds go 0 + 20 =
    // 20, then 20 - 8 = 12, and returnDiamond then replaces the total with 45 rather than adding
    // to it.
    const Case cases[] = {
        {"setPeopleLife", [] { zulConst::setPeopleLife(3); }, "life", 3},
        {"addDiamond", [] { zulConst::addDiamond(20); }, "zuanshi", 20},
        {"addDiamond spends", [] { zulConst::addDiamond(-8); }, "zuanshi", 12},
        {"returnDiamond", [] { zulConst::returnDiamond(45); }, "zuanshi", 45},
        {"setGateOpen", [] { zulConst::setGateOpen(7, 1); }, "gate_7.png", 1},
        {"setGateOpen last", [] { zulConst::setGateOpen(79, 1); }, "gate_79.png", 1},
        {"setStarNum", [] { zulConst::setStarNum(12, 2); }, "gate_star_12.png", 2},
        {"setStarNum last", [] { zulConst::setStarNum(119, 3); }, "gate_star_119.png", 3},
        {"setItemNum", [] { zulConst::setItemNum(3, 9); }, "item_3.png", 9},
        {"addItemNum", [] { zulConst::addItemNum(0, 4); }, "item_0.png", 5},
    };
    for (const Case& c : cases) {
        c.change();
        // The fallback -99 matches no expected value, so a key that was never written fails here.
        EXPECT_EQ(store().getIntegerForKey(c.key, -99), c.stored) << c.what << " -> " << c.key;
    }
    EXPECT_EQ(zulConst::getPeopleLife(), 3);
    EXPECT_EQ(zulConst::getDiamond(), 45);
    EXPECT_EQ(zulConst::getGateOpen(7), 1);
    EXPECT_EQ(zulConst::getItemNum(3), 9);

    // saveMoney writes the value in memory; loadMoney reads the store back.
    store().setIntegerForKey("zuanshi", 77);
    EXPECT_EQ(zulConst::loadMoney(), 77);
    EXPECT_EQ(zulConst::getDiamond(), 77);
    // The store is set to 1 behind the game's back, so the 77 read below can only have come from
    // memory through saveMoney.
    store().setIntegerForKey("zuanshi", 1);
    zulConst::saveMoney();
    EXPECT_EQ(store().getIntegerForKey("zuanshi"), 77);
}

TEST_F(ZulConstTest, MemoryOnlyValuesWriteNothing) {
    zulConst::addMoney(50);
    // Replaces the total instead of adding: 50 becomes 70, and the -5 after it gives the 65
    // expected below. Adding would have given 115.
    zulConst::returnMoney(70);
    zulConst::addMoney(-5);
    zulConst::setGate(9);
    zulConst::setFinish(9);
    zulConst::setFinishStar(2);
    zulConst::setMap(0, 12.5f);
    zulConst::setMap(1, -300.f);
    zulConst::setMusic(false);
    EXPECT_EQ(zulConst::getMoney(), 65);
    EXPECT_EQ(zulConst::getGate(), 9);
    EXPECT_TRUE(loggedLine("in set gate 9"));
    EXPECT_EQ(zulConst::getMap(0), 12.5f);
    EXPECT_EQ(zulConst::getMap(1), -300.f);
    EXPECT_FALSE(zulConst::isMusic());
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(ZulConstTest, BestStarsOnlyRiseButAreRewrittenEveryTime) {
    zulConst::setStarNum(3, 2);
    store().setIntegerForKey("gate_star_3.png", 0);  // so the rewrite shows
    // A worse result than the best of 2: memory keeps 2, and the store, just set to 0, gets that 2
    // again rather than the 1 passed in.
    zulConst::setStarNum(3, 1);
    EXPECT_EQ(zulConst::getStarNum(3), 2);
    EXPECT_EQ(store().getIntegerForKey("gate_star_3.png"), 2);
    zulConst::setStarNum(3, 3);
    EXPECT_EQ(zulConst::getStarNum(3), 3);
    EXPECT_EQ(store().getIntegerForKey("gate_star_3.png"), 3);
    zulConst::setStarNum(4, 0);  // equal to the best: written all the same
    // Asks for the key and not the value, since a stored 0 would look the same as a missing entry.
    EXPECT_TRUE(store().hasKey("gate_star_4.png"));
}

TEST_F(ZulConstTest, AddItemNumFloorsAtZero) {
    struct Case {
        int start, delta, expected;
    };
    const Case cases[] = {
        {0, -1, 0},
        {3, -5, 0},
        {3, -3, 0},
        {3, -2, 1},
        {1, 0, 1},
        {0, 0, 0},
        {2, 5, 7},
        {-4, 2, 0},
        // held at the top of the int range rather than wrapping round to 0
        {2147483646, 5, 2147483647},
        {2147483647, 1, 2147483647},
    };
    // Each case sets its own start count, so the order is free. The result must agree in three
    // places: the return value, memory and the store. For example, -4 + 2 = -2 is held at 0.
    for (const Case& c : cases) {
        zulConst::setItemNum(2, c.start);
        EXPECT_EQ(zulConst::addItemNum(2, c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(zulConst::getItemNum(2), c.expected);
        EXPECT_EQ(store().getIntegerForKey("item_2.png", -99), c.expected);
    }
    // setItemNum does not clamp.
    EXPECT_EQ(zulConst::setItemNum(1, -3), -3);
    EXPECT_EQ(store().getIntegerForKey("item_1.png"), -3);
}

TEST_F(ZulConstTest, DiamondsAndCoinsAreHeldAtTheTopOfTheIntRange) {
    zulConst::returnDiamond(2147483600);
    zulConst::addDiamond(100);
    EXPECT_EQ(zulConst::getDiamond(), 2147483647);
    EXPECT_EQ(store().getIntegerForKey("zuanshi"), 2147483647);
    // 2147483600 + 100 was held at 2147483647, so taking 47 off lands exactly on 2147483600: the
    // surplus is dropped, not remembered.
    zulConst::addDiamond(-47);
    EXPECT_EQ(zulConst::getDiamond(), 2147483600);
    zulConst::returnMoney(2147483600);
    zulConst::addMoney(100);
    EXPECT_EQ(zulConst::getMoney(), 2147483647);
}

TEST_F(ZulConstTest, FinishStarRemembersTheBestBeforeTheWin) {
    zulConst::setStarNum(4, 2);
    zulConst::setFinish(4);
    // Must come before setStarNum raises the best to 3. By the time this call returns the old best
    // of 2 is kept, and the later rise doesn't alter it.
    zulConst::setFinishStar(3);
    zulConst::setStarNum(4, 3);
    EXPECT_EQ(zulConst::getFinish(), 4);
    EXPECT_EQ(zulConst::getOldStar(), 2);
    EXPECT_EQ(zulConst::getFinishStar(), 3);

    // With no finished level there is no earlier best.
    zulConst::setFinish(-1);
    zulConst::setFinishStar(1);
    EXPECT_EQ(zulConst::getOldStar(), 0);
    EXPECT_EQ(zulConst::getFinishStar(), 1);
}

// The map has nodes for levels 0 to 59 only: a win on a level outside them
// (the earlier map's edit level 99) records no finished level for the map to
// play its after-level sequence on.
TEST_F(ZulConstTest, OnlyTheMapsLevelsAreRecordedAsFinished) {
    struct Case {
        int level;
        bool taken;
    } cases[] = {{0, true}, {59, true}, {60, false}, {99, false}, {-2, false}, {-1, true}};
    for (const Case& c : cases) {
        // Level 7 is in range and is none of the cases, so a refusal shows as 7 staying in place.
        // The value -1 is accepted, as it stands for no finished level, while -2 is refused.
        zulConst::setFinish(7);
        zulConst::setFinish(c.level);
        EXPECT_EQ(zulConst::getFinish(), c.taken ? c.level : 7) << c.level;
    }
    EXPECT_TRUE(loggedLine("zulConst::setFinish: finished level index 99 is outside 0-59, refused"));

    // The earlier board's win on level 99: finish, then its stars.
    zulConst::setFinish(-1);
    zulConst::setGate(99);
    // Level 99 lies inside the star table, which runs to 119, so this reads a real 0 and the
    // branch is taken. setFinish then refuses 99 and leaves -1, so setFinishStar finds no earlier
    // best.
    if (zulConst::getStarNum(99) == 0) {
        zulConst::setFinish(zulConst::getGate());
        zulConst::setFinishStar(3);
    }
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(zulConst::getOldStar(), 0);
}

TEST_F(ZulConstTest, MapScrollHasTwoSlots) {
    zulConst::setMap(0, 1.5f);
    zulConst::setMap(1, 2.5f);
    // Slots 2 and -1 don't exist: these writes are dropped without touching the two real slots,
    // and reading them back gives 0.
    zulConst::setMap(2, 9.f);
    zulConst::setMap(-1, 9.f);
    EXPECT_EQ(zulConst::getMap(0), 1.5f);
    EXPECT_EQ(zulConst::getMap(1), 2.5f);
    EXPECT_EQ(zulConst::getMap(2), 0.0f);
    EXPECT_EQ(zulConst::getMap(-1), 0.0f);
}

TEST_F(ZulConstTest, HandlesShareOneState) {
    zulConst::setPeopleLife(3);
    zulConst* later = new zulConst();
    EXPECT_EQ(later->getPeopleLife(), 3);
    later->setGate(5);
    zulConst member;
    EXPECT_EQ(member.getGate(), 5);
    delete later;  // releasing a handle changes nothing
    EXPECT_EQ(zulConst::getGate(), 5);
}

TEST_F(ZulConstTest, MusicAndSoundTables) {
    struct Case {
        bool music;
        int index;
        const char* path;
    };
    const Case cases[] = {
        {true, 0, "music/music/ingame_music_0.mp3"},          {true, 1, "music/music/ingame_xuanguan.mp3"},
        {true, 4, "music/music/ingame_music_0.mp3"},          {false, 0, "music/sound/banner1.ogg"},
        {false, 7, "music/sound/start_movelife_0.ogg"},       {false, 23, "music/sound/game_down_0.ogg"},
        {false, 31, "music/sound/ingame_success_star_2.ogg"}, {false, 35, "music/sound/ingame_success_star_2.ogg"},
        {false, 40, "music/sound/ingame_success_star_2.ogg"}, {false, 41, "music/sound/ingame_finishmusic.ogg"},
        {false, 42, "music/sound/game_fanbei_fire.ogg"},      {false, 44, "music/sound/ingame_win.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.music ? zulConst::getMusic(c.index) : zulConst::getSound(c.index), c.path) << c.index;
    }
    for (int i = 0; i < zulConst::kSoundCount; ++i) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(std::string(zulConst::getSound(i)).rfind("music/sound/", 0), 0u) << i;
    }
}

TEST_F(ZulConstTest, IndicesOutsideTheTablesAreRefused) {
    struct Case {
        const char* what;
        std::function<int()> call;
    };
    // All calls are wrapped to return an int that is 0 on refusal: void setters return a fixed 0,
    // and path getters return the length, so 0 means an empty string. A refused setItemNum gives
    // 0, not the 9 passed in.
    const Case cases[] = {
        {"setGateOpen(-1)",
         [] {
             zulConst::setGateOpen(-1, 1);
             return 0;
         }},
        {"setGateOpen(80)",
         [] {
             zulConst::setGateOpen(80, 1);
             return 0;
         }},
        {"getGateOpen(80)", [] { return zulConst::getGateOpen(80); }},
        {"getGateOpen(-5)", [] { return zulConst::getGateOpen(-5); }},
        {"setStarNum(120)",
         [] {
             zulConst::setStarNum(120, 3);
             return 0;
         }},
        {"setStarNum(-1)",
         [] {
             zulConst::setStarNum(-1, 3);
             return 0;
         }},
        {"getStarNum(120)", [] { return zulConst::getStarNum(120); }},
        {"setItemNum(4)", [] { return zulConst::setItemNum(4, 9); }},
        {"setItemNum(-1)", [] { return zulConst::setItemNum(-1, 9); }},
        {"addItemNum(4)", [] { return zulConst::addItemNum(4, 9); }},
        {"getItemNum(4)", [] { return zulConst::getItemNum(4); }},
        {"getItemNum(-1)", [] { return zulConst::getItemNum(-1); }},
        {"getItemMoney(5)", [] { return zulConst::getItemMoney(5); }},
        {"getMusic(5)", [] { return static_cast<int>(std::string(zulConst::getMusic(5)).size()); }},
        {"getMusic(-1)", [] { return static_cast<int>(std::string(zulConst::getMusic(-1)).size()); }},
        {"getSound(45)", [] { return static_cast<int>(std::string(zulConst::getSound(45)).size()); }},
        {"getSound(-1)", [] { return static_cast<int>(std::string(zulConst::getSound(-1)).size()); }},
    };
    for (const Case& c : cases) {
        // Clears the log lines of the case before, so each call has to log its own refusal.
        log().clearCaptured();
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_TRUE(loggedLike("zulConst::{}, refused")) << c.what;
    }
    EXPECT_EQ(storedRows(), 0);
    // The neighbours of the refused indices are untouched.
    EXPECT_EQ(zulConst::getGateOpen(79), 0);
    EXPECT_EQ(zulConst::getStarNum(119), 0);
    EXPECT_EQ(zulConst::getItemNum(3), 4);
    // A finished level outside the star table gives no old star.
    zulConst::setFinish(500);
    zulConst::setFinishStar(2);
    EXPECT_EQ(zulConst::getOldStar(), 0);
    EXPECT_EQ(zulConst::getFinishStar(), 2);
}

TEST_F(ZulConstTest, InitLoadsDiamondsOnlyAfterAnEarlierRun) {
    store().setIntegerForKey("zuanshi", 20);
    zulConst::addMoney(5);
    zulConst::init();  // the first run ever: marks it, clears coins and diamonds
    // The 20 in the store is not loaded on a first run. It isn't erased either: the second init
    // below finds it.
    EXPECT_EQ(zulConst::getDiamond(), 0);
    EXPECT_EQ(zulConst::getMoney(), 0);
    EXPECT_TRUE(store().getBoolForKey("zulXml"));

    restartRuntime(engine::RuntimeConfig(config()));  // a copy: it outlives the old runtime
    // Drops the values held in memory, so the 20 expected after the second init can come only from
    // the store that outlived the restart.
    zulConst::resetForTests();
    zulConst::init();
    EXPECT_EQ(zulConst::getDiamond(), 20);
}

}  // namespace
