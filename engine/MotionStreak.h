// A fading trail that follows the node's own position.
//
// Every frame the streak samples its position in world space. A new point is
// kept only when the streak has moved more than the minimum segment since the
// last kept point; each point fades out linearly over the fade time and is
// dropped when it is gone. The points are drawn as one textured triangle strip
// of the stroke width, in world space (the streak's own scale and rotation do
// not apply to the trail). Until the streak's position is first set, it
// records nothing, so it never draws a tail from the origin.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class MotionStreak : public Node {
public:
    MotionStreak() = default;  // use create()
    ~MotionStreak() override;

    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                      const std::string& textureFile);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color, Texture2D* texture);

    // Forgets every point; the trail starts again from the next sample.
    void reset();
    // Fast mode works out the strip's edge of a point once, when it is kept;
    // the normal mode smooths the edges every frame.
    void setFastMode(bool fast) { fastMode_ = fast; }
    bool isFastMode() const { return fastMode_; }
    bool isStartingPositionInitialized() const { return startingPositionInitialized_; }
    void setStartingPositionInitialized(bool on) { startingPositionInitialized_ = on; }

    void tintWithColor(const Color3B& color) { setColor(color); }
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    // Until set, the blend follows the texture (straight or premultiplied alpha).
    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        blendSet_ = true;
    }
    const BlendFunc& getBlendFunc() const { return blend_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSeg_; }

    void setPosition(const Vec2& pos) override;
    using Node::setPosition;

    // Kept points, oldest first: world position and what is left of it
    // (1 when new, falling to 0 over the fade time).
    struct Point {
        Vec2 pos;
        float life = 1.f;
        float age = 0.f;    // seconds since it was kept
        Vec2 edgeA, edgeB;  // strip edge (fast mode)
    };
    const std::vector<Point>& points() const { return points_; }
    size_t getNumberOfPoints() const { return points_.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    Vec2 worldPosition() const;
    void edgesAt(size_t i, Vec2& a, Vec2& b) const;

    float fade_ = 0.f;
    float minSeg_ = 0.f;
    float stroke_ = 0.f;
    bool fastMode_ = false;
    bool startingPositionInitialized_ = false;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool blendSet_ = false;
    std::vector<Point> points_;
};

}  // namespace engine
