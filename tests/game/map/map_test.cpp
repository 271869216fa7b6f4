// The level map's construction (nodes, tags, badge, centring, HUD, clouds),
// its back key and its navigation (drag, fling, pinch zoom, clamp, edge
// drift, glide).
#include <cmath>
#include <string>

#include "Classes/app/Loading.h"
#include "game/fixtures/MapFixture.h"
#include "engine/HostBridge.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {

using engine::Vec2;

// Pins down the level map's geometry, its starting state and its answers to drags, pinches, the
// wheel and the back key. The map is 1024 by 10577 units; its zoom is its width on the screen,
// held from 480 to 1300, and its scale is that width over 1024. Fingers and wheel change velocity
// or zoom, and the tick lets the velocity decay, subtracts it from the position and clamps the
// result to the 480 by 800 screen. Tests reach this through the input helpers or by calling
// layerZoom, updateMove and the touch handlers directly.
TEST(MapTable, GatePositionsRepeatEveryTenLevels) {
    struct Row {
        int level;  // counted from 1
        int x, y;
    };
    // Ten levels further on, x is the same and y is 1706 more: level 11 is at 52 + 1706 = 1758,
    // and level 60 at 1444 + 5 * 1706 = 9974.
    const Row rows[] = {{1, 404, 52},    {2, 626, 168},   {3, 630, 388},   {10, 702, 1444},
                        {11, 404, 1758}, {25, 301, 4090}, {59, 426, 9907}, {60, 702, 9974}};
    for (const Row& r : rows) {
        newDrawChooseMap::GatePos p = newDrawChooseMap::gatePosTable(r.level - 1);
        EXPECT_EQ(p.x, r.x) << r.level;
        EXPECT_EQ(p.y, r.y) << r.level;
    }
    EXPECT_EQ(newDrawChooseMap::cloudRevealTable().size(), 24u);
}

class MapTest : public MapFixture {};

TEST_F(MapTest, NodesShowOpenLockedAndBadgeStates) {
    zulConst::setGateOpen(0, 1);
    zulConst::setStarNum(0, 2);
    zulConst::setGateOpen(1, 1);  // open, no stars: the badge
    buildMap();
    engine::LayerColor* layer = map->getMapLayer();

    engine::Node* first = map->getLevelNode(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 1000);
    size_t stars = 0, badges = 0;
    for (engine::Node* c : first->getChildren()) {
        if (c->getLocalZOrder() == 2) ++stars;  // three slots and two filled stars
        if (c->getLocalZOrder() == 0) ++badges;
    }
    EXPECT_EQ(stars, 5u);
    EXPECT_EQ(badges, 0u);
    engine::Node* second = map->getLevelNode(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTag(), 1001);
    badges = 0;
    for (engine::Node* c : second->getChildren())
        if (c->getLocalZOrder() == 0) ++badges;
    EXPECT_EQ(badges, 1u);
    // The node's centre lies on the table point; its number reads k + 1.
    Vec2 centre = second->convertToWorldSpace(Vec2(42.5f, 42.5f));
    Vec2 expected = onScreen(gatePoint(1));
    EXPECT_NEAR(centre.x, expected.x, 0.01f);
    EXPECT_NEAR(centre.y, expected.y, 0.01f);

    // The other 58 levels are locked and have no node, but a frame tagged 100 + k and a number
    // tagged 200 + k. The two ranges do not meet, since k stays below 60.
    for (int k = 2; k < 60; ++k) {
        EXPECT_EQ(map->getLevelNode(k), nullptr) << k;
        auto* frame = layer->getChildByTag(100 + k);
        auto* number = dynamic_cast<engine::LabelAtlas*>(layer->getChildByTag(200 + k));
        ASSERT_NE(frame, nullptr) << k;
        ASSERT_NE(number, nullptr) << k;
        EXPECT_EQ(number->getString(), std::to_string(k + 1));
        EXPECT_EQ(frame->getPosition(), gatePoint(k));
    }
    // The menus of the two open levels share one tag, so they are counted and not looked up.
    size_t menus = 0;
    for (engine::Node* c : layer->getChildren())
        if (c->getTag() == 3001) ++menus;
    EXPECT_EQ(menus, 2u);
}

