// The earlier cover, the template scene and the two physics test scenes.
#include "Classes/earlier/myGameStart.h"

#include <cmath>
#include <string>
#include <vector>

#include "Classes/earlier/TemplateScene.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/app/newGameFengmian.h"
#include "game/fixtures/GameTest.h"
#include "Classes/earlier/testMy.h"
#include "Classes/earlier/testQiuMode.h"
#include "Classes/app/zulConst.h"

namespace {

// Looks only at the scene's direct children and returns the first one whose dynamic type is T or
// derives from it. A null scene and a scene without such a layer both give nullptr, so tests can
// pass in a running scene without checking it first.
template <class T>
T* layerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// The destructor drops the scenes here, in the derived class, so they are gone before the GameTest
// part of the fixture is torn down.
class EarlierCoverTest : public GameTest {
public:
    ~EarlierCoverTest() override { dropScenes(); }

protected:
    // Runs the cover and keeps the scene in coverScene, which framesUntilSceneChange() later
    // compares against, so that helper needs this call first. The null check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value; the caller can therefore still
    // receive nullptr.
    myGameStart* startCover() {
        rt().director().runWithScene(myGameStart::createScene());
        coverScene = rt().director().getRunningScene();
        myGameStart* cover = layerOf<myGameStart>(coverScene);
        EXPECT_NE(cover, nullptr);
        return cover;
    }
    // Clouds are recognised by their z order 999 alone; each comparison adds 0 or 1 to the sum.
    size_t clouds(myGameStart* cover) {
        size_t n = 0;
        for (engine::Node* child : cover->getChildren()) n += child->getLocalZOrder() == 999;
        return n;
    }
    size_t clickSounds() { return rt().audio().countCalls(engine::AudioCallKind::PlayEffect, zulConst::getSound(0)); }
    // Frames until the running scene is no longer the cover's (at most n).
    int framesUntilSceneChange(int n) {
        // Counting starts at 1 because a frame is run before the scene is compared: a change
        // during the very first frame returns 1. If n frames pass without a change the result is
        // -1, which callers must tell apart from a count.
        for (int i = 1; i <= n; ++i) {
            frames(1);
            if (rt().director().getRunningScene() != coverScene) return i;
        }
        return -1;
    }

