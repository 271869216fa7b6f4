// Touch and key dispatch: priority, claiming, swallowing, all-at-once
// listeners, touch ids, the input queue, layers and colour layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Every test here gets a fresh fixture: a Runtime built from the test configuration, an empty
// running scene, and the calls log that the probe listeners append to. A test drives input through
// down, move, up and tap, then compares the whole log, so both the order of the entries and the
// absence of others are checked.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() : rt(RuntimeConfig::forTests()) {
        scene = Scene::create();
        rt.director().runWithScene(scene);
        rt.frame();
    }

    // The returned pointer is not owned by the caller: the parent holds the reference, so a node
    // removed from its parent may be destroyed unless a test keeps a RefPtr to it.
    Node* addNode(Node* parent, int z, const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A one-by-one listener on `node` that records "<name>:<phase><touch id>".
    EventListenerTouchOneByOne* probe(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are captured by value because they are parameters of this helper, gone by
        // the time a touch arrives.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            calls.push_back(name + ":b" + std::to_string(t->getID()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) { calls.push_back(name + ":m" + std::to_string(t->getID())); };
        l->onTouchEnded = [this, name](Touch* t, Event*) { calls.push_back(name + ":e" + std::to_string(t->getID())); };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            calls.push_back(name + ":c" + std::to_string(t->getID()));
        };
        // With a null node the listener comes back unregistered, so that the caller can add it
        // under a fixed priority instead.
        if (node) rt.events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Builds the listener without registering it, which leaves the choice between node and fixed
    // priority to the test.
    EventListenerTouchAllAtOnce* allProbe(const std::string& name) {
        auto* l = EventListenerTouchAllAtOnce::create();
        // Makes one recorder per phase. Ids are appended with no separator, so a move reported
        // with touches 0 and 1 becomes "all:M01". Holding phase as a bare pointer works because
        // each argument is a string literal.
        auto rec = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& ts, Event*) {
                std::string s = name + ":" + phase;
                for (Touch* t : ts) s += std::to_string(t->getID());
                calls.push_back(s);
            };
        };
        l->onTouchesBegan = rec("B");
        l->onTouchesMoved = rec("M");
        l->onTouchesEnded = rec("E");
        l->onTouchesCancelled = rec("C");
        return l;
    }

    // The id here names the finger as the platform reports it, not the touch id that listeners
    // see: finger 50 can arrive as touch 0. The frame that follows delivers the queued input, so
    // each call of this helper is one complete dispatch.
    void down(int id, float x, float y) {
        rt.input().touchDown(id, Vec2(x, y));
        rt.frame();
    }
    void move(int id, float x, float y) {
        rt.input().touchMove(id, Vec2(x, y));
        rt.frame();
    }
    void up(int id, float x, float y) {
        rt.input().touchUp(id, Vec2(x, y));
        rt.frame();
    }
    // Press and release fall in separate frames. A listener that does not claim the press logs
    // only its "b" entry, which is why many expectations show no "e".
    void tap(int id = 0) {
        down(id, 100, 100);
        up(id, 100, 100);
    }

    Runtime rt;
    // A plain pointer that adds no reference of its own.
    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TouchTest, SceneGraphListenersAreAskedInReverseDrawingOrderBetweenFixedOnes) {
    // Drawing order: a1 (z -1 under a), a, a2, c, b (z 2).
    Node* a = addNode(scene, 0, "a");
    Node* b = addNode(scene, 2, "b");
    // c shares z 0 with a and was added later, so it draws after a's whole subtree but still
    // before b at z 2.
    Node* c = addNode(scene, 0, "c");
    Node* a1 = addNode(a, -1, "a1");
    Node* a2 = addNode(a, 1, "a2");
    probe(a, "a", false, false);
    probe(a1, "a1", false, false);
    probe(a2, "a2", false, false);
    probe(b, "b", false, false);
    probe(b, "b'", false, false);  // second listener on one node: registration order
    probe(c, "c", false, false);
    // The fixed listeners are registered as 3, 1, -5 so that the expected order can only come from
    // their numbers. Negative ones are asked before the scene graph, positive ones after it.
    rt.events().addEventListenerWithFixedPriority(probe(nullptr, "f+3", false, false), 3);
    rt.events().addEventListenerWithFixedPriority(probe(nullptr, "f+1", false, false), 1);
    rt.events().addEventListenerWithFixedPriority(probe(nullptr, "f-5", false, false), -5);

    tap();
    // No probe claims or swallows, so all nine are asked once and none hears the release. Nodes go
    // from the last drawn to the first, yet b comes before b' because two listeners on one node
    // keep their registration order.
    EXPECT_EQ(calls, (Calls{"f-5:b0", "b:b0", "b':b0", "c:b0", "a2:b0", "a:b0", "a1:b0", "f+1:b0", "f+3:b0"}));

    // Raising a brings its whole subtree above b and c.
    calls.clear();
    a->setLocalZOrder(5);
    tap();
    EXPECT_EQ(calls, (Calls{"f-5:b0", "a2:b0", "a:b0", "a1:b0", "b:b0", "b':b0", "c:b0", "f+1:b0", "f+3:b0"}));
}

