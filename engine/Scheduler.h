// The scheduler of per-node ticks.
//
// Rules (pinned by tests/engine):
// - The first call after a tick is scheduled only starts its count; then each
//   frame adds the frame time to a sum, fires when the sum reaches the interval
//   (or, before the first run, the delay) and restarts the sum from zero. A
//   tick fires at most once per frame. "Reaches" tolerates kTickEpsilon
//   (0.1 ms) of rounding, so that a 0.05 s tick at 1/60 s frames fires on
//   every third frame and a 0.01 s or 0.016 s tick on every frame.
// - A repeat count n gives n + 1 runs, then the tick is gone (kRepeatForever
//   and above: for ever).
// - Scheduling a callback that is still scheduled on the same node only
//   changes its interval; its remaining runs and its sum stay. Once gone,
//   scheduling it again makes a fresh one.
// - Order: per-frame updates first, then interval ticks, both by node in
//   first-scheduled order and per node in scheduling order. A tick scheduled
//   during the pass starts counting in the next frame.
// - Callbacks receive the frame time.
//
// Removal safety: a callback may unschedule itself or others and remove nodes
// (its own, an ancestor, nodes visited later); entries are only marked during a
// pass and every target is kept alive until the pass ends, so nothing removed
// fires afterwards. The scheduler does not own its targets: a node that dies
// must call unscheduleAllForTarget (Node's destructor and cleanup do).
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

// Tolerance of "the sum has reached the interval", in seconds.
constexpr double kTickEpsilon = 1e-4;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleSelector(Node* target, SEL_SCHEDULE sel, float interval, unsigned repeat, float delay, bool paused);
    // A closure tick identified by (target, key). target may be null for a
    // tick that belongs to no node (it is never paused).
    void scheduleKey(Node* target, const std::function<void(float)>& callback, const std::string& key, float interval,
                     unsigned repeat, float delay, bool paused);
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleSelector(Node* target, SEL_SCHEDULE sel);
    void unscheduleKey(Node* target, const std::string& key);
    void unscheduleUpdate(Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isSelectorScheduled(const Node* target, SEL_SCHEDULE sel) const;
    bool isKeyScheduled(const Node* target, const std::string& key) const;
    bool isUpdateScheduled(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Runs one frame of dt seconds: per-frame updates, then interval ticks.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
