// Frame animations: Animation (a list of sprite frames with a delay per unit)
// and Animate, the action that shows them on a sprite by elapsed time.
//
// Timing: frame i (counted from 0, each frame one delay unit unless given
// more) is shown from the moment the units before it have passed; the first
// frame is shown on the action's first step. An animation of L loops plays
// its frames L times (Animate's duration = L x units x delay). When the
// animation asks for it, stopping the action (at its end or when removed)
// puts back the frame the sprite showed before the animation started.
#pragma once

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"

namespace engine {

class Texture2D;
class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.f,
                                             unsigned loops = 1);
    ~Animation() override;

    // Appends a frame showing a whole picture file (a placeholder when missing).
    void addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);

    const RefList<SpriteFrame>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }
    float getDelayUnits(size_t index) const { return index < units_.size() ? units_[index] : 0.f; }
    float getTotalDelayUnits() const;
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // One loop's duration in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

protected:
    Animation() = default;

private:
    RefList<SpriteFrame> frames_;
    std::vector<float> units_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last (-1 before the first step).
    int getCurrentFrameIndex() const { return current_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double time) override;
    double exactDuration() const override;

protected:
    Animate() = default;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    std::vector<double> starts_;  // start of each frame within one loop, seconds
    double loopTime_ = 0.0;
    int current_ = -1;
    int currentLoop_ = -1;
};

}  // namespace engine
