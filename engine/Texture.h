// (being written) Texture
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
};
}  // namespace engine
