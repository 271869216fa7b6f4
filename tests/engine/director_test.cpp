// The director: first scene, replacing with and without a fade, the view
// record and its coordinate mapping, the frame loop switch and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// A scene that records entering, leaving, going and being drawn, and counts
// the frames its tick ran.
class ProbeScene : public Scene {
public:
    // The scene is autoreleased, so it dies when the pool is emptied unless the director or the
    // test holds it. The trace is set here because entering, leaving, drawing and destruction all
    // write through the pointer without checking it.
    static ProbeScene* make(Trace* trace, const std::string& name) {
        auto* s = new ProbeScene();
        s->init();
        s->trace_ = trace;
        s->setName(name);
        // Interval 0 asks for a call every frame, so the counter shows whether the scene is still
        // being updated, separately from whether it is drawn.
        s->schedule([s](float) { ++s->ticks; }, 0.f, "tick");
        s->autorelease();
        return s;
    }
    // The base class runs first, so the entry is recorded once the scene's own entering work is
    // done; onExit keeps the same order.
    void onEnter() override {
        Scene::onEnter();
        trace_->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        trace_->push_back("exit " + getName());
    }
    // Only the trace is written and no render command is issued, so a fade's overlay is not hidden
    // behind output of the probe itself.
    void draw(Renderer&, const AffineTransform&) override { trace_->push_back("draw " + getName()); }
    ~ProbeScene() override { trace_->push_back("gone " + getName()); }
    int ticks = 0;

private:
    Trace* trace_ = nullptr;
};

// Tells only that the entry occurs somewhere; tests that care about order compare the whole trace
// or look at its last entry.
bool has(const Trace& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }

}  // namespace

class DirectorTest : public EngineTest {
public:
    ~DirectorTest() override { dropScenes(); }  // the probes write into `trace`

protected:
    // The alpha of the black overlay of the last frame (-1: none drawn).
    int overlayAlpha() {
        // The overlay is recognised by its shape in the command list: the last command,
        // untextured, with a pure black first vertex. Anything else gives -1, which keeps "no
        // overlay" distinct from an overlay of alpha 0.
        const auto& cmds = nullRenderer().commands;
        if (cmds.empty()) return -1;
        const auto& last = cmds.back();
        if (last.texture || last.vertices.empty()) return -1;
        const Color4B& c = last.vertices.front().color;
        if (c.r != 0 || c.g != 0 || c.b != 0) return -1;
        return c.a;
    }
    // Members of this class are destroyed before the base class destructor runs, so scenes left to
    // the base would write their "gone" entries into a dead vector.
    Trace trace;
};

TEST_F(DirectorTest, FirstSceneRunsAtOnceAndAReplaceWaitsForTheFrame) {
    Director& d = rt().director();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    d.runWithScene(nullptr);
    EXPECT_TRUE(loggedLine("Director: runWithScene with no scene ignored"));

    ProbeScene* a = ProbeScene::make(&trace, "A");
    d.runWithScene(a);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(trace, Trace{"enter A"});

    ProbeScene* b = ProbeScene::make(&trace, "B");
    d.replaceScene(b);
    EXPECT_EQ(d.getRunningScene(), a);  // only at step 4 of the next frame
    EXPECT_TRUE(d.hasPendingScene());
    d.replaceScene(ProbeScene::make(&trace, "C"));  // one change at a time
    EXPECT_TRUE(loggedLine("Director: replaceScene ignored: a scene change is already under way"));
    // Drops "enter A", so that what follows can only come from the single frame in which the
    // change is applied.
    trace.clear();
    frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_TRUE(has(trace, "exit A"));
    EXPECT_TRUE(has(trace, "gone A"));  // released when replaced
    EXPECT_TRUE(has(trace, "enter B"));
    EXPECT_TRUE(has(trace, "gone C"));  // the ignored one went with the pool
    EXPECT_EQ(trace.back(), "draw B");
    EXPECT_FALSE(d.isTransitioning());
    d.replaceScene(b);  // the running scene itself: nothing to do
    EXPECT_FALSE(d.hasPendingScene());
}

