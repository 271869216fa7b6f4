// The runtime: one object that owns every engine service. Game code reaches
// the services through engine::rt(). Tests make a fresh runtime per test
// (RuntimeConfig::forTests) and nothing survives its destruction.
//
// One frame (Runtime::frame), in this order:
//   1. input queued since the last frame is dispatched;
//   2. running actions step by the frame time;
//   3. per-frame updates, then interval ticks, fire in scheduling order;
//   4. a scene change asked for during the frame is applied;
//   5. the physics world of the running scene (and, during a fade, of the
//      scene going out) steps and moves its nodes;
//   6. the autorelease pool drains;
//   7. the scene is drawn (first, what a new scene will draw is asked for
//      to be decoded ahead, and the pixels decoded so far are taken: see
//      engine/Texture.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Log;
class Clock;
class Random;
class FileUtils;
class Settings;
class Audio;
class AudioBackend;
class HostBridge;
class Scheduler;
class ActionManager;
class EventDispatcher;
class InputQueue;
class TextureCache;
class SpriteFrameCache;
class Director;
class Renderer;
class AutoreleasePool;
class Application;
class FontCache;

enum class RendererKind { Null, OpenGLWindow, OpenGLOffscreen };
enum class AudioKind { Recording, Silent, SDLMixer };

struct RuntimeConfig {
    std::string resourceRoot = "Resources";  // asset tree
    std::string dataDir;                     // settings store folder (empty: a temporary folder)
    RendererKind renderer = RendererKind::Null;
    AudioKind audio = AudioKind::Recording;
    uint64_t seed = 1;
    bool fixedClock = true;     // wall clock starts at clockStart and moves with frames
    double clockStart = 1.7e9;  // seconds since the epoch
    double frameTime = 1.0 / 60.0;
    std::string logFile;  // also write log lines here
    bool logToStderr = true;
    bool captureLog = false;  // keep every log line in Log::captured()
    int windowWidth = 480, windowHeight = 800;
    // Pictures a scene will draw are decoded ahead on worker threads (with
    // an OpenGL renderer; engine/Texture.h). Off: each is decoded when
    // first drawn, on the drawing thread (the pictures are the same).
    bool decodeAhead = true;

    // Null renderer, recording audio, fixed clock and frame time, seed 1, a
    // fresh temporary data folder, log captured and kept off stderr.
    static RuntimeConfig forTests();
};

class Runtime {
public:
    explicit Runtime(const RuntimeConfig& config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime (the one most recently made and not yet destroyed;
    // a newer runtime shadows an older one until it is destroyed).
    static Runtime* current();

    const RuntimeConfig& config() const { return config_; }

    Log& log();
    Clock& clock();
    Random& random();
    FileUtils& files();
    Settings& settings();
    Audio& audio();
    HostBridge& host();
    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& events();
    InputQueue& input();
    TextureCache& textures();
    SpriteFrameCache& spriteFrames();
    FontCache& fonts();
    Director& director();
    Renderer& renderer();
    AutoreleasePool& pool();

    // The same services, or null while they are not there (during the making
    // and the taking down of the runtime): for destructors that tidy up.
    Scheduler* schedulerIfAny();
    ActionManager* actionsIfAny();
    EventDispatcher* eventsIfAny();

    // The data folder (the configured one, or the temporary one made for an
    // empty configuration and removed with the runtime).
    const std::string& dataDir() const { return dataDir_; }

    // Runs one whole frame of dt seconds (the fixed frame time when dt < 0).
    // While the director's frame loop is stopped a frame does nothing but
    // count (and move a fixed clock); the first frame after a restart runs
    // with no time.
    void frame(double dt = -1.0);
    // Runs n frames.
    void frames(int n);
    uint64_t frameCount() const { return frameCount_; }
    // The frame time used by the frame running now (the configured one
    // outside frames).
    double frameTime() const { return inFrame_ ? frameDt_ : config_.frameTime; }
    // True while frame() runs.
    bool inFrame() const { return inFrame_; }
    // Whether frames end by drawing the scene (step 7; on by default). A
    // headless run that only reads the log switches it off and on again for
    // the frames a screenshot reads: nothing else in a frame depends on it.
    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }

    // The application whose hooks the runtime calls (not owned).
    void setApplication(Application* app) { app_ = app; }
    Application* application() const { return app_; }

private:
    struct Services;
    RuntimeConfig config_;
    std::unique_ptr<Services> s_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool inFrame_ = false;
    bool drawing_ = true;
    unsigned gatheredScene_ = 0;  // the director's scene count when the running scene was gathered
    void takeDecodedAhead();
    double frameDt_ = 0.0;
    Runtime* previous_ = nullptr;
    Application* app_ = nullptr;
    uint64_t frameCount_ = 0;
};

// The current runtime; aborts with a log line when there is none.
Runtime& rt();

}  // namespace engine
