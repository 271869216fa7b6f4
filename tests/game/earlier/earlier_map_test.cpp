// The earlier level map and the pre-level screen: tiles, level items with
// their stars, the drag with its glide and clamp, the drifting clouds, the
// gift of coins and diamonds, the start dialog and the edit and back buttons.
#include "Classes/earlier/drawChooseMap.h"

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/earlier/chooseMapCloud.h"
#include "Classes/earlier/drawReady.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "Classes/earlier/inGame.h"
#include "Classes/earlier/myGameStart.h"
#include "game/fixtures/GameTest.h"
#include "support/Process.h"
#include "Classes/earlier/uiStartGame.h"
#include "Classes/app/zulConst.h"

namespace {

template <class T>
T* layerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The picture of a sprite relative to the resource folder (found pictures
// carry their full path, placeholders the name asked for).
std::string pictureOf(engine::Node* node) {
    auto* s = dynamic_cast<engine::Sprite*>(node);
    if (!s || !s->getTexture()) return std::string();
    const std::string& path = s->getTexture()->getPath();
    const std::string root = "/Resources/";
    const size_t at = path.rfind(root);
    return at == std::string::npos ? path : path.substr(at + root.size());
}

class EarlierMapTest : public GameTest {
public:
    ~EarlierMapTest() override { dropScenes(); }

protected:
    drawChooseMap* startMap() {
        rt().director().runWithScene(drawChooseMap::createScene());
        drawChooseMap* map = layerOf<drawChooseMap>(rt().director().getRunningScene());
        EXPECT_NE(map, nullptr);
        frames(2);  // the ticks have started counting
        return map;
    }
    // The pictures of level item k (the children of its banner's layer).
    std::vector<std::string> itemPictures(drawChooseMap* map, int k) {
        std::vector<std::string> out;
        auto* menu = map->getChildByTag<engine::Menu>(drawChooseMap::kItemTagBase + k);
        if (!menu || menu->getChildren().empty()) return out;
        auto* banner = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0]);
        if (!banner || !banner->getNormalImage()) return out;
        for (engine::Node* child : banner->getNormalImage()->getChildren()) out.push_back(pictureOf(child));
        return out;
    }
    size_t countOf(const std::vector<std::string>& v, const std::string& s) {
        size_t n = 0;
        for (const std::string& x : v) n += x == s;
        return n;
    }
    // Runs until the fade to the next scene is over; returns the new scene.
    engine::Scene* afterFade() {
        frames(100);
        EXPECT_FALSE(rt().director().isTransitioning());
        return rt().director().getRunningScene();
    }
};

TEST_F(EarlierMapTest, TilesAndLevelItemsStandWhereTheMapPutsThem) {
    drawChooseMap* map = startMap();
    for (int i = 0; i < drawChooseMap::kTileCount; ++i) {
        engine::Node* tile = map->getChildByTag(i);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(pictureOf(tile), "choosemap/choosemap_" + std::to_string(i) + ".png");
        EXPECT_EQ(tile->getPosition(), engine::Vec2(i % 2 * 256, i / 2 * 256)) << i;
    }
    for (int k = 0; k < drawChooseMap::kLevelCount; ++k) {
        engine::Node* item = map->getChildByTag(drawChooseMap::kItemTagBase + k);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getLocalZOrder(), 6);
        EXPECT_EQ(item->getPosition(),
                  engine::Vec2(drawChooseMap::chooseItemPosTable[k].x, drawChooseMap::chooseItemPosTable[k].y));
    }
    EXPECT_EQ(map->getEffectLayer()->getTag(), 0);
}

