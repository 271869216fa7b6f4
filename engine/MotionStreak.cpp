/*
 * Turns the successive world positions of a node into a textured ribbon. onEnter registers the
 * node for update, which ages points_, drops the expired ones and appends the current position
 * when it is far enough from the last. draw then reads the same list and emits two vertices per
 * point, taking the edges from edgesAt.
 */
#include "engine/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace engine {

MotionStreak::~MotionStreak() = default;

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureFile) {
    auto* streak = new MotionStreak();
    return autoreleasedOrNull(streak, streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, textureFile));
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    return autoreleasedOrNull(streak, streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture));
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile) {
    // A missing picture becomes the cache's placeholder: the trail still shows.
    return initWithFade(fadeSeconds, minSegment, strokeWidth, color, rt().textures().addImage(textureFile));
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture) {
    if (!Node::init()) return false;
    // Negative values become zero. With a fade time of zero update drops each point one frame
    // after it was kept, so the list never reaches the two points that draw needs.
    fade_ = std::max(0.f, fadeSeconds);
    minSeg_ = std::max(0.f, minSegment);
    stroke_ = strokeWidth;
    setColor(color);
    setTexture(texture);
    // The trail lives in world space: the node's anchor plays no part.
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void MotionStreak::setTexture(Texture2D* texture) {
    if (texture_ == texture) return;
    texture_ = texture;
    // A blend chosen through setBlendFunc survives later texture changes. Otherwise the choice is
    // made again here, and a null texture gets straight alpha.
    if (!blendSet_) {
        blend_ = texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

void MotionStreak::setPosition(const Vec2& pos) {
    startingPositionInitialized_ = true;
    Node::setPosition(pos);
}

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::onEnter() {
    // The base call comes first because it sets running_, which scheduleUpdate reads to decide
    // whether the ticks start at once.
    Node::onEnter();
    scheduleUpdate();
}

Vec2 MotionStreak::worldPosition() const {
    Node* parent = getParent();
    // The position is given in the parent's space, so the parent does the conversion. Going
    // through this node's own transform would apply its position, scale and rotation on top.
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

void MotionStreak::update(float dt) {
    if (!startingPositionInitialized_) return;

    // Age the points; a point is gone once it is as old as the fade time (a
    // little slack absorbs the rounding of summed frame times).
    for (Point& p : points_) {
        p.age += dt;
        // With a fade time of 2 seconds, a point aged 0.5 has a life of 0.75.
        p.life = fade_ > 0.f ? 1.f - p.age / fade_ : 0.f;
    }
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age + 1e-5f >= fade_; }),
        points_.end());

    Vec2 head = worldPosition();
    // The distance is measured from the last kept point, not the last sample, so slow movement
    // adds up until it passes the minimum. The comparison is strict: a streak at rest adds no
    // duplicates even with a minimum of zero. The empty test must come first, as back() needs an
    // element.
    bool keep = points_.empty() || points_.back().pos.distance(head) > minSeg_;
    if (!keep) return;

    Point p;
    p.pos = head;
    points_.push_back(p);
    if (fastMode_ && points_.size() >= 2) {
        size_t i = points_.size() - 1;
        Vec2 d = points_[i].pos - points_[i - 1].pos;
        float len = d.length();
        // The segment's unit normal, scaled to half the stroke: a step of (10, 0) with stroke 8
        // gives (0, 4). Coinciding points have no direction and get a zero offset instead of a
        // division by zero.
        Vec2 n = len > 0.f ? Vec2(-d.y / len, d.x / len) * (stroke_ * 0.5f) : Vec2();
        points_[i].edgeA = points_[i].pos + n;
        points_[i].edgeB = points_[i].pos - n;
        // The first point had no segment when it was kept, so it borrows the normal of the one
        // that has just formed.
        if (i == 1) {
            points_[0].edgeA = points_[0].pos + n;
            points_[0].edgeB = points_[0].pos - n;
        }
    }
}

void MotionStreak::edgesAt(size_t i, Vec2& a, Vec2& b) const {
    if (fastMode_) {
        a = points_[i].edgeA;
        b = points_[i].edgeB;
        return;
    }
    // The direction runs from the previous point to the next, clamped at both ends, which rounds
    // corners: for (0, 0), (10, 0), (10, 10) the middle point uses (10, 10). The list must not be
    // empty, or this subtraction wraps around.
    const size_t last = points_.size() - 1;
    Vec2 d = points_[std::min(i + 1, last)].pos - points_[i == 0 ? 0 : i - 1].pos;
    float len = d.length();
    Vec2 n = len > 0.f ? Vec2(-d.y / len, d.x / len) * (stroke_ * 0.5f) : Vec2();
    a = points_[i].pos + n;
    b = points_[i].pos - n;
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& transform) {
    (void)transform;  // the points are already in world space
    // A strip needs two points, and the division by n - 1 below relies on it too.
    if (points_.size() < 2) return;
    const Color3B& c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    const bool premultiply = blend_.src == blend::ONE;
    const size_t n = points_.size();
    std::vector<V2F_C4B_T2F> strip;
    strip.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        float alpha = std::min(1.f, std::max(0.f, points_[i].life)) * opacity;
        // Premultiplied blending expects the colour already scaled by alpha: at half life and full
        // opacity a red of 200 is written as 100, while straight alpha keeps 200.
        float k = premultiply ? alpha : 1.f;
        Color4B col(static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k), static_cast<uint8_t>(c.b * k),
                    static_cast<uint8_t>(alpha * 255.f));
        // Runs from 0 at the oldest point to 1 at the newest, by index, so the texture always
        // spans the whole trail whatever the spacing of the points.
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        V2F_C4B_T2F a, b;
        edgesAt(i, a.pos, b.pos);
        a.color = b.color = col;
        a.u = 0.f;
        b.u = 1.f;
        a.v = b.v = v;
        strip.push_back(a);
        strip.push_back(b);
    }
    if (renderer.cannotChangeAPixel(blend_, strip)) return;
    renderer.drawTriangles(texture_.get(), blend_, PrimitiveMode::TriangleStrip, strip);
}

std::string MotionStreak::getDescription() const { return format("<MotionStreak | Tag = %d>", getTag()); }

}  // namespace engine
