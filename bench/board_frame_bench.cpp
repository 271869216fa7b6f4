// The board's cost per frame: its three ticks (falling balls, shots and pops,
// aim line) on the densest level of the pack, and the one tick in which a
// landing floods a long group and drops the large cluster that hung from it.
//
//   build/bench_board_frame_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/qavSprite.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuState.h"
#include "Classes/zulConst.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

constexpr int kDensestLevel = 58;  // 148 balls, the most of the pack
constexpr float kTick = 0.016f;

struct Board {
    explicit Board(int level) : rt(engine::RuntimeConfig::forTests()) {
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

// One frame's ticks with every grid ball of the densest level on the board,
// a shot in flight under the cluster and the full aim line scanning it.
void BM_BoardTicksDensestLevel(benchmark::State& state) {
    Board b(kDensestLevel);
    if (!b.board) {
        state.SkipWithError("no board");
        return;
    }
    b.rt.frames(200);  // the READY intro ends and the board has rolled in
    testQiu* board = b.board;
    qavSprite* shot = testQiu::createBallSprite(1);
    shot->BallType = 1;
    shot->setPosition(240.f, 120.f);  // stays clear of the cluster
    board->launcherLayer->addChild(shot, 1);
    board->flyingShots.pushBack(shot);
    board->aimStep = engine::Vec2(-3.f, 13.6f);
    for (auto _ : state) {
        board->aimDotCount = testQiuConst::aimDotTotal;
        board->aimCut = false;
        board->updateSprite(kTick);
        board->update(kTick);
        board->updateLine(kTick);
    }
    state.counters["grid_balls"] = static_cast<double>(board->gridBalls.size());
}
BENCHMARK(BM_BoardTicksDensestLevel)->Unit(benchmark::kMicrosecond);

// The whole engine frame (input, actions, ticks, physics, null drawing) of the
// densest level at rest.
void BM_BoardFrameDensestLevel(benchmark::State& state) {
    Board b(kDensestLevel);
    if (!b.board) {
        state.SkipWithError("no board");
        return;
    }
    b.rt.frames(200);
    for (auto _ : state) b.rt.frame();
    state.counters["grid_balls"] = static_cast<double>(b.board->gridBalls.size());
}
BENCHMARK(BM_BoardFrameDensestLevel)->Unit(benchmark::kMicrosecond);

// Lays out anchors, a full row 0 of colour 1 and eight rows of other colours
// hanging from it, with a gap at (1, 5) where the shot will land.
void layOutCluster(testQiu* board) {
    const float D = testQiuConst::ballDiameter;
    for (qavSprite* ball : board->gridBalls) ball->removeFromParent();
    board->gridBalls.clear();
    for (qavSprite* f : board->fallingBalls) f->removeFromParent();
    board->fallingBalls.clear();
    board->boardLayer->setPosition(0.f, 0.f);
    for (int k = 0; k < 11; ++k) board->createAllball(D / 2.f + static_cast<float>(k) * D, 638.f, testQiuConst::kAnchor);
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
    for (auto _ : state) {
        state.PauseTiming();
        layOutCluster(board);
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

BENCHMARK_MAIN();
