// The start hook: makes the game's one application object.
#include "Program.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace desktop {

namespace {
// Until the game's screens exist the program runs an empty scene.
class EmptyApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        prepareView();
        engine::rt().director().runWithScene(engine::Scene::create());
        return true;
    }
};
}  // namespace

engine::Application* makeApplication() {
    engine::log("desktop start hook: creating the application");
    return new EmptyApp();
}

void prepareView() {}

void setStartLevel(int level) { (void)level; }

}  // namespace desktop
