/*
 * Runs a scene's rigid-body simulation on Box2D and keeps nodes and bodies in agreement.
 * PhysicsBody and PhysicsShape hold a lasting description in design units; addBody and
 * buildFixtures turn it into a b2Body with fixtures, and removeBody saves the velocities before
 * destroying that b2Body, so a body can leave and re-enter. A step pulls the scene in through
 * syncWithScene, solves, then writes the poses that changed back to the nodes. Both directions
 * compare against the values stored by recordPose, which therefore has to run after every exchange
 * of a pose.
 */
#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {

constexpr float kPPM = kPixelsPerMeter;
constexpr float kInvPPM = 1.f / kPixelsPerMeter;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Lengths and speeds cross the Box2D border through this pair. At 32 units per metre, 320 units
// become 10 m and a gravity of -980 becomes -30.625 m/s^2. Masses scale with the square of the
// factor and impulses with its cube, so they are converted where they are used.
b2Vec2 toB2(const Vec2& v) { return b2Vec2(v.x * kInvPPM, v.y * kInvPPM); }
Vec2 fromB2(const b2Vec2& v) { return Vec2(v.x * kPPM, v.y * kPPM); }

// Twice the signed area of a polygon.
float doubleArea(const std::vector<Vec2>& pts) {
    // Shoelace sum, positive for counter-clockwise points. The square (0,0) (2,0) (2,2) (0,2) adds
    // 0 + 4 + 4 + 0 = 8 for an area of 4. Callers take the absolute value, so winding does not
    // matter to them. An empty list gives 0, as the loop and its modulo never run.
    float a = 0.f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// The corners of a box of the size centred on offset, counter-clockwise from
// the bottom left.
std::vector<Vec2> boxCorners(const Size& size, const Vec2& offset) {
    // The absolute values keep the corner order counter-clockwise for a negative size too.
    const float hw = std::fabs(size.width) * 0.5f, hh = std::fabs(size.height) * 0.5f;
    return {offset + Vec2(-hw, -hh), offset + Vec2(hw, -hh), offset + Vec2(hw, hh), offset + Vec2(-hw, hh)};
}

}  // namespace

// The bitmask rule between two shapes' bodies.
struct PhysicsWorld::Filter : public b2ContactFilter {
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        auto* sa = reinterpret_cast<PhysicsShape*>(fa->GetUserData().pointer);
        auto* sb = reinterpret_cast<PhysicsShape*>(fb->GetUserData().pointer);
        // A fixture that carries no shape pointer collides with everything; buildFixtures stores
        // the pointer in each fixture it makes.
        if (!sa || !sb) return true;
        const PhysicsBody* a = sa->getBody();
        const PhysicsBody* b = sb->getBody();
        // Both directions must agree. With A at category 1, collision 2 and B at category 2,
        // collision 4, B's category passes A's mask (2 & 2) but A's fails B's (1 & 4 = 0), so the
        // two pass through each other.
        return (a->getCategoryBitmask() & b->getCollisionBitmask()) != 0 &&
               (b->getCategoryBitmask() & a->getCollisionBitmask()) != 0;
    }
};

// Materials meet as products: a ball of restitution 1 on a pillar of 0.6
// bounces with 0.6, and friction 0 on either side means no friction. Box2D's
// own mixing (the larger restitution, the root of the friction product) is
// replaced before every solve, so refreshed contacts get the products again.
struct PhysicsWorld::Mixer : public b2ContactListener {
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        contact->SetRestitution(mixRestitution(fa->GetRestitution(), fb->GetRestitution()));
        contact->SetFriction(mixFriction(fa->GetFriction(), fb->GetFriction()));
    }
};

float PhysicsWorld::mixRestitution(float a, float b) { return a * b; }
float PhysicsWorld::mixFriction(float a, float b) { return a * b; }

// ---------------------------------------------------------------------------
// PhysicsShape

void PhysicsShape::setMaterial(const PhysicsMaterial& material) {
    material_ = material;
    applyMaterial();
}

void PhysicsShape::setDensity(float density) {
    material_.density = density;
    applyMaterial();
}

void PhysicsShape::setRestitution(float restitution) {
    material_.restitution = restitution;
    applyMaterial();
}

void PhysicsShape::setFriction(float friction) {
    material_.friction = friction;
    applyMaterial();
}