TEST_F(MapTest, OpensAtTheRememberedScrollOrCentredOnAWonLevel) {
    zulConst::setMap(0, 0.f);
    zulConst::setMap(1, -1234.f);
    buildMap();
    EXPECT_EQ(map->getMapPos(), Vec2(0, -1234));
    EXPECT_FALSE(map->isInputLocked());
    EXPECT_EQ(map->getMapZoom(), 480);
    EXPECT_FLOAT_EQ(map->getMapLayer()->getScaleX(), 0.46875f);

    // The levels lie away from both ends, because the edge clamp wins over centring. At scale
    // 0.46875 a point can reach the centre while its scaled y is between 400 and about 4558; level
    // 59, at 9907, scales to 4644 and could not.
    for (int k : {12, 33, 57}) {
        recordWin(k, 2);
        buildMap();
        frames(3);  // the scene change, then the first navigation tick
        // The node of the level just won is at the screen centre (x is held at 0
        // at the smallest zoom, where the map is exactly the screen's width).
        Vec2 at = onScreen(gatePoint(k));
        EXPECT_NEAR(at.y, 400.f, 0.01f) << k;
        EXPECT_EQ(map->getMapPos().x, 0.f);
        EXPECT_TRUE(map->isInputLocked()) << k;
        EXPECT_EQ(map->getFinishedLevel(), k);
        EXPECT_EQ(map->getStarsJustWon(), 2);
    }
}

TEST_F(MapTest, HudCountersTimerAndCloudsAreBuilt) {
    zulConst::setPeopleLife(3);
    storeTime(static_cast<int64_t>(kNow));
    rt().settings().setIntegerForKey("zuanshi", 17);
    zulConst::setItemNum(2, 6);
    buildMap();
    EXPECT_EQ(map->getLifeLabel()->getString(), "3");
    EXPECT_EQ(map->getDiamondLabel()->getString(), "17");
    EXPECT_EQ(zulConst::getDiamond(), 17);
    EXPECT_EQ(map->getItemLabel(2)->getString(), "6");
    EXPECT_EQ(map->getItemBar()->getScaleX(), 0.f);
    EXPECT_EQ(map->getTimerNode()->getOpacity(), 0);  // shown by the first tick
    frames(40);
    EXPECT_EQ(map->getTimerNode()->getOpacity(), 255);
    size_t clouds = 0;
    for (engine::Node* c : map->getChildren())
        if (c->getLocalZOrder() == 999) ++clouds;
    EXPECT_EQ(clouds, 24u);
    EXPECT_NE(map->getHudButtons()->getChildByName("kefuBtn"), nullptr);
    EXPECT_NE(map->getHudButtons()->getChildByName("more"), nullptr);
    EXPECT_EQ(rt().audio().countCalls(engine::AudioCallKind::PlayMusic, zulConst::getMusic(1)), 1u);
    // The life counter follows every change of lives.
    zulConst::setPeopleLife(4);
    // The change was made in zulConst alone; the running map has to pick it up for its label
    // within one frame.
    frames(1);
    EXPECT_EQ(map->getLifeLabel()->getString(), "4");
}

TEST_F(MapTest, BackKeyAsksTheHostAndOpensTheExitPageOnce) {
    int asks = 0, quits = 0;
    rt().host().registerStatic("HostActivity", "showExit", "()V", [&asks](const std::vector<engine::HostValue>&) {
        ++asks;
        return engine::HostValue();
    });
    rt().host().registerStatic("HostActivity", "onExits", "()V", [&quits](const std::vector<engine::HostValue>&) {
        ++quits;
        return engine::HostValue();
    });
    buildMap();
    keyRelease(6);
    frames(30);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(newDrawChooseMap::isExitPending());
    EXPECT_NE(map->getChildByTag(8008), nullptr);
    EXPECT_NE(map->getChildByTag(997), nullptr);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 1.f);

    // With the exit page asked for, the key only asks the host.
    keyRelease(7);
    frames(1);
    EXPECT_EQ(asks, 2);
    tap(Vec2(240 - 47, 400 - 70));  // quit: the host quits, the page stays
    EXPECT_EQ(quits, 1);
    tap(Vec2(240 + 47, 400 - 70));  // stay
    frames(20);
    EXPECT_FALSE(newDrawChooseMap::isExitPending());
    EXPECT_EQ(map->getChildByTag(8008), nullptr);
    EXPECT_EQ(map->getChildByTag(997), nullptr);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 0.f);
    // Staying has cleared the pending flag, so the key opens the page again. If the flag stayed
    // set, the key would do no more than ask the host.
    keyRelease(6);
    frames(1);
    EXPECT_EQ(asks, 3);
    EXPECT_NE(map->getChildByTag(8008), nullptr);
}

