// Sprites: factories and content sizes, texture rectangles and flips (as
// texture coordinates), dirty flags through a subclass, and the batch node.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/LogLines.h"

namespace {

using namespace engine;

// Each test gets a fresh runtime with a running scene and a 480 x 480 opaque white sheet. The
// usual course is to change a sprite, call rt.frame(), then read what the null renderer recorded.
// Its command list holds the latest frame only, so a check made before the next frame() still sees
// the old picture.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        std::vector<uint8_t> px(480 * 480 * 4, 255);
        sheet = Texture2D::createWithPixels(480, 480, px.data());
    }
    // The cast is unchecked: it holds only while forTests() picks the null renderer.
    NullRenderer& null() { return static_cast<NullRenderer&>(rt.renderer()); }
    // Declared ahead of sheet on purpose or not, the order matters: members go in reverse, so the
    // texture reference is dropped while the runtime still exists.
    Runtime rt{RuntimeConfig::forTests()};
    Scene* scene = nullptr;
    RefPtr<Texture2D> sheet;
};

TEST_F(SpriteTest, FactoriesGiveTheDocumentedContentSizes) {
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));

    Sprite* whole = Sprite::createWithTexture(sheet.get());
    EXPECT_EQ(whole->getContentSize(), Size(480, 480));
    EXPECT_EQ(whole->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* cell = Sprite::createWithTexture(sheet.get(), Rect(80, 160, 80, 80));
    EXPECT_EQ(cell->getContentSize(), Size(80, 80));

    // A trimmed frame: the sprite is as large as the untrimmed picture.
    SpriteFrame* f = SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, 30, 20), false, Vec2(5, -2), Size(50, 40));
    Sprite* framed = Sprite::createWithSpriteFrame(f);
    EXPECT_EQ(framed->getContentSize(), Size(50, 40));
    // Quad at the centre of the box plus the offset: (50-30)/2+5, (40-20)/2-2.
    EXPECT_EQ(framed->getOffsetPosition(), Vec2(15, 8));
    EXPECT_TRUE(framed->isFrameDisplayed(f));
    EXPECT_EQ(framed->getSpriteFrame(), f);

    // A missing file: placeholder for the whole picture, null for a rectangle of it.
    Sprite* missing = Sprite::create("nowhere/ball.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    EXPECT_EQ(missing->getContentSize(), Size(64, 64));
    EXPECT_EQ(Sprite::create("pop/no_such_sheet.png", Rect(0, 0, 80, 80)), nullptr);
}

TEST_F(SpriteTest, UnknownFrameNameLogsAndYieldsNull) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost_0.png"), nullptr);
    // The failed assertion is a log line, not an abort, so the caller gets null and has to check
    // for it.
    EXPECT_TRUE(support::loggedLine(rt.log(), "Assert failed: Invalid spriteFrameName: ghost_0.png"));
    // The second argument is the key the lookup uses; the same call that failed above works once a
    // frame is stored under its name.
    rt.spriteFrames().addSpriteFrame(SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, 8, 8)), "known.png");
    Sprite* s = Sprite::createWithSpriteFrameName("known.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
}

TEST_F(SpriteTest, DescriptionNamesTagAndTexture) {
    Sprite* s = Sprite::createWithTexture(sheet.get());
    s->setTag(42);
    EXPECT_EQ(s->getDescription(), "<Sprite | Tag = 42, TextureID = " + std::to_string(sheet->getName()) + ">");
    // An untagged sprite reports -1, and one without a texture reports texture 0 instead of
    // reading a name through null.
    EXPECT_EQ(Sprite::create()->getDescription(), "<Sprite | Tag = -1, TextureID = 0>");
}

struct UV {
    float u, v;
};

// Texture coordinates of the drawn quad's corners: tl, bl, tr, br.
std::vector<UV> drawnUVs(const NullRenderer& r) {
    // at() throws when nothing was drawn, so a lost sprite fails the test here instead of reading
    // past the list.
    const auto& v = r.commands.at(0).vertices;
    // A quad is six vertices for two triangles, so two corners occur twice; 0, 1, 2 and 5 are the
    // four different ones.
    return {{v[0].u, v[0].v}, {v[1].u, v[1].v}, {v[2].u, v[2].v}, {v[5].u, v[5].v}};
}

