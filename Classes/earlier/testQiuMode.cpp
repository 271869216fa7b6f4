/*
 * Puts one layer with the shared close button and map into a physics scene. init stops with false
 * if the base layer fails, before touches or timers are set up; the timers and touch handlers then
 * run without changing the scene.
 */
#include "Classes/earlier/testQiuMode.h"

#include "engine/Scene.h"
#include "Classes/toolkit/layerTouches.h"
#include "Classes/earlier/sceneSetup.h"
#include "Classes/toolkit/qavSprite.h"

engine::Scene* testQiuMode::createScene() {
    engine::Scene* scene = createPhysicsTestScene();
    if (testQiuMode* layer = create()) scene->addChild(layer);
    return scene;
}

testQiuMode* testQiuMode::create() { return engine::createAndInit<testQiuMode>(); }

bool testQiuMode::init() {
    if (!engine::Layer::init()) return false;
    listenToTouches(this, true);

    // The callback holds a plain pointer to this layer; the menu that carries it is a child of the
    // same layer.
    addCloseButtonAndBackdrop(this, [this](engine::Ref* sender) { menuCloseCallback(sender); });

    schedule(&testQiuMode::run, 0.01f);
    schedule(static_cast<void (testQiuMode::*)(float)>(&testQiuMode::update), 0.016f);
    return true;
}

void testQiuMode::update(float dt) {
    // The cast to void only marks the variable as used.
    for (qavSprite* sprite : spriteList) (void)sprite;
}

void testQiuMode::run(float dt) {}

bool testQiuMode::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touch->getLocation();
    return true;
}

void testQiuMode::onTouchMoved(engine::Touch* touch, engine::Event* event) { touch->getLocation(); }

void testQiuMode::onTouchEnded(engine::Touch* touch, engine::Event* event) {}

void testQiuMode::menuCloseCallback(engine::Ref* sender) {}
