// A physics test scene (outlines of the bodies drawn, gravity (0, -500)): the
// map picture, a close button and four hopping critters. A touch changes
// nothing; the critters hop by themselves.
#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
}

class qavSprite;
class testMySprite;

class testMy : public engine::Layer {
public:
    static constexpr int kCritterCount = 4;

    static engine::Scene* createScene();
    static testMy* create();

    testMy();
    ~testMy() override;

    bool init() override;
    void update(float dt) override;
    void run(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void menuCloseCallback(engine::Ref* sender);

    const engine::RefList<testMySprite>& getCritters() const { return critters; }

private:
    std::vector<qavSprite*> spriteList;       // nothing fills it
    testMySprite* touchedCreature = nullptr;  // nothing sets it
    engine::RefList<testMySprite> critters;   // alive with the scene
};
