/*
 * Starts the program as a child process whose output goes to a temporary file, then polls for its
 * end. One path blocks until the child ends or a deadline passes and returns the result;
 * RunningBubble leaves the child running and lets the test look at the file and the process in
 * between. A file, unlike a pipe, never fills up and stalls a child that nobody is reading from.
 * Small helpers for files, folders and SQLite statements prepare or inspect what a run uses.
 */
#include "support/Process.h"

#include "support/EngineTest.h"

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

// Passed by pointer; null means that the child keeps the user of the test.
struct Identity {
    uid_t uid;
    gid_t gid;
};

// Starts the program with args, its standard output and error going to outFd,
// with SDL's audio driver audioDriver; as another user when `as` is given.
pid_t spawnBubble(const std::vector<std::string>& args, int outFd, const Identity* as = nullptr,
                  const std::string& audioDriver = "dummy") {
    pid_t pid = fork();
    if (pid == 0) {
        // Both descriptors share one file offset, so the two streams append in the order written
        // and do not overwrite each other.
        dup2(outFd, 1);
        dup2(outFd, 2);
        // The groups and the gid must change before setuid, since a process that has given up root
        // may no longer change them. _exit skips the exit handlers and unflushed buffers that the
        // child copied from the test.
        if (as && (setgroups(0, nullptr) != 0 || setgid(as->gid) != 0 || setuid(as->uid) != 0)) _exit(126);
        std::vector<char*> argv;
        std::string bin = BUBBLE_BINARY;
        argv.push_back(const_cast<char*>(bin.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails, so a program that cannot be started shows up as exit
        // status 127.
        _exit(127);
    }
    return pid;
}

}  // namespace

namespace {

ProgramRun runAndWait(const std::vector<std::string>& args, int timeoutSeconds, const Identity* as,
                      const std::string& audioDriver = "dummy") {
    ProgramRun run;
    char outName[] = "/tmp/bubble-run-XXXXXX";
    int outFd = mkstemp(outName);
    if (outFd < 0) return run;
    pid_t pid = spawnBubble(args, outFd, as, audioDriver);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // WNOHANG makes waitpid return 0 at once while the child runs, which leaves room for the
        // deadline check.
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The second wait blocks until the killed child is reaped, so no zombie stays behind,
            // and it fills in status.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An exit code of 3 gives 3; a crash and a timeout both give -1, as a signal ended the child.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    close(outFd);
    run.output = readFile(outName);
    unlink(outName);
    return run;
}

}  // namespace

ProgramRun runBubble(const std::vector<std::string>& args, int timeoutSeconds, const std::string& audioDriver) {
    return runAndWait(args, timeoutSeconds, nullptr, audioDriver);
}

ProgramRun runBubbleAs(unsigned uid, unsigned gid, const std::vector<std::string>& args, int timeoutSeconds) {
    const Identity as{static_cast<uid_t>(uid), static_cast<gid_t>(gid)};
    return runAndWait(args, timeoutSeconds, &as);
}

RunningBubble::RunningBubble(const std::vector<std::string>& args) {
    char outName[] = "/tmp/bubble-run-XXXXXX";
    int outFd = mkstemp(outName);
    if (outFd < 0) return;
    outName_ = outName;
    pid_t pid = spawnBubble(args, outFd);
    // The child holds its own copy of the descriptor and goes on writing; output() reads the file
    // by name.
    close(outFd);
    pid_ = pid;
}

RunningBubble::~RunningBubble() {
    // Once reaped, a pid may be given to another process, so it must not be signalled again.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (!outName_.empty()) unlink(outName_.c_str());
}

std::string RunningBubble::output() const { return outName_.empty() ? std::string() : readFile(outName_); }

bool RunningBubble::waitForOutput(const std::string& text, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (output().find(text) != std::string::npos) return true;
        // The child may have written the text after the read above and before it ended, so the
        // output is read once more.
        if (ended_ || waitForExit(0)) return output().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool RunningBubble::waitForExit(double timeoutSeconds) {
    // A child can be reaped only once, so later calls answer from the stored result.
    if (ended_) return true;
    if (pid_ <= 0) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // A child ended by SIGTERM leaves status_ at -1 and signal_ at 15.
            signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return true;
        }
        // Checked after waitpid, so a timeout of 0 still makes one real check.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TempDir::TempDir() : path_(support::makeTempDir()) {}

TempDir::~TempDir() { support::removeTree(path_); }

void runSql(const std::string& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // EXPECT, unlike ASSERT, goes on after a failure, so the message and the database are still
    // released.
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace testsupport
