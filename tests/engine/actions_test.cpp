// Actions: step timing, exact landing, relative composition, fades, sequences
// with instant children, spawn, repeat counts, eases, tags, and removal while
// the manager steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Each test gets a fresh, empty, running scene and steps it by whole frames of 1/60 s. An action's
// first step counts no time, so after k frames it is (k - 1) / 60 s old; the frame counts in these
// tests follow from that.
class ActionsTest : public EngineTest {
protected:
    // The scene has to run before a test adds nodes, since actions on a node outside it do not
    // advance.
    ActionsTest() { scene = runEmptyScene(); }

    // With no parent given, the node goes straight under the scene. The returned pointer does not
    // own the node; its parent keeps it alive.
    Node* add(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene)->addChild(n);
        return n;
    }

    // Frame number relative to the start of the test's action.
    int frameNo() { return static_cast<int>(rt().frameCount() - base); }
    // Call this right before runAction, so that the action's first step is frame 1.
    void markBase() { base = rt().frameCount(); }

    // The frame number is read when the callback runs, not when the action is made, so a note
    // reached in the fourth frame after markBase logs "a@4".
    CallFunc* note(const std::string& what) {
        return CallFunc::create([this, what] { calls.push_back(what + "@" + std::to_string(frameNo())); });
    }

    Scene* scene = nullptr;
    // Value of the runtime's frame counter at the last markBase.
    uint64_t base = 0;
    // Notes in the order they ran. A test that checks several runs clears it in between.
    std::vector<std::string> calls;
};

// A node that counts its own destruction.
class Probe : public Node {
public:
    // The pool takes over the creating reference, so the caller must put the probe under a parent
    // or in a RefPtr to keep it.
    static Probe* make(bool* gone) {
        auto* p = new Probe();
        p->gone = gone;
        p->autorelease();
        return p;
    }
    // Writes through the caller's pointer, so the flag must outlive the probe.
    ~Probe() override { *gone = true; }
    bool* gone = nullptr;
};

