// The loading screen between the level map and the board: one of six
// character animations chosen at random and a bar that grows one unit a tick
// (0.01 s, once per frame) up to 338 units; at its 360th tick it makes the
// board scene, once, and fades to it over 1.5 s. Touches are swallowed.
#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class qavSprite;

class Loading : public engine::Layer {
public:
    static constexpr int kAnimationCount = 6;
    static constexpr int kBarWidth = 338;
    static constexpr int kBoardTick = 360;

    static engine::Scene* createScene();
    static Loading* create();
    // The editor file of animation 0-5 ("" outside).
    static const char* animationFile(int index);

    Loading();
    ~Loading() override;

    bool init() override;
    void run(float dt);
    void update(float dt) override;
    void menuCloseCallback(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int getLoadingTicks() const { return loadingTicks; }
    int getAnimationIndex() const { return animationIndex; }
    engine::Sprite* getLoadingBar() const { return loadingBar; }
    engine::Scene* getBoardScene() const { return boardScene; }

private:
    engine::RefList<qavSprite> balls;  // stays empty
    engine::Sprite* loadingBar = nullptr;
    int loadingTicks = 0;
    int animationIndex = 0;
    engine::Scene* boardScene = nullptr;  // held by the director once made
};
