// Drawing: order by z and insertion, transforms through ancestors, culling,
// and the OpenGL backend rendering offscreen (pixels, batching, stencils).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Application.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Event.h"
#include "engine/GLRenderer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Layer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture.h"
#include "engine/Window.h"
#include "support/LogLines.h"

namespace {

using namespace engine;

Texture2D* solidTexture(int w, int h, Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::createWithPixels(w, h, px.data());
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        rt.director().runWithScene(scene);
    }
    NullRenderer& null() { return static_cast<NullRenderer&>(rt.renderer()); }
    std::vector<Texture2D*> drawnTextures() {
        std::vector<Texture2D*> out;
        for (const auto& c : null().commands)
            if (c.kind == NullRenderer::Command::Triangles) out.push_back(c.texture);
        return out;
    }
    Runtime rt{RuntimeConfig::forTests()};
    Scene* scene = nullptr;
};

TEST_F(DrawTest, OrderFollowsZThenInsertionDepthFirst) {
    // One texture per sprite, so the commands tell who was drawn.
    std::vector<Texture2D*> t;
    for (int i = 0; i < 6; ++i) t.push_back(solidTexture(4, 4, Color4B(10 * i, 0, 0, 255)));
    Sprite* a = Sprite::createWithTexture(t[0]);
    Sprite* b = Sprite::createWithTexture(t[1]);
    Sprite* c = Sprite::createWithTexture(t[2]);
    Sprite* d = Sprite::createWithTexture(t[3]);
    Sprite* under = Sprite::createWithTexture(t[4]);  // child of a with negative z
    Sprite* over = Sprite::createWithTexture(t[5]);   // child of a with z 0
    for (Sprite* s : {a, b, c, d, under, over}) s->setPosition(100, 100);
    scene->addChild(a, 1);
    scene->addChild(b, -1);
    scene->addChild(c, 0);
    scene->addChild(d, 1);  // same z as a, added later: drawn after a
    a->addChild(over, 0);
    a->addChild(under, -2);
    rt.frame();
    std::vector<Texture2D*> expect = {t[1], t[2], t[4], t[0], t[5], t[3]};
    EXPECT_EQ(drawnTextures(), expect);

    // A z change re-sorts; equal z keeps insertion order.
    b->setLocalZOrder(5);
    rt.frame();
    expect = {t[2], t[4], t[0], t[5], t[3], t[1]};
    EXPECT_EQ(drawnTextures(), expect);
}

// World positions of the quad corners as drawn (tl, bl, tr, tr, bl, br).
void expectCorners(const NullRenderer::Command& cmd, Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
    ASSERT_EQ(cmd.vertices.size(), 6u);
    auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(cmd.vertices[0].pos, tl)) << cmd.vertices[0].pos.x << "," << cmd.vertices[0].pos.y;
    EXPECT_TRUE(near(cmd.vertices[1].pos, bl)) << cmd.vertices[1].pos.x << "," << cmd.vertices[1].pos.y;
    EXPECT_TRUE(near(cmd.vertices[2].pos, tr)) << cmd.vertices[2].pos.x << "," << cmd.vertices[2].pos.y;
    EXPECT_TRUE(near(cmd.vertices[5].pos, br)) << cmd.vertices[5].pos.x << "," << cmd.vertices[5].pos.y;
}

