// Fuzz target for the sprite-sheet reader: any bytes as a property-list
// sheet must parse or fail cleanly, never crash.
//
// Build (clang with libFuzzer):
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     tools/fuzz/spritesheet_fuzz.cpp engine/SpriteFrame.cpp engine/Types.cpp \
//     $(pkg-config --cflags --libs pugixml) -o /tmp/spritesheet_fuzz
// (link the rest of libengine if the linker asks for it), then run
//   /tmp/spritesheet_fuzz -max_total_time=60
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
