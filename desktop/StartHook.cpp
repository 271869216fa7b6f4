// The start hook: makes the game's one application object.
#include "Classes/app/GameApp.h"
#include "Program.h"
#include "engine/Log.h"
#include "Classes/app/zulConst.h"

namespace desktop {

engine::Application* makeApplication() {
    engine::log("desktop start hook: creating the application");
    return new GameApp();
}

void prepareView() { GameApp::prepareView(); }

void setStartLevel(int level) { zulConst::setGate(level); }

}  // namespace desktop
