// The concrete actions.
//
// Every action has a static create(...) that returns an autoreleased object
// (null when its arguments make no action, such as a Repeat of nothing).
//
// - Absolute actions (MoveTo, JumpTo, ScaleTo, RotateTo, FadeTo, TintTo) take
//   their start values from the node when they start and set exactly their
//   target values at the end.
// - Relative actions (MoveBy, JumpBy, RotateBy) add the change of their
//   progress to the node's current value on every step, so two of them running
//   at once compose. ScaleBy multiplies the scale the node had at the start.
// - FadeIn, FadeOut and FadeTo start from the node's opacity when they start;
//   opacities and colours are truncated to a byte.
// - RotateTo turns straight from the start angle to the given angle (no
//   shortest-way wrapping), so it ends on exactly that angle.
// - Sequence runs its children in order; time left over when one ends flows
//   into the next in the same step, and instant children fire in the step the
//   sequence reaches them (several in order; one at the start fires on the
//   first step). Spawn runs its children together and lasts its longest one.
// - Repeat counts whole cycles (up to 4294967295); its float duration is only
//   reported. RepeatForever never ends. A zero-length action repeated by
//   Repeat runs all its cycles in the step they are reached; under
//   RepeatForever, or under a Repeat of an endless count (kRepeatForever,
//   4294967294, and above), it runs once per step instead of looping billions
//   of times in one frame. A cycle counts as ended within kActionTimeEpsilon
//   of its end, or within half a cycle for cycles shorter than that.
// - The exponential eases are exactly 0 at 0 and exactly 1 at 1.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

namespace detail {
// Arguments of the variadic Sequence and Spawn factories: actions, nullptr,
// or the C spelling NULL (an integer constant), the last two ignored.
template <class T>
inline constexpr bool isActionArg = std::is_convertible<T, FiniteTimeAction*>::value || std::is_integral<T>::value;
template <class T>
FiniteTimeAction* actionArg(T a) {
    if constexpr (std::is_integral<T>::value) {
        (void)a;
        return nullptr;
    } else {
        return a;
    }
}
}  // namespace detail

// --- moves ------------------------------------------------------------------------

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float previous_ = 0.f;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;
};

// Jumps along parabolic arcs of the given height (negative: downward arcs).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 offsetAt(float t) const;
    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;  // arcs; 0 moves straight
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 end_;
};

// --- scale and rotation -------------------------------------------------------------

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
    float argX_ = 1.f, argY_ = 1.f;
};

// Multiplies the start scale by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0.f;
    float end_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0.f;
    float previous_ = 0.f;
};

// --- opacity and colour ---------------------------------------------------------------

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 255.f;
    uint8_t to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B start_;
    Color3B to_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

// --- composites -----------------------------------------------------------------------

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c) or Sequence::create(a, b, c, nullptr); null
    // entries are ignored.
    template <class... Args, class = std::enable_if_t<(sizeof...(Args) > 0) && (detail::isActionArg<Args> && ...)>>
    static Sequence* create(Args... actions) {
        return create(std::vector<FiniteTimeAction*>{detail::actionArg(actions)...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double time) override;
    double exactDuration() const override { return total_; }
    size_t size() const { return actions_.size(); }

protected:
    RefList<FiniteTimeAction> actions_;
    std::vector<double> starts_;  // start time of each child
    double total_ = 0.0;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Args, class = std::enable_if_t<(sizeof...(Args) > 0) && (detail::isActionArg<Args> && ...)>>
    static Spawn* create(Args... actions) {
        return create(std::vector<FiniteTimeAction*>{detail::actionArg(actions)...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double time) override;
    double exactDuration() const override { return total_; }

protected:
    RefList<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
    double total_ = 0.0;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    void updateToTime(double time) override;
    double exactDuration() const override { return cycle_ * static_cast<double>(times_); }
    unsigned getTimes() const { return times_; }
    // Whole cycles completed since the start.
    unsigned getCyclesDone() const { return static_cast<unsigned>(cycles_); }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    double cycle_ = 0.0;
    uint64_t cycles_ = 0;
    bool innerStarted_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<FiniteTimeAction> inner_;
    double time_ = 0.0;  // within the current cycle
    bool firstTick_ = true;
};

// --- instants -----------------------------------------------------------------------

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    void update(float t) override;

protected:
    std::function<void()> func_;
};

// Calls func with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    void update(float t) override;

protected:
    std::function<void(Node*)> func_;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

protected:
    bool cleanup_ = true;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

protected:
    Vec2 position_;
};

// --- eases ------------------------------------------------------------------------------

// Runs an inner action with its progress remapped by ease().
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double exactDuration() const override;
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
};

// Overshoots a little and comes back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
};

// t to the power rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    float rate_ = 1.f;
};

// t to the power 1 / rate.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    float rate_ = 1.f;
};

}  // namespace engine