TEST_F(MapTest, HudButtonsClickAndTheItemButtonTogglesTheBar) {
    buildMap();
    frames(2);
    const size_t clicks = effectCount(zulConst::getSound(0));
    tap(Vec2(437, 690));  // items
    frames(20);
    EXPECT_FLOAT_EQ(map->getItemBar()->getScaleX(), 1.f);
    tap(Vec2(437, 690));
    frames(20);
    EXPECT_FLOAT_EQ(map->getItemBar()->getScaleX(), 0.f);
    // Every button clicks, the ones without an action too.
    map->clickBanner_shangcheng(nullptr, 1);
    map->clickBanner_shangcheng(nullptr, 42);
    EXPECT_EQ(map->getChildByTag(8008), nullptr);
    EXPECT_EQ(effectCount(zulConst::getSound(0)), clicks + 4);
    map->clickBanner_shangcheng(nullptr, 4);
    EXPECT_EQ(rt().audio().countCalls(engine::AudioCallKind::StopMusic), 2u);  // at the build, then here
}

// Levels 1 to 4 are open, and 1 and 3 have stars. That leaves 2 and 4, and the later one, index 3,
// is started. The flag is used up by this, so it works once.
TEST_F(MapTest, FirstStartFlagStartsTheLastOpenLevelWithoutStars) {
    for (int k = 0; k < 4; ++k) zulConst::setGateOpen(k, 1);
    zulConst::setStarNum(0, 3);
    zulConst::setStarNum(2, 1);
    buildMap();
    frames(2);
    map->initFirstStartGame();  // the flag is not set: nothing
    EXPECT_EQ(zulConst::getGate(), 0);
    newDrawChooseMap::setFirstStartFlag(1);
    map->initFirstStartGame();
    EXPECT_EQ(newDrawChooseMap::getFirstStartFlag(), 0);
    EXPECT_EQ(zulConst::getGate(), 3);
    frames(100);
    bool loading = false;
    for (engine::Node* n : rt().director().getRunningScene()->getChildren())
        if (dynamic_cast<Loading*>(n)) loading = true;
    EXPECT_TRUE(loading);
}

// The tick first takes the velocity down to nine tenths and then applies it, so a drag of 20 moves
// the map by 18. With the finger lifted, the next steps are 16.2, 14.58 and so on.
TEST_F(MapTest, DragMovesTheMapAndTheFlingDecays) {
    zulConst::setMap(1, -3000.f);
    buildMap();
    frames(1);
    press(Vec2(240, 300));
    frames(1);
    move(Vec2(240, 320));
    frames(1);  // the tick of this frame applies the step, decayed once
    EXPECT_NEAR(map->getMapPos().y, -3000.f + 18.f, 1e-3f);
    move(Vec2(250, 340));
    release(Vec2(250, 340));
    frames(1);
    EXPECT_EQ(map->getMapPos().x, 0.f);  // no sideways move at the smallest zoom
    float y = map->getMapPos().y;
    // Velocity has the opposite sign to the movement, hence the minus.
    float step = -map->getMapVelocity().y;
    EXPECT_NEAR(step, 18.f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        frames(1);
        step *= 0.9f;
        EXPECT_NEAR(map->getMapPos().y - y, step, 1e-3f);
        y = map->getMapPos().y;
    }
    EXPECT_FALSE(map->isTouchDown());
}

