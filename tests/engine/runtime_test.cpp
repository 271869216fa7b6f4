// The runtime: the order of one frame, the stack of runtimes, shutdown, the
// wall clock and the random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A list of what happened. When `watched` is set, a change of its height
// since the last entry is written down first as "physics".
struct Trace : std::vector<std::string> {
    using std::vector<std::string>::vector;
    // Hides the vector's own push_back, so entries the probes add pass through here. A brace list
    // of expected entries is built by the inherited constructor and does not.
    void push_back(const std::string& what) {
        if (watched && watched->getPositionY() != watchedY) {
            // Taking over the new height means one move is written down once, ahead of the next
            // entry, and not before every later one.
            watchedY = watched->getPositionY();
            std::vector<std::string>::push_back("physics");
        }
        std::vector<std::string>::push_back(what);
    }
    // Not owned. Set it back to null before the node goes, because each push_back reads the height
    // through it.
    Node* watched = nullptr;
    float watchedY = 0.f;
};

class ProbeNode : public Node {
public:
    ProbeNode(Trace* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void update(float) override { trace_->push_back("update"); }
    void draw(Renderer&, const AffineTransform&) override { trace_->push_back("draw " + name_); }
    void onExit() override {
        Node::onExit();
        trace_->push_back("exit " + name_);
    }
    // Writes to the trace while dying, so the Trace must outlive every node that points to it.
    ~ProbeNode() override { trace_->push_back("gone " + name_); }

private:
    Trace* trace_;
    std::string name_;
};

// Writes only "enter"; an "exit A" or "draw A" in a trace comes from the ProbeNode given the same
// name.
class ProbeScene : public Scene {
public:
    ProbeScene(Trace* trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void onEnter() override {
        Scene::onEnter();
        trace_->push_back("enter " + name_);
    }

private:
    Trace* trace_;
    std::string name_;
};

// Records each step; never ends.
class StepProbe : public Action {
public:
    explicit StepProbe(Trace* trace) : trace_(trace) {}
    void step(float) override { trace_->push_back("action"); }
    bool isDone() const override { return false; }

private:
    Trace* trace_;
};

// Handed to the autorelease pool with no other owner, so its destructor marks the moment the pool
// is emptied.
class DrainProbe : public Ref {
public:
    explicit DrainProbe(Trace* trace) : trace_(trace) {}
    ~DrainProbe() override { trace_->push_back("drain"); }

private:
    Trace* trace_;
};

// The result belongs to the pool: it lasts past the next drain only if something else holds it,
// such as a parent node or the director.
template <class T, class... A>
T* make(A&&... args) {
    T* p = new T(std::forward<A>(args)...);
    p->init();
    p->autorelease();
    return p;
}

}  // namespace

using RuntimeTest = EngineTest;

TEST_F(RuntimeTest, OneFrameRunsItsStepsInOrder) {
    Trace trace;
    auto* a = make<ProbeScene>(&trace, "A");
    auto* node = make<ProbeNode>(&trace, "A");
    a->addChild(node);
    rt().director().runWithScene(a);
    // The next scene has a world and a falling ball: the ball's first move
    // shows when the world steps.
    RefPtr<ProbeScene> b(new ProbeScene(&trace, "B"));  // kept until it is asked for
    // Gives up the reference that came with new, leaving the RefPtr as the owner. This scene must
    // survive the warm-up frames, so it does not go through make and the pool.
    b->release();
    ASSERT_TRUE(b->initWithPhysics());
    auto* ball = make<ProbeNode>(&trace, "B");
    ball->setPosition(240, 400);
    ball->setPhysicsBody(PhysicsBody::createCircle(10.f));
    b->addChild(ball);

    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) {
        trace.push_back("input");
        return true;
    };
    rt().events().addEventListenerWithFixedPriority(touch, 1);
    node->runAction(new StepProbe(&trace))->autorelease();
    node->scheduleUpdate();
    bool change = false;
    // The interval of 0.01 s is shorter than a frame of 1/60 s, so the tick is due in every frame
    // once its count has started. Until `change` is set it only writes "tick".
    node->schedule(
        [&](float) {
            trace.push_back("tick");
            if (!change) return;
            (new DrainProbe(&trace))->autorelease();
            // Only asks for the change: "asked" is expected before "exit A", so the swap must wait
            // until the scheduled calls are over.
            rt().director().replaceScene(b.get());
            trace.push_back("asked");
        },
        0.01f, "tick");
    frames(2);  // the tick's first call only starts its count