TEST_F(TouchTest, SwallowingClaimerHidesTheTouchFromLaterListeners) {
    // Swallowing counts only together with a claim. In the first row the touch is hidden from both
    // the lower listener and the all-at-once one, for its move and end as well as its beginning.
    // In the third row top swallows but does not claim, so everyone else still hears the touch and
    // top misses its end.
    struct Case {
        bool claim, swallow;
        Calls expected;
    } cases[] = {
        {true, true, {"top:b0", "top:e0"}},
        {true, false, {"top:b0", "bottom:b0", "all:B0", "all:M0", "top:e0", "bottom:e0", "all:E0"}},
        {false, true, {"top:b0", "bottom:b0", "all:B0", "all:M0", "bottom:e0", "all:E0"}},
    };
    for (const Case& k : cases) {
        // Each row gets its own Runtime and scene, so no listener or touch carries over from the
        // row before.
        Runtime local(RuntimeConfig::forTests());
        Scene* s = Scene::create();
        local.director().runWithScene(s);
        Node* bottom = Node::create();
        Node* top = Node::create();
        s->addChild(bottom);
        // Both nodes have the same z, so being added second is what puts top above bottom and gets
        // it asked first.
        s->addChild(top);
        calls.clear();
        auto* lt = EventListenerTouchOneByOne::create();
        lt->setSwallowTouches(k.swallow);
        // The row is copied into the closure while calls is reached by reference. No move callback
        // is set on either one-by-one listener, so moves show up only as "all:M0".
        lt->onTouchBegan = [&, k](Touch*, Event*) {
            calls.emplace_back("top:b0");
            return k.claim;
        };
        lt->onTouchEnded = [&](Touch*, Event*) { calls.emplace_back("top:e0"); };
        local.events().addEventListenerWithSceneGraphPriority(lt, top);
        auto* lb = EventListenerTouchOneByOne::create();
        // Bottom claims but leaves swallowing at its default. The second and third rows still
        // reach the all-at-once listener, so that default must be off.
        lb->onTouchBegan = [&](Touch*, Event*) {
            calls.emplace_back("bottom:b0");
            return true;
        };
        lb->onTouchEnded = [&](Touch*, Event*) { calls.emplace_back("bottom:e0"); };
        local.events().addEventListenerWithSceneGraphPriority(lb, bottom);
        // An all-at-once listener asked before everything by number still
        // comes after the one-by-one listeners.
        local.events().addEventListenerWithFixedPriority(allProbe("all"), -100);
        // All three inputs wait in the queue and a single frame plays them back in order, each
        // phase reaching its listeners before the next phase starts.
        local.input().touchDown(0, Vec2(10, 10));
        local.input().touchMove(0, Vec2(12, 10));
        local.input().touchUp(0, Vec2(12, 10));
        local.frame();
        EXPECT_EQ(calls, k.expected) << "claim " << k.claim << " swallow " << k.swallow;
    }
}

TEST_F(TouchTest, OnlyClaimersHearLaterPhasesOfTheirTouch) {
    Node* top = addNode(scene, 1, "top");
    Node* bottom = addNode(scene, 0, "bottom");
    // top claims only touches that begin left of x = 200; bottom claims all.
    auto* lt = probe(top, "top", false, false);
    // Replaces only the began callback that probe installed; the move, end and cancel recorders
    // stay in place. The claim is now decided per touch: x 100 is claimed, x 300 is not.
    lt->onTouchBegan = [this](Touch* t, Event*) {
        calls.push_back("top:b" + std::to_string(t->getID()));
        return t->getLocation().x < 200;
    };
    probe(bottom, "bottom", true, false);

    down(0, 100, 100);  // touch 0: both claim
    down(1, 300, 100);  // touch 1: only bottom
    // Touch 1 moves first, and only bottom logs it, because top refused that touch. Top's claim on
    // touch 0 is kept separately and still works on the next line.
    move(1, 310, 120);
    move(0, 90, 100);
    up(1, 310, 120);
    // A cancel follows the same rule as an end: it goes to the listeners that claimed the touch.
    rt.input().touchCancel(0, Vec2(90, 100));
    rt.frame();
    EXPECT_EQ(calls, (Calls{"top:b0", "bottom:b0", "top:b1", "bottom:b1", "bottom:m1", "top:m0", "bottom:m0",
                            "bottom:e1", "top:c0", "bottom:c0"}));
}

