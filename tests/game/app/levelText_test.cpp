// The level pack reader (getJson), the level text cutter (getTxt), whole-file
// reads (getFileByName), the settings wrappers and the first-run marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/toolkit/qavTools.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/fixtures/GameTest.h"
#include "support/Process.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

class LevelTextTest : public GameTest {
protected:
    // The resource root points at a fresh temporary folder, so relative names such as
    // gate/gate_3.txt resolve to the files a test has written. The gate folder is made first
    // because tests write into it.
    LevelTextTest() {
        std::filesystem::create_directories(res.file("gate"));
        rt().files().setResourceRoot(res.path());
    }

    // Writes a pack file and asks it for a level.
    std::string level(const std::string& json, int number) {
        // Every call overwrites the same file, so the cases hold only if getJson reads the file
        // again each time and keeps no earlier parse.
        writeFile(res.file("pack.json"), json);
        return tools.getJson("pack.json", number);
    }

    // A restart of the program on the same data folder (the copy outlives
    // the runtime it was taken from).
    void restart() { restartRuntime(engine::RuntimeConfig(config())); }

    TempDir res;
    qavTools tools;
};

const char* const kPack = R"({
  "version": 3,
  "allNum": [
    7,
    {"gate": 12},
    {"gate": {"gateNum": 1, "index": "level:[1]"}},
    {"gate": {"gateNum": 2, "index": "first two"}},
    {"gate": {"gateNum": 2, "index": "second two"}},
    {"gate": {"gateNum": "3", "index": "string number"}},
    {"gate": {"gateNum": 3.0, "index": "real number"}},
    {"gate": {"gateNum": 3, "index": 5}},
    {"gate": {"gateNum": 3}},
    {"gate": {"index": "no number"}},
    {"gate": {"gateNum": 3, "index": "three", "extra": [1, {"a": null}]}},
    {"other": {"gateNum": 4, "index": "not under gate"}},
    {"gate": {"gateNum": 5, "index": "fallTime:[0.4]\u0000tail"}},
    {"gate": {"gateNum": -2, "index": "minus two"}},
    {"gate": {"gateNum": 4294967297, "index": "too big"}}
  ]
})";

TEST_F(LevelTextTest, GetJsonFindsTheFirstUsableEntry) {
    struct Case {
        int number;
        std::string expected;
    };
    // "123" is the answer for a level that isn't found. Level 5 needs an explicit length, since a
    // plain literal would end at the zero byte: 14 characters, the zero and 4 more make 19. Level
    // 1 is asked twice to show that the calls in between leave nothing behind.
    const Case cases[] = {
        {1, "level:[1]"},
        {2, "first two"},  // the earlier of two entries wins
        {3, "three"},      // wrong-typed entries and a number "gate" are passed over
        {4, "123"},        // only "gate" counts
        {5, std::string("fallTime:[0.4]\0tail", 19)},
        {-2, "minus two"},
        {1, "level:[1]"},
        {0, "123"},
        {-1, "123"},
        {6, "123"},
    };
    writeFile(res.file("gate/gate_99.json"), kPack);
    for (const Case& c : cases) {
        EXPECT_EQ(tools.getJson("gate/gate_99.json", c.number), c.expected) << c.number;
    }
}

TEST_F(LevelTextTest, AnyUnusableFileGives123) {
    // The text is balanced, so only its depth is unusual. A parser that recurses without a limit
    // could run out of stack here instead of returning.
    const std::string deep = "{\"allNum\":[" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    // The first "gate" is opened outside the loop, so 100001 closing braces match the 100000
    // opened inside it plus that one.
    const std::string deepObjects = [] {
        std::string s = "{\"allNum\":[{\"gate\":";
        for (int i = 0; i < 100000; ++i) s += "{\"gate\":";
        s += "1";
        for (int i = 0; i < 100001; ++i) s += "}";
        return s + "]}";
    }();
    struct Case {
        const char* what;
        std::string text;
    };
    // The truncated text and the one with trailing garbage both hold a good entry for level 1, so
    // they give "123" only if the whole document is checked before an entry is picked. The zero
    // byte case passes its length, 15, to keep the text after the zero.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "fallTime:[0.4]index:[1,2,3]"},
        {"truncated", R"({"allNum": [{"gate": {"gateNum": 1, "index": "x"}})"},
        {"trailing garbage", R"({"allNum": [{"gate": {"gateNum": 1, "index": "x"}}]} junk)"},
        {"root array", R"([{"gate": {"gateNum": 1, "index": "x"}}])"},
        {"root string", R"("allNum")"},
        {"root number", "1"},
        {"root null", "null"},
        {"no allNum", R"({"all": [{"gate": {"gateNum": 1, "index": "x"}}]})"},
        {"allNum an object", R"({"allNum": {"gate": {"gateNum": 1, "index": "x"}}})"},
        {"allNum a string", R"({"allNum": "x"})"},
        {"empty allNum", R"({"allNum": []})"},
        {"bad escape", R"({"allNum": [{"gate": {"gateNum": 1, "index": "\q"}}]})"},
        {"zero byte inside", std::string("{\"allNum\": [\0]}", 15)},
        {"deep arrays", deep},
        {"deep objects", deepObjects},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level(c.text, 1), "123") << c.what;
    }
    EXPECT_EQ(tools.getJson("no/such/pack.json", 1), "123");
}

