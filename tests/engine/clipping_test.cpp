// The clipping node: its stencil's life with the node, and what it asks the
// renderer to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/GLRenderer.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using namespace engine;
using Kind = NullRenderer::Command::Kind;

DrawNode* square(const Vec2& origin, float side, const Color4F& color) {
    DrawNode* d = DrawNode::create();
    Vec2 pts[4] = {origin, origin + Vec2(side, 0), origin + Vec2(side, side), origin + Vec2(0, side)};
    d->drawPolygon(pts, 4, color, 0.f, color);
    return d;
}

class ClippingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        rt.frame();
    }
    Runtime rt{RuntimeConfig::forTests()};
    Scene* scene = nullptr;
};

TEST_F(ClippingTest, StencilEntersLeavesAndRunsActionsWithTheNode) {
    Node* stencil = Node::create();
    stencil->runAction(MoveBy::create(1.f, Vec2(60, 0)));  // waits: not running yet
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->retain();  // kept across frames while out of the scene
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_TRUE(clip->getChildren().empty());  // never a child, so never hit-tested
    EXPECT_EQ(stencil->getParent(), nullptr);

    rt.frames(5);
    EXPECT_EQ(stencil->getPosition(), Vec2(0, 0));

    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    rt.frames(31);  // the first step counts no time
    EXPECT_NEAR(stencil->getPositionX(), 30.f, 0.01f);

    clip->removeFromParentAndCleanup(false);
    EXPECT_FALSE(stencil->isRunning());
    float x = stencil->getPositionX();
    rt.frames(10);
    EXPECT_EQ(stencil->getPositionX(), x);  // paused while out of the scene

    scene->addChild(clip);
    rt.frames(10);
    EXPECT_GT(stencil->getPositionX(), x);  // resumed

    // Removal with cleanup stops the stencil's actions for good.
    clip->removeFromParentAndCleanup(true);
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
    clip->release();
}

TEST_F(ClippingTest, ReplacingTheStencilOfARunningNode) {
    ClippingNode* clip = ClippingNode::create();
    scene->addChild(clip);
    Node* first = Node::create();
    clip->setStencil(first);
    EXPECT_TRUE(first->isRunning());
    first->retain();
    Node* second = Node::create();
    unsigned held = first->getReferenceCount();
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(first->getReferenceCount(), held - 1);  // the clipping node let go
    first->release();
}

TEST_F(ClippingTest, DrawsTheMaskThenTheChildrenInsideTheStencil) {
    struct Case {
        float threshold;
        bool inverted;
    };
    const Case cases[] = {{1.f, false}, {0.05f, false}, {0.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        DrawNode* stencilShape = square(Vec2(0, 0), 10, Color4F(1, 1, 1, 1));
        ClippingNode* clip = ClippingNode::create(stencilShape);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->setPosition(100, 50);
        clip->addChild(square(Vec2(0, 0), 40, Color4F(1, 0, 0, 1)), 1);
        clip->addChild(square(Vec2(0, 0), 20, Color4F(0, 0, 1, 1)), -1);

        NullRenderer r;
        clip->visit(r, AffineTransform::IDENTITY);
        ASSERT_EQ(r.commands.size(), 6u);
        EXPECT_EQ(r.commands[0].kind, Kind::StencilPush);
        EXPECT_FLOAT_EQ(r.commands[0].alphaThreshold, c.threshold);
        EXPECT_EQ(r.commands[0].inverted, c.inverted);
        // The stencil is drawn with the clipping node's transform.
        EXPECT_EQ(r.commands[1].kind, Kind::Triangles);
        EXPECT_FLOAT_EQ(r.commands[1].vertices[0].pos.x, 100);
        EXPECT_FLOAT_EQ(r.commands[1].vertices[0].pos.y, 50);
        EXPECT_EQ(r.commands[2].kind, Kind::StencilMaskEnd);
        // Children in drawing order: negative z first.
        EXPECT_EQ(r.commands[3].vertices[0].color, Color4B(0, 0, 255, 255));
        EXPECT_EQ(r.commands[4].vertices[0].color, Color4B(255, 0, 0, 255));
        EXPECT_EQ(r.commands[5].kind, Kind::StencilPop);
    }
}

TEST_F(ClippingTest, WithoutStencilOrWhenHiddenNothingIsMasked) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(square(Vec2(0, 0), 10, Color4F(1, 1, 1, 1)));
    NullRenderer r;
    clip->visit(r, AffineTransform::IDENTITY);
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].kind, Kind::Triangles);

    clip->setStencil(square(Vec2(0, 0), 5, Color4F(1, 1, 1, 1)));
    clip->setVisible(false);
    r.commands.clear();
    clip->visit(r, AffineTransform::IDENTITY);
    EXPECT_TRUE(r.commands.empty());
}