TEST_F(TouchTest, TouchKnowsStartPreviousAndDelta) {
    Node* n = addNode(scene, 0, "n");
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites seen, so the checks below see only the second one: it started at (10,
    // 20), was last at (15, 30), is now at (18, 26), and its delta is (18 - 15, 26 - 30) = (3,
    // -4).
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    rt.events().addEventListenerWithSceneGraphPriority(l, n);
    down(0, 10, 20);
    move(0, 15, 30);
    move(0, 18, 26);
    // Fatal on purpose: without a move callback the vector would be empty and the indexing below
    // would be out of range.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(10, 20));
    EXPECT_EQ(seen[1], Vec2(15, 30));
    EXPECT_EQ(seen[2], Vec2(18, 26));
    EXPECT_EQ(seen[3], Vec2(3, -4));
}

TEST_F(TouchTest, ListenersOfNodesNotRunningOrDisabledHearNothing) {
    Node* loose = Node::create();  // never added to the scene
    // With no parent to hold it, the node needs this reference to survive the frames before it is
    // added and after it is removed again.
    RefPtr<Node> keep(loose);
    Node* n = addNode(scene, 0, "n");
    // Registering on a node outside the scene is allowed; the listener just stays silent until the
    // node is running. It is not registered again when the node joins the scene further down.
    probe(loose, "loose", true, false);
    auto* disabled = probe(n, "disabled", true, false);
    disabled->setEnabled(false);
    tap();
    EXPECT_TRUE(calls.empty());

    // Visibility is not a listener's business: a hidden node's listener hears.
    Node* hidden = addNode(scene, -1, "hidden");
    hidden->setVisible(false);
    probe(hidden, "hidden", true, false);
    tap();
    EXPECT_EQ(calls, (Calls{"hidden:b0", "hidden:e0"}));
    // Takes the hidden probe out of play so that the next expectation names only the two listeners
    // under test.
    hidden->removeFromParentAndCleanup(true);
    calls.clear();

    // At z 1 loose lies above n at z 0 and is asked first. Both claim and neither swallows, so
    // both also hear the release.
    scene->addChild(loose, 1);
    disabled->setEnabled(true);
    tap();
    EXPECT_EQ(calls, (Calls{"loose:b0", "disabled:b0", "loose:e0", "disabled:e0"}));

    // Leaving the scene stops it again.
    calls.clear();
    // Removal without cleanup is enough to silence the listener; it does not depend on cleanup
    // dropping it.
    loose->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(calls, (Calls{"disabled:b0", "disabled:e0"}));
}

// The two changes differ in timing. A removed listener that has not been asked yet is skipped
// already in the running dispatch, while an added one waits for the next touch, even if its node
// lies on top.
TEST_F(TouchTest, ListenersAddedOrRemovedDuringADispatchTakeEffectAfterIt) {
    Node* top = addNode(scene, 2, "top");
    Node* mid = addNode(scene, 1, "mid");
    Node* bottom = addNode(scene, 0, "bottom");
    EventListenerTouchOneByOne* midListener = probe(mid, "mid", false, false);
    probe(bottom, "bottom", false, false);
    // Limits the change to the first press. Without it the second press would remove midListener
    // again and add another "new" probe.
    bool once = true;
    auto* lt = probe(top, "top", false, false);
    lt->onTouchBegan = [&](Touch*, Event*) {
        calls.emplace_back("top:b0");
        if (once) {
            once = false;
            rt.events().removeEventListener(midListener);
            probe(addNode(scene, 3, "new"), "new", false, false);
        }
        return false;
    };
    down(0, 1, 1);
    // mid would have been asked between these two, so its absence shows that the removal took hold
    // at once, and the missing "new" shows that the addition did not.
    EXPECT_EQ(calls, (Calls{"top:b0", "bottom:b0"}));
    up(0, 1, 1);
    calls.clear();
    down(0, 1, 1);
    EXPECT_EQ(calls, (Calls{"new:b0", "top:b0", "bottom:b0"}));
}

TEST_F(TouchTest, NodeDestroyedDuringADispatchIsNotCalledAndItsListenersGo) {
    Node* top = addNode(scene, 1, "top");
    Node* doomed = addNode(scene, 0, "doomed");
    // This probe would claim the touch, so any call made after its node has gone would show up in
    // the log.
    probe(doomed, "doomed", true, false);
    auto* lt = probe(top, "top", false, false);
    lt->onTouchBegan = [&](Touch*, Event*) {
        calls.emplace_back("top:b0");
        scene->removeChild(doomed, true);  // the scene held the last reference
        return false;
    };
    // Counted after both probes are registered. The destroyed node takes exactly one listener with
    // it, hence before - 1.
    size_t before = rt.events().listenerCount();
    tap();
    EXPECT_EQ(calls, (Calls{"top:b0"}));
    EXPECT_EQ(rt.events().listenerCount(), before - 1);
}

TEST_F(TouchTest, AllAtOnceListenersGetBeganTouchesAndEveryTouchDownOnMove) {
    Node* n = addNode(scene, 0, "n");
    rt.events().addEventListenerWithSceneGraphPriority(allProbe("all"), n);
    // This node is drawn below n, yet its listener is heard first in each phase: one-by-one
    // listeners precede all-at-once ones whatever the drawing order.
    probe(addNode(scene, -1, "under"), "one", true, false);
    down(0, 10, 10);
    down(1, 50, 50);
    move(1, 60, 60);
    up(0, 10, 10);
    move(1, 70, 70);
    // A beginning lists only the new touch ("all:B1" while touch 0 is held), but a move lists
    // every touch that is down, so moving finger 1 gives "all:M01". After finger 0 lifts, the same
    // move gives "all:M1".
    EXPECT_EQ(calls, (Calls{"one:b0", "all:B0", "one:b1", "all:B1", "one:m1", "all:M01", "one:e0", "all:E0", "one:m1",
                            "all:M1"}));
}

TEST_F(TouchTest, TouchIdsStartAtZeroAndReuseTheLowestFree) {
    std::vector<int> ids;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        ids.push_back(t->getID());
        return true;
    };
    rt.events().addEventListenerWithFixedPriority(l, 1);
    down(50, 1, 1);  // 0
    down(51, 1, 1);  // 1
    down(52, 1, 1);  // 2
    up(50, 1, 1);
    up(51, 1, 1);
    // Fingers 50 and 51 have freed ids 0 and 1 while finger 52 still holds 2. The next three
    // fingers therefore get 0, 1 and then 3.
    down(60, 1, 1);  // 0 again
    down(61, 1, 1);  // 1 again
    down(62, 1, 1);  // 3
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 0, 1, 3}));
    // A second press of a finger already down and moves of unknown fingers
    // are ignored.
    down(60, 5, 5);
    move(99, 5, 5);
    up(99, 5, 5);
    EXPECT_EQ(ids.size(), 6u);
    // Fingers 52, 60, 61 and 62 are still down. The repeated press of 60 and the events for the
    // unknown finger 99 neither added nor removed a touch.
    EXPECT_EQ(rt.input().touchesDown().size(), 4u);
}