// Pushes the stored material into live fixtures. Outside a world there are none, and buildFixtures
// reads material_ when the body enters one. Negative density and friction are clamped to 0 only on
// the way to Box2D, so the getters still return what was set.
void PhysicsShape::applyMaterial() {
    if (fixtures_.empty()) return;
    for (b2Fixture* f : fixtures_) {
        f->SetDensity(std::max(0.f, material_.density));
        f->SetRestitution(material_.restitution);
        f->SetFriction(std::max(0.f, material_.friction));
    }
    // Contacts already touching keep their mixed values unless refreshed.
    if (body_->b2body_) {
        // The list covers the contacts of the whole body, not just this shape's. The resets bring
        // back Box2D's own mixing, which Mixer::PreSolve overwrites with the products before the
        // contact is solved.
        for (b2ContactEdge* ce = body_->b2body_->GetContactList(); ce; ce = ce->next) {
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
        // SetDensity alone leaves the body's mass unchanged; the mass, centre and inertia follow
        // only from this call.
        body_->b2body_->ResetMassData();
    }
}

// ---------------------------------------------------------------------------
// PhysicsBody: making

PhysicsShape* PhysicsBody::addShape(PhysicsShape::Type type, const PhysicsMaterial& material) {
    // Shapes are held by pointer so that their addresses stay fixed when the vector grows:
    // fixtures keep the raw address in their user data.
    shapes_.push_back(std::unique_ptr<PhysicsShape>(new PhysicsShape(this, type, material)));
    return shapes_.back().get();
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto* body = new PhysicsBody();
    PhysicsShape* s = body->addShape(PhysicsShape::Type::Circle, material);
    s->radius_ = std::fabs(radius);
    s->offset_ = offset;
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    auto* body = new PhysicsBody();
    PhysicsShape* s = body->addShape(PhysicsShape::Type::Box, material);
    s->offset_ = offset;
    // The offset is already part of the points here, as in the polygon and edge-box makers.
    // buildFixtures applies offset_ for circles only, so adding it again there would shift the
    // shape twice.
    s->points_ = boxCorners(size, offset);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    auto* body = new PhysicsBody();
    PhysicsShape* s = body->addShape(PhysicsShape::Type::Polygon, material);
    s->offset_ = offset;
    if (points && count > 0)
        for (int i = 0; i < count; ++i) s->points_.push_back(points[i] + offset);
    // The body is still returned, with the points it was given. With fewer than 3 of them
    // buildFixtures makes no fixture, so such a body can move but touches nothing.
    if (count < 3) log("PhysicsBody: a polygon needs at least 3 points (got %d)", count);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float borderWidth,
                                        const Vec2& offset) {
    auto* body = new PhysicsBody();
    PhysicsShape* s = body->addShape(PhysicsShape::Type::EdgeBox, material);
    s->offset_ = offset;
    s->border_ = borderWidth;
    s->points_ = boxCorners(size, offset);
    body->dynamic_ = false;
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float borderWidth) {
    auto* body = new PhysicsBody();
    PhysicsShape* s = body->addShape(PhysicsShape::Type::EdgeSegment, material);
    s->border_ = borderWidth;
    s->points_ = {a, b};
    body->dynamic_ = false;
    body->autorelease();
    return body;
}

PhysicsBody::~PhysicsBody() {
    // The world lists bodies by raw pointer without retaining them, so a dying body has to strike
    // itself off.
    if (world_) world_->removeBody(this);
}

// ---------------------------------------------------------------------------
// PhysicsBody: switches and motion

void PhysicsBody::setDynamic(bool dynamic) {
    dynamic_ = dynamic;
    if (b2body_) {
        b2body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
        b2body_->SetAwake(true);
    }
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravityEnabled_ = enable;
    if (b2body_) b2body_->SetGravityScale(enable ? 1.f : 0.f);
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    // Box2D drops the current spin when this flag changes, so a body whose rotation is switched
    // off and on again restarts without turning.
    if (b2body_) b2body_->SetFixedRotation(!enable);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    velocity_ = velocity;
    if (b2body_) {
        b2body_->SetLinearVelocity(toB2(velocity));
        b2body_->SetAwake(true);
    }
}

// In a world Box2D's value is the current one; velocity_ then holds only the last value set and is
// refreshed when the body leaves.
Vec2 PhysicsBody::getVelocity() const { return b2body_ ? fromB2(b2body_->GetLinearVelocity()) : velocity_; }

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    // Nodes turn clockwise in degrees, Box2D counter-clockwise in radians, hence the sign: 90
    // degrees/s is stored as about -1.571 rad/s. The getter reverses the same steps.
    angularVelocity_ = -degreesPerSecond * kPi / 180.f;
    if (b2body_) {
        b2body_->SetAngularVelocity(angularVelocity_);
        b2body_->SetAwake(true);
    }
}

