/*
 * Formats printf-style text and sends each finished line to standard error, a file and an
 * in-memory list, whichever are on. The free functions log and logAssert build one string through
 * vformat, then hand it to the current runtime's Log, or straight to standard error when there is
 * no runtime.
 */
#include "engine/Log.h"

#include <cerrno>
#include <cstring>

#include "engine/Runtime.h"

namespace engine {

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (path.empty()) return false;
    file_ = std::fopen(path.c_str(), "w");  // each run writes its own log
    if (!file_) {
        write("Cannot open log file " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool Log::capturedContains(const std::string& text) const {
    for (const auto& l : captured_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one. An empty text matches
// every line.
size_t Log::capturedCount(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : captured_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void Log::write(const std::string& line) {
    if (toStderr_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // Flushed after each line so that the lines already written survive a crash of the
        // process.
        std::fflush(file_);
    }
    if (capturing_) captured_.push_back(line);
}

void Log::vprint(const char* fmt, va_list args) { write(vformat(fmt, args)); }

std::string vformat(const char* fmt, va_list args) {
    if (!fmt) return std::string();
    char small[512];
    va_list copy;
    va_copy(copy, args);
    // vsnprintf returns the full length even when it cuts the text. A length of 511 fits with its
    // terminator; 512 goes on to a second pass with 513 bytes. Each pass uses up its va_list,
    // hence the copies.
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string(fmt);  // the C library refused the format
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    va_copy(copy, args);
    std::vsnprintf(&out[0], out.size(), fmt, copy);
    va_end(copy);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

namespace {
void writeLine(const std::string& line) {
    if (Runtime* r = Runtime::current()) {
        r->log().write(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    writeLine(s);
}

void logAssert(bool cond, const char* fmt, ...) {
    if (cond) return;
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    writeLine("Assert failed: " + s);
}

}  // namespace engine