TEST_F(DrawTest, QuadsCarryTheWholeTransformOfEveryAncestor) {
    RefPtr<Texture2D> tex(solidTexture(10, 20, Color4B(255, 255, 255, 255)));
    struct Case {
        const char* name;
        float parentRotation, parentScale;
        float childScaleX, childScaleY, childRotation, childSkewX;
        Vec2 bl, br, tl, tr;
    };
    // Parent at (200, 300), anchor irrelevant (a plain node); child sprite
    // 10 x 20 with its centre anchor at (10, 0) in the parent.
    const Case cases[] = {
        {"plain", 0, 1, 1, 1, 0, 0, {205, 290}, {215, 290}, {205, 310}, {215, 310}},
        // The parent turns 90 degrees clockwise: (x, y) -> (y, -x).
        {"parent rotated", 90, 1, 1, 1, 0, 0, {190, 295}, {190, 285}, {210, 295}, {210, 285}},
        // Parent scaled 2, child scaled (3, 0.5): child centre at (220, 300).
        {"scales multiply", 0, 2, 3, 0.5f, 0, 0, {190, 290}, {250, 290}, {190, 310}, {250, 310}},
        // Child skewed 45 degrees in x: x moves by y about the anchor.
        {"child skewed", 0, 1, 1, 1, 0, 45, {195, 290}, {205, 290}, {215, 310}, {225, 310}},
        // Child turned 90 clockwise inside the parent turned 90: 180 in all.
        {"rotations add", 90, 1, 1, 1, 90, 0, {205, 300}, {195, 300}, {205, 280}, {195, 280}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* parent = Node::create();
        parent->setPosition(200, 300);
        parent->setRotation(k.parentRotation);
        parent->setScale(k.parentScale);
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(10, 0);
        s->setScale(k.childScaleX, k.childScaleY);
        s->setRotation(k.childRotation);
        s->setSkewX(k.childSkewX);
        parent->addChild(s);
        scene->addChild(parent);
        rt.frame();
        ASSERT_EQ(null().commands.size(), 1u);
        expectCorners(null().commands[0], k.bl, k.br, k.tl, k.tr);
        parent->removeFromParent();
    }
}

TEST_F(DrawTest, QuadsWhollyOutsideTheScreenAreCulled) {
    RefPtr<Texture2D> tex(solidTexture(40, 40, Color4B(255, 255, 255, 255)));
    struct Case {
        Vec2 pos;
        bool drawn;
    };
    const Case cases[] = {{{240, 400}, true},  {{-19, 400}, true},  {{-21, 400}, false}, {{499, 400}, true},
                          {{501, 400}, false}, {{240, -21}, false}, {{240, 821}, false}, {{240, 819}, true}};
    for (const Case& k : cases) {
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(k.pos);
        scene->addChild(s);
        rt.frame();
        EXPECT_EQ(null().commands.size(), k.drawn ? 1u : 0u) << k.pos.x << "," << k.pos.y;
        s->removeFromParent();
    }
    // A quad rotated back into view is drawn: the test uses the transformed corners.
    Sprite* s = Sprite::createWithTexture(solidTexture(200, 10, Color4B(255, 255, 255, 255)));
    s->setPosition(-60, 400);  // reaches x = 40 when lying flat
    scene->addChild(s);
    rt.frame();
    EXPECT_EQ(null().commands.size(), 1u);
    s->setRotation(90);  // now a thin upright bar at x = -60
    rt.frame();
    EXPECT_EQ(null().commands.size(), 0u);
}

// Nodes that cannot change a pixel issue no draw command at all; the same
// nodes in sight and with some opacity do.
TEST_F(DrawTest, TransparentOffScreenAndEmptyNodesIssueNoDrawCommand) {
    RefPtr<Texture2D> tex(solidTexture(40, 40, Color4B(255, 255, 255, 255)));
    struct Case {
        const char* what;
        std::function<Node*()> make;
        bool drawn;
    };
    auto sprite = [&](uint8_t opacity, Vec2 pos, const BlendFunc& blend) {
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(pos);
        s->setOpacity(opacity);
        s->setBlendFunc(blend);
        return s;
    };
    const BlendFunc straight = BlendFunc::ALPHA_NON_PREMULTIPLIED, additive = BlendFunc::ADDITIVE;
    const BlendFunc addColour{blend::ONE, blend::ONE};
    const Vec2 mid(240, 400), away(-300, 400);
    const Case cases[] = {
        {"sprite", [&] { return sprite(255, mid, straight); }, true},
        {"faint sprite", [&] { return sprite(1, mid, straight); }, true},
        {"transparent sprite", [&] { return sprite(0, mid, straight); }, false},
        {"transparent additive glow", [&] { return sprite(0, mid, additive); }, false},
        {"transparent sprite adding its colour", [&] { return sprite(0, mid, addColour); }, true},
        {"sprite off screen", [&] { return sprite(255, away, straight); }, false},
        {"sprite of no size",
         [&] {
             Sprite* s = sprite(255, mid, straight);
             s->setScaleX(0.f);
             return s;
         },
         false},
        {"transparent parent",
         [&] {
             Node* parent = Node::create();
             parent->setCascadeOpacityEnabled(true);
             parent->addChild(sprite(255, mid, straight));
             parent->setOpacity(0);
             return parent;
         },
         false},
        {"dim layer", [&] { return LayerColor::create(Color4B(0, 0, 0, 127)); }, true},
        {"transparent dim layer", [&] { return LayerColor::create(Color4B(0, 0, 0, 0)); }, false},
        {"dim layer off screen",
         [&] {
             LayerColor* l = LayerColor::create(Color4B(0, 0, 0, 127), 100, 100);
             l->setPosition(600, 0);
             return l;
         },
         false},
        {"transparent dots",
         [&] {
             DrawNode* d = DrawNode::create();
             d->drawDot(mid, 20, Color4F(1, 1, 1, 0));
             return d;
         },
         false},
        {"transparent batch member",
         [&] {
             SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex.get());
             Sprite* s = Sprite::createWithTexture(tex.get());
             s->setPosition(mid);
             s->setOpacity(0);
             batch->addChild(s);
             return batch;
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Node* n = k.make();
        scene->addChild(n);
        rt.frame();
        EXPECT_EQ(drawnTextures().size(), k.drawn ? 1u : 0u);
        n->removeFromParent();
    }
}

// In a stencil mask with an alpha threshold of 1 every primitive counts, so
// a transparent mask is still drawn there.
TEST_F(DrawTest, ATransparentStencilIsStillDrawnIntoTheMask) {
    RefPtr<Texture2D> tex(solidTexture(40, 40, Color4B(255, 255, 255, 255)));
    Sprite* stencil = Sprite::createWithTexture(tex.get());
    stencil->setPosition(240, 400);
    stencil->setOpacity(0);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(1.f);
    Sprite* content = Sprite::createWithTexture(tex.get());
    content->setPosition(240, 400);
    content->setOpacity(0);
    clip->addChild(content);
    scene->addChild(clip);
    rt.frame();
    EXPECT_EQ(drawnTextures().size(), 1u);  // the mask, not the transparent content
    ASSERT_GE(null().commands.size(), 2u);
    EXPECT_EQ(null().commands[0].kind, NullRenderer::Command::StencilPush);
    EXPECT_EQ(null().commands[1].kind, NullRenderer::Command::Triangles);
}

// --- OpenGL offscreen ------------------------------------------------------------

class OffscreenTest : public ::testing::Test {
protected:
    static RuntimeConfig offscreen() {
        RuntimeConfig c = RuntimeConfig::forTests();
        c.renderer = RendererKind::OpenGLOffscreen;
        return c;
    }
    void SetUp() override {
        gl = dynamic_cast<GLRenderer*>(&rt.renderer());
        ASSERT_NE(gl, nullptr) << "no offscreen OpenGL";
        scene = Scene::create();
        rt.director().runWithScene(scene);
    }
    Color4B pixel(int x, int yFromTop) {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        EXPECT_TRUE(gl->readPixels(w, h, px));
        EXPECT_EQ(w, 480);
        EXPECT_EQ(h, 800);
        const uint8_t* p = &px[(static_cast<size_t>(yFromTop) * w + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    Sprite* box(Texture2D* t, float x, float y, float w, float h) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, y);
        s->setScale(w / t->getPixelsWide(), h / t->getPixelsHigh());
        return s;
    }
    Runtime rt{offscreen()};
    GLRenderer* gl = nullptr;
    Scene* scene = nullptr;
};

TEST_F(OffscreenTest, RedQuadOverBlueBackgroundLandsWhereDesignUnitsSay) {
    scene->addChild(box(solidTexture(8, 8, Color4B(0, 0, 255, 255)), 0, 0, 480, 800));
    // Red from x 100..200 and y 600..700 (design units, origin bottom left).
    scene->addChild(box(solidTexture(8, 8, Color4B(255, 0, 0, 255)), 100, 600, 100, 100));
    rt.frame();
    EXPECT_EQ(pixel(150, 150), Color4B(255, 0, 0, 255));  // y 650 from the bottom
    EXPECT_EQ(pixel(50, 150), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(150, 300), Color4B(0, 0, 255, 255));  // y 500: below the red
    EXPECT_EQ(pixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(479, 799), Color4B(0, 0, 255, 255));
}

TEST_F(OffscreenTest, OpacityBlendsStraightAlpha) {
    scene->addChild(box(solidTexture(4, 4, Color4B(0, 0, 255, 255)), 0, 0, 480, 800));
    Sprite* red = box(solidTexture(4, 4, Color4B(255, 0, 0, 255)), 0, 0, 480, 800);
    red->setOpacity(128);
    scene->addChild(red);
    rt.frame();
    Color4B c = pixel(240, 400);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 127, 2);
}

// Pictures larger than 256 texels a side keep a GL texture of their own
// (smaller ones share pages, and draws of a page go in one call).
TEST_F(OffscreenTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    RefPtr<Texture2D> one(solidTexture(300, 2, Color4B(255, 255, 255, 255)));
    RefPtr<Texture2D> other(solidTexture(300, 2, Color4B(255, 0, 255, 255)));
    gl->setPartialRedraw(false);  // counts the calls of whole frames
    for (int i = 0; i < 50; ++i) scene->addChild(box(one.get(), 4.f * i, 10, 4, 4));
    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 1);
    for (int i = 0; i < 50; ++i) scene->addChild(box(i % 2 ? one.get() : other.get(), 4.f * i, 30, 4, 4));
    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 51);  // one run, then a call per change of texture
}

