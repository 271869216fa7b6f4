// A physics test scene (outlines of the bodies drawn, gravity (0, -500)): the
// map picture and a close button. A touch changes nothing.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class qavSprite;

class testQiuMode : public engine::Layer {
public:
    static engine::Scene* createScene();
    static testQiuMode* create();

    bool init() override;
    void update(float dt) override;
    void run(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void menuCloseCallback(engine::Ref* sender);

private:
    std::vector<qavSprite*> spriteList;  // nothing fills it
};