float PhysicsBody::getAngularVelocity() const {
    float w = b2body_ ? b2body_->GetAngularVelocity() : angularVelocity_;
    return -w * 180.f / kPi;
}

void PhysicsBody::applyImpulse(const Vec2& impulse) {
    if (b2body_) {
        // Mass shrinks by 32^2 and speed by 32 on the way to Box2D, so an impulse shrinks by 32^3
        // = 32768.
        const float k = kInvPPM * kInvPPM * kInvPPM;
        b2body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x * k, impulse.y * k), true);
        return;
    }
    // Outside a world: the mass at the node's scale gives the speed change.
    float m = getMass();
    // The changed velocity_ becomes the starting speed when addBody creates the b2Body. A body
    // without mass, such as one made of edges only, ignores the impulse here.
    if (m > 0.f) velocity_ += impulse / m;
}

// In a world this is the simulated position, so a node moved by the game shows up only after the
// next sync. Outside one it is worked out from the node and its parents, and a body with no node
// reports zero.
Vec2 PhysicsBody::getPosition() const {
    if (b2body_) return fromB2(b2body_->GetPosition());
    AffineTransform t;
    if (node_ && parentToScene(t)) return t.apply(node_->getPosition());
    return node_ ? node_->getPosition() : Vec2::ZERO;
}

// Outside a world the mass is summed from the shapes the way buildFixtures would size them, so
// that impulses act alike on both sides. A 100 x 50 box of density 0.1 on a node scaled 2 by 1 has
// 5000 * 2 * 0.1 = 1000. A circle uses the mean of the two scales for its radius, and edges add
// nothing.
float PhysicsBody::getMass() const {
    if (b2body_) return b2body_->GetMass() * kPPM * kPPM;
    float sx = 1.f, sy = 1.f;
    nodeScale(sx, sy);
    float m = 0.f;
    for (const auto& s : shapes_) {
        float d = std::max(0.f, s->material_.density);
        if (s->type_ == PhysicsShape::Type::Circle) {
            float r = s->radius_ * (std::fabs(sx) + std::fabs(sy)) * 0.5f;
            m += d * kPi * r * r;
        } else if (s->type_ == PhysicsShape::Type::Box || s->type_ == PhysicsShape::Type::Polygon) {
            m += d * std::fabs(doubleArea(s->points_)) * 0.5f * std::fabs(sx * sy);
        }
    }
    return m;
}

// ---------------------------------------------------------------------------
// PhysicsBody: filter and shapes

void PhysicsBody::setCategoryBitmask(uint32_t bits) {
    category_ = bits;
    refilter();
}

void PhysicsBody::setCollisionBitmask(uint32_t bits) {
    collision_ = bits;
    refilter();
}

void PhysicsBody::refilter() {
    for (auto& s : shapes_)
        for (b2Fixture* f : s->fixtures_) f->Refilter();
}

std::vector<PhysicsShape*> PhysicsBody::getShapes() const {
    std::vector<PhysicsShape*> out;
    out.reserve(shapes_.size());
    for (const auto& s : shapes_) out.push_back(s.get());
    return out;
}

void PhysicsBody::setMaterial(const PhysicsMaterial& material) {
    for (auto& s : shapes_) s->setMaterial(material);
}

// ---------------------------------------------------------------------------
// PhysicsBody: node and world

void PhysicsBody::onAttach(Node* node) {
    if (node_ == node) return;
    // The old world is left before the node changes, which saves the velocities; onNodeEnter then
    // carries them into the new node's world if that node is running.
    if (world_) world_->removeBody(this);
    node_ = node;
    onNodeEnter();
}

void PhysicsBody::onDetach() {
    // A node the body has since moved away from lets go of it: nothing to do.
    if (node_ && node_->getPhysicsBody() == this) return;
    if (world_) world_->removeBody(this);
    node_ = nullptr;
}

