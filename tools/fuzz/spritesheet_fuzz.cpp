// Fuzz target for the sprite-sheet reader: any bytes as a property-list
// sheet must parse or fail cleanly, never crash.
//
// Not part of the default build. With clang, after a normal build of the
// engine library (the sheet reader's own source is compiled again, instrumented):
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//       tools/fuzz/spritesheet_fuzz.cpp engine/SpriteFrame.cpp build/libengine.a \
//       $(pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer osmesa) \
//       -lGL -lbox2d -lpugixml -lsqlite3 -o spritesheet_fuzz
//   mkdir -p corpus && cp Resources/pop/pop.plist corpus/ && ./spritesheet_fuzz -max_total_time=60 corpus/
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