// Follows a one-second fade frame by frame. The old scene is shown while black rises during the
// first half, the new one while it falls during the second, and both keep running until the end.
TEST_F(DirectorTest, FadeRunsBothScenesGoesThroughBlackAndReleasesTheOldOne) {
    Director& d = rt().director();
    ProbeScene* a = ProbeScene::make(&trace, "A");
    d.runWithScene(a);
    frames(2);
    ProbeScene* b = ProbeScene::make(&trace, "B");
    d.replaceScene(b, 1.0f);
    EXPECT_FALSE(d.isTransitioning());
    trace.clear();
    frames(1);  // the fade starts at step 4 of this frame
    EXPECT_TRUE(d.isTransitioning());
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(d.getOutgoingScene(), a);
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(a->isRunning());
    // The new scene has entered but the old one is still the one drawn, and there is no "exit A",
    // since the old scene leaves only when the fade ends.
    EXPECT_EQ(trace, (Trace{"enter B", "draw A"}));
    EXPECT_EQ(overlayAlpha(), -1);  // no black yet: a transparent overlay is not drawn

    d.replaceScene(ProbeScene::make(&trace, "C"), 0.5f);
    EXPECT_TRUE(loggedLine("Director: replaceScene ignored: a scene change is already under way"));

    // 1/60 s frames: the fade's time is k/60 after k more frames.
    struct Step {
        int frames;
        const char* shown;
        int alpha;
    };
    // Baselines are taken after the frame that started the fade, so the differences below cover
    // only the stepped frames.
    int aTicks = a->ticks, bTicks = b->ticks;
    // Alpha climbs to 255 at half time and falls again. After 15 frames, 0.25 s of the 0.5 s half
    // gives 127.5, rounded to 128; after 28 it is 0.933 x 255 = 238. Frame 30 is full black and
    // already shows B. Frame 45 is back at 128, and frame 58 leaves 2/30 of 255 = 17.
    for (const Step& s :
         {Step{15, "A", 128}, Step{13, "A", 238}, Step{2, "B", 255}, Step{15, "B", 128}, Step{13, "B", 17}}) {
        trace.clear();
        frames(s.frames);
        EXPECT_EQ(trace.back(), std::string("draw ") + s.shown) << s.frames;
        EXPECT_EQ(overlayAlpha(), s.alpha) << s.frames;
        EXPECT_FALSE(has(trace, "exit A"));
    }
    // The steps add up to 15 + 13 + 2 + 15 + 13 = 58 frames.
    EXPECT_EQ(a->ticks - aTicks, 58);  // both scenes ticked every frame
    EXPECT_GE(b->ticks - bTicks, 57);  // its first tick call only starts the count
    // Frame 59 of 60: the fade must not finish early.
    frames(1);
    EXPECT_TRUE(d.isTransitioning());

    trace.clear();
    frames(1);  // one second after the start: the old scene leaves and goes
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_EQ(d.getOutgoingScene(), nullptr);
    // The exact order matters: the old scene exits and is destroyed before the new one is drawn,
    // with no overlay left over it.
    EXPECT_EQ(trace, (Trace{"exit A", "gone A", "draw B"}));
    EXPECT_EQ(overlayAlpha(), -1);
}

TEST_F(DirectorTest, AReplacedSceneStopsEverythingInItEvenNodesHeldElsewhere) {
    // A ball of the old board kept in a list outlives its scene, but nothing of
    // it runs any more.
    struct Case {
        const char* what;
        float fade;
        int frames;
    };
    // A fade of 0.5 s lasts 30 frames after the one that starts it, so 32 frames finish it with
    // one to spare. Without a fade a single frame is enough.
    for (const Case& c : {Case{"no fade", 0.f, 1}, Case{"fade", 0.5f, 32}}) {
        SCOPED_TRACE(c.what);
        Director& d = rt().director();
        Scene* old = Scene::create();
        // The second pass finds the scene left by the first still running, so its board has to
        // come in through a replace and a frame to apply it.
        if (d.getRunningScene()) {
            d.replaceScene(old);
            frames(1);
        } else {
            d.runWithScene(old);
        }
        // The ball sits two levels below the scene, so the checks also prove that cleanup reaches
        // past direct children.
        Node* holder = Node::create();
        old->addChild(holder);
        Node* ball = Node::create();
        holder->addChild(ball);
        RefList<Node> balls;
        balls.pushBack(ball);
        int ticks = 0;
        // A repeating action never finishes by itself, so a count of 0 later can only come from
        // the cleanup.
        ball->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(5, 0))));
        ball->schedule([&](float) { ++ticks; }, 0.f, "tick");
        frames(3);
        ASSERT_GT(ticks, 0);

        if (c.fade > 0.f) d.replaceScene(Scene::create(), c.fade);
        else d.replaceScene(Scene::create());
        frames(c.frames);
        ASSERT_FALSE(d.isTransitioning());
        EXPECT_EQ(ball->getReferenceCount(), 1u);  // only the list holds it
        EXPECT_EQ(ball->getParent(), nullptr);
        EXPECT_EQ(ball->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(ball->isScheduled("tick"));
        // Counter and position are sampled after the change and compared five frames later, which
        // would expose a callback or action still running despite the queries above.
        const int seen = ticks;
        const float x = ball->getPositionX();
        frames(5);
        EXPECT_EQ(ticks, seen);
        EXPECT_EQ(ball->getPositionX(), x);
    }
}