void PhysicsBody::onNodeEnter() {
    if (!node_ || !node_->isRunning()) return;
    Scene* scene = node_->getScene();
    PhysicsWorld* w = scene ? scene->getPhysicsWorld() : nullptr;
    if (w && w != world_) w->addBody(this);
}

void PhysicsBody::onNodeExit() {
    if (world_) world_->removeBody(this);
}

void PhysicsBody::removeFromWorld() {
    if (world_) world_->removeBody(this);
    if (node_ && node_->getPhysicsBody() == this) {
        // Node::setPhysicsBody(nullptr) calls onDetach() and releases us.
        Node* n = node_;
        // The node's release may drop the last reference, and node_ is still written afterwards,
        // so the body is held until this block ends. After the call a caller's pointer is valid
        // only if something else retains the body.
        const RefPtr<PhysicsBody> self(this);
        n->setPhysicsBody(nullptr);
        node_ = nullptr;
    }
}

// Composes the transforms from the node's parent upwards and stops below the scene, whose own
// transform stays out: body coordinates are local to the scene. On false, t still holds the chain
// that was walked. The walk starts at the parent, so a node that is itself the world's scene
// yields false.
bool PhysicsBody::parentToScene(AffineTransform& t) const {
    t = AffineTransform::IDENTITY;
    if (!node_) return false;
    const Node* scene = world_ ? static_cast<const Node*>(world_->getScene()) : nullptr;
    for (const Node* n = node_->getParent(); n; n = n->getParent()) {
        if (n == scene) return true;
        t = t.then(n->getNodeToParentTransform());
    }
    // Outside any world: the root stands for the scene.
    return scene == nullptr;
}

void PhysicsBody::nodeScale(float& sx, float& sy) const {
    sx = sy = 1.f;
    if (!node_) return;
    AffineTransform t;
    parentToScene(t);
    // The lengths of the transformed axes give the scale of the ancestors whatever their rotation,
    // and are never negative. The node's own scale keeps its sign, so a node flipped by -1 mirrors
    // its shapes.
    float px = std::sqrt(t.a * t.a + t.b * t.b);
    float py = std::sqrt(t.c * t.c + t.d * t.d);
    sx = node_->getScaleX() * px;
    sy = node_->getScaleY() * py;
}

// Stores the pose as both sides hold it, so that later checks can use exact comparison: a
// difference on the node's side means the game moved it, one on Box2D's side means the solver did.
void PhysicsBody::recordPose() {
    if (!b2body_) return;
    b2x_ = b2body_->GetPosition().x;
    b2y_ = b2body_->GetPosition().y;
    b2angle_ = b2body_->GetAngle();
    if (node_) {
        lastNodePos_ = node_->getPosition();
        lastNodeRotation_ = node_->getRotation();
    }
}

// Empties the fixture lists as well, so that buildFixtures can fill them anew without keeping dead
// pointers.
void PhysicsBody::destroyFixtures() {
    for (auto& s : shapes_) {
        if (b2body_)
            for (b2Fixture* f : s->fixtures_) b2body_->DestroyFixture(f);
        s->fixtures_.clear();
    }
}

