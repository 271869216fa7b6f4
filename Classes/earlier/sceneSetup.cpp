/*
 * Builds the physics test world and puts the shared button and picture on a layer.
 * addCloseButtonAndBackdrop goes through addCornerCloseButton at z 99 and then lays the map at z
 * 0, so the button draws on top although it is added first.
 */
#include "Classes/earlier/sceneSetup.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

engine::Scene* createPhysicsTestScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setDebugDrawMask(engine::PhysicsWorld::DEBUGDRAW_ALL);
    scene->getPhysicsWorld()->setGravity(engine::Vec2(0, -500));
    return scene;
}

void addCornerCloseButton(engine::Layer* layer, const engine::ccMenuCallback& onClose, int zOrder) {
    engine::MenuItemImage* close = engine::MenuItemImage::create("CloseNormal.png", "CloseSelected.png", onClose);
    const engine::Vec2 origin = engine::rt().director().getVisibleOrigin();
    const engine::Size visible = engine::rt().director().getVisibleSize();
    const engine::Size size = close->getContentSize();
    // The position is that of the button's centre, hence the half sizes: with origin (0, 0), a
    // visible width of 480 and a 40 x 40 picture it is (460, 20).
    close->setPosition(origin.x + visible.width - size.width / 2, origin.y + size.height / 2);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(close));
    // With the menu at (0, 0) the item's coordinates are also the layer's.
    menu->setPosition(0, 0);
    layer->addChild(menu, zOrder);
}

void addCloseButtonAndBackdrop(engine::Layer* layer, const engine::ccMenuCallback& onClose) {
    addCornerCloseButton(layer, onClose, 99);

    engine::Sprite* map = engine::Sprite::create("map/n_map_0.png");
    map->setPosition(240, 400);
    layer->addChild(map, 0);
}
