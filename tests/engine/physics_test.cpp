// The physics world: gravity, bounces, collision masks, static polygons,
// node and body kept in step (moves, scale, parents), bodies joining and
// leaving with their nodes, debug outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : rt(RuntimeConfig::forTests()) {
        scene = Scene::createWithPhysics();
        rt.director().runWithScene(scene);
        world = scene->getPhysicsWorld();
    }

    // A node carrying a circle body, added to `parent` (the scene by default).
    Node* ball(const Vec2& pos, float radius, const PhysicsMaterial& m, Node* parent = nullptr) {
        Node* n = Node::create();
        n->setPhysicsBody(PhysicsBody::createCircle(radius, m));
        n->setPosition(pos);
        (parent ? parent : scene)->addChild(n);
        return n;
    }

    // A static node carrying `body` at `pos`.
    Node* fixed(PhysicsBody* body, const Vec2& pos) {
        Node* n = Node::create();
        n->setPhysicsBody(body);
        n->setPosition(pos);
        scene->addChild(n, 99);
        return n;
    }

    // One of the board's pillars: a six-point static polygon, origin at its foot.
    Node* pillar(float x, float w, float h) {
        float q = std::floor((w - 2.f) / 2.f);
        Vec2 pts[6] = {Vec2(0, 0), Vec2(0, h - 6), Vec2(q, h), Vec2(q + 2, h), Vec2(w, h - 6), Vec2(w, 0)};
        PhysicsBody* b = PhysicsBody::createPolygon(pts, 6, PhysicsMaterial(0.f, 0.6f, 0.f));
        b->setDynamic(false);
        Node* n = fixed(b, Vec2(x, 0));
        n->setAnchorPoint(Vec2(0, 0));
        return n;
    }

    Runtime rt;
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, BallFallsUnderGravityAndFastBodiesAreNotCapped) {
    EXPECT_FLOAT_EQ(world->getGravity().y, -980.f);
    world->setGravity(Vec2(0, -700));
    Node* n = ball(Vec2(240, 700), 20, PhysicsMaterial(1, 0, 0));
    Node* fast = ball(Vec2(0, 100), 10, PhysicsMaterial(1, 0, 0));
    fast->getPhysicsBody()->setGravityEnable(false);
    fast->getPhysicsBody()->setVelocity(Vec2(2000, 0));

    rt.frames(60);
    const float t = 1.f;
    // Box2D integrates velocity first: within one frame's worth of 0.5 g t^2.
    EXPECT_NEAR(700.f - n->getPositionY(), 0.5f * 700.f * t * t, 700.f * t * kDt);
    EXPECT_NEAR(n->getPhysicsBody()->getVelocity().y, -700.f * t, 1.f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 240.f);
    // 2000 units/s is far below the per-step translation limit.
    EXPECT_NEAR(fast->getPositionX(), 2000.f * t, 40.f);
    EXPECT_NEAR(fast->getPositionY(), 100.f, 1e-3f);
}

TEST_F(PhysicsTest, RestitutionOneKeepsBouncingInsideTheWallBox) {
    world->setGravity(Vec2(0, -700));
    // The board's wall box: made with one material, then switched to a
    // bouncy, frictionless one.
    PhysicsBody* box = PhysicsBody::createEdgeBox(Size(480, 800), PhysicsMaterial(0.1f, 0.5f, 0.5f), 3);
    box->setMaterial(PhysicsMaterial(1, 1, 0));
    fixed(box, Vec2(240, 400));
    Node* n = ball(Vec2(100, 600), 21.8f, PhysicsMaterial(1.5f, 1, 0));
    n->getPhysicsBody()->setVelocity(Vec2(90, 0));
    // However slow the impact, the bounce keeps its speed.
    Node* slow = ball(Vec2(40, 300), 10, PhysicsMaterial(1, 1, 0));
    slow->getPhysicsBody()->setGravityEnable(false);
    slow->getPhysicsBody()->setVelocity(Vec2(-20, 0));
    for (Node* b : {n, slow}) {  // the two balls pass through each other
        b->getPhysicsBody()->setCategoryBitmask(8);
        b->getPhysicsBody()->setCollisionBitmask(1);
    }

    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, lateApex = 0.f;
    int floorHits = 0;
    float prevVy = 0.f;
    for (int i = 0; i < 60 * 20; ++i) {
        rt.frame();
        Vec2 p = n->getPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        float vy = n->getPhysicsBody()->getVelocity().y;
        if (prevVy < 0.f && vy > 0.f && p.y < 100.f) ++floorHits;
        prevVy = vy;
        if (i >= 60 * 17) lateApex = std::max(lateApex, p.y);
    }
    EXPECT_NEAR(slow->getPhysicsBody()->getVelocity().x, 20.f, 0.5f);
    EXPECT_GE(floorHits, 7);  // a fall of 578 units takes 1.29 s
    // Still reaching (nearly) the starting height after 20 seconds.
    EXPECT_GT(lateApex, 560.f);
    EXPECT_GT(minX, 21.8f - 2.f);
    EXPECT_LT(maxX, 480.f - 21.8f + 2.f);
    EXPECT_GT(minY, 21.8f - 2.f);
    // It travelled from wall to wall.
    EXPECT_LT(minX, 30.f);
    EXPECT_GT(maxX, 450.f);
}

