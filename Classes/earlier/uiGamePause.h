// The pause dialog of the earlier board: a plate with a replay button (the
// same level on a new board) and a return button (today's level map). The
// board adds its own continue buttons after initUi.
#pragma once

#include "Classes/app/qavLayer.h"

class uiGamePause : public qavLayer {
public:
    uiGamePause();
    ~uiGamePause() override;

    // Builds the panel and pops it in.
    void initUi();
    void clickBanner_rePlay(engine::Ref* sender);
    void clickBanner_reTurn(engine::Ref* sender);
    // Pop the dialog out (nothing binds them).
    void clickBanner_close(engine::Ref* sender);
    void clickBanner_continue(engine::Ref* sender);
};
