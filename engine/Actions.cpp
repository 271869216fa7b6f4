/*
 * Turns progress or elapsed time into changes on a node. A create() only stores arguments;
 * startWithTarget() reads from the node whatever the run needs, so it has to come before the first
 * update of each run. Simple actions work from the progress given to update(), while Sequence,
 * Spawn and Repeat convert that progress to seconds and hand time down through updateToTime(),
 * starting and stopping children as their spans are crossed. Eases reshape progress and pass it to
 * the inner action's update(). A child's update may run a callback or remove the node, so the
 * composites check isCancelled() and target_ before they go on.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Templated on the concrete type so that a create() can end with one return statement without
// casting back from ActionInterval.
template <class T>
T* finish(T* a, float duration) {
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

// Tolerance of "a repeated cycle has reached its end": kActionTimeEpsilon,
// but never more than half a cycle, so that cycles shorter than the tolerance
// still use up time instead of repeating for ever within one step.
double cycleTolerance(double cycle) { return std::min(kActionTimeEpsilon, cycle * 0.5); }

// Converting a float outside 0 to 255 to uint8_t is undefined, so both ends are caught first. Such
// values do occur: an ease that overshoots can push a fade or tint past its target. In between,
// 127.5 becomes 127.
uint8_t toByte(float v) {
    if (!(v > 0.f)) return 0;  // also NaN
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(v);  // truncated
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// --- MoveBy / MoveTo --------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->delta_ = delta;
    return finish(a, duration);
}

// Resetting previous_ lets a repeated MoveBy add its whole delta again in each cycle.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = 0.f;
}

// Adds only the share of delta_ gained since the last call. Progress 0.25 followed by 0.75 adds
// half of delta_ in the second call, and the shares sum to the full delta at 1. Because the node's
// current position is read each time, changes made by others between steps are kept.
void MoveBy::update(float t) {
    if (!target_) return;
    const float d = t - previous_;
    previous_ = t;
    target_->setPosition(target_->getPosition() + delta_ * d);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->end_ = position;
    return finish(a, duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Compared exactly because lerp() at 1 can miss its end through float rounding: from 100000000
    // to 1, b - a rounds to -100000000 and the result is 0 instead of 1. The other absolute
    // actions have the same branch for this reason.
    if (t == 1.f) {
        target_->setPosition(end_);
    } else {
        target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
    }
}

// --- JumpBy / JumpTo -----------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 0;  // 0: a straight move
    return finish(a, duration);
}

// Offset from the start position at progress t: the straight line plus a parabola that is 0 at
// both ends of an arc and height_ in its middle. With two jumps, t = 0.25 gives frac = 0.5 and an
// arc of height_ * 4 * 0.5 * 0.5 = height_.
Vec2 JumpBy::offsetAt(float t) const {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    // An overshooting ease can pass t above 1; without this line the node would begin another arc
    // there.
    if (t >= 1.f) frac = 0.f;  // every arc has landed
    const float arc = height_ * 4.f * frac * (1.f - frac);
    return Vec2(delta_.x * t, delta_.y * t + arc);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = Vec2();
}

// Works like MoveBy::update, but keeps the last offset instead of the last progress, since the arc
// is not linear in t.
void JumpBy::update(float t) {
    if (!target_) return;
    const Vec2 off = offsetAt(t);
    target_->setPosition(target_->getPosition() + (off - previous_));
    previous_ = off;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 0;  // 0: a straight move
    return finish(a, duration);
}

// delta_ is known only now, because it depends on where the node stands. It has to be set before
// update() runs, as offsetAt() reads it.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (target) start_ = target->getPosition();
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setPosition(end_);
    } else {
        target_->setPosition(start_ + offsetAt(t));
    }
}

// --- ScaleTo / ScaleBy -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    // For ScaleTo the end is the argument itself. ScaleBy leaves the end values to its
    // startWithTarget().
    a->argX_ = a->endX_ = scaleX;
    a->argY_ = a->endY_ = scaleY;
    return finish(a, duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->argX_ = scaleX;
    a->argY_ = scaleY;
    return finish(a, duration);
}

// The base call must come first, since it reads the start scale used here. The factors stay
// untouched in argX_ and argY_, so each new start computes a fresh end: a factor of 2 repeated
// twice from scale 1 goes to 2, then to 4.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * argX_;
    endY_ = startY_ * argY_;
}

// --- RotateTo / RotateBy ---------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->end_ = degrees;
    return finish(a, duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.f ? end_ : lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->delta_ = degrees;
    return finish(a, duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previous_ = 0.f;
}

// Adds the progress gained since the last call, as MoveBy::update does, so it composes with other
// changes to the rotation.
void RotateBy::update(float t) {
    if (!target_) return;
    const float d = t - previous_;
    previous_ = t;
    target_->setRotation(target_->getRotation() + delta_ * d);
}

// --- FadeTo / FadeIn / FadeOut / TintTo ---------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->to_ = opacity;
    return finish(a, duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(t == 1.f ? to_ : toByte(lerp(start_, to_, t)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->to_ = 255;
    return finish(a, duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->to_ = 0;
    return finish(a, duration);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->to_ = color;
    return finish(a, duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setColor(to_);
        return;
    }
    // Each channel is interpolated and truncated on its own, always from start_ and not from the
    // node's current colour, so truncation does not build up over the steps.
    target_->setColor(
        Color3B(toByte(lerp(start_.r, to_.r, t)), toByte(lerp(start_.g, to_.g, t)), toByte(lerp(start_.b, to_.b, t))));
}

// Touches nothing on the node; its duration alone holds back whatever follows it in a Sequence.
DelayTime* DelayTime::create(float duration) { return finish(new DelayTime(), duration); }

// --- Sequence ----------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->adopt(a);
        // The start is the sum of the durations before it: children of 1, 0 and 2 seconds start at
        // 0, 1 and 1, with a total of 3. Skipped null entries add to neither list, so starts_ and
        // actions_ keep matching indices.
        s->starts_.push_back(s->total_);
        // A negative duration counts as zero, which keeps the start times from running backwards.
        s->total_ += std::max(0.0, a->exactDuration());
        s->actions_.pushBack(a);
    }
    finish(s, static_cast<float>(s->total_));
    return s;
}

Sequence::~Sequence() = default;

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Only the current child can still be running, because updateToTime() stops each earlier one as it
// ends. Clearing currentStarted_ keeps a second stop() from reaching the child again.
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_.at(current_)->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Reached when progress is given instead of time, as an ease around this sequence does. With a
// total of 3 seconds, progress 0.5 becomes 1.5 seconds.
void Sequence::update(float t) { updateToTime(static_cast<double>(t) * total_); }

// Finishes every child whose end has been reached, then places the next one inside its span. With
// children of 1, 0 and 2 seconds, a first call at 1.5 ends the first, fires the instant one and
// puts the third at 0.5. current_ only grows until the next startWithTarget(), so an earlier time
// does not reopen a child that has ended.
void Sequence::updateToTime(double time) {
    while (current_ < actions_.size()) {
        if (!target_ || isCancelled()) return;
        FiniteTimeAction* child = actions_.at(current_);
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        BUBBLE_ASSERT(current_ < starts_.size(), "a sequence has fewer start times than actions");
        // A child may end slightly early, within kActionTimeEpsilon. If the first one ends at
        // 0.99995 of 1 second, the next would get -0.00005, so it is held at 0.
        const double local = std::max(0.0, time - starts_[current_]);
        const double d = child->exactDuration();
        if (local + kActionTimeEpsilon < d) {
            child->updateToTime(local);
            return;
        }
        // Passes the child's own end and not local, which may lie beyond it, so the child finishes
        // on its final state.
        child->updateToTime(d);
        // The child's update may have cancelled this action. Leaving at once keeps later children
        // from starting and leaves the bookkeeping to stop().
        if (isCancelled()) return;
        child->stop();
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn ---------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->adopt(a);
        s->total_ = std::max(s->total_, a->exactDuration());
        s->actions_.pushBack(a);
    }
    s->finished_.assign(s->actions_.size(), false);
    finish(s, static_cast<float>(s->total_));
    return s;
}

Spawn::~Spawn() = default;

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks left by an earlier run; otherwise a repeated Spawn would skip its children.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

// Stops the children that have not ended by themselves, then marks all as finished so that a later
// stop() or updateToTime() leaves them alone.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_.at(i)->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) { updateToTime(static_cast<double>(t) * total_); }

// Gives every unfinished child the same time. With children of 1 and 3 seconds, a call at 1.5 ends
// and stops the first and puts the second at 1.5; later calls skip the first, so its end is not
// applied twice.
void Spawn::updateToTime(double time) {
    BUBBLE_ASSERT(finished_.size() == actions_.size(), "a spawn's finished marks and actions differ in number");
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_ || isCancelled()) return;
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_.at(i);
        const double d = child->exactDuration();
        if (time + kActionTimeEpsilon < d) {
            child->updateToTime(std::max(0.0, time));
            continue;
        }
        child->updateToTime(d);
        if (isCancelled()) return;
        child->stop();
        finished_[i] = true;
    }
}

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* r = new Repeat();
    r->adopt(action);
    r->inner_ = action;
    r->times_ = times;
    r->cycle_ = std::max(0.0, action->exactDuration());
    // The float duration is reported only; timing uses whole cycles.
    finish(r, static_cast<float>(r->cycle_ * static_cast<double>(times)));
    return r;
}

Repeat::~Repeat() = default;

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycles_ = 0;
    innerStarted_ = false;
    // With a count of 0 the inner action is never started, and step() reports done straight away.
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

// Completion is decided by the cycle count, overriding what the base step left in done_. A float
// duration cannot hold very large cycle totals exactly, so it could not tell when the last cycle
// has ended.
void Repeat::step(float dt) {
    ActionInterval::step(dt);
    done_ = cycles_ >= times_;
}

void Repeat::update(float t) { updateToTime(static_cast<double>(t) * exactDuration()); }

void Repeat::updateToTime(double time) {
    // Zero-length cycles of an endless count: one per call (see Actions.h).
    const bool onePerCall = cycle_ <= 0.0 && times_ >= kRepeatForever;
    bool ranOne = false;
    while (cycles_ < times_) {
        if (onePerCall && ranOne) return;
        ranOne = true;
        if (!target_ || isCancelled()) return;
        // A new cycle starts only when the loop gets to it, so the inner action is not started
        // again after the last one. Starting anew also makes it read the node's values afresh.
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // Derived from the cycle count instead of repeated subtraction, so rounding errors do not
        // pile up over many cycles.
        const double local = std::max(0.0, time - static_cast<double>(cycles_) * cycle_);
        if (cycle_ > 0.0 && local + cycleTolerance(cycle_) < cycle_) {
            inner_->updateToTime(local);
            return;
        }
        inner_->updateToTime(cycle_);
        if (isCancelled()) return;
        inner_->stop();
        innerStarted_ = false;
        ++cycles_;
    }
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->adopt(action);
    r->inner_ = action;
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    time_ = 0.0;
    firstTick_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

// Keeps only the time within the current cycle, so the value stays small however long the action
// runs. If time_ reaches 1.2 with a 0.5 second inner action, two cycles end, the inner action is
// started again each time, and it is then placed at 0.2.
void RepeatForever::step(float dt) {
    if (!target_) return;
    if (firstTick_) {
        firstTick_ = false;
    } else {
        time_ += dt;
    }
    const double d = std::max(0.0, inner_->exactDuration());
    // One cycle per step for a zero-length action; otherwise as many as the
    // time covers, the rest flowing into the next cycle.
    bool ranOne = false;
    while (!ranOne || d > 0.0) {
        if (d > 0.0 && time_ + cycleTolerance(d) < d) break;
        inner_->updateToTime(d);
        // The inner update may have stopped or cancelled this action; restarting the inner action
        // after that would leave it running on its own.
        if (isCancelled() || !target_) return;
        inner_->stop();
        // A cycle may end a little early within the tolerance, which would make the remainder
        // negative.
        time_ = std::max(0.0, time_ - d);
        inner_->startWithTarget(target_);
        ranOne = true;
    }
    // A zero-length action has already had its update in the loop; another here would make it fire
    // twice in a step.
    if (d > 0.0) inner_->updateToTime(time_);
}

// --- instants -------------------------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& func) {
    // No duration is set here or in the other instants: they keep the default of 0, so a Sequence
    // gives them no time and goes straight on to the next child.
    auto* a = new CallFunc();
    a->func_ = func;
    a->autorelease();
    return a;
}

void CallFunc::update(float) {
    // Calling an empty std::function throws, so a CallFunc created without a function does
    // nothing.
    if (func_) func_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* a = new CallFuncN();
    a->func_ = func;
    a->autorelease();
    return a;
}

void CallFuncN::update(float) {
    if (func_) func_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    a->autorelease();
    return a;
}

// Removal with cleanup also removes the node's actions, possibly including the one now running.
// This is a case for which composites check isCancelled() after a child's update.
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    a->autorelease();
    return a;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

// --- eases ------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    // action must not be null; the create() functions check that before calling.
    adopt(action);
    inner_ = action;
    initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() = default;

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

// Asks the inner action instead of using the float copy in duration_, so an eased Sequence or
// Repeat keeps its total in double precision.
double ActionEase::exactDuration() const { return inner_ ? inner_->exactDuration() : 0.0; }

// The inner action is driven by progress alone and its step() is not called. The value passed may
// exceed 1 partway through, as EaseBackOut shows.
void ActionEase::update(float t) { inner_->update(ease(t)); }

namespace {

// 2^(10 (t - 1)) rescaled so that it runs from exactly 0 to exactly 1.
double expIn(double t) {
    // The raw curve is 2^-10 at t = 0, not 0. Subtracting that and dividing by the remaining range
    // fixes both ends; at t = 0.5 the result is 31/1023, about 0.03.
    const double lo = std::exp2(-10.0);
    return (std::exp2(10.0 * (t - 1.0)) - lo) / (1.0 - lo);
}

// Pins only the ends, so that rounding in a curve cannot miss the exact 1 the absolute actions
// test for. Values in between pass through unclamped, which leaves room for overshoot.
float clampEnds(float t, double v) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return static_cast<float>(v);
}

}  // namespace

// Serves the eases without parameters; EaseIn and EaseOut are written out because they also store
// a rate.
#define ENGINE_EASE_CREATE(Type)                 \
    Type* Type::create(ActionInterval* action) { \
        if (!action) {                           \
            log(#Type ": no action to ease");    \
            return nullptr;                      \
        }                                        \
        auto* e = new Type();                    \
        e->initWithAction(action);               \
        e->autorelease();                        \
        return e;                                \
    }

ENGINE_EASE_CREATE(EaseExponentialIn)
ENGINE_EASE_CREATE(EaseExponentialOut)
ENGINE_EASE_CREATE(EaseSineInOut)
ENGINE_EASE_CREATE(EaseBackOut)

#undef ENGINE_EASE_CREATE

float EaseExponentialIn::ease(float t) const { return clampEnds(t, expIn(t)); }

// The In curve turned round: fast at first, slow at the end. At t = 0.5 it gives about 0.97.
float EaseExponentialOut::ease(float t) const { return clampEnds(t, 1.0 - expIn(1.0 - t)); }

// Half a cosine wave, slow at both ends: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return clampEnds(t, -0.5 * (std::cos(3.14159265358979323846 * t) - 1.0)); }

// At t = 0.5, u is -0.5 and the result is about 1.088, already past the target; it then settles
// back to 1.
float EaseBackOut::ease(float t) const {
    const double overshoot = 1.70158;
    const double u = static_cast<double>(t) - 1.0;
    return clampEnds(t, u * u * ((overshoot + 1.0) * u + overshoot) + 1.0);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseIn: no action to ease");
        return nullptr;
    }
    auto* e = new EaseIn();
    e->initWithAction(action);
    e->rate_ = rate;
    e->autorelease();
    return e;
}

float EaseIn::ease(float t) const {
    // Returns before pow() is evaluated, since a zero base with a negative exponent gives
    // infinity. With rate 2, t = 0.5 gives 0.25.
    if (t <= 0.f) return 0.f;
    return clampEnds(t, std::pow(static_cast<double>(t), static_cast<double>(rate_)));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseOut: no action to ease");
        return nullptr;
    }
    auto* e = new EaseOut();
    e->initWithAction(action);
    e->rate_ = rate;
    e->autorelease();
    return e;
}

float EaseOut::ease(float t) const {
    if (t <= 0.f) return 0.f;
    // A rate of 0 would divide by zero, so it falls back to exponent 1, which is linear. With rate
    // 2, t = 0.25 gives 0.5.
    const double r = rate_ != 0.f ? 1.0 / static_cast<double>(rate_) : 1.0;
    return clampEnds(t, std::pow(static_cast<double>(t), r));
}

}  // namespace engine
