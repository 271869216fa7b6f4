// Runs the real program `bubble` for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int status = -1;     // exit status (-1 when it did not exit normally)
    std::string output;  // standard output and standard error together
};

// Runs BUBBLE_BINARY with the arguments (no shell), waiting at most
// timeoutSeconds, with SDL's audio driver audioDriver.
ProgramRun runBubble(const std::vector<std::string>& args, int timeoutSeconds = 120,
                     const std::string& audioDriver = "dummy");
// The same run under another user and group (the test must be root to switch).
ProgramRun runBubbleAs(unsigned uid, unsigned gid, const std::vector<std::string>& args, int timeoutSeconds = 120);

// A run of `bubble` in the background, for tests that signal it while it runs.
class RunningBubble {
public:
    explicit RunningBubble(const std::vector<std::string>& args);
    ~RunningBubble();  // kills the program if it still runs
    RunningBubble(const RunningBubble&) = delete;
    RunningBubble& operator=(const RunningBubble&) = delete;
    int pid() const { return pid_; }
    // The output so far.
    std::string output() const;
    // Waits until the output contains `text` (true) or timeoutSeconds pass.
    bool waitForOutput(const std::string& text, double timeoutSeconds);
    // Waits at most timeoutSeconds for the end; false when it still runs.
    bool waitForExit(double timeoutSeconds);
    // After waitForExit: the exit status, -1 when a signal ended it.
    int status() const { return status_; }
    int termSignal() const { return signal_; }

private:
    int pid_ = -1;
    std::string outName_;
    int status_ = -1;
    int signal_ = 0;
    bool ended_ = false;
};

// A fresh empty folder under /tmp (support::makeTempDir), removed by the
// destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs SQL statements on a SQLite database file (made when missing), such as
// the settings store of a run, changed as earlier sessions would have left it.
void runSql(const std::string& file, const std::string& statements);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace testsupport
