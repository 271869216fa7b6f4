// What end-to-end tests read back from a run of `bubble`: its output, its
// settings store and its screenshots, and the scripted input that starts it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <utility>

#include "engine/Texture.h"

namespace testsupport {

// The settings table as the game makes it, for stores a test writes itself.
extern const char* const kSettingsTable;
// Start pressed on the cover at frame 60 (the level map comes at frame 160).
extern const char* const kCoverStartTap;

// The text holds `what`.
bool has(const std::string& text, const std::string& what);

// How often `what` stands in the text (overlapping ones counted).
size_t count(const std::string& text, const std::string& what);

// A line of the text (a program's output, a log file) is exactly `line`, or
// matches `pattern` whole with "{}" standing for a variable part
// (support/LogLines.h); and how many lines do.
bool hasLine(const std::string& text, const std::string& line);
size_t countLines(const std::string& text, const std::string& line);
bool hasLineLike(const std::string& text, const std::string& pattern);
size_t countLinesLike(const std::string& text, const std::string& pattern);

// The scripted input of a tap at (x, y): down at `frame`, up `holdFrames` later.
std::string tapScript(int frame, int x, int y, int holdFrames = 1);

// Every row of the settings table of the store `file`, values as text; empty
// when the store cannot be read.
std::map<std::string, std::string> settingsRows(const std::string& file);
// The same with every value read as an integer.
std::map<std::string, long long> settingsNumbers(const std::string& file);
// The same with the SQLite type of every value beside it (a failure to read
// the store fails the test).
std::map<std::string, std::pair<std::string, long long>> settingsTypedNumbers(const std::string& file);
// The first column of the first row `sql` gives on the store `file` (empty
// when none), or SQLite's message when the store cannot be opened.
std::string firstAnswer(const std::string& file, const char* sql);

// A screenshot read back (a failure to read it fails the test).
engine::Image loadShot(const std::string& file);

// Rectangles below are in design units with y counted from the bottom, as
// the game counts it: x0 <= x < x1, y0 <= y < y1.
// Mean brightness of the rectangle.
double brightness(const engine::Image& image, int x0, int y0, int x1, int y1);
// Pixels of the rectangle that differ at all between two screenshots.
int changedPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1);
// The share of pixels of the rectangle that clearly differ (by more than 60
// over the three channels).
double changedShare(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1);

// Distinct colours among the pixels of a band of rows (top first), every
// second column.
size_t coloursInRows(const engine::Image& image, int firstRow, int lastRow);

// The two screenshots have the same pixel at design point (x, y) (y up).
bool samePixel(const engine::Image& a, const engine::Image& b, int x, int y);

}  // namespace testsupport
