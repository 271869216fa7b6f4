// The level map's pages (popped in over a dimmed, touch-blocked screen), the
// dispatcher of its HUD buttons, the exit page and the customer-service and
// about buttons that call the host. The shop and the settings page are not
// built yet: their buttons only click.
#include "GameApp.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "newDrawChooseMap.h"
#include "newDrawChooseMapShared.h"
#include "noTouchLayer.h"
#include "qavMenuItemBanner.h"
#include "qavMusic.h"

using mapparts::pictureAt;


namespace {

// initImg loads these into the texture cache ahead of use, so that opening the start dialog need
// not wait for its pictures, its digit strip or the flying heart. A picture added here is picked
// up without any other change.
const char* const kMapPreloadTable[] = {
    "newgamestart/start_0.png", "newgamestart/start_1.png",    "newgamestart/start_2.png",
    "newgamestart/start_3.png", "newgamestart/start_4.png",    "newgamestart/start_5.png",
    "newgamestart/start_6.png", "newgamestart/start_7.png",    "newgamefinish/finish_13.png",
    "newShopUi/shangdian_0.png", "newchoosemapUi/moveLife.png",
};

}  // namespace

// A page is a transparent 1 by 1 layer that serves as an origin for its children: a button at (47,
// -70) appears at about (287, 330) once the page is at full size. It stays invisible at scale 0
// until openPage enlarges it.
engine::LayerColor* newDrawChooseMap::makePage() {
    engine::LayerColor* page = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    page->setPosition(240, 400);
    page->setScale(0.f);
    return page;
}

// Creates the pages without adding them as children; of the three, only the exit page gets
// contents.
void newDrawChooseMap::initPage() {
    shopPage = makePage();
    settingsPage = makePage();
    mapExitPage = makePage();
    fillExitPage();
}

void newDrawChooseMap::fillExitPage() {
    mapExitPage->addChild(pictureAt("newShopUi/libao_12.png", 0, 0), 1);
    mapExitPage->addChild(pictureAt("newShopUi/huodong_2.png", 0, 0), 2);
    mapExitPage->addChild(pictureAt("newShopUi/tuichu_0.png", 0, 50), 3);
    struct Button {
        const char* picture;
        float x, y;
        int choice;
    };
    // The right-hand button sends choice 2, which closes the page, and the left-hand one sends
    // choice 0, which exits. The numbers must match the branches in clickExit.
    for (const Button& b : {Button{"newShopUi/tuichu_2.png", 47, -70, 2}, Button{"newShopUi/tuichu_1.png", -47, -70, 0}}) {
        engine::Sprite* image = engine::Sprite::create(b.picture);
        // The callback needs a copy of its own, since b refers to a temporary list that is gone by
        // the time the button is tapped.
        const int choice = b.choice;
        qavMenuItemBanner* item =
            qavMenuItemBanner::create(image, image, [this, choice](engine::Ref* s) { clickExit(s, choice); });
        item->setPosition(b.x, b.y);
        engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
        menu->setPosition(0, 0);
        mapExitPage->addChild(menu, 5);
    }
}

// The half-opaque black layer is wrapped in a menu item so that it takes taps instead of letting
// them through to the map. The caller adds the returned menu to the tree and later removes it by
// the tag given here, which is why pages and hints pass different tags.
engine::Node* newDrawChooseMap::makeDimMenu(int tag) {
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), 960, 1600);
    dim->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dim->setPosition(0, 0);
    qavMenuItemBanner* item = qavMenuItemBanner::create(dim, dim, [this](engine::Ref* s) { clickBlack(s); });
    item->setPosition(240, 400);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(0, 0);
    menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    menu->setTag(tag);
    return menu;
}

void newDrawChooseMap::openPage(engine::Ref* sender, engine::Node* page) {
    // Either tag counts as an open page, so a second request is dropped before anything is created
    // or animated.
    if (!page || getChildByTag(kPageDimTag) || getChildByTag(kPageBlockerTag)) return;
    noTouchLayer* blocker = noTouchLayer::create();
    blocker->setTag(kPageBlockerTag);
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
    // The blocker and the dim share depth 20, so the order of these two calls places the dim above
    // the blocker.
    addChild(blocker, 20);
    addChild(makeDimMenu(kPageDimTag), 20);
}