    // A plain pointer that holds no reference: it serves for comparing addresses and must not be
    // dereferenced once the scene has been replaced.
    engine::Scene* coverScene = nullptr;
};

TEST_F(EarlierCoverTest, BuildingTheCoverStoresNinetyNineLives) {
    // Starts from a different number, so the 99 read below can only come from building the cover.
    zulConst::setPeopleLife(3);
    startCover();
    EXPECT_EQ(zulConst::getPeopleLife(), myGameStart::kLives);
    EXPECT_EQ(rt().settings().getIntegerForKey("life"), 99);
}

TEST_F(EarlierCoverTest, InitLoadsMusicSheetsAndPictures) {
    startCover();
    EXPECT_EQ(rt().audio().currentMusic(), zulConst::getMusic(0));
    EXPECT_TRUE(rt().audio().currentMusicLoops());
    for (int i = 0; i <= 41; ++i)
        EXPECT_GE(rt().audio().countCalls(engine::AudioCallKind::PreloadEffect, zulConst::getSound(i)), 1u) << i;
    EXPECT_EQ(myGameStart::pictureTable().size(), 63u);
    EXPECT_EQ(myGameStart::spriteSheetTable().size(), 27u);
    for (const std::string& file : myGameStart::pictureTable())
        EXPECT_NE(rt().textures().getTextureForKey(file), nullptr) << file;
}

TEST_F(EarlierCoverTest, PicturesPopInAndTheStartButtonComesLast) {
    myGameStart* cover = startCover();
    engine::Menu* startMenu = nullptr;
    // There is no break, so the last child at z order 20 decides; if that child is not a menu the
    // cast leaves nullptr and the assertion below stops the test.
    for (engine::Node* child : cover->getChildren())
        if (child->getLocalZOrder() == 20) startMenu = dynamic_cast<engine::Menu*>(child);
    ASSERT_NE(startMenu, nullptr);
    engine::Node* start = startMenu->getChildren().at(0);
    frames(120);  // 2 s: the title is up, the button not yet
    EXPECT_FLOAT_EQ(start->getScale(), 0.f);
    rt().audio().clearCalls();
    frames(60);  // 3 s: everything is in and bobbing
    EXPECT_FLOAT_EQ(start->getScaleX(), 1.f);
    // Counts the pictures at z orders 13 and 14 that have reached exactly full size; one still
    // growing, or scaled past 1, is left out.
    size_t popped = 0;
    for (engine::Node* child : cover->getChildren())
        if (child->getLocalZOrder() == 13 || child->getLocalZOrder() == 14) popped += child->getScale() == 1.f;
    EXPECT_EQ(popped, 6u);
}

TEST_F(EarlierCoverTest, StartLeadsToTodaysMapOneSixtyFiveSecondsAfterThePress) {
    myGameStart* cover = startCover();
    frames(180);
    rt().audio().clearCalls();
    press(engine::Vec2(240, 110));
    frames(1);
    release(engine::Vec2(240, 110));  // the press fires on release
    frames(1);
    EXPECT_EQ(clickSounds(), 1u);
    // The 1 stands for the frame already run after the release. 1.65 s at 60 frames a second is 99
    // frames, inside the 98 to 101 allowed below. If the scene never changes the helper gives -1,
    // n becomes 0 and the lower bound fails.
    const int n = 1 + framesUntilSceneChange(200);
    // 1.65 s at 60 frames a second, counted from the release frame.
    EXPECT_GE(n, 98);
    EXPECT_LE(n, 101);
    EXPECT_FALSE(rt().director().isTransitioning());  // no fade
    EXPECT_NE(layerOf<newDrawChooseMap>(rt().director().getRunningScene()), nullptr);
    (void)cover;
}

TEST_F(EarlierCoverTest, PressingStartAgainWhileTheCloudsCloseStartsNoSecondChange) {
    myGameStart* cover = startCover();
    frames(180);
    rt().audio().clearCalls();
    // Twice within one frame, then once more a little later.
    for (int i = 0; i < 2; ++i) {
        // No frame runs between the two presses, so the second must be refused at once and not
        // only after some later update.
        press(engine::Vec2(240, 110));
        release(engine::Vec2(240, 110));
    }
    frames(10);
    tap(engine::Vec2(240, 110));
    // A second start would add another set of clouds, so the count has to equal the table's size
    // exactly.
    EXPECT_EQ(clouds(cover), myGameStart::startCloudTable().size());
    EXPECT_EQ(clickSounds(), 1u);
    ASSERT_GT(framesUntilSceneChange(200), 0);
    // Holding a reference keeps this scene's memory from being reused, so equal addresses 120
    // frames later really mean the same scene.
    engine::RefPtr<engine::Scene> map(rt().director().getRunningScene());
    frames(120);
    EXPECT_EQ(rt().director().getRunningScene(), map.get());
    EXPECT_FALSE(loggedLike("Director: replaceScene ignored: {}"));
}

TEST_F(EarlierCoverTest, TemplateSceneCloseButtonFadesToTheCover) {
    rt().director().runWithScene(TemplateScene::createScene());
    frames(2);
    // The close button sits in the lower right corner.
    tap(engine::Vec2(470, 10));
    EXPECT_TRUE(rt().director().isTransitioning());
    // The fade lasts 90 frames: 45 land in the middle of it, and the 50 that follow bring the
    // total to 95, just past its end.
    frames(45);  // halfway through the 1.5 s fade
    EXPECT_TRUE(rt().director().isTransitioning());
    frames(50);
    EXPECT_FALSE(rt().director().isTransitioning());
    // The cover reached from here is the newGameFengmian layer, not the myGameStart layer the
    // other tests of this fixture run.
    EXPECT_NE(layerOf<newGameFengmian>(rt().director().getRunningScene()), nullptr);
}

TEST_F(EarlierCoverTest, TestScenesHaveGravityDownwardsAndOutlinesOn) {
    // Goes through the createScene functions of both scenes, so each one is built fresh inside the
    // loop and meets the same checks.
    for (engine::Scene* (*make)() : {&testMy::createScene, &testQiuMode::createScene}) {
        engine::Scene* scene = make();
        ASSERT_NE(scene->getPhysicsWorld(), nullptr);
        EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), engine::Vec2(0, -500));
        EXPECT_EQ(scene->getPhysicsWorld()->getDebugDrawMask(), engine::PhysicsWorld::DEBUGDRAW_ALL);
        rt().director().runWithScene(scene);
        frames(2);
        // A body dropped into the scene falls at 500 units/s^2 and its
        // outline is drawn over the scene.
        engine::Node* probe = engine::Node::create();
        probe->setPosition(240, 600);
        probe->setPhysicsBody(engine::PhysicsBody::createCircle(10));
        scene->addChild(probe);
        // 60 frames are one second, so a fall from rest at 500 units/s^2 ends near -500; the
        // margin of 15 covers the stepping of the simulation.
        frames(60);
        EXPECT_NEAR(probe->getPhysicsBody()->getVelocity().y, -500.f, 15.f);
        // The last command of the frame is the outline, drawn round the body.
        ASSERT_FALSE(nullRenderer().commands.empty());
        const auto& outline = nullRenderer().commands.back().vertices;
        ASSERT_FALSE(outline.empty());
        const engine::Vec2 at = probe->getPosition();
        // The distance from the body's centre to the first outline vertex should be the circle's
        // radius, 10, which also shows that the outline has followed the falling body.
        EXPECT_NEAR(std::hypot(outline[0].pos.x - at.x, outline[0].pos.y - at.y), 10.f, 1.5f);
        dropScenes();
    }
}

TEST_F(EarlierCoverTest, TouchesOnTheTestScenesChangeNothing) {
    rt().director().runWithScene(testMy::createScene());
    testMy* layer = layerOf<testMy>(rt().director().getRunningScene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCritters().size(), 4u);
    frames(2);
    // Taken after two frames, so that nodes added while the scene starts up are not blamed on the
    // drag.
    const size_t children = layer->getChildrenCount();
    drag(engine::Vec2(100, 400), engine::Vec2(300, 500));
    EXPECT_EQ(layer->getChildrenCount(), children);
    // The layer is still the scene's one child, so the drag added nothing beside it either.
    EXPECT_EQ(rt().director().getRunningScene()->getChildrenCount(), 1u);
}

}  // namespace
