// Action base classes and the action manager.
//
// Timing rules (pinned by tests/engine): an interval action's first step counts
// no time; each later step adds the frame time; progress is
// min(1, elapsed / duration); a zero duration completes on its first step.
// Absolute actions land exactly on their targets. Several actions run per
// node, stepped in the order they were started.
#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

constexpr int kInvalidActionTag = -1;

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

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidActionTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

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
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0.f;
    bool firstTick_ = true;
    bool done_ = false;
};

// Owns running actions; stepped once per frame by the runtime.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
