// The loading screen before the board, and the channel splash.
#include "Classes/app/Loading.h"

#include <map>

#include "engine/Director.h"
#include "engine/EditorFile.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/app/newGameFengmian.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qzqidong.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

class LoadingTest : public GameTest {
public:
    ~LoadingTest() override { dropScenes(); }

protected:
    Loading* start() {
        scene = Loading::createScene();
        rt().director().runWithScene(scene);
        for (engine::Node* child : scene->getChildren())
            if (auto* l = dynamic_cast<Loading*>(child)) return l;
        ADD_FAILURE() << "no loading layer";
        return nullptr;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(LoadingTest, SceneHasAPhysicsWorldAndALoopingCharacter) {
    Loading* loading = start();
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getGravity(), engine::Vec2(0, -500));
    EXPECT_EQ(world->getDebugDrawMask(), engine::PhysicsWorld::DEBUGDRAW_ALL);
    engine::Node* character = nullptr;
    // The character is recognised by its local z order of 1 alone.
    for (engine::Node* child : loading->getChildren())
        if (child->getLocalZOrder() == 1) character = child;
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getPosition(), engine::Vec2(240, 400));
    EXPECT_FLOAT_EQ(character->getScale(), 0.8f);
    ASSERT_EQ(character->getNumberOfRunningActions(), 1u);
    frames(120);
    EXPECT_EQ(character->getNumberOfRunningActions(), 1u);  // still looping after its second
}

TEST_F(LoadingTest, BarGrowsToAtMost338AndTheBoardIsMadeOnceAtTick360) {
    Loading* loading = start();
    engine::Sprite* bar = loading->getLoadingBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(71, 291));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getTextureRect(), engine::Rect(0, 0, 0, 31));
    size_t pictures = loading->getChildrenCount();
    // Once the board replaces this scene, the extra reference keeps the layer alive, and with it
    // the bar, which the loop goes on reading. It is given back at the end of the test.
    loading->retain();  // watched through the fade
    float widest = 0;
    for (int frame = 0; frame < 500; ++frame) {
        int before = loading->getLoadingTicks();
        frames(1);
        // The counter has already moved on when it is read, so the tick just handled is one less:
        // after the first tick it reads 1 and the bar was drawn for t = 0.
        int t = loading->getLoadingTicks() - 1;
        if (loading->getLoadingTicks() == before) continue;  // not ticking this frame
        float w = bar->getTextureRect().size.width;
        widest = std::max(widest, w);
        // The bar gains one unit a tick and then stops: 100 wide at t = 100, still 338 at t = 400.
        EXPECT_EQ(w, static_cast<float>(std::min(t, 338))) << t;
        EXPECT_EQ(bar->getTextureRect().size.height, 31.f);
        // The four pictures arrive on the eleventh tick.
        EXPECT_EQ(loading->getChildrenCount(), t < 10 ? pictures : pictures + 4) << t;
        if (loading->getLoadingTicks() < 360) {
            EXPECT_EQ(loading->getBoardScene(), nullptr) << t;
        }
        // The counter reads 360 only once, in the frame that makes the board. The switch has to be
        // under way by then, either waiting in the director or already fading.
        if (loading->getLoadingTicks() == 360) {
            ASSERT_NE(loading->getBoardScene(), nullptr);
            EXPECT_TRUE(rt().director().hasPendingScene() || rt().director().isTransitioning());
        }
    }
    EXPECT_EQ(widest, 338.f);
    // 1.5 s at 60 frames a second is about 90 more ticks, which takes the counter to around 450.
    EXPECT_GT(loading->getLoadingTicks(), 400);  // it ticked on through the 1.5 s fade
    // The ticks that follow must not make a second board.
    EXPECT_EQ(loggedLineCount("Loading: board scene made at tick 360"), 1u);
    EXPECT_EQ(rt().director().getRunningScene(), loading->getBoardScene());
    loading->release();
}

TEST_F(LoadingTest, TouchesReachNothingBelow) {
    start();
    int hits = 0;
    engine::Sprite* p = engine::Sprite::create("below.png");
    auto* item = qavMenuItemBanner::create(p, p, [&](engine::Ref*) { ++hits; });
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(240, 600);
    // The item lies under the loading layer at exactly the point tapped, so a count of 0 means
    // that the layer kept the touch to itself.
    scene->addChild(menu, -1);
    tap(engine::Vec2(240, 600));
    EXPECT_EQ(hits, 0);
}

TEST_F(LoadingTest, AllSixAnimationsAreChosenEvenly) {
    std::map<int, int> chosen;
    const int starts = 1200;
    // The animation is picked when the layer is created, so no scene has to run. Only indices that
    // came up get an entry in the map, so a size of 6 means that all were seen.
    for (int i = 0; i < starts; ++i) chosen[Loading::create()->getAnimationIndex()]++;
    ASSERT_EQ(chosen.size(), 6u);
    for (const auto& [index, count] : chosen) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 6);
        // 200 expected; a fair die stays well inside this band.
        EXPECT_GT(count, 150) << index;
        EXPECT_LT(count, 250) << index;
    }
    EXPECT_STREQ(Loading::animationFile(0), "csb/mannv_maonvzuokanzhayanshuohua.csb");
    EXPECT_STREQ(Loading::animationFile(5), "csb/maonv_zuoyouyamaonv_nlaihuidong.csb");
    // An index past the last animation gives an empty string, not a null pointer.
    EXPECT_STREQ(Loading::animationFile(6), "");
}

TEST_F(LoadingTest, SplashShowsItsPictureForThreeSecondsThenTheCover) {
    engine::Scene* splash = qzqidong::createScene();
    rt().director().runWithScene(splash);
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    engine::Node* layer = splash->getChildren()[0];
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    engine::Node* picture = layer->getChildren()[0];
    EXPECT_EQ(picture->getPosition(), engine::Vec2(240, 400));
    EXPECT_EQ(picture->getLocalZOrder(), 999);
    int frame = 0;
    // The limit of 400 frames ends the loop if the splash never gives way; the range check below
    // then fails.
    while (rt().director().getRunningScene() == splash && frame < 400) {
        EXPECT_FALSE(rt().director().isTransitioning());
        frames(1);
        ++frame;
    }
    // 3 s at 60 frames a second, with the scheduler's first frame only starting the count.
    EXPECT_GE(frame, 180);
    EXPECT_LE(frame, 182);
    // The cover replaces the splash directly, without a fade.
    EXPECT_FALSE(rt().director().isTransitioning());
    engine::Scene* cover = rt().director().getRunningScene();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<newGameFengmian*>(cover->getChildren()[0]), nullptr);
}

}  // namespace
