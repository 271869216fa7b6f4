// A full-screen layer that claims and swallows every touch reaching it, so
// that nothing drawn below a pop-up or tutorial overlay reacts while it is
// shown. Added under the pop-up, it lets the pop-up's own buttons (drawn
// above it) take their touches first.
#pragma once

#include "engine/Layer.h"

class noTouchLayer : public engine::Layer {
public:
    static noTouchLayer* create();
    noTouchLayer();
    ~noTouchLayer() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};
