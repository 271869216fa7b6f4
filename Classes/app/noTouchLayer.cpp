/*
 * Registers for touches in init and answers true to each touch that begins; the move and end
 * handlers do nothing.
 */
#include "Classes/app/noTouchLayer.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "Classes/toolkit/layerTouches.h"

noTouchLayer* noTouchLayer::create() { return engine::createAndInit<noTouchLayer>(); }

noTouchLayer::noTouchLayer() = default;

noTouchLayer::~noTouchLayer() = default;

bool noTouchLayer::init() {
    if (!engine::Layer::init()) return false;
    listenToTouches(this, true);
    engine::log("init notouch");
    return true;
}

bool noTouchLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Vec2 p = touch->getLocation();
    engine::log("notouch %f %f", static_cast<double>(p.x), static_cast<double>(p.y));
    // True claims the touch, so its later moves and its end come to this layer too, where the
    // empty handlers drop them.
    return true;
}

void noTouchLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {}

void noTouchLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {}
