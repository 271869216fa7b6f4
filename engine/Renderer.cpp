/*
 * Turns quads into triangles, skips those that would leave the picture as it is, records commands
 * when nothing is really drawn, and picks the backend at start-up. A plain rectangle becomes an
 * untextured quad, and a quad passes the culling test before it reaches the backend's
 * drawTriangles. Triangles handed straight to drawTriangles are not culled here. The recorder
 * therefore holds only what survived culling, in submission order.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/GLRenderer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Window.h"

namespace engine {

void Renderer::drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad) {
    // One buffer for every quad (drawing is single-threaded).
    static std::vector<V2F_C4B_T2F> v;
    v.assign({quad.tl, quad.bl, quad.tr, quad.tr, quad.bl, quad.br});
    if (cannotChangeAPixel(blend, v)) return;
    drawTriangles(texture, blend, PrimitiveMode::Triangles, v);
}

// The bounding box and the colour flags are gathered in one pass, then the cheap geometric tests
// run before the blend is considered. Fewer than three vertices cannot form a triangle.
bool Renderer::cannotChangeAPixel(const BlendFunc& blend, const V2F_C4B_T2F* v, size_t n) const {
    if (n < 3) return true;
    float minX = v[0].pos.x, maxX = minX, minY = v[0].pos.y, maxY = minY;
    bool transparent = true, black = true;
    for (size_t i = 0; i < n; ++i) {
        minX = std::min(minX, v[i].pos.x);
        maxX = std::max(maxX, v[i].pos.x);
        minY = std::min(minY, v[i].pos.y);
        maxY = std::max(maxY, v[i].pos.y);
        transparent = transparent && v[i].color.a == 0;
        black = black && v[i].color.r == 0 && v[i].color.g == 0 && v[i].color.b == 0;
    }
    // No area (or NaN corners): nothing is rasterised.
    if (!(maxX > minX) || !(maxY > minY)) return true;
    const Rect visible = visibleRect();
    // The comparisons are strict, so a shape that only touches the edge is kept: with a right edge
    // of 480, minX = 480 is drawn and 480.5 is culled.
    if (maxX < visible.getMinX() || minX > visible.getMaxX() || maxY < visible.getMinY() || minY > visible.getMaxY())
        return true;
    // The geometric tests above still apply inside a mask; only the transparency test is skipped.
    if (!transparent || maskDepth_ > 0) return false;
    const bool addsNothing =
        blend.src == blend::SRC_ALPHA || blend.src == blend::ZERO || (blend.src == blend::ONE && black);
    // With alpha 0 the factor ONE_MINUS_SRC_ALPHA is 1 - 0 = 1, the same as ONE, so the old pixel
    // is kept whole and nothing is added to it.
    return addsNothing && (blend.dst == blend::ONE_MINUS_SRC_ALPHA || blend.dst == blend::ONE);
}

void Renderer::drawColorRect(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
    Quad q;
    q.bl.pos = corners[0];
    q.br.pos = corners[1];
    q.tr.pos = corners[2];
    q.tl.pos = corners[3];
    q.tl.color = q.bl.color = q.tr.color = q.br.color = color;
    drawQuad(nullptr, blend, q);
}

void NullRenderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, PrimitiveMode mode,
                                 const std::vector<V2F_C4B_T2F>& vertices) {
    if (!recording) return;
    Command c;
    c.kind = Command::Triangles;
    // A plain pointer that takes no reference, so a recorded command does not keep its texture
    // alive.
    c.texture = texture;
    c.blend = blend;
    c.mode = mode;
    // Copied, because drawQuad overwrites its shared buffer with the next quad.
    c.vertices = vertices;
    commands.push_back(std::move(c));
}

void NullRenderer::pushStencil(float alphaThreshold, bool inverted) {
    if (!recording) return;
    Command c;
    c.kind = Command::StencilPush;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    commands.push_back(std::move(c));
}

void NullRenderer::endStencilMask() {
    if (!recording) return;
    Command c;
    c.kind = Command::StencilMaskEnd;
    commands.push_back(std::move(c));
}

void NullRenderer::popStencil() {
    if (!recording) return;
    Command c;
    c.kind = Command::StencilPop;
    commands.push_back(std::move(c));
}

void NullRenderer::drawLines(const std::vector<Vec2>& points, const Color4B& color) {
    if (!recording) return;
    Command c;
    c.kind = Command::Lines;
    for (const Vec2& p : points) {
        V2F_C4B_T2F v;
        v.pos = p;
        v.color = color;
        c.vertices.push_back(v);
    }
    commands.push_back(std::move(c));
}

std::unique_ptr<Renderer> createRenderer(const RuntimeConfig& config) {
    switch (config.renderer) {
        case RendererKind::Null: break;
        case RendererKind::OpenGLWindow: {
            if (auto gl = GLRenderer::createForWindow(Window::open(config))) return gl;
            log("Renderer: no window with OpenGL; drawing offscreen instead");
            if (auto gl = GLRenderer::createOffscreen(480, 800)) return gl;
            log("Renderer: no OpenGL at all; nothing will be drawn");
            break;
        }
        case RendererKind::OpenGLOffscreen: {
            if (auto gl = GLRenderer::createOffscreen(480, 800)) return gl;
            log("Renderer: no offscreen OpenGL; nothing will be drawn");
            break;
        }
    }
    // Reached by the Null kind and by every failed fallback, so the caller always gets a renderer.
    return std::make_unique<NullRenderer>();
}

}  // namespace engine
