// The level map after a won level: the new stars drop at 2.0 s, the map
// glides to the next level at 4.0 s and the next level opens at 4.5 s; then
// input is free and the finished level is cleared.
#include "game/fixtures/MapFixture.h"
#include "engine/Menu.h"

namespace {

using engine::Vec2;

class MapFinishTest : public MapFixture {
protected:
    // Shown stars on a node's slots, the three empty slots not counted
    // (sparks move off the slots and shrink).
    size_t filledStars(int k) {
        size_t n = 0;
        for (engine::Node* c : map->getLevelNode(k)->getChildren()) {
            const Vec2 p = c->getPosition();
            const bool onSlot = (p == Vec2(0, 104) || p == Vec2(39, 113) || p == Vec2(78, 104));
            if (c->getLocalZOrder() == 2 && c->getOpacity() == 255 && c->getScaleX() == 1.f && onSlot) ++n;
        }
        return n - 3;
    }
    size_t starSounds() {
        return effectCount(zulConst::getSound(29)) + effectCount(zulConst::getSound(30)) +
               effectCount(zulConst::getSound(31));
    }
};

TEST_F(MapFinishTest, StarsGlideAndOpeningFollowTheTimeline) {
    zulConst::setMap(1, 0.f);
    recordWin(14, 3);
    buildMap();
    frames(1);
    ASSERT_TRUE(map->isInputLocked());
    EXPECT_EQ(map->getStarsJustWon(), 3);
    runSeconds(1.9);
    EXPECT_EQ(starSounds(), 0u);
    runSeconds(0.2);  // 2.0 s: the stars start
    EXPECT_EQ(map->getStarsJustWon(), 0);
    EXPECT_TRUE(loggedLine("i  = 2"));
    runSeconds(0.7);
    EXPECT_EQ(effectCount(zulConst::getSound(29)), 1u);
    EXPECT_EQ(effectCount(zulConst::getSound(30)), 1u);
    EXPECT_EQ(effectCount(zulConst::getSound(31)), 1u);
    EXPECT_EQ(map->getGlideCounter(), 100);
    runSeconds(1.3);  // 4.0 s: the glide starts
    EXPECT_LT(map->getGlideCounter(), 40);
    EXPECT_TRUE(map->isInputLocked());
    EXPECT_EQ(zulConst::getGateOpen(15), 0);
    runSeconds(0.5);  // 4.5 s: level 16 opens
    EXPECT_FALSE(map->isInputLocked());
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(zulConst::getGateOpen(15), 1);
    EXPECT_EQ(rt().settings().getIntegerForKey("gate_15.png"), 1);
    EXPECT_EQ(effectCount(zulConst::getSound(28)), 1u);
    ASSERT_NE(map->getLevelNode(15), nullptr);
    runSeconds(1);
    EXPECT_EQ(filledStars(14), 3u);
    EXPECT_EQ(filledStars(15), 0u);
    // The locked picture and number faded out; the glide brought node 16 to the centre.
    EXPECT_EQ(map->getMapLayer()->getChildByTag(115)->getOpacity(), 0);
    EXPECT_EQ(map->getMapLayer()->getChildByTag(215)->getOpacity(), 0);
    EXPECT_NEAR(onScreen(gatePoint(15)).y, 400.f, 2.f);
    // The opened node is tappable at once and reads 16.
    tap(onScreen(gatePoint(15)));
    EXPECT_EQ(zulConst::getGate(), 15);
    EXPECT_EQ(newGameStart::getStartGate(), 16);
}

TEST_F(MapFinishTest, CentringAndGlideReachTheCentreAtSeveralZooms) {
    for (int zoom : {700, 1000, 1300}) {
        zulConst::setMap(1, 0.f);
        recordWin(22, 1);
        buildMap();
        frames(2);
        map->layerZoom(240, 400, 0, zoom - 480);
        // Centre on level 23 at this zoom, then let the sequence glide to 24.
        const float s = map->getMapLayer()->getScaleX();
        map->setMapPos(Vec2(-(gatePoint(22).x * s - 240), -(gatePoint(22).y * s - 400)));
        frames(1);
        EXPECT_NEAR(onScreen(gatePoint(22)).x, 240.f, 0.05f) << zoom;
        EXPECT_NEAR(onScreen(gatePoint(22)).y, 400.f, 0.05f) << zoom;
        map->startFinishStarNext(0);
        frames(45);
        EXPECT_NEAR(onScreen(gatePoint(23)).x, 240.f, 1.f) << zoom;
        EXPECT_NEAR(onScreen(gatePoint(23)).y, 400.f, 1.f) << zoom;
        dropScenes();
    }
}

TEST_F(MapFinishTest, AFingerDownThroughTheSequenceDragsFromWhereItIsOnceFree) {
    zulConst::setMap(1, 0.f);
    recordWin(14, 1);
    buildMap();
    frames(2);
    ASSERT_TRUE(map->isInputLocked());
    // Clear of the level nodes, the HUD and the host buttons.
    press(Vec2(80, 520));
    frames(1);
    move(Vec2(80, 600));
    runSeconds(5);
    ASSERT_FALSE(map->isInputLocked());
    ASSERT_GT(map->getGlideCounter(), 40);
    const float y = map->getMapPos().y;
    move(Vec2(80, 610));
    frames(1);
    EXPECT_NEAR(map->getMapPos().y, y, 1e-3f);
    move(Vec2(80, 630));
    frames(1);
    EXPECT_NEAR(map->getMapPos().y, y + 18.f, 1e-3f);
}

TEST_F(MapFinishTest, AWinNoBetterThanTheBestShowsNoNewStar) {
    zulConst::setGateOpen(8, 1);  // the next level is open already
    recordWin(7, 2, 3);
    EXPECT_EQ(zulConst::getOldStar(), 3);
    buildMap();
    frames(1);
    EXPECT_EQ(filledStars(7), 3u);  // the old best
    runSeconds(5);
    EXPECT_EQ(starSounds(), 0u);
    EXPECT_EQ(filledStars(7), 3u);
    EXPECT_FALSE(map->isInputLocked());
    EXPECT_EQ(zulConst::getFinish(), -1);
    EXPECT_EQ(effectCount(zulConst::getSound(28)), 0u);  // nothing opened
    EXPECT_EQ(map->getLevelNode(8)->getTag(), 1008);
}

TEST_F(MapFinishTest, OnlyStarsAboveTheOldBestDrop) {
    recordWin(2, 3, 1);
    buildMap();
    frames(1);
    EXPECT_EQ(filledStars(2), 1u);
    runSeconds(3);
    EXPECT_EQ(effectCount(zulConst::getSound(29)), 0u);
    EXPECT_EQ(effectCount(zulConst::getSound(30)), 1u);
    EXPECT_EQ(effectCount(zulConst::getSound(31)), 1u);
    EXPECT_EQ(filledStars(2), 3u);
}

TEST_F(MapFinishTest, OddRecordsStillEndWithTheMapFree) {
    struct Case {
        const char* what;
        int level, stars;
        bool opensNext;
    };
    const Case cases[] = {
        {"the last level", 59, 2, false},
        {"no stars", 10, 0, false},
        {"a level past the map", 75, 2, false},
        {"a negative level", -5, 1, false},
    };
    for (const Case& c : cases) {
        zulConst::resetForTests();
        zulConst::setPeopleLife(5);
        if (c.level >= 0 && c.level < 60) zulConst::setGateOpen(c.level, 1);
        zulConst::setFinish(c.level);
        zulConst::setFinishStar(c.stars);
        buildMap();
        frames(2);
        runSeconds(6);
        EXPECT_FALSE(map->isInputLocked()) << c.what;
        EXPECT_EQ(zulConst::getFinish(), -1) << c.what;
        EXPECT_EQ(map->getGlideCounter(), 100) << c.what;
        EXPECT_EQ(effectCount(zulConst::getSound(28)), 0u) << c.what;
        dropScenes();
    }
    // The last level's stars still drop.
    EXPECT_TRUE(loggedLine("i  = 1"));
}

}  // namespace
