/*
 * Builds one engine runtime on a temporary folder and steers it for a test. The input helpers only
 * hand events to the runtime, so a gesture takes effect as frames run, and tap, drag and
 * playTouchSteps put those frames in between. The folder outlives each single runtime, which lets
 * a restart find the earlier data.
 */
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace {
engine::RuntimeConfig fixtureConfig(const std::string& dataDir) {
    engine::RuntimeConfig c = engine::RuntimeConfig::forTests();
    c.dataDir = dataDir;
    return c;
}
}  // namespace

// The fixture keeps its own data folder so that restartRuntime() finds the
// settings of the runtime before.
EngineTest::EngineTest()
    : keptDataDir_(support::makeTempDir("bubble-test-")), rt_(new engine::Runtime(fixtureConfig(keptDataDir_))) {}

EngineTest::~EngineTest() {
    // The runtime goes first, so that nothing it does while shutting down finds its folder already
    // removed.
    rt_.reset();
    if (!keptDataDir_.empty()) support::removeTree(keptDataDir_);
}

engine::NullRenderer& EngineTest::nullRenderer() {
    auto* r = dynamic_cast<engine::NullRenderer*>(&rt_->renderer());
    if (!r) {
        ADD_FAILURE() << "the runtime has no null renderer";
        // ADD_FAILURE only records the failure and returns. There is no renderer to give a
        // reference to, so the whole test program stops here.
        std::abort();
    }
    return *r;
}

void EngineTest::dropScenes() {
    rt_->director().purgeScenes();
    rt_->pool().drain();
}

engine::Scene* EngineTest::runEmptyScene() {
    engine::Scene* s = engine::Scene::create();
    rt_->director().runWithScene(s);
    return s;
}

void EngineTest::press(const engine::Vec2& p, int id) { rt_->input().touchDown(id, p); }
void EngineTest::move(const engine::Vec2& p, int id) { rt_->input().touchMove(id, p); }
void EngineTest::release(const engine::Vec2& p, int id) { rt_->input().touchUp(id, p); }
void EngineTest::cancel(const engine::Vec2& p, int id) { rt_->input().touchCancel(id, p); }
void EngineTest::keyRelease(int code) { rt_->input().keyReleased(code); }

void EngineTest::tap(const engine::Vec2& p, int id) {
    press(p, id);
    frames(1);
    release(p, id);
    frames(1);
}

void EngineTest::drag(const engine::Vec2& from, const engine::Vec2& to, int steps, int id) {
    press(from, id);
    frames(1);
    // Keeps the division below away from zero; zero or negative steps become one move straight to
    // `to`.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1. With 4 steps from x 100 to x 200 the moves land on 125,
        // 150, 175 and 200, and the whole drag takes 6 frames.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t, id);
        frames(1);
    }
    release(to, id);
    frames(1);
}

void EngineTest::restartRuntime() { restartRuntime(rt_->config()); }

void EngineTest::restartRuntime(const engine::RuntimeConfig& config) {
    // A copy, not a reference: `config` may refer into the runtime that goes first.
    engine::RuntimeConfig copy = config;  // NOLINT(performance-unnecessary-copy-initialization)
    // Emptied in a step of its own: the next line alone would build the new runtime while the old
    // one still lived on the same folder. References got from rt() before this are dead
    // afterwards.
    rt_.reset();
    rt_.reset(new engine::Runtime(copy));
}

namespace support {

std::string makeTempDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        ADD_FAILURE() << "cannot make a temporary folder";
        return std::string();
    }
    return std::string(buf.data());
}

void removeTree(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // The error_code overload reports a failed removal in ec instead of throwing, which matters
    // because destructors call this.
    std::filesystem::remove_all(path, ec);
}

void playTouchSteps(engine::Runtime& rt, const std::vector<TouchStep>& steps) {
    for (const TouchStep& s : steps) {
        const engine::Vec2 p(s.x, s.y);
        switch (s.kind) {
            case 'd': rt.input().touchDown(0, p); break;
            case 'm': rt.input().touchMove(0, p); break;
            case 'u': rt.input().touchUp(0, p); break;
            case 'c': rt.input().touchCancel(0, p); break;
            // The `continue` belongs to the loop, so an unknown step also skips its frame.
            default: ADD_FAILURE() << "unknown touch step '" << s.kind << "'"; continue;
        }
        rt.frame();
    }
}

}  // namespace support
