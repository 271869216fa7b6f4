// A level pack shorter than the map: levels it does not hold stay locked on
// the map, whatever the store says, so that no life is spent on an empty
// board.
#include <filesystem>
#include <string>

#include "game/fixtures/MapFixture.h"
#include "engine/Files.h"
#include "support/Process.h"

namespace {

class MapShortPackTest : public MapFixture {
protected:
    // Our art, with a pack that holds levels 1 to 3 alone.
    MapShortPackTest() {
        std::filesystem::create_directories(root.file("gate"));
        testsupport::writeFile(root.file("gate/gate_99.json"),
                               "{\"allNum\":[" + level(1) + "," + level(2) + "," + level(3) + "]}");
        rt().files().setResourceRoot(root.path());
        rt().files().addSearchPath(BUBBLE_RESOURCES_DIR);
    }
    static std::string level(int n) {
        return "{\"gate\":{\"gateNum\":" + std::to_string(n) + ",\"index\":\"model:[1]index:[0,0,0,0,1,1]\"}}";
    }
    bool lockedShown(int k) { return map->getMapLayer()->getChildByTag(newDrawChooseMap::kLockedFrameTag + k); }

    testsupport::TempDir root;
};

}  // namespace

TEST_F(MapShortPackTest, OpenLevelsThePackDoesNotHoldStayLocked) {
    for (int k = 0; k <= 4; ++k) zulConst::setGateOpen(k, 1);
    buildMap();
    for (int k = 0; k <= 2; ++k) {
        EXPECT_NE(map->getLevelNode(k), nullptr) << k;
        EXPECT_FALSE(lockedShown(k)) << k;
    }
    for (int k = 3; k <= 4; ++k) {
        EXPECT_EQ(map->getLevelNode(k), nullptr) << k;
        EXPECT_TRUE(lockedShown(k)) << k;
        EXPECT_TRUE(loggedLine("newDrawChooseMap: level " + std::to_string(k + 1) +
                               " is open but the level pack does not hold it; shown locked"));
        EXPECT_EQ(zulConst::getGateOpen(k), 1);  // the progress stays as it is
    }
    // Its node takes no tap, and a start asked for it some other way opens no dialog.
    frames(2);
    tap(onScreen(gatePoint(3)));
    map->clickBanner_ready(nullptr, 3);
    EXPECT_TRUE(loggedLine("newDrawChooseMap: level 4 is not in the level pack; not started"));
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
}

// Winning the pack's last level stores the next one open, as always, but the
// map does not open it.
TEST_F(MapShortPackTest, WinningTheLastLevelOfThePackOpensNoNode) {
    zulConst::setMap(1, 0.f);
    recordWin(2, 3);
    buildMap();
    runSeconds(5);
    EXPECT_FALSE(map->isInputLocked());
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(rt().settings().getIntegerForKey("gate_3.png"), 1);
    EXPECT_TRUE(loggedLine("newDrawChooseMap: level 4 opens but the level pack does not hold it; shown locked"));
    EXPECT_EQ(map->getLevelNode(3), nullptr);
    EXPECT_TRUE(lockedShown(3));
    EXPECT_EQ(effectCount(zulConst::getSound(28)), 0u);
}