TEST_F(MapTest, PositionIsClampedToTheMapEdges) {
    buildMap();
    struct Case {
        int zoom;
        Vec2 pos, expected;
    };
    // A position runs from the screen size minus the scaled map size up to 0. At zoom 480 x has no
    // room, since 480 - 480 = 0. At 1300 it goes down to 480 - 1300 = -820, and y to 800 - 13427.8
    // = -12627.8.
    const float s13 = 1300.f / 1024.f;
    const Case cases[] = {
        {480, Vec2(50, 30), Vec2(0, 0)},
        {480, Vec2(-100, -3000), Vec2(0, -3000)},
        {480, Vec2(0, -9000), Vec2(0, 800 - 10577 * 0.46875f)},
        {1300, Vec2(-2000, -20000), Vec2(480 - 1024 * s13, 800 - 10577 * s13)},
        {1300, Vec2(-300, -5000), Vec2(-300, -5000)},
    };
    for (const Case& c : cases) {
        // The third argument is the direction, 0 for in and 1 for out; the amount is the distance
        // from the present zoom, so a case at the same zoom asks for 0.
        map->layerZoom(240, 400, c.zoom > map->getMapZoom() ? 0 : 1, std::abs(c.zoom - map->getMapZoom()));
        ASSERT_EQ(map->getMapZoom(), c.zoom);
        map->setMapVelocity(Vec2());
        map->setMapPos(c.pos);
        map->updateMove(0.01f);
        // Away from an edge the drift of a zoomed map does not act yet.
        EXPECT_NEAR(map->getMapPos().x, c.expected.x, 0.01f) << c.zoom;
        EXPECT_NEAR(map->getMapPos().y, c.expected.y, 0.01f) << c.zoom;
    }
}

TEST_F(MapTest, ZoomIsHeldBetweenLimitsAndKeepsTheMidpointFixed) {
    zulConst::setMap(1, -4000.f);
    buildMap();
    frames(1);
    // This first zoom is about another point and leaves x away from 0, so the midpoint check is
    // not helped by a zero scroll.
    map->layerZoom(100, 300, 0, 200);  // to 680
    Vec2 before = map->getMapPos();
    const Vec2 mid(200, 350);
    // The map point under the fingers is the screen point minus the position, divided by the
    // scale. After the zoom it has to come out at mid again.
    const Vec2 mapPoint((mid.x - before.x) / map->getMapLayer()->getScaleX(),
                        (mid.y - before.y) / map->getMapLayer()->getScaleY());
    map->layerZoom(mid.x, mid.y, 0, 300);  // to 980
    EXPECT_EQ(map->getMapZoom(), 980);
    Vec2 after = onScreen(mapPoint);
    EXPECT_NEAR(after.x, mid.x, 0.01f);
    EXPECT_NEAR(after.y, mid.y, 0.01f);

    map->layerZoom(mid.x, mid.y, 0, 5000);
    EXPECT_EQ(map->getMapZoom(), 1300);
    EXPECT_FLOAT_EQ(map->getMapLayer()->getScaleX(), 1300.f / 1024.f);
    map->layerZoom(mid.x, mid.y, 1, 5000);
    EXPECT_EQ(map->getMapZoom(), 480);
    EXPECT_FLOAT_EQ(map->getMapLayer()->getScaleY(), 480.f / 1024.f);
}

TEST_F(MapTest, PinchWithTwoFingersZoomsInAndOut) {
    zulConst::setMap(1, -4000.f);
    buildMap();
    frames(1);
    press(Vec2(200, 400), 0);
    frames(1);
    press(Vec2(280, 400), 1);
    frames(1);
    move(Vec2(190, 400), 0);  // the first two-finger move takes the baseline, 90
    frames(1);
    EXPECT_TRUE(map->isPinching());
    move(Vec2(300, 400), 1);  // 90 -> 110: +40
    frames(1);
    EXPECT_EQ(map->getMapZoom(), 480 + 40);
    move(Vec2(250, 400), 1);  // 110 -> 60: -100
    frames(1);
    // The zoom changes by twice the change of distance. 520 - 100 would be 420, so the lower limit
    // holds it at 480.
    EXPECT_EQ(map->getMapZoom(), 480);
    // A single moving finger does not drag while the pinch lasts.
    release(Vec2(250, 400), 1);
    frames(1);
    Vec2 pos = map->getMapPos();
    // Speed left over is cleared, so a change of position could only come from the moving finger.
    map->setMapVelocity(Vec2());
    move(Vec2(190, 200), 0);
    frames(1);
    EXPECT_EQ(map->getMapPos(), pos);
}

