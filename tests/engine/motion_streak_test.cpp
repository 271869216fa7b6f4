// The motion trail: points left behind as it moves, fading over the fade time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/MotionStreak.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace {

using namespace engine;

class MotionStreakTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        rt.frame();
    }
    MotionStreak* makeStreak(float fade, float minSeg) {
        MotionStreak* s = MotionStreak::create(fade, minSeg, 40, Color3B(128, 128, 128), "pop/no_such_effect.png");
        EXPECT_NE(s, nullptr);
        return s;
    }
    std::vector<NullRenderer::Command> drawOf(Node* node) {
        NullRenderer r;
        node->visit(r, AffineTransform::IDENTITY);
        return r.commands;
    }
    Runtime rt{RuntimeConfig::forTests()};
    Scene* scene = nullptr;
};

TEST_F(MotionStreakTest, LeavesPointsWhileMovingAndFadesThemOut) {
    MotionStreak* streak = makeStreak(0.2f, 5);
    ASSERT_NE(streak->getTexture(), nullptr);  // a placeholder stands in for the missing picture
    scene->addChild(streak);
    for (int i = 0; i < 8; ++i) {
        streak->setPosition(100 + 10.f * i, 300);
        rt.frame();
    }
    ASSERT_EQ(streak->getNumberOfPoints(), 8u);
    const auto& pts = streak->points();
    EXPECT_EQ(pts.front().pos, Vec2(100, 300));
    EXPECT_EQ(pts.back().pos, Vec2(170, 300));
    EXPECT_FLOAT_EQ(pts.back().life, 1.f);
    EXPECT_LT(pts.front().life, pts[4].life);

    // One strip, two vertices a point, fading from head to tail, the stroke wide.
    auto cmds = drawOf(scene);
    ASSERT_EQ(cmds.size(), 1u);
    const auto& v = cmds[0].vertices;
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(cmds[0].texture, streak->getTexture());
    EXPECT_LT(v.front().color.a, v.back().color.a);
    EXPECT_EQ(v.back().color.a, 255);
    EXPECT_FLOAT_EQ(v[14].pos.distance(v[15].pos), 40.f);

    // Standing still: no new points; once the fade time is over only the
    // point where it stands is left, and a single point draws nothing.
    rt.frames(11);
    EXPECT_EQ(streak->getNumberOfPoints(), 1u);
    EXPECT_EQ(streak->points()[0].pos, Vec2(170, 300));
    rt.frames(3);
    EXPECT_EQ(streak->getNumberOfPoints(), 1u);
    EXPECT_TRUE(drawOf(scene).empty());
}

TEST_F(MotionStreakTest, KeepsAPointOnlyAfterMovingMoreThanTheMinimumSegment) {
    MotionStreak* streak = makeStreak(1.f, 20);
    scene->addChild(streak);
    const float xs[] = {0, 14, 19, 28, 42, 48, 56};  // kept: 0, 28, 56 (48 is exactly 20 on)
    for (float x : xs) {
        streak->setPosition(x, 0);
        rt.frame();
    }
    ASSERT_EQ(streak->getNumberOfPoints(), 3u);
    EXPECT_EQ(streak->points()[1].pos.x, 28);
    EXPECT_EQ(streak->points()[2].pos.x, 56);

    streak->reset();
    EXPECT_EQ(streak->getNumberOfPoints(), 0u);
    rt.frame();
    EXPECT_EQ(streak->getNumberOfPoints(), 1u);  // starts again where it stands
}

TEST_F(MotionStreakTest, SamplesInWorldSpaceAndWaitsForAPosition) {
    Node* layer = Node::create();
    layer->setPosition(50, 60);
    scene->addChild(layer);
    MotionStreak* streak = makeStreak(1.f, 1);
    layer->addChild(streak);
    rt.frames(3);
    EXPECT_EQ(streak->getNumberOfPoints(), 0u);  // never placed: no tail from the origin

    streak->setPosition(10, 10);
    rt.frame();
    layer->setPosition(150, 60);  // the layer scrolls; the trail stays where it was left
    rt.frame();
    ASSERT_EQ(streak->getNumberOfPoints(), 2u);
    EXPECT_EQ(streak->points()[0].pos, Vec2(60, 70));
    EXPECT_EQ(streak->points()[1].pos, Vec2(160, 70));
    auto cmds = drawOf(scene);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ((cmds[0].vertices[0].pos.x + cmds[0].vertices[1].pos.x) / 2, 60);
}

TEST_F(MotionStreakTest, StopsSamplingWhenRemoved) {
    MotionStreak* streak = makeStreak(1.f, 1);
    scene->addChild(streak);
    streak->retain();
    streak->setPosition(0, 0);
    rt.frame();
    streak->removeFromParent();
    streak->setPosition(100, 0);
    rt.frames(3);
    EXPECT_EQ(streak->getNumberOfPoints(), 1u);
    scene->addChild(streak);  // added again, it follows once more
    rt.frame();
    EXPECT_EQ(streak->getNumberOfPoints(), 2u);
    streak->release();
}

}  // namespace
