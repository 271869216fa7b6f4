// The pop-up base: its panel, pictures and buttons on it, the pop-out.
#include "Classes/app/qavLayer.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

// Puts a bare dialog into a running scene. No panel exists yet, so each test decides whether and
// when initLayer is called. The dialog pointer owns nothing: it is good only while the scene, or a
// retain made by the test, keeps the layer alive.
class QavLayerTest : public GameTest {
protected:
    QavLayerTest() {
        scene = runEmptyScene();
        dialog = new qavLayer();
        dialog->init();
        // Gives up the reference that new created. The scene takes its own in addChild, which has
        // to happen before the pool is next drained.
        dialog->autorelease();
        scene->addChild(dialog);
    }
    engine::Scene* scene = nullptr;
    qavLayer* dialog = nullptr;
};

TEST_F(QavLayerTest, PanelIsATransparentWindowSizedLayerAboutTheCentre) {
    EXPECT_EQ(dialog->getPanel(), nullptr);
    dialog->initLayer();
    engine::LayerColor* panel = dialog->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), dialog);
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(panel->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(panel->getContentSize(), engine::Size(480, 800));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(240, 400));
    // Placed by its centre: the panel covers the window exactly.
    engine::Rect box = panel->getBoundingBox();
    // With its centre at (240, 400) and a size of 480 x 800, the box starts at 240 - 240 = 0 and
    // 400 - 400 = 0.
    EXPECT_EQ(box, engine::Rect(0, 0, 480, 800));
}

TEST_F(QavLayerTest, AddingBeforeInitLayerIsRefusedAndLogged) {
    // The refused picture gets no parent to hold it, so this reference keeps it alive through the
    // frames run before getParent is checked.
    engine::RefPtr<engine::Sprite> picture(engine::Sprite::create("a.png"));
    dialog->addSprite(picture.get(), 3);
    EXPECT_EQ(dialog->addBanner(engine::Vec2(10, 10), engine::Sprite::create("b.png"), nullptr, nullptr, 2), nullptr);
    dialog->addLayerAction(engine::ScaleTo::create(0.1f, 1.2f));
    dialog->finishLayer();
    frames(2);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_TRUE(loggedLine("qavLayer: addSprite before initLayer ignored"));
    EXPECT_TRUE(loggedLine("qavLayer: addBanner before initLayer ignored"));
    EXPECT_TRUE(loggedLine("qavLayer: addLayerAction before initLayer ignored"));
}

TEST_F(QavLayerTest, BannerShowsOnePictureAndRunsItsCallbackOnTap) {
    dialog->initLayer();
    engine::Sprite* picture = engine::Sprite::create("button.png");
    int taps = 0;
    qavMenuItemBanner* item = dialog->addBanner(
        engine::Vec2(100, 200), picture, engine::Sprite::create("unused.png"), [&](engine::Ref*) { ++taps; }, 7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage(), picture);
    EXPECT_EQ(item->getSelectedImage(), picture);
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), dialog->getPanel());
    EXPECT_EQ(menu->getLocalZOrder(), 7);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(100, 200));
    tap(engine::Vec2(100, 200));
    EXPECT_EQ(taps, 1);
    // The item's callback refers to the local counter, so the scene goes while that counter still
    // exists.
    dropScenes();
}

TEST_F(QavLayerTest, FinishLayerPopsOutThenRemovesThePanelOnly) {
    dialog->initLayer();
    engine::Sprite* picture = engine::Sprite::create("p.png");
    // Removing the panel lets go of its children. This extra reference keeps the picture readable
    // afterwards and is paired with the release below.
    picture->retain();
    dialog->addSprite(picture, 1);
    engine::LayerColor* panel = dialog->getPanel();
    dialog->finishLayer();
    frames(10);  // 0.15 s of growth
    EXPECT_NEAR(panel->getScale(), 1.2f, 1e-4);
    EXPECT_EQ(dialog->getPanel(), panel);
    // Seventeen frames in all cover the 0.15 s and 0.1 s steps. The panel is still there at the
    // peak and goes only after the shrink.
    frames(7);  // then 0.1 s of shrinking
    EXPECT_EQ(dialog->getPanel(), nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    picture->release();

    // Called again after the pop-out, and twice in a row on a new panel.
    dialog->finishLayer();
    // Without a panel the call must do nothing. Below, the second finishLayer arrives while the
    // first pop-out is still running, and the layer must still end up empty.
    frames(2);
    dialog->initLayer();
    dialog->finishLayer();
    dialog->finishLayer();
    frames(30);
    EXPECT_EQ(dialog->getPanel(), nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

// The end of a pop-out may remove only the panel it was started for. Here initLayer runs five
// frames into it, and the 30 frames that follow outlast the old animation. A final count of one
// child shows that the old panel is gone and the new one was spared.
TEST_F(QavLayerTest, APanelMadeAgainDuringThePopOutStays) {
    dialog->initLayer();
    dialog->finishLayer();
    frames(5);
    dialog->initLayer();
    engine::LayerColor* fresh = dialog->getPanel();
    frames(30);
    EXPECT_EQ(dialog->getPanel(), fresh);
    EXPECT_EQ(fresh->getParent(), dialog);
    EXPECT_EQ(dialog->getChildrenCount(), 1u);
}

TEST_F(QavLayerTest, ClearEmptiesTheLayerAndTakesItOut) {
    dialog->initLayer();
    engine::Node* tagged = engine::Node::create();
    dialog->addChild(tagged, 0, 42);
    EXPECT_EQ(dialog->getChild(42), tagged);
    EXPECT_EQ(dialog->getChild(43), nullptr);
    // clear takes the dialog out of the scene and so drops the scene's reference. Without this
    // retain the checks after it could read a freed object.
    dialog->retain();
    dialog->clear();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
    EXPECT_EQ(dialog->getPanel(), nullptr);
    dialog->finishLayer();  // no panel left: nothing happens
    dialog->release();
}

}  // namespace
