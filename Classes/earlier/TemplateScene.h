// A scene template: a close button and the channel picture; the close button
// fades to the cover.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class TemplateScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static TemplateScene* create();

    bool init() override;
    void menuCloseCallback(engine::Ref* sender);
};
