// The channel splash: a full-screen picture that after 3 s replaces itself
// by the cover screen, with no transition.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class qzqidong : public engine::Layer {
public:
    static engine::Scene* createScene();
    static qzqidong* create();

    qzqidong();
    ~qzqidong() override;

    bool init() override;
    void nextLayer(float dt);
    // Ends the program.
    void menuCloseCallback(engine::Ref* sender);
};
