/*
 * Builds a physics scene that holds one touch-taking layer with a close button and a map picture.
 * createScene() sets up the physics world first and then adds the layer; create() runs init(),
 * which registers the touch listener, places the nodes and starts two timers.
 */
#include "testQiuMode.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "layerTouches.h"
#include "qavSprite.h"

engine::Scene* testQiuMode::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setDebugDrawMask(engine::PhysicsWorld::DEBUGDRAW_ALL);
    scene->getPhysicsWorld()->setGravity(engine::Vec2(0, -500));
    // create() gives null when init() fails, and the scene is then returned without a layer.
    if (testQiuMode* layer = create()) scene->addChild(layer);
    return scene;
}

testQiuMode* testQiuMode::create() { return engine::createAndInit<testQiuMode>(); }

bool testQiuMode::init() {
    if (!engine::Layer::init()) return false;
    listenToTouches(this, true);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Vec2 origin = engine::rt().director().getVisibleOrigin();
    const engine::Size visible = engine::rt().director().getVisibleSize();
    const engine::Size size = close->getContentSize();
    // Half the button's size keeps it fully inside the corner: with origin 0, a visible width of
    // 480 and a 40 wide button, x is 460.
    close->setPosition(origin.x + visible.width - size.width / 2, origin.y + size.height / 2);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(close));
    menu->setPosition(0, 0);
    addChild(menu, 99);

    engine::Sprite* map = engine::Sprite::create("map/n_map_0.png");
    map->setPosition(240, 400);
    addChild(map, 0);

    schedule(&testQiuMode::run, 0.01f);
    schedule(static_cast<void (testQiuMode::*)(float)>(&testQiuMode::update), 0.016f);
    return true;
}

void testQiuMode::update(float dt) {
    for (qavSprite* sprite : spriteList) (void)sprite;
}

void testQiuMode::run(float dt) {}

bool testQiuMode::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touch->getLocation();
    // Returning true claims the touch, so its moves and end follow; as the listener swallows,
    // listeners behind this layer don't get it.
    return true;
}

void testQiuMode::onTouchMoved(engine::Touch* touch, engine::Event* event) { touch->getLocation(); }

void testQiuMode::onTouchEnded(engine::Touch* touch, engine::Event* event) {}

void testQiuMode::menuCloseCallback(engine::Ref* sender) {}
