// One-by-one touch listener of a layer that hands began, moved and ended to
// the layer's own handlers (cancels are not passed on), registered at the
// layer's place in the scene graph.
#pragma once

#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Runtime.h"

inline void listenToTouches(engine::Layer* layer, bool swallow) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [layer](engine::Touch* t, engine::Event* e) { return layer->onTouchBegan(t, e); };
    listener->onTouchMoved = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchMoved(t, e); };
    listener->onTouchEnded = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchEnded(t, e); };
    engine::rt().events().addEventListenerWithSceneGraphPriority(listener, layer);
}
