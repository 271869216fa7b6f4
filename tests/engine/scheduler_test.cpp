// The scheduler: first call, sum restarting from zero, n + 1 runs, delays,
// rescheduling, order within a frame, pause, and removal during callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A node whose member ticks record "<name>.<tick>@<frame>" into a shared list.
class Ticker : public Node {
public:
    static Ticker* make(const std::string& name, std::vector<std::string>* calls, bool* destroyed = nullptr) {
        auto* t = new Ticker();
        t->name = name;
        t->calls = calls;
        t->destroyed = destroyed;
        t->autorelease();
        return t;
    }
    ~Ticker() override {
        if (destroyed) *destroyed = true;
    }

    void record(const char* what) { calls->push_back(name + "." + what + "@" + std::to_string(rt().frameCount())); }
    void tickA(float dt) {
        lastDt = dt;
        ++runs;
        record("a");
        if (onA) {
            onA();
            record("a-end");  // still uses the node after the callback, as the board's ticks do
        }
    }
    void tickB(float) {
        record("b");
        if (onB) onB();
    }
    void tickC(float) { record("c"); }
    void update(float) override {
        record("u");
        if (onUpdate) onUpdate();
    }

    std::string name;
    std::vector<std::string>* calls = nullptr;
    bool* destroyed = nullptr;
    std::function<void()> onA, onB, onUpdate;
    float lastDt = 0.f;
    int runs = 0;
};

class SchedulerTest : public EngineTest {
protected:
    SchedulerTest() { scene = runEmptyScene(); }

    Ticker* add(const std::string& name, Node* parent = nullptr, bool* destroyed = nullptr) {
        Ticker* t = Ticker::make(name, &calls, destroyed);
        (parent ? parent : scene)->addChild(t);
        return t;
    }