TEST_F(LevelTextTest, GetTxtCutsOneValue) {
    const std::string text = "fallTime:[0.4]initPos:[30]enter:[]level:[100,200,300]model:[1";
    struct Case {
        const char* start;
        const char* end;
        const char* expected;
    };
    // The end marker is searched for only after the start marker: for "initPos:[" the earlier "]"
    // of fallTime is passed over and 30 is returned. An empty start marker matches at position 0,
    // so the cut runs from the beginning to the first "]".
    const Case cases[] = {
        {"initPos:[", "]", "30"},
        {"fallTime:[", "]", "0.4"},
        {"level:[", "]", "100,200,300"},
        {"enter:[", "]", ""},
        {"model:[", "]", "1"},   // no end marker: the whole rest
        {"popnums:[", "]", ""},  // no start marker: nothing
        {"Time:[", "]", "0.4"},  // plain substring search
        {"fallTime:[", "level", "0.4]initPos:[30]enter:[]"},
        {"", "]", "fallTime:[0.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools.getTxt(text, c.start, c.end), c.expected) << c.start;
    }
    // The not-found answer of getJson can be passed straight on: it holds no marker, so every
    // value comes out empty.
    EXPECT_EQ(tools.getTxt("123", "index:[", "]"), "");
    EXPECT_EQ(tools.getTxt("", "level:[", "]"), "");
    EXPECT_EQ(tools.getTxt("level:[1]level:[2]", "level:[", "]"), "1");  // the first occurrence
}

TEST_F(LevelTextTest, GetFileByNameReadsTheWholeFileAndLogsIt) {
    writeFile(res.file("gate/gate_3.txt"), "level:[1,2,3]index:[1,2]");
    EXPECT_EQ(tools.getFileByName("gate/gate_3.txt"), "level:[1,2,3]index:[1,2]");
    EXPECT_TRUE(loggedLine("path = " + res.file("gate/gate_3.txt")));
    // 13 characters up to the first "]" and 11 for the index part make 24.
    EXPECT_TRUE(loggedLine("count the file content len = 24"));
    EXPECT_TRUE(loggedLine("has read Length = 24"));
    EXPECT_TRUE(loggedLine("has read content = level:[1,2,3]index:[1,2]"));

    // The result ends at the zero byte, unlike that of getJson, which keeps the text behind it.
    writeFile(res.file("zero.txt"), std::string("before\0after", 12));
    EXPECT_EQ(tools.getFileByName("zero.txt"), "before");

    writeFile(res.file("empty.txt"), "");
    // An empty file and a missing one both return an empty string; only the log tells them apart.
    EXPECT_EQ(tools.getFileByName("empty.txt"), "");
    EXPECT_TRUE(loggedLine("has read Length = 0"));

    // The reads above logged "has read" lines, which would spoil the last check of this test.
    log().clearCaptured();
    EXPECT_EQ(tools.getFileByName("gate/gate_77.txt"), "");
    EXPECT_TRUE(loggedLine("path = "));
    EXPECT_TRUE(loggedLine("open file error."));
    EXPECT_FALSE(logged("has read"));  // a fragment: neither of the two lines of a read
}

TEST_F(LevelTextTest, SettingsWrappersKeepEachType) {
    // A key that was never saved reads as the empty or zero value of its type.
    EXPECT_EQ(tools.getValue_string("s"), "");
    EXPECT_EQ(tools.getValue_int("i"), 0);
    EXPECT_FALSE(tools.getValue_bool("b"));
    EXPECT_EQ(tools.getValue_float("f"), 0.0f);

    tools.saveValue("s", std::string("text"));
    // C++ prefers the built-in conversion from a pointer to bool over the one to std::string, so a
    // literal would pick the bool overload if nothing took const char* directly.
    tools.saveValue("c", "literal");  // a literal stays a string, not a bool
    tools.saveValue("i", 42);
    tools.saveValue("b", true);
    // 2.5 has an exact binary form, so comparing for equality after the reload is sound.
    tools.saveValue("f", 2.5f);
    restart();
    // A new object on the restarted runtime can get these values only from the stored data.
    qavTools again;
    EXPECT_EQ(again.getValue_string("s"), "text");
    EXPECT_EQ(again.getValue_string("c"), "literal");
    EXPECT_EQ(again.getValue_int("i"), 42);
    EXPECT_TRUE(again.getValue_bool("b"));
    EXPECT_EQ(again.getValue_float("f"), 2.5f);
}

TEST_F(LevelTextTest, IsSaveFileIsFalseOnlyTheFirstTimeEver) {
    // The question itself sets the marker: the first call answers false and stores zulXml, so
    // asking a second time already gives a different answer.
    EXPECT_FALSE(tools.isSaveFile());
    EXPECT_TRUE(rt().settings().getBoolForKey("zulXml"));
    EXPECT_TRUE(tools.isSaveFile());
    restart();
    // Each call uses a new object, so the answer comes from the stored marker and not from a
    // member.
    EXPECT_TRUE(qavTools().isSaveFile());
    EXPECT_TRUE(qavTools().isSaveFile());
}

}  // namespace