// Offscreen through the OpenGL backend: a full-screen red layer clipped by a
// 200 x 200 sprite stencil at the screen centre whose texture is an opaque disc
// (radius 50), a half-transparent ring (to 80) and clear corners. The stencil's
// own colour (green) must never reach the frame. Probes are compared with a
// tolerance of 8 per channel (the software rasteriser's rounding).
TEST_F(ClippingTest, GoldenFramesOffscreen) {
    std::unique_ptr<GLRenderer> gl = GLRenderer::createOffscreen(480, 800);
    if (!gl) GTEST_SKIP() << "no offscreen OpenGL here";

    std::vector<uint8_t> rgba(200 * 200 * 4);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            float r = std::hypot(x + 0.5f - 100.f, y + 0.5f - 100.f);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 200 + x) * 4];
            p[0] = 0, p[1] = 255, p[2] = 0;
            p[3] = r < 50.f ? 255 : r < 80.f ? 128 : 0;
        }
    Texture2D* mask = Texture2D::createWithPixels(200, 200, rgba.data());

    struct Probe {
        const char* where;
        int x, y;  // design point
    };
    const Probe probes[] = {{"centre", 240, 400}, {"ring", 305, 400}, {"corner", 330, 490}, {"outside", 20, 20}};
    struct Case {
        float threshold;
        bool inverted;
        bool red[4];  // per probe: red shows (else black)
    };
    const Case cases[] = {
        {1.f, false, {true, true, true, false}},     // the stencil's whole quad
        {0.6f, false, {true, false, false, false}},  // only the opaque disc
        {0.f, false, {true, true, false, false}},    // every pixel not fully clear
        {0.f, true, {false, false, true, true}},     // inverted: all but the disc and ring
        {1.f, true, {false, false, false, true}},    // inverted: all but the quad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " inverted " << c.inverted);
        Sprite* stencil = Sprite::createWithTexture(mask);
        stencil->setPosition(240, 400);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        DrawNode* red = DrawNode::create();
        red->drawPolygon({Vec2(0, 0), Vec2(480, 0), Vec2(480, 800), Vec2(0, 800)}, Color4F(1, 0, 0, 1), 0.f,
                         Color4F(1, 0, 0, 1));
        clip->addChild(red);

        gl->beginFrame();
        clip->visit(*gl, AffineTransform::IDENTITY);
        gl->endFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> frame;
        ASSERT_TRUE(gl->readPixels(w, h, frame));
        ASSERT_EQ(w, 480);
        ASSERT_EQ(h, 800);
        for (size_t i = 0; i < 4; ++i) {
            const Probe& p = probes[i];
            const uint8_t* px = &frame[(static_cast<size_t>(h - 1 - p.y) * w + p.x) * 4];
            const int want = c.red[i] ? 255 : 0;
            EXPECT_NEAR(px[0], want, 8) << p.where;
            EXPECT_NEAR(px[1], 0, 8) << p.where;
            EXPECT_NEAR(px[2], 0, 8) << p.where;
        }
    }
}

}  // namespace