TEST_F(TouchTest, InputDuringAFadeIsDroppedAndLeavesNoTouchBehind) {
    Node* n = addNode(scene, 0, "n");
    probe(n, "old", true, false);
    down(0, 5, 5);  // claimed before the fade
    Scene* next = Scene::create();
    probe(addNode(next, 0, "m"), "new", true, false);
    // Once the next frame has run, the fade is under way, and input is discarded until it ends,
    // even the release of a touch claimed earlier.
    rt.director().replaceScene(next, 1.0f);
    rt.frame();
    ASSERT_TRUE(rt.director().isTransitioning());
    up(0, 5, 5);
    down(3, 5, 5);
    rt.input().keyReleased(6);
    rt.frame();
    // The old listener gets neither an end nor a cancel for its claimed touch, so code that starts
    // something on a press cannot count on a closing phase across a scene change.
    EXPECT_EQ(calls, (Calls{"old:b0"}));
    EXPECT_TRUE(rt.input().touchesDown().empty());
    EXPECT_EQ(rt.input().pendingCount(), 0u);
    // Enough frames for the one-second fade to finish, which the next assertion confirms.
    rt.frames(70);
    ASSERT_FALSE(rt.director().isTransitioning());
    tap(4);
    // Finger 4 is reported as touch 0, so neither the held touch nor the press made during the
    // fade has kept an id.
    EXPECT_EQ(calls, (Calls{"old:b0", "new:b0", "new:e0"}));
}

