// The set-up shared by the two physics test scenes (testMy, testQiuMode).
#pragma once

#include "engine/Menu.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// A scene with a physics world drawing the outlines of its bodies, gravity (0, -500).
engine::Scene* createPhysicsTestScene();

// Adds the close button (bottom right of the visible area, calling onClose) and the
// map picture behind everything to layer.
void addCloseButtonAndBackdrop(engine::Layer* layer, const engine::ccMenuCallback& onClose);