// A frame is drawn only where it differs from the frame before, and the
// picture is the one a whole redraw gives: after every change below (a
// move, a removal from the middle of the order, new pixels of a texture,
// a clip coming and going, content moving inside the clip, another clear
// colour) the frame equals the same frame drawn whole.
TEST_F(OffscreenTest, PartialRedrawGivesTheWholeFramesPicture) {
    auto frame = [&] {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        EXPECT_TRUE(gl->readPixels(w, h, px));
        return px;
    };
    auto sameAsWholeRedraw = [&](const char* step) {
        rt.frame();
        const int calls = gl->drawCallsLastFrame();
        std::vector<uint8_t> partial = frame();
        gl->setPartialRedraw(false);
        rt.frame();
        EXPECT_TRUE(frame() == partial) << step;
        gl->setPartialRedraw(true);
        return calls;
    };
    RefPtr<Texture2D> ground(solidTexture(8, 8, Color4B(0, 0, 255, 255)));
    RefPtr<Texture2D> red(solidTexture(8, 8, Color4B(255, 0, 0, 255)));
    RefPtr<Texture2D> green(solidTexture(8, 8, Color4B(0, 255, 0, 160)));
    scene->addChild(box(ground.get(), 0, 0, 480, 800));
    std::vector<Sprite*> s;
    for (int i = 0; i < 6; ++i) {
        s.push_back(box(i % 2 ? red.get() : green.get(), 30.f + 60.f * i, 100.f + 90.f * i, 70, 70));
        s.back()->setRotation(10.f * i);
        scene->addChild(s.back());
    }
    sameAsWholeRedraw("first frame");

    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 0) << "nothing changed, nothing drawn";

    s[2]->setPosition(s[2]->getPosition() + Vec2(13.5f, -7.25f));
    EXPECT_GT(sameAsWholeRedraw("move"), 0);
    s[3]->removeFromParent();
    sameAsWholeRedraw("removal from the middle");
    std::vector<uint8_t> yellow(8 * 8 * 4, 255);
    for (size_t i = 2; i < yellow.size(); i += 4) yellow[i] = 0;
    red->updatePixels(8, 8, yellow.data());
    sameAsWholeRedraw("new pixels");

    Sprite* mask = box(red.get(), 200, 300, 120, 120);
    ClippingNode* clip = ClippingNode::create(mask);
    Sprite* inside = box(green.get(), 150, 250, 200, 200);
    clip->addChild(inside);
    scene->addChild(clip);
    sameAsWholeRedraw("clip added");
    inside->setPosition(170, 280);
    sameAsWholeRedraw("content moved inside the clip");
    clip->removeFromParent();
    sameAsWholeRedraw("clip removed");

    gl->setClearColor(Color4B(20, 30, 40, 255));
    s[0]->removeFromParent();
    scene->getChildren().front()->removeFromParent();  // the ground: the clear colour shows
    sameAsWholeRedraw("clear colour");
}

