/*
 * Sets up the root node of a drawn tree at a fixed 480 x 800 size and gives it a physics world of
 * its own on request.
 */
#include "engine/Scene.h"

#include "engine/Physics.h"

namespace engine {

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = Vec2(0.5f, 0.5f);
    contentSize_ = Size(480.f, 800.f);
}

Scene::~Scene() {
    // The world goes before the nodes it moves lose their scene.
    world_.reset();
}

Scene* Scene::create() { return createAndInit<Scene>(); }

Scene* Scene::createWithPhysics() {
    auto* s = new Scene();
    return autoreleasedOrNull(s, s->initWithPhysics());
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Size(480.f, 800.f));
    return true;
}

bool Scene::initWithPhysics() {
    // The plain setup runs first; if it fails, no world is made and getPhysicsWorld() stays null.
    if (!init()) return false;
    world_.reset(new PhysicsWorld(this));
    return true;
}

std::string Scene::getDescription() const { return "<Scene | tag = " + std::to_string(tag_) + ">"; }

}  // namespace engine
