// Setting up a board: the densest level of our pack (most cells in its
// "index:[" list) built from its level text, with the asset tree of the
// source folder (the tests' default).
//
// BM_BoardSetupDensestLevel builds it again and again in one process (the
// pictures are cached after the first time). BM_BoardSetupColdFirstInProcess
// starts this program afresh for every iteration (fork and exec, with
// --cold-child) and times the first board set-up of that new process, with
// empty texture, sheet and font caches, together with the first frame drawn
// offscreen through OpenGL right after it (the frame that shows the board
// and, unless they were decoded ahead, decodes its pictures).
// BM_BoardSetupColdAfterFade does the same as the game does it: the board
// replaces a scene with the loading screen's 1.5 s fade, and its first frame
// is the first one that draws it, half-way through the fade.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "desktop/Program.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace {

int cellCount(qavTools& tools, const std::string& text) {
    const std::string list = tools.getTxt(text, "index:[", "]");
    int cells = 0;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string token = list.substr(start, end - start);
        if (!token.empty() && std::atoi(token.c_str()) != 0) ++cells;
        start = end + 1;
    }
    return cells;
}

// The densest level of the pack (its index counted from 0) and its cells.
int densestLevel(int& most) {
    qavTools tools;
    int densest = 0;
    most = -1;
    for (int level = 0; level < 60; ++level) {
        const int cells = cellCount(tools, tools.getJson("gate/gate_99.json", level + 1));
        if (cells > most) {
            most = cells;
            densest = level;
        }
    }
    return densest;
}

void BM_BoardSetupDensestLevel(benchmark::State& state) {
    engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
    engine::Runtime rt(config);
    zulConst::resetForTests();

    int most = 0;
    const int densest = densestLevel(most);
    zulConst::setGate(densest);
    state.SetLabel("level " + std::to_string(densest) + ", " + std::to_string(most) + " cells");

    for ([[maybe_unused]] auto _ : state) {
        testQiuState::restoreLoadValues();
        engine::RefPtr<testQiu> board(testQiu::create());
        benchmark::DoNotOptimize(board.get());
        board.reset();
        rt.frame();  // drains the pool
    }
}
BENCHMARK(BM_BoardSetupDensestLevel)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The child of one cold iteration: a fresh runtime drawing offscreen, the
// densest board built once (timed), then its first frame drawn (timed); with
// fade, the board comes in through a fade and its first frame is the first
// that draws it. The two times go to standard output as "SETUP FRAME" in
// seconds, then the decodings (those of the set-up, all by the end of the
// first frame, those the drawing thread made itself) and the textures.
int coldChild(bool fade) {
    desktop::tuneHeap();  // as the program does at its start
    engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
    config.renderer = engine::RendererKind::OpenGLOffscreen;
    engine::Runtime rt(config);
    zulConst::resetForTests();
    int most = 0;
    zulConst::setGate(densestLevel(most));
    testQiuState::restoreLoadValues();
    if (fade) {
        rt.director().runWithScene(engine::Scene::create());
        rt.frame();
    }
    Clock::time_point t0 = Clock::now();
    engine::Scene* scene = testQiu::createScene();
    const double setup = secondsSince(t0);
    if (fade) {
        rt.director().replaceScene(scene, 1.5f);
        // The frames of the fade's first half draw the scene going out.
        while (rt.director().getTransitionProgress() < 0.5f - 1.0f / 90.0f) rt.frame();
    } else {
        rt.director().runWithScene(scene);
    }
    const unsigned long decodesInSetup = engine::Texture2D::decodeCount();
    const unsigned long whenDrawn = engine::Texture2D::decodesWhenNeededCount();
    t0 = Clock::now();
    rt.frame();
    const double frame = secondsSince(t0);
    std::printf("%.9f %.9f %lu %lu %lu %zu\n", setup, frame, decodesInSetup, engine::Texture2D::decodeCount(),
                engine::Texture2D::decodesWhenNeededCount() - whenDrawn, rt.textures().size());
    std::fflush(stdout);
    return 0;
}

std::string g_self;

// Runs one cold child; false when it failed.
struct ColdCounts {
    unsigned long decodesInSetup = 0, decodes = 0, decodesInFrame = 0;
    size_t textures = 0;
};

bool runColdChild(bool fade, double& setup, double& frame, ColdCounts& counts) {
    int out[2];
    if (pipe(out) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(g_self.c_str(), g_self.c_str(), fade ? "--cold-child-fade" : "--cold-child", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buf[128] = {0};
    size_t got = 0;
    ssize_t n;
    while (got < sizeof buf - 1 && (n = read(out[0], buf + got, sizeof buf - 1 - got)) > 0)
        got += static_cast<size_t>(n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(buf, "%lf %lf %lu %lu %lu %zu", &setup, &frame, &counts.decodesInSetup, &counts.decodes,
                       &counts.decodesInFrame, &counts.textures) == 6;
}

// The time of an iteration is the set-up and the first frame drawn after it;
// setup_ms and first_frame_ms give the two parts.
void coldIterations(benchmark::State& state, bool fade) {
    double setups = 0.0, frames = 0.0;
    ColdCounts counts;
    for ([[maybe_unused]] auto _ : state) {
        double setup = 0.0, frame = 0.0;
        if (!runColdChild(fade, setup, frame, counts)) {
            state.SkipWithError("the cold child failed");
            return;
        }
        state.SetIterationTime(setup + frame);
        setups += setup;
        frames += frame;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["setup_ms"] = 1000.0 * setups / n;
    state.counters["first_frame_ms"] = 1000.0 * frames / n;
    state.counters["decodes_before_first_frame"] = static_cast<double>(counts.decodesInSetup);
    state.counters["decodes_by_first_frame"] = static_cast<double>(counts.decodes);
    state.counters["decoded_in_first_frame"] = static_cast<double>(counts.decodesInFrame);
    state.counters["textures_cached"] = static_cast<double>(counts.textures);
}

void BM_BoardSetupColdFirstInProcess(benchmark::State& state) { coldIterations(state, false); }
void BM_BoardSetupColdAfterFade(benchmark::State& state) { coldIterations(state, true); }
BENCHMARK(BM_BoardSetupColdFirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_BoardSetupColdAfterFade)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--cold-child") == 0) return coldChild(false);
    if (argc > 1 && std::strcmp(argv[1], "--cold-child-fade") == 0) return coldChild(true);
    desktop::tuneHeap();
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    g_self = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
