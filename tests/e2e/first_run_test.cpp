// A first run of the program on an empty data folder, then a second run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "support/Process.h"

using testsupport::runBubble;
using testsupport::TempDir;

namespace {

// Every row of the settings table: key -> (SQLite type, integer value).
std::map<std::string, std::pair<std::string, long long>> readStore(const std::string& file) {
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
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = {
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_int64(st, 2)};
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

std::map<std::string, long long> firstRunTable() {
    std::map<std::string, long long> t = {{"first", 1},      {"life", 5},       {"zuanshi", 20},   {"item_0.png", 2},
                                          {"item_1.png", 2}, {"item_2.png", 2}, {"item_3.png", 1}, {"teach_", 0},
                                          {"each_", 0},      {"ach_", 0}};
    for (int j = 0; j < 30; ++j) {
        t["gate_" + std::to_string(j) + ".png"] = j == 0 ? 1 : 0;
        t["gate_star_" + std::to_string(j) + ".png"] = 0;
    }
    return t;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(FirstRun, LeavesExactlyTheFirstRunTableAndASecondRunLoadsIt) {
    TempDir data;
    auto first = runBubble({"--headless", "--frames", "20", "--data-dir", data.path()});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("item = num"), std::string::npos);  // nothing loaded yet

    auto rows = readStore(data.file("settings.sqlite3"));
    const auto expected = firstRunTable();
    EXPECT_EQ(rows.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = rows.find(key);
        ASSERT_NE(it, rows.end()) << key;
        EXPECT_EQ(it->second.first, "integer") << key;
        EXPECT_EQ(it->second.second, value) << key;
    }
    for (const auto& row : rows) EXPECT_TRUE(expected.count(row.first)) << "unexpected key " << row.first;

    auto second = runBubble({"--headless", "--frames", "20", "--data-dir", data.path()});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(count(second.output, "item = num = 2"), 3u) << second.output;
    EXPECT_EQ(count(second.output, "item = num = 1"), 1u);
    rows = readStore(data.file("settings.sqlite3"));
    for (const auto& [key, value] : expected) EXPECT_EQ(rows[key].second, value) << key;
    // Loading it back writes no keys of its own (levels 30 to 59 were never stored).
    for (const auto& row : rows) EXPECT_TRUE(expected.count(row.first)) << "unexpected key " << row.first;
}
