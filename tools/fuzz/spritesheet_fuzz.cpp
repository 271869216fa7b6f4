// Fuzz target for the sprite-sheet reader: any bytes as a property-list
// sheet must parse or fail cleanly, never crash.
//
// Built by the CMake option BUBBLE_FUZZ with clang's libFuzzer (program
// spritesheet_fuzz); the ordinary build replays its corpus tools/fuzz/corpus/spritesheet_fuzz/
// in the test suite. docs/fuzzing.md says how to run a long session.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/SpriteFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::SheetData sheet;
    std::string error;
    engine::parseSpriteSheet(text, sheet, &error);
    return 0;
}
