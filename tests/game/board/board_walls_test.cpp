// The board's frame: wall box and bucket pillars, background by map type,
// the hidden combo-magic pictures and the launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "game/fixtures/LevelBoardFixture.h"

using testQiuState::boardState;

namespace {

// Adds nothing to the level fixture. Each test builds its own board from a level text, and all but
// the falling-ball test check what set-up has left on the layers.
class BoardWalls : public LevelBoardFixture {};

// Gives "" for a null node, a node that is not a sprite or a sprite without a texture. A search
// for a file name in the result then fails as an ordinary expectation instead of crashing.
std::string picturePath(const engine::Node* node) {
    auto* s = dynamic_cast<const engine::Sprite*>(node);
    return s && s->getTexture() ? s->getTexture()->getPath() : std::string();
}

}  // namespace

// Reads the physics layer's children by index, so their order counts: the wall box first, then the
// six pillars from left to right.
TEST_F(BoardWalls, WallBoxAndPillars) {
    testQiu* board = build(LevelDesc());
    ASSERT_NE(board, nullptr);
    const auto& nodes = board->physicsLayer->getChildren();
    ASSERT_EQ(nodes.size(), 7u);

    engine::PhysicsBody* box = nodes[0]->getPhysicsBody();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(nodes[0]->getPosition(), engine::Vec2(240.f, 400.f));
    EXPECT_EQ(nodes[0]->getLocalZOrder(), 99);
    ASSERT_EQ(box->getShapes().size(), 1u);
    const engine::PhysicsShape* edges = box->getShapes()[0];
    EXPECT_EQ(edges->getType(), engine::PhysicsShape::Type::EdgeBox);
    EXPECT_FLOAT_EQ(edges->getBorderWidth(), 3.f);
    EXPECT_FLOAT_EQ(edges->getDensity(), 1.f);
    EXPECT_FLOAT_EQ(edges->getRestitution(), 1.f);
    EXPECT_FLOAT_EQ(edges->getFriction(), 0.f);
    // The shape's points are relative to its node, so the node's position (240, 400) is added to
    // get board coordinates. The box is 480 wide and 4096 tall: 400 - 2048 = -1648 and 400 + 2048
    // = 2448, which puts its floor and ceiling far outside the 800 high picture.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vec2& p : edges->getPoints()) {
        minX = std::min(minX, p.x + 240.f);
        maxX = std::max(maxX, p.x + 240.f);
        minY = std::min(minY, p.y + 400.f);
        maxY = std::max(maxY, p.y + 400.f);
    }
    EXPECT_FLOAT_EQ(minX, 0.f);
    EXPECT_FLOAT_EQ(maxX, 480.f);
    EXPECT_FLOAT_EQ(minY, -1648.f);
    EXPECT_FLOAT_EQ(maxY, 2448.f);

    struct Pillar {
        float x;
        float q;  // x of the top's left corner: (width - 2) / 2 in whole numbers
        float w;
    } pillars[6] = {{3, 9, 20}, {107, 9, 20}, {195, 7, 16}, {280, 8, 18}, {367, 8, 18}, {467, 8, 18}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const engine::Node* node = nodes[static_cast<size_t>(k) + 1];
        EXPECT_EQ(node->getPosition(), engine::Vec2(pillars[k].x, 0.f));
        // With the anchor at the lower left corner, a pillar reaches from its x to x + w: the
        // first covers 3 to 23, the second 107 to 127.
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        engine::PhysicsBody* body = node->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isDynamic());
        const engine::PhysicsShape* shape = body->getShapes()[0];
        EXPECT_FLOAT_EQ(shape->getRestitution(), 0.6f);
        EXPECT_FLOAT_EQ(shape->getFriction(), 0.f);
        // The outline runs up the left side, over the top and down the right side, and the
        // comparison is exact, order included. For w = 20 the flat top goes from 9 to 11, with
        // equal slopes on both sides down to height 119.
        const std::vector<engine::Vec2> expected = {
            {0, 0}, {0, 119}, {pillars[k].q, 125}, {pillars[k].q + 2, 125}, {pillars[k].w, 119}, {pillars[k].w, 0}};
        EXPECT_EQ(shape->getPoints(), expected);
    }
}

