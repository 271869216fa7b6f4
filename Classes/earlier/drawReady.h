// The earlier pre-level screen: a still picture under the earlier map's top
// bar, with a back button to the earlier map.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class drawReady : public engine::Layer {
public:
    static constexpr int kBackMenuTag = 3001;

    static engine::Scene* createScene();
    static drawReady* create();

    bool init() override;
    void chooseMapBack(engine::Ref* sender);
    // Enables or disables the back button.
    void setBanner(bool flag);
    void menuCloseCallback(engine::Ref* sender);
};