TEST_F(MapTest, TwoFingersLandingInOneEventTakeAFreshBaseline) {
    zulConst::setMap(1, -4000.f);
    buildMap();
    frames(1);
    // An earlier pinch left a baseline of 300.
    press(Vec2(90, 400), 0);
    press(Vec2(390, 400), 1);
    frames(1);
    move(Vec2(90, 400), 0);
    frames(1);
    release(Vec2(90, 400), 0);
    release(Vec2(390, 400), 1);
    frames(1);
    EXPECT_FLOAT_EQ(map->getLastPinchDistance(), 300.f);
    const int zoom = map->getMapZoom();

    engine::RefPtr<engine::Touch> a = new engine::Touch();
    engine::RefPtr<engine::Touch> b = new engine::Touch();
    // The release gives back the reference that new leaves, so the RefPtr stays as the owner of
    // the touch.
    a->release();
    b->release();
    a->setTouchInfo(0, Vec2(200, 400));
    b->setTouchInfo(1, Vec2(260, 400));
    // Both touches arrive in one call, so the distance has to be measured here, 260 - 200 = 60,
    // and not at the first move.
    map->onTouchBegan({a.get(), b.get()}, nullptr);
    EXPECT_TRUE(map->isPinching());
    EXPECT_FLOAT_EQ(map->getLastPinchDistance(), 60.f);
    b->moveTo(Vec2(270, 400));
    map->onTouchMoved({a.get(), b.get()}, nullptr);
    // Counted from the old baseline the step would be 2 * (70 - 300) = -460, and the lower limit
    // would hide it as no zoom at all.
    EXPECT_EQ(map->getMapZoom(), zoom + 20);  // 60 -> 70, not 300 -> 70
}

TEST_F(MapTest, WheelZoomsAboutTheCursorWithinTheLimits) {
    zulConst::setMap(1, -4000.f);
    buildMap();
    frames(1);
    const Vec2 cursor(200, 350);
    struct Case {
        float notches;
        int zoom;
    };
    // A notch is a pinch whose fingers spread (or close) by 25.
    for (const Case& c : {Case{3, 630}, Case{-1, 580}, Case{0.5f, 604}, Case{100, 1300}, Case{-100, 480}}) {
        SCOPED_TRACE(c.notches);
        const Vec2 before = map->getMapPos();
        const float s = map->getMapLayer()->getScaleX();
        const Vec2 mapPoint((cursor.x - before.x) / s, (cursor.y - before.y) / s);
        rt().input().mouseWheel(cursor, c.notches);
        frames(1);
        EXPECT_EQ(map->getMapZoom(), c.zoom);
        EXPECT_FLOAT_EQ(map->getMapLayer()->getScaleY(), c.zoom / 1024.f);
        if (c.zoom != 1300) {  // zoomed in fully, the clamp to the right edge moves it
            EXPECT_NEAR(onScreen(mapPoint).x, cursor.x, 0.05f);
            EXPECT_NEAR(onScreen(mapPoint).y, cursor.y, 0.05f);
        }
    }
}

TEST_F(MapTest, WheelDoesNothingWhereTwoFingersWouldNotReachTheMap) {
    zulConst::setGateOpen(0, 1);
    for (const char* cover : {"a page", "the start dialog", "the after-level sequence"}) {
        const std::string what = cover;
        // The win has to be recorded before the build, while the page and the dialog are opened on
        // the finished map.
        if (what == "the after-level sequence") recordWin(0, 1);
        buildMap();
        frames(2);
        if (what == "a page") tap(Vec2(43, 690));
        if (what == "the start dialog") tap(onScreen(gatePoint(0)));
        frames(20);
        // Four notches would take a free map from 480 to 680, so an unchanged 480 shows that the
        // wheel was ignored.
        rt().input().mouseWheel(Vec2(240, 400), 4);
        frames(1);
        EXPECT_EQ(map->getMapZoom(), 480) << what;
        dropScenes();
    }
}

