// libFuzzer target for the level pack reader and the level text cutter:
// every input is written as a pack file and read with getJson (the first
// byte picks the level number), then cut with getTxt by every level key,
// both the level found and the raw bytes. Whatever the bytes, nothing may
// crash, assert or overflow the stack.
//
// Built by the CMake option BUBBLE_FUZZ with clang's libFuzzer (program
// levelpack_fuzz); the ordinary build replays its corpus tools/fuzz/corpus/levelpack_fuzz/
// in the test suite. docs/fuzzing.md says how to run a long session.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Classes/toolkit/qavTools.h"
#include "engine/Files.h"
#include "engine/Runtime.h"

namespace {

engine::Runtime& fuzzRuntime() {
    static std::unique_ptr<engine::Runtime> runtime = [] {
        engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
        config.logToStderr = false;
        config.captureLog = false;
        return std::make_unique<engine::Runtime>(config);
    }();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& rt = fuzzRuntime();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string pack = rt.files().getWritablePath() + "fuzz_pack.json";
    if (FILE* f = std::fopen(pack.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    qavTools tools;
    const int number = size > 0 ? static_cast<int8_t>(data[0]) : 1;
    const std::string level = tools.getJson(pack, number);
    static const char* const keys[] = {"fallTime:[", "initPos:[", "mapType:[",     "enter:[",        "level:[",
                                       "model:[",    "popnums:[", "model_1_num:[", "model_1_type:[", "index:["};
    for (const char* key : keys) {
        tools.getTxt(level, key, "]");
        tools.getTxt(bytes, key, "]");
    }
    // Markers cut from the input itself.
    const size_t half = size / 2;
    tools.getTxt(bytes, bytes.substr(0, half % 8), bytes.substr(half, half % 5));
    return 0;
}
