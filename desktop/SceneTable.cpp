// The screens that --scene can start with.
#include "Program.h"
#include "engine/Scene.h"

namespace desktop {

engine::Scene* makeSceneByName(const std::string& name) {
    (void)name;
    return nullptr;
}

}  // namespace desktop