TEST_F(TouchTest, WheelGoesToMouseListenersTopFirstAndNotDuringAFade) {
    Node* low = addNode(scene, 0, "low");
    Node* high = addNode(scene, 1, "high");
    // A touch listener that claims and swallows, placed on the top node, to show that wheel events
    // do not pass through touch listeners.
    probe(high, "touch", true, true);
    auto wheelProbe = [this](Node* node, const std::string& name, bool stop) {
        auto* l = EventListenerMouse::create();
        // Coordinates and scroll amount are cut to whole numbers so that the log reads as plain
        // text, as in "high:120,340,-2".
        l->onMouseScroll = [this, name, stop](EventMouse* e) {
            calls.push_back(name + ":" + std::to_string(static_cast<int>(e->getLocation().x)) + "," +
                            std::to_string(static_cast<int>(e->getLocation().y)) + "," +
                            std::to_string(static_cast<int>(e->getScrollY())));
            if (stop) e->stopPropagation();
        };
        rt.events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    };
    wheelProbe(low, "low", false);
    EventListenerMouse* top = wheelProbe(high, "high", false);
    rt.input().mouseWheel(Vec2(120, 340), -2.f);
    EXPECT_TRUE(calls.empty());  // queued for the next frame
    rt.frame();
    EXPECT_EQ(calls, (Calls{"high:120,340,-2", "low:120,340,-2"}));

    // A listener that stops the wheel keeps it from those below.
    rt.events().removeEventListener(top);
    // Takes the place of the listener just removed, on the same node, so it is asked before low
    // and can stop the event there.
    wheelProbe(high, "stop", true);
    calls.clear();
    rt.input().mouseWheel(Vec2(1, 2), 3.f);
    rt.frame();
    EXPECT_EQ(calls, (Calls{"stop:1,2,3"}));

    calls.clear();
    rt.director().replaceScene(Scene::create(), 1.0f);
    rt.frame();
    ASSERT_TRUE(rt.director().isTransitioning());
    rt.input().mouseWheel(Vec2(1, 2), 1.f);
    rt.frame();
    EXPECT_TRUE(calls.empty());
    // An empty queue means the wheel event was thrown away, not held back until the fade is over.
    EXPECT_EQ(rt.input().pendingCount(), 0u);
}

// Overrides some of Layer's handlers and logs to its own calls vector, so that two layers in one
// scene can be checked apart. Phases without an override, such as moves and the all-at-once end,
// leave no entry.
class ProbeLayer : public Layer {
public:
    static ProbeLayer* create() { return createAndInit<ProbeLayer>(); }
    bool onTouchBegan(Touch* t, Event*) override {
        calls.emplace_back("began");
        return claim;
    }
    void onTouchEnded(Touch*, Event*) override { calls.emplace_back("ended"); }
    void onTouchesBegan(const std::vector<Touch*>& ts, Event*) override {
        // Records how many touches came, not their ids: one finger gives "touchesBegan1".
        calls.push_back("touchesBegan" + std::to_string(ts.size()));
    }
    void onKeyReleased(EventKeyboard::KeyCode code, Event*) override {
        calls.push_back("key" + std::to_string(static_cast<int>(code)));
    }
    bool claim = true;
    std::vector<std::string> calls;
};

