/*
 * Builds lists of sprite frames with a delay weight for each, and plays them on a sprite by
 * elapsed time. Animate::create() turns the weights into start times in seconds once, while the
 * frame count and loops are read from the Animation again at each step. So finish the Animation
 * before making an Animate from it. Both update() and direct time steps end in updateToTime(),
 * which picks the loop and frame.
 */
#include "engine/Animation.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

// --- Animation ------------------------------------------------------------------

Animation::~Animation() = default;

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* t = rt().textures().addImage(file);
    addSpriteFrameWithTexture(t, Rect(0, 0, t->getContentSize().width, t->getContentSize().height));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    // frames_ and units_ grow together, so one index fits both; a null frame adds to neither.
    frames_.pushBack(frame);
    units_.push_back(delayUnits > 0.f ? delayUnits : 0.f);
}

float Animation::getTotalDelayUnits() const {
    float sum = 0.f;
    for (float u : units_) sum += u;
    return sum;
}

// --- Animate ----------------------------------------------------------------------

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->animation_ = animation;
    // Units of 1, 2 and 1 at a delay of 0.5 give starts 0, 0.5 and 1.5 and a loopTime_ of 2.0; two
    // loops last 4.0.
    double units = 0.0;
    for (size_t i = 0; i < animation->getFrameCount(); ++i) {
        a->starts_.push_back(units * animation->getDelayPerUnit());
        units += animation->getDelayUnits(i);
    }
    a->loopTime_ = units * animation->getDelayPerUnit();
    a->initWithDuration(static_cast<float>(a->loopTime_ * animation->getLoops()));
    a->autorelease();
    return a;
}

double Animate::exactDuration() const { return loopTime_ * animation_->getLoops(); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalFrame_.reset();
    if (auto* s = dynamic_cast<Sprite*>(target)) {
        if (animation_->getRestoreOriginalFrame()) originalFrame_ = s->getSpriteFrame();
    }
    // No real index or loop is -1, so the first step sets a frame even when it is frame 0.
    current_ = -1;
    currentLoop_ = -1;
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && originalFrame_) {
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) { updateToTime(static_cast<double>(t) * exactDuration()); }

void Animate::updateToTime(double time) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const size_t n = animation_->getFrameCount();
    if (!sprite || n == 0) return;
    const unsigned loops = animation_->getLoops();
    int loop = 0;
    size_t index = n - 1;
    // The end is handled apart: at time 4.0 with 2.0-second loops the division below would give
    // loop 2 and show frame 0 again instead of the last frame. It also keeps a zero loopTime_ out
    // of that division.
    if (loops == 0 || loopTime_ <= 0.0 || time + kActionTimeEpsilon >= exactDuration()) {
        loop = loops == 0 ? 0 : static_cast<int>(loops) - 1;
    } else {
        loop = static_cast<int>(std::floor((time + kActionTimeEpsilon) / loopTime_));
        const double local = time - loop * loopTime_;
        // With the starts above, time 2.6 is loop 1, local 0.6, so index 1. Frames that share a
        // start because of zero units are passed over for the last of them.
        index = 0;
        while (index + 1 < n && starts_[index + 1] <= local + kActionTimeEpsilon) ++index;
    }
    // Comparing the loop as well sets a one-frame animation's frame again on each new loop.
    if (static_cast<int>(index) != current_ || loop != currentLoop_) {
        current_ = static_cast<int>(index);
        currentLoop_ = loop;
        sprite->setSpriteFrame(animation_->getFrames().at(index));
    }
}

}  // namespace engine