// Draws of two textures in turn that do not overlap are gathered into one
// call per texture; where they overlap the order (and so the picture) stays.
TEST_F(OffscreenTest, DrawsThatDoNotOverlapShareTheirTexturesCall) {
    RefPtr<Texture2D> red(solidTexture(300, 2, Color4B(255, 0, 0, 255)));
    RefPtr<Texture2D> blue(solidTexture(300, 2, Color4B(0, 0, 255, 255)));
    for (int i = 0; i < 40; ++i) scene->addChild(box(i % 2 ? red.get() : blue.get(), 10.f * i, 10, 6, 6));
    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 2);
    EXPECT_EQ(pixel(3, 786), Color4B(0, 0, 255, 255));   // box 0
    EXPECT_EQ(pixel(13, 786), Color4B(255, 0, 0, 255));  // box 1

    // Overlapping in turn: red, blue over it, red over that.
    scene->removeAllChildren();
    scene->addChild(box(red.get(), 100, 100, 100, 100));
    scene->addChild(box(blue.get(), 150, 100, 100, 100));
    scene->addChild(box(red.get(), 200, 100, 100, 100));
    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 3);
    EXPECT_EQ(pixel(120, 650), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(170, 650), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(220, 650), Color4B(255, 0, 0, 255));
}

// Small pictures share a page: overlapping draws of several of them in
// turn go in one call, in their order. A picture's edge, filtered, shows
// only its own texels (not those of the picture beside it in the page).
TEST_F(OffscreenTest, SmallPicturesDrawnInTurnShareAPageAndKeepTheirOrderAndEdges) {
    RefPtr<Texture2D> red(solidTexture(8, 8, Color4B(255, 0, 0, 255)));
    RefPtr<Texture2D> white(solidTexture(8, 8, Color4B(255, 255, 255, 255)));
    RefPtr<Texture2D> blue(solidTexture(6, 9, Color4B(0, 0, 255, 255)));
    scene->addChild(box(red.get(), 100, 100, 100, 100));
    scene->addChild(box(blue.get(), 150, 100, 100, 100));
    scene->addChild(box(red.get(), 200, 100, 100, 100));
    Sprite* spun = box(white.get(), 300, 300, 100, 100);
    spun->setRotation(30);
    scene->addChild(spun);
    scene->addChild(box(red.get(), 20, 400, 160, 160));  // scaled 20 times
    rt.frame();
    EXPECT_EQ(gl->drawCallsLastFrame(), 1);
    EXPECT_EQ(pixel(120, 650), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(170, 650), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixel(220, 650), Color4B(255, 0, 0, 255));
    for (int d = 0; d < 160; d += 3) {
        SCOPED_TRACE(d);
        ASSERT_EQ(pixel(20, 240 + d), Color4B(255, 0, 0, 255));   // left edge
        ASSERT_EQ(pixel(179, 240 + d), Color4B(255, 0, 0, 255));  // right edge
        ASSERT_EQ(pixel(20 + d, 240), Color4B(255, 0, 0, 255));   // top edge
        ASSERT_EQ(pixel(20 + d, 399), Color4B(255, 0, 0, 255));   // bottom edge
    }
}

