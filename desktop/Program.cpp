#include "Program.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "InputScript.h"
#include "StopSignals.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/Settings.h"
#include "engine/Window.h"

#ifndef BUBBLE_RESOURCES_DIR
#define BUBBLE_RESOURCES_DIR "Resources"
#endif

namespace desktop {

namespace {

bool isDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The Resources folder beside the program, else the source tree's.
std::string defaultResources() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = '\0';
        std::string dir(buf);
        dir = dir.substr(0, dir.rfind('/'));
        if (isDir(dir + "/Resources")) return dir + "/Resources";
    }
    return BUBBLE_RESOURCES_DIR;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/bubble";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/bubble";
    return ".bubble-data";
}

int refuse(const std::string& message) {
    std::fprintf(stderr, "bubble: %s\n", message.c_str());
    std::fprintf(stderr, "(bubble --help lists the flags)\n");
    return 2;
}

}  // namespace

// Mesa's software rasteriser allocates and frees buffers of a few hundred
// kilobytes for every draw call. With glibc's defaults each free gives the top
// of the heap (or the whole mapping) back to the kernel and the next draw
// faults the pages in again: measured, that was 40 to 70 % of a frame with
// several textures. A high trim threshold and a fixed mmap threshold keep
// those buffers in the heap for reuse; the heap then stays at its high-water
// mark, which the peak memory figures already include. Every thread that
// allocates (the rasteriser's, the picture decoders', the sound loader) would
// otherwise get a heap of its own, each kept at its own high-water mark; two
// heaps for all of them keep a board run about 3 MiB smaller.
void tuneHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

int runProgram(int argc, const char* const* argv) {
    tuneHeap();
    Options opts;
    std::string error;
    if (!parseOptions(argc, argv, opts, error)) return refuse(error);
    if (opts.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    // A resource folder named on the command line must be there; only the
    // default one may be missing (logged below, the game runs on defaults).
    if (!opts.resources.empty() && !isDir(opts.resources))
        return refuse("--resources names no folder: '" + opts.resources + "'");

    std::vector<InputEvent> script;
    if (!opts.inputFile.empty()) {
        std::ifstream in(opts.inputFile, std::ios::binary);
        if (!in) return refuse("cannot read the input file '" + opts.inputFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        if (!parseInputScript(ss.str(), script, error)) return refuse(opts.inputFile + ": " + error);
    }

    installStopSignals();
    // A window run needs a screen: without one it would run on unseen.
    if (!opts.headless && !engine::Window::displayAvailable()) {
        std::fprintf(stderr, "no display: set DISPLAY, or run with --headless\n");
        return 1;
    }
    if (opts.headless) {
        // No display, no sound device: offscreen drawing and SDL's dummy drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    engine::RuntimeConfig cfg;
    cfg.resourceRoot = opts.resources.empty() ? defaultResources() : opts.resources;
    cfg.dataDir = opts.dataDir.empty() ? defaultDataDir() : opts.dataDir;
    cfg.renderer = opts.headless ? engine::RendererKind::OpenGLOffscreen : engine::RendererKind::OpenGLWindow;
    cfg.audio = engine::AudioKind::SDLMixer;
    cfg.seed =
        opts.seed ? *opts.seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    cfg.fixedClock = opts.clock.has_value();
    if (opts.clock) cfg.clockStart = *opts.clock;
    cfg.logFile = opts.logFile;
    cfg.logToStderr = true;

    engine::Runtime runtime(cfg);
    if (!isDir(cfg.resourceRoot))
        engine::log("the resource folder %s is missing: pictures, sounds and levels fall back to their defaults",
                    cfg.resourceRoot.c_str());
    installDesktopHost(opts);

    std::unique_ptr<engine::Application> app(makeApplication());
    if (opts.level) setStartLevel(*opts.level);
    bool launched = false;
    {
        // The launch (the cover's first-run values or read-back) is one step:
        // its settings writes are committed together.
        engine::Settings::Batch settingsBatch(runtime.settings());
        if (opts.scene.empty()) {
            launched = app->run();
        } else {
            prepareView();
            engine::Scene* scene = makeSceneByName(opts.scene);
            if (!scene) return refuse("--scene: no screen named '" + opts.scene + "'");
            runtime.director().runWithScene(scene);
            launched = true;
        }
    }
    if (!launched) {
        engine::log("the launch hook failed");
        return 1;
    }

    engine::Window* window = engine::activeWindow();
    size_t next = 0;
    const auto interval = std::chrono::duration<double>(1.0 / 60.0);
    auto due = std::chrono::steady_clock::now();
    long framesRun = 0;
    long framesDrawn = 0;
    for (long frame = 0; opts.frames < 0 || frame < opts.frames; ++frame) {
        if (stopSignal()) break;
        framesRun = frame + 1;
        for (; next < script.size() && script[next].frame <= frame; ++next) {
            const InputEvent& ev = script[next];
            engine::Vec2 p(ev.x, ev.y);
            switch (ev.kind) {
                case InputEvent::Down: runtime.input().touchDown(ev.id, p); break;
                case InputEvent::Move: runtime.input().touchMove(ev.id, p); break;
                case InputEvent::Up: runtime.input().touchUp(ev.id, p); break;
                case InputEvent::Key: runtime.input().keyReleased(ev.keyCode); break;
                case InputEvent::Wheel: runtime.input().mouseWheel(p, ev.notches); break;
            }
        }
        if (window) window->pumpEvents();
        // A window shows every frame; a headless run draws only the frames a
        // screenshot reads (or all, when asked): a run read by its log
        // pays no drawing.
        bool draw = window != nullptr || opts.drawEveryFrame;
        for (const Screenshot& shot : opts.screenshots) draw = draw || shot.frame == frame;
        runtime.setDrawing(draw);
        runtime.frame();
        if (draw) ++framesDrawn;
        for (const Screenshot& shot : opts.screenshots) {
            if (shot.frame == frame) {
                if (engine::saveScreenshot(runtime.renderer(), shot.file))
                    engine::log("screenshot of frame %ld written to %s", frame, shot.file.c_str());
                else engine::log("could not write the screenshot %s", shot.file.c_str());
            }
        }
        if (window) {
            window->present();
            due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
            auto now = std::chrono::steady_clock::now();
            if (due > now) std::this_thread::sleep_until(due);
            else due = now;
        }
        if (runtime.director().isEnded()) break;
    }
    if (!window) engine::log("bubble: %ld frames run, %ld drawn", framesRun, framesDrawn);
    if (const int signal = stopSignal())
        engine::log("bubble: stopped by %s after %ld frames", stopSignalName(signal), framesRun);
    for (const Screenshot& shot : opts.screenshots) {
        if (shot.frame >= framesRun)
            engine::log("screenshot of frame %ld not written to %s: the game ended after %ld frames", shot.frame,
                        shot.file.c_str(), framesRun);
    }
    return 0;
}

}  // namespace desktop
