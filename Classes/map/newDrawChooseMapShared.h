// Small helpers shared by the level map's source files.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

// State shared by every map of the process, defined in newDrawChooseMap.cpp.
namespace mapstate {
// The start the life refill counts from (wall-clock seconds).
extern double refillStart;
// The exit page was asked for and not left by its stay button.
extern bool exitPending;
// The click sound and the voice id of its warm-up.
const std::string& clickSoundFile();
unsigned clickSoundVoice();
}  // namespace mapstate

namespace mapparts {

// A name with an index, formatted into a zeroed 128-byte buffer.
inline std::string formatIndexed(const char* format, int index) {
    char buf[128] = {0};
    std::snprintf(buf, sizeof(buf), format, index);
    return buf;
}

// A sprite of a frame of the loaded sheets (a placeholder when no sheet has
// it, logged by the cache).
inline engine::Sprite* frameSprite(const std::string& name) {
    engine::SpriteFrame* frame = engine::rt().spriteFrames().getSpriteFrameOrPlaceholder(name);
    engine::Sprite* s = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    return s ? s : engine::Sprite::create(name);
}

inline engine::Sprite* pictureAt(const std::string& file, float x, float y) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(x, y);
    return s;
}

}  // namespace mapparts
