// The physics world of a scene and the bodies attached to nodes.
//
// Everything here is in design units (positions in units, speeds in units/s,
// gravity in units/s^2); the world converts to Box2D metres through a fixed
// factor, kPixelsPerMeter, so that the game's speeds (up to a few thousand
// units/s) stay far below Box2D's translation cap of 2 m per step.
//
// Life of a body:
// - PhysicsBody::create* makes an autoreleased body; Node::setPhysicsBody
//   retains it and calls onAttach(node) (and onDetach() on the body it drops).
// - The body is simulated while its node is inside the scene that owns the
//   world: every step the world walks its scene, adds the bodies of nodes that
//   entered and drops the bodies of nodes that left (onNodeEnter/onNodeExit
//   do the same at once when the node calls them).
// - Before each step a node the game moved, turned or scaled moves, turns or
//   rescales its body (the shapes are rebuilt at the node's scale: a circle of
//   radius 40 on a node scaled 0.545 collides at 21.8). After the step every
//   dynamic body writes its position and rotation back to its node.
// - Body origins are the nodes' positions (their anchor points), expressed in
//   the scene's coordinates; shapes are given relative to that origin.
//
// Collision filter: two bodies collide when (A.category & B.collision) and
// (B.category & A.collision) are both non-zero. Defaults: category and
// collision all bits, contact-test none.
//
// Materials combine as products: the restitution of a contact is the product
// of the two shapes' restitutions, and so is its friction (a ball of 1 on a
// pillar of 0.6 bounces with 0.6, keeping 0.36 of its drop height). Bounces
// never die out below a speed threshold: restitution 1 on 1 keeps a ball
// bouncing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Scene;
class Node;
class Renderer;
class PhysicsBody;
class PhysicsWorld;

// Design units per Box2D metre.
constexpr float kPixelsPerMeter = 32.f;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
    PhysicsMaterial() = default;
    PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
};

inline const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);

// One shape of a body, in the body's space at scale 1.
class PhysicsShape {
public:
    enum class Type { Circle, Box, Polygon, EdgeBox, EdgeSegment };

    Type getType() const { return type_; }
    PhysicsBody* getBody() const { return body_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    void setDensity(float density);
    void setRestitution(float restitution);
    void setFriction(float friction);
    float getDensity() const { return material_.density; }
    float getRestitution() const { return material_.restitution; }
    float getFriction() const { return material_.friction; }

    // Circle radius (0 for other shapes) and offset of circles and boxes.
    float getRadius() const { return radius_; }
    const Vec2& getOffset() const { return offset_; }
    // Outline points in the body's space at scale 1: polygon and box corners,
    // edge-box corners, segment ends.
    const std::vector<Vec2>& getPoints() const { return points_; }
    float getBorderWidth() const { return border_; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    PhysicsShape(PhysicsBody* body, Type type, const PhysicsMaterial& material)
        : body_(body), type_(type), material_(material) {}
    void applyMaterial();

    PhysicsBody* body_;
    Type type_;
    PhysicsMaterial material_;
    float radius_ = 0.f;
    Vec2 offset_;
    std::vector<Vec2> points_;
    float border_ = 0.f;
    std::vector<b2Fixture*> fixtures_;  // while the body is in a world
};

class PhysicsBody : public Ref {
public:
    // A dynamic circle of `radius` centred at `offset` from the node's position.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    // A dynamic box of `size` centred at `offset`.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    // A dynamic convex polygon; points relative to the node's position, in
    // either winding. More than 8 points are split into a fan of pieces.
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // A static hollow rectangle of `size` centred at `offset`: four edges.
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      float borderWidth = 1.f, const Vec2& offset = Vec2::ZERO);
    // A static edge from a to b.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float borderWidth = 1.f);
    ~PhysicsBody() override;

    // --- kind and switches ---------------------------------------------------
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    // --- motion (design units) -----------------------------------------------
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Degrees per second, clockwise positive like node rotation.
    void setAngularVelocity(float degreesPerSecond);
    float getAngularVelocity() const;
    // An impulse in mass x units/s, applied at the body's centre of mass.
    void applyImpulse(const Vec2& impulse);
    // The position of the body's origin in scene coordinates.
    Vec2 getPosition() const;
    // Mass of the shapes at the node's current scale (units^2 x density).
    float getMass() const;

    // --- collision filter ----------------------------------------------------
    void setCategoryBitmask(uint32_t bits);
    uint32_t getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t bits);
    uint32_t getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(uint32_t bits) { contactTest_ = bits; }
    uint32_t getContactTestBitmask() const { return contactTest_; }

