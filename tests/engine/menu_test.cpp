// Menus and menu items: press, move and release; which touches a menu
// claims; sprite items' pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// A sprite item made the way the game's own buttons are: a subclass that
// runs initWithNormalSprite and overrides selected / unselected.
class ProbeItem : public MenuItemSprite {
public:
    // The same node serves as normal and selected picture and there is no disabled one, so these
    // tests judge the item by its calls, not its looks. The item's size comes from the picture,
    // which makes w and h the touch area. The item is autoreleased: add it to a parent before the
    // next frame if it is to live on.
    static ProbeItem* create(const std::string& name, Calls* calls, float w = 80, float h = 40) {
        auto* item = new ProbeItem();
        item->name = name;
        item->calls = calls;
        Node* pic = Node::create();
        pic->setContentSize(Size(w, h));
        // The callback copies the calls pointer and the name instead of capturing the item, so it
        // does not depend on the item's lifetime. The list itself has to outlive the item.
        item->initWithNormalSprite(pic, pic, nullptr, [calls, name](Ref*) { calls->push_back(name + ":activate"); });
        item->autorelease();
        return item;
    }
    // The base class runs first so that the state and picture have changed by the time the call is
    // recorded. Leaving it out would break isSelected() in the tests below.
    void selected() override {
        MenuItemSprite::selected();
        calls->push_back(name + ":selected");
    }
    void unselected() override {
        MenuItemSprite::unselected();
        calls->push_back(name + ":unselected");
    }
    std::string name;
    Calls* calls = nullptr;
};

// Each test gets its own runtime with a two-item menu and a listener beneath it. Both write to one
// list, calls, so a single comparison shows who got a touch and in what order things happened.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() : rt(RuntimeConfig::forTests()) {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        // Something below the menu that claims every touch it is offered.
        Node* floor = Node::create();
        // At z -10 the floor lies under the menu at z 1. Listeners with scene graph priority are
        // asked from the front to the back, so a touch gets here after the menu has declined it.
        scene->addChild(floor, -10);
        auto* l = EventListenerTouchOneByOne::create();
        // Only the beginning of a touch is recorded. Later moves and the release of a touch
        // claimed here leave no entry, which is why the expected lists hold a lone "below:0".
        l->onTouchBegan = [this](Touch* t, Event*) {
            calls.push_back("below:" + std::to_string(t->getID()));
            return true;
        };
        rt.events().addEventListenerWithSceneGraphPriority(l, floor);

        // a is large enough that a touch on it lies inside its content box
        // also in untransformed coordinates, so a hit test that ignored a
        // squashed (scale 0) transform would wrongly hit it.
        a = ProbeItem::create("a", &calls, 200, 200);
        b = ProbeItem::create("b", &calls);
        a->setPosition(Vec2(100, 100));  // covers x 0..200, y 0..200
        b->setPosition(Vec2(350, 100));  // covers x 310..390, y 80..120
        // The null pointer ends the variable argument list and must stay last.
        menu = Menu::create(a, b, nullptr);
        scene->addChild(menu, 1);
        rt.frame();
    }

    // Each helper feeds one input event and then runs a frame, so its effects are in calls when
    // the helper returns. The id tells fingers apart and defaults to the first one.
    void down(float x, float y, int id = 0) {
        rt.input().touchDown(id, Vec2(x, y));
        rt.frame();
    }
    void move(float x, float y, int id = 0) {
        rt.input().touchMove(id, Vec2(x, y));
        rt.frame();
    }
    void up(float x, float y, int id = 0) {
        rt.input().touchUp(id, Vec2(x, y));
        rt.frame();
    }

    // The runtime is declared first so that it is constructed before the constructor body creates
    // any node.
    Runtime rt;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    ProbeItem* a = nullptr;
    ProbeItem* b = nullptr;
    Calls calls;
};