// A page entry follows its picture: new pixels of the same size are drawn
// where they were, a new size takes a new place, and texture coordinates
// beyond the picture (which would reach its neighbours in a page) are drawn
// from a texture of its own, clamped at the edge.
TEST_F(OffscreenTest, PagedPicturesFollowTheirChangesAndDrawsBeyondTheirEdgesStayClamped) {
    RefPtr<Texture2D> neighbour(solidTexture(8, 8, Color4B(255, 255, 255, 255)));
    RefPtr<Texture2D> changing(solidTexture(8, 8, Color4B(255, 0, 0, 255)));
    scene->addChild(box(neighbour.get(), 0, 0, 50, 50));
    scene->addChild(box(changing.get(), 100, 100, 100, 100));
    rt.frame();
    EXPECT_EQ(pixel(150, 650), Color4B(255, 0, 0, 255));
    struct Change {
        int w, h;
        Color4B colour;
    };
    const Change changes[] = {{8, 8, Color4B(0, 255, 0, 255)},
                              {20, 3, Color4B(0, 0, 255, 255)},
                              {300, 4, Color4B(255, 255, 0, 255)},
                              {5, 5, Color4B(0, 255, 255, 255)}};
    for (const Change& c : changes) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::vector<uint8_t> px(static_cast<size_t>(c.w) * c.h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.colour.r;
            px[i + 1] = c.colour.g;
            px[i + 2] = c.colour.b;
            px[i + 3] = 255;
        }
        changing->updatePixels(c.w, c.h, px.data());
        rt.frame();
        EXPECT_EQ(pixel(150, 650), c.colour);
        EXPECT_EQ(pixel(101, 699), c.colour);
        EXPECT_EQ(pixel(25, 775), Color4B(255, 255, 255, 255));
    }

    // Red on the left half, blue on the right; u runs from 0 to 2 over the quad.
    std::vector<uint8_t> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const bool right = (i / 4) % 8 >= 4;
        px[i] = right ? 0 : 255;
        px[i + 2] = right ? 255 : 0;
        px[i + 3] = 255;
    }
    RefPtr<Texture2D> halves(Texture2D::createWithPixels(8, 8, px.data()));
    gl->beginFrame();
    box(neighbour.get(), 300, 300, 20, 20)->visit(*gl, AffineTransform::IDENTITY);  // puts white in the page
    std::vector<V2F_C4B_T2F> quad(4);
    const float xs[] = {0, 0, 200, 200}, ys[] = {200, 0, 200, 0}, us[] = {0, 0, 2, 2}, vs[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        quad[static_cast<size_t>(i)].pos = Vec2(xs[i], ys[i]);
        quad[static_cast<size_t>(i)].color = Color4B(255, 255, 255, 255);
        quad[static_cast<size_t>(i)].u = us[i];
        quad[static_cast<size_t>(i)].v = vs[i];
    }
    gl->drawTriangles(halves.get(), BlendFunc::ALPHA_NON_PREMULTIPLIED, PrimitiveMode::TriangleStrip, quad);
    gl->endFrame();
    EXPECT_EQ(pixel(10, 700), Color4B(255, 0, 0, 255));
    for (int x = 60; x < 200; x += 7) ASSERT_EQ(pixel(x, 700), Color4B(0, 0, 255, 255)) << x;
}