    // Frames (counted from 1 after scheduling) in which tick a of t ran.
    std::vector<int> firingFrames(Ticker* t, int frameCount) {
        std::vector<int> fired;
        for (int i = 1; i <= frameCount; ++i) {
            const int before = t->runs;
            frames(1);
            if (t->runs != before) fired.push_back(i);
        }
        return fired;
    }

    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

struct TimingCase {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expected;
    bool scheduledAfter;
};

TEST_F(SchedulerTest, FiringFramesFollowFirstCallSumResetRepeatAndDelay) {
    const std::vector<TimingCase> cases = {
        {"0.016 s every frame after the first call", 0.016f, kRepeatForever, 0.f, 10, range(2, 10), true},
        {"0.01 s every frame", 0.01f, kRepeatForever, 0.f, 10, range(2, 10), true},
        {"interval 0 every frame", 0.f, kRepeatForever, 0.f, 6, range(2, 6), true},
        {"0.05 s every third frame", 0.05f, kRepeatForever, 0.f, 12, {4, 7, 10}, true},
        {"0.025 s restarts the sum from zero", 0.025f, kRepeatForever, 0.f, 9, {3, 5, 7, 9}, true},
        {"0.18 s bonus-shot tick", 0.18f, kRepeatForever, 0.f, 24, {12, 23}, true},
        {"repeat 29 gives 30 runs", 0.016f, 29, 0.f, 40, range(2, 31), false},
        {"repeat 0 gives one run", 0.05f, 0, 0.f, 12, {4}, false},
        {"delay fires the first run, then the interval", 0.05f, 2, 0.5f, 45, {31, 34, 37}, false},
        {"once after 0.1 s", 0.f, 0, 0.1f, 20, {7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ticker* t = add(c.what);
        t->schedule(&Ticker::tickA, c.interval, c.repeat, c.delay);
        EXPECT_EQ(firingFrames(t, c.frames), c.expected);
        EXPECT_EQ(t->isScheduled(&Ticker::tickA), c.scheduledAfter);
        EXPECT_FLOAT_EQ(t->lastDt, 1.f / 60.f) << "callbacks get the frame time";
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, ReachingTheIntervalToleratesFloatRounding) {
    // Three float frames of 0.1 s sum to a little less than the float 0.3.
    Ticker* t = add("t");
    t->schedule(&Ticker::tickA, 0.3f);
    std::vector<int> fired;
    for (int i = 1; i <= 7; ++i) {
        const int before = t->runs;
        rt().frame(0.1);
        if (t->runs != before) fired.push_back(i);
    }
    EXPECT_EQ(fired, (std::vector<int>{4, 7}));
}

TEST_F(SchedulerTest, ClosureTicksFollowTheSameRulesAndScheduleOnceRunsOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> every, once;
    n->schedule([&](float) { every.push_back(rt().frameCount()); }, 0.05f, "every");
    n->scheduleOnce([&](float) { once.push_back(rt().frameCount()); }, 0.05f, "once");
    const uint64_t f0 = rt().frameCount();
    frames(10);
    EXPECT_EQ(every, (std::vector<uint64_t>{f0 + 4, f0 + 7, f0 + 10}));
    EXPECT_EQ(once, (std::vector<uint64_t>{f0 + 4}));
    EXPECT_TRUE(n->isScheduled("every"));
    EXPECT_FALSE(n->isScheduled("once"));
    n->unschedule("every");
    frames(5);
    EXPECT_EQ(every.size(), 3u);
}

TEST_F(SchedulerTest, ReschedulingAScheduledTickOnlyChangesItsInterval) {
    // The turntable spin: 30 runs; a second impulse during the spin reschedules
    // it, which keeps the runs left of the first one.
    Ticker* spin = add("spin");
    spin->schedule(&Ticker::tickA, 0.016f, 29, 0.f);
    frames(11);  // first call + 10 runs
    EXPECT_EQ(spin->runs, 10);
    spin->schedule(&Ticker::tickA, 0.016f, 29, 0.f);
    frames(40);
    EXPECT_EQ(spin->runs, 30);
    EXPECT_FALSE(spin->isScheduled(&Ticker::tickA));

    // Gone after its last run: scheduling again is a fresh tick (first call again).
    spin->schedule(&Ticker::tickA, 0.016f, 1, 0.f);
    EXPECT_EQ(firingFrames(spin, 5), (std::vector<int>{2, 3}));

    // The sum stays: 3 of 6 frames of a 0.1 s tick have passed when it becomes
    // a 0.05 s tick, so it fires on the next frame.
    Ticker* slow = add("slow");
    slow->schedule(&Ticker::tickA, 0.1f);
    frames(4);
    slow->schedule(&Ticker::tickA, 0.05f);
    EXPECT_EQ(firingFrames(slow, 7), (std::vector<int>{1, 4, 7}));
}

TEST_F(SchedulerTest, UpdatesFirstThenTicksByNodeInFirstScheduledOrder) {
    Ticker* board = add("board");
    Ticker* early = add("early");
    Ticker* updater = add("upd");
    early->schedule(&Ticker::tickA, 0.016f);  // this node's ticks were scheduled first
    board->schedule(&Ticker::tickA, 0.016f);  // updateSprite
    board->schedule(&Ticker::tickB, 0.016f);  // update
    board->schedule(&Ticker::tickC, 0.016f);  // updateLine
    early->schedule(&Ticker::tickB, 0.016f);  // later, but early's node comes first
    updater->scheduleUpdate();
    frames(1);
    calls.clear();
    frames(1);
    const std::string f = "@" + std::to_string(rt().frameCount());
    EXPECT_EQ(calls, (std::vector<std::string>{"upd.u" + f, "early.a" + f, "early.b" + f, "board.a" + f, "board.b" + f,
                                               "board.c" + f}));
}

TEST_F(SchedulerTest, TickScheduledDuringThePassStartsCountingNextFrame) {
    Ticker* a = add("a");
    Ticker* later = add("later");
    a->schedule(&Ticker::tickA, 0.f, 0, 0.f);
    later->scheduleUpdate();  // `later` is known to the scheduler, after `a`
    a->onA = [&] {
        a->schedule(&Ticker::tickB, 0.f);      // on the node being walked
        later->schedule(&Ticker::tickB, 0.f);  // on a node walked later in this pass
        Node* fresh = Ticker::make("fresh", &calls);
        scene->addChild(fresh);
        fresh->schedule(&Ticker::tickB, 0.f);  // on a node new to the scheduler
    };
    frames(2);  // the second frame runs a.a
    const std::string f2 = std::to_string(rt().frameCount());
    frames(2);
    const std::string f4 = std::to_string(rt().frameCount());
    std::vector<std::string> ticks;
    for (const auto& c : calls)
        if (c.find(".b@") != std::string::npos) ticks.push_back(c);
    // Frame 3 is the first call of each (only starts the count), frame 4 fires.
    EXPECT_EQ(ticks, (std::vector<std::string>{"a.b@" + f4, "later.b@" + f4, "fresh.b@" + f4}));
    EXPECT_NE(f2, f4);
}

TEST_F(SchedulerTest, PauseStopsTheSumAndNodesOutsideTheSceneWait) {
    Ticker* t = add("t");
    t->schedule(&Ticker::tickA, 0.05f);
    frames(3);  // first call + 2 frames of sum
    t->pause();
    frames(10);
    EXPECT_EQ(t->runs, 0);
    t->resume();
    EXPECT_EQ(firingFrames(t, 4), (std::vector<int>{1, 4}));

    // Scheduled while not in the running scene: waits, then starts with its
    // first call when the node enters.
    Ticker* outside = Ticker::make("outside", &calls);
    outside->retain();
    outside->schedule(&Ticker::tickA, 0.f);
    frames(5);
    EXPECT_EQ(outside->runs, 0);
    scene->addChild(outside);
    outside->release();
    EXPECT_EQ(firingFrames(outside, 3), (std::vector<int>{2, 3}));

    // Leaving the scene without cleanup pauses; coming back resumes.
    outside->retain();
    outside->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_EQ(outside->runs, 2);
    scene->addChild(outside);
    outside->release();
    frames(1);
    EXPECT_EQ(outside->runs, 3);
}

TEST_F(SchedulerTest, UnscheduleOneOrAll) {
    Ticker* t = add("t");
    t->schedule(&Ticker::tickA, 0.f);
    t->schedule(&Ticker::tickB, 0.f);
    t->scheduleUpdate();
    frames(2);
    t->unschedule(&Ticker::tickA);
    calls.clear();
    frames(1);
    const std::string f = "@" + std::to_string(rt().frameCount());
    EXPECT_EQ(calls, (std::vector<std::string>{"t.u" + f, "t.b" + f}));
    t->unscheduleAllCallbacks();
    calls.clear();
    frames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(t->isScheduled(&Ticker::tickB));
}

// Removal during callbacks: nothing removed fires afterwards, nothing is
// freed while the pass still uses it (checked under AddressSanitizer).
TEST_F(SchedulerTest, CallbacksMayRemoveThemselvesOthersTheirNodeOrAnAncestor) {
    struct Case {
        const char* what;
        // Called from a.a; returns the calls that must not appear in this frame.
        std::function<void(Ticker* a, Ticker* b, Node* parent)> act;
        std::vector<std::string> absent;
        bool aDestroyed, bDestroyed;
    };
    const std::vector<Case> cases = {
        {"unschedules itself", [](Ticker* a, Ticker*, Node*) { a->unschedule(&Ticker::tickA); }, {"a.a"}, false, false},
        {"unschedules its sibling tick and a later node",
         [](Ticker* a, Ticker* b, Node*) {
             a->unschedule(&Ticker::tickB);
             b->unscheduleAllCallbacks();
         },
         {"a.b", "b.a"},
         false,
         false},
        {"removes its own node", [](Ticker* a, Ticker*, Node*) { a->removeFromParent(); }, {"a.a", "a.b"}, true, false},
        {"removes a node walked later", [](Ticker*, Ticker* b, Node*) { b->removeFromParent(); }, {"b.a"}, false, true},
        {"removes an ancestor",
         [](Ticker*, Ticker*, Node* parent) { parent->removeFromParent(); },
         {"a.a", "a.b", "b.a"},
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool aGone = false, bGone = false, parentGone = false;
        Ticker* parent = add("parent", nullptr, &parentGone);
        Ticker* a = add("a", parent, &aGone);
        Ticker* b = add("b", parent, &bGone);
        a->schedule(&Ticker::tickA, 0.f);
        a->schedule(&Ticker::tickB, 0.f);
        b->schedule(&Ticker::tickA, 0.f);
        frames(1);
        bool acted = false;
        a->onA = [&] {
            if (acted) return;
            acted = true;
            c.act(a, b, parent);
        };
        calls.clear();
        frames(1);
        EXPECT_EQ(aGone, c.aDestroyed);  // kept alive until the pass ended, not longer
        EXPECT_EQ(bGone, c.bDestroyed);
        frames(2);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().rfind("a.a@", 0), 0u);  // the acting call itself
        for (size_t i = 1; i < calls.size(); ++i)
            for (const auto& gone : c.absent) EXPECT_NE(calls[i].rfind(gone + "@", 0), 0u) << calls[i];
        if (!aGone) a->onA = nullptr;
        if (!parentGone) parent->removeFromParent();
        frames(1);
        EXPECT_TRUE(aGone && bGone);
    }
}

TEST_F(SchedulerTest, AClosureMayOwnTheLastReferenceToItsNode) {
    // The closure holds the only reference to the node; unscheduling from
    // inside it destroys the closure only after the pass.
    bool gone = false;
    Ticker* t = Ticker::make("t", &calls, &gone);
    RefPtr<Ticker> keep(t);
    scene->addChild(t);
    t->schedule(
        [keep](float) mutable {
            Ticker* self = keep.get();
            self->removeFromParent();
            self->unschedule("own");
            keep.reset();
        },
        0.f, "own");
    keep.reset();
    frames(3);
    EXPECT_TRUE(gone);
}

TEST_F(SchedulerTest, TicksWithoutANodeRunAndCanBeUnscheduled) {
    int n = 0;
    rt().scheduler().scheduleKey(
        nullptr, [&](float) { ++n; }, "global", 0.f, kRepeatForever, 0.f, true);
    frames(4);
    EXPECT_EQ(n, 3);
    rt().scheduler().unscheduleKey(nullptr, "global");
    frames(2);
    EXPECT_EQ(n, 3);
}

}  // namespace