void newDrawChooseMap::closePage(engine::Ref* sender, engine::Node* page) {
    // The dim marks an open page; a blocker that is already gone does not
    // keep the page open for good.
    if (!page || !getChildByTag(kPageDimTag)) return;
    audio->soundPlay(mapstate::clickSoundFile(), false);
    // With the dim gone, a second close request returns at the check above, so the sound and the
    // shrinking play once per opening.
    removeChildByTag(kPageDimTag);
    if (getChildByTag(kPageBlockerTag)) removeChildByTag(kPageBlockerTag);
    // The page is only shrunk to nothing, not removed, so openPage can enlarge the same node
    // again.
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.f)));
}

// Being called is all that is needed: the tap has been used up by the dim, and the page stays
// open.
void newDrawChooseMap::clickBlack(engine::Ref* sender) {}

void newDrawChooseMap::clickBanner_shangcheng(engine::Ref* sender, int button) {
    // The click sounds before the number is looked at, so a button with no case of its own still
    // clicks.
    audio->soundPlay(mapstate::clickSoundFile(), false);
    switch (button) {
    case 0:
    case 3:
        // The shop and the settings page are still to come.
        engine::log("newDrawChooseMap: the %s page is not built yet", button == 0 ? "shop" : "settings");
        break;
    case 4:
        audio->soundStop(mapstate::clickSoundVoice());
        audio->stopMusic();
        break;
    case 8:
        // Stays up while the exit page asks its question; choice 2 in clickExit takes it down
        // again.
        mapstate::exitPending = true;
        openPage(sender, mapExitPage);
        break;
    case 9: {
        // The current scale decides the direction, with 0.5 as the dividing line: a bar caught at
        // 0.3 in mid-movement opens to 1, and one at 0.7 folds to 0.
        engine::ActionInterval* scale = itemBar->getScaleX() < 0.5f ? engine::ScaleTo::create(0.15f, 1.f, 1.f)
                                                                    : engine::ScaleTo::create(0.15f, 0.f, 0.f);
        itemBar->runAction(engine::EaseExponentialOut::create(scale));
        break;
    }
    default:
        break;
    }
}

// Choice 0 goes straight to the host and neither closes the page nor resets exitPending.
void newDrawChooseMap::clickExit(engine::Ref* sender, int choice) {
    if (choice == 0) {
        GameApp::onExit();
    } else if (choice == 1) {
        closePage(sender, mapExitPage);
    } else if (choice == 2) {
        closePage(sender, mapExitPage);
        mapstate::exitPending = false;
    }
}

void newDrawChooseMap::setKefuButton(engine::Node* parent, int z) {
    if (!parent) return;
    engine::ui::Button* button = engine::ui::Button::create("kefu/Menu_btn_kefu.png");
    button->setName("kefuBtn");
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(40, 140);
    button->setPressedActionEnabled(true);
    // The listener keeps a pointer to this map, so the button must not outlive it, whichever
    // parent it is given.
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { kefuBtnWithCallback(sender, type); });
    parent->addChild(button, z);
    engine::log("init");
}

void newDrawChooseMap::kefuBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The listener hears of each stage of a touch. Reacting only to ENDED calls the host once per
    // tap, and not when the finger slides off and the touch is cancelled.
    if (type == engine::ui::Widget::TouchEventType::ENDED) GameApp::showKeFu4Java();
}

// Follows the same pattern as setKefuButton, including doing nothing for a null parent.
void newDrawChooseMap::setAbout(engine::Node* parent, int z) {
    if (!parent) return;
    engine::ui::Button* button = engine::ui::Button::create("kefu/Menu_btn_about.png");
    button->setName("more");
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(440, 400);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { AboutBtnWithCallback(sender, type); });
    parent->addChild(button, z);
}

void newDrawChooseMap::AboutBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Filtered as in kefuBtnWithCallback, so that one tap makes one call.
    if (type == engine::ui::Widget::TouchEventType::ENDED) GameApp::showGameAbout();
}

void newDrawChooseMap::initImg() {
    for (const char* file : kMapPreloadTable) engine::rt().textures().addImage(file);
}

// Ends the director directly, without the exit page or GameApp::onExit.
void newDrawChooseMap::menuCloseCallback(engine::Ref* sender) { engine::rt().director().end(); }
