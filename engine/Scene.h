// A scene: the root of a drawn tree. It places its origin at its position
// (anchor ignored for position), has the design size 480 x 800 and may own a
// physics world.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class PhysicsWorld;

class Scene : public Node {
public:
    static Scene* create();
    // A scene owning a physics world (gravity (0, -980) design units/s^2).
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    ~Scene() override;

    // The scene's world, or null for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return world_.get(); }

    std::string getDescription() const override;

    Scene();

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