// Taps at the start and in the middle of a fade must not reach a listener, and a tap after it
// must.
TEST_F(DirectorTest, InputIsDroppedWhileAFadeRuns) {
    Director& d = rt().director();
    d.runWithScene(ProbeScene::make(&trace, "A"));
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    l->onTouchEnded = [](Touch*, Event*) {};
    // A fixed priority ties the listener to no node, so it outlives scene A and can still receive
    // the last tap.
    rt().events().addEventListenerWithFixedPriority(l, 1);

    d.replaceScene(ProbeScene::make(&trace, "B"), 0.5f);
    frames(1);
    tap(Vec2(100, 100));
    frames(10);
    tap(Vec2(100, 100));
    EXPECT_EQ(began, 0);
    // The fade needs 30 frames after its start; 10 have already run, so these are more than enough
    // to end it.
    frames(30);
    ASSERT_FALSE(d.isTransitioning());
    tap(Vec2(100, 100));
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, AReplaceAskedForDuringAFrameIsAppliedInThatFrame) {
    Director& d = rt().director();
    ProbeScene* a = ProbeScene::make(&trace, "A");
    d.runWithScene(a);
    ProbeScene* b = ProbeScene::make(&trace, "B");
    // The scene is only autoreleased and the callback uses it in a later frame, so without this
    // reference the pool could destroy it first.
    b->retain();
    a->scheduleOnce(
        [&](float) {
            trace.push_back("asked");
            d.replaceScene(b);
        },
        0.f, "go");
    frames(3);
    EXPECT_EQ(d.getRunningScene(), b);
    auto asked = std::find(trace.begin(), trace.end(), "asked");
    ASSERT_NE(asked, trace.end());
    // The search starts at "asked", which skips the earlier draws of A; rfind with position 0
    // matches only entries that begin with "draw".
    auto drawn = std::find_if(asked, trace.end(), [](const std::string& s) { return s.rfind("draw", 0) == 0; });
    ASSERT_NE(drawn, trace.end());
    EXPECT_EQ(*drawn, "draw B");  // the frame that asked already shows the new scene
    b->release();
}

