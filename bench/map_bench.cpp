// The level map's cost: building it (60 level nodes, the cloud reveal, the
// drifting top clouds, the HUD, the refill timer and the pages) and one map
// frame while a finger drags it.
//
//   build/bench_map_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "Classes/map/newDrawChooseMap.h"
#include "Classes/app/newGameFengmian.h"
#include "Classes/app/zulConst.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace {

struct MapRun {
    MapRun() : rt(engine::RuntimeConfig::forTests()) {
        zulConst::resetForTests();
        zulConst::setPeopleLife(5);
        // Half the levels open with stars, as a player midway would have them.
        for (int k = 0; k < 30; ++k) {
            zulConst::setGateOpen(k, 1);
            zulConst::setStarNum(k, 1 + k % 3);
        }
        // The pictures and sheets the cover has loaded by the time the map comes.
        for (const std::string& file : newGameFengmian::texturePreloadTable()) rt.textures().addImage(file);
        for (const std::string& sheet : newGameFengmian::spriteSheetTable())
            rt.spriteFrames().addSpriteFramesWithFile(sheet);
    }
    ~MapRun() {
        rt.director().purgeScenes();
        rt.pool().drain();
        zulConst::resetForTests();
    }
    engine::Runtime rt;
};

void BM_MapBuild(benchmark::State& state) {
    MapRun run;
    for ([[maybe_unused]] auto _ : state) {
        engine::Scene* scene = newDrawChooseMap::createScene();
        benchmark::DoNotOptimize(scene);
        run.rt.pool().drain();  // the scene and everything in it are released
    }
}
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMicrosecond);

// One whole engine frame (input, actions, the navigation and refill ticks,
// null drawing) with a finger dragging the map up and down.
void BM_MapFrameWhileDragging(benchmark::State& state) {
    MapRun run;
    engine::Scene* scene = newDrawChooseMap::createScene();
    run.rt.director().runWithScene(scene);
    run.rt.frames(120);  // the clouds have parted
    run.rt.input().touchDown(0, engine::Vec2(240, 300));
    run.rt.frames(1);
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        run.rt.input().touchMove(0, engine::Vec2(240, 300 + ((i++ / 40) % 2 == 0 ? 1 : -1) * (i % 40) * 5.f));
        run.rt.frame();
    }
}
BENCHMARK(BM_MapFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
