/*
 * Turns shapes into one growing list of coloured triangles and hands it to the renderer. Lines,
 * thick segments and outlines go through addQuadSegment, while discs and polygon fills call
 * addTriangle directly; addTriangle is the one place that appends vertices. The list stays in node
 * space between frames. draw() transforms and tints a copy, so moving or fading the node does not
 * require its shapes to be drawn again.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

// Clamps first, since a value outside 0 to 1 would not fit a byte. 0.5 gives 127.5 and rounds to
// 128.
uint8_t toByte(float f) {
    f = std::min(1.f, std::max(0.f, f));
    return static_cast<uint8_t>(std::lround(f * 255.f));
}

// Vertex colours are premultiplied by their alpha, to match the default
// premultiplied blending.
Color4B premultiplied(const Color4F& c) {
    // Alpha is clamped before it multiplies the channels, so an alpha of 2 cannot brighten them.
    // (1, 0.5, 0) at alpha 0.5 gives the bytes 128, 64, 0, 128.
    float a = std::min(1.f, std::max(0.f, c.a));
    return Color4B(toByte(c.r * a), toByte(c.g * a), toByte(c.b * a), toByte(a));
}

unsigned discSegments(float radius) {
    // About one segment per 2 units of circumference, within sane bounds.
    float n = 2.f * kPi * std::fabs(radius) / 2.f;
    // Radius 10 gives 31 segments; radii below about 5.1 stay at 16 and those above about 20.4 at
    // 64.
    return static_cast<unsigned>(std::min(64.f, std::max(16.f, n)));
}

}  // namespace

DrawNode* DrawNode::create() { return createAndInit<DrawNode>(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    Color4B col = premultiplied(color);
    for (const Vec2* p : {&a, &b, &c}) {
        V2F_C4B_T2F v;
        v.pos = *p;
        v.color = col;
        triangles_.push_back(v);
    }
}

void DrawNode::addQuadSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color) {
    Vec2 d = to - from;
    float len = d.length();
    // Equal ends have no direction, and the division below would be by zero.
    if (len <= 0.f) return;
    // The segment's direction turned by 90 degrees and scaled to halfWidth; adding and subtracting
    // it at both ends gives the quad's four corners.
    Vec2 n(-d.y / len * halfWidth, d.x / len * halfWidth);
    addTriangle(from + n, from - n, to + n, color);
    addTriangle(to + n, from - n, to - n, color);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    unsigned n = discSegments(radius);
    for (unsigned i = 0; i < n; ++i) {
        float a0 = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2.f * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        addTriangle(pos, pos + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    pos + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    addQuadSegment(from, to, radius, color);
    // The discs make the round ends. When from equals to, the quad adds nothing and the discs
    // alone leave a dot.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!verts || count < 2) return;
    if (count >= 3 && fillColor.a > 0.f) {
        // A fan around the first vertex, which covers the shape exactly only when it is convex; 5
        // vertices give 3 triangles.
        for (int i = 1; i + 1 < count; ++i) addTriangle(verts[0], verts[i], verts[i + 1], fillColor);
    }
    if (borderWidth > 0.f && borderColor.a > 0.f) {
        for (int i = 0; i < count; ++i) {
            const Vec2& a = verts[i];
            const Vec2& b = verts[(i + 1) % count];
            // The border is centred on the edge, so half of its width lies outside the polygon.
            addQuadSegment(a, b, borderWidth * 0.5f, borderColor);
        }
    }
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    // The corners go round the rectangle, so neighbours in the array share a side.
    Vec2 corners[4] = {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    addQuadSegment(from, to, 0.5f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.f, 1.f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
    // Fewer than three segments enclose no area, and zero would divide by zero in at().
    if (segments < 3) segments = 3;
    auto at = [&](unsigned i) {
        float a = angle + 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec2(center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY);
    };
    for (unsigned i = 0; i < segments; ++i) drawLine(at(i), at(i + 1), color);
    if (drawLineToCenter) drawLine(center, at(0), color);
}

void DrawNode::clear() { triangles_.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (triangles_.empty()) return;
    std::vector<V2F_C4B_T2F> out(triangles_);
    const unsigned opacity = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    const bool tinted = opacity != 255 || tint != Color3B::WHITE;
    for (V2F_C4B_T2F& v : out) {
        v.pos = transform.apply(v.pos);
        if (tinted) {
            // The colour channels take the opacity too because they are premultiplied. With a
            // white tint and opacity 128, a channel of 200 becomes 100.
            v.color.r = static_cast<uint8_t>(v.color.r * tint.r / 255 * opacity / 255);
            v.color.g = static_cast<uint8_t>(v.color.g * tint.g / 255 * opacity / 255);
            v.color.b = static_cast<uint8_t>(v.color.b * tint.b / 255 * opacity / 255);
            v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
        }
    }
    if (renderer.cannotChangeAPixel(blend_, out)) return;
    renderer.drawTriangles(nullptr, blend_, PrimitiveMode::Triangles, out);
}

std::string DrawNode::getDescription() const { return format("<DrawNode | Tag = %d>", getTag()); }

}  // namespace engine
