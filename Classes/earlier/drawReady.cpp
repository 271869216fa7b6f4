/*
 * Builds the still screen shown before a level as one layer and leads back to the map. init stacks
 * the pictures by z: the backdrop at 0, the top bar at 10, the back button and two headers at 11
 * and the front picture at 20. The button's tap runs chooseMapBack, which replaces the whole
 * scene, while setBanner reaches the button's menu through its tag, so no pointer to it is kept.
 */
#include "Classes/earlier/drawReady.h"

#include "Classes/earlier/drawChooseMap.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/toolkit/qavMenuItemBanner.h"

engine::Scene* drawReady::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (drawReady* ready = create()) scene->addChild(ready);
    return scene;
}

drawReady* drawReady::create() { return engine::createAndInit<drawReady>(); }

bool drawReady::init() {
    if (!engine::Layer::init()) return false;
    engine::Sprite* back = engine::Sprite::create("gameready/r_0.png");
    back->setPosition(240, 400);
    addChild(back, 0);

    engine::Sprite* bar = engine::Sprite::create("choosemap/chooseui_1.png");
    // The anchor is the top left corner, so the bar hangs down from y 800.
    bar->setAnchorPoint(engine::Vec2(0, 1));
    bar->setPosition(0, 800);
    addChild(bar, 10);

    engine::Sprite* backPicture = engine::Sprite::create("choosemap/chooseui_2.png");
    qavMenuItemBanner* button =
        qavMenuItemBanner::create(backPicture, backPicture, [this](engine::Ref* sender) { chooseMapBack(sender); });
    button->setPosition(50, 760);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(button));
    menu->setPosition(0, 0);
    addChild(menu, 11, kBackMenuTag);

    for (auto [file, x] : {std::pair<const char*, float>{"choosemap/chooseui_3.png", 100.f},
                           std::pair<const char*, float>{"choosemap/chooseui_4.png", 290.f}}) {
        engine::Sprite* header = engine::Sprite::create(file);
        header->setAnchorPoint(engine::Vec2(0, 1));
        header->setPosition(x, 785);
        addChild(header, 11);
    }

    engine::Sprite* front = engine::Sprite::create("gameready/r_1.png");
    front->setPosition(240, 400);
    addChild(front, 20);
    return true;
}

void drawReady::chooseMapBack(engine::Ref* sender) {
    engine::rt().director().replaceScene(drawChooseMap::createScene(), 1.5f);
}

void drawReady::setBanner(bool flag) {
    // The tag lookup finds no menu before init has added it, and the call then does nothing.
    if (auto* menu = getChildByTag<engine::Menu>(kBackMenuTag)) menu->setEnabled(flag);
}

void drawReady::menuCloseCallback(engine::Ref* sender) { engine::rt().director().end(); }
