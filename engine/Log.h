// The log: printf-style, one line per call, to standard error, to an optional
// file and, while capturing (tests), into memory. Formatting goes through the C library, so
// an unknown conversion such as "%b" never crashes.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    Log();
    ~Log();
    void setStderr(bool on) { toStderr_ = on; }
    bool writesToStderr() const { return toStderr_; }
    // Starts the file afresh; every line written from now on goes to it too.
    bool openFile(const std::string& path);
    // Every line logged from now on is kept in captured().
    void startCapture() { capturing_ = true; }
    void stopCapture() { capturing_ = false; }
    const std::vector<std::string>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    // True when some captured line contains `text`.
    bool capturedContains(const std::string& text) const;
    size_t capturedCount(const std::string& text) const;

    void write(const std::string& line);
    void vprint(const char* fmt, va_list args);

private:
    bool toStderr_ = true;
    FILE* file_ = nullptr;
    bool capturing_ = false;
    std::vector<std::string> captured_;
};

// Formats like printf into a std::string.
std::string format(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string vformat(const char* fmt, va_list args);

// Logs one line through the current runtime's log (stderr when none).
// (No format attribute: game texts are passed as they stand.)
void log(const char* fmt, ...);
// An assertion log: logs "Assert failed: <message>" when cond is false and
// lets the caller go on.
void logAssert(bool cond, const char* fmt, ...);

}  // namespace engine
