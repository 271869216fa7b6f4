// The scene graph at run time: drawing order, running state, actions and
// ticks that wait for their node to run, cleanup on removal, and nodes
// removed from inside actions and ticks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Records its name (and where its origin lands in the world) when drawn.
class DrawProbe : public Node {
public:
    // A new node starts with one reference; autorelease gives that one up later, so the parent it
    // is added to is what keeps the probe alive. The trace must outlive the frames that draw it.
    static DrawProbe* make(Trace* trace, const std::string& name) {
        auto* p = new DrawProbe();
        p->trace_ = trace;
        p->setName(name);
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform& t) override {
        trace_->push_back(getName());
        origin = t.apply(Vec2(0, 0));
    }
    Vec2 origin;

private:
    Trace* trace_ = nullptr;
};

}  // namespace

using SceneGraphTest = EngineTest;

// Children are sorted by z, ties in the order they were added; those below zero draw before their
// parent and the rest after it. For root that gives back and back2 (-1), root itself, mid1 and
// mid2 (0), then front (1), although front was added first.
TEST_F(SceneGraphTest, DrawsDepthFirstNegativeZBeforeTheNodeAndSkipsHiddenBranches) {
    Trace drawn;
    Scene* scene = runEmptyScene();
    DrawProbe* root = DrawProbe::make(&drawn, "root");
    scene->addChild(root);
    DrawProbe* back = DrawProbe::make(&drawn, "back");
    root->addChild(DrawProbe::make(&drawn, "front"), 1);
    root->addChild(back, -1);
    root->addChild(DrawProbe::make(&drawn, "mid1"), 0);
    root->addChild(DrawProbe::make(&drawn, "back2"), -1);
    root->addChild(DrawProbe::make(&drawn, "mid2"), 0);
    // z orders siblings only: back.over has 5, yet it is drawn before back2, because the whole
    // branch of back is finished first.
    back->addChild(DrawProbe::make(&drawn, "back.under"), -5);
    back->addChild(DrawProbe::make(&drawn, "back.over"), 5);
    DrawProbe* hidden = DrawProbe::make(&drawn, "hidden");
    hidden->setVisible(false);
    hidden->addChild(DrawProbe::make(&drawn, "hidden.child"));
    root->addChild(hidden, 0);

    frames(1);
    EXPECT_EQ(drawn, (Trace{"back.under", "back", "back.over", "back2", "root", "mid1", "mid2", "front"}));

    // The transform handed to draw is the node's world transform.
    DrawProbe* moved = DrawProbe::make(&drawn, "moved");
    root->setPosition(10, 20);
    moved->setPosition(5, 5);
    root->addChild(moved);
    frames(1);
    EXPECT_EQ(moved->origin.x, 15.f);
    EXPECT_EQ(moved->origin.y, 25.f);
}

TEST_F(SceneGraphTest, NodesRunOnlyInsideTheRunningScene) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Hanging below a scene is not enough to run: getScene already answers, while isRunning waits
    // until the director runs the scene.
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getScene(), scene);

    rt().director().runWithScene(scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());

    // The tree held the lasting reference to parent, so it is retained across the removal; child
    // and late live on through it. After the release below none of the three may be used.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(late->getScene(), nullptr);
    parent->release();
}

TEST_F(SceneGraphTest, ActionsAndTicksWaitForTheNodeToRunAndPauseWhenItLeaves) {
    Scene* scene = runEmptyScene();
    RefPtr<Node> n(Node::create());
    int ticks = 0, updates = 0;
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    n->schedule([&](float) { ++ticks; }, 0.f, "t");
    struct Updater : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    RefPtr<Updater> u(new Updater());
    // new already counts one reference and the RefPtr adds a second; dropping the first leaves the
    // RefPtr as the owner, otherwise the node would never be freed.
    u->release();
    u->count = &updates;
    u->scheduleUpdate();
    frames(5);
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 0);

    scene->addChild(n.get());
    scene->addChild(u.get());
    // The first call of a tick only starts its count, so one frame would not do. The move covers
    // 60 units in a second, about one a frame, so it is far from done and can still go on after
    // the pause.
    frames(6);
    EXPECT_GT(n->getPositionX(), 0.f);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(updates, 0);

    // Leaving without cleanup pauses; coming back resumes.
    n->removeFromParentAndCleanup(false);
    u->removeFromParentAndCleanup(false);
    float x = n->getPositionX();
    int t = ticks, up = updates;
    frames(5);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(ticks, t);
    EXPECT_EQ(updates, up);
    scene->addChild(n.get());
    frames(2);
    EXPECT_GT(n->getPositionX(), x);
    EXPECT_GT(ticks, t);
}

TEST_F(SceneGraphTest, RemovalWithCleanupStopsEverythingBelowAndANodeAddedAgainStartsBare) {
    Scene* scene = runEmptyScene();
    // Only top is held by the test; mid and leaf stay alive through their parents, which is why
    // they can be read after top has left the scene.
    RefPtr<Node> top(Node::create());
    Node* mid = Node::create();
    Node* leaf = Node::create();
    top->addChild(mid);
    mid->addChild(leaf);
    scene->addChild(top.get());
    int fired = 0;
    for (Node* n : {top.get(), mid, leaf}) {
        // The action never ends by itself, so a count of zero later can come only from the
        // cleanup.
        n->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1, 0))));
        n->schedule([&](float) { ++fired; }, 0.f, "tick");
    }
    frames(3);
    EXPECT_GT(fired, 0);

    // Unlike removeFromParentAndCleanup(false), this drops the actions and ticks of the whole
    // branch instead of pausing them, so adding top again brings none of them back.
    top->removeFromParent();
    for (Node* n : {top.get(), mid, leaf}) {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(n->isScheduled("tick"));
    }
    scene->addChild(top.get());
    fired = 0;
    float x = leaf->getPositionX();
    frames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(leaf->getPositionX(), x);
}

