// Damaged input never stops the game: settings values of the wrong type that
// the cover reads back, a level pack that is missing or broken, and level
// texts whose values sit at the ends of the int range.
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/newGameFengmian.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "game/fixtures/LevelBoardFixture.h"
#include "game/fixtures/GameTest.h"
#include "support/Process.h"

namespace {

class CoverReadBack : public GameTest {
public:
    ~CoverReadBack() override { dropScenes(); }

protected:
    void startCover() { rt().director().runWithScene(newGameFengmian::createScene()); }

    // Progress of a player half way through: what a first run must not overwrite.
    void storeProgress() {
        engine::Settings& s = rt().settings();
        s.setIntegerForKey("life", 3);
        s.setIntegerForKey("zuanshi", 55);
        s.setIntegerForKey("gate_1.png", 1);
        s.setIntegerForKey("gate_star_1.png", 2);
    }
    int store(const std::string& key) { return rt().settings().getIntegerForKey(key); }
};

}  // namespace

// Only an absent marker or a stored 0 is a first run; any other marker (not
// a number, or a number other than 0 and 1) has the stored progress read as
// on a later run, so that nothing the run writes lands on a value never read.
TEST_F(CoverReadBack, AnOddFirstMarkerReadsTheStoredProgress) {
    struct Case {
        const char* what;
        void (*set)(engine::Settings&);
        bool firstRun;
        const char* logged;  // null: no line about the marker
    } cases[] = {
        {"text", [](engine::Settings& s) { s.setStringForKey("first", "yes"); }, false, "is not a number"},
        {"empty text", [](engine::Settings& s) { s.setStringForKey("first", ""); }, false, "is not a number"},
        {"fraction", [](engine::Settings& s) { s.setDoubleForKey("first", 0.5); }, false, "is not a number"},
        {"two", [](engine::Settings& s) { s.setIntegerForKey("first", 2); }, false, "holds 2, neither 0 nor 1"},
        {"negative", [](engine::Settings& s) { s.setIntegerForKey("first", -1); }, false, "holds -1, neither 0 nor 1"},
        {"text 1", [](engine::Settings& s) { s.setStringForKey("first", "1"); }, false, nullptr},
        {"text 0", [](engine::Settings& s) { s.setStringForKey("first", "0"); }, true, nullptr},
        {"integer 0", [](engine::Settings& s) { s.setIntegerForKey("first", 0); }, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeProgress();
        c.set(rt().settings());
        const std::string marker = rt().settings().getStringForKey("first");
        log().clearCaptured();
        startCover();
        EXPECT_EQ(loggedLike("cover: settings key \"first\" {}; the stored progress is loaded as on a later run"),
                  c.logged != nullptr);
        EXPECT_TRUE(!c.logged || loggedLine(std::string("cover: settings key \"first\" ") + c.logged +
                                            "; the stored progress is loaded as on a later run"));
        EXPECT_EQ(store("life"), c.firstRun ? 5 : 3);
        EXPECT_EQ(store("gate_star_1.png"), c.firstRun ? 0 : 2);
        EXPECT_EQ(zulConst::getPeopleLife(), c.firstRun ? 5 : 3);
        EXPECT_EQ(zulConst::getDiamond(), c.firstRun ? 20 : 55);
        EXPECT_EQ(zulConst::getStarNum(1), c.firstRun ? 0 : 2);
        if (!c.firstRun) {
            EXPECT_EQ(rt().settings().getStringForKey("first"), marker);  // left as it was
        }
        dropScenes();
        zulConst::resetForTests();
    }
}

// Level flags and stars outside what the game writes are logged and read as
// they are; the store keeps them.
TEST_F(CoverReadBack, LevelFlagsAndStarsOutOfRangeAreLoggedAndLeftStored) {
    engine::Settings& s = rt().settings();
    s.setIntegerForKey("first", 1);
    s.setIntegerForKey("gate_3.png", -7);
    s.setIntegerForKey("gate_star_4.png", -1);
    s.setIntegerForKey("gate_5.png", 1);
    s.setIntegerForKey("gate_star_5.png", 9);
    s.setIntegerForKey("gate_6.png", 1);
    s.setIntegerForKey("gate_star_6.png", 3);
    startCover();
    EXPECT_TRUE(loggedLine("cover: settings key \"gate_3.png\" holds -7, outside 0 or 1; read as it is"));
    EXPECT_TRUE(loggedLine("cover: settings key \"gate_star_4.png\" holds -1, outside 0 to 3; read as it is"));
    EXPECT_TRUE(loggedLine("cover: settings key \"gate_star_5.png\" holds 9, outside 0 to 3; read as it is"));
    // Fragments: no line of any wording speaks of the keys that hold good values.
    EXPECT_FALSE(logged("\"gate_6.png\" holds"));
    EXPECT_FALSE(logged("\"gate_star_6.png\" holds"));
    EXPECT_EQ(zulConst::getGateOpen(3), -7);
    EXPECT_EQ(zulConst::getStarNum(5), 9);
    EXPECT_EQ(store("gate_3.png"), -7);
    EXPECT_EQ(store("gate_star_4.png"), -1);
    EXPECT_EQ(store("gate_star_5.png"), 9);
}

TEST_F(CoverReadBack, ValuesOfAnotherTypeAreLoggedWithWhatTheyReadAs) {
    engine::Settings& s = rt().settings();
    s.setIntegerForKey("first", 1);
    s.setStringForKey("life", "abc");
    s.setDoubleForKey("zuanshi", 1e300);
    s.setDoubleForKey("item_1.png", 2.5);
    s.setStringForKey("item_2.png", std::string("\0\xff"
                                                "A",
                                                3));
    s.setStringForKey("item_3.png", "9223372036854775807");
    s.setIntegerForKey("gate_2.png", -1);       // an int, if an odd one: read as it is
    s.setStringForKey("gate_star_2.png", "2");  // a number as text reads as that number
    startCover();

    EXPECT_TRUE(loggedLine("cover: settings key \"life\" holds \"abc\", which is not an int; read as 0"));
    EXPECT_TRUE(
        loggedLine("cover: settings key \"zuanshi\" holds \"1.0e+300\", which is not an int; read as 2147483647"));
    EXPECT_TRUE(loggedLine("cover: settings key \"item_1.png\" holds \"2.5\", which is not an int; read as 2"));
    EXPECT_TRUE(loggedLine("cover: settings key \"item_2.png\" holds \"\\x00\\xffA\", which is not an int; read as 0"));
    EXPECT_TRUE(loggedLine(
        "cover: settings key \"item_3.png\" holds \"9223372036854775807\", which is not an int; read as 2147483647"));
    // Fragments: no line of any wording speaks of the keys that hold good values.
    EXPECT_FALSE(logged("\"gate_2.png\" holds \"-1\", which is not an int"));
    EXPECT_FALSE(logged("\"gate_star_2.png\" holds"));

    EXPECT_EQ(zulConst::getPeopleLife(), 0);
    EXPECT_EQ(zulConst::getDiamond(), 2147483647);
    EXPECT_EQ(zulConst::getItemNum(1), 2);
    EXPECT_EQ(zulConst::getItemNum(3), 2147483647);
    EXPECT_EQ(zulConst::getStarNum(2), 2);
    // The values read are written back as integers.
    EXPECT_EQ(s.getStringForKey("life"), "0");
    EXPECT_EQ(s.getStringForKey("item_1.png"), "2");
}

namespace {

class PackLog : public GameTest {
protected:
    PackLog() { rt().files().setResourceRoot(res.path()); }
    testsupport::TempDir res;
    qavTools tools;
};

}  // namespace

// Every way the pack can fail gives "123" and says why in the log.
TEST_F(PackLog, ABrokenPackSaysWhyItHasNoLevel) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* line;
    } cases[] = {
        {"missing", nullptr, "level pack pack.json: the file is missing; no text for gateNum 1"},
        {"empty", "",
         "level pack pack.json: not readable JSON (byte 0: The document is empty.); no text for gateNum 1"},
        {"not JSON", "level:[1]",
         "level pack pack.json: not readable JSON (byte 0: Invalid value.); no text for gateNum 1"},
        {"root array", "[1]", "level pack pack.json: the root is not an object; no text for gateNum 1"},
        {"allNum a number", R"({"allNum": 7})", "level pack pack.json: no \"allNum\" array; no text for gateNum 1"},
        {"no such level", R"({"allNum": [1, {"gate": 2}, {"gate": {"gateNum": 2, "index": "x"}}]})",
         "level pack pack.json: no entry with gateNum 1 (3 entries, 2 of them not levels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) testsupport::writeFile(res.file("pack.json"), c.text);
        log().clearCaptured();
        EXPECT_EQ(tools.getJson("pack.json", 1), "123");
        EXPECT_TRUE(loggedLine(c.line));
    }
    log().clearCaptured();
    testsupport::writeFile(res.file("pack.json"), R"({"allNum": [{"gate": {"gateNum": 1, "index": "x"}}]})");
    EXPECT_EQ(tools.getJson("pack.json", 1), "x");
    EXPECT_FALSE(logged("level pack"));  // a fragment: no line about the pack at all
}

namespace {

class ExtremeLevel : public LevelBoardFixture {};

}  // namespace

// Every key of the level text at either end of the int range: the board is
// built, takes a shot and plays the fallback music (map type + 1 would
// overflow at the top of the range).
TEST_F(ExtremeLevel, KeysAtTheEndsOfTheIntRangeStillGiveABoard) {
    for (const char* v : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(v);
        LevelDesc desc;
        desc.fallTime = desc.initPos = desc.mapType = desc.enter = desc.level = desc.model = desc.popnums = desc.shots =
            desc.levelMode = v;
        desc.index = std::string(v) + ",1,2,3," + v + ",4,5";
        log().clearCaptured();
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(loggedLine(std::string("mapType = ") + v + " has no board music; playing music entry 1"));
        EXPECT_EQ(rt().audio().currentMusic(), zulConst::getMusic(1));
        frames(200);
        tap(engine::Vec2(240.f, 500.f));
        frames(60);
        EXPECT_EQ(rt().director().getRunningScene(), board->getParent());
    }
}
