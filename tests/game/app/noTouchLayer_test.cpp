// The touch blocker under pop-ups and tutorials.
#include "Classes/app/noTouchLayer.h"

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

// Each test starts with an empty running scene, and a button counts its own presses. The
// destructor drops the scenes before the base fixture is torn down.
class NoTouchTest : public GameTest {
public:
    NoTouchTest() { scene = runEmptyScene(); }
    ~NoTouchTest() override { dropScenes(); }

protected:
    // One sprite serves as both the normal and the selected picture. The callback writes through
    // hits, so the counter must outlive every tap sent to this menu.
    engine::Menu* button(const engine::Vec2& at, int* hits) {
        engine::Sprite* p = engine::Sprite::create("b.png");
        auto* item = qavMenuItemBanner::create(p, p, [hits](engine::Ref*) { ++*hits; });
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
        menu->setPosition(at);
        return menu;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(NoTouchTest, SwallowsEveryTouchBelowItAndLetsThePopUpAboveWork) {
    int below = 0, above = 0;
    scene->addChild(button(engine::Vec2(100, 100), &below), 1);
    noTouchLayer* blocker = noTouchLayer::create();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(loggedLine("init notouch"));
    blocker->setTag(997);
    scene->addChild(blocker, 20);
    scene->addChild(button(engine::Vec2(300, 300), &above), 21);

    tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(loggedLine("notouch 100.000000 100.000000"));
    tap(engine::Vec2(300, 300));
    EXPECT_EQ(above, 1);
    // The two menus sit at orders 1 and 21 with the blocker at 20. No log line here means the
    // upper menu took the touch before the blocker was offered it.
    EXPECT_FALSE(loggedLike("notouch 300.000000 {}"));

    // Once taken away, the button below works again.
    blocker->removeFromParent();
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(below, 1);
}

}  // namespace
