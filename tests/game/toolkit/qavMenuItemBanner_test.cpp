// The button: press and release animations, callbacks, pictures, touch routing.
#include "Classes/toolkit/qavMenuItemBanner.h"

#include "engine/Actions.h"
#include "engine/Event.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

// The menu is placed here and its item stays at the menu's origin, so a touch at this point lands
// on the button.
const engine::Vec2 kAt(240, 400);

// Each test gets a fresh fixture with an empty running scene, which the destructor drops again.
class BannerTest : public GameTest {
public:
    BannerTest() { scene = runEmptyScene(); }
    ~BannerTest() override { dropScenes(); }

protected:
    // One sprite serves as both normal and selected picture, so a press changes the scale but not
    // the image. The scene holds the menu and the menu holds the button, so the returned pointer
    // is good only while that menu stays in place.
    qavMenuItemBanner* addButton() {
        engine::Sprite* picture = engine::Sprite::create("button.png");
        qavMenuItemBanner* b = qavMenuItemBanner::create(picture, picture, [this](engine::Ref*) { ++activations; });
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(b));
        menu->setPosition(kAt);
        scene->addChild(menu);
        return b;
    }

    engine::Scene* scene = nullptr;
    int activations = 0;
};

TEST_F(BannerTest, PressAndReleaseAnimationsByKind) {
    struct Case {
        // The two kinds are set on the button; the two scales are what must remain once the press
        // and then the release have played out.
        int click, release;
        float afterPress, afterRelease;
    } cases[] = {
        {0, 0, 0.85f, 1.0f},   // shrink, back to 1
        {1, 0, 1.0f, 1.0f},    // jelly ends on 1
        {2, 0, 1.0f, 1.0f},    // no press animation
        {0, 1, 0.85f, 0.85f},  // keeps the press scale
    };
    for (const Case& c : cases) {
        qavMenuItemBanner* b = addButton();
        b->setActionClick(c.click);
        b->setActionRelease(c.release);
        press(kAt);
        frames(1);
        // Only the jelly overshoots. The frame above starts the action without advancing it, so
        // six more frames make 0.1 s.
        if (c.click == 1) {
            frames(6);  // 0.1 s in: the first step of the jelly
            EXPECT_NEAR(b->getScaleX(), 1.2f, 1e-3) << c.click;
        }
        // A full second lets the press animation finish, so the scale read next is its resting
        // value and no action may be left running.
        frames(60);
        EXPECT_NEAR(b->getScaleX(), c.afterPress, 1e-4) << c.click << "/" << c.release;
        EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
        release(kAt);
        frames(10);
        EXPECT_NEAR(b->getScaleX(), c.afterRelease, 1e-4) << c.click << "/" << c.release;
        EXPECT_NEAR(b->getScaleY(), c.afterRelease, 1e-4);
        // Removing the menu takes the button with it. Otherwise the next case would add a second
        // button at the same point, and the old one could take its touches.
        b->getParent()->removeFromParent();
    }
    // The counter runs across the whole loop: four cases, one activation each, whatever the
    // animation kinds.
    EXPECT_EQ(activations, 4);
    EXPECT_EQ(loggedLineCount("aaaaa"), 4u);
}

TEST_F(BannerTest, AQuickReleaseStopsThePressAnimationAndEndsOnOne) {
    qavMenuItemBanner* b = addButton();
    b->setActionClick(1);
    press(kAt);
    // Three frames in, the jelly is still under way, so the release has to interrupt it.
    frames(3);
    // The tag is 0xC0C05002 read as a signed 32-bit value.
    engine::Action* pressing = b->getActionByTag(static_cast<int32_t>(0xC0C05002u));
    ASSERT_NE(pressing, nullptr);
    release(kAt);
    frames(1);
    // A single running action shows that the press animation was stopped. If both ran, they would
    // overwrite each other's scale.
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    // The release runs under the press tag as well, so the lookup that found the jelly now finds a
    // ScaleTo.
    engine::Action* releasing = b->getActionByTag(qavMenuItemBanner::kPressActionTag);
    ASSERT_NE(releasing, nullptr);
    EXPECT_NE(dynamic_cast<engine::ScaleTo*>(releasing), nullptr);
    // With the starting frame above, this adds up to 0.05 s of running time, by which the scale is
    // back at 1.
    frames(3);  // 0.05 s
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    // Another second shows that nothing left over from the jelly moves the scale away again.
    frames(60);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1.0f);
}

TEST_F(BannerTest, PressCallbackReplacesThePressAnimationOnly) {
    qavMenuItemBanner* b = addButton();
    int pressed = 0;
    b->setSelectedCallback([&](engine::Ref* sender) {
        EXPECT_EQ(sender, b);
        ++pressed;
    });
    // Neither animation ends on 0.5, so a scale still at 0.5 proves that the default press did not
    // run.
    b->setScale(0.5f);
    press(kAt);
    frames(10);
    EXPECT_EQ(pressed, 1);
    EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
    release(kAt);
    frames(10);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the default release still runs

    int released = 0;
    // With a release callback set, the default release is skipped too, and the 0.5 set below
    // survives the tap.
    b->setUnSelectCallback([&](engine::Ref*) { ++released; });
    b->setScale(0.5f);
    tap(kAt);
    frames(10);
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
    // The press and release callbacks replace animations, not the activation: the first release
    // and the tap count once each.
    EXPECT_EQ(activations, 2);
}

