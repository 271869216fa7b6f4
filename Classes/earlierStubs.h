// Stand-ins for pieces of the earlier scene set that are still being built
// elsewhere: the earlier map's start dialog and the board's hopping critters.
// Each carries only what the earlier map and the test scene call, so that
// those screens build and run today. When the real class arrives, its
// declaration here and its bodies in earlierStubs.cpp go, and the callers
// include the real header instead.
#pragma once

#include "engine/Layer.h"
#include "engine/Types.h"
#include "qavLayer.h"

namespace engine {
class LabelAtlas;
}  // namespace engine

class qavSprite;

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
