// The whole chain of screens as a player goes through it, every frame drawn
// offscreen through OpenGL (as `bubble --headless --draw-every-frame`), each
// frame timed: the cover, its start button, the map, level 1 and its start
// dialog, the loading screen, the board with its item tutorial and the 13
// shots that win level 1 (seed 1), the result dialog and its OK, the map
// again with the new stars.
//
//   build/bench_chain_bench [--rounds N] [--frames N] [--top N]
//
// Every round is a fresh process (fork and exec with --child) with a fresh
// data folder, so that each starts as a first run with empty caches. A round
// prints its longest frame (with its number and screen), its median, its
// 99th percentile and how many frames took longer than 16.7 ms; the summary
// gives the medians of those over the rounds.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/Loading.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/app/newGameFengmian.h"
#include "Classes/board/testQiu.h"
#include "desktop/InputScript.h"
#include "desktop/Options.h"
#include "desktop/Program.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Texture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The chain's input (bench/chain_input.txt, also run under the thread
// sanitizer): the cover's start button, level 1 on the map, its dialog's
// start button, the tap past the item tutorial, the shots, the result's OK.
std::string chainInput() {
    std::FILE* f = std::fopen(BUBBLE_CHAIN_INPUT, "rb");
    if (!f) return std::string();
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// The screen a frame shows (the scene running at its end).
const char* screenOf(engine::Director& d) {
    engine::Scene* s = d.getRunningScene();
    if (!s) return "none";
    for (engine::Node* c : s->getChildren()) {
        if (dynamic_cast<newGameFengmian*>(c)) return "cover";
        if (dynamic_cast<newDrawChooseMap*>(c)) return "map";
        if (dynamic_cast<Loading*>(c)) return "loading";
        if (dynamic_cast<testQiu*>(c)) return "board";
    }
    return "other";
}

// One round in this process: prints one line per frame, "FRAME MS SCREEN
// DECODES" (the pictures the main thread had to decode itself in that
// frame: they were not decoded ahead).
int child(long frames) {
    desktop::tuneHeap();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::RuntimeConfig cfg = engine::RuntimeConfig::forTests();
    cfg.renderer = engine::RendererKind::OpenGLOffscreen;
    cfg.audio = engine::AudioKind::SDLMixer;
    cfg.seed = 1;
    cfg.fixedClock = true;
    cfg.clockStart = 1800000000.0;
    cfg.captureLog = false;
    cfg.logToStderr = false;
    std::vector<desktop::InputEvent> script;
    std::string error;
    const std::string input = chainInput();
    if (input.empty() || !desktop::parseInputScript(input, script, error)) {
        std::fprintf(stderr, "%s: %s\n", BUBBLE_CHAIN_INPUT, input.empty() ? "cannot be read" : error.c_str());
        return 1;
    }
    engine::Runtime runtime(cfg);
    desktop::installDesktopHost(desktop::Options());
    std::unique_ptr<engine::Application> app(desktop::makeApplication());
    const Clock::time_point t0 = Clock::now();
    {
        engine::Settings::Batch batch(runtime.settings());
        if (!app->run()) return 1;
    }
    std::printf("launch %.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    size_t next = 0;
    for (long frame = 0; frame < frames; ++frame) {
        const Clock::time_point f0 = Clock::now();
        for (; next < script.size() && script[next].frame <= frame; ++next) {
            const desktop::InputEvent& ev = script[next];
            const engine::Vec2 p(ev.x, ev.y);
            if (ev.kind == desktop::InputEvent::Down) runtime.input().touchDown(ev.id, p);
            if (ev.kind == desktop::InputEvent::Move) runtime.input().touchMove(ev.id, p);
            if (ev.kind == desktop::InputEvent::Up) runtime.input().touchUp(ev.id, p);
        }
        const unsigned long decodes = engine::Texture2D::decodesWhenNeededCount();
        runtime.frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
        std::printf("%ld %.3f %s %lu\n", frame, ms, screenOf(runtime.director()),
                    engine::Texture2D::decodesWhenNeededCount() - decodes);
    }
    std::printf("decodes %lu %lu\n", engine::Texture2D::decodeCount(), engine::Texture2D::decodesWhenNeededCount());
    std::fflush(stdout);
    return 0;
}

struct FrameTime {
    long frame = 0;
    double ms = 0.0;
    std::string screen;
};

struct Round {
    std::vector<FrameTime> frames;
    double launchMs = 0.0;
    unsigned long decodes = 0, decodesWhenNeeded = 0;
};

bool runRound(const std::string& self, long frames, Round& round) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const std::string n = std::to_string(frames);
        execl(self.c_str(), self.c_str(), "--child", n.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        FrameTime f;
        char screen[32] = {0};
        if (std::sscanf(line.c_str(), "launch %lf", &round.launchMs) == 1) continue;
        if (std::sscanf(line.c_str(), "decodes %lu %lu", &round.decodes, &round.decodesWhenNeeded) == 2) continue;
        if (std::sscanf(line.c_str(), "%ld %lf %31s", &f.frame, &f.ms, screen) == 3) {
            f.screen = screen;
            round.frames.push_back(f);
        }
    }
    return static_cast<long>(round.frames.size()) == frames;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::lround(q * static_cast<double>(v.size() - 1))));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 2400;
    int rounds = 5, top = 6;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0 && i + 1 < argc) return child(std::atol(argv[i + 1]));
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--top") == 0 && i + 1 < argc) top = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--frames N] [--top N]\n", argv[0]);
            return 2;
        }
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string me = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(argv[0]);

    std::vector<double> longest, medians, p99s, launches, slowCounts, longestAfterFirst;
    for (int r = 0; r < rounds; ++r) {
        Round round;
        if (!runRound(me, frames, round)) {
            std::fprintf(stderr, "round %d failed\n", r + 1);
            return 1;
        }
        std::vector<double> ms;
        for (const FrameTime& f : round.frames) ms.push_back(f.ms);
        std::vector<FrameTime> sorted = round.frames;
        std::sort(sorted.begin(), sorted.end(), [](const FrameTime& a, const FrameTime& b) { return a.ms > b.ms; });
        const auto slow = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 1000.0 / 60.0; });
        double afterFirst = 0.0;
        for (const FrameTime& f : round.frames)
            if (f.frame > 0) afterFirst = std::max(afterFirst, f.ms);
        std::printf(
            "round %d: launch %.1f ms, first frame %.2f ms, longest %.2f ms (frame %ld, %s), "
            "longest after the first %.2f ms, median %.3f ms, p99 %.2f ms, %ld frames over 16.7 ms, "
            "%lu decodes, %lu of them when drawn\n",
            r + 1, round.launchMs, round.frames[0].ms, sorted[0].ms, sorted[0].frame, sorted[0].screen.c_str(),
            afterFirst, quantile(ms, 0.5), quantile(ms, 0.99), static_cast<long>(slow), round.decodes,
            round.decodesWhenNeeded);
        std::printf("  longest frames:");
        for (int k = 0; k < top && k < static_cast<int>(sorted.size()); ++k)
            std::printf(" %ld %s %.2f;", sorted[k].frame, sorted[k].screen.c_str(), sorted[k].ms);
        std::printf("\n");
        std::fflush(stdout);
        longest.push_back(sorted[0].ms);
        longestAfterFirst.push_back(afterFirst);
        medians.push_back(quantile(ms, 0.5));
        p99s.push_back(quantile(ms, 0.99));
        launches.push_back(round.launchMs);
        slowCounts.push_back(static_cast<double>(slow));
    }
    std::printf(
        "median of %d rounds: longest %.2f ms, longest after the first frame %.2f ms, median %.3f ms, "
        "p99 %.2f ms, launch %.1f ms, frames over 16.7 ms %.0f\n",
        rounds, quantile(longest, 0.5), quantile(longestAfterFirst, 0.5), quantile(medians, 0.5), quantile(p99s, 0.5),
        quantile(launches, 0.5), quantile(slowCounts, 0.5));
    return 0;
}
