#include "earlierStubs.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "inGame.h"

namespace {
int startDialogGate = 0;  // the level number the start dialog shows
}

// --- earlier start dialog -----------------------------------------------------

// Stand-in: the qavLayer base only.
uiStartGame::uiStartGame() = default;

// Stand-in: nothing of its own to release.
uiStartGame::~uiStartGame() = default;

// Stand-in: a fresh panel with the level label, the plate and the start
// button, popping in.
void uiStartGame::initUi() {
    removeAllChildren();
    removeFromParent();
    initLayer();
    shown = 1;
    gateLabel = engine::LabelAtlas::create(std::to_string(startDialogGate), "number/number_20x19.png", 20, 19, '0');
    gateLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    gateLabel->setPosition(270, 472);
    addSprite(gateLabel, 95);
    engine::Sprite* plate = engine::Sprite::create("showui/gate_choose_0.png");
    plate->setPosition(240, 400);
    addSprite(plate, 90);
    addBanner(engine::Vec2(240, 185), engine::Sprite::create("showui/gate_choose_1.png"), nullptr,
              [this](engine::Ref* sender) { game_start(sender); }, 91);
    panel->setScale(0.f);
    addLayerAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
}

// Stand-in: keeps the level number and shows it on the built panel.
void uiStartGame::setGate(int n) {
    startDialogGate = n;
    if (gateLabel) gateLabel->setString(std::to_string(n));
}

// Stand-in: fades to the earlier board.
void uiStartGame::game_start(engine::Ref* sender) {
    engine::rt().director().replaceScene(inGame::createScene(), 1.5f);
}