TEST_F(SpriteTest, TextureRectangleAndFlipsSetTheTextureCoordinates) {
    // Ball cell (1, 2) of the 480 x 480 sheet: x 80..160, y 160..240 from the top.
    const float l = 80 / 480.f, r = 160 / 480.f, t = 160 / 480.f, b = 240 / 480.f;
    // A flip leaves the corners where they are on screen and swaps the coordinates they read. Here
    // l is 1/6 and r is 1/3, so with flipped x the top left corner reads u = 1/3 instead of 1/6. v
    // grows downwards, hence t = 1/3 is less than b = 1/2.
    struct Case {
        const char* name;
        bool flipX, flipY;
        std::vector<UV> uv;  // tl, bl, tr, br
    };
    const Case cases[] = {
        {"plain", false, false, {{l, t}, {l, b}, {r, t}, {r, b}}},
        {"flipped x", true, false, {{r, t}, {r, b}, {l, t}, {l, b}}},
        {"flipped y", false, true, {{l, b}, {l, t}, {r, b}, {r, t}}},
        {"both", true, true, {{r, b}, {r, t}, {l, b}, {l, t}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sprite* s = Sprite::createWithTexture(sheet.get(), Rect(80, 160, 80, 80));
        s->setPosition(240, 400);
        s->setFlippedX(k.flipX);
        s->setFlippedY(k.flipY);
        scene->addChild(s);
        rt.frame();
        std::vector<UV> got = drawnUVs(null());
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(got[i].u, k.uv[i].u) << i;
            EXPECT_FLOAT_EQ(got[i].v, k.uv[i].v) << i;
        }
        // Otherwise this sprite would be drawn again in the next round, and command 0 need not
        // belong to the case under test.
        s->removeFromParent();
    }
}

TEST_F(SpriteTest, TextureRectChangesAtRuntimeAndZeroWidthDrawsNothing) {
    Sprite* bar = Sprite::createWithTexture(sheet.get(), Rect(0, 0, 200, 20));
    // With the anchor in the corner the left edge stays at x 10 and a change of width shows at the
    // right edge alone: 10 + 200 = 210, later 10 + 50 = 60.
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(10, 10);
    scene->addChild(bar);
    rt.frame();
    ASSERT_EQ(null().commands.size(), 1u);
    EXPECT_FLOAT_EQ(null().commands[0].vertices[5].pos.x, 210.f);

    bar->setTextureRect(Rect(0, 0, 50, 20));  // a loading bar at a quarter
    rt.frame();
    EXPECT_EQ(bar->getContentSize(), Size(50, 20));
    EXPECT_FLOAT_EQ(null().commands.at(0).vertices[5].pos.x, 60.f);
    // The picture is cropped, not squeezed: the right edge now reads u at 50 of 480 pixels, the
    // same scale as before.
    EXPECT_FLOAT_EQ(null().commands[0].vertices[5].u, 50 / 480.f);

    bar->setTextureRect(Rect(0, 0, 0, 20));
    rt.frame();
    EXPECT_TRUE(null().commands.empty());

    // The bar is still in the scene at zero width, so the empty list below covers both sprites.
    scene->addChild(Sprite::create());  // an empty sprite never draws
    rt.frame();
    EXPECT_TRUE(null().commands.empty());
}

TEST_F(SpriteTest, ColourAndOpacityReachTheVertices) {
    Sprite* s = Sprite::createWithTexture(sheet.get(), Rect(0, 0, 10, 10));
    s->setPosition(100, 100);
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(40);
    scene->addChild(s);
    rt.frame();
    const auto& cmd = null().commands.at(0);
    // Opacity goes into alpha alone. The colour stays 10, 20, 30 and is not scaled by 40/255,
    // which is what non-premultiplied blending expects.
    EXPECT_EQ(cmd.vertices[0].color, Color4B(10, 20, 30, 40));
    EXPECT_EQ(cmd.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    s->setBlendFunc(BlendFunc::ADDITIVE);
    rt.frame();
    EXPECT_EQ(null().commands.at(0).blend, BlendFunc::ADDITIVE);
    // An animation moving the sprite to another texture keeps the caller's blending.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    RefPtr<Texture2D> other(Texture2D::createWithPixels(4, 4, px.data()));
    s->setSpriteFrame(SpriteFrame::createWithTexture(other.get(), Rect(0, 0, 4, 4)));
    rt.frame();
    EXPECT_EQ(null().commands.at(0).texture, other.get());
    EXPECT_EQ(null().commands.at(0).blend, BlendFunc::ADDITIVE);
}

// The game's ball sprite has this shape: its own create over the protected
// init path, a position setter of its own, and dirty-flag hooks.
class Ball : public Sprite {
public:
    static Ball* create(const std::string& file, const Rect& rect) {
        Ball* b = new Ball();
        if (!b->initWithFile(file, rect)) {
            // Deleted directly because it has not been handed to the autorelease pool yet; after
            // autorelease() a delete would leave the pool with a dead pointer.
            delete b;
            return nullptr;
        }
        b->autorelease();
        return b;
    }
    static Ball* createWithTexture(Texture2D* t, const Rect& rect) {
        Ball* b = new Ball();
        b->initWithTexture(t, rect);
        b->autorelease();
        return b;
    }
    // Keeps the coordinates as given, then moves through the ordinary setter, so the dirty marking
    // below happens on this path too.
    virtual void setPositionSprite(float x, float y) {
        boardX = x;
        boardY = y;
        setPosition(x, y);
    }
    // Counts the marks and leaves out the clearing calls. The call to the base class is what
    // really changes the flag; without it isDirty() would not follow.
    void setDirty(bool dirty) override {
        if (dirty) ++markedDirty;
        Sprite::setDirty(dirty);
    }
    float boardX = 0, boardY = 0;
    int markedDirty = 0;
};

TEST_F(SpriteTest, SubclassPositionPathMarksDirtyOnceUntilDrawn) {
    EXPECT_EQ(Ball::create("pop/missing_sheet.png", Rect(0, 0, 80, 80)), nullptr);
    Ball* ball = Ball::createWithTexture(sheet.get(), Rect(0, 0, 80, 80));
    Ball* overlay = Ball::createWithTexture(sheet.get(), Rect(0, 400, 80, 80));
    ball->addChild(overlay);
    scene->addChild(ball);
    // Building the sprites and adding them may mark them too; this frame clears the flags, and the
    // counters are zeroed after it so that the counts below start from a clean state.
    rt.frame();
    EXPECT_FALSE(ball->isDirty());
    ball->markedDirty = overlay->markedDirty = 0;

    ball->setPositionSprite(100, 200);
    EXPECT_EQ(ball->getPosition(), Vec2(100, 200));
    EXPECT_EQ(ball->boardX, 100);
    EXPECT_TRUE(ball->isDirty());
    EXPECT_TRUE(overlay->isDirty());
    EXPECT_EQ(ball->markedDirty, 1);
    // The child was not moved itself, but its place on screen depends on the parent, so the mark
    // has to reach it.
    EXPECT_EQ(overlay->markedDirty, 1);

    // Already dirty: moving, turning or flipping again marks nothing twice.
    ball->setPositionSprite(110, 210);
    ball->setRotation(30);
    ball->setFlippedX(true);
    EXPECT_EQ(ball->markedDirty, 1);
    EXPECT_EQ(overlay->markedDirty, 1);
    // Only the marking is skipped while dirty; the new position is still stored.
    EXPECT_EQ(ball->boardY, 210);

    rt.frame();  // drawing clears the flags
    EXPECT_FALSE(ball->isDirty());
    EXPECT_FALSE(overlay->isDirty());
    ball->setScale(0.545f);
    // The flag was cleared by the frame, so this change counts again: 1 from the first move, none
    // from the three changes after it, 1 from here.
    EXPECT_EQ(ball->markedDirty, 2);
}

TEST_F(SpriteTest, BatchNodeDrawsItsSpritesInOneCommand) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheet.get());
    EXPECT_EQ(batch->getCapacity(), 29);
    // A capacity of 0 falls back to the default 29, while 5 is taken as asked.
    EXPECT_EQ(SpriteBatchNode::createWithTexture(sheet.get(), 0)->getCapacity(), 29);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(sheet.get(), 5)->getCapacity(), 5);
    batch->setTag(3);
    EXPECT_EQ(batch->getDescription(), "<SpriteBatchNode | tag = 3>");

    std::vector<Sprite*> balls;
    for (int i = 0; i < 40; ++i) {
        // i % 6 keeps the rectangle inside the sheet: the last column starts at 400 and ends at
        // 480.
        Sprite* s = Sprite::createWithTexture(sheet.get(), Rect(80.f * (i % 6), 0, 80, 80));
        // Steps of 10 give each sprite its own x, so a vertex tells which sprite it came from.
        s->setPosition(20.f + 10 * i, 400);
        batch->addChild(s, i == 7 ? -1 : 0);
        balls.push_back(s);
    }
    // Forty sprites exceed the default 29, so the batch must have grown while they were added. The
    // exact growth is left open.
    EXPECT_GE(batch->getCapacity(), 40);
    EXPECT_EQ(balls[0]->getBatchNode(), batch);
    scene->addChild(batch);
    batch->addChild(Node::create());  // only sprites belong in a batch
    EXPECT_EQ(batch->getChildrenCount(), 40u);
    EXPECT_TRUE(support::loggedLine(rt.log(), "Assert failed: SpriteBatchNode only supports Sprites as children"));

    rt.frame();
    ASSERT_EQ(null().commands.size(), 1u);
    const auto& cmd = null().commands[0];
    EXPECT_EQ(cmd.texture, sheet.get());
    ASSERT_EQ(cmd.vertices.size(), 40u * 6);
    // The z -1 sprite comes first, then the rest in insertion order.
    EXPECT_FLOAT_EQ(cmd.vertices[1].pos.x, 20.f + 70 - 40);
    // Vertex 7 is the bottom left corner of the second quad. Sprite 0 sits at x 20 and is 80 wide
    // around its centre, which gives -20; sprite 7, drawn before it, gives 90 - 40 = 50.
    EXPECT_FLOAT_EQ(cmd.vertices[6 + 1].pos.x, 20.f - 40);

    // The vector holds plain pointers that keep nothing alive, so balls[3] must not be used after
    // this.
    batch->removeChild(balls[3], true);
    EXPECT_EQ(balls[0]->getBatchNode(), batch);
    rt.frame();
    EXPECT_EQ(null().commands.at(0).vertices.size(), 39u * 6);
}

}  // namespace
