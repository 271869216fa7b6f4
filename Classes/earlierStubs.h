// Stand-ins for pieces of the earlier scene set that are still being built
// elsewhere: the earlier map's start dialog. It carries only what the earlier
// map calls, so that the map builds and runs today. When the real class
// arrives, its declaration here and its bodies in earlierStubs.cpp go, and
// the callers include the real header instead.
#pragma once

#include "engine/Layer.h"
#include "qavLayer.h"

namespace engine {
class LabelAtlas;
}  // namespace engine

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
