// The level map. For now only its scene factory exists: it logs that the map
// was entered and answers an empty scene.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class newDrawChooseMap : public engine::Layer {
public:
    static engine::Scene* createScene();
};
