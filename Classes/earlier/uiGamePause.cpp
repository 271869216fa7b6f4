/*
 * Builds a pause panel whose two buttons each close the dialog and fade to another screen, a new
 * board or the level map. Both handlers first ask sceneChanging and do nothing while a change is
 * pending or running. initUi clears what an earlier showing left before initLayer, so one object
 * can be shown repeatedly.
 */
#include "Classes/earlier/uiGamePause.h"

#include "Classes/earlier/inGame.h"
#include "Classes/map/newDrawChooseMap.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace {

// A scene change already under way takes the tap; a second one would build
// (and throw away) a whole screen.
bool sceneChanging() {
    const engine::Director& director = engine::rt().director();
    return director.hasPendingScene() || director.isTransitioning();
}

// Makes the enlarged second picture of a button, so that each button needs just one image file.
engine::Sprite* scaled(const char* file, float scale) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setScale(scale);
    return s;
}

}  // namespace

uiGamePause::uiGamePause() = default;
uiGamePause::~uiGamePause() = default;

void uiGamePause::initUi() {
    clear();
    removeAllChildren();
    removeFromParent();
    initLayer();

    engine::Sprite* plate = engine::Sprite::create("gamemenu/pause_0.png");
    plate->setPosition(240.f, 480.f);
    addSprite(plate, 90);
    addBanner(
        engine::Vec2(240.f, 430.f), engine::Sprite::create("gamemenu/pause_2.png"),
        scaled("gamemenu/pause_2.png", 1.1f), [this](engine::Ref* sender) { clickBanner_rePlay(sender); }, 91);
    addBanner(
        engine::Vec2(240.f, 358.f), engine::Sprite::create("gamemenu/pause_3.png"),
        scaled("gamemenu/pause_3.png", 1.1f), [this](engine::Ref* sender) { clickBanner_reTurn(sender); }, 91);

    // Set on the whole panel once it is filled, so plate and buttons pop in together.
    panel->setScale(0.f);
    addLayerAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
}

void uiGamePause::clickBanner_rePlay(engine::Ref*) {
    // Asked before finishLayer, so that an ignored tap leaves the dialog open.
    if (sceneChanging()) return;
    finishLayer();
    engine::rt().director().replaceScene(inGame::createScene(), 1.5f);
}

void uiGamePause::clickBanner_reTurn(engine::Ref*) {
    if (sceneChanging()) return;
    finishLayer();
    engine::rt().director().replaceScene(newDrawChooseMap::createScene(), 1.5f);
}

void uiGamePause::clickBanner_close(engine::Ref*) { finishLayer(); }

void uiGamePause::clickBanner_continue(engine::Ref*) { finishLayer(); }
