// A first run of the program on an empty data folder, then a second run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::countLines;
using testsupport::hasLineLike;
using testsupport::runBubble;
using testsupport::settingsTypedNumbers;
using testsupport::TempDir;

namespace {

// Builds the whole expected table: ten fixed keys plus two for each of 30 levels, 70 in all. A key
// the program newly stores on a first run must be added here, or the size and unexpected-key
// checks fail.
std::map<std::string, long long> firstRunTable() {
    std::map<std::string, long long> t = {{"first", 1},      {"life", 5},       {"zuanshi", 20},   {"item_0.png", 2},
                                          {"item_1.png", 2}, {"item_2.png", 2}, {"item_3.png", 1}, {"teach_", 0},
                                          {"each_", 0},      {"ach_", 0}};
    for (int j = 0; j < 30; ++j) {
        // Level index 0 is the one gate that starts at 1; the other 29 start at 0.
        t["gate_" + std::to_string(j) + ".png"] = j == 0 ? 1 : 0;
        t["gate_star_" + std::to_string(j) + ".png"] = 0;
    }
    return t;
}

}  // namespace

TEST(FirstRun, LeavesExactlyTheFirstRunTableAndASecondRunLoadsIt) {
    TempDir data;
    auto first = runBubble({"--headless", "--frames", "20", "--data-dir", data.path()});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(hasLineLike(first.output, "item = num = {}"));  // nothing loaded yet

    auto rows = settingsTypedNumbers(data.file("settings.sqlite3"));
    const auto expected = firstRunTable();
    EXPECT_EQ(rows.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = rows.find(key);
        // An assert, not an expect, because the next lines dereference the iterator.
        ASSERT_NE(it, rows.end()) << key;
        EXPECT_EQ(it->second.first, "integer") << key;
        EXPECT_EQ(it->second.second, value) << key;
    }
    // The size check tells that something extra was stored; this pass names the key.
    for (const auto& row : rows) EXPECT_TRUE(expected.count(row.first)) << "unexpected key " << row.first;

    // Same folder as before, so this run starts from the table just checked.
    auto second = runBubble({"--headless", "--frames", "20", "--data-dir", data.path()});
    ASSERT_EQ(second.status, 0) << second.output;
    // One line per stored item: item_0 to item_2 hold 2 and item_3 holds 1, hence three lines and
    // one.
    EXPECT_EQ(countLines(second.output, "item = num = 2"), 3u) << second.output;
    EXPECT_EQ(countLines(second.output, "item = num = 1"), 1u);
    rows = settingsTypedNumbers(data.file("settings.sqlite3"));
    for (const auto& [key, value] : expected) EXPECT_EQ(rows[key].second, value) << key;
    // Loading it back writes no keys of its own (levels 30 to 59 were never stored).
    for (const auto& row : rows) EXPECT_TRUE(expected.count(row.first)) << "unexpected key " << row.first;
}