void PhysicsBody::buildFixtures() {
    if (!b2body_) return;
    float sx = 1.f, sy = 1.f;
    nodeScale(sx, sy);
    // pushNodeToBody compares the node's scale with these two and rebuilds the fixtures when
    // either differs.
    builtScaleX_ = sx;
    builtScaleY_ = sy;
    // With Box2D's default slop of 0.005 m this is 0.01 m, or 0.32 units. Shorter edges are left
    // out, as are polygons with an area below its square.
    const float minLen = 2.f * b2_linearSlop;
    for (auto& sp : shapes_) {
        PhysicsShape& s = *sp;
        b2FixtureDef fd;
        fd.density = std::max(0.f, s.material_.density);
        fd.restitution = s.material_.restitution;
        fd.friction = std::max(0.f, s.material_.friction);
        // Every impact keeps its restitution, however slow.
        fd.restitutionThreshold = 0.f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        auto scaled = [&](const Vec2& p) { return b2Vec2(p.x * sx * kInvPPM, p.y * sy * kInvPPM); };
        auto addPolygon = [&](const std::vector<b2Vec2>& pts) {
            // Box2D needs a real area; skip slivers (a node scaled to 0 and the like).
            std::vector<Vec2> v;
            for (const b2Vec2& p : pts) v.emplace_back(p.x, p.y);
            if (std::fabs(doubleArea(v)) * 0.5f < minLen * minLen) return;
            b2PolygonShape poly;
            // Set builds the convex hull of the points, so either winding works and a dent in the
            // outline would be filled. CreateFixture copies the shape, which is why a local one is
            // enough here and in the other cases.
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
            s.fixtures_.push_back(b2body_->CreateFixture(&fd));
        };
        auto addEdge = [&](const b2Vec2& a, const b2Vec2& b) {
            if (b2Distance(a, b) < minLen) return;
            b2EdgeShape edge;
            edge.SetTwoSided(a, b);
            fd.shape = &edge;
            s.fixtures_.push_back(b2body_->CreateFixture(&fd));
        };
        switch (s.type_) {
            case PhysicsShape::Type::Circle: {
                b2CircleShape c;
                // Box2D has no ellipses, so uneven scales are averaged: a radius of 40 at scale 2
                // by 1 becomes 60 units. The centre is still scaled axis by axis.
                c.m_radius = s.radius_ * (std::fabs(sx) + std::fabs(sy)) * 0.5f * kInvPPM;
                c.m_p = scaled(s.offset_);
                if (c.m_radius <= 0.f) break;
                fd.shape = &c;
                s.fixtures_.push_back(b2body_->CreateFixture(&fd));
                break;
            }
            case PhysicsShape::Type::Box:
            case PhysicsShape::Type::Polygon: {
                std::vector<b2Vec2> pts;
                for (const Vec2& p : s.points_) pts.push_back(scaled(p));
                if (pts.size() < 3) break;
                if (pts.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
                    addPolygon(pts);
                } else {
                    // A fan of convex pieces sharing the first point.
                    size_t i = 1;
                    while (i + 1 < pts.size()) {
                        std::vector<b2Vec2> piece{pts[0]};
                        // Each piece is the first point plus up to 7 in a row, Box2D's limit being
                        // 8. Twelve points give 0,1..7 and then 0,7..11; the next piece starts at
                        // the last point of the previous one so that no gap opens between them.
                        // The loop ends when fewer than two points remain to form a triangle.
                        size_t end = std::min(pts.size() - 1, i + b2_maxPolygonVertices - 2);
                        for (size_t k = i; k <= end; ++k) piece.push_back(pts[k]);
                        addPolygon(piece);
                        i = end;
                    }
                }
                break;
            }
            case PhysicsShape::Type::EdgeBox: {
                for (size_t i = 0; i < s.points_.size(); ++i)
                    addEdge(scaled(s.points_[i]), scaled(s.points_[(i + 1) % s.points_.size()]));
                break;
            }
            case PhysicsShape::Type::EdgeSegment:
                if (s.points_.size() == 2) addEdge(scaled(s.points_[0]), scaled(s.points_[1]));
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene), world_(new b2World(toB2(Vec2(0.f, -980.f)))), filter_(new Filter()), mixer_(new Mixer()) {
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(mixer_.get());
    // No sleeping: a resting body must react at once to any change the game makes.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies can outlive the world because their nodes retain them. Each gets its velocities back
    // and loses its pointers, so that its destructor does not call into a world that is gone. The
    // b2Body objects are freed together with the b2World.
    for (PhysicsBody* b : bodies_) {
        if (b->b2body_) {
            b->velocity_ = fromB2(b->b2body_->GetLinearVelocity());
            b->angularVelocity_ = b->b2body_->GetAngularVelocity();
        }
        for (auto& s : b->shapes_) s->fixtures_.clear();
        b->b2body_ = nullptr;
        b->world_ = nullptr;
    }
    bodies_.clear();
    // world_ is declared before filter_ and mixer_, so the default order would destroy those two
    // first. Resetting it here ends the b2World while the objects it points to still exist.
    world_.reset();
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    world_->SetGravity(toB2(gravity));
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body || body->world_ == this) return;
    if (body->world_) body->world_->removeBody(body);
    // Set ahead of the check because parentToScene reads world_ to know at which scene to stop. It
    // is cleared again if the node turns out to lie elsewhere.
    body->world_ = this;
    AffineTransform t;
    if (!body->node_ || !body->parentToScene(t)) {
        body->world_ = nullptr;
        return;
    }
    const Node* n = body->node_;
    float parentAngle = std::atan2(t.b, t.a);
    b2BodyDef def;
    def.type = body->dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = toB2(t.apply(n->getPosition()));
    // Node rotation is subtracted because it runs clockwise: under an unrotated parent, 90 degrees
    // becomes -pi/2. step() inverts this as parent angle minus body angle, which gives 90 again.
    def.angle = parentAngle - n->getRotation() * kPi / 180.f;
    def.linearVelocity = toB2(body->velocity_);
    def.angularVelocity = body->angularVelocity_;
    def.fixedRotation = !body->rotationEnabled_;
    def.gravityScale = body->gravityEnabled_ ? 1.f : 0.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    body->b2body_ = world_->CreateBody(&def);
    body->buildFixtures();
    body->recordPose();
    bodies_.push_back(body);
}

// The velocities must be read before DestroyBody, which also frees the fixtures, hence the plain
// clearing of the lists. The call erases from bodies_, so it must not be made while looping over
// that vector.
void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    if (body->b2body_) {
        body->velocity_ = fromB2(body->b2body_->GetLinearVelocity());
        body->angularVelocity_ = body->b2body_->GetAngularVelocity();
        for (auto& s : body->shapes_) s->fixtures_.clear();
        world_->DestroyBody(body->b2body_);
        body->b2body_ = nullptr;
    }
    body->world_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void PhysicsWorld::collect(Node* node, unsigned stamp) {
    PhysicsBody* body = node->getPhysicsBody();
    // Adds a body on first sight and marks it with this walk's stamp. Bodies without the current
    // stamp are the ones syncWithScene drops.
    if (body && body->node_ == node) {
        if (body->world_ != this) addBody(body);
        body->seenStamp_ = stamp;
    }
    for (Node* child : node->getChildren()) collect(child, stamp);
}

void PhysicsWorld::pushNodeToBody(PhysicsBody* body) {
    b2Body* b = body->b2body_;
    Node* n = body->node_;
    if (!b || !n) return;
    AffineTransform t;
    body->parentToScene(t);

    float sx = 1.f, sy = 1.f;
    body->nodeScale(sx, sy);
    // Rebuilding discards the body's contacts, so it is done only on a real change of scale. It
    // comes before the early returns below, since a node can be rescaled without moving.
    if (sx != body->builtScaleX_ || sy != body->builtScaleY_) {
        body->destroyFixtures();
        body->buildFixtures();
    }

    const float parentAngle = std::atan2(t.b, t.a);
    if (body->dynamic_) {
        // A dynamic body follows only its node's own position and rotation; moving an ancestor
        // does not shift it. Whichever of the two did not change is taken from Box2D, to avoid
        // rounding it through degrees and units.
        bool posChanged = n->getPosition() != body->lastNodePos_;
        bool rotChanged = n->getRotation() != body->lastNodeRotation_;
        if (!posChanged && !rotChanged) return;
        b2Vec2 p = posChanged ? toB2(t.apply(n->getPosition())) : b->GetPosition();
        float a = rotChanged ? parentAngle - n->getRotation() * kPi / 180.f : b->GetAngle();
        b->SetTransform(p, a);
    } else {
        // A static body has no motion of its own, so its full scene pose is worked out each time
        // and it follows moving ancestors as well. The early return spares Box2D a needless
        // transform.
        b2Vec2 p = toB2(t.apply(n->getPosition()));
        float a = parentAngle - n->getRotation() * kPi / 180.f;
        if (p.x == body->b2x_ && p.y == body->b2y_ && a == body->b2angle_) return;
        b->SetTransform(p, a);
    }
    body->recordPose();
}

void PhysicsWorld::syncWithScene() {
    if (!scene_) return;
    unsigned stamp = ++stamp_;
    // Zero is what a body starts with before any walk has seen it, so the counter skips it when it
    // wraps around.
    if (stamp == 0) stamp = ++stamp_;
    collect(scene_, stamp);
    // Departed bodies are gathered first because removeBody changes the vector being read. They go
    // before the push, so only bodies still in the scene are updated.
    std::vector<PhysicsBody*> gone;
    for (PhysicsBody* b : bodies_)
        if (b->seenStamp_ != stamp) gone.push_back(b);
    for (PhysicsBody* b : gone) removeBody(b);
    for (PhysicsBody* b : bodies_) pushNodeToBody(b);
}

void PhysicsWorld::step(float dt) {
    syncWithScene();
    // The scene is synced even when no time passes. Written this way the test also turns away a
    // NaN.
    if (!(dt > 0.f)) return;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* body : bodies_) {
        b2Body* b = body->b2body_;
        Node* n = body->node_;
        if (!b || !n || !body->dynamic_) continue;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        bool moved = p.x != body->b2x_ || p.y != body->b2y_;
        bool turned = a != body->b2angle_;
        if (!moved && !turned) continue;
        AffineTransform t;
        body->parentToScene(t);
        // Components Box2D left alone keep the node's own values exactly.
        Vec2 pos = moved ? t.inverse().apply(fromB2(p)) : n->getPosition();
        // Box2D's angle is not wrapped, so neither is the node's: two full clockwise turns under
        // an unrotated parent read 720.
        float rot = turned ? (std::atan2(t.b, t.a) - a) * 180.f / kPi : n->getRotation();
        n->setPositionFromPhysics(pos, rot);
        // Without this the next sync would take the step's own write for a move by the game and
        // push the rounded pose back into Box2D.
        body->recordPose();
    }
}

