// Matching log lines in tests. A line the game writes is checked whole, so a
// line that lost or gained a word no longer passes; a line with a variable
// part (a path, a number, an error text) is checked against a pattern in
// which each "{}" stands for one or more characters of any kind, the rest
// matched exactly from the first character to the last.
//
//   loggedLine("Level 12 has no balls")          exactly this line
//   loggedLike("cannot read {}: No such file")   this line with any path
//
// Substring checks (EngineTest::logged) stay for the few tests that look for
// a fragment on purpose; such a test says why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace support {

// The whole of `line` is `pattern`, each "{}" of which takes one or more
// characters.
bool lineMatches(const std::string& line, const std::string& pattern);

// How many of `lines` are exactly `line` / match `pattern`.
size_t countExactLines(const std::vector<std::string>& lines, const std::string& line);
size_t countMatchingLines(const std::vector<std::string>& lines, const std::string& pattern);

// The same over the captured lines of a log (for tests with a runtime of
// their own).
bool loggedLine(const engine::Log& log, const std::string& line);
size_t loggedLineCount(const engine::Log& log, const std::string& line);
bool loggedLike(const engine::Log& log, const std::string& pattern);
size_t loggedLikeCount(const engine::Log& log, const std::string& pattern);

// The lines of a text (a program's output, a log file), without their ends.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace support