TEST_F(MapTest, EdgeDriftOnlyZoomedInWithNoFingerAndNoGlide) {
    buildMap();
    frames(1);
    struct Case {
        int zoom;
        bool fingerDown;
        bool gliding;
        bool drifts;
    };
    // The last three rows each break one condition of the first: the zoom of 600 is too small, a
    // finger is down, or a glide is running.
    const Case cases[] = {
        {700, false, false, true}, {600, false, false, false}, {700, true, false, false}, {700, false, true, false}};
    for (const Case& c : cases) {
        // Zooming out by far too much brings whatever zoom the last case left back to 480, from
        // which the next amount is counted.
        map->layerZoom(240, 400, 1, 5000);
        map->layerZoom(240, 400, 0, c.zoom - 480);
        const float s = map->getMapLayer()->getScaleX();
        if (c.gliding) map->getTargetMap(0, 0, 40, 1.2f);
        if (c.fingerDown) press(Vec2(100, 100));
        frames(1);
        // At the left edge and the bottom of the map.
        map->setMapPos(Vec2(0, -5000));
        map->setMapVelocity(Vec2());
        map->updateMove(0.01f);
        if (c.drifts) {
            // At zoom 700 this is 700 / 100 = 7. The tick subtracts velocity, so a positive value
            // moves the map left, away from the edge at x = 0.
            EXPECT_NEAR(map->getMapVelocity().x, 1024 * s / 100, 1e-4f) << c.zoom;
            map->setMapPos(Vec2(480 - 1024 * s, 800 - 10577 * s));
            map->setMapVelocity(Vec2());
            map->updateMove(0.01f);
            EXPECT_NEAR(map->getMapVelocity().x, -(1024 * s / 100), 1e-4f);
            EXPECT_NEAR(map->getMapVelocity().y, -(10577 * s / 1057), 1e-4f);
        } else {
            EXPECT_EQ(map->getMapVelocity(), Vec2()) << c.zoom << c.fingerDown << c.gliding;
        }
        if (c.fingerDown) release(Vec2(100, 100));
        // Leaves time for the 40 glide steps to end, so that no glide reaches into the next case.
        frames(60);
    }
}

TEST_F(MapTest, GlideStepsCoverASixthFirstAndStopJustShort) {
    zulConst::setMap(1, -1000.f);
    buildMap();
    frames(1);
    // A speed left from a fling would add to the glide, so starting the glide has to clear it.
    map->setMapVelocity(Vec2(3, 3));
    map->getTargetMap(0.f, -1200.f, 40, 1.2f);
    EXPECT_EQ(map->getGlideCounter(), 0);
    EXPECT_EQ(map->getMapVelocity(), Vec2());
    // Each step is the one before divided by 1.2, and the first is the distance times 1 - 1 / 1.2,
    // a sixth: -1200 / 6 = -200. Forty of them add up to -1200 * (1 - 1.2^-40), about 0.8 short of
    // the full distance.
    EXPECT_NEAR(map->getGlideStepY(0), -200.f, 1e-3f);
    EXPECT_NEAR(map->getGlideStepY(1), -200.f / 1.2f, 1e-3f);
    float sum = 0;
    for (int i = 0; i < 40; ++i) sum += map->getGlideStepY(i);
    EXPECT_NEAR(sum, -1200.f * (1 - std::pow(1.2f, -40.f)), 0.01f);
    frames(1);  // the first run only starts the count
    frames(41);
    EXPECT_EQ(map->getGlideCounter(), 41);
    EXPECT_NEAR(map->getMapPos().y, -1000.f + sum, 0.05f);
    // The glide is over, so further ticks must leave the counter where it stopped.
    frames(5);
    EXPECT_EQ(map->getGlideCounter(), 41);
}

}  // namespace