TEST_F(EarlierMapTest, LevelItemsShowTheirBestStars) {
    zulConst::setStarNum(1, 3);
    zulConst::setStarNum(2, 1);
    drawChooseMap* map = startMap();
    struct Case {
        int level;
        size_t full;
    } cases[] = {{0, 0}, {1, 3}, {2, 1}, {3, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> pics = itemPictures(map, c.level);
        EXPECT_EQ(countOf(pics, "choosemap/choosestar_0.png"), 3u) << c.level;
        EXPECT_EQ(countOf(pics, "choosemap/choosestar_1.png"), c.full) << c.level;
        EXPECT_EQ(countOf(pics, "choosemap/s_1.png"), c.level == 3 ? 1u : 0u) << c.level;
    }
}

TEST_F(EarlierMapTest, EachBuildGivesOneHundredCoinsAndDiamonds) {
    zulConst::returnDiamond(20);
    drawChooseMap* map = startMap();
    EXPECT_EQ(zulConst::getMoney(), 100);
    EXPECT_EQ(zulConst::getDiamond(), 120);
    EXPECT_EQ(map->getCoinLabel()->getString(), "100");
    EXPECT_EQ(map->getDiamondLabel()->getString(), "120");
    EXPECT_EQ(rt().settings().getIntegerForKey("zuanshi"), 120);

    rt().director().replaceScene(drawChooseMap::createScene());
    frames(2);
    EXPECT_EQ(zulConst::getMoney(), 200);
    EXPECT_EQ(zulConst::getDiamond(), 220);
    EXPECT_EQ(rt().settings().getIntegerForKey("zuanshi"), 220);

    // The counters follow the game state every 0.1 s.
    map = layerOf<drawChooseMap>(rt().director().getRunningScene());
    ASSERT_NE(map, nullptr);
    zulConst::addMoney(5);
    frames(8);
    EXPECT_EQ(map->getCoinLabel()->getString(), "205");
}

TEST_F(EarlierMapTest, DragGlidesOnSlowingByATenthEveryTick) {
    drawChooseMap* map = startMap();
    press(engine::Vec2(460, 300));
    frames(1);
    move(engine::Vec2(460, 250));  // the finger goes down 50
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -50.f);
    EXPECT_FLOAT_EQ(map->getDragDelta().y, 45.f);
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -95.f);
    release(engine::Vec2(460, 250));
    frames(1);  // lifting the finger does not stop the glide
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -135.5f);
    // A touch that does not move leaves the glide running.
    tap(engine::Vec2(460, 300));
    EXPECT_NEAR(map->getScrollOffset(), -135.5f - 36.45f - 32.805f, 1e-3f);
    // Tiles and level items follow; the effect layer (also tag 0) stays.
    const float offset = map->getScrollOffset();
    EXPECT_FLOAT_EQ(map->getChildByTag(0)->getPositionY(), offset);
    EXPECT_FLOAT_EQ(map->getChildByTag(19)->getPositionY(), 9 * 256 + offset);
    EXPECT_FLOAT_EQ(map->getChildByTag(20 + 29)->getPositionY(), 2401 + offset);
    EXPECT_FLOAT_EQ(map->getEffectLayer()->getPositionY(), 0.f);
}

TEST_F(EarlierMapTest, ScrollStopsAtBothEndsWhileTheGlideDecays) {
    drawChooseMap* map = startMap();
    // Up from the start: the map is already at its bottom end.
    press(engine::Vec2(460, 300));
    frames(1);
    move(engine::Vec2(460, 400));
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), 0.f);
    EXPECT_FLOAT_EQ(map->getDragDelta().y, -90.f);
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), 0.f);
    EXPECT_FLOAT_EQ(map->getDragDelta().y, -81.f);
    release(engine::Vec2(460, 400));
    frames(1);

    // Far down: it stops 1688 below.
    map->setMove(0, 5000);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -1688.f);
    EXPECT_FLOAT_EQ(map->getChildByTag(19)->getPositionY(), 9 * 256 - 1688.f);
    EXPECT_FLOAT_EQ(map->getChildByTag(20)->getPositionY(), 148 - 1688.f);
    press(engine::Vec2(460, 500));
    frames(1);
    move(engine::Vec2(460, 300));
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -1688.f);
    EXPECT_FLOAT_EQ(map->getDragDelta().y, 180.f);
    frames(1);
    EXPECT_FLOAT_EQ(map->getScrollOffset(), -1688.f);
    EXPECT_FLOAT_EQ(map->getDragDelta().y, 162.f);
}

TEST_F(EarlierMapTest, CloudsDriftAcrossEveryFiveAndAHalfSecondsAndScrollWithTheMap) {
    drawChooseMap* map = startMap();
    frames(5 * 60);
    EXPECT_EQ(map->getChildByTag(drawChooseMap::kCloudTagBase), nullptr);
    frames(40);
    auto* cloud = map->getChildByTag<chooseMapCloud>(drawChooseMap::kCloudTagBase);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getLocalZOrder(), 10);
    EXPECT_LT(cloud->getPositionX(), 600.f);
    EXPECT_GT(cloud->getPositionX(), 560.f);
    map->setMove(0, 300);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), cloud->getBaseHeight() - 300.f);
    EXPECT_TRUE(loggedLike("new cloud {} "));
    // 30 s later it has crossed and gone; a second one came meanwhile.
    frames(30 * 60);
    EXPECT_EQ(map->getChildByTag(drawChooseMap::kCloudTagBase), nullptr);
    EXPECT_NE(map->getChildByTag(drawChooseMap::kCloudTagBase + 1), nullptr);
    EXPECT_TRUE(loggedLine("sprite Over!"));
    // The 24 opening clouds stay where they stopped.
    size_t opening = 0;
    for (engine::Node* child : map->getChildren())
        if (child->getLocalZOrder() == 999 && dynamic_cast<engine::Sprite*>(child)) ++opening;
    EXPECT_EQ(opening, 24u);
}

