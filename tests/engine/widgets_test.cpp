// The button and check box widgets: touch events, claiming, press zoom and
// toggling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "support/EngineTest.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::Widget;

namespace {

// Sets a button above a floor listener that catches whatever gets past it. Both write to events:
// the button its event type, 0 to 3, and the floor -1, so one list shows who received a touch and
// in what order.
class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() : rt(RuntimeConfig::forTests()) {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        Node* floor = Node::create();
        // The low z keeps this node under everything the tests add, so its listener is asked last
        // among the nodes.
        scene->addChild(floor, -10);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch*, Event*) {
            events.push_back(-1);  // reached the listener below
            return true;
        };
        rt.events().addEventListenerWithSceneGraphPriority(l, floor);

        // The picture does not exist, and the button must still be created and usable; its size is
        // therefore set by hand below.
        button = Button::create("no/such/button.png");
        button->setName("btn");
        button->setContentSize(Size(100, 60));  // a known size, whatever the picture
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        button->setScale(0.5f);
        button->setPosition(Vec2(100, 700));  // world box x 75..125, y 685..715
        button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
            EXPECT_EQ(sender, button);
            events.push_back(static_cast<int>(type));
        });
        scene->addChild(button, 1);
        rt.frame();
    }

    // All three helpers use finger 0, so a test must lift it before it presses again.
    void down(float x, float y) {
        rt.input().touchDown(0, Vec2(x, y));
        rt.frame();
    }
    void move(float x, float y) {
        rt.input().touchMove(0, Vec2(x, y));
        rt.frame();
    }
    void up(float x, float y) {
        rt.input().touchUp(0, Vec2(x, y));
        rt.frame();
    }

    Runtime rt;
    Scene* scene = nullptr;
    Button* button = nullptr;
    std::vector<int> events;
};

TEST_F(WidgetsTest, ButtonTouchEvents) {
    // The tables below compare plain integers, so the numeric values of the event types are pinned
    // down first.
    EXPECT_EQ(static_cast<int>(Widget::TouchEventType::BEGAN), 0);
    EXPECT_EQ(static_cast<int>(Widget::TouchEventType::MOVED), 1);
    EXPECT_EQ(static_cast<int>(Widget::TouchEventType::ENDED), 2);
    EXPECT_EQ(static_cast<int>(Widget::TouchEventType::CANCELED), 3);
    EXPECT_EQ(scene->getChildByName<Button>("btn"), button);

    // Each row plays a list of steps: d for down, m for move, u for up, c for cancel. A move off
    // the button is still reported as MOVED, and only the place of the release decides the ending:
    // outside gives 3, back inside gives 2. A press at x 60 misses the box, which starts at 75,
    // and sliding onto the button later does not start a press, so only the floor's -1 appears.
    struct Case {
        const char* what;
        std::vector<support::TouchStep> steps;
        std::vector<int> expected;
    } cases[] = {
        {"tap", {{'d', 100, 700}, {'u', 100, 700}}, {0, 2}},
        {"released outside", {{'d', 100, 700}, {'m', 200, 700}, {'u', 200, 700}}, {0, 1, 3}},
        {"out and back", {{'d', 100, 700}, {'m', 200, 700}, {'m', 110, 705}, {'u', 110, 705}}, {0, 1, 1, 2}},
        {"cancelled", {{'d', 100, 700}, {'c', 100, 700}}, {0, 3}},
        // Outside the scaled box (the unscaled one would reach x 50).
        {"began outside", {{'d', 60, 700}, {'m', 100, 700}, {'u', 100, 700}}, {-1}},
    };
    for (const Case& k : cases) {
        events.clear();
        support::playTouchSteps(rt, k.steps);
        EXPECT_EQ(events, k.expected) << k.what;
        // However the touch ends, the button must not be left looking pressed.
        EXPECT_FALSE(button->isHighlighted()) << k.what;
    }
}

