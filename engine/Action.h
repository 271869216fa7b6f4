// Action base classes and the action manager.
//
// Timing rules (pinned by tests/engine):
// - An interval action's first step counts no time; each later step adds the
//   frame time; progress is min(1, elapsed / duration); a zero duration
//   completes on its first step. An elapsed time within kActionTimeEpsilon of
//   the duration counts as the end (so 0.05 s at 1/60 s frames ends after
//   exactly three timed steps, whatever the float rounding).
// - Absolute actions land exactly on their targets. Several actions run per
//   node, stepped in the order they were started.
// - Composite actions (Sequence, Spawn, Repeat) drive their children by time,
//   not by progress: time left over when one child ends flows into the next in
//   the same step, and Repeat counts whole cycles.
//
// Ownership: the manager retains every running action; an action that finishes
// is stopped and released after its step. The manager does not own its
// targets: a node that dies must call removeAllActionsFromTarget (Node's
// destructor and cleanup do). During a pass every target is kept alive, and
// removals only mark entries; nothing removed is stepped afterwards.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

constexpr int kInvalidActionTag = -1;
// Tolerance of "elapsed has reached the duration", in seconds.
constexpr double kActionTimeEpsilon = 1e-4;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by the frame time dt.
    virtual void step(float dt);
    // Applies progress t in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const;
    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // True once the manager has removed this action (or the action that
    // contains it). Composite actions stop driving children when it turns true
    // in the middle of a step.
    bool isCancelled() const;

protected:
    Action() = default;
    // Makes `child` a part of this action (for isCancelled).
    void adopt(Action* child);

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidActionTag;

private:
    friend class ActionManager;
    Action* owner_ = nullptr;
    bool cancelled_ = false;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // The duration used for timing; Repeat answers its exact cycle total here
    // even when the float duration can no longer hold it.
    virtual double exactDuration() const { return duration_; }
    // Applies the state `time` seconds after the start. The default turns it
    // into progress (1 within kActionTimeEpsilon of the end) and calls update().
    virtual void updateToTime(double time);

protected:
    float duration_ = 0.f;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    double elapsed_ = 0.0;
    bool firstTick_ = true;
    bool done_ = false;
};

// Owns running actions; stepped once per frame by the runtime.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains and starts the action on target. A paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the first running action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Steps every running action of every unpaused target by dt. Actions added
    // during the pass take their first step in the next one.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
