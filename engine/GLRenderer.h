// The OpenGL backend (OpenGL 2.1 with GLSL 1.20 shaders, vertex arrays).
//
// Two ways to get a context: an SDL window (Window) or an offscreen OSMesa
// context (headless: no display, no GPU) that draws into a framebuffer
// object of 480 x 800 BGRA, with a depth-stencil buffer attached only from
// the first clip of a frame (the software rasteriser is fastest without
// one); a context without framebuffer objects draws into an RGBA buffer
// with depth 24 and stencil 8 instead. Pictures are handed to the driver as
// BGRA. GL entry points are fetched through the context's own
// get-proc-address, so both work in one process.
//
// Drawing: a frame's commands are recorded and drawn at endFrame.
// Offscreen, where the frame's pixels stay from one frame to the next, only
// the pixels that the commands which differ from the frame before touch are
// drawn again (a few scissored rectangles; an unchanged frame draws
// nothing); a changed clip, clear colour or size redraws the whole frame.
// The picture is the one a whole redraw gives. A window's frame is always
// drawn whole (its back buffer is undefined after a swap).
// The projection maps the 480 x 800 design area over the whole
// drawable (exact fit); consecutive commands with the same texture and blend
// function are drawn as one batch; triangle strips and lines are turned into
// triangles so that they batch too. Stencils nest up to 8 deep, one stencil
// bit per level. Three shader programs: the plain picture (opaque white
// vertices), the picture times the vertex colour, and that with the alpha
// test of stencil masks; draws that map texels 1:1 onto pixels sample
// without filtering (the same pixels).
//
// Read-back: readPixels answers the frame drawn last, as 480 x 800 RGBA rows
// top first (a window of another size is sampled down or up). In a window it
// must be called before Window::present (the swap leaves the back buffer
// undefined).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class Window;

class GLRenderer : public Renderer {
public:
    // Offscreen rendering through OSMesa; null (logged) when it cannot be had.
    static std::unique_ptr<GLRenderer> createOffscreen(int width = 480, int height = 800);
    // Rendering into a window's context (takes the window); null (logged) on failure.
    static std::unique_ptr<GLRenderer> createForWindow(std::unique_ptr<Window> window);
    ~GLRenderer() override;

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const BlendFunc& blend, PrimitiveMode mode,
                       const std::vector<V2F_C4B_T2F>& vertices) override;
    void pushStencil(float alphaThreshold, bool inverted) override;
    void endStencilMask() override;
    void popStencil() override;
    void drawLines(const std::vector<Vec2>& points, const Color4B& color) override;
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    // Pictures too large for the texture pages get their own texture at
    // once; small ones wait for their first draw (their place in a page
    // follows the drawing order).
    bool uploadAhead(Texture2D* texture) override;
    Rect visibleRect() const override;

    // The window drawn into (null offscreen).
    Window* window() const;
    bool isOffscreen() const;
    // GL_VERSION and GL_RENDERER of the context.
    std::string describe() const;
    // The colour the frame is cleared to (black by default).
    void setClearColor(const Color4B& color);
    // GL draw calls issued in the last finished frame (batching shows here).
    int drawCallsLastFrame() const;
    // Offscreen, a frame is drawn only where it differs from the frame
    // before (on by default); off, every frame is drawn whole.
    void setPartialRedraw(bool on);

    struct Impl;

private:
    explicit GLRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