    // --- shapes -------------------------------------------------------------
    std::vector<PhysicsShape*> getShapes() const;
    PhysicsShape* getShape(size_t index) const { return index < shapes_.size() ? shapes_[index].get() : nullptr; }
    // Gives every shape this material.
    void setMaterial(const PhysicsMaterial& material);

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    // True while the body is simulated.
    bool isInWorld() const { return b2body_ != nullptr; }
    // Takes the body out of its world and off its node.
    void removeFromWorld();

    // --- node hooks -----------------------------------------------------------
    // Called by Node::setPhysicsBody.
    void onAttach(Node* node);
    void onDetach();
    // Optional: called by a node entering or leaving the running tree; the
    // world finds the same changes itself at its next step.
    void onNodeEnter();
    void onNodeExit();

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;
    PhysicsBody() = default;
    PhysicsShape* addShape(PhysicsShape::Type type, const PhysicsMaterial& material);
    void buildFixtures();
    void destroyFixtures();
    void refilter();
    // The node's parent-to-scene transform; false when the node is not
    // inside the world's scene.
    bool parentToScene(AffineTransform& t) const;
    void nodeScale(float& sx, float& sy) const;
    void recordPose();

    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    b2Body* b2body_ = nullptr;

    bool dynamic_ = true;
    bool gravityEnabled_ = true;
    bool rotationEnabled_ = true;
    uint32_t category_ = 0xFFFFFFFFu;
    uint32_t collision_ = 0xFFFFFFFFu;
    uint32_t contactTest_ = 0;

    // Kept while the body is outside a world.
    Vec2 velocity_;
    float angularVelocity_ = 0.f;  // radians/s, counter-clockwise

    // Pose last exchanged with the node: the node's values and Box2D's.
    Vec2 lastNodePos_;
    float lastNodeRotation_ = 0.f;
    float b2x_ = 0.f, b2y_ = 0.f, b2angle_ = 0.f;
    float builtScaleX_ = 1.f, builtScaleY_ = 1.f;
    unsigned seenStamp_ = 0;
};

class PhysicsWorld {
public:
    static constexpr int DEBUGDRAW_NONE = 0;
    static constexpr int DEBUGDRAW_ALL = 0xffff;

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds; moves the nodes of dynamic bodies.
    void step(float dt);

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }

    // Outline drawing of every shape when the mask is not DEBUGDRAW_NONE.
    void setDebugDrawMask(int mask) { debugDrawMask_ = mask; }
    int getDebugDrawMask() const { return debugDrawMask_; }
    // Draws the outlines (when the mask asks for it) through `renderer`;
    // `sceneTransform` is the scene's node-to-world transform. Called after
    // the scene's own drawing.
    void debugDraw(Renderer& renderer, const AffineTransform& sceneTransform = AffineTransform::IDENTITY) const;

    Scene* getScene() const { return scene_; }
    // The bodies simulated now.
    const std::vector<PhysicsBody*>& getAllBodies() const { return bodies_; }
    size_t getBodyCount() const { return bodies_.size(); }
    // Walks the scene at once: adds entered bodies, drops departed ones and
    // applies node moves (step() does this first).
    void syncWithScene();

    // How two shapes' materials make the contact's (the products).
    static float mixRestitution(float a, float b);
    static float mixFriction(float a, float b);

private:
    friend class PhysicsBody;
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void collect(Node* node, unsigned stamp);
    void pushNodeToBody(PhysicsBody* body);

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    struct Filter;
    std::unique_ptr<Filter> filter_;
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
    Vec2 gravity_{0.f, -980.f};
    int debugDrawMask_ = DEBUGDRAW_NONE;
    std::vector<PhysicsBody*> bodies_;  // not retained: bodies leave on release
    unsigned stamp_ = 0;
};

}  // namespace engine
