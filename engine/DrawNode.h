// A node that draws coloured dots, segments, polygons, rectangles, lines and
// circle outlines (the physics debug draw uses it). Shapes are given in the
// node's own space and kept until clear().
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    DrawNode() = default;  // use create()
    static DrawNode* create();

    // A filled disc.
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    // A thick segment with round ends; radius is half its thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon filled with fillColor and, when borderWidth > 0, an
    // outline of that width in borderColor.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& verts, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(verts.data(), static_cast<int>(verts.size()), fillColor, borderWidth, borderColor);
    }
    // The outline of the rectangle with opposite corners origin and dest.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    // A hairline (one unit wide).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A circle outline of `segments` hairlines, starting at `angle` radians,
    // with a line from the centre to the start when drawLineToCenter is set.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void clear();

    bool isEmpty() const { return triangles_.empty(); }
    // The triangles drawn so far, in node space (three vertices each).
    const std::vector<V2F_C4B_T2F>& triangles() const { return triangles_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addQuadSegment(const Vec2& from, const Vec2& to, float halfWidth, const Color4F& color);
    std::vector<V2F_C4B_T2F> triangles_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