TEST_F(MenuTest, PressMoveRelease) {
    // The steps are 'd' for down, 'm' for move, 'u' for up and 'c' for cancel. In the slide to b,
    // the move to (120, 110) is still inside a and adds no call; the move to (350, 100) leaves a
    // and enters b. The point (250, 100) lies between a's edge at 200 and b's at 310, so the menu
    // does not claim that touch and gets no say when it later slides onto a.
    struct Case {
        const char* what;
        std::vector<support::TouchStep> steps;
        Calls expected;
    } cases[] = {
        {"tap", {{'d', 100, 100}, {'u', 100, 100}}, {"a:selected", "a:unselected", "a:activate"}},
        {"slide to the other item",
         {{'d', 100, 100}, {'m', 120, 110}, {'m', 350, 100}, {'u', 350, 100}},
         {"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activate"}},
        {"slide off and release", {{'d', 100, 100}, {'m', 200, 400}, {'u', 200, 400}}, {"a:selected", "a:unselected"}},
        {"off and back on",
         {{'d', 100, 100}, {'m', 200, 400}, {'m', 100, 100}, {'u', 100, 100}},
         {"a:selected", "a:unselected", "a:selected", "a:unselected", "a:activate"}},
        {"cancelled", {{'d', 100, 100}, {'c', 100, 100}}, {"a:selected", "a:unselected"}},
        {"edge of the item counts", {{'d', 200, 200}, {'u', 200, 200}}, {"a:selected", "a:unselected", "a:activate"}},
        {"began between items falls through", {{'d', 250, 100}, {'m', 100, 100}, {'u', 100, 100}}, {"below:0"}},
    };
    for (const Case& k : cases) {
        calls.clear();
        support::playTouchSteps(rt, k.steps);
        EXPECT_EQ(calls, k.expected) << k.what;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << k.what;
        // The cases share one menu, so each has to leave it idle. A touch still being tracked
        // would make the next case's press fall through.
        EXPECT_EQ(menu->getState(), Menu::State::WAITING) << k.what;
    }
}

TEST_F(MenuTest, ClaimsOnlyTouchesOnVisibleEnabledItems) {
    // Each case changes one thing; a touch on item a then either presses it
    // or falls through to the listener below.
    Node* page = Node::create();
    // The page starts out empty. The hidden page case moves the menu onto it.
    scene->addChild(page, 2);
    struct Case {
        const char* what;
        // Changes would pile up from case to case without undo, which has to restore whatever
        // change altered that matters to the cases after it.
        std::function<void()> change, undo;
        bool hits;
    } cases[] = {
        {"plain", [] {}, [] {}, true},
        {"item hidden", [&] { a->setVisible(false); }, [&] { a->setVisible(true); }, false},
        {"item disabled", [&] { a->setEnabled(false); }, [&] { a->setEnabled(true); }, false},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }, false},
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }, false},
        {"item transparent", [&] { a->setOpacity(0); }, [&] { a->setOpacity(255); }, true},
        {"item scaled to 0", [&] { a->setScale(0); }, [&] { a->setScale(1); }, false},
        {"menu on a hidden page",
         [&] {
             // The scene holds the menu's remaining reference, so the menu is retained across the
             // move or it would be destroyed on removal. Passing false skips the cleanup because
             // the menu is to go on working. The undo step does not move it back: the two cases
             // that follow rely on the menu being on the page, so their order matters.
             menu->retain();
             menu->removeFromParentAndCleanup(false);
             page->addChild(menu);
             menu->release();
             page->setVisible(false);
         },
         [&] { page->setVisible(true); }, false},
        {"menu on a page at scale 0", [&] { page->setScale(0); }, [&] { page->setScale(1); }, false},
        {"menu on a transparent page", [&] { page->setOpacity(0); }, [&] { page->setOpacity(255); }, true},
    };
    for (const Case& k : cases) {
        k.change();
        calls.clear();
        down(100, 100);
        up(100, 100);
        // A press that misses gives one entry, not three, since the floor listener records no
        // release.
        Calls expected = k.hits ? Calls{"a:selected", "a:unselected", "a:activate"} : Calls{"below:0"};
        EXPECT_EQ(calls, expected) << k.what;
        k.undo();
    }
}

TEST_F(MenuTest, HitTestFollowsTheWorldTransformAndTopmostItemWins) {
    // A page scaled by 2 around the origin and moved: item a (local 0..200)
    // covers world x 10..410, y 0..400; the touch lies at menu point (130, 100).
    Node* page = Node::create();
    // The touch at (270, 200) becomes ((270 - 10) / 2, 200 / 2) = (130, 100) in the menu. Taken
    // without the transform, x = 270 would lie outside a's 0..200, so a hit proves that the page's
    // position and scale are used.
    page->setPosition(Vec2(10, 0));
    page->setScale(2);
    scene->addChild(page, 2);
    menu->retain();
    menu->removeFromParentAndCleanup(false);
    page->addChild(menu);
    menu->release();
    down(270, 200);
    up(270, 200);
    EXPECT_EQ(calls, (Calls{"a:selected", "a:unselected", "a:activate"}));

    // Overlapping items: the one drawn last is hit.
    calls.clear();
    // b now covers x 80..160 and y 80..120 in the menu, so the point (130, 100) lies in both
    // items. Its z of 1 puts it in front of a.
    b->setPosition(Vec2(120, 100));
    b->setLocalZOrder(1);
    down(270, 200);
    up(270, 200);
    EXPECT_EQ(calls, (Calls{"b:selected", "b:unselected", "b:activate"}));
}