// A picture drawn texel for pixel comes out exactly, however it is drawn
// (plain or tinted white); moved by half a pixel, or tinted, it is still
// filtered and multiplied as before.
TEST_F(OffscreenTest, TexelsDrawnOneToOneComeOutExactlyAndOtherDrawsStayFiltered) {
    // Columns alternate black and white; rows alternate in red.
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 16 + x) * 4];
            p[0] = y % 2 ? 255 : 0;
            p[1] = p[2] = x % 2 ? 255 : 0;
            p[3] = 255;
        }
    RefPtr<Texture2D> stripes(Texture2D::createWithPixels(16, 16, px.data()));
    scene->addChild(box(stripes.get(), 100, 500, 16, 16));     // 1:1
    scene->addChild(box(stripes.get(), 200.5f, 500, 16, 16));  // half a pixel off
    Sprite* tinted = box(stripes.get(), 300, 500, 16, 16);
    tinted->setColor(Color3B(255, 0, 255));
    scene->addChild(tinted);
    rt.frame();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * 16 + x) * 4];
            ASSERT_EQ(pixel(100 + x, 284 + y), Color4B(p[0], p[1], p[2], 255)) << x << "," << y;
            ASSERT_EQ(pixel(300 + x, 284 + y), Color4B(p[0], 0, p[2], 255)) << x << "," << y;
        }
    // Half a pixel off, every inner pixel is half of two neighbouring columns.
    const Color4B mid = pixel(205, 290);
    EXPECT_NEAR(mid.g, 128, 2);
    EXPECT_NEAR(mid.b, 128, 2);
}