TEST_F(BannerTest, LeavingTheButtonReleasesWithoutActivating) {
    qavMenuItemBanner* b = addButton();
    press(kAt);
    frames(10);
    // Leaving with the finger still down already deselects the button and plays the release
    // animation, before the touch ends.
    move(engine::Vec2(20, 20));
    frames(10);
    EXPECT_FALSE(b->isSelected());
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    // The touch now ends on a button that is no longer selected, so the callback must stay silent.
    release(engine::Vec2(20, 20));
    frames(1);
    EXPECT_EQ(activations, 0);
}

TEST_F(BannerTest, OpacityAndColourReachEverySpritePicture) {
    engine::Sprite* normal = engine::Sprite::create("n.png");
    engine::Sprite* selected = engine::Sprite::create("s.png");
    engine::Node* plain = engine::Node::create();
    qavMenuItemBanner* b = qavMenuItemBanner::create(normal, selected, plain, engine::ccMenuCallback());
    b->setOpacity(100);
    b->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(normal->getOpacity(), 100);
    EXPECT_EQ(selected->getOpacity(), 100);
    // The button passes opacity on to sprites only; a plain node used as a picture keeps its
    // default of 255.
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_EQ(normal->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(selected->getColor(), engine::Color3B(1, 2, 3));
}

TEST_F(BannerTest, APictureKeepsItsOwnOpacityAndColourWhenTheButtonIsMade) {
    // An invisible picture makes an invisible button over a drawn one.
    engine::Sprite* hidden = engine::Sprite::create("n.png");
    hidden->setOpacity(0);
    hidden->setColor(engine::Color3B(10, 20, 30));
    // Creation must not push the button's own opacity of 255 onto the picture, or the hidden
    // sprite would become visible.
    qavMenuItemBanner* b = qavMenuItemBanner::create(hidden, hidden, engine::ccMenuCallback());
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(b));
    scene->addChild(menu);
    EXPECT_EQ(hidden->getOpacity(), 0);
    EXPECT_EQ(hidden->getDisplayedOpacity(), 0);
    EXPECT_EQ(hidden->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(BannerTest, PicturesByNamePreferCachedFrames) {
    // Only frame_a.png is put in the frame cache, as a 30 x 20 cut of a 100 x 100 sheet. Size and
    // texture then tell a cached frame from a picture loaded by file name.
    engine::Texture2D* tex = rt().textures().addImage("sheet.png", engine::Size(100, 100));
    rt().spriteFrames().addSpriteFrame(engine::SpriteFrame::createWithTexture(tex, engine::Rect(0, 0, 30, 20)),
                                       "frame_a.png");
    qavMenuItemBanner* b =
        qavMenuItemBanner::create("frame_a.png", "file_b.png", std::string(), engine::ccMenuCallback());
    ASSERT_NE(b, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(b->getNormalImage());
    auto* selected = dynamic_cast<engine::Sprite*>(b->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    // The size is that of the cut, so the cached frame was used; the selected picture has another
    // texture because its name is not in the cache.
    EXPECT_EQ(normal->getContentSize(), engine::Size(30, 20));
    EXPECT_NE(selected->getTexture(), tex);
    EXPECT_EQ(b->getDisabledImage(), nullptr);

    // A target and member instead of a callback.
    struct Target : engine::Ref {
        int hits = 0;
        void hit(engine::Ref*) { ++hits; }
    };
    Target target;
    // A pointer to a member of Target does not convert to the base class handler type by itself,
    // so the cast is required. It is valid because the object passed along really is a Target.
    qavMenuItemBanner* t = qavMenuItemBanner::create("frame_a.png", "", &target,
                                                     static_cast<qavMenuItemBanner::SEL_MenuHandler>(&Target::hit));
    t->activate();
    EXPECT_EQ(target.hits, 1);
}

TEST_F(BannerTest, RoutesTouchesByHand) {
    engine::Sprite* picture = engine::Sprite::create("free.png");  // 64 x 64 placeholder
    int hits = 0;
    qavMenuItemBanner* b = qavMenuItemBanner::create(picture, picture, [&](engine::Ref*) { ++hits; });
    // There is no Menu here, so the static functions are called directly. The picture is centred
    // on (100, 100) and spans 68 to 132 on both axes: (110, 90) is a hit, (300, 300) a miss.
    b->setPosition(100, 100);
    scene->addChild(b);
    engine::RefPtr<engine::Touch> on(new engine::Touch());
    // The RefPtr has taken a reference of its own, so giving up the one from new leaves it as the
    // sole owner.
    on->release();
    on->setTouchInfo(0, engine::Vec2(110, 90));
    engine::RefPtr<engine::Touch> off(new engine::Touch());
    off->release();
    off->setTouchInfo(0, engine::Vec2(300, 300));

    EXPECT_FALSE(qavMenuItemBanner::touchWithBegan(b, off.get()));
    EXPECT_TRUE(qavMenuItemBanner::touchWithBegan(b, on.get()));
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(qavMenuItemBanner::touchWithBegan(b, on.get()));  // already selected
    // Ending the touch on a selected button activates it and clears the selection, which lets the
    // next touch begin.
    qavMenuItemBanner::touchWithEnded(b, on.get());
    EXPECT_EQ(hits, 1);

    qavMenuItemBanner::touchWithBegan(b, on.get());
    // Moving off the button deselects it, so the end of this touch adds no hit.
    qavMenuItemBanner::touchWithMoved(b, off.get());
    EXPECT_FALSE(b->isSelected());
    qavMenuItemBanner::touchWithEnded(b, off.get());
    EXPECT_EQ(hits, 1);

    b->setEnabled(false);
    EXPECT_FALSE(qavMenuItemBanner::touchWithBegan(b, on.get()));
    EXPECT_FALSE(b->isChangeBoundingBox());
}

}  // namespace
