// (being written) HostBridge
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class HostBridge {
public:
    HostBridge();
    ~HostBridge();
};
}  // namespace engine
