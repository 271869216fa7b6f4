// Node: transforms and anchor rules, bounding box, coordinate conversion,
// cascading opacity and colour, children and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

::testing::AssertionResult near(const Vec2& got, const Vec2& want) {
    // Each axis may be off by less than a thousandth, since turning and scaling in floats rarely
    // gives exact numbers. A NaN fails both comparisons and so counts as a mismatch. The failure
    // message shows both points, which a plain bool would not.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") != (" << want.x << ", " << want.y
                                         << ")";
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, AnchorIsIgnoredForPositionOnlyByLayersScenesAndMenus) {
    struct Case {
        const char* kind;
        Node* node;
        bool ignores;
    };
    // A new node class belongs in this table with its default. A wrong default shifts the node by
    // its anchor offset, here half its size.
    const Case cases[] = {
        {"Node", Node::create(), false},
        {"Sprite", Sprite::create(), false},
        {"Scene", Scene::create(), true},
        {"Layer", Layer::create(), true},
        {"LayerColor", LayerColor::create(Color4B(0, 0, 0, 127)), true},
        {"Menu", Menu::create(), true},
        {"LabelAtlas", LabelAtlas::create("12", "missing/digits.png", 10, 20, '0'), false},
        {"Label", Label::createWithSystemFont("12", "Arial", 20), false},
        {"ClippingNode", ClippingNode::create(), false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.kind;
        EXPECT_EQ(c.node->isIgnoreAnchorPointForPosition(), c.ignores) << c.kind;
        c.node->setContentSize(Size(100, 50));
        // The anchor lies at (50, 25) inside the node. A node that honours it has its origin at
        // (200 - 50, 300 - 25) = (150, 275); one that ignores it has its origin on the position
        // itself.
        c.node->setAnchorPoint(Vec2(0.5f, 0.5f));
        c.node->setPosition(200, 300);
        // Where the node's own origin lands in its parent.
        Vec2 origin = c.node->getNodeToParentTransform().apply(Vec2(0, 0));
        EXPECT_TRUE(near(origin, c.ignores ? Vec2(200, 300) : Vec2(150, 275))) << c.kind;
        // The per-node switch turns the rule the other way (the pop-up panel
        // is a layer placed by its centre).
        c.node->setIgnoreAnchorPointForPosition(!c.ignores);
        origin = c.node->getNodeToParentTransform().apply(Vec2(0, 0));
        EXPECT_TRUE(near(origin, c.ignores ? Vec2(150, 275) : Vec2(200, 300))) << c.kind << " switched";
    }
}

TEST_F(NodeTest, TransformTranslatesThenTurnsAndScalesAboutTheAnchor) {
    // A 100 x 50 node with its anchor in the middle, at (200, 300).
    struct Case {
        const char* what;
        bool ignoreAnchor;
        float rotation, scaleX, scaleY, skewX;
        Vec2 local, parent;
    };
    // Offsets are measured from the anchor at local (50, 25). Clockwise by 90 turns the offset
    // (50, 0) into (0, -50), giving (200, 250). Scaling by 2 and 3 makes (50, 25) into (100, 75),
    // giving (300, 375). Skewing by 45 moves a point 25 above the anchor 25 to the right. With the
    // anchor ignored the pivot sits at (250, 325), so doubling takes the origin's offset (-50,
    // -25) to (-100, -50), which lands on (150, 275).
    const Case cases[] = {
        {"plain: corner", false, 0, 1, 1, 0, {0, 0}, {150, 275}},
        {"plain: anchor on the position", false, 0, 1, 1, 0, {50, 25}, {200, 300}},
        {"rotation is clockwise", false, 90, 1, 1, 0, {100, 25}, {200, 250}},
        {"rotation -90 is counter-clockwise", false, -90, 1, 1, 0, {100, 25}, {200, 350}},
        {"scale about the anchor", false, 0, 2, 3, 0, {100, 50}, {300, 375}},
        {"skew x shears along x by y", false, 0, 1, 1, 45, {50, 50}, {225, 325}},
        {"ignored anchor: origin on the position", true, 0, 1, 1, 0, {0, 0}, {200, 300}},
        {"ignored anchor: still the scale pivot", true, 0, 2, 2, 0, {0, 0}, {150, 275}},
        {"ignored anchor: still the rotation pivot", true, 90, 1, 1, 0, {100, 25}, {250, 275}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(200, 300);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setRotation(c.rotation);
        n->setScale(c.scaleX, c.scaleY);
        n->setSkewX(c.skewX);
        Vec2 got = n->getNodeToParentTransform().apply(c.local);
        EXPECT_TRUE(near(got, c.parent)) << c.what;
        // The inverse has to lead back to the local point. This works for the whole table because
        // no case has a scale of 0, which could not be inverted.
        EXPECT_TRUE(near(n->getParentToNodeTransform().apply(c.parent), c.local)) << c.what;
    }
}

TEST_F(NodeTest, WorldConversionsFollowTheWholeChain) {
    Scene* scene = runEmptyScene();
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(180);
    parent->addChild(child);

    // Child's anchor sits at parent (10, 10), which is world (120, 120).
    EXPECT_TRUE(near(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 120)));
    // The AR variants measure from the anchor instead of the lower left corner, so their (0, 0) is
    // the same spot as (10, 5) above.
    EXPECT_TRUE(near(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 120)));
    // Turned half round and doubled: the child's right edge points left.
    EXPECT_TRUE(near(child->convertToWorldSpace(Vec2(20, 5)), Vec2(100, 120)));
    // Going back, world (100, 120) is (0, 10) in the parent, which is (-10, 0) from the child's
    // anchor. Undoing the half turn gives (10, 0), the AR answer, and adding the anchor's (10, 5)
    // gives (20, 5).
    EXPECT_TRUE(near(child->convertToNodeSpace(Vec2(100, 120)), Vec2(20, 5)));
    EXPECT_TRUE(near(child->convertToNodeSpaceAR(Vec2(100, 120)), Vec2(10, 0)));
    EXPECT_TRUE(near(parent->convertToNodeSpace(Vec2(120, 120)), Vec2(10, 10)));
}

