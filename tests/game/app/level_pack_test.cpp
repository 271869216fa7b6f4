// The shipped level pack, read the way the board reads it: every one of the
// 60 levels is found, holds every key of the level text, has ascending
// positive star thresholds, shots to play and only cell codes the board knows.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/toolkit/qavTools.h"
#include "engine/Files.h"
#include "game/fixtures/GameTest.h"

namespace {

const char* const kPack = "gate/gate_99.json";

// The keys carry their opening bracket, the same form getTxt takes as its start marker.
const char* const kKeys[] = {
    "fallTime:[", "initPos:[", "mapType:[",     "enter:[",        "level:[",
    "model:[",    "popnums:[", "model_1_num:[", "model_1_type:[", "index:[",
};

// A whole decimal integer, or false.
bool readInt(const std::string& text, long& out) {
    // For an empty text strtol stops at once on the terminating zero, which the last check would
    // accept as the number 0.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    // "12a" fails because `end` stops at the a. `out` is written even when the result is false.
    return errno == 0 && end && *end == '\0';
}

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    // After a trailing comma `from` equals the size; that last round finds an empty token and
    // stops. Empty tokens are dropped, so "1,,2," gives 1 and 2.
    while (from <= text.size()) {
        const size_t comma = text.find(',', from);
        const std::string token = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!token.empty()) out.push_back(token);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// The cell codes the board builds something for.
bool knownCell(long code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 14:
        case 15:
        case 27:
        case 28:
        case 80:
        case 99: return true;
        default: break;
    }
    // The 200s, 400s and 900s are judged by their last two digits: 206 and 209 are known, 207 and
    // 216 are not.
    const long u = code % 100;
    if ((code >= 200 && code <= 299) || (code >= 400 && code <= 499)) return (u >= 1 && u <= 6) || u == 9;
    if (code >= 300 && code <= 399) return true;
    if (code >= 700 && code <= 799) return true;
    if (code >= 500 && code <= 599) {
        // Here only the last digit counts: 518 is known, 516 is not.
        const long d = code % 10;
        return d <= 5 || d == 8 || d == 9;
    }
    if (code >= 900 && code <= 999) return u >= 1 && u <= 9;
    return false;
}

class LevelPackTest : public GameTest {
protected:
    LevelPackTest() { rt().files().setResourceRoot(BUBBLE_RESOURCES_DIR); }
    qavTools tools;
};

TEST_F(LevelPackTest, EveryLevelReadsAndIsPlayable) {
    // A missing pack skips the test instead of failing it.
    if (rt().files().fullPathForFilename(kPack).empty()) GTEST_SKIP() << "no level pack yet";
    for (int number = 1; number <= 60; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const std::string text = tools.getJson(kPack, number);
        // ASSERT ends the whole test at the first missing level, since "123" holds none of the
        // keys checked next.
        ASSERT_NE(text, "123");
        for (const char* key : kKeys) EXPECT_NE(text.find(key), std::string::npos) << key;

        const std::vector<std::string> thresholds = splitComma(tools.getTxt(text, "level:[", "]"));
        ASSERT_GE(thresholds.size(), 3u);
        // Starting at 0 makes the first threshold prove that it is positive. 100,200,300 passes,
        // while 0,200,300 and 100,100,300 each fail once.
        long previous = 0;
        for (const std::string& t : thresholds) {
            long v = 0;
            ASSERT_TRUE(readInt(t, v)) << t;
            EXPECT_GT(v, previous) << "thresholds must rise from above 0";
            previous = v;
        }

        long shots = 0;
        ASSERT_TRUE(readInt(tools.getTxt(text, "model_1_num:[", "]"), shots));
        EXPECT_GT(shots, 0);
        long mode = -1;
        ASSERT_TRUE(readInt(tools.getTxt(text, "model_1_type:[", "]"), mode));
        EXPECT_TRUE(mode >= 0 && mode <= 4) << mode;

        const std::vector<std::string> cells = splitComma(tools.getTxt(text, "index:[", "]"));
        EXPECT_FALSE(cells.empty());
        int balls = 0;
        for (const std::string& c : cells) {
            long code = -1;
            ASSERT_TRUE(readInt(c, code)) << c;
            EXPECT_TRUE(knownCell(code)) << code;
            // A level made only of zeros has cells but no balls, so the count is checked as well
            // as the list.
            if (code != 0) ++balls;
        }
        EXPECT_GT(balls, 0);
    }
    // The number after the last level has to be unknown, so the pack holds no level 61.
    EXPECT_EQ(tools.getJson(kPack, 61), "123");
}

}  // namespace
