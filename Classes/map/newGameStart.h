// The level-start dialog of the level map: a pop-up over the map showing the
// level number and the picture of its goal mode (read from the level text).
// Its start button, owned by the map, spends one life, flies six hearts and
// fades to the loading screen; once a life is spent (startRunning) the dialog
// can neither be closed, cleared nor spend again.
#pragma once

#include "Classes/app/qavLayer.h"

class newGameStart : public qavLayer {
public:
    static constexpr int kLevelLabelTag = 9;
    static constexpr int kHeartCount = 6;

    static newGameStart* create();
    newGameStart();
    ~newGameStart() override;

    // The 1-based number of the level the dialog shows.
    void setGate(int n);
    static int getStartGate();
    // Puts the level number every dialog shares back to 0 (for tests).
    static void restoreProcessValues();
    // Empties the dialog, detaches it and makes a fresh panel that pops in.
    void initUi();
    // Fills the panel for the level set by setGate.
    void initFinish();
    // Spends one life (and starts the refill period over when 4 or fewer are
    // left), then flies the hearts; the last heart leads to inGameStart.
    void createMagicInGame();
    // Fades to the loading screen over 1.5 s.
    void inGameStart();
    // Closes at once: empties the dialog and detaches it (not once started).
    void clear();
    // A start handler of the dialog's own (nothing binds it).
    void clickStartGame(engine::Ref* sender);

    // The goal mode of level n (1-based) as its level text names it under
    // "model_1_type:[" (0, logged, when the text lacks it).
    static int levelMode(int n);
    // The level number as the dialog shows it: at least three digits.
    static std::string levelLabelText(int n);

    bool isDialogShown() const { return dialogShown != 0; }
    bool isStartRunning() const { return startRunning != 0; }
    void setDialogShown(bool on) { dialogShown = on ? 1 : 0; }
    void setStartRunning(bool on) { startRunning = on ? 1 : 0; }

private:
    unsigned char dialogShown = 1;
    unsigned char startRunning = 0;
};