TEST_F(NodeTest, BoundingBoxIsTheTransformedContentInTheParent) {
    struct Case {
        float rotation, scale;
        Rect box;
    };
    // A quarter turn swaps width and height about the anchor: the box starts at (200 - 25, 300 -
    // 50) = (175, 250). Half scale gives 50 x 25 starting at (175, 287.5). At scale 0 the box
    // shrinks to the position itself, without size.
    for (const Case& c : {Case{0, 1, Rect(150, 275, 100, 50)}, Case{90, 1, Rect(175, 250, 50, 100)},
                          Case{0, 0.5f, Rect(175, 287.5f, 50, 25)}, Case{0, 0, Rect(200, 300, 0, 0)}}) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(200, 300);
        n->setRotation(c.rotation);
        n->setScale(c.scale);
        Rect b = n->getBoundingBox();
        EXPECT_TRUE(near(b.origin, c.box.origin)) << c.rotation << " " << c.scale;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3f);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3f);
    }
}

TEST_F(NodeTest, CascadingOpacityMultipliesDownTheTree) {
    struct Case {
        const char* what;
        // The switch belongs to the giver: a node's flag decides whether its children are
        // affected, not whether it takes opacity from above.
        bool parentCascades, childCascades;
        uint8_t parent, child, grandchild;
        uint8_t childShown, grandchildShown;
    };
    // Products are divided by 255 and cut off: 128 * 128 / 255 = 64.25 shows as 64. In the last
    // case the parent's 0 is not passed on, so the child shows its own 100 and hands that to the
    // grandchild.
    const Case cases[] = {
        {"no cascade", false, false, 128, 255, 255, 255, 255},
        {"one level", true, false, 128, 255, 255, 128, 255},
        {"truncated product", true, false, 128, 128, 255, 64, 255},
        {"two levels", true, true, 128, 128, 255, 64, 64},
        {"zero hides all", true, true, 0, 255, 255, 0, 0},
        {"child breaks the chain", false, true, 0, 100, 255, 100, 100},
    };
    for (const Case& c : cases) {
        Node* p = Node::create();
        Node* ch = Node::create();
        Node* g = Node::create();
        p->setCascadeOpacityEnabled(c.parentCascades);
        ch->setCascadeOpacityEnabled(c.childCascades);
        p->addChild(ch);
        ch->addChild(g);
        // Set after the tree is built for some, before for others: both work.
        g->setOpacity(c.grandchild);
        p->setOpacity(c.parent);
        ch->setOpacity(c.child);
        EXPECT_EQ(ch->getDisplayedOpacity(), c.childShown) << c.what;
        EXPECT_EQ(g->getDisplayedOpacity(), c.grandchildShown) << c.what;
        // The cascade changes the displayed value and leaves the node's own setting alone;
        // otherwise repeated updates would darken it further each time.
        EXPECT_EQ(ch->getOpacity(), c.child) << c.what;
    }
}

TEST_F(NodeTest, CascadeAppliesToChildrenAddedLaterAndStopsOnRemovalOrSwitchOff) {
    Node* p = Node::create();
    p->setCascadeOpacityEnabled(true);
    p->setOpacity(51);
    Node* late = Node::create();
    late->setOpacity(200);
    p->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 40);  // 200 * 51 / 255
    // Switching the cascade takes effect on existing children at once, in both directions, without
    // the opacity being set again.
    p->setCascadeOpacityEnabled(false);
    EXPECT_EQ(late->getDisplayedOpacity(), 200);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(late->getDisplayedOpacity(), 40);
    // The extra reference keeps the child valid for the check after its removal, which must give
    // it back its full opacity.
    late->retain();
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 200);
    late->release();
}

