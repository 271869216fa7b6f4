/*
 * Puts one layer into a physics scene; its init hooks up touches, adds the shared button and map,
 * makes the critters and starts two timers. The layer's own timer and touch methods leave the
 * scene as it is.
 */
#include "Classes/earlier/testMy.h"

#include "engine/Scene.h"
#include "Classes/toolkit/layerTouches.h"
#include "Classes/earlier/sceneSetup.h"
#include "Classes/toolkit/qavSprite.h"
#include "Classes/toolkit/testMySprite.h"

engine::Scene* testMy::createScene() {
    engine::Scene* scene = createPhysicsTestScene();
    // If the layer can't be made, the scene is still returned, without it.
    if (testMy* layer = create()) scene->addChild(layer);
    return scene;
}

testMy* testMy::create() { return engine::createAndInit<testMy>(); }

testMy::testMy() = default;

testMy::~testMy() = default;

bool testMy::init() {
    if (!engine::Layer::init()) return false;
    listenToTouches(this, true);

    addCloseButtonAndBackdrop(this, [this](engine::Ref* sender) { menuCloseCallback(sender); });

    for (int i = 0; i < kCritterCount; ++i) {
        testMySprite* critter = testMySprite::create(i % 3);
        // The layer gets only the sprite as a child; the critter object itself is kept by this
        // list. The kinds passed are 0, 1, 2 and 0 again.
        critters.pushBack(critter);
        addChild(critter->getMySprite(), 1);
    }

    schedule(&testMy::run, 0.01f);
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
    // True claims the touch, so its moves and its end come here too.
    return true;
}

void testMy::onTouchMoved(engine::Touch* touch, engine::Event* event) { touch->getLocation(); }

void testMy::onTouchEnded(engine::Touch* touch, engine::Event* event) {}

void testMy::menuCloseCallback(engine::Ref* sender) {}
