#include "engine/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

// Decoding ahead: what a frame will draw is decoded while the decoded
// pixels waiting for their upload stay within the first budget, what a
// set-up looked up within the second (a job may always start when nothing
// waits, so a sheet of 1024 x 1024 is decoded too). Each worker thread keeps
// the heap of its own at its high-water mark: these budgets are what the
// 40 MiB of a board run leaves (bench/process_bench.py). Large pictures are
// uploaded before their first draw at up to so many bytes a frame (always
// one).
constexpr size_t kAheadBudgetBytes = 3u << 20;
constexpr size_t kAheadSetUpBytes = 6u << 20;
constexpr int kAheadThreads = 2;
constexpr size_t kAheadUploadBytesPerFrame = 2u << 20;
// While a scene fades in it is gathered again every so many frames (what it
// adds during the fade's first half).
constexpr uint64_t kFadeGatherFrames = 8;

// Collects, instead of drawing, the pictures a scene would draw now (the
// nodes cull exactly as they do for a frame) and asks for them ahead.
class AheadGatherer : public Renderer {
public:
    explicit AheadGatherer(TextureCache& cache) : cache_(cache) {}
    void drawTriangles(Texture2D* texture, const BlendFunc&, PrimitiveMode, const std::vector<V2F_C4B_T2F>&) override {
        if (texture) cache_.decodeAhead(texture);
    }

private:
    TextureCache& cache_;
};

[[noreturn]] void missing(const char* what) {
    std::fprintf(stderr, "Runtime: the %s is not available\n", what);
    std::fflush(stderr);
    std::abort();
}

// The asset tree beside this source file (tests run from any folder).
std::string sourceTreeResources() {
    std::filesystem::path here(__FILE__);
    std::error_code ec;
    auto dir = here.parent_path().parent_path() / "Resources";
    if (here.is_absolute() && std::filesystem::is_directory(dir, ec)) return dir.string();
    return "Resources";
}

}  // namespace

struct Runtime::Services {
    AutoreleasePool pool;
    std::unique_ptr<Log> log;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
    std::unique_ptr<FileUtils> files;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<HostBridge> host;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actions;
    std::unique_ptr<EventDispatcher> events;
    std::unique_ptr<InputQueue> input;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SpriteFrameCache> spriteFrames;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<Director> director;
    std::unique_ptr<Renderer> renderer;
};

RuntimeConfig RuntimeConfig::forTests() {
    RuntimeConfig c;
    if (const char* env = std::getenv("BUBBLE_RESOURCES")) {
        c.resourceRoot = env;
    } else {
        c.resourceRoot = sourceTreeResources();
    }
    c.dataDir.clear();
    c.renderer = RendererKind::Null;
    c.audio = AudioKind::Recording;
    c.seed = 1;
    c.fixedClock = true;
    c.frameTime = 1.0 / 60.0;
    c.logToStderr = false;
    c.captureLog = true;
    return c;
}

Runtime::Runtime(const RuntimeConfig& config) : config_(config), s_(new Services()) {
    if (!(config_.frameTime > 0.0)) config_.frameTime = 1.0 / 60.0;
    previous_ = g_current;
    g_current = this;

    s_->log.reset(new Log());
    s_->log->setStderr(config_.logToStderr);
    if (config_.captureLog) s_->log->startCapture();
    if (!config_.logFile.empty()) s_->log->openFile(config_.logFile);

    dataDir_ = config_.dataDir;
    if (dataDir_.empty()) {
        char pattern[] = "/tmp/bubble-data-XXXXXX";
        if (char* made = mkdtemp(pattern)) {
            dataDir_ = made;
            ownsDataDir_ = true;
        } else {
            log().write("Runtime: cannot make a temporary data folder; settings stay in memory");
        }
    }

    s_->clock.reset(new Clock(config_.clockStart, config_.fixedClock));
    s_->random.reset(new Random(config_.seed));
    s_->files.reset(new FileUtils(config_.resourceRoot, dataDir_));
    s_->settings.reset(new Settings(dataDir_));
    s_->audio.reset(new Audio(config_.audio));
    s_->host.reset(new HostBridge());
    s_->scheduler.reset(new Scheduler());
    s_->actions.reset(new ActionManager());
    s_->events.reset(new EventDispatcher());
    s_->input.reset(new InputQueue());
    s_->textures.reset(new TextureCache());
    s_->spriteFrames.reset(new SpriteFrameCache());
    s_->fonts.reset(new FontCache());
    s_->director.reset(new Director());
    s_->renderer = createRenderer(config_);
    // Only a renderer that uploads pictures needs their pixels: the null
    // renderer never decodes one, ahead or not.
    if (config_.decodeAhead && !dynamic_cast<NullRenderer*>(s_->renderer.get()))
        s_->textures->enableDecodingAhead(kAheadBudgetBytes, kAheadSetUpBytes, kAheadThreads);
}

