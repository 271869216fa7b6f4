// The board's cost per frame: its three ticks (falling balls, shots and pops,
// aim line) on the densest level of the pack, the one tick in which a landing
// floods a long group and drops the large cluster that hung from it, and the
// whole frame of a board at rest drawn offscreen through OpenGL (OSMesa) for
// the densest and for the quietest level, beside the same frames on the null
// renderer.
//
//   build/bench_board_frame_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "desktop/Program.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

constexpr int kDensestLevel = 58;  // 148 balls, the most of the pack
constexpr int kQuietLevel = 9;     // 37 balls, the fewest of the pack
constexpr float kTick = 0.016f;

engine::RuntimeConfig configFor(engine::RendererKind renderer) {
    engine::RuntimeConfig c = engine::RuntimeConfig::forTests();
    c.renderer = renderer;
    return c;
}

struct Board {
    explicit Board(int level, engine::RendererKind renderer = engine::RendererKind::Null) : rt(configFor(renderer)) {
        testQiuState::restoreLoadValues();
        zulConst::resetForTests();
        zulConst::setGate(level);
        engine::Scene* scene = testQiu::createScene();
        rt.director().runWithScene(scene);
        for (engine::Node* n : scene->getChildren())
            if (auto* b = dynamic_cast<testQiu*>(n)) board = b;
    }
    ~Board() {
        rt.director().purgeScenes();
        rt.pool().drain();
        testQiuState::restoreLoadValues();
        zulConst::resetForTests();
    }
    engine::Runtime rt;
    testQiu* board = nullptr;
};

// One frame's ticks with every grid ball of the densest level on the board, a
// shot flying up from the launcher and bouncing off the side walls, and the
// aim line scanning all of its 20 dots against every grid ball. So that no
// dot is cut short, the cluster is lifted just above the top of the screen
// (the tests then run against every ball and none is hit); the shot goes back
// to the launcher's height before it reaches the cluster. No scroll runs while
// a shot flies.
void BM_BoardTicksDensestLevel(benchmark::State& state) {
    Board b(kDensestLevel);
    if (!b.board) {
        state.SkipWithError("no board");
        return;
    }
    b.rt.frames(200);  // the READY intro ends and the board has rolled in
    testQiu* board = b.board;
    float lowest = 1e9f;
    for (qavSprite* ball : board->gridBalls) lowest = std::min(lowest, ball->getPositionY());
    board->boardLayer->setPositionY(800.f + testQiuConst::ballDiameter - lowest);
    qavSprite* shot = testQiu::createBallSprite(1);
    shot->BallType = 1;
    shot->setPosition(240.f, 120.f);
    shot->shotVelocity = engine::Vec2(7.f, 12.12f);  // 14 units per tick, 60 degrees
    shot->shotHeading = 60.f;
    board->launcherLayer->addChild(shot, 1);
    board->flyingShots.pushBack(shot);
    board->aimStep = engine::Vec2(-3.f, 13.6f);
    long dotsScanned = 0, bounces = 0, ticks = 0;
    for ([[maybe_unused]] auto _ : state) {
        board->aimDotCount = testQiuConst::aimDotTotal;
        board->aimCut = false;
        const float vx = shot->shotVelocity.x;
        board->updateSprite(kTick);
        board->update(kTick);
        board->updateLine(kTick);
        dotsScanned += board->aimDotCount;
        bounces += (shot->shotVelocity.x > 0.f) != (vx > 0.f);
        ++ticks;
        if (shot->getPositionY() > 640.f) shot->setPositionY(120.f);
    }
    state.counters["grid_balls"] = static_cast<double>(board->gridBalls.size());
    state.counters["dots_scanned"] = ticks ? static_cast<double>(dotsScanned) / static_cast<double>(ticks) : 0.0;
    state.counters["bounces_per_100"] = ticks ? 100.0 * static_cast<double>(bounces) / static_cast<double>(ticks) : 0.0;
    state.counters["shots_flying"] = static_cast<double>(board->flyingShots.size());
}
BENCHMARK(BM_BoardTicksDensestLevel)->Unit(benchmark::kMicrosecond);

