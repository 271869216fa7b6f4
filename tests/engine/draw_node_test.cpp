// The draw node's shapes (the physics debug draw is built from them).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace {

using namespace engine;

// Sums half the absolute cross product of each vertex triple. Winding does not matter, and
// overlapping triangles count twice. A square of side 20 split in two gives 200 + 200 = 400.
float area(const std::vector<V2F_C4B_T2F>& tris) {
    float sum = 0.f;
    // Adding 2 to the index rather than subtracting it from the unsigned size keeps an empty list
    // from wrapping round; it gives area 0.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i].pos, b = tris[i + 1].pos, c = tris[i + 2].pos;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.f;
    }
    return sum;
}

class DrawNodeTest : public ::testing::Test {
protected:
    Runtime rt{RuntimeConfig::forTests()};
};

TEST_F(DrawNodeTest, ShapesCoverTheirArea) {
    struct Case {
        const char* shape;
        void (*draw)(DrawNode*);
        float expectedArea;
        float tolerance;
    };
    // Round shapes are built from straight edges and fall slightly short of the ideal area, hence
    // their wider tolerances. The outlined square is four 20 x 2 strips, 160 in all. The segment
    // is a 30 x 4 strip plus two full discs of radius 2, about 145, because the half of each disc
    // lying over the strip is counted again.
    const Case cases[] = {
        {"dot r=10", [](DrawNode* d) { d->drawDot(Vec2(50, 50), 10, Color4F(1, 1, 1, 1)); }, 314.16f, 8.f},
        {"filled square 20",
         [](DrawNode* d) {
             Vec2 p[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
             d->drawPolygon(p, 4, Color4F(1, 1, 1, 1), 0.f, Color4F());
         },
         400.f, 0.01f},
        {"outline only, width 2",
         [](DrawNode* d) {
             Vec2 p[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
             d->drawPolygon(p, 4, Color4F(0, 0, 0, 0), 2.f, Color4F(1, 1, 1, 1));
         },
         4 * 20 * 2.f, 0.01f},
        {"rect outline (hairlines)", [](DrawNode* d) { d->drawRect(Vec2(0, 0), Vec2(30, 10), Color4F(1, 1, 1, 1)); },
         2 * (30 + 10) * 1.f, 0.01f},
        {"circle outline r=20, 32 segments",
         [](DrawNode* d) { d->drawCircle(Vec2(0, 0), 20, 0, 32, false, Color4F(1, 1, 1, 1)); }, 2 * 3.14159f * 20, 1.f},
        {"segment 0..30, radius 2 (round ends)",
         [](DrawNode* d) { d->drawSegment(Vec2(0, 0), Vec2(30, 0), 2, Color4F(1, 1, 1, 1)); },
         30 * 4 + 2 * 3.14159f * 4, 1.f},
    };
    for (const Case& c : cases) {
        DrawNode* d = DrawNode::create();
        c.draw(d);
        EXPECT_NEAR(area(d->triangles()), c.expectedArea, c.tolerance) << c.shape;
    }
}

TEST_F(DrawNodeTest, ColoursArePremultipliedAndFollowTheNode) {
    DrawNode* d = DrawNode::create();
    d->drawLine(Vec2(0, 0), Vec2(10, 0), Color4F(1, 0, 0, 0.5f));
    d->setPosition(100, 100);
    d->setOpacity(128);
    NullRenderer r;
    d->visit(r, AffineTransform::IDENTITY);
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].texture, nullptr);
    EXPECT_EQ(r.commands[0].blend, BlendFunc::ALPHA_PREMULTIPLIED);
    // Red is multiplied by alpha, so both channels match: 0.5 of 255 scaled by 128/255 is about
    // 64.
    EXPECT_EQ(r.commands[0].vertices[0].color, Color4B(64, 0, 0, 64));  // 0.5 alpha, then half opacity
    EXPECT_NEAR(r.commands[0].vertices[0].pos.x, 100, 0.01f);
    // The line is one unit wide, so its first vertex lies half a unit above the node's y of 100.
    EXPECT_NEAR(r.commands[0].vertices[0].pos.y, 100.5f, 0.01f);

    d->clear();
    EXPECT_TRUE(d->isEmpty());
    // The renderer keeps earlier commands, so they are dropped to show that an empty node issues
    // none.
    r.commands.clear();
    d->visit(r, AffineTransform::IDENTITY);
    EXPECT_TRUE(r.commands.empty());
}

}  // namespace