Runtime::~Runtime() {
    // No more frames: the scenes leave and go, then whatever waits in the pool.
    if (s_->director) s_->director->purgeScenes();
    s_->pool.drain();

    s_->renderer.reset();
    s_->director.reset();
    s_->pool.drain();
    s_->fonts.reset();
    s_->spriteFrames.reset();
    s_->textures.reset();
    s_->pool.drain();
    s_->input.reset();
    s_->events.reset();
    s_->actions.reset();
    s_->scheduler.reset();
    s_->pool.drain();
    s_->host.reset();
    s_->audio.reset();
    s_->settings.reset();
    s_->files.reset();
    s_->random.reset();
    s_->clock.reset();
    s_->pool.drain();

    // Off the stack of runtimes before the log goes, so late lines reach an
    // older runtime's log or standard error.
    if (g_current == this) {
        g_current = previous_;
    } else {
        for (Runtime* r = g_current; r; r = r->previous_) {
            if (r->previous_ == this) {
                r->previous_ = previous_;
                break;
            }
        }
    }
    s_.reset();

    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

Runtime* Runtime::current() { return g_current; }

Runtime& rt() {
    if (!g_current) {
        std::fprintf(stderr, "engine::rt() called with no runtime\n");
        std::fflush(stderr);
        std::abort();
    }
    return *g_current;
}

#define BUBBLE_SERVICE(Type, name, what)     \
    Type& Runtime::name() {                  \
        if (!s_ || !s_->name) missing(what); \
        return *s_->name;                    \
    }
BUBBLE_SERVICE(Log, log, "log")
BUBBLE_SERVICE(Clock, clock, "clock")
BUBBLE_SERVICE(Random, random, "random source")
BUBBLE_SERVICE(FileUtils, files, "file service")
BUBBLE_SERVICE(Settings, settings, "settings store")
BUBBLE_SERVICE(Audio, audio, "audio service")
BUBBLE_SERVICE(HostBridge, host, "host bridge")
BUBBLE_SERVICE(Scheduler, scheduler, "scheduler")
BUBBLE_SERVICE(ActionManager, actions, "action manager")
BUBBLE_SERVICE(EventDispatcher, events, "event dispatcher")
BUBBLE_SERVICE(InputQueue, input, "input queue")
BUBBLE_SERVICE(TextureCache, textures, "texture cache")
BUBBLE_SERVICE(SpriteFrameCache, spriteFrames, "sprite frame cache")
BUBBLE_SERVICE(FontCache, fonts, "font cache")
BUBBLE_SERVICE(Director, director, "director")
BUBBLE_SERVICE(Renderer, renderer, "renderer")
#undef BUBBLE_SERVICE

AutoreleasePool& Runtime::pool() { return s_->pool; }

Scheduler* Runtime::schedulerIfAny() { return s_ ? s_->scheduler.get() : nullptr; }
ActionManager* Runtime::actionsIfAny() { return s_ ? s_->actions.get() : nullptr; }
EventDispatcher* Runtime::eventsIfAny() { return s_ ? s_->events.get() : nullptr; }

void Runtime::frame(double dt) {
    if (dt < 0.0) dt = config_.frameTime;
    ++frameCount_;
    // The frame's settings writes go to the store in one transaction, committed
    // when the frame ends.
    Settings::Batch settingsBatch(settings());
    Director& d = director();
    const double wallDt = dt;
    if (!d.isAnimating() || d.isEnded()) {
        clock().advance(wallDt);
        return;
    }
    if (d.takeRestartFlag()) dt = 0.0;  // the time spent stopped counts for nothing

    inFrame_ = true;
    frameDt_ = dt;
    const auto fdt = static_cast<float>(dt);
    input().dispatchPending();
    actions().update(fdt);
    scheduler().update(fdt);
    d.applyPendingSceneChange(dt);
    if (Scene* out = d.getOutgoingScene())
        if (PhysicsWorld* w = out->getPhysicsWorld()) w->step(fdt);
    if (Scene* s = d.getRunningScene())
        if (PhysicsWorld* w = s->getPhysicsWorld()) w->step(fdt);
    pool().drain();
    if (drawing_) {
        takeDecodedAhead();
        d.drawScene(renderer());
    }
    inFrame_ = false;
    clock().advance(wallDt);
}

// Before a frame is drawn: what a new scene (or one that is still to fade
// in) will draw is asked for ahead, and the pixels decoded so far are taken.
void Runtime::takeDecodedAhead() {
    TextureCache& cache = textures();
    if (!cache.decodesAhead()) return;
    Director& d = director();
    Scene* scene = d.getRunningScene();
    const bool fadingIn = d.getOutgoingScene() && d.getTransitionProgress() < 0.5f;
    if (scene && (d.sceneChanges() != gatheredScene_ || (fadingIn && frameCount_ % kFadeGatherFrames == 0))) {
        // The launch's look-ups are the cover's preloads of the whole game:
        // only the set-ups of later scenes are decoded ahead.
        if (gatheredScene_ != d.sceneChanges()) cache.sceneChanged(gatheredScene_ != 0);
        gatheredScene_ = d.sceneChanges();
        AheadGatherer gatherer(cache);
        scene->visit(gatherer, AffineTransform::IDENTITY);
    }
    cache.takeDecodedAhead(&renderer(), frameCount_, kAheadUploadBytesPerFrame);
}

void Runtime::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

}  // namespace engine