TEST_F(OffscreenTest, StencilKeepsContentInsideOrOutsideTheMask) {
    // Mask: a 200 x 200 box at (100, 100) whose left half is transparent.
    // (8 texels, so that filtering blurs only the middle.)
    std::vector<uint8_t> px(4 * 8, 255);
    for (int i = 0; i < 4; ++i) px[4 * i + 3] = 0;
    RefPtr<Texture2D> halves(Texture2D::createWithPixels(8, 1, px.data()));
    RefPtr<Texture2D> green(solidTexture(4, 4, Color4B(0, 255, 0, 255)));
    struct Case {
        float threshold;
        bool inverted;
        bool leftHalf, rightHalf, outside;  // green drawn there?
    };
    const Case cases[] = {
        {1.f, false, true, true, false},    // whole mask primitive counts
        {0.5f, false, false, true, false},  // the transparent half does not
        {0.f, false, false, true, false},
        {0.5f, true, true, false, true},  // inverted: everywhere but the opaque half
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.threshold << (k.inverted ? " inverted" : ""));
        gl->beginFrame();
        Renderer& r = *gl;
        r.pushStencil(k.threshold, k.inverted);
        Sprite* mask = box(halves.get(), 100, 100, 200, 200);
        mask->retain();
        mask->visit(r, AffineTransform::IDENTITY);
        r.endStencilMask();
        Sprite* fill = box(green.get(), 0, 0, 480, 800);
        fill->retain();
        fill->visit(r, AffineTransform::IDENTITY);
        r.popStencil();
        r.endFrame();
        // Rows from the top: design y 200 is row 600.
        EXPECT_EQ(pixel(150, 600).g == 255, k.leftHalf);
        EXPECT_EQ(pixel(250, 600).g == 255, k.rightHalf);
        EXPECT_EQ(pixel(400, 100).g == 255, k.outside);
        mask->release();
        fill->release();
    }
}

TEST_F(OffscreenTest, NestedStencilsIntersectAndPopBackToTheOuterOne) {
    RefPtr<Texture2D> white(solidTexture(4, 4, Color4B(255, 255, 255, 255)));
    RefPtr<Texture2D> green(solidTexture(4, 4, Color4B(0, 255, 0, 255)));
    RefPtr<Texture2D> red(solidTexture(4, 4, Color4B(255, 0, 0, 255)));
    auto draw = [&](Texture2D* t, float x, float y, float w, float h) {
        RefPtr<Sprite> s(box(t, x, y, w, h));
        s->visit(*gl, AffineTransform::IDENTITY);
    };
    gl->beginFrame();
    gl->pushStencil(1.f, false);
    draw(white.get(), 0, 0, 240, 800);  // outer: the left half
    gl->endStencilMask();
    gl->pushStencil(1.f, false);
    draw(white.get(), 0, 0, 480, 400);  // inner: the bottom half
    gl->endStencilMask();
    draw(green.get(), 0, 0, 480, 800);  // only the bottom-left quarter
    gl->popStencil();
    draw(red.get(), 0, 600, 480, 200);  // back to the outer mask: top-left only
    gl->popStencil();
    gl->endFrame();
    EXPECT_EQ(pixel(100, 700), Color4B(0, 255, 0, 255));  // bottom left
    EXPECT_EQ(pixel(300, 700), Color4B(0, 0, 0, 255));    // bottom right
    EXPECT_EQ(pixel(100, 300), Color4B(0, 0, 0, 255));    // top left, below the red band
    EXPECT_EQ(pixel(100, 100), Color4B(255, 0, 0, 255));  // the red band, left
    EXPECT_EQ(pixel(300, 100), Color4B(0, 0, 0, 255));    // the red band, right: clipped
}

