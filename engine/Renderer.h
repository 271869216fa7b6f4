// The renderer interface every backend implements, and the null backend.
//
// Nodes submit commands during Node::visit in drawing order. Vertices are in
// world (design) units: 480 x 800, origin bottom left. Texture coordinates
// run from the image's top-left corner (u right, v down, 0..1). Colours are
// multiplied with the texture; a null texture draws plain colour.
//
// Backends: NullRenderer (records, draws nothing; logic tests) and
// GLRenderer (OpenGL in a window or offscreen; GLRenderer.h).
// createRenderer picks one from RuntimeConfig::renderer: Null; OpenGLWindow
// (a window, falling back to offscreen, then to null, each step logged);
// OpenGLOffscreen (falling back to null, logged).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assert.h"
#include "engine/Types.h"

namespace engine {

class Texture2D;

struct V2F_C4B_T2F {
    Vec2 pos;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// One textured quad: tl, bl, tr, br.
struct Quad {
    V2F_C4B_T2F tl, bl, tr, br;
};

enum class PrimitiveMode { Triangles, TriangleStrip };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Textured triangles (texture may be null: plain colour).
    virtual void drawTriangles(Texture2D* texture, const BlendFunc& blend, PrimitiveMode mode,
                               const std::vector<V2F_C4B_T2F>& vertices) = 0;
    // A quad as two triangles (tl, bl, tr and tr, bl, br).
    virtual void drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad);
    // A plain quad; corners in the order bottom left, bottom right, top right, top left.
    virtual void drawColorRect(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend);
    // Starts a stencil: the commands until endStencilMask() only mark the mask
    // (pixels whose alpha is above alphaThreshold count; a threshold of 1 or
    // more marks the whole of every primitive); then content is drawn where
    // the mask is set (or, inverted, where it is not) until popStencil().
    // Stencils nest.
    virtual void pushStencil(float alphaThreshold, bool inverted) {
        (void)alphaThreshold;
        (void)inverted;
    }
    virtual void endStencilMask() {}
    virtual void popStencil() {}
    // A line strip through the points, one design unit wide.
    virtual void drawLines(const std::vector<Vec2>& points, const Color4B& color) {
        (void)points;
        (void)color;
    }
    // Reads back the last finished frame as RGBA rows, top row first
    // (design size); false when the backend cannot.
    virtual bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
        (void)width;
        (void)height;
        (void)rgba;
        return false;
    }
    // Uploads a picture whose pixels were decoded ahead, before it is drawn,
    // when the backend does so for pictures of its size (then the pixels
    // may go, as after a draw); false when it waits for the first draw.
    virtual bool uploadAhead(Texture2D* texture) {
        (void)texture;
        return false;
    }
    // The visible area in world units (for culling).
    virtual Rect visibleRect() const { return Rect(0, 0, 480, 800); }

    // Culling: true when triangles of these vertices cannot change a pixel, so
    // that a node draws nothing at all: they lie wholly outside the visible
    // area, cover no area, or are wholly transparent (alpha 0 at every vertex)
    // under a blend that then adds nothing (source factor SRC_ALPHA or ZERO,
    // or ONE with black vertices; destination factor ONE_MINUS_SRC_ALPHA or
    // ONE). While a stencil mask is drawn transparency does not count: a mask
    // with an alpha threshold of 1 marks every primitive.
    bool cannotChangeAPixel(const BlendFunc& blend, const V2F_C4B_T2F* v, size_t n) const;
    bool cannotChangeAPixel(const BlendFunc& blend, const std::vector<V2F_C4B_T2F>& v) const {
        return cannotChangeAPixel(blend, v.data(), v.size());
    }
    // Around the drawing of a stencil mask (ClippingNode).
    void beginMaskDrawing() { ++maskDepth_; }
    void endMaskDrawing() {
        BUBBLE_ASSERT(maskDepth_ > 0, "a stencil mask ended that was never begun");
        if (maskDepth_ > 0) --maskDepth_;
    }

private:
    int maskDepth_ = 0;
};

// Records what it is asked to draw; draws nothing.
class NullRenderer : public Renderer {
public:
    struct Command {
        enum Kind { Triangles, StencilPush, StencilMaskEnd, StencilPop, Lines } kind = Triangles;
        Texture2D* texture = nullptr;
        BlendFunc blend;
        PrimitiveMode mode = PrimitiveMode::Triangles;
        std::vector<V2F_C4B_T2F> vertices;
        float alphaThreshold = 0.f;
        bool inverted = false;
    };
    void beginFrame() override { commands.clear(); }
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, PrimitiveMode mode,
                       const std::vector<V2F_C4B_T2F>& vertices) override;
    void pushStencil(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void popStencil() override;
    void drawLines(const std::vector<Vec2>& points, const Color4B& color) override;
    bool recording = true;
    std::vector<Command> commands;
};

}  // namespace engine

namespace engine {
// Makes the backend the configuration asks for (the null renderer when
// OpenGL cannot be had, with a log line).
std::unique_ptr<Renderer> createRenderer(const struct RuntimeConfig& config);
}  // namespace engine