TEST_F(EarlierMapTest, ALevelTapOpensTheStartDialogAndItsStartButtonTheEarlierBoard) {
    drawChooseMap* map = startMap();
    tap(engine::Vec2(218, 230));  // level 2
    uiStartGame* dialog = map->getStartDialog();
    ASSERT_EQ(dialog->getParent(), map);
    EXPECT_EQ(dialog->getLocalZOrder(), 90);
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_EQ(uiStartGame::getShownGate(), 2);
    EXPECT_EQ(zulConst::getGate(), 1);
    EXPECT_TRUE(loggedLine("choosegate 1"));
    for (int k = 0; k < drawChooseMap::kLevelCount; ++k)
        EXPECT_FALSE(map->getChildByTag<engine::Menu>(20 + k)->isEnabled()) << k;

    // Closed, the items take taps again; a second tap shows the other level.
    frames(20);
    tap(engine::Vec2(410, 580));
    frames(20);
    EXPECT_TRUE(map->getChildByTag<engine::Menu>(20)->isEnabled());
    tap(engine::Vec2(72, 148));  // level 1
    EXPECT_EQ(zulConst::getGate(), 0);
    frames(20);
    tap(engine::Vec2(240, 185));
    engine::Scene* next = afterFade();
    EXPECT_NE(layerOf<inGame>(next), nullptr);
    EXPECT_EQ(zulConst::getGate(), 0);
}

// A level the pack does not hold stays locked: its tap opens no dialog.
TEST_F(EarlierMapTest, ALevelThePackDoesNotHoldStaysLocked) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root.file("gate"));
    testsupport::writeFile(root.file("gate/gate_99.json"),
                           "{\"allNum\":[{\"gate\":{\"gateNum\":1,\"index\":\"model:[1]index:[0,0,0,0,1,1]\"}}]}");
    rt().files().setResourceRoot(root.path());
    rt().files().addSearchPath(BUBBLE_RESOURCES_DIR);
    drawChooseMap* map = startMap();
    tap(engine::Vec2(218, 230));  // level 2
    EXPECT_TRUE(loggedLine("drawChooseMap: level 2 is not in the level pack; it stays locked"));
    EXPECT_EQ(map->getStartDialog()->getParent(), nullptr);
    EXPECT_EQ(zulConst::getGate(), 0);
    tap(engine::Vec2(72, 148));  // level 1 is there
    EXPECT_EQ(map->getStartDialog()->getParent(), map);
}

TEST_F(EarlierMapTest, EditAndBackButtonsBothLeaveLevel99Stored) {
    startMap();
    tap(engine::Vec2(20, 20));  // the edit button in the lower left corner
    EXPECT_EQ(zulConst::getGate(), drawChooseMap::kEditLevel);
    EXPECT_NE(layerOf<inGame>(afterFade()), nullptr);

    zulConst::setGate(4);
    rt().director().replaceScene(drawChooseMap::createScene());
    frames(2);
    drawChooseMap* map = layerOf<drawChooseMap>(rt().director().getRunningScene());
    ASSERT_NE(map, nullptr);
    tap(engine::Vec2(50, 760));
    EXPECT_EQ(zulConst::getGate(), drawChooseMap::kEditLevel);
    EXPECT_NE(layerOf<myGameStart>(afterFade()), nullptr);
}

// Level 99 has no pack entry and no node on the level map: a win on the
// board the edit button opens records no finished level for the map.
TEST_F(EarlierMapTest, AWinOnTheEditLevelRecordsNoFinishedLevel) {
    startMap();
    tap(engine::Vec2(20, 20));
    inGame* board = layerOf<inGame>(afterFade());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(zulConst::getGate(), 99);
    board->setfinish(0.f);
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_TRUE(loggedLine("zulConst::setFinish: finished level index 99 is outside 0-59, refused"));
}

TEST_F(EarlierMapTest, PreLevelScreenLeadsBackToTheEarlierMap) {
    rt().director().runWithScene(drawReady::createScene());
    drawReady* ready = layerOf<drawReady>(rt().director().getRunningScene());
    ASSERT_NE(ready, nullptr);
    frames(2);
    ready->setBanner(false);
    tap(engine::Vec2(50, 760));
    frames(5);
    EXPECT_FALSE(rt().director().isTransitioning());
    ready->setBanner(true);
    tap(engine::Vec2(50, 760));
    EXPECT_TRUE(rt().director().isTransitioning());
    EXPECT_NE(layerOf<drawChooseMap>(afterFade()), nullptr);
}

}  // namespace
