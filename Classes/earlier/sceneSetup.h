// Set-up shared by the earlier scenes: the close button in the corner (testMy,
// testQiuMode, TemplateScene, myGameStart) and the physics test scenes' world
// and backdrop (testMy, testQiuMode).
#pragma once

#include "engine/Menu.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// A scene with a physics world drawing the outlines of its bodies, gravity (0, -500).
engine::Scene* createPhysicsTestScene();

// Adds a menu holding the close button (bottom right of the visible area, calling
// onClose) to layer at zOrder.
void addCornerCloseButton(engine::Layer* layer, const engine::ccMenuCallback& onClose, int zOrder);

// Adds the close button (bottom right of the visible area, calling onClose) and the
// map picture behind everything to layer.
void addCloseButtonAndBackdrop(engine::Layer* layer, const engine::ccMenuCallback& onClose);
