#include "support/LogLines.h"

#include <sstream>

#include "engine/Log.h"

namespace support {

namespace {

const std::string kPlaceholder = "{}";

// Matches line[at..] against the pattern pieces from `piece` on: the first
// piece is fixed at `at`, every later one follows a run of at least one
// character, the last one ends the line.
bool matchPieces(const std::string& line, size_t at, const std::vector<std::string>& pieces, size_t piece) {
    const std::string& fixed = pieces[piece];
    if (line.compare(at, fixed.size(), fixed) != 0) return false;
    at += fixed.size();
    if (piece + 1 == pieces.size()) return at == line.size();
    // A placeholder: try every length from one character on.
    for (size_t next = at + 1; next <= line.size(); ++next)
        if (matchPieces(line, next, pieces, piece + 1)) return true;
    return false;
}

}  // namespace

bool lineMatches(const std::string& line, const std::string& pattern) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at = pattern.find(kPlaceholder); at != std::string::npos; at = pattern.find(kPlaceholder, from)) {
        pieces.push_back(pattern.substr(from, at - from));
        from = at + kPlaceholder.size();
    }
    pieces.push_back(pattern.substr(from));
    return matchPieces(line, 0, pieces, 0);
}

size_t countExactLines(const std::vector<std::string>& lines, const std::string& line) {
    size_t n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
}

size_t countMatchingLines(const std::vector<std::string>& lines, const std::string& pattern) {
    size_t n = 0;
    for (const std::string& l : lines) n += lineMatches(l, pattern) ? 1 : 0;
    return n;
}

bool loggedLine(const engine::Log& log, const std::string& line) { return loggedLineCount(log, line) > 0; }
size_t loggedLineCount(const engine::Log& log, const std::string& line) {
    return countExactLines(log.captured(), line);
}
bool loggedLike(const engine::Log& log, const std::string& pattern) { return loggedLikeCount(log, pattern) > 0; }
size_t loggedLikeCount(const engine::Log& log, const std::string& pattern) {
    return countMatchingLines(log.captured(), pattern);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

}  // namespace support
