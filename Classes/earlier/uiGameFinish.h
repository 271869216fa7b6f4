// The result dialog of the earlier board: a plate, up to three stars and
// four number labels (score, finish score, level, hits).
//
// The board allocates it once and rebuilds it for every showing: clear,
// initUi, (setStartNum,) initFinish or initFail, its own buttons, the label
// setters, then adds it to its scene. Every dialog keeps its own values and
// the labels of its own panel; a panel that is gone takes no more texts.
#pragma once

#include "Classes/app/qavLayer.h"
#include "engine/Ref.h"

namespace engine {
class LabelAtlas;
}

class uiGameFinish : public qavLayer {
public:
    // finishValues: star count, then the labels' first texts.
    static constexpr int kStars = 0, kScore = 1, kFinishScore = 2, kGate = 3, kHit = 4;

    uiGameFinish();
    ~uiGameFinish() override;

    // Empties the dialog and makes a new panel, popping in.
    void initUi();
    // The stars of the next result panel.
    void setStartNum(int n);
    // The result panel: plate, stars by setStartNum, labels.
    void initFinish();
    // The fail panel: the same plate and labels, no stars.
    void initFail();
    void setScore(int n);
    void setFinishScore(int n);
    void setGate(int n);
    void setHit(int n);
    void updateScore(float dt);
    void game_replay(engine::Ref* sender);
    void game_next(engine::Ref* sender);
    // Removes everything, then the dialog from its parent.
    void clear();

    // Stars on the panel built last.
    int getShownStars() const { return shownStars; }
    engine::LabelAtlas* getScoreLabel() const { return scoreLabel.get(); }
    engine::LabelAtlas* getFinishScoreLabel() const { return finishScoreLabel.get(); }
    engine::LabelAtlas* getGateLabel() const { return gateLabel.get(); }
    engine::LabelAtlas* getHitLabel() const { return hitLabel.get(); }

    int finishValues[5] = {3, 12345678, 65841, 1, 10};

private:
    void buildPanel(int stars);
    void dropLabels();
    void setLabel(engine::LabelAtlas* label, int n, const char* which);

    int shownStars = 0;
    engine::RefPtr<engine::LabelAtlas> scoreLabel;
    engine::RefPtr<engine::LabelAtlas> finishScoreLabel;
    engine::RefPtr<engine::LabelAtlas> gateLabel;
    engine::RefPtr<engine::LabelAtlas> hitLabel;
};