TEST_F(PhysicsTest, BitmasksDecideWhichBallsCollide) {
    struct Case {
        const char* what;
        uint32_t catA, colA, catB, colB;
        bool collide;
    };
    const Case cases[] = {
        {"default masks", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {"two falling balls (category 8, collision 1)", 8, 1, 8, 1, false},
        {"a falling ball and a default body", 8, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {"one side refuses", 1, 1, 2, 0xFFFFFFFFu, false},
    };
    world->setGravity(Vec2(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* a = ball(Vec2(150, 400), 20, PhysicsMaterial(1, 1, 0));
        Node* b = ball(Vec2(330, 400), 20, PhysicsMaterial(1, 1, 0));
        a->getPhysicsBody()->setCategoryBitmask(c.catA);
        a->getPhysicsBody()->setCollisionBitmask(c.colA);
        b->getPhysicsBody()->setCategoryBitmask(c.catB);
        b->getPhysicsBody()->setCollisionBitmask(c.colB);
        a->getPhysicsBody()->setVelocity(Vec2(300, 0));
        b->getPhysicsBody()->setVelocity(Vec2(-300, 0));
        rt.frames(40);
        if (c.collide) {
            EXPECT_LT(a->getPositionX(), b->getPositionX());
            EXPECT_LT(a->getPhysicsBody()->getVelocity().x, 0.f);
            EXPECT_GT(b->getPhysicsBody()->getVelocity().x, 0.f);
        } else {
            EXPECT_GT(a->getPositionX(), b->getPositionX());
            EXPECT_NEAR(a->getPhysicsBody()->getVelocity().x, 300.f, 1e-3f);
        }
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(PhysicsTest, ScaledBallLandsBetweenPillarsAndRestsAtItsScaledRadius) {
    world->setGravity(Vec2(0, -700));
    fixed(PhysicsBody::createEdgeSegment(Vec2(-240, 0), Vec2(240, 0), PhysicsMaterial(0, 0, 0)), Vec2(240, 0));
    pillar(107, 20, 125);
    pillar(195, 16, 125);
    // Attached at radius 40, then scaled like the board's falling balls.
    Node* n = ball(Vec2(161, 300), 40, PhysicsMaterial(1.5f, 0, 0));
    n->setScale(43.6f / 80.f);
    rt.frames(180);
    EXPECT_NEAR(n->getPositionY(), 21.8f, 0.5f);
    EXPECT_GT(n->getPositionX(), 127.f + 21.8f - 1.f);
    EXPECT_LT(n->getPositionX(), 195.f - 21.8f + 1.f);
    EXPECT_NEAR(n->getPhysicsBody()->getVelocity().y, 0.f, 5.f);

    // Shrunk again later: the shape follows the node.
    n->setScale(0.25f);
    rt.frames(120);
    EXPECT_NEAR(n->getPositionY(), 10.f, 0.5f);
}

TEST_F(PhysicsTest, BallDroppedOnAPillarTopIsThrownOffItsSlope) {
    world->setGravity(Vec2(0, -700));
    fixed(PhysicsBody::createEdgeSegment(Vec2(-2000, 0), Vec2(2000, 0), PhysicsMaterial(0, 0, 0)), Vec2(0, 0));
    pillar(107, 20, 125);
    Node* n = ball(Vec2(113, 300), 10, PhysicsMaterial(1, 0, 0));
    rt.frames(150);
    // The left slope of the peaked top (restitution 0.6) throws it to the
    // left; it ends on the floor, clear of the pillar.
    EXPECT_LT(n->getPositionX(), 107.f - 10.f);
    EXPECT_NEAR(n->getPositionY(), 10.f, 0.5f);
    EXPECT_LT(n->getPhysicsBody()->getVelocity().x, -50.f);
}

// Restitutions and frictions meet as products, whatever order the shapes
// come in; a ball of 1 dropped on a pillar top of 0.6 rebounds with 0.6 of
// its speed, to 0.36 of its drop height.
TEST_F(PhysicsTest, MaterialsMeetAsProducts) {
    EXPECT_FLOAT_EQ(PhysicsWorld::mixRestitution(1.f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ(PhysicsWorld::mixRestitution(0.6f, 1.f), 0.6f);
    EXPECT_FLOAT_EQ(PhysicsWorld::mixRestitution(0.5f, 0.f), 0.f);
    EXPECT_FLOAT_EQ(PhysicsWorld::mixFriction(0.5f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(PhysicsWorld::mixFriction(0.f, 0.9f), 0.f);

    world->setGravity(Vec2(0, -700));
    pillar(107, 20, 125);  // its flat top runs from x 116 to 118
    const float r = 10.f, rest = 125.f + r, drop = 300.f - rest;
    Node* n = ball(Vec2(117, 300), r, PhysicsMaterial(1.5f, 1.f, 0.f));
    float apex = 0.f;
    bool hit = false;
    for (int i = 0; i < 120; ++i) {
        rt.frame();
        const float vy = n->getPhysicsBody()->getVelocity().y;
        if (!hit && vy > 0.f) hit = true;
        if (hit) apex = std::max(apex, n->getPositionY());
        if (hit && vy < 0.f) break;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR((apex - rest) / drop, 0.36f, 0.03f);
    EXPECT_NEAR(n->getPositionX(), 117.f, 0.5f);

    // A frictionless ball keeps sliding on a rough floor: 0 times anything.
    PhysicsBody* floor = PhysicsBody::createEdgeSegment(Vec2(-2000, 0), Vec2(2000, 0), PhysicsMaterial(0, 0, 1));
    fixed(floor, Vec2(0, 0));
    Node* slider = ball(Vec2(400, r), r, PhysicsMaterial(1, 0, 0));
    slider->getPhysicsBody()->setVelocity(Vec2(100, 0));
    rt.frames(30);
    EXPECT_NEAR(slider->getPhysicsBody()->getVelocity().x, 100.f, 1.f);
}

TEST_F(PhysicsTest, MovingTheNodeMovesTheBody) {
    world->setGravity(Vec2(0, 0));
    Node* n = ball(Vec2(100, 100), 10, PhysicsMaterial(1, 0, 0));
    PhysicsBody* body = n->getPhysicsBody();
    body->setVelocity(Vec2(60, 0));
    rt.frame();
    n->setPosition(300, 500);
    n->setRotation(90);
    rt.frame();
    // Teleported, then one frame of its kept velocity.
    EXPECT_NEAR(body->getPosition().x, 301.f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 500.f, 1e-3f);
    EXPECT_NEAR(n->getPositionX(), 301.f, 1e-3f);
    EXPECT_FLOAT_EQ(n->getRotation(), 90.f);

    // A rotation the game sets each frame is kept exactly (the board spins
    // its falling balls by whole degrees).
    for (int i = 0; i < 10; ++i) {
        n->setRotation(static_cast<float>((static_cast<int>(n->getRotation()) + 3) % 360));
        rt.frame();
    }
    EXPECT_FLOAT_EQ(n->getRotation(), 120.f);
}

TEST_F(PhysicsTest, BodyOfAChildLivesInSceneCoordinates) {
    world->setGravity(Vec2(0, -700));
    Node* layer = Node::create();
    layer->setPosition(100, 50);
    scene->addChild(layer);
    Node* n = ball(Vec2(10, 500), 10, PhysicsMaterial(1, 0, 0), layer);
    PhysicsBody* body = n->getPhysicsBody();
    EXPECT_NEAR(body->getPosition().x, 110.f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 550.f, 1e-3f);
    rt.frames(30);
    EXPECT_NEAR(body->getPosition().x - n->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y - n->getPositionY(), 50.f, 1e-3f);
    EXPECT_LT(n->getPositionY(), 450.f);

    // A static body follows its node when the parent moves.
    Node* post = Node::create();
    post->setPhysicsBody(PhysicsBody::createBox(Size(10, 10)));
    post->getPhysicsBody()->setDynamic(false);
    layer->addChild(post);
    layer->setPosition(200, 0);
    rt.frame();
    EXPECT_NEAR(post->getPhysicsBody()->getPosition().x, 200.f, 1e-3f);
}

TEST_F(PhysicsTest, BodiesJoinAndLeaveWithTheirNodes) {
    Node* n = Node::create();
    n->setPhysicsBody(PhysicsBody::createCircle(10));
    EXPECT_EQ(world->getBodyCount(), 0u);
    scene->addChild(n);
    EXPECT_EQ(world->getBodyCount(), 1u);
    EXPECT_EQ(n->getPhysicsBody()->getNode(), n);

    n->retain();
    n->removeFromParent();
    EXPECT_EQ(world->getBodyCount(), 0u);
    rt.frame();
    EXPECT_EQ(world->getBodyCount(), 0u);
    scene->addChild(n);
    n->release();
    rt.frame();
    EXPECT_EQ(world->getBodyCount(), 1u);

    // Replacing the body drops the old one; removeFromWorld takes it off.
    n->setPhysicsBody(PhysicsBody::createBox(Size(5, 5)));
    EXPECT_EQ(world->getBodyCount(), 1u);
    n->getPhysicsBody()->removeFromWorld();
    EXPECT_EQ(world->getBodyCount(), 0u);
    EXPECT_EQ(n->getPhysicsBody(), nullptr);

    // A body moved to another node stays with it when the first node goes.
    Node* first = Node::create();
    first->setPhysicsBody(PhysicsBody::createCircle(5));
    scene->addChild(first);
    PhysicsBody* moved = first->getPhysicsBody();
    Node* second = Node::create();
    scene->addChild(second);
    second->setPhysicsBody(moved);
    first->removeFromParent();
    rt.frame();
    EXPECT_EQ(moved->getNode(), second);
    EXPECT_TRUE(moved->isInWorld());
    second->removeFromParent();
    EXPECT_EQ(world->getBodyCount(), 0u);

    // A node removed with its body still moving is gone for good.
    Node* m = ball(Vec2(50, 50), 5, PhysicsMaterial());
    rt.frame();
    m->removeFromParent();
    rt.frames(2);
    EXPECT_EQ(world->getBodyCount(), 0u);
}

TEST_F(PhysicsTest, MaterialChangesReachLiveShapes) {
    world->setGravity(Vec2(0, -700));
    PhysicsBody* floor = PhysicsBody::createEdgeSegment(Vec2(0, 0), Vec2(480, 0), PhysicsMaterial(0, 1, 0));
    fixed(floor, Vec2(0, 0));
    Node* n = ball(Vec2(240, 200), 10, PhysicsMaterial(1, 0, 0));
    rt.frames(120);
    EXPECT_NEAR(n->getPositionY(), 10.f, 0.5f);

    // Bouncy now (1 on the floor's 1): dropped again, it comes back up.
    n->getPhysicsBody()->getShapes()[0]->setRestitution(1.f);
    n->setPosition(240, 200);
    n->getPhysicsBody()->setVelocity(Vec2(0, 0));
    float apex = 0.f;
    for (int i = 0; i < 90; ++i) {
        rt.frame();
        if (i > 45) apex = std::max(apex, n->getPositionY());
    }
    EXPECT_GT(apex, 150.f);
}

TEST_F(PhysicsTest, DebugDrawOutlinesOnlyWhenAsked) {
    ball(Vec2(240, 400), 20, PhysicsMaterial());
    fixed(PhysicsBody::createEdgeBox(Size(480, 800)), Vec2(240, 400));
    rt.frame();
    NullRenderer r;
    world->debugDraw(r);
    EXPECT_TRUE(r.commands.empty());

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_ALL);
    world->debugDraw(r);
    ASSERT_EQ(r.commands.size(), 1u);
    // The edge box's corners are among the outline's vertices.
    bool corner = false;
    for (const auto& v : r.commands[0].vertices)
        if (std::fabs(v.pos.x - 480.f) < 1.f && std::fabs(v.pos.y - 800.f) < 1.f) corner = true;
    EXPECT_TRUE(corner);
}

}  // namespace