TEST_F(NodeTest, CascadingColourMultipliesPerChannel) {
    Node* p = Node::create();
    p->setCascadeColorEnabled(true);
    p->setColor(Color3B(255, 128, 0));
    Node* ch = Node::create();
    ch->setColor(Color3B(128, 255, 255));
    p->addChild(ch);
    // By channel: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128 and 255 * 0 / 255 = 0.
    EXPECT_EQ(ch->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(ch->getColor(), Color3B(128, 255, 255));
    p->setCascadeColorEnabled(false);
    EXPECT_EQ(ch->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, DrawingOrderIsByZThenByArrival) {
    Node* p = Node::create();
    auto add = [&](const char* name, int z) {
        Node* n = Node::create();
        n->setName(name);
        p->addChild(n, z);
        return n;
    };
    Node* a = add("a", 0);
    add("b", -1);
    add("c", 0);
    Node* d = add("d", 1);
    add("e", -1);
    // Joins the names in drawing order, back to front. Here z -1 holds b and e, z 0 holds a and c,
    // and z 1 holds d, which reads "beacd".
    auto names = [&] {
        std::string s;
        for (Node* n : p->sortedChildren()) s += n->getName();
        return s;
    };
    EXPECT_EQ(names(), "beacd");
    a->setLocalZOrder(0);  // unchanged z keeps its place
    EXPECT_EQ(names(), "beacd");
    a->setLocalZOrder(1);  // a re-ordered child goes after the others of its z
    EXPECT_EQ(names(), "becda");
    // d already has z 1, so setting it again does not send it behind a.
    d->setLocalZOrder(1);
    EXPECT_EQ(names(), "becda");
    // getChildren keeps insertion order.
    EXPECT_EQ(p->getChildren().front(), a);
}

TEST_F(NodeTest, ChildrenAreFoundByTagOrNameAndRemoved) {
    Node* p = Node::create();
    Node* first = Node::create();
    Sprite* second = Sprite::create();
    // Both children carry tag 7 on purpose, to show that a lookup settles on the one added first.
    p->addChild(first, 0, 7);
    p->addChild(second, 0, 7);
    Node* named = Node::create();
    p->addChild(named, 2, "panel");
    EXPECT_EQ(named->getName(), "panel");
    EXPECT_EQ(named->getLocalZOrder(), 2);
    EXPECT_EQ(p->getChildByTag(7), first);
    // The typed lookup checks the first match and stops; it does not search on for a sprite with
    // the same tag.
    EXPECT_EQ(p->getChildByTag<Sprite>(7), nullptr);  // the first one is no sprite
    EXPECT_EQ(p->getChildByName("panel"), named);
    EXPECT_EQ(p->getChildByName<Sprite>("panel"), nullptr);
    EXPECT_EQ(p->getChildByTag(99), nullptr);

    // Removes one child, the first with the tag, so the sprite is what tag 7 finds afterwards.
    p->removeChildByTag(7);
    EXPECT_EQ(p->getChildByTag<Sprite>(7), second);
    p->removeChildByName("panel");
    EXPECT_EQ(p->getChildrenCount(), 1u);
    p->removeChildByTag(99);  // nothing there: logged, harmless
    EXPECT_TRUE(loggedLine("removeChildByTag: no child with tag 99"));
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
    // The sprite can still be read after its removal because no frame has run since create(), and
    // its autoreleased reference is still held.
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(NodeTest, BadAdditionsAreRefusedWithALogLine) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->addChild(nullptr);
    c->addChild(a);  // a cycle
    c->addChild(c);
    Node* other = Node::create();
    other->addChild(b);  // b already has a parent
    // Four refusals: the null child, a placed below its own grandchild, c placed in itself, and b,
    // which already has a parent. The checks after this make sure that none of them changed the
    // tree.
    EXPECT_EQ(loggedLikeCount("Assert failed: addChild: {}"), 4u);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleasedWithTheNode) {
    RefPtr<Node> holder(Node::create());
    Node* obj = Node::create();
    holder->setUserObject(obj);
    // The frame drops the autoreleased references. What is left on obj is the reference of the
    // holder, which itself lives on through the RefPtr.
    frames(1);
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    // With this reference obj survives being unset. The count goes from 2 back to 1, now the
    // test's own, and after the second set and the release the holder is the sole owner again.
    obj->retain();
    holder->setUserObject(nullptr);
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    holder->setUserObject(obj);
    obj->release();
    holder.reset();  // takes obj with it (ASan would see a leak otherwise)
}