    trace.clear();
    trace.watched = ball;
    // Start from the real height. Left at 0, the ball's 400 would count as a move and put
    // "physics" ahead of "input".
    trace.watchedY = ball->getPositionY();
    change = true;
    press(Vec2(10, 10));
    frames(1);
    // The old scene goes as soon as it is let go (step 4); leave that out.
    auto gone = std::find(trace.begin(), trace.end(), "gone A");
    // Must stop the test here, since erasing end() is undefined.
    ASSERT_NE(gone, trace.end());
    trace.erase(gone);
    // "physics" is noticed when "drain" is written, so it shows that the ball moved somewhere
    // between "enter B" and the emptying of the pool. There is no "draw A", because the swap comes
    // before drawing.
    EXPECT_EQ(trace,
              (Trace{"input", "action", "update", "tick", "asked", "exit A", "enter B", "physics", "drain", "draw B"}));
    // The ball is about to go, and its own "gone B" would still look at the watched node.
    trace.watched = nullptr;
    b.reset();
    // Has to happen inside the test body: the nodes write to the local trace when they exit and
    // die.
    dropScenes();
}

// A frame without drawing runs every other step; drawing comes back when
// switched on again.
TEST_F(RuntimeTest, FramesCanSkipTheDrawing) {
    Trace trace;
    auto* scene = make<ProbeScene>(&trace, "A");
    auto* node = make<ProbeNode>(&trace, "A");
    scene->addChild(node);
    rt().director().runWithScene(scene);
    node->scheduleUpdate();
    frames(1);
    EXPECT_TRUE(rt().isDrawing());
    trace.clear();
    rt().setDrawing(false);
    frames(2);
    EXPECT_EQ(trace, (Trace{"update", "update"}));
    trace.clear();
    rt().setDrawing(true);
    frames(1);
    EXPECT_EQ(trace, (Trace{"update", "draw A"}));
    dropScenes();
}