// ---------------------------------------------------------------------------
// Debug drawing: hairline outlines of every fixture.

namespace {

void addHairline(std::vector<V2F_C4B_T2F>& out, const Vec2& a, const Vec2& b, const Color4B& color) {
    Vec2 d = b - a;
    float len = d.length();
    if (len <= 0.f) return;
    // Half a unit to either side gives a quad one unit wide, as two triangles. From (0,0) to
    // (10,0) the corners are (0,0.5), (0,-0.5), (10,-0.5) and (10,0.5). The points arrive already
    // transformed, so the scene's scale does not change the width.
    Vec2 nrm(-d.y / len * 0.5f, d.x / len * 0.5f);
    Vec2 q[4] = {a + nrm, a - nrm, b - nrm, b + nrm};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) {
        V2F_C4B_T2F v;
        v.pos = q[i];
        v.color = color;
        out.push_back(v);
    }
}

}  // namespace

void PhysicsWorld::debugDraw(Renderer& renderer, const AffineTransform& sceneTransform) const {
    if (debugDrawMask_ == DEBUGDRAW_NONE || bodies_.empty()) return;
    std::vector<V2F_C4B_T2F> verts;
    // Takes a point from the body's own metres to scene units and on through the scene's
    // transform. What is drawn comes from Box2D's fixtures, so a shape skipped as too small does
    // not appear.
    auto toScreen = [&](const b2Body* b, const b2Vec2& local) {
        return sceneTransform.apply(fromB2(b->GetWorldPoint(local)));
    };
    for (const PhysicsBody* body : bodies_) {
        const b2Body* b = body->b2body_;
        if (!b) continue;
        Color4B color = body->dynamic_ ? Color4B(255, 96, 96, 255) : Color4B(96, 255, 96, 255);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    auto* c = static_cast<const b2CircleShape*>(shape);
                    const int segments = 24;
                    Vec2 prev;
                    // The count runs to 24 inclusive: the first pass only sets prev, and the last
                    // returns to the starting angle to close the ring.
                    for (int i = 0; i <= segments; ++i) {
                        float ang = 2.f * kPi * static_cast<float>(i) / segments;
                        b2Vec2 lp = c->m_p + b2Vec2(c->m_radius * std::cos(ang), c->m_radius * std::sin(ang));
                        Vec2 p = toScreen(b, lp);
                        if (i > 0) addHairline(verts, prev, p, color);
                        prev = p;
                    }
                    // A spoke from the centre makes the circle's rotation visible.
                    addHairline(verts, toScreen(b, c->m_p), toScreen(b, c->m_p + b2Vec2(c->m_radius, 0.f)), color);
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* poly = static_cast<const b2PolygonShape*>(shape);
                    for (int i = 0; i < poly->m_count; ++i)
                        addHairline(verts, toScreen(b, poly->m_vertices[i]),
                                    toScreen(b, poly->m_vertices[(i + 1) % poly->m_count]), color);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(shape);
                    addHairline(verts, toScreen(b, e->m_vertex1), toScreen(b, e->m_vertex2), color);
                    break;
                }
                default: break;
            }
        }
    }
    if (!verts.empty())
        renderer.drawTriangles(nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, PrimitiveMode::Triangles, verts);
}

}  // namespace engine
