/*
 * Sets up a physics scene with one test layer that shows a close button, a map picture and a set
 * of critters. init builds the contents and starts two timers, whose handlers change nothing. A
 * touch acts on touchedCreature when there is one.
 */
#include "testMy.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "layerTouches.h"
#include "qavSprite.h"
#include "testMySprite.h"

engine::Scene* testMy::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    scene->getPhysicsWorld()->setDebugDrawMask(engine::PhysicsWorld::DEBUGDRAW_ALL);
    scene->getPhysicsWorld()->setGravity(engine::Vec2(0, -500));
    // If the layer cannot be made, the caller still gets the scene, just without it.
    if (testMy* layer = create()) scene->addChild(layer);
    return scene;
}

testMy* testMy::create() { return engine::createAndInit<testMy>(); }

testMy::testMy() = default;

testMy::~testMy() {
    // Gives back the reference that each critter has held since init created it with new.
    for (testMySprite* critter : critters) critter->release();
}

bool testMy::init() {
    if (!engine::Layer::init()) return false;
    listenToTouches(this, true);

    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "CloseNormal.png", "CloseSelected.png", [this](engine::Ref* sender) { menuCloseCallback(sender); });
    const engine::Vec2 origin = engine::rt().director().getVisibleOrigin();
    const engine::Size visible = engine::rt().director().getVisibleSize();
    const engine::Size size = close->getContentSize();
    // The position is that of the button's centre. With a visible area of 480 wide from (0, 0) and
    // a 40 by 40 button, it is (460, 20).
    close->setPosition(origin.x + visible.width - size.width / 2, origin.y + size.height / 2);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(close));
    menu->setPosition(0, 0);
    addChild(menu, 99);

    engine::Sprite* map = engine::Sprite::create("map/n_map_0.png");
    map->setPosition(240, 400);
    addChild(map, 0);

    for (int i = 0; i < kCritterCount; ++i) {
        auto* critter = new testMySprite();
        // The argument cycles through 0, 1 and 2, so critter 4 gets 1.
        critter->init(i % 3);
        critters.push_back(critter);
        // Only the critter's sprite joins the layer; the critter itself is kept through the
        // critters list.
        addChild(critter->getMySprite(), 1);
    }

    schedule(&testMy::run, 0.01f);
    // The cast picks the overload of update that takes a float.
    schedule(static_cast<void (testMy::*)(float)>(&testMy::update), 0.016f);
    return true;
}

void testMy::update(float dt) {
    for (qavSprite* sprite : spriteList) (void)sprite;
}

void testMy::run(float dt) {}

bool testMy::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touch->getLocation();
    if (touchedCreature) {
        touchedCreature->setDelay(0.15f);
        touchedCreature->setMove();
    }
    // Claims the touch even when there is no creature, so the moved and ended handlers are called
    // for it.
    return true;
}

void testMy::onTouchMoved(engine::Touch* touch, engine::Event* event) { touch->getLocation(); }

void testMy::onTouchEnded(engine::Touch* touch, engine::Event* event) {}

void testMy::menuCloseCallback(engine::Ref* sender) {}
