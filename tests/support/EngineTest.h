// The shared test fixture of engine and game tests: a fresh headless runtime
// per test (null renderer, recording audio, fixed 1/60 s frames, seed 1, a
// temporary data folder kept across restartRuntime(), the log captured and
// kept off stderr), and helpers
// that drive it with touches and key presses at design points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Types.h"
#include "support/LogLines.h"

namespace engine {
class Scene;
}

class EngineTest : public ::testing::Test {
public:
    EngineTest();
    ~EngineTest() override;

protected:
    engine::Runtime& rt() { return *rt_; }
    engine::Log& log() { return rt_->log(); }
    // The null renderer's commands of the last drawn frame (the runtime of a
    // test always has the null renderer unless restarted otherwise).
    engine::NullRenderer& nullRenderer();

    // Runs n frames of 1/60 s.
    void frames(int n = 1) { rt_->frames(n); }

    // Exits and releases every scene and drains the pool: for tests whose
    // probes write into locals that die before the fixture.
    void dropScenes();

    // Makes an empty scene, runs it as the first scene and returns it.
    engine::Scene* runEmptyScene();

    // Queued input (dispatched at the start of the next frame).
    void press(const engine::Vec2& p, int id = 0);
    void move(const engine::Vec2& p, int id = 0);
    void release(const engine::Vec2& p, int id = 0);
    void cancel(const engine::Vec2& p, int id = 0);
    void keyRelease(int code);
    // Press, a frame, release, a frame.
    void tap(const engine::Vec2& p, int id = 0);
    // Press at `from`, `steps` moves (a frame each) ending at `to`, release.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4, int id = 0);

    // Some captured log line is exactly `line`, or matches `pattern` whole
    // with "{}" standing for a variable part (support/LogLines.h).
    bool loggedLine(const std::string& line) const { return loggedLineCount(line) > 0; }
    size_t loggedLineCount(const std::string& line) const { return support::loggedLineCount(rt_->log(), line); }
    bool loggedLike(const std::string& pattern) const { return loggedLikeCount(pattern) > 0; }
    size_t loggedLikeCount(const std::string& pattern) const { return support::loggedLikeCount(rt_->log(), pattern); }
    // Some captured log line contains `text`: for the checks of a fragment
    // only (a word that may stand in any of several lines, say).
    bool logged(const std::string& text) const { return rt_->log().capturedContains(text); }
    size_t loggedCount(const std::string& text) const { return rt_->log().capturedCount(text); }

    // Destroys the runtime and makes a new one with the same data folder (a
    // restart of the program), or with `config` when given.
    void restartRuntime();
    void restartRuntime(const engine::RuntimeConfig& config);

    // The configuration the fixture's runtime was made with.
    const engine::RuntimeConfig& config() const { return rt_->config(); }

    // The fixture's data folder (kept across restarts, removed at the end).
    const std::string& dataDir() const { return keptDataDir_; }

private:
    std::string keptDataDir_;
    std::unique_ptr<engine::Runtime> rt_;
};

namespace support {
// A fresh folder under /tmp, removed by the caller (removeTree).
std::string makeTempDir(const std::string& prefix = "bubble-test-");
void removeTree(const std::string& path);

// One step of a scripted gesture of finger 0 at a design point.
struct TouchStep {
    char kind;  // 'd' down, 'm' move, 'u' up, 'c' cancel
    float x, y;
};
// Queues each step and runs a frame after it.
void playTouchSteps(engine::Runtime& rt, const std::vector<TouchStep>& steps);
}  // namespace support