TEST_F(MenuTest, TracksOneTouchAtATime) {
    down(100, 100, 0);
    down(350, 100, 1);  // second finger on b: the menu is busy, so it falls through
    // Lifting the second finger must not end the press of the first: a is still selected here and
    // is activated by the next line.
    up(350, 100, 1);
    up(100, 100, 0);
    EXPECT_EQ(calls, (Calls{"a:selected", "below:1", "a:unselected", "a:activate"}));
}

TEST_F(MenuTest, ActivationMayRemoveTheMenu) {
    // This replaces the callback given in create(), so "a:activate" no longer appears. It runs
    // while the menu is still handling the release, so menu and item have to survive until that
    // call has returned. Afterwards the fixture's menu and a pointers must not be used, though
    // comparing sender with a inside the callback is fine.
    a->setCallback([this](Ref* sender) {
        calls.push_back(sender == a ? "sender is a" : "wrong sender");
        menu->removeFromParentAndCleanup(true);  // the last reference goes
    });
    down(100, 100);
    up(100, 100);
    EXPECT_EQ(calls, (Calls{"a:selected", "a:unselected", "sender is a"}));
    // The floor node is the one child left. The next press reaches its listener, which shows that
    // the menu's own listener went with the menu.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    down(100, 100);
    EXPECT_EQ(calls.back(), "below:0");
}

TEST(MenuItemSpriteTest, ShowsTheImageOfItsState) {
    Runtime rt(RuntimeConfig::forTests());
    Node* normal = Node::create();
    normal->setContentSize(Size(60, 30));
    // The odd anchor and position are there to be overridden: the item puts its picture's lower
    // left corner on its own origin, whatever the picture was set to before.
    normal->setAnchorPoint(Vec2(0.5f, 0.5f));
    normal->setPosition(Vec2(7, 7));
    Node* pressed = Node::create();
    Node* disabled = Node::create();
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(normal->getPosition(), Vec2(0, 0));

    // One letter for each visible picture, so an expected "n" also says that the other two are
    // hidden.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (pressed->isVisible() ? "s" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    item->unselected();
    EXPECT_EQ(shown(), "n");
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");

    // One node as normal and selected picture: added once, shown in both states.
    Node* same = Node::create();
    same->setContentSize(Size(20, 20));
    // The item must not add the shared node twice, since a node can have one parent, nor hide it
    // as the unselected picture while showing it as the selected one.
    MenuItemSprite* shared = MenuItemSprite::create(same, same, nullptr);
    EXPECT_EQ(shared->getChildrenCount(), 1u);
    shared->selected();
    EXPECT_TRUE(same->isVisible());
    shared->unselected();
    EXPECT_TRUE(same->isVisible());
    shared->setEnabled(false);  // no disabled picture: the normal one stays
    EXPECT_TRUE(same->isVisible());

    // No pictures at all.
    MenuItemSprite* empty = MenuItemSprite::create(nullptr, nullptr, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->selected();
    empty->activate();  // no callback: nothing happens
}

TEST(MenuItemSpriteTest, ImageItemAndMenuLayout) {
    Runtime rt(RuntimeConfig::forTests());
    // Neither picture exists, yet both image nodes are made and the item takes the size of the
    // normal one.
    MenuItemImage* item = MenuItemImage::create("no/such/normal.png", "no/such/pressed.png", [](Ref*) {});
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), item->getNormalImage()->getContentSize());

    // From a list, up to the first null.
    Menu* listed = Menu::create(std::vector<MenuItem*>{MenuItem::create(), nullptr, MenuItem::create()});
    EXPECT_EQ(listed->getChildrenCount(), 1u);

    Menu* menu = Menu::create();
    EXPECT_EQ(menu->getContentSize(), Size(480, 800));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    std::vector<MenuItem*> items;
    for (float h : {10.f, 20.f, 30.f}) {
        MenuItem* i = MenuItem::create();
        i->setContentSize(Size(40, h));
        items.push_back(i);
        menu->addChild(i);
    }
    // The column's top is at 35. The first item, 10 high, is centred at 30; after the gap the next
    // starts at 20 and is centred at 10; the last starts at -5 and is centred at -20.
    menu->alignItemsVerticallyWithPadding(5);
    // Total height 10 + 20 + 30 + 2 * 5 = 70, centred on the menu's origin.
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), 30);
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), 10);
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), -20);
    // The row is 3 * 40 + 2 * 10 = 140 wide and starts at -70, so the centres are at -50, 0 and
    // 50. The y values left by the vertical layout are set back to 0.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), -50);
    EXPECT_FLOAT_EQ(items[2]->getPositionX(), 50);
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), 0);
}

}  // namespace
