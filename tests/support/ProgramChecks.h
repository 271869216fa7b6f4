// What end-to-end tests read back from a run of `bubble`: its output, its
// settings store and its screenshots, and the scripted input that starts it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {
class Image;
}

namespace testsupport {

// The settings table as the game makes it, for stores a test writes itself.
extern const char* const kSettingsTable;
// Start pressed on the cover at frame 60 (the level map comes at frame 160).
extern const char* const kCoverStartTap;

// The text holds `what`.
bool has(const std::string& text, const std::string& what);

// How often `what` stands in the text (overlapping ones counted).
size_t count(const std::string& text, const std::string& what);

// Every row of the settings table of the store `file`, values as text; empty
// when the store cannot be read.
std::map<std::string, std::string> settingsRows(const std::string& file);
// The same with every value read as an integer.
std::map<std::string, long long> settingsNumbers(const std::string& file);

// Distinct colours among the pixels of a band of rows (top first), every
// second column.
size_t coloursInRows(const engine::Image& image, int firstRow, int lastRow);

// The two screenshots have the same pixel at design point (x, y) (y up).
bool samePixel(const engine::Image& a, const engine::Image& b, int x, int y);

}  // namespace testsupport