TEST_F(WidgetsTest, HiddenDisabledOrUntouchableButtonsTakeNoTouch) {
    Node* parent = Node::create();
    scene->addChild(parent, 2);
    // The extra reference keeps the button alive between leaving the scene and joining its new
    // parent; it is given back once the parent holds one.
    button->retain();
    button->removeFromParentAndCleanup(false);
    parent->addChild(button);
    button->release();
    struct Case {
        const char* what;
        // Called with true and then false, so each row undoes its own change before the next one
        // starts.
        std::function<void(bool)> set;  // true: take the touch away
    } cases[] = {
        {"hidden", [&](bool on) { button->setVisible(!on); }},
        {"hidden parent", [&](bool on) { parent->setVisible(!on); }},
        {"disabled", [&](bool on) { button->setEnabled(!on); }},
        {"touch off", [&](bool on) { button->setTouchEnabled(!on); }},
    };
    for (const Case& k : cases) {
        k.set(true);
        events.clear();
        down(100, 700);
        up(100, 700);
        // A single -1 shows that the touch was neither taken nor swallowed by the button but went
        // on to the floor.
        EXPECT_EQ(events, (std::vector<int>{-1})) << k.what;
        k.set(false);
        events.clear();
        down(100, 700);
        up(100, 700);
        // The second tap proves that the button works again, and without a -1 it also shows that a
        // working button swallows its touch.
        EXPECT_EQ(events, (std::vector<int>{0, 2})) << k.what << " undone";
    }
}

TEST_F(WidgetsTest, PressZoomScalesThePictureWhilePressed) {
    // The zoom is applied to this inner picture, not to the button, whose own scale stays at 0.5
    // throughout.
    Node* pic = button->getNormalRenderer();
    ASSERT_NE(pic, nullptr);
    down(100, 700);
    EXPECT_FLOAT_EQ(pic->getScale(), 1.f);  // zoom off
    up(100, 700);
    button->setPressedActionEnabled(true);
    down(100, 700);
    EXPECT_FLOAT_EQ(pic->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    // Sliding off while still pressed drops the zoom at once, and sliding back restores it, all
    // within one touch.
    move(300, 300);
    EXPECT_FLOAT_EQ(pic->getScale(), 1.f);
    move(100, 700);
    EXPECT_FLOAT_EQ(pic->getScale(), 1.1f);
    up(100, 700);
    EXPECT_FLOAT_EQ(pic->getScale(), 1.f);
}

TEST_F(WidgetsTest, CheckBoxOnASpriteTogglesOnTap) {
    Sprite* caption = Sprite::create("no/such/caption.png");
    caption->setPosition(Vec2(255, 35));
    caption->setName("caption");
    scene->addChild(caption, 12);
    CheckBox* box = CheckBox::create("no/such/box.png", "no/such/tick.png");
    ASSERT_NE(box, nullptr);
    box->setName("box");
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The negative x puts the centre of the box left of its parent's origin, so the taps also show
    // that a child is not limited to its parent's rectangle.
    box->setPosition(Vec2(-5, 20));
    box->setSelected(true);
    caption->addChild(box, 1);
    std::vector<std::string> told;
    // Added after setSelected, so told holds only the changes made by the taps.
    box->addEventListener([&](Ref* sender, CheckBox::EventType type) {
        EXPECT_EQ(sender, box);
        told.emplace_back(type == CheckBox::EventType::SELECTED ? "selected" : "unselected");
    });
    // With the pictures missing the box must still have some width, or the taps below would have
    // nothing to hit.
    ASSERT_GT(box->getContentSize().width, 0);
    EXPECT_TRUE(box->getTickRenderer()->isVisible());
    EXPECT_EQ(caption->getChildByName<CheckBox>("box"), box);

    // The anchor is the middle of the box, so its position in caption space, turned into world
    // coordinates, is the centre of the box on screen.
    Vec2 centre = caption->convertToWorldSpace(Vec2(-5, 20));
    down(centre.x, centre.y);
    up(centre.x, centre.y);
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getTickRenderer()->isVisible());
    down(centre.x, centre.y);
    up(centre.x, centre.y);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getTickRenderer()->isVisible());
    // Released off the box: no toggle.
    down(centre.x, centre.y);
    // A release this far off ends the press without a toggle, so told keeps its two entries from
    // the earlier taps.
    up(centre.x + 400, centre.y + 400);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(told, (std::vector<std::string>{"unselected", "selected"}));
    // The box swallowed its touches.
    EXPECT_TRUE(events.empty());
}

}  // namespace
