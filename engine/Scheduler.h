// The scheduler of per-node ticks.
//
// Rules (pinned by tests/engine):
// - The first call after a tick is scheduled only starts its count; then each
//   frame adds the frame time to a sum, fires when the sum reaches the interval
//   (or, before the first run, the delay) and restarts the sum from zero. A
//   tick fires at most once per frame.
// - A repeat count n gives n + 1 runs, then the tick is gone.
// - Scheduling a callback that is still scheduled on the same node only
//   changes its interval; its remaining runs and its sum stay.
// - Order: per-frame updates first, then interval ticks, both by node in
//   first-scheduled order and per node in scheduling order. A tick scheduled
//   during the pass starts counting in the next frame.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    void scheduleSelector(Node* target, SEL_SCHEDULE sel, float interval, unsigned repeat, float delay,
                          bool paused);
    void scheduleKey(Node* target, const std::function<void(float)>& callback, const std::string& key,
                     float interval, unsigned repeat, float delay, bool paused);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleSelector(Node* target, SEL_SCHEDULE sel);
    void unscheduleKey(Node* target, const std::string& key);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isSelectorScheduled(const Node* target, SEL_SCHEDULE sel) const;
    bool isKeyScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Global closures not bound to a node (the runtime's own use).
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
