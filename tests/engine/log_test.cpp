// The log: formatting, the capture, the file and the assertion log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "support/EngineTest.h"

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
    EXPECT_TRUE(logged("Cannot open log file"));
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
