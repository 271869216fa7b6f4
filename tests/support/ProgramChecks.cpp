/*
 * Helpers with which tests judge a program run by what it leaves behind: its text output, its
 * settings store and its screenshots. Text checks look either for fragments or for whole lines,
 * the latter through the support line matchers. Store checks open the database read-only, so that
 * looking never creates or changes it. Image checks work on pixel boxes or rows and yield numbers
 * that the test compares with its own limits.
 */
#include "support/ProgramChecks.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "support/LogLines.h"

namespace testsupport {

// `value` has no declared type, so SQLite keeps each value in the type it was written with;
// settingsTypedNumbers makes that type visible.
const char* const kSettingsTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
// The same text as tapScript(60, 240, 110, 1) gives.
const char* const kCoverStartTap = "60 down 0 240 110\n61 up 0 240 110\n";

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// tapScript(10, 5, 7, 3) gives "10 down 0 5 7" and "13 up 0 5 7", each ended by a newline.
std::string tapScript(int frame, int x, int y, int holdFrames) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down 0" + at + std::to_string(frame + holdFrames) + " up 0" + at;
}

bool hasLine(const std::string& text, const std::string& line) { return countLines(text, line) > 0; }
size_t countLines(const std::string& text, const std::string& line) {
    return support::countExactLines(support::splitLines(text), line);
}
bool hasLineLike(const std::string& text, const std::string& pattern) { return countLinesLike(text, pattern) > 0; }
size_t countLinesLike(const std::string& text, const std::string& pattern) {
    return support::countMatchingLines(support::splitLines(text), pattern);
}

namespace {

// Calls fn(statement) for every row of the settings table of the store `file`.
template <class F>
void forEachSetting(const std::string& file, F fn) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error and not a new empty database. Here that
    // just means no rows, and no test failure is recorded.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) fn(st);
        sqlite3_finalize(st);
    }
    // SQLite normally hands out a handle even when opening fails, so the close stands outside the
    // `if`.
    sqlite3_close(db);
}

// The text belongs to the statement and is valid only until the next step, hence the copy into a
// string.
std::string keyOf(sqlite3_stmt* st) { return reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); }

}  // namespace

std::map<std::string, std::string> settingsRows(const std::string& file) {
    std::map<std::string, std::string> out;
    forEachSetting(
        file, [&](sqlite3_stmt* st) { out[keyOf(st)] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1)); });
    return out;
}

std::map<std::string, long long> settingsNumbers(const std::string& file) {
    std::map<std::string, long long> out;
    // SQLite converts on reading: the text '12' comes back as 12, and text that does not start
    // with a number as 0.
    forEachSetting(file, [&](sqlite3_stmt* st) { out[keyOf(st)] = sqlite3_column_int64(st, 1); });
    return out;
}

// Pairs the stored type with the number, so an integer 7 gives {"integer", 7} and the text '7'
// gives {"text", 7}. Unlike settingsRows and settingsNumbers, it records a test failure when the
// store or the query fails.
std::map<std::string, std::pair<std::string, long long>> settingsTypedNumbers(const std::string& file) {
    std::map<std::string, std::pair<std::string, long long>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[keyOf(st)] = {reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_int64(st, 2)};
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Gives the first column of the first row as text. A statement that fails or finds no row gives an
// empty string; a file that cannot be opened gives SQLite's error message instead.
std::string firstAnswer(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    } else {
        out = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return out;
}

engine::Image loadShot(const std::string& file) {
    engine::Image image;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the image is
    // returned even when loading failed.
    EXPECT_TRUE(image.initWithImageFile(file)) << file;
    return image;
}

double brightness(const engine::Image& image, int x0, int y0, int x1, int y1) {
    const int h = image.getHeight();
    double sum = 0.0;
    int n = 0;
    // The box counts y in the opposite direction to the image rows, and its upper ends are
    // exclusive. With a height of 800, y0 = 100 and y1 = 200 cover rows 600 to 699.
    for (int y = h - y1; y < h - y0; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const engine::Color4B p = image.pixelAt(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    // An empty box gives 0 and no division by zero.
    return n ? sum / n : 0.0;
}

int changedPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    // The height of `a` places the box in both images, so they should be of equal size.
    const int h = a.getHeight();
    int changed = 0;
    for (int y = h - y1; y < h - y0; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++changed;
        }
    return changed;
}

double changedShare(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    const int h = a.getHeight();
    int n = 0, differ = 0;
    for (int y = h - y1; y < h - y0; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const engine::Color4B p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            // Small differences are let through: 20 in each channel sums to 60 and does not count,
            // while 21, 20 and 20 sum to 61 and do.
            differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        }
    return n ? static_cast<double>(differ) / n : 0.0;
}

size_t coloursInRows(const engine::Image& image, int firstRow, int lastRow) {
    std::set<uint32_t> seen;
    const auto& px = image.getData();
    // Rows are taken as stored, without the flip of the box functions, and lastRow is included.
    for (int y = firstRow; y <= lastRow && y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); x += 2) {
            // Four bytes per pixel: at width 480, row 2 and column 10 start at byte (960 + 10) * 4
            // = 3880.
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(image.getWidth()) + static_cast<size_t>(x)) * 4;
            // Packs three channels into one number, 1, 2, 3 becoming 0x010203; the fourth byte is
            // left out.
            seen.insert(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 | px[i + 2]);
        }
    }
    return seen.size();
}

bool samePixel(const engine::Image& a, const engine::Image& b, int x, int y) {
    // The flip uses a fixed height of 800, so y = 110 reads row 690 whatever the image size.
    return a.pixelAt(x, 800 - y) == b.pixelAt(x, 800 - y);
}

}  // namespace testsupport
