// The director: the running scene, scene changes (with or without a fade
// through black), the view record (window size, design resolution), the frame
// loop switch and the end of the program.
//
// Rules (pinned by tests/engine/director_test.cpp):
// - runWithScene starts the first scene at once, with no transition.
// - replaceScene only asks for a change; the runtime applies it at step 4 of
//   the frame (after actions and ticks). A second replace asked for while one
//   is pending or a fade runs is ignored with a log line.
// - A fade of s seconds: the incoming scene enters when the fade starts; both
//   scenes run their actions and ticks during it; the screen goes to black over
//   the first half (outgoing scene drawn) and back over the second (incoming
//   scene drawn); at the end the outgoing scene exits, is cleaned up and
//   released. Input is dropped while the fade runs. getRunningScene() answers
//   the incoming scene from the moment the fade starts.
// - stopAnimation stops the frame loop (frames then do nothing: no input, no
//   actions, no ticks, no drawing); startAnimation restarts it and the first
//   frame after the restart counts no time (its frame time is zero).
// - end() makes isEnded() true; the program quits after the current frame.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Scene;
class Renderer;

// Bits of the GL context the game asks for (stored only; the window is made
// by the renderer from them).
struct GLContextAttrs {
    int r = 8, g = 8, b = 8, a = 8, depth = 24, stencil = 8;
};

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The record of the view: window name and size in pixels and the design
// resolution. The real window is made from it by the renderer.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);

    const std::string& getViewName() const { return name_; }
    void setViewName(const std::string& name) { name_ = name; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // A window pixel (origin top left, y down) as a design point (origin
    // bottom left, y up), for the exact-fit policy: the design area is
    // stretched over the whole window.
    Vec2 windowToDesign(float px, float py) const;
    // The reverse, design point to window pixel.
    Vec2 designToWindow(const Vec2& design) const;

    // Process-wide GL context attributes.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    GLView() = default;
    std::string name_;
    Size frameSize_{480.f, 800.f};
    Size designSize_{480.f, 800.f};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

class Director {
public:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The current runtime's director.
    static Director* getInstance();

    // --- scenes -----------------------------------------------------------
    Scene* getRunningScene() const { return running_.get(); }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeSeconds);
    // True while a fade runs.
    bool isTransitioning() const { return outgoing_ != nullptr; }
    // True while a replace waits for step 4 of the frame.
    bool hasPendingScene() const { return pending_ != nullptr; }
    // The scene leaving during a fade (null otherwise).
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    // Counts the scenes that have become the running one (the runtime
    // decodes ahead what each new one draws).
    unsigned sceneChanges() const { return sceneChanges_; }
    // Fade progress 0..1 (0 when no fade runs).
    float getTransitionProgress() const;

    // The runtime's step 4: starts a pending change, moves a running fade on
    // by dt and ends it when its time is up.
    void applyPendingSceneChange(double dt);
    // The runtime's step 7: draws the running scene(s) and the fade's black.
    void drawScene(Renderer& renderer);
    // Exits and releases every scene (the runtime's shutdown).
    void purgeScenes();

    // --- end of the program ---------------------------------------------------
    void end();
    bool isEnded() const { return ended_; }

    // --- sizes ------------------------------------------------------------
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(0.f, 0.f); }

    // --- frame loop -----------------------------------------------------------
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // True once after startAnimation restarted a stopped loop (the runtime
    // takes the flag and runs that frame with no time).
    bool takeRestartFlag();
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- view -------------------------------------------------------------
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }

private:
    void enterScene(Scene* scene);
    void exitScene(Scene* scene);
    void endFade();
    void drawWithDebug(Scene* scene, Renderer& renderer);

    RefPtr<Scene> running_;
    RefPtr<Scene> outgoing_;   // during a fade
    RefPtr<Scene> pending_;    // until step 4
    float pendingFade_ = 0.f;  // seconds (0: no fade)
    double fadeDuration_ = 0.0;
    double fadeElapsed_ = 0.0;
    bool ended_ = false;
    bool animating_ = true;
    bool restarted_ = false;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    RefPtr<GLView> view_;
    unsigned sceneChanges_ = 0;
};

}  // namespace engine