// The whole engine frame (input, actions, ticks, physics, drawing) of a board
// at rest, 200 frames after its set-up (the READY intro over).
// On GL the frame is drawn where it differs from the frame before (the
// launcher's ring and the top decoration move at rest); the ...WholeFrame
// variants draw every frame whole.
void boardFrame(benchmark::State& state, int level, engine::RendererKind renderer, bool whole = false) {
    Board b(level, renderer);
    if (!b.board) {
        state.SkipWithError("no board");
        return;
    }
    auto* gl = dynamic_cast<engine::GLRenderer*>(&b.rt.renderer());
    if (renderer != engine::RendererKind::Null && !gl) {
        state.SkipWithError("no offscreen OpenGL");
        return;
    }
    if (gl) gl->setPartialRedraw(!whole);
    b.rt.frames(200);
    for ([[maybe_unused]] auto _ : state) b.rt.frame();
    state.counters["grid_balls"] = static_cast<double>(b.board->gridBalls.size());
    if (gl) state.counters["draw_calls"] = static_cast<double>(gl->drawCallsLastFrame());
}

void BM_BoardFrameDensestLevel(benchmark::State& state) {
    boardFrame(state, kDensestLevel, engine::RendererKind::Null);
}
void BM_BoardFrameQuietLevel(benchmark::State& state) { boardFrame(state, kQuietLevel, engine::RendererKind::Null); }
void BM_BoardFrameDensestLevelGL(benchmark::State& state) {
    boardFrame(state, kDensestLevel, engine::RendererKind::OpenGLOffscreen);
}
void BM_BoardFrameQuietLevelGL(benchmark::State& state) {
    boardFrame(state, kQuietLevel, engine::RendererKind::OpenGLOffscreen);
}
void BM_BoardFrameDensestLevelGLWholeFrame(benchmark::State& state) {
    boardFrame(state, kDensestLevel, engine::RendererKind::OpenGLOffscreen, true);
}
void BM_BoardFrameQuietLevelGLWholeFrame(benchmark::State& state) {
    boardFrame(state, kQuietLevel, engine::RendererKind::OpenGLOffscreen, true);
}
BENCHMARK(BM_BoardFrameDensestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameQuietLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameDensestLevelGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardFrameQuietLevelGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardFrameDensestLevelGLWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardFrameQuietLevelGLWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lays out anchors, a full row 0 of colour 1 and eight rows of other colours
// hanging from it, with a gap at (1, 5) where the shot will land.
void layOutCluster(testQiu* board) {
    const float D = testQiuConst::ballDiameter;
    for (qavSprite* ball : board->gridBalls) ball->removeFromParent();
    board->gridBalls.clear();
    for (qavSprite* f : board->fallingBalls) f->removeFromParent();
    board->fallingBalls.clear();
    board->boardLayer->setPosition(0.f, 0.f);
    for (int k = 0; k < 11; ++k)
        board->createAllball(D / 2.f + static_cast<float>(k) * D, 638.f, testQiuConst::kAnchor);
    const int others[4] = {0, 2, 3, 4};
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 11; ++col) {
            if (row % 2 == 1 && col == 10) continue;  // odd rows hold ten balls on screen
            if (row == 1 && col == 5) continue;
            const float x = static_cast<float>(row % 2 + 1) * D / 2.f + static_cast<float>(col) * D;
            const float y = 600.f - static_cast<float>(row) * testQiuConst::rowHeight;
            board->createAllball(x, y, row == 0 ? 1 : others[(row + col) % 4]);
        }
    }
}

void BM_LandingFloodsAndDropsCluster(benchmark::State& state) {
    Board b(10);
    if (!b.board) {
        state.SkipWithError("no board");
        return;
    }
    b.rt.frames(200);
    testQiu* board = b.board;
    testQiuState::boardState.levelMode = 1;
    testQiuState::boardState.creepMode = 0;
    size_t dropped = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        layOutCluster(board);
        // One physics step, as every frame of the game takes: Box2D forgets
        // the bodies it has seen move only in a step, and without one the
        // bodies made by every landing so far would pile up in its list.
        board->getScene()->getPhysicsWorld()->step(kTick);
        const size_t before = board->gridBalls.size();
        qavSprite* shot = testQiu::createBallSprite(1);
        shot->BallType = 1;
        shot->setPosition(255.f, 575.f);  // touching (0, 5); lands in the gap below it
        board->launcherLayer->addChild(shot, 1);
        board->flyingShots.pushBack(shot);
        b.rt.pool().drain();
        state.ResumeTiming();

        board->update(kTick);

        state.PauseTiming();
        dropped = before + 1 - board->gridBalls.size();
        state.ResumeTiming();
    }
    state.counters["balls_dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_LandingFloodsAndDropsCluster)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    desktop::tuneHeap();  // as the program does at its start
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
