// The map's pages in the real program with scripted input: buying in the
// shop, the settings page's music switch, the exit page's stay and quit, and
// the customer-service and about buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::countLines;
using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::kCoverStartTap;
using testsupport::kSettingsTable;
using testsupport::runBubble;
using testsupport::samePixel;
using testsupport::settingsRows;
using testsupport::tapScript;
using testsupport::TempDir;

namespace {

// Some pixel of the rectangle differs between the two pictures.
bool regionDiffers(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    // Both ends are included, and the scan stops at the first differing pixel. It suits small
    // areas such as a digit, where one fixed pixel may look the same in both pictures.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (!samePixel(a, b, x, y)) return true;
    return false;
}

// Tells whether the file can be opened for reading; an empty file counts as existing.
bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

TEST(MapPagesRun, ShopBuysAnOfferForItsPriceAndRefusesWhenShort) {
    TempDir dir;
    // The store is written before the program starts, so the run begins with known amounts: 9
    // diamonds, enough for one offer at 8 but not for two, and 3 of item_2.
    testsupport::runSql(dir.file("settings.sqlite3"),
                        std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('first', 1), ('life', 5), ('zuanshi', 9), ('gate_0.png', 1),"
                            "('item_0.png', 1), ('item_1.png', 1), ('item_2.png', 3), ('item_3.png', 1);");
    // Open the shop, buy five bombs (8 diamonds), then again (1 left: refused),
    // close the shop.
    testsupport::writeFile(dir.file("in.txt"), std::string(kCoverStartTap) + tapScript(280, 43, 690) +
                                                   tapScript(320, 332, 480) + tapScript(400, 332, 480) +
                                                   tapScript(440, 430, 660));
    // Each picture falls between two taps: 279 just before the shop opens, 315 before the first
    // purchase, 345 after it but ahead of the second try at 400, and 475 after the page was closed
    // at 440. Moving a tap means moving its pictures.
    auto run = runBubble({"--headless", "--frames", "480", "--seed", "1", "--data-dir", dir.path(), "--input",
                          dir.file("in.txt"), "--screenshot", "279:" + dir.file("map.png"), "--screenshot",
                          "315:" + dir.file("shop.png"), "--screenshot", "345:" + dir.file("bought.png"),
                          "--screenshot", "475:" + dir.file("closed.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    // The offer's line is logged for both taps, the refused one included, so it cannot show how
    // many purchases went through. The single refusal line and the stored amounts do that.
    EXPECT_EQ(countLines(run.output, " buy Index 31"), 2u) << run.output;
    EXPECT_EQ(countLines(run.output, "diamond is null"), 1u);
    auto store = settingsRows(dir.file("settings.sqlite3"));
    // One purchase exactly: 9 - 8 = 1 diamond left and 3 + 5 = 8 of item_2. The refused try must
    // change neither number, and the other items stay at 1.
    EXPECT_EQ(store["zuanshi"], "1");
    EXPECT_EQ(store["item_2.png"], "8");
    EXPECT_EQ(store["item_0.png"], "1");
    EXPECT_EQ(store["item_1.png"], "1");
    EXPECT_EQ(store["item_3.png"], "1");

    engine::Image map, shop, bought, closed;
    ASSERT_TRUE(map.initWithImageFile(dir.file("map.png")));
    ASSERT_TRUE(shop.initWithImageFile(dir.file("shop.png")));
    ASSERT_TRUE(bought.initWithImageFile(dir.file("bought.png")));
    ASSERT_TRUE(closed.initWithImageFile(dir.file("closed.png")));
    // The shop over the map; the purchase banner over the shop's centre; the
    // diamond counter (above the page) goes from 9 to 1; closed, the map again.
    EXPECT_FALSE(samePixel(map, shop, 152, 480));
    EXPECT_FALSE(samePixel(shop, bought, 240, 400));
    // Scans the whole counter, since a 9 and a 1 can share the colour of a single pixel.
    EXPECT_TRUE(regionDiffers(shop, bought, 322, 757, 342, 774));
    EXPECT_FALSE(samePixel(shop, closed, 152, 480));
    EXPECT_TRUE(samePixel(map, closed, 30, 300));
}

TEST(MapPagesRun, SettingsPageSwitchesTheMusicOffAndOn) {
    TempDir dir;
    // Both music taps hit the same point, x = 330, midway between the mark's two positions at 307
    // and 353. The first turns the music off and the second turns it on again, so the switch
    // toggles and does not follow the side that was touched.
    testsupport::writeFile(dir.file("in.txt"), std::string(kCoverStartTap) + tapScript(280, 43, 43) +
                                                   tapScript(320, 330, 460) + tapScript(380, 330, 460) +
                                                   tapScript(440, 240, 335));
    auto run =
        runBubble({"--headless", "--frames", "480", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                   "--screenshot", "315:" + dir.file("on.png"), "--screenshot", "360:" + dir.file("off.png"),
                   "--screenshot", "420:" + dir.file("again.png"), "--screenshot", "475:" + dir.file("closed.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    // The first number follows the music switch while the second stays at 1. find returns the
    // first occurrence, so this shows on before off; the return to on is checked by the pictures.
    const size_t first = run.output.find("setmusic 1.000000 ,1.000000");
    const size_t second = run.output.find("setmusic 0.000000 ,1.000000");
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // No half volume may appear: the switch jumps from one end to the other.
    EXPECT_FALSE(hasLineLike(run.output, "setmusic 0.500000 ,{}"));
    // The volumes are not stored.
    auto store = settingsRows(dir.file("settings.sqlite3"));
    // Searches the key names, so a stored key with "music" anywhere in it fails the test and is
    // named.
    for (const auto& row : store) EXPECT_EQ(row.first.find("music"), std::string::npos) << row.first;

    engine::Image on, off, again, closed;
    ASSERT_TRUE(on.initWithImageFile(dir.file("on.png")));
    ASSERT_TRUE(off.initWithImageFile(dir.file("off.png")));
    ASSERT_TRUE(again.initWithImageFile(dir.file("again.png")));
    ASSERT_TRUE(closed.initWithImageFile(dir.file("closed.png")));
    // The music mark moves from the right end of its track to the left and
    // back; the sound mark stays.
    EXPECT_FALSE(samePixel(on, off, 240 + 113, 461));
    EXPECT_FALSE(samePixel(on, off, 240 + 67, 461));
    EXPECT_TRUE(samePixel(on, off, 240 + 113, 411));
    EXPECT_TRUE(samePixel(on, again, 240 + 113, 461));
    EXPECT_TRUE(samePixel(on, again, 240 + 67, 461));
    // With the page closed the mark's place shows something else, so the last tap did close it.
    EXPECT_FALSE(samePixel(on, closed, 240 + 113, 461));
}

TEST(MapPagesRun, ExitPageStaysOrQuitsAndHostButtonsCallTheHost) {
    TempDir dir;
    // Customer service, about; exit page, stay; exit page again, quit.
    testsupport::writeFile(dir.file("in.txt"), std::string(kCoverStartTap) + tapScript(280, 40, 140) +
                                                   tapScript(300, 440, 400) + tapScript(320, 437, 43) +
                                                   tapScript(360, 287, 330) + tapScript(400, 437, 43) +
                                                   tapScript(440, 193, 330));
    // The map is pictured at 319, after the two host buttons and one frame before the exit page is
    // opened, which makes it the reference for both later pictures. The page is open at 350 and
    // dismissed by the tap at 360 before 390. The quit tap comes at 440, so a program still
    // running at 530 would write the late picture.
    auto run =
        runBubble({"--headless", "--frames", "580", "--data-dir", dir.path(), "--input", dir.file("in.txt"),
                   "--screenshot", "319:" + dir.file("map.png"), "--screenshot", "350:" + dir.file("page.png"),
                   "--screenshot", "390:" + dir.file("stayed.png"), "--screenshot", "530:" + dir.file("late.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(hasLine(run.output, "desktop host: showKeFu4Java")) << run.output;
    EXPECT_TRUE(hasLine(run.output, "desktop host: showGameAbout"));
    // The exit page is opened twice and left by a different button each time; this line comes from
    // the quit.
    EXPECT_TRUE(hasLine(run.output, "desktop host: onExits"));
    // Compares first occurrences, so the order matches the taps at 280 and 300. It relies on both
    // lines being present, which the checks above cover.
    EXPECT_LT(run.output.find("desktop host: showKeFu4Java"), run.output.find("desktop host: showGameAbout"));

    engine::Image map, page, stayed;
    ASSERT_TRUE(map.initWithImageFile(dir.file("map.png")));
    ASSERT_TRUE(page.initWithImageFile(dir.file("page.png")));
    ASSERT_TRUE(stayed.initWithImageFile(dir.file("stayed.png")));
    EXPECT_FALSE(samePixel(map, page, 240, 450));
    // The centre, covered while the page was open, must match the map exactly again, as must a
    // point near the left edge, so staying leaves no dimming behind.
    EXPECT_TRUE(samePixel(map, stayed, 240, 450));
    EXPECT_TRUE(samePixel(map, stayed, 30, 300));
    // The quit ended the program before frame 530.
    EXPECT_FALSE(fileExists(dir.file("late.png")));
}