// A node removes itself, an ancestor, a node whose turn comes later in the
// same pass or one whose turn is over, from a tick or from an action. The
// removed nodes are released at once (nothing else holds them): nothing of
// theirs may fire afterwards, and nothing may crash.
TEST_F(SceneGraphTest, NodesRemovedFromInsideTicksAndActionsFireNoMore) {
    // The actor removes the victim once, from its a callback. sameFrame lists what fires in that
    // very frame, nextFrame what fires in the one after it.
    struct Case {
        const char* what;
        bool fromAction;
        const char* actor;
        const char* victim;
        Trace sameFrame;
        Trace nextFrame;
    };
    // An undisturbed frame: nodes in the order their callbacks are set up below, a before b on
    // each. Removing X from X1.a therefore cuts X1.b, X.a and X.b, as X1 is a child of X, while Y
    // and Z go on.
    const Trace all{"X1.a", "X1.b", "X.a", "X.b", "Y.a", "Y.b", "Z.a", "Z.b"};
    const Case cases[] = {
        {"tick removes its own node",
         false,
         "X1",
         "X1",
         {"X1.a", "X.a", "X.b", "Y.a", "Y.b", "Z.a", "Z.b"},
         {"X.a", "X.b", "Y.a", "Y.b", "Z.a", "Z.b"}},
        {"tick removes an ancestor",
         false,
         "X1",
         "X",
         {"X1.a", "Y.a", "Y.b", "Z.a", "Z.b"},
         {"Y.a", "Y.b", "Z.a", "Z.b"}},
        {"tick removes a node whose turn is later",
         false,
         "X",
         "Z",
         {"X1.a", "X1.b", "X.a", "X.b", "Y.a", "Y.b"},
         {"X1.a", "X1.b", "X.a", "X.b", "Y.a", "Y.b"}},
        {"tick removes a node whose turn is over", false, "Y", "X", all, {"Y.a", "Y.b", "Z.a", "Z.b"}},
        {"action removes its own node",
         true,
         "X1",
         "X1",
         {"X1.a", "X.a", "X.b", "Y.a", "Y.b", "Z.a", "Z.b"},
         {"X.a", "X.b", "Y.a", "Y.b", "Z.a", "Z.b"}},
        {"action removes an ancestor",
         true,
         "X1",
         "X",
         {"X1.a", "Y.a", "Y.b", "Z.a", "Z.b"},
         {"Y.a", "Y.b", "Z.a", "Z.b"}},
        {"action removes a node whose turn is later",
         true,
         "X",
         "Z",
         {"X1.a", "X1.b", "X.a", "X.b", "Y.a", "Y.b"},
         {"X1.a", "X1.b", "X.a", "X.b", "Y.a", "Y.b"}},
    };
    Scene* scene = runEmptyScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace trace;
        bool armed = false;
        Node* root = Node::create();
        scene->addChild(root);
        std::map<std::string, Node*> nodes;
        for (const char* name : {"X", "Y", "Z"}) {
            nodes[name] = Node::create();
            root->addChild(nodes[name]);
        }
        nodes["X1"] = Node::create();
        nodes["X"]->addChild(nodes["X1"]);
        Node* victim = nodes[c.victim];
        for (const char* name : {"X1", "X", "Y", "Z"}) {
            Node* n = nodes[name];
            std::string s(name);
            bool isActor = s == c.actor;
            // The call is recorded before the removal, so the actor's own a is in sameFrame. armed
            // is cleared first because victim is a raw pointer that is dead after the removal; a
            // later call must not reach it.
            auto first = [&trace, &armed, s, isActor, victim] {
                trace.push_back(s + ".a");
                if (isActor && armed) {
                    armed = false;
                    victim->removeFromParent();
                }
            };
            auto second = [&trace, s] { trace.push_back(s + ".b"); };
            if (c.fromAction) {
                // CallFunc takes no time, so repeating it fires once a frame, which lets actions
                // and ticks share the same expected traces.
                n->runAction(RepeatForever::create(CallFunc::create(first)));
                n->runAction(RepeatForever::create(CallFunc::create(second)));
            } else {
                n->schedule([first](float) { first(); }, 0.f, "a");
                n->schedule([second](float) { second(); }, 0.f, "b");
            }
        }
        frames(3);
        trace.clear();
        armed = true;
        frames(1);
        EXPECT_EQ(trace, c.sameFrame);
        trace.clear();
        frames(1);
        EXPECT_EQ(trace, c.nextFrame);
        // trace is not cleared here: a callback that still fired would make it longer than
        // nextFrame.
        root->removeFromParent();
        frames(1);
        EXPECT_TRUE(trace == c.nextFrame);  // the root is gone: nothing more fired
    }
}
