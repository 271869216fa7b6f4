// Stand-ins for pieces of the earlier scene set that are still being built
// elsewhere: the earlier board's scene factory, its start dialog, the two
// effect classes, the board's hopping critters and the engine's particle
// system read from a file. Each carries only what the earlier map, the
// earlier cover and the test scenes call, so that those screens build and run
// today. When the real class arrives, its declaration here and its bodies in
// earlierStubs.cpp go, and the callers include the real header instead.
#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "qavLayer.h"

namespace engine {
class LabelAtlas;
class Scene;
}  // namespace engine

class qavSprite;

// Stand-in of the earlier board: a scene holding an empty board layer.
class inGame : public engine::Layer {
public:
    static engine::Scene* createScene();
    static inGame* create();
};

// Stand-in of the earlier level start dialog: the level number, a plate and
// a start button that opens the earlier board.
class uiStartGame : public qavLayer {
public:
    uiStartGame();
    ~uiStartGame() override;

    void initUi();
    void setGate(int n);
    void game_start(engine::Ref* sender);
    // Set by the first initUi, never cleared.
    bool isShown() const { return shown != 0; }

private:
    unsigned char shown = 0;
    engine::LabelAtlas* gateLabel = nullptr;
};

// Stand-in of the star-burst effect.
class qavEffect {
public:
    void init();
    void createStar(const engine::Vec2& point, int n);
};

// Stand-in of the particle helper.
class qavParticles {
public:
    void init();
    engine::Node* addPlistLayer(engine::LayerColor* layer, const std::string& file, float x, float y, int z,
                                int tag);
};

// Stand-in of the board's hopping critter: a body node that stays put.
class testMySprite : public engine::Layer {
public:
    testMySprite();
    ~testMySprite() override;

    using engine::Layer::init;
    bool init(int kind);
    void setMove();
    void setDelay(float seconds);
    qavSprite* getMySprite() const { return critterBody; }

private:
    qavSprite* critterBody = nullptr;  // retained
    int critterKind = 0;
};

// Stand-in of the engine's particle system read from a particle file: an
// empty node that removes itself from its parent after the effect's time.
engine::Node* createFileParticles(const std::string& file);