// A ball thrown at the side wall bounces off it; one dropped over a bucket
// falls between its two pillars.
TEST_F(BoardWalls, FallingBallsStayInsideAndFallIntoBuckets) {
    testQiu* board = build(LevelDesc());
    ASSERT_NE(board, nullptr);
    auto drop = [&](float x, float y, float vx) {
        qavSprite* ball = testQiu::createBallSprite(0);
        engine::PhysicsBody* body = engine::PhysicsBody::createCircle(40.f, engine::PhysicsMaterial(1.5f, 1.f, 0.f));
        // Category 8 and collision mask 1 have no bit in common, so the two balls cannot knock
        // each other and each path depends on the frame alone.
        body->setCategoryBitmask(8);
        body->setCollisionBitmask(1);
        ball->setPhysicsBody(body);
        ball->setPosition(x, y);
        body->setVelocity(engine::Vec2(vx, 0.f));
        board->physicsLayer->addChild(ball, 5);
        return ball;
    };
    // At 900 a second the ball's edge has 150 - 21.8 = 128.2 to go to the left wall, about 9
    // frames. The speed taken at f == 20 is therefore from after the bounce, and well before the
    // ball could cross to the right wall.
    qavSprite* thrown = drop(150.f, 600.f, -900.f);
    // 65 is the middle of the first bucket, between the first pillar's right side at 23 and the
    // second's left side at 107.
    qavSprite* dropped = drop(65.f, 400.f, 0.f);
    float thrownMinX = 1e9f;
    float thrownVxAfterWall = 0.f;
    float droppedMinX = 1e9f, droppedMaxX = -1e9f;
    for (int f = 0; f < 90; ++f) {
        frames(1);
        if (f < 30) thrownMinX = std::min(thrownMinX, thrown->getPositionX());
        if (f == 20) thrownVxAfterWall = thrown->getPhysicsBody()->getVelocity().x;
        // Sideways limits count only once the centre is down between the pillars, whose straight
        // sides end at 119.
        if (dropped->getPositionY() < 120.f) {
            droppedMinX = std::min(droppedMinX, dropped->getPositionX());
            droppedMaxX = std::max(droppedMaxX, dropped->getPositionX());
        }
    }
    EXPECT_GE(thrownMinX, 21.8f - 1.f) << "the wall at x = 0 stops the ball's edge";
    EXPECT_GT(thrownVxAfterWall, 800.f) << "it came back from the wall at full speed";
    // Without this, a ball that never got down would leave the two limits at 1e9 and -1e9, and
    // both checks below would pass without having measured anything.
    ASSERT_LT(dropped->getPositionY(), 120.f);
    // The centre must keep one radius, 21.8, from each pillar, with 1 unit of slack for the
    // physics step: from 43.8 to 86.2.
    EXPECT_GE(droppedMinX, 23.f + 21.8f - 1.f);
    EXPECT_LE(droppedMaxX, 107.f - 21.8f + 1.f);
}

// Types 1 to 3 show the picture numbered one lower. Types 0 and 4 both fall back to the cached
// frame, and only type 1 has critters.
TEST_F(BoardWalls, BackgroundAndCrittersByMapType) {
    struct Case {
        const char* mapType;
        const char* picture;  // "" for the cached frame n_map_0.png
        size_t critters;
    } cases[] = {
        {"0", "", 0}, {"1", "map/map_gate_0.jpg", 4}, {"2", "map/map_gate_1.jpg", 0}, {"3", "map/map_gate_2.jpg", 0},
        {"4", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapType);
        LevelDesc desc;
        desc.mapType = c.mapType;
        testQiu* board = build(desc);
        ASSERT_NE(board, nullptr);
        const auto& kids = board->backgroundLayer->getChildren();
        ASSERT_EQ(kids.size(), 3u + c.critters);  // background, critters, dim, glow
        const engine::Node* back = kids[0];
        EXPECT_EQ(back->getLocalZOrder(), 0);
        EXPECT_EQ(back->getAnchorPoint(), engine::Vec2(0.f, 0.f));
        if (*c.picture) {
            EXPECT_NE(picturePath(back).find(c.picture), std::string::npos) << picturePath(back);
        } else {
            engine::SpriteFrame* frame = rt().spriteFrames().getSpriteFrameOrPlaceholder("n_map_0.png");
            // Compares textures only, so it holds whether the cache gives the real frame or a
            // placeholder; the next test tells those two apart.
            EXPECT_EQ(dynamic_cast<const engine::Sprite*>(back)->getTexture(), frame->getTexture());
        }
    }
}