TEST(CreateRenderer, EachKindGetsItsBackendAndAWindowlessMachineFallsBackOffscreen) {
    Runtime plain(RuntimeConfig::forTests());
    EXPECT_NE(dynamic_cast<NullRenderer*>(&plain.renderer()), nullptr);
    EXPECT_EQ(activeWindow(), nullptr);

    // SDL's dummy video driver has no OpenGL windows: the game still draws, offscreen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RuntimeConfig c = RuntimeConfig::forTests();
    c.renderer = RendererKind::OpenGLWindow;
    Runtime windowed(c);
    auto* gl = dynamic_cast<GLRenderer*>(&windowed.renderer());
    ASSERT_NE(gl, nullptr);
    EXPECT_TRUE(gl->isOffscreen());
    EXPECT_EQ(activeWindow(), nullptr);
    EXPECT_TRUE(support::loggedLine(windowed.log(), "Renderer: no window with OpenGL; drawing offscreen instead"));
}

// A window too large for the screen's usable area opens at the largest size
// of the game's 3:5 aspect that fits; one that fits keeps its size.
TEST(WindowSize, ATooLargeWindowShrinksToTheLargest3By5SizeThatFits) {
    const struct {
        int areaW, areaH, w, h;
    } cases[] = {
        {1920, 1050, 480, 800}, {480, 800, 480, 800},  {1366, 738, 441, 735}, {1024, 600, 360, 600},
        {800, 450, 270, 450},   {400, 2000, 399, 665}, {0, 0, 480, 800},  // no area known: as asked
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        Window::fitToArea(480, 800, c.areaW, c.areaH, w, h);
        EXPECT_EQ(w, c.w) << c.areaW << " x " << c.areaH;
        EXPECT_EQ(h, c.h) << c.areaW << " x " << c.areaH;
    }
}

// Window events become queued input: the mouse is touch 0 mapped through the
// exact-fit view of the current window size; fingers keep their ids.
TEST(WindowEvents, MouseFingersAndKeysReachTheInputQueue) {
    Runtime rt(RuntimeConfig::forTests());
    rt.director().runWithScene(Scene::create());
    std::vector<int> keys;
    auto* kb = EventListenerKeyboard::create();
    kb->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.push_back(static_cast<int>(code)); };
    rt.events().addEventListenerWithFixedPriority(kb, 1);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 240;  // a 960 x 1600 window: twice the design size
    e.button.y = 400;
    Window::handleEvent(e, 960, 1600);
    rt.frame();
    auto down = rt.input().touchesDown();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0]->getLocation(), Vec2(120, 600));

    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;  // motion without the button held is no touch
    e.motion.x = 10;
    e.motion.y = 10;
    Window::handleEvent(e, 960, 1600);
    EXPECT_EQ(rt.input().pendingCount(), 0u);
    e.motion.state = SDL_BUTTON_LMASK;
    Window::handleEvent(e, 960, 1600);
    EXPECT_EQ(rt.input().pendingCount(), 1u);

    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Window::handleEvent(e, 960, 1600);
    rt.frame();
    down = rt.input().touchesDown();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0]->getLocation(), Vec2(5, 795));
    EXPECT_EQ(down[1]->getLocation(), Vec2(240, 600));

    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE, SDLK_a}) {
        e = SDL_Event{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        Window::handleEvent(e, 960, 1600);
    }
    rt.frame();
    EXPECT_EQ(keys, (std::vector<int>{6, 6, 7}));

    EXPECT_FALSE(rt.director().isEnded());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    Window::handleEvent(e, 960, 1600);
    EXPECT_TRUE(rt.director().isEnded());
}

TEST(WindowEvents, MinimiseAndRestoreAreTheBackgroundAndForegroundHooks) {
    Runtime rt(RuntimeConfig::forTests());
    struct App : engine::Application {
        bool applicationDidFinishLaunching() override {
            engine::rt().director().runWithScene(Scene::create());
            return true;
        }
    } app;
    ASSERT_TRUE(app.run());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Window::handleEvent(e, 480, 800);
    EXPECT_FALSE(rt.director().isAnimating());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Window::handleEvent(e, 480, 800);
    EXPECT_TRUE(rt.director().isAnimating());
}

}  // namespace
