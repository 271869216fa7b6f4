// File lookup through the search paths, and whole-file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "support/Process.h"

namespace {

using engine::FileUtils;
using testsupport::TempDir;
using testsupport::writeFile;

// The tree under tmp is built anew for each test, while the FileUtils is constructed in the test
// body, so search paths added in one test do not reach another.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(tmp.file("res/csb"));
        std::filesystem::create_directories(tmp.file("res/pop"));
        // both.txt exists in the root and in csb with different text, so a read shows which copy
        // was picked and not just that one was found.
        writeFile(root() + "both.txt", "from root");
        writeFile(root() + "csb/both.txt", "from csb");
        writeFile(root() + "csb/only_csb.json", "{}");
        writeFile(root() + "pop/bubble_0.png", "png");
    }
    // Ends in a slash, so names are appended directly. The expected values are compared as whole
    // strings, so a doubled or missing slash would fail a test.
    std::string root() const { return tmp.path() + "/res/"; }

    TempDir tmp;
};

TEST_F(FilesTest, SearchOrderIsRootThenAddedPaths) {
    FileUtils files(tmp.path() + "/res", tmp.path() + "/data");
    struct Case {
        const char* name;
        bool withCsb;
        std::string expected;
    };
    const Case cases[] = {
        {"both.txt", false, root() + "both.txt"},
        {"both.txt", true, root() + "both.txt"},  // the root comes first
        {"only_csb.json", false, ""},
        {"only_csb.json", true, root() + "csb/only_csb.json"},
        {"pop/bubble_0.png", true, root() + "pop/bubble_0.png"},
        {"missing.png", true, ""},
        {"", true, ""},
        {"csb", true, ""},  // a folder is not a file
        {"pop/", true, ""},
    };
    // The pass without csb has to come first: the path added in the second pass stays on the same
    // FileUtils. Cases for the other state are skipped below, so only_csb.json is expected to be
    // empty in the first pass and found in the second.
    for (bool csb : {false, true}) {
        if (csb) files.addSearchPath("csb");
        for (const Case& c : cases) {
            if (c.withCsb != csb) continue;
            EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name << " csb=" << csb;
            EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty()) << c.name;
        }
    }
}

TEST_F(FilesTest, SearchPathsAndAbsoluteNames) {
    FileUtils files(tmp.path() + "/res", tmp.path() + "/data");
    files.addSearchPath("csb");
    // With or without the trailing slash it is one path, so the list below holds two entries, the
    // root and csb, and not three.
    files.addSearchPath("csb/");  // the same path again
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{root(), root() + "csb/"}));
    EXPECT_EQ(files.getWritablePath(), tmp.path() + "/data/");

    std::string absolute = root() + "pop/bubble_0.png";
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.fullPathForFilename(root() + "pop/none.png"), "");

    // An absolute search path stands as it is; relative ones follow the root.
    files.addSearchPath(root() + "pop");
    EXPECT_EQ(files.fullPathForFilename("bubble_0.png"), root() + "pop/bubble_0.png");
    std::filesystem::create_directories(tmp.file("other/csb"));
    writeFile(tmp.file("other/csb/only_other.txt"), "x");
    // The relative csb path now means other/csb, while the absolute pop path stays where it was.
    // both.txt lies in the old root and the old csb, neither of which is searched any more, so its
    // lookup gives an empty string.
    files.setResourceRoot(tmp.path() + "/other");
    EXPECT_EQ(files.fullPathForFilename("only_other.txt"), tmp.path() + "/other/csb/only_other.txt");
    EXPECT_EQ(files.fullPathForFilename("both.txt"), "");
}

TEST_F(FilesTest, ReadsWholeFiles) {
    FileUtils files(tmp.path() + "/res", tmp.path() + "/data");
    files.addSearchPath("csb");
    std::string big(200 * 1024, 'a');  // more than one read chunk
    // The zero byte near the front would cut the text short if it were handled as a C string, and
    // the different last byte shows that the tail arrived.
    big[5] = '\0';
    big.back() = 'z';
    writeFile(root() + "big.bin", big);

    EXPECT_EQ(files.getStringFromFile("both.txt"), "from root");
    EXPECT_EQ(files.getStringFromFile("only_csb.json"), "{}");
    EXPECT_EQ(files.getStringFromFile("big.bin"), big);
    std::vector<uint8_t> bytes = files.getDataFromFile("big.bin");
    ASSERT_EQ(bytes.size(), big.size());
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes.back(), 'z');

    writeFile(root() + "empty.txt", "");
    // An empty file and a missing one both read as an empty string, so isFileExist is what tells
    // them apart.
    EXPECT_TRUE(files.isFileExist("empty.txt"));
    EXPECT_EQ(files.getStringFromFile("empty.txt"), "");
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files.getDataFromFile("missing.txt").empty());
}

}  // namespace

// A relative resource root still yields full paths that every reader can open
// again, whatever the working folder is later.
TEST_F(FilesTest, RelativeRootGivesPathsThatReadBack) {
    // The working folder belongs to the whole process, so it is saved here and put back.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    FileUtils files("res", tmp.path());
    // Going back before the lookup is the point of the test: "res" has to be resolved while the
    // FileUtils is constructed, since from here on it would name a different folder.
    std::filesystem::current_path(cwd);
    const std::string full = files.fullPathForFilename("both.txt");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), '/');
    EXPECT_EQ(files.getStringFromFile(full), "from root");
}