TEST_F(DirectorTest, WindowPixelsMapOntoTheStretchedDesignArea) {
    GLView* v = GLView::createWithRect("My Game", Rect(0, 0, 480, 800));
    rt().director().setOpenGLView(v);
    v->setDesignResolutionSize(480, 800, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(rt().director().getOpenGLView(), v);
    EXPECT_EQ(v->getViewName(), "My Game");
    EXPECT_EQ(v->getDesignResolutionSize(), Size(480, 800));
    EXPECT_EQ(v->getResolutionPolicy(), ResolutionPolicy::EXACT_FIT);

    struct Case {
        float w, h, px, py, x, y;
    };
    // Window y runs down and design y runs up, and each axis scales on its own: x = px * 480 / w,
    // y = 800 - py * 800 / h. For 800 x 480 and (200, 360) that is x = 120 and y = 800 - 600 =
    // 200.
    const Case cases[] = {
        {480, 800, 0, 0, 0, 800},         // top left
        {480, 800, 480, 800, 480, 0},     // bottom right
        {960, 1600, 480, 800, 240, 400},  // twice the size
        {1080, 1920, 540, 0, 240, 800},   // another aspect: stretched
        {800, 480, 400, 240, 240, 400},   // landscape window
        {800, 480, 200, 360, 120, 200},
    };
    for (const Case& c : cases) {
        v->setFrameSize(c.w, c.h);
        Vec2 d = v->windowToDesign(c.px, c.py);
        EXPECT_FLOAT_EQ(d.x, c.x) << c.w << "x" << c.h << " (" << c.px << ", " << c.py << ")";
        EXPECT_FLOAT_EQ(d.y, c.y) << c.w << "x" << c.h << " (" << c.px << ", " << c.py << ")";
        Vec2 back = v->designToWindow(d);
        EXPECT_FLOAT_EQ(back.x, c.px);
        EXPECT_FLOAT_EQ(back.y, c.py);
    }
    // A zero side would leave the mapping with nothing to divide by; the size from the last case
    // stays in force.
    v->setFrameSize(0, 100);  // refused
    EXPECT_EQ(v->getFrameSize(), Size(800, 480));
    // These report the design area, so they stay the same although the window is now 800 x 480.
    EXPECT_EQ(rt().director().getWinSize(), Size(480, 800));
    EXPECT_EQ(rt().director().getVisibleSize(), Size(480, 800));
    EXPECT_EQ(rt().director().getVisibleOrigin(), Vec2(0, 0));
}

namespace {

// An application whose launch hook does what the game's does.
class LaunchApp : public Application {
public:
    // Must be set before run(), because the launch hook hands it to the scene, which writes to it
    // on entering.
    Trace* trace = nullptr;
    bool applicationDidFinishLaunching() override {
        GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
        Director* d = Director::getInstance();
        if (!d->getOpenGLView()) {
            GLView* v = GLView::create("My Game");
            v->setFrameSize(480, 800);
            d->setOpenGLView(v);
        }
        // Outside the check above, so a view that already existed gets the design size too.
        d->getOpenGLView()->setDesignResolutionSize(480, 800, ResolutionPolicy::EXACT_FIT);
        d->setDisplayStats(false);
        rt().files().addSearchPath("csb");
        d->setAnimationInterval(1.0 / 60);
        d->runWithScene(ProbeScene::make(trace, "cover"));
        return true;
    }
};

}  // namespace

TEST_F(DirectorTest, BackgroundStopsTheFrameLoopAndForegroundCountsNoTimeSpentAway) {
    LaunchApp app;
    app.trace = &trace;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(Application::getInstance(), &app);
    Director& d = rt().director();
    EXPECT_EQ(d.getOpenGLView()->getViewName(), "My Game");
    EXPECT_EQ(d.getAnimationInterval(), 0.016666666666666666);
    EXPECT_FALSE(d.isDisplayStats());
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);

    // The cast holds because the launch hook ran a ProbeScene.
    auto* cover = static_cast<ProbeScene*>(d.getRunningScene());
    std::vector<float> dts;
    cover->schedule([&](float dt) { dts.push_back(dt); }, 0.f, "dt");
    frames(3);
    int ticks = cover->ticks;
    size_t seen = dts.size();
    double clockBefore = rt().clock().now();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(d.isAnimating());
    trace.clear();
    frames(30);
    EXPECT_EQ(cover->ticks, ticks);
    EXPECT_EQ(dts.size(), seen);
    EXPECT_TRUE(trace.empty());                                // not even drawn
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(rt().clock().now(), clockBefore + 0.5, 1e-6);  // the wall clock goes on

    app.applicationWillEnterForeground();
    EXPECT_TRUE(d.isAnimating());
    frames(2);
    ASSERT_EQ(dts.size(), seen + 2);
    // The first frame after resuming reports zero time, so the half second away never reaches the
    // scene; the next frame is back to a normal step.
    EXPECT_EQ(dts[seen], 0.f);
    EXPECT_FLOAT_EQ(dts[seen + 1], 1.f / 60.f);
    EXPECT_EQ(d.getRunningScene(), cover);
    d.startAnimation();  // already running: no second zero frame
    frames(1);
    EXPECT_FLOAT_EQ(dts.back(), 1.f / 60.f);
}

TEST_F(DirectorTest, EndStopsTheProgramAfterTheFrame) {
    Director& d = rt().director();
    ProbeScene* a = ProbeScene::make(&trace, "A");
    d.runWithScene(a);
    // The end is requested from inside a frame's update; afterwards further frames must leave the
    // tick count unchanged.
    a->scheduleOnce([&](float) { d.end(); }, 0.f, "quit");
    frames(3);
    EXPECT_TRUE(d.isEnded());
    int ticks = a->ticks;
    frames(5);
    EXPECT_EQ(a->ticks, ticks);
}