TEST_F(RuntimeTest, TheClockMovesWithFramesAndCanBeSet) {
    Clock& c = rt().clock();
    ASSERT_TRUE(c.isFixed());
    EXPECT_DOUBLE_EQ(c.now(), config().clockStart);
    frames(60);
    // Sixty additions of 1/60 gather rounding errors, so the sum is compared with a tolerance.
    EXPECT_NEAR(c.now(), config().clockStart + 1.0, 1e-6);

    struct Case {
        double set;
        int64_t whole;
        int64_t micros;
    };
    // 59.999999 has no exact double, so its fraction times a million may land just beside 999999.
    // It must neither be cut to 999998 nor carried into second 60. The list also sets the time
    // backwards, from 1700000300.25 to 10.
    for (const Case& k : {Case{1700000300.25, 1700000300, 250000}, Case{10.0, 10, 0}, Case{0.000001, 0, 1},
                          Case{59.999999, 59, 999999}}) {
        c.set(k.set);
        EXPECT_EQ(c.wholeSeconds(), k.whole) << k.set;
        EXPECT_EQ(c.microseconds(), k.micros) << k.set;
    }
    c.set(100.0);
    c.advance(0.5);
    EXPECT_DOUBLE_EQ(c.now(), 100.5);

    // The start value of 5 must have no effect on a clock that is not fixed.
    Clock real(5.0, false);
    EXPECT_NEAR(real.now(), static_cast<double>(std::time(nullptr)), 5.0);
    real.advance(1000.0);  // a real clock is not moved by hand
    EXPECT_NEAR(real.now(), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST_F(RuntimeTest, RandomSourceIsSeededAndInRange) {
    Random& r = rt().random();
    // These have to be the first numbers drawn from the runtime's source. A draw during set-up
    // would shift them against the sequence that reseed(1) starts again.
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(r.randInt());
    r.reseed(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.randInt(), first[static_cast<size_t>(i)]);

    Random other(2);
    bool differs = false;
    r.reseed(1);
    // The |= does not short-circuit, so both sources draw five numbers; one differing pair is
    // enough.
    for (int i = 0; i < 5; ++i) differs |= other.randInt() != r.randInt();
    EXPECT_TRUE(differs);

    // Each starts at the far end, so the first draw replaces both.
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 100000; ++i) {
        float f = r.rand01();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(r.randInt(), 0);
    }
    // With 100000 draws the extremes should come this close to the ends, and the fixed seed makes
    // the outcome the same on each run.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // The game's choices take the integer part of fraction x range.
    EXPECT_LT(static_cast<int>(hi * 5), 5);
}

TEST(RuntimeStack, ANewerRuntimeShadowsAnOlderOne) {
    // Plain TEST has no fixture, so no runtime exists yet.
    EXPECT_EQ(Runtime::current(), nullptr);
    Runtime outer(RuntimeConfig::forTests());
    EXPECT_EQ(&rt(), &outer);
    {
        Runtime inner(RuntimeConfig::forTests());
        EXPECT_EQ(&rt(), &inner);
        engine::log("inner line");
        EXPECT_TRUE(support::loggedLine(inner.log(), "inner line"));
        EXPECT_FALSE(support::loggedLine(outer.log(), "inner line"));
        EXPECT_NE(inner.dataDir(), outer.dataDir());
    }
    EXPECT_EQ(&rt(), &outer);
    engine::log("outer line");
    EXPECT_TRUE(support::loggedLine(outer.log(), "outer line"));
}

TEST(RuntimeStack, OutOfOrderDestructionKeepsTheStackWhole) {
    auto* a = new Runtime(RuntimeConfig::forTests());
    auto* b = new Runtime(RuntimeConfig::forTests());
    auto* c = new Runtime(RuntimeConfig::forTests());
    // Takes out the middle one. The newest must stay current, and when c goes the turn must pass
    // to a, not to the deleted b. Block scopes could not produce this order, hence the raw
    // pointers.
    delete b;
    EXPECT_EQ(Runtime::current(), c);
    delete c;
    EXPECT_EQ(Runtime::current(), a);
    delete a;
    EXPECT_EQ(Runtime::current(), nullptr);
}

TEST(RuntimeShutdown, ScenesExitAndEverythingGoesWithTheRuntime) {
    Trace trace;
    std::string dir;
    {
        Runtime r(RuntimeConfig::forTests());
        // Copied out, because the path is checked after the runtime is gone.
        dir = r.dataDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        auto* s = make<ProbeScene>(&trace, "S");
        auto* n = make<ProbeNode>(&trace, "N");
        s->addChild(n);
        n->scheduleUpdate();
        n->runAction(new StepProbe(&trace))->autorelease();
        r.director().runWithScene(s);
        r.frames(2);
        // A fade under way and things waiting in the pool.
        auto* next = make<ProbeScene>(&trace, "T");
        next->addChild(make<ProbeNode>(&trace, "M"));
        // The fade lasts 1 s, about 60 frames, so after the single frame below both scenes are
        // still alive.
        r.director().replaceScene(next, 1.f);
        r.frame();
        (new DrainProbe(&trace))->autorelease();
        // What the trace holds from here on was written while the runtime was being destroyed.
        trace.clear();
    }
    EXPECT_NE(std::find(trace.begin(), trace.end(), "exit N"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "gone N"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "exit M"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "gone M"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "drain"), trace.end());
    EXPECT_EQ(std::find(trace.begin(), trace.end(), "update"), trace.end());  // no more frames
    // Compares positions in the trace: a node must exit before it is deleted. The checks above
    // have made sure that both entries exist.
    EXPECT_LT(std::find(trace.begin(), trace.end(), "exit N"), std::find(trace.begin(), trace.end(), "gone N"));
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(RuntimeConfigTest, TestConfigurationIsHeadlessAndQuiet) {
    RuntimeConfig c = RuntimeConfig::forTests();
    EXPECT_EQ(c.renderer, RendererKind::Null);
    EXPECT_EQ(c.audio, AudioKind::Recording);
    EXPECT_EQ(c.seed, 1u);
    EXPECT_TRUE(c.fixedClock);
    EXPECT_DOUBLE_EQ(c.frameTime, 1.0 / 60.0);
    EXPECT_FALSE(c.logToStderr);
    EXPECT_TRUE(c.captureLog);
    EXPECT_TRUE(c.dataDir.empty());  // each runtime makes its own
    EXPECT_TRUE(std::filesystem::is_directory(c.resourceRoot)) << c.resourceRoot;

    RuntimeConfig given = c;
    given.dataDir = support::makeTempDir();
    {
        Runtime r(given);
        EXPECT_EQ(r.dataDir(), given.dataDir);
        // The kind in the configuration must really select the renderer class.
        EXPECT_NE(dynamic_cast<NullRenderer*>(&r.renderer()), nullptr);
    }
    EXPECT_TRUE(std::filesystem::is_directory(given.dataDir));  // not ours to remove
    support::removeTree(given.dataDir);
}

TEST_F(RuntimeTest, PhysicsWorldsStepInTheFrameAlsoForTheSceneFadingOut) {
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);
    Scene* first = Scene::createWithPhysics();
    ASSERT_NE(first->getPhysicsWorld(), nullptr);
    EXPECT_EQ(first->getContentSize(), Size(480, 800));
    Node* ball = Node::create();
    ball->setPosition(240, 600);
    ball->setPhysicsBody(PhysicsBody::createCircle(20.f));
    first->addChild(ball);
    rt().director().runWithScene(first);
    frames(10);
    // The height to beat: any further fall must happen after the change of scene is asked for.
    float y = ball->getPositionY();
    EXPECT_LT(y, 600.f);

    rt().director().replaceScene(Scene::createWithPhysics(), 1.f);
    frames(10);
    // Ten frames are 1/6 s of a 1 s fade. The old scene must still be held here, or `ball` would
    // point to a deleted node in the next check.
    ASSERT_TRUE(rt().director().isTransitioning());
    EXPECT_LT(ball->getPositionY(), y);  // still falling in the scene going out
}
