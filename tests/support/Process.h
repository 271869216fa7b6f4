// Runs the real program `bubble` for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int status = -1;      // exit status (-1 when it did not exit normally)
    std::string output;   // standard output and standard error together
};

// Runs BUBBLE_BINARY with the arguments (no shell), waiting at most
// timeoutSeconds.
ProgramRun runBubble(const std::vector<std::string>& args, int timeoutSeconds = 120);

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
