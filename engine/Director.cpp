/*
 * Moves scenes through three references: replaceScene fills pending_, applyPendingSceneChange
 * turns that into running_, and during a fade the previous scene stays in outgoing_ until endFade
 * lets it go. The references are updated before the scenes' enter and exit calls, so code run from
 * those calls sees the new state. Drawing reads the same references and the fade's elapsed time.
 * GLView supplies the design size that the fade's black rectangle covers, and converts between
 * window pixels and design points.
 */
#include "engine/Director.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

// --- GLView ------------------------------------------------------------------

namespace {
GLContextAttrs g_glContextAttrs;
}  // namespace

// The new view goes to autorelease, so whoever wants to keep it must hold a reference, as
// setOpenGLView does through view_.
GLView* GLView::create(const std::string& viewName) {
    GLView* v = new GLView();
    v->name_ = viewName;
    v->autorelease();
    return v;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    GLView* v = create(viewName);
    v->setFrameSize(rect.size.width, rect.size.height);
    return v;
}

void GLView::setFrameSize(float width, float height) {
    // windowToDesign divides by the frame size, so a zero or negative side is turned away and the
    // previous size stays in force.
    if (width <= 0.f || height <= 0.f) {
        log("GLView: frame size %gx%g refused (kept %gx%g)", static_cast<double>(width), static_cast<double>(height),
            static_cast<double>(frameSize_.width), static_cast<double>(frameSize_.height));
        return;
    }
    frameSize_ = Size(width, height);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The same guard for designToWindow, which divides by the design size; the policy is left
    // unchanged too when the size is refused.
    if (width <= 0.f || height <= 0.f) {
        log("GLView: design resolution %gx%g refused", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

// Scales each axis on its own and flips y. With a 960x1600 frame and a 480x800 design, pixel (240,
// 400) gives x = 120 and y = 800 - 200 = 600.
Vec2 GLView::windowToDesign(float px, float py) const {
    return Vec2(px * designSize_.width / frameSize_.width,
                designSize_.height - py * designSize_.height / frameSize_.height);
}

Vec2 GLView::designToWindow(const Vec2& d) const {
    return Vec2(d.x * frameSize_.width / designSize_.width,
                (designSize_.height - d.y) * frameSize_.height / designSize_.height);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_glContextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_glContextAttrs; }

// --- Director ----------------------------------------------------------------

Director::Director() = default;

Director::~Director() { purgeScenes(); }

Director* Director::getInstance() { return &rt().director(); }

void Director::enterScene(Scene* scene) { scene->onEnter(); }

// Exit comes before cleanup, and the caller must hold a reference to the scene across both calls.
void Director::exitScene(Scene* scene) {
    scene->onExit();
    scene->cleanup();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with no scene ignored");
        return;
    }
    // With a scene already running the request becomes an ordinary replace, so it waits for
    // applyPendingSceneChange and can be refused there like any other.
    if (running_) {
        log("Director: runWithScene while a scene runs; replacing it");
        replaceScene(scene);
        return;
    }
    // Set before the scene enters, so getRunningScene already answers it inside its own onEnter.
    running_ = scene;
    ++sceneChanges_;
    enterScene(scene);
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) { replaceScene(scene, 0.f); }

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) {
        log("Director: replaceScene with no scene ignored");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (pending_ || outgoing_) {
        log("Director: replaceScene ignored: a scene change is already under way");
        return;
    }
    if (running_ == scene) {
        log("Director: replaceScene with the running scene ignored");
        return;
    }
    pending_ = scene;
    // A negative, infinite or NaN length becomes 0, which applyPendingSceneChange treats as a
    // direct cut.
    pendingFade_ = (std::isfinite(fadeSeconds) && fadeSeconds > 0.f) ? fadeSeconds : 0.f;
}

float Director::getTransitionProgress() const {
    if (!outgoing_ || fadeDuration_ <= 0.0) return 0.f;
    return static_cast<float>(std::min(1.0, fadeElapsed_ / fadeDuration_));
}

void Director::applyPendingSceneChange(double dt) {
    // A running fade takes the whole call. Negative dt counts as zero, so progress never goes
    // backwards.
    if (outgoing_) {
        fadeElapsed_ += std::max(0.0, dt);
        // A small tolerance so that s seconds of 1/60 s frames end after
        // exactly s * 60 frames despite rounding.
        if (fadeElapsed_ + 1e-9 >= fadeDuration_) endFade();
        return;
    }
    if (!pending_) return;
    RefPtr<Scene> incoming = std::move(pending_);
    RefPtr<Scene> old = running_;
    ++sceneChanges_;
    if (pendingFade_ > 0.f) {
        // Setting outgoing_ first makes isTransitioning true for the calls below, and a
        // replaceScene made from them is refused. The call that starts the fade adds none of its
        // dt, and the incoming scene's onEnterTransitionDidFinish is left to endFade.
        outgoing_ = old;
        running_ = incoming;
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0.0;
        old->onExitTransitionDidStart();
        enterScene(incoming.get());
    } else {
        running_ = incoming;
        old->onExitTransitionDidStart();
        exitScene(old.get());
        old.reset();  // the old scene goes before the new one enters
        enterScene(incoming.get());
        incoming->onEnterTransitionDidFinish();
    }
    pendingFade_ = 0.f;
}

void Director::endFade() {
    // Moved into a local so that the fade already counts as over while the old scene exits, yet
    // the scene stays alive until its cleanup is done.
    RefPtr<Scene> old = std::move(outgoing_);
    fadeDuration_ = fadeElapsed_ = 0.0;
    exitScene(old.get());
    old.reset();
    if (running_) running_->onEnterTransitionDidFinish();
}

void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame();
    if (outgoing_) {
        float p = getTransitionProgress();
        // Black rises over the first half (outgoing scene) and falls over the
        // second half (incoming scene).
        bool firstHalf = p < 0.5f;
        Scene* shown = firstHalf ? outgoing_.get() : running_.get();
        if (shown) drawWithDebug(shown, renderer);
        // At p = 0.25 black is 0.5 and alpha 128 over the outgoing scene; at p = 0.75 it is the
        // same over the incoming one. At p = 0.5 alpha is 255, so the switch of scenes is hidden.
        float black = firstHalf ? p * 2.f : (1.f - p) * 2.f;
        black = std::max(0.f, std::min(1.f, black));
        auto alpha = static_cast<uint8_t>(std::lround(black * 255.f));
        Size s = getWinSize();
        Vec2 corners[4] = {Vec2(0.f, 0.f), Vec2(s.width, 0.f), Vec2(s.width, s.height), Vec2(0.f, s.height)};
        renderer.drawColorRect(corners, Color4B(0, 0, 0, alpha), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    } else if (running_) {
        drawWithDebug(running_.get(), renderer);
    }
    renderer.endFrame();
}

void Director::drawWithDebug(Scene* scene, Renderer& renderer) {
    scene->visit(renderer, AffineTransform::IDENTITY);
    // The physics world's outlines go over the scene when its debug mask is on.
    if (PhysicsWorld* world = scene->getPhysicsWorld()) {
        if (world->getDebugDrawMask() != 0) world->debugDraw(renderer, scene->getNodeToWorldTransform());
    }
}

void Director::purgeScenes() {
    // A pending scene has not been entered by this change, so it is dropped without the exit
    // calls.
    pending_.reset();
    if (outgoing_) {
        const RefPtr<Scene> o = std::move(outgoing_);
        exitScene(o.get());
    }
    if (running_) {
        // Emptying running_ before the exit means getRunningScene answers null during it. A second
        // purge then finds nothing left, which lets the destructor call this again after a
        // shutdown.
        const RefPtr<Scene> r = std::move(running_);
        exitScene(r.get());
    }
}

void Director::end() { ended_ = true; }

Size Director::getWinSize() const {
    if (view_) return view_->getDesignResolutionSize();
    // Without a view the size equals GLView's default design resolution, so layout code gets
    // usable numbers before a view is set.
    return Size(480.f, 800.f);
}

Size Director::getVisibleSize() const { return getWinSize(); }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    // Only a loop that was really stopped raises the flag; calling this on a running loop must not
    // cost a frame its time.
    if (!animating_) restarted_ = true;
    animating_ = true;
}

// Reading clears the flag, so one restart zeroes the time of a single frame.
bool Director::takeRestartFlag() {
    bool r = restarted_;
    restarted_ = false;
    return r;
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

}  // namespace engine
