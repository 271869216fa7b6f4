/*
 * Takes the touches that reach it, so that nodes drawn beneath receive none. init ties a
 * swallowing listener to the layer, onTouchBegan claims each touch, and the other two handlers
 * ignore what follows.
 */
#include "noTouchLayer.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

noTouchLayer* noTouchLayer::create() { return engine::createAndInit<noTouchLayer>(); }

noTouchLayer::noTouchLayer() = default;

noTouchLayer::~noTouchLayer() = default;

bool noTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // Priority follows drawing order: whatever is drawn above this layer is offered a touch first,
    // so its depth decides what it blocks.
    engine::rt().events().addEventListenerWithSceneGraphPriority(listener, this);
    engine::log("init notouch");
    return true;
}

bool noTouchLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Vec2 p = touch->getLocation();
    engine::log("notouch %f %f", static_cast<double>(p.x), static_cast<double>(p.y));
    // Swallowing applies only to a claimed touch; returning false would let it pass to the nodes
    // below.
    return true;
}

void noTouchLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {}

void noTouchLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {}
