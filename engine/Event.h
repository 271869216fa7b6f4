// (being written) Event
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
};
class InputQueue {
public:
    InputQueue();
    ~InputQueue();
    // Dispatches every event queued since the last call.
    void dispatchPending();
};
}  // namespace engine
