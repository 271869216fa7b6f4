// The log: formatting, the capture, the file and the assertion log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"

using namespace engine;

using LogTest = EngineTest;

namespace {
// Calls log() with a format string the compiler cannot check.
void logText(const char* fmt) { engine::log(fmt); }
}  // namespace

TEST_F(LogTest, FormatsLikePrintfAndSurvivesUnknownConversions) {
    engine::log("score %d of %s", 42, "level");
    logText("%b%k 100%");
    std::string longText(3000, 'x');
    engine::log("%s|", longText.c_str());
    ASSERT_EQ(log().captured().size(), 3u);
    EXPECT_EQ(log().captured()[0], "score 42 of level");
    EXPECT_EQ(log().captured()[2], longText + "|");
    EXPECT_EQ(format("%03d-%.2f", 7, 1.5), "007-1.50");
}

TEST_F(LogTest, AssertLogsAndGoesOn) {
    logAssert(true, "never");
    logAssert(false, "ball %d missing", 3);
    EXPECT_FALSE(logged("never"));
    EXPECT_EQ(log().captured().back(), "Assert failed: ball 3 missing");
}

TEST_F(LogTest, CaptureCountsAndClears) {
    // The fragment checks themselves: "pop" stands in two of the lines.
    engine::log("pop");
    engine::log("pop pop");
    engine::log("drop");
    EXPECT_EQ(loggedCount("pop"), 2u);
    log().stopCapture();
    engine::log("pop");
    EXPECT_EQ(loggedCount("pop"), 2u);
    log().clearCaptured();
    EXPECT_FALSE(logged("drop"));
}

// The whole-line matcher of the tests: a line that lost or gained a word no
// longer passes, and "{}" takes one or more characters of any kind.
TEST(LogLineMatch, MatchesTheWholeLineWithPlaceholders) {
    struct Case {
        const char* line;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"in set gate 10", "in set gate 10", true},
        {"in set gate 10", "in set gate 1", false},  // the line is longer
        {"in set gate 1", "in set gate 10", false},  // the line is shorter
        {"in set gate 10", "in set gate {}", true},
        {"in set gate ", "in set gate {}", false},     // a placeholder takes at least one character
        {"xin set gate 10", "in set gate {}", false},  // anchored at the start
        {"a (b) c", "{} ({}) {}", true},
        {"a (b) c (d) e", "a ({}) e", true},  // a placeholder may hold the pattern's own text
        {"a (b) c", "a ({}) c d", false},
        {"", "", true},
        {"", "{}", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(support::lineMatches(c.line, c.pattern), c.matches) << '"' << c.line << "\" ~ \"" << c.pattern << '"';
    EXPECT_EQ(support::splitLines("one\r\ntwo\n\nthree"), (std::vector<std::string>{"one", "two", "", "three"}));
}

TEST_F(LogTest, FileGetsEveryLineAtOnce) {
    std::string path = dataDir() + "/run.log";
    {
        std::ofstream old(path);
        old << "a line of an earlier run\n";
    }
    ASSERT_TRUE(log().openFile(path));
    engine::log("first");
    engine::log("second %d", 2);
    // Read while the log is still open: each line is flushed as written.
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "first\nsecond 2\n");

    EXPECT_FALSE(log().openFile(dataDir() + "/no/such/folder/x.log"));
    EXPECT_TRUE(loggedLike("Cannot open log file {}: No such file or directory"));
}

TEST(LogWithoutRuntime, GoesToStandardError) {
    ASSERT_EQ(Runtime::current(), nullptr);
    testing::internal::CaptureStderr();
    engine::log("alone %d", 1);
    logAssert(false, "still %s", "here");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "alone 1\nAssert failed: still here\n");
}

TEST_F(LogTest, StderrFollowsTheSwitch) {
    testing::internal::CaptureStderr();
    engine::log("quiet");
    log().setStderr(true);
    engine::log("loud");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "loud\n");
}
