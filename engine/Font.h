// (being written) Font
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class FontCache {
public:
    FontCache();
    ~FontCache();
};
}  // namespace engine
