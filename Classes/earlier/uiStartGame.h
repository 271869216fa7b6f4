// The level start dialog of the earlier map: the level number on a plate and
// a start button that opens the earlier board.
//
// The owner allocates it once and rebuilds it for every showing: clear,
// initUi, setGate, its own close button, then adds it to its scene.
#pragma once

#include "Classes/app/qavLayer.h"
#include "engine/Ref.h"

namespace engine {
class LabelAtlas;
}

class uiStartGame : public qavLayer {
public:
    uiStartGame();
    ~uiStartGame() override;

    // The level number shown (shared by every start dialog) and the label of
    // the panel built last; before initUi only the number is kept.
    void setGate(int n);
    static int getShownGate();
    // Puts the level number every dialog shares back to 0 (for tests).
    static void restoreProcessValues();
    // Builds the panel and pops it in.
    void initUi();
    // The start button: the earlier board of the stored level.
    void game_start(engine::Ref* sender);

    // 1 once initUi has run (closing does not reset it).
    unsigned char shown = 0;
    engine::RefPtr<engine::LabelAtlas> gateLabel;
};
