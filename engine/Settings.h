// (being written) Settings
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class Settings {
public:
    explicit Settings(const std::string& dataDir);
    ~Settings();
};
}  // namespace engine
