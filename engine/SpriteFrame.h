// (being written) SpriteFrame
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class SpriteFrameCache {
public:
    SpriteFrameCache();
    ~SpriteFrameCache();
};
}  // namespace engine
