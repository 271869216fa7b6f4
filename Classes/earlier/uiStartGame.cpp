/*
 * Shows the level number on a panel with a start button that fades to the earlier board. The
 * number is kept outside the dialogs, so it outlasts any panel and each initUi starts its label
 * from it. setGate changes that number and the label of this one dialog.
 */
#include "Classes/earlier/uiStartGame.h"

#include <cstdio>
#include <string>

#include "Classes/earlier/inGame.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace {

int shownGate = 0;  // the level number of every start dialog

std::string asText(int n) {
    char buf[32] = {};
    std::snprintf(buf, sizeof buf, "%i", n);
    return buf;
}

}  // namespace

uiStartGame::uiStartGame() = default;
uiStartGame::~uiStartGame() = default;

int uiStartGame::getShownGate() { return shownGate; }
// A label already built keeps its text until the next setGate or initUi.
void uiStartGame::restoreProcessValues() { shownGate = 0; }

void uiStartGame::setGate(int n) {
    shownGate = n;
    // There is no label before the first initUi; after setGate(7) the label is then created with
    // "7".
    if (gateLabel) gateLabel->setString(asText(n));
}

void uiStartGame::initUi() {
    removeAllChildren();
    removeFromParent();
    initLayer();
    shown = 1;

    // Assigning here also lets go of the label of the panel built before.
    gateLabel = engine::LabelAtlas::create(asText(shownGate), "number/number_20x19.png", 20, 19, '0');
    gateLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    gateLabel->setPosition(270.f, 472.f);
    // At z 95 the number draws above the plate (90) and the button (91), though it is added first.
    addSprite(gateLabel.get(), 95);

    engine::Sprite* plate = engine::Sprite::create("showui/gate_choose_0.png");
    plate->setPosition(240.f, 400.f);
    addSprite(plate, 90);

    engine::Sprite* start = engine::Sprite::create("showui/gate_choose_1.png");
    engine::Sprite* pressed = engine::Sprite::create("showui/gate_choose_1.png");
    pressed->setScale(1.2f);
    addBanner(
        engine::Vec2(240.f, 185.f), start, pressed, [this](engine::Ref* sender) { game_start(sender); }, 91);

    panel->setScale(0.f);
    addLayerAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
}

void uiStartGame::game_start(engine::Ref*) {
    engine::Director& director = engine::rt().director();
    // A second tap while the board fades in would build a second board over
    // the shared ball table.
    if (director.hasPendingScene() || director.isTransitioning()) return;
    director.replaceScene(inGame::createScene(), 1.5f);
}