TEST_F(TouchTest, LayerRoutesTouchesAndKeysToItsHandlers) {
    ProbeLayer* below = ProbeLayer::create();
    ProbeLayer* layer = ProbeLayer::create();
    scene->addChild(below, 0);
    scene->addChild(layer, 1);
    below->setTouchEnabled(true);
    below->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    below->setSwallowsTouches(false);  // a swallowed touch would never reach all-at-once listeners

    // All-at-once is the default mode.
    layer->setTouchEnabled(true);
    tap();
    EXPECT_EQ(layer->calls, (Calls{"touchesBegan1"}));
    // The all-at-once layer on top does not keep the touch from the one-by-one layer beneath it.
    EXPECT_EQ(below->calls, (Calls{"began", "ended"}));

    // One by one, swallowing: the layer below hears nothing.
    layer->calls.clear();
    below->calls.clear();
    // The mode changes while touches are already on and takes effect without switching them off
    // and on. Swallowing has not been set on this layer, so the silence below also shows that it
    // is on by default.
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    tap();
    EXPECT_EQ(layer->calls, (Calls{"began", "ended"}));
    EXPECT_TRUE(below->calls.empty());

    // Not swallowing: both hear it.
    layer->calls.clear();
    layer->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(below->calls, (Calls{"began", "ended"}));

    // Touches off: nothing.
    layer->calls.clear();
    layer->setTouchEnabled(false);
    tap();
    EXPECT_TRUE(layer->calls.empty());

    // Back key (Escape on the desktop) is 6, backspace 7; only with keys on.
    rt.input().keyReleased(6);
    rt.frame();
    EXPECT_TRUE(layer->calls.empty());
    layer->setKeyboardEnabled(true);
    rt.input().keyReleased(6);
    // Both keys are queued before one frame and arrive in the order they were released.
    rt.input().keyReleased(7);
    rt.frame();
    EXPECT_EQ(layer->calls, (Calls{"key6", "key7"}));
    // The input queue is fed bare numbers, so these two values are a contract with whoever calls
    // keyReleased.
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACKSPACE), 7);
}

TEST_F(TouchTest, LayerRemovedAndAddedAgainTakesTouchesBack) {
    // Without this reference the removal below could destroy the layer before it is added back.
    RefPtr<ProbeLayer> layer(ProbeLayer::create());
    scene->addChild(layer.get());
    layer->setTouchEnabled(true);
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    // Even removal with cleanup must leave the touch setting and mode on the layer: neither is set
    // again, yet the tap arrives through the one-by-one handlers.
    layer->removeFromParentAndCleanup(true);
    scene->addChild(layer.get());
    tap();
    EXPECT_EQ(layer->calls, (Calls{"began", "ended"}));
}

TEST_F(TouchTest, LayerPlacesItsOriginAtItsPosition) {
    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
    layer->setPosition(Vec2(10, 20));
    // The layer's own origin lands exactly on its position, with no shift by the anchor point.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
}

TEST_F(TouchTest, ColourLayerDrawsItsRectangleWithItsAlphaAsOpacity) {
    LayerColor* dim = LayerColor::create(Color4B(10, 20, 30, 127), 100, 50);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 127);
    EXPECT_EQ(dim->getColor(), Color3B(10, 20, 30));
    dim->setPosition(Vec2(5, 7));
    scene->addChild(dim);

    // The unchecked cast relies on the test configuration supplying a NullRenderer, which records
    // draw commands that can be inspected here.
    auto& null = static_cast<NullRenderer&>(rt.renderer());
    // Searches from the newest command back for triangles without a texture, which is how the
    // colour layer draws. The return type is spelled out because the empty braces at the end give
    // the compiler nothing to deduce it from.
    auto lastRect = [&]() -> std::vector<V2F_C4B_T2F> {
        for (auto it = null.commands.rbegin(); it != null.commands.rend(); ++it)
            if (it->kind == NullRenderer::Command::Triangles && !it->texture) return it->vertices;
        return {};
    };
    rt.frame();
    auto v = lastRect();
    ASSERT_FALSE(v.empty());
    // The bounds start inside out so that the first vertex replaces all four. They should end at 5
    // to 105 across and 7 to 57 up, the layer's 100 by 50 moved to (5, 7).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : v) {
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
        minY = std::min(minY, p.pos.y);
        maxY = std::max(maxY, p.pos.y);
        EXPECT_EQ(p.color, Color4B(10, 20, 30, 127));
    }
    EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY), Rect(5, 7, 100, 50));

    // Fading animates the alpha; faded out, the rectangle is not drawn at all.
    dim->runAction(FadeTo::create(0.f, 12));
    rt.frames(2);
    EXPECT_EQ(dim->getOpacity(), 12);
    v = lastRect();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].color.a, 12);
    dim->runAction(FadeTo::create(0.f, 0));
    rt.frames(2);
    EXPECT_EQ(dim->getOpacity(), 0);
    // Earlier frames did draw the rectangle, so this also relies on the command list not keeping
    // commands from those frames.
    EXPECT_TRUE(lastRect().empty());
}

}  // namespace
