// (being written) Audio
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class Audio {
public:
    explicit Audio(AudioKind kind);
    ~Audio();
};
}  // namespace engine
