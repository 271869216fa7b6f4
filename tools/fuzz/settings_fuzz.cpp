// libFuzzer target for the settings store: every input is written as the
// store's file, then the store is opened, read and written. Whatever the
// bytes, opening must either use the file or set it aside and start fresh,
// and the store must then work.
//
// Built by the CMake option BUBBLE_FUZZ with clang's libFuzzer (program
// settings_fuzz); the ordinary build replays its corpus tools/fuzz/corpus/settings_fuzz/
// in the test suite. docs/fuzzing.md says how to run a long session.
#include <cstdlib>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace {

// One quiet runtime for the whole run, so the store's log lines go nowhere.
engine::Runtime& quietRuntime() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeConfig config = engine::RuntimeConfig::forTests();
        config.audio = engine::AudioKind::Silent;
        config.logToStderr = false;
        config.captureLog = false;
        return new engine::Runtime(config);
    }();
    return *runtime;
}

const std::string& folder() {
    static std::string dir = [] {
        char pattern[] = "/tmp/bubble-settings-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return dir;
}

void clearFolder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quietRuntime();
    clearFolder();
    std::string file = folder() + "/settings.sqlite3";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        engine::Settings store(folder());
        // Read what the file may hold, through every type.
        for (const char* key : {"first", "life", "zuanshi", "zulXml", "gate_0.png", ""}) {
            (void)store.getIntegerForKey(key);
            (void)store.getBoolForKey(key);
            (void)store.getFloatForKey(key);
            (void)store.getDoubleForKey(key);
            (void)store.getStringForKey(key);
            (void)store.hasKey(key);
        }
        // The store must take and give back a value, whatever it started from.
        store.setIntegerForKey("life", 5);
        if (store.getIntegerForKey("life") != 5) std::abort();
        store.deleteValueForKey("life");
        if (store.hasKey("life")) std::abort();
    }
    clearFolder();
    return 0;
}
