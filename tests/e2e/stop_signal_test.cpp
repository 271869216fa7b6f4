// SIGTERM and SIGINT stop a running program at once and cleanly: it ends
// between two frames, says so, exits with status 0 and leaves a whole
// settings store that the next run loads. A second stop signal, of either
// kind, ends it at once.
#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::firstAnswer;
using testsupport::runBubble;
using testsupport::RunningBubble;
using testsupport::TempDir;

namespace {

// The signals a process catches, from the SigCgt line of its status (0 once
// it is gone).
unsigned long long caughtSignals(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

bool catches(int pid, int signal) { return (caughtSignals(pid) >> (signal - 1)) & 1ULL; }

}  // namespace

TEST(StopSignal, ASecondSignalOfEitherKindEndsTheProgramAtOnce) {
    const struct {
        int first, second;
        const char* what;
    } cases[] = {{SIGTERM, SIGINT, "SIGTERM, then SIGINT"}, {SIGINT, SIGTERM, "SIGINT, then SIGTERM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        RunningBubble run({"--headless", "--data-dir", data.path(), "--seed", "4"});
        ASSERT_GT(run.pid(), 0);
        ASSERT_TRUE(run.waitForOutput("path = ", 60)) << run.output();
        ASSERT_TRUE(catches(run.pid(), SIGTERM) && catches(run.pid(), SIGINT));

        // Both signals wait while the program is stopped; when it goes on the
        // lower-numbered one (SIGINT) is taken first, then the other. With
        // SIGTERM first it is sent alone, and the second follows as soon as
        // the handler has run.
        if (c.first == SIGINT) {
            ASSERT_EQ(kill(run.pid(), SIGSTOP), 0);
            ASSERT_EQ(kill(run.pid(), SIGINT), 0);
            ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
            ASSERT_EQ(kill(run.pid(), SIGCONT), 0);
        } else {
            ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (catches(run.pid(), SIGTERM) && std::chrono::steady_clock::now() < deadline) {}
            EXPECT_FALSE(catches(run.pid(), SIGINT)) << "SIGINT is still caught after SIGTERM";
            kill(run.pid(), SIGINT);
        }
        ASSERT_TRUE(run.waitForExit(5)) << run.output();
        if (c.first == SIGINT) {
            EXPECT_EQ(run.termSignal(), c.second) << run.output();
        } else {
            // The clean way out that the first signal started may end the
            // program before the second arrives; what this order pins is that
            // SIGINT was handed back to its default above.
            EXPECT_TRUE(run.termSignal() == c.second || (run.termSignal() == 0 && run.status() == 0)) << run.output();
        }
    }
}

TEST(StopSignal, EndsAHeadlessRunAtOnceAndKeepsTheStoreWhole) {
    const struct {
        int signal;
        const char* name;
        std::vector<std::string> extra;
    } cases[] = {
        {SIGTERM, "SIGTERM", {}},
        {SIGINT, "SIGINT", {"--scene", "testQiu", "--level", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        // The board keeps a store an earlier run wrote.
        if (!c.extra.empty()) {
            ASSERT_EQ(runBubble({"--headless", "--frames", "5", "--data-dir", data.path()}).status, 0);
        }
        std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seed", "4"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunningBubble run(args);  // no --frames: it runs until stopped
        ASSERT_GT(run.pid(), 0);
        // The cover writes the first-run values in its set-up; the board's
        // set-up logs "aaf".
        ASSERT_TRUE(run.waitForOutput(c.extra.empty() ? "path = " : "aaf", 60)) << run.output();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_FALSE(run.waitForExit(0)) << "ended before the signal: " << run.output();

        const auto sent = std::chrono::steady_clock::now();
        ASSERT_EQ(kill(run.pid(), c.signal), 0);
        ASSERT_TRUE(run.waitForExit(5)) << "still running 5 s after " << c.name;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        // Generous: a loaded machine and the sanitizers slow the way out.
        EXPECT_LT(took, 4.0);
        EXPECT_EQ(run.termSignal(), 0);
        EXPECT_EQ(run.status(), 0) << run.output();
        EXPECT_NE(run.output().find(std::string("bubble: stopped by ") + c.name + " after "), std::string::npos)
            << run.output();

        const std::string store = data.file("settings.sqlite3");
        EXPECT_EQ(firstAnswer(store, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(firstAnswer(store, "SELECT value FROM settings WHERE key = 'first'"), "1");
        EXPECT_EQ(firstAnswer(store, "SELECT count(*) FROM settings"), "70");
    }
}