TEST_F(ActionsTest, FirstStepCountsNoTimeAndProgressIsElapsedOverDuration) {
    // 0.05 s at 1/60 s frames: progress 0, 1/3, 2/3, 1 over four frames.
    Node* n = add();
    // The 240 units take three timed steps, 80 in each.
    n->runAction(MoveTo::create(0.05f, Vec2(240, 90)));
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        xs.push_back(n->getPositionX());
    }
    EXPECT_FLOAT_EQ(xs[0], 0.f);
    EXPECT_FLOAT_EQ(xs[1], 80.f);
    EXPECT_FLOAT_EQ(xs[2], 160.f);
    // The end is compared exactly, without the tolerance used on the way. The fifth frame shows
    // that the finished action moves nothing further.
    EXPECT_EQ(xs[3], 240.f);
    EXPECT_EQ(xs[4], 240.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // A zero duration completes on its first step.
    Node* z = add();
    z->runAction(ScaleTo::create(0.f, 3.f));
    // runAction only queues the action; even one of zero length waits for the next frame to take
    // effect.
    EXPECT_EQ(z->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(z->getScale(), 3.f);
    EXPECT_EQ(z->getNumberOfRunningActions(), 0u);
}

// Each row prepares a node, runs one action to its end and compares the result with the target
// without any tolerance, so a last step that merely adds up rounded increments would fail.
TEST_F(ActionsTest, AbsoluteActionsLandExactlyOnTheirTargets) {
    struct Case {
        const char* what;
        std::function<void(Node*)> setUp;
        // A factory, so the action is made only after the row's node has been set up.
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    const std::vector<Case> cases = {
        {"MoveTo x == 240", [](Node* n) { n->setPosition(13.7f, 401.3f); },
         [] { return MoveTo::create(0.13f, Vec2(240, 287)); },
         [](Node* n) {
             // 0.13 s is 7.8 frames, so the last step runs past the end and has to be cut back to
             // the target.
             EXPECT_EQ(n->getPositionX(), 240.f);
             EXPECT_EQ(n->getPositionY(), 287.f);
         }},
        {"ScaleTo where start + (end - start) misses the end", [](Node* n) { n->setScale(2.96f); },
         [] { return ScaleTo::create(0.1f, 0.85f); }, [](Node* n) { EXPECT_EQ(n->getScale(), 0.85f); }},
        {"ScaleTo 1 after a press", [](Node* n) { n->setScale(0.85f); }, [] { return ScaleTo::create(0.05f, 1.f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.f); }},
        {"ScaleTo x and y", [](Node* n) { n->setScale(0.3f); }, [] { return ScaleTo::create(0.3f, 1.f, 0.f); },
         [](Node* n) {
             // The axes go separate ways from 0.3: x up to 1 and y down to 0.
             EXPECT_EQ(n->getScaleX(), 1.f);
             EXPECT_EQ(n->getScaleY(), 0.f);
         }},
        {"ScaleBy multiplies the start", [](Node* n) { n->setScale(2.f, 3.f); },
         [] { return ScaleBy::create(0.1f, 1.5f, 0.5f); },
         [](Node* n) {
             // 2 x 1.5 = 3 and 3 x 0.5 = 1.5: the factors apply to the scale found at the start,
             // axis by axis.
             EXPECT_EQ(n->getScaleX(), 3.f);
             EXPECT_EQ(n->getScaleY(), 1.5f);
         }},
        {"RotateTo turns straight to the angle", [](Node* n) { n->setRotation(350.f); },
         [] { return RotateTo::create(0.05f, -15.f); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -15.f); }},
        {"JumpTo", [](Node* n) { n->setPosition(3.3f, 7.7f); },
         [] { return JumpTo::create(0.16f, Vec2(280.4f, 555.f), -10.9f, 1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(280.4f, 555.f)); }},
        {"TintTo", [](Node* n) { n->setColor(Color3B(10, 20, 30)); }, [] { return TintTo::create(0.07f, 200, 100, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(200, 100, 0)); }},
        {"eased ScaleTo", [](Node* n) { n->setScale(0.f); },
         [] { return EaseExponentialOut::create(ScaleTo::create(0.15f, 1.f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.f); }},
        {"Place", [](Node*) {}, [] { return Place::create(Vec2(12, 34)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(12, 34)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = add();
        c.setUp(n);
        n->runAction(c.make());
        // 29 timed steps, about 0.48 s, which is longer than the longest row (0.3 s).
        frames(30);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        c.check(n);
    }
}

// Two moves and two rotations run on one node together. Each adds its own share per step, so none
// overwrites another; the sums of rounded steps are why the results have a tolerance here.
TEST_F(ActionsTest, RelativeActionsAddTheirIncrementsAndCompose) {
    Node* n = add();
    n->setPosition(100, 100);
    n->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    n->runAction(MoveBy::create(0.2f, Vec2(0, -20)));
    n->runAction(RotateBy::create(0.1f, 15.f));
    n->runAction(RotateBy::create(0.05f, 30.f));
    frames(4);  // 3 timed steps: the second move is at 0.05 / 0.2
    // At 0.05 s the first move is half done (+5 of 10) and the second a quarter done (-5 of -20),
    // giving 105 and 95.
    EXPECT_NEAR(n->getPositionX(), 105.f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 95.f, 1e-4);
    frames(20);
    EXPECT_NEAR(n->getPositionX(), 110.f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 80.f, 1e-4);
    EXPECT_NEAR(n->getRotation(), 45.f, 1e-4);

    // A move set from outside during a MoveBy is kept: the action only adds.
    Node* m = add();
    m->runAction(MoveBy::create(0.05f, Vec2(30, 0)));
    // One timed step: x is at 10 when y is changed from outside. The remaining 20 must still
    // arrive, and y must stay at 50.
    frames(2);
    m->setPositionY(50);
    frames(5);
    EXPECT_NEAR(m->getPositionX(), 30.f, 1e-4);
    EXPECT_EQ(m->getPositionY(), 50.f);
}

// Two arcs in one second take 0.5 s each, and a negative height makes them dip. At 0.25 s x is 100
// + 60 / 4 = 115 and y is at the bottom of the first arc, 200 - 20 = 180; at 0.5 s y is back at
// 200 between the arcs.
TEST_F(ActionsTest, JumpsWithNegativeHeightAndSeveralArcs) {
    Node* n = add();
    n->setPosition(100, 200);
    n->runAction(JumpBy::create(1.f, Vec2(60, 0), -20.f, 2));
    // Frame k + 1 is k / 60 s into the jump.
    struct Sample {
        int frame;
        float x, y;
    };
    const std::vector<Sample> samples = {
        {16, 115.f, 180.f}, {31, 130.f, 200.f}, {46, 145.f, 180.f}, {61, 160.f, 200.f}};
    int at = 0;
    for (const auto& s : samples) {
        // Sample frames are absolute, so only the difference from the last sample is run.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(n->getPositionX(), s.x, 1e-3) << "frame " << s.frame;
        EXPECT_NEAR(n->getPositionY(), s.y, 1e-3) << "frame " << s.frame;
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FadesStartFromTheCurrentOpacityAndTruncate) {
    struct Case {
        const char* what;
        uint8_t start;
        std::function<Action*()> make;
        std::vector<int> expected;  // opacity after each frame
    };
    const std::vector<Case> cases = {
        {"FadeTo", 100, [] { return FadeTo::create(0.05f, 201); }, {100, 133, 167, 201}},
        {"FadeIn from a half-faded node", 127, [] { return FadeIn::create(0.05f); }, {127, 169, 212, 255}},
        {"FadeOut", 200, [] { return FadeOut::create(0.05f); }, {200, 133, 66, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = add();
        n->setOpacity(c.start);
        n->runAction(c.make());
        std::vector<int> got;
        // The first value is the untouched start, because the first step counts no time.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            frames(1);
            got.push_back(n->getOpacity());
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ActionsTest, SequenceFiresInstantsWhenReachedAndCarriesLeftoverTime) {
    Node* n = add();
    markBase();
    // The two moves last 1.5 frames each, so the border between them falls inside a frame.
    n->runAction(Sequence::create(note("start"), note("start2"), DelayTime::create(0.05f), note("a"), note("b"),
                                  MoveBy::create(0.025f, Vec2(10, 0)), MoveBy::create(0.025f, Vec2(0, 10)), note("end"),
                                  nullptr));
    frames(4);
    // Instants at the head run in the very first step. The delay ends in frame 4, and both notes
    // behind it run in that same step.
    EXPECT_EQ(calls, (std::vector<std::string>{"start@1", "start2@1", "a@4", "b@4"}));
    frames(1);  // 1/60 s into the first move (of 0.025 s)
    // 1/60 s of 0.025 s is two thirds of the move, so x is 6.67.
    EXPECT_NEAR(n->getPositionX(), 20.f / 3.f, 1e-3);
    frames(1);  // the first move ended 1/120 s ago; that time went to the second
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-4);
    // The 1/120 s left over is a third of the second move, so y is 3.33. If it were dropped, y
    // would still be 0 here.
    EXPECT_NEAR(n->getPositionY(), 10.f / 3.f, 1e-3);
    frames(1);
    EXPECT_NEAR(n->getPositionY(), 10.f, 1e-4);
    // 0.05 + 0.025 + 0.025 s make six timed steps, which puts the end in frame 7; losing time at
    // the border would make it later.
    EXPECT_EQ(calls.back(), "end@7");
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // A sequence of instants only runs them all on its first step.
    calls.clear();
    markBase();
    n->runAction(Sequence::create(std::vector<FiniteTimeAction*>{note("x"), note("y")}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x@1", "y@1"}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnLastsItsLongestChild) {
    Node* n = add();
    auto* spawn = Spawn::create(MoveTo::create(0.05f, Vec2(30, 0)), ScaleTo::create(0.1f, 2.f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.1f);
    n->runAction(spawn);
    // 0.05 s in, the move is complete but the scale is only half way, so the spawn has to stay
    // alive.
    frames(4);
    EXPECT_EQ(n->getPositionX(), 30.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(3);
    EXPECT_EQ(n->getScale(), 2.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Checks that the number of cycles follows from the elapsed time without drift: 36001 frames are
// 600 s, which hold exactly 12000 cycles of 0.05 s. Cycles of zero length use up no time, so a
// small count finishes in one step while the largest count is limited to one cycle a frame.
TEST_F(ActionsTest, RepeatCountsWholeCycles) {
    struct Case {
        const char* what;
        float delay;
        unsigned times;
        int frames;
        int expectedRuns;
        bool running;
    };
    const std::vector<Case> cases = {
        {"three cycles of 0.05 s", 0.05f, 3, 30, 3, false},
        {"0.1 s cycles do not lose or gain one", 0.1f, 5, 60, 5, false},
        {"the largest count runs on", 0.05f, 4294967295u, 301, 100, true},
        {"ten minutes of cycles keep their count", 0.05f, 4294967295u, 36001, 12000, true},
        {"zero times does nothing", 0.05f, 0, 5, 0, false},
        {"zero-length cycles all run in the first step", 0.f, 3, 2, 3, false},
        {"zero-length cycles of the largest count run one a frame", 0.f, 4294967295u, 5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = add();
        int runs = 0;
        // The callback counts into a variable local to this pass of the loop.
        auto* r =
            Repeat::create(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { ++runs; })), c.times);
        EXPECT_EQ(r->getTimes(), c.times);
        n->runAction(r);
        frames(c.frames);
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.running ? 1u : 0u);
        // The rows with the largest count are still running; they must stop before the counter
        // they write to goes out of scope.
        n->stopAllActions();
    }

    // Cycles end on exact frames: 0.05 s cycles fire on frames 4, 7, 10.
    Node* n = add();
    markBase();
    n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), note("c")), 3));
    frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"c@4", "c@7", "c@10"}));
}

TEST_F(ActionsTest, RepeatForeverNeverEnds) {
    Node* n = add();
    n->runAction(RepeatForever::create(RotateBy::create(0.1f, 3.f)));
    // 600 timed steps are 100 cycles of 3 degrees, hence 300.
    frames(601);  // ten seconds
    EXPECT_NEAR(n->getRotation(), 300.f, 1e-2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // Blink for ever: fade in 0.25 s, wait 1.5 s, fade out 0.25 s.
    Node* b = add();
    b->setOpacity(0);
    b->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(0.25f), DelayTime::create(1.5f), FadeOut::create(0.25f))));
    // 15 timed steps are 0.25 s, exactly the end of the fade-in.
    frames(16);
    EXPECT_EQ(b->getOpacity(), 255);
    frames(105);  // 2 s: one cycle done, the next one starts from 0
    EXPECT_EQ(b->getOpacity(), 0);
}

// Calls the curves directly, without a node or frames. Exact values at 0 and 1 let an eased action
// start and land without a jump, even for a curve such as back out that passes 1 on the way.
TEST_F(ActionsTest, EasesAreExactAtBothEnds) {
    auto inner = [] { return ScaleTo::create(1.f, 1.f); };
    struct Case {
        const char* what;
        ActionEase* ease;
        float mid;  // value at 0.5
    };
    // The exponential in value is 31 / 1023, (2^5 - 1) / (2^10 - 1): a plain power of two would
    // not be 0 at the start. The rates are exponents, 0.5^2 = 0.25 for in and 0.5^(1/2) = 0.7071
    // for out.
    const std::vector<Case> cases = {
        {"exponential in", EaseExponentialIn::create(inner()), 0.0303f},
        {"exponential out", EaseExponentialOut::create(inner()), 0.9697f},
        {"sine in-out", EaseSineInOut::create(inner()), 0.5f},
        {"back out", EaseBackOut::create(inner()), 1.0877f},
        {"ease in rate 2", EaseIn::create(inner(), 2.f), 0.25f},
        {"ease out rate 2", EaseOut::create(inner(), 2.f), 0.7071f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ease->ease(0.f), 0.f);
        EXPECT_EQ(c.ease->ease(1.f), 1.f);
        EXPECT_NEAR(c.ease->ease(0.5f), c.mid, 1e-3);
    }
    // With nothing to ease there is no action, so the caller gets null.
    EXPECT_EQ(EaseExponentialIn::create(nullptr), nullptr);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    // The value does not fit a positive int and wraps to a negative one; such a tag has to work
    // like any other.
    const int pressTag = static_cast<int>(0xC0C05002u);
    EXPECT_EQ(pressTag, -1061138430);
    Node* button = add();
    // Stopping the action with the same tag first keeps two scalings from pulling at the button
    // together. The first call finds none to stop, which is harmless.
    auto press = [&](float to) {
        button->stopActionByTag(pressTag);
        Action* a = ScaleTo::create(0.05f, to);
        a->setTag(pressTag);
        button->runAction(a);
    };
    Action* other = button->runAction(RotateBy::create(1.f, 90.f));
    other->setTag(7);
    press(0.85f);
    // One timed step brings the scale to 0.95, and the release starts from there.
    frames(2);
    press(1.f);  // a quick release: the press stops, the release takes over
    // The rotation and the release; the interrupted press no longer counts.
    EXPECT_EQ(button->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(button->getActionByTag(pressTag)->getTag(), pressTag);
    frames(4);
    EXPECT_EQ(button->getScale(), 1.f);
    // A finished action can no longer be found by its tag, while the one-second rotation still
    // can.
    EXPECT_EQ(button->getActionByTag(pressTag), nullptr);
    EXPECT_EQ(button->getActionByTag(7), other);

    // Two actions now carry tag 7, this delay and the rotation, and one call must stop both.
    button->runAction(DelayTime::create(1.f))->setTag(7);
    button->stopAllActionsByTag(7);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    button->runAction(DelayTime::create(1.f));
    button->runAction(DelayTime::create(1.f));
    button->stopAllActions();
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // No parent holds this node during the first frames, so the test has to own a reference.
    RefPtr<Node> n(Node::create());
    n->runAction(MoveTo::create(0.05f, Vec2(10, 0)));
    frames(5);
    EXPECT_EQ(n->getPositionX(), 0.f);
    scene->addChild(n.get());
    // The five frames outside the scene did not count: the action still needs its untimed first
    // step and three timed ones.
    frames(4);
    EXPECT_EQ(n->getPositionX(), 10.f);
}

// Removal while the manager steps: nothing removed steps afterwards, nothing
// is freed while in use (checked under AddressSanitizer).
TEST_F(ActionsTest, ActionsMayStopThemselvesOthersOrRemoveNodes) {
    struct Case {
        const char* what;
        std::function<void(Node* a, Node* b, Node* parent)> act;  // run by a's first action
        // For a this covers both the rest of the sequence that made the call and a's second
        // action.
        bool aStops, bStops;                                      // the node's later steps must not run
        bool aGone, bGone;                                        // destroyed by the end of the frame
    };
    const std::vector<Case> cases = {
        {"stops all actions of its node", [](Node* a, Node*, Node*) { a->stopAllActions(); }, true, false, false,
         false},
        {"stops an action of a node stepped later", [](Node*, Node* b, Node*) { b->stopAllActions(); }, false, true,
         false, false},
        {"removes its own node", [](Node* a, Node*, Node*) { a->removeFromParent(); }, true, false, true, false},
        {"removes a node stepped later", [](Node*, Node* b, Node*) { b->removeFromParent(); }, false, true, false,
         true},
        {"removes an ancestor", [](Node*, Node*, Node* parent) { parent->removeFromParent(); }, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool aGone = false, bGone = false, parentGone = false;
        // The probes sit under a parent of their own so that a row can remove an ancestor of the
        // node being stepped.
        Probe* parent = Probe::make(&parentGone);
        scene->addChild(parent);
        Probe* a = Probe::make(&aGone);
        Probe* b = Probe::make(&bGone);
        parent->addChild(a);
        parent->addChild(b);
        calls.clear();
        markBase();
        a->runAction(Sequence::create(DelayTime::create(0.02f), CallFunc::create([&] {
                                          c.act(a, b, parent);
                                          // Even after a row has removed the node, it must stay
                                          // alive until its callback returns.
                                          a->setPositionX(1.f);  // the node is still usable
                                      }),
                                      note("a-after")));
        // Due in the same frame as the callback above (0.02 s is reached in frame 3), so a stop
        // made there must take effect within the running pass.
        a->runAction(Sequence::create(DelayTime::create(0.02f), note("a-second")));
        // b entered the scene after a, so its action is stepped later in the same pass.
        b->runAction(Sequence::create(DelayTime::create(0.02f), note("b")));
        frames(4);
        size_t aCalls = 0, bCalls = 0;
        // The first letter of a note tells which node ran it.
        for (const auto& call : calls) (call[0] == 'a' ? aCalls : bCalls) += 1;
        // Two notes are expected when a goes on: "a-after" and "a-second".
        EXPECT_EQ(aCalls, c.aStops ? 0u : 2u);
        EXPECT_EQ(bCalls, c.bStops ? 0u : 1u);
        EXPECT_EQ(aGone, c.aGone);
        EXPECT_EQ(bGone, c.bGone);
        // Whatever the row left in the scene is destroyed now, before the flags that the
        // destructors write to go out of scope.
        if (!parentGone) parent->removeFromParent();
        frames(1);
        EXPECT_TRUE(aGone && bGone && parentGone);
    }
}

TEST_F(ActionsTest, ARepeatStoppedByItsOwnCallbackRunsNoFurtherCycle) {
    // 5 ms cycles: one frame covers three of them.
    struct Case {
        const char* what;
        std::function<Action*(FiniteTimeAction*)> wrap;
    };
    const std::vector<Case> cases = {
        {"Repeat", [](FiniteTimeAction* a) { return Repeat::create(a, 100); }},
        {"RepeatForever", [](FiniteTimeAction* a) { return RepeatForever::create(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = add();
        int runs = 0;
        n->runAction(c.wrap(Sequence::create(DelayTime::create(0.005f), CallFunc::create([&] {
                                                 // The stop comes from inside the repeat's own loop
                                                 // over cycles. A third cycle would still fit into
                                                 // this frame and must not run.
                                                 if (++runs == 2) n->stopAllActions();
                                             }))));
        frames(3);
        EXPECT_EQ(runs, 2);
    }
}

TEST_F(ActionsTest, CyclesShorterThanTheEndToleranceStillTakeTheirTime) {
    // 50 us cycles: a frame of 1/60 s holds 333 of them, whatever the
    // tolerance of "the end is reached".
    struct Case {
        const char* what;
        std::function<Action*(FiniteTimeAction*)> wrap;
    };
    const std::vector<Case> cases = {
        {"Repeat of the largest count", [](FiniteTimeAction* a) { return Repeat::create(a, 4294967295u); }},
        {"RepeatForever", [](FiniteTimeAction* a) { return RepeatForever::create(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = add();
        int runs = 0;
        n->runAction(c.wrap(Sequence::create(DelayTime::create(0.00005f), CallFunc::create([&] { ++runs; }))));
        // The first frame counts no time, so the whole count comes from the second.
        frames(2);
        // 1/60 s divided by 50 us is 333.3; the margin of 2 allows for rounding. A cycle taken as
        // ended without using up its time would give a very different count.
        EXPECT_NEAR(runs, 333, 2);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        // The endless action must go before the counter it refers to.
        n->stopAllActions();
    }
}

TEST_F(ActionsTest, SequenceEndingInRemoveSelfRemovesTheNodeAfterItsLastStep) {
    bool gone = false;
    Probe* p = Probe::make(&gone);
    scene->addChild(p);
    markBase();
    p->runAction(Sequence::create(ScaleTo::create(0.05f, 0.f), RemoveSelf::create(), note("never")));
    // 0.033 s of 0.05 s have passed, so the removal has not been reached.
    frames(3);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
    // The note after RemoveSelf would be due in the same step; removing the node ends the sequence
    // before it.
    EXPECT_TRUE(calls.empty());
}

// An action started from a callback is left out of the pass in progress, so a callback that starts
// new actions cannot prolong its own frame.
TEST_F(ActionsTest, ActionsAddedDuringAStepStartInTheNextFrame) {
    Node* n = add();
    markBase();
    n->runAction(CallFuncN::create([this](Node* self) {
        self->runAction(note("added"));
        self->runAction(Hide::create());
    }));
    frames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(n->isVisible());
    frames(1);
    // Both added actions take effect in frame 2: the note is logged and the node is hidden.
    EXPECT_EQ(calls, (std::vector<std::string>{"added@2"}));
    EXPECT_FALSE(n->isVisible());
    n->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(ActionsTest, AClosureMayOwnTheLastReferenceToItsNode) {
    bool gone = false;
    Probe* p = Probe::make(&gone);
    RefPtr<Probe> keep(p);
    scene->addChild(p);
    // The closure has its own copy of the reference, and mutable lets it clear that copy.
    p->runAction(RepeatForever::create(CallFunc::create([keep]() mutable {
        // Guards against a further call after the reference has been given up.
        if (!keep) return;
        Probe* self = keep.get();
        self->removeFromParent();  // stops the action: its closure goes after the pass
        keep.reset();
    })));
    // From here only the scene and the closure hold the probe, so the callback gives up the last
    // references while the probe's own action is running.
    keep.reset();
    frames(2);
    EXPECT_TRUE(gone);
}

TEST_F(ActionsTest, CompositesIgnoreNullEntries) {
    // A null in the middle is skipped and does not end the list: the delay after it still counts.
    EXPECT_EQ(Sequence::create(DelayTime::create(0.1f), nullptr, DelayTime::create(0.2f), nullptr)->size(), 2u);
    // NULL may be an integer constant and not a pointer, and it has to be accepted as an entry all
    // the same.
    EXPECT_EQ(Sequence::create(DelayTime::create(0.1f), NULL)->size(), 1u);
    EXPECT_FLOAT_EQ(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f))->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{DelayTime::create(0.4f), nullptr})->getDuration(),
                    0.4f);
    // Unlike a null among other entries, a missing action leaves nothing to repeat, so null is
    // returned.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

}  // namespace
