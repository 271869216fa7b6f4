// The result dialog of the board: the win panel (stars, score count-up, level
// number) or the fail panel. The board makes one and keeps it for its
// lifetime; it is added to the board only when a panel is shown.
//
//   dialog->clear(); dialog->initUi();            // a fresh panel, popping in
//   dialog->setStar(2); dialog->initFinish();     // the win panel with two stars
//   dialog->setScore(1234); dialog->setGate(4);   // counts to 00001234, shows "005"
#pragma once

#include <memory>

#include "Classes/app/qavLayer.h"

namespace engine {
class LabelAtlas;
class Ref;
}  // namespace engine

class qavMusic;
class qavTools;

class newGameFinish : public qavLayer {
public:
    static newGameFinish* create();
    newGameFinish();
    ~newGameFinish() override;
    bool init() override;

    // Removes everything, detaches from the parent and makes a new panel
    // popping in with the jelly sequence.
    void initUi();
    // The win panel with the stars set by setStar.
    void initFinish();
    // The fail panel.
    void initFail();
    // The stars (1 to 3) popping in one after the other.
    void setStar(int stars);
    // Starts the score count-up from 0 to `score`.
    void setScore(int score);
    // The level label shows gate + 1 with three digits.
    void setGate(int gate);
    void updateScore(float dt);
    void updateStar(float dt);
    // Shown flag 0, everything removed, detached from the parent.
    void clear();
    void game_replay(engine::Ref* sender);
    void game_next(engine::Ref* sender);

    // Padding of the labels: value with at least `digits` digits.
    static std::string padded(int value, int digits);

    int shown = 1;                             // 1 from construction, 0 after clear
    engine::LabelAtlas* gateLabel = nullptr;   // tag 9
    engine::LabelAtlas* scoreLabel = nullptr;  // tag 10

    // Count-up and stars of the dialog (one set for the process).
    static inline int resultShown = 0;
    static inline int resultStep = 0;
    static inline int resultTarget = 0;
    static inline int resultStars = 1;

private:
    // The panel's common pictures; `title` and the picture at (240, 700) differ.
    void addPanelPictures(bool win);
    std::unique_ptr<qavTools> tools;
    std::unique_ptr<qavMusic> music;
};