// Our art has a picture for map type 0: a level text without "mapType:["
// shows a whole board behind the balls, not the engine's placeholder.
TEST_F(BoardWalls, LevelWithoutAMapTypeShowsOurBoardBackground) {
    rt().spriteFrames().addSpriteFramesWithFile("map/map.plist");  // as the cover loads it
    LevelDesc desc;
    std::string text = desc.text();
    const std::string key = "mapType:[" + desc.mapType + "]";
    // If the key were not in the text, find would return npos and erase would throw, so the test
    // cannot go on with an unchanged level.
    text.erase(text.find(key), key.size());
    testQiu* board = buildText(text);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(boardState.mapType, 0);
    engine::SpriteFrame* frame = rt().spriteFrames().getSpriteFrameByName("n_map_0.png");
    ASSERT_NE(frame, nullptr) << "map/map.plist has no n_map_0.png";
    EXPECT_FALSE(frame->isPlaceholder());
    EXPECT_EQ(frame->getRect().size.width, 480.f);
    EXPECT_EQ(frame->getRect().size.height, 800.f);
    const auto* back = dynamic_cast<const engine::Sprite*>(board->backgroundLayer->getChildren().at(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTexture(), frame->getTexture());
    // Frames of one sheet share a texture, so the origin is needed to show that it is this frame.
    EXPECT_EQ(back->getTextureRect().origin, frame->getRect().origin);
}

TEST_F(BoardWalls, HiddenMagicAndLauncher) {
    LevelDesc desc;
    desc.shots = "23";
    testQiu* board = build(desc);
    ASSERT_NE(board, nullptr);

    // Tags are looked up per layer: 10 is one node on the HUD layer and another on the launcher
    // layer.
    engine::Node* dim = board->backgroundLayer->getChildByTag(1);
    engine::Node* glow = board->backgroundLayer->getChildByTag(2);
    engine::Node* flare = board->getChildByTag(8);
    engine::Node* fire = board->hudLayer->getChildByTag(10);
    for (engine::Node* n : {dim, glow, flare, fire}) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getOpacity(), 0);
    }
    // Twice the 480 x 800 board in each direction.
    EXPECT_EQ(dim->getContentSize(), engine::Size(960.f, 1600.f));
    EXPECT_EQ(flare->getPosition(), engine::Vec2(240.f, 600.f));
    EXPECT_FLOAT_EQ(flare->getScale(), 0.f);
    EXPECT_EQ(flare->getLocalZOrder(), 22);
    EXPECT_EQ(fire->getPosition(), engine::Vec2(240.f, 125.f));

    engine::Node* launcher = board->launcherLayer->getChildByTag(10);
    engine::Node* ring = board->launcherLayer->getChildByTag(11);
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(launcher->getPosition(), testQiu::shooterSlot);
    EXPECT_EQ(ring->getPosition(), engine::Vec2(260.f, 219.f));
    EXPECT_EQ(ring->getNumberOfRunningActions(), 1u);

    // The two ready balls: the launcher ball and the next ball.
    ASSERT_EQ(board->readyBalls.size(), 2u);
    EXPECT_EQ(board->readyBalls.at(0)->getPosition(), testQiu::shooterSlot);
    EXPECT_EQ(board->readyBalls.at(1)->getPosition(), testQiu::nextSlot);

    ASSERT_NE(board->shotsLabel, nullptr);
    EXPECT_EQ(board->shotsLabel->getString(), "23");
    EXPECT_EQ(board->shotsLabel->getPosition(), engine::Vec2(205.f, 173.f));
    EXPECT_EQ(board->shotsLabel->getParent(), board->launcherLayer);

    // The exchange button in its menu at (242, 204).
    bool found = false;
    for (engine::Node* n : board->launcherLayer->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(n)) {
            ASSERT_EQ(menu->getChildrenCount(), 1u);
            EXPECT_EQ(menu->getChildren()[0]->getPosition(), engine::Vec2(242.f, 204.f));
            found = true;
        }
    }
    // Fails if the launcher layer has no menu at all, in which case the loop would have checked
    // nothing.
    EXPECT_TRUE(found);

    // The READY intro was started once, by set-up.
    EXPECT_EQ(boardState.readyStarted, 1);
    EXPECT_NE(board->readyLayer, nullptr);
}
