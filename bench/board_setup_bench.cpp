// Setting up a board: the densest level of our pack (most cells in its
// "index:[" list) built from its level text, with the asset tree of the
// source folder (the tests' default).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Classes/qavTools.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuState.h"
#include "Classes/zulConst.h"
#include "engine/Files.h"
#include "engine/Runtime.h"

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

void BM_BoardSetupDensestLevel(benchmark::State& state) {
    engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
    engine::Runtime rt(config);
    zulConst::resetForTests();

    qavTools tools;
    int densest = 0, most = -1;
    for (int level = 0; level < 60; ++level) {
        const int cells = cellCount(tools, tools.getJson("gate/gate_99.json", level + 1));
        if (cells > most) {
            most = cells;
            densest = level;
        }
    }
    zulConst::setGate(densest);
    state.SetLabel("level " + std::to_string(densest) + ", " + std::to_string(most) + " cells");

    for (auto _ : state) {
        testQiuState::restoreLoadValues();
        engine::RefPtr<testQiu> board(testQiu::create());
        benchmark::DoNotOptimize(board.get());
        board.reset();
        rt.frame();  // drains the pool
    }
}
BENCHMARK(BM_BoardSetupDensestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
