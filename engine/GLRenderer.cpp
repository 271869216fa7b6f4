#include "engine/GLRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#ifdef BUBBLE_HAVE_OSMESA
#include <GL/osmesa.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/TextureAtlas.h"
#include "engine/Window.h"

namespace engine {

namespace {

constexpr float kDesignW = 480.f;
constexpr float kDesignH = 800.f;
constexpr int kMaxStencilDepth = 8;
// Pictures of at most kMaxPagedSide texels a side share pages of kPageSide
// (BGRA, 4 MiB each, at most kMaxPages of them).
constexpr int kPageSide = 1024;
constexpr int kMaxPagedSide = 256;
constexpr int kMaxPages = 4;

// The GL entry points we use, fetched from the context.
struct GLFunctions {
    const GLubyte* (*GetString)(GLenum) = nullptr;
    GLenum (*GetError)() = nullptr;
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*ClearStencil)(GLint) = nullptr;
    void (*Clear)(GLbitfield) = nullptr;
    void (*Enable)(GLenum) = nullptr;
    void (*Disable)(GLenum) = nullptr;
    void (*BlendFunc)(GLenum, GLenum) = nullptr;
    void (*ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean) = nullptr;
    void (*StencilFunc)(GLenum, GLint, GLuint) = nullptr;
    void (*StencilOp)(GLenum, GLenum, GLenum) = nullptr;
    void (*StencilMask)(GLuint) = nullptr;
    void (*GenTextures)(GLsizei, GLuint*) = nullptr;
    void (*DeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void (*BindTexture)(GLenum, GLuint) = nullptr;
    void (*TexParameteri)(GLenum, GLenum, GLint) = nullptr;
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) = nullptr;
    void (*PixelStorei)(GLenum, GLint) = nullptr;
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    void (*Finish)() = nullptr;
    void (*DrawArrays)(GLenum, GLint, GLsizei) = nullptr;
    void (*ActiveTexture)(GLenum) = nullptr;
    GLuint (*CreateShader)(GLenum) = nullptr;
    void (*ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) = nullptr;
    void (*CompileShader)(GLuint) = nullptr;
    void (*GetShaderiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*) = nullptr;
    void (*DeleteShader)(GLuint) = nullptr;
    GLuint (*CreateProgram)() = nullptr;
    void (*AttachShader)(GLuint, GLuint) = nullptr;
    void (*BindAttribLocation)(GLuint, GLuint, const GLchar*) = nullptr;
    void (*LinkProgram)(GLuint) = nullptr;
    void (*GetProgramiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*GetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*) = nullptr;
    void (*UseProgram)(GLuint) = nullptr;
    void (*DeleteProgram)(GLuint) = nullptr;
    GLint (*GetUniformLocation)(GLuint, const GLchar*) = nullptr;
    void (*Uniform1i)(GLint, GLint) = nullptr;
    void (*Uniform1f)(GLint, GLfloat) = nullptr;
    void (*Uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*EnableVertexAttribArray)(GLuint) = nullptr;
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) = nullptr;
    // Framebuffer objects (offscreen drawing only).
    void (*GenFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*DeleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*BindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    GLenum (*CheckFramebufferStatus)(GLenum) = nullptr;
    void (*GenRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void (*BindRenderbuffer)(GLenum, GLuint) = nullptr;
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;

    template <class F>
    bool load(F& fn, void* (*proc)(const char*, void*), void* user, const char* name) {
        fn = reinterpret_cast<F>(proc(name, user));
        if (!fn) log("GLRenderer: missing GL function %s", name);
        return fn != nullptr;
    }

    bool loadAll(void* (*proc)(const char*, void*), void* user) {
        bool ok = true;
#define BUBBLE_GL(name) ok = load(name, proc, user, "gl" #name) && ok
        BUBBLE_GL(GetString);
        BUBBLE_GL(GetError);
        BUBBLE_GL(Viewport);
        BUBBLE_GL(Scissor);
        BUBBLE_GL(ClearColor);
        BUBBLE_GL(ClearStencil);
        BUBBLE_GL(Clear);
        BUBBLE_GL(Enable);
        BUBBLE_GL(Disable);
        BUBBLE_GL(BlendFunc);
        BUBBLE_GL(ColorMask);
        BUBBLE_GL(StencilFunc);
        BUBBLE_GL(StencilOp);
        BUBBLE_GL(StencilMask);
        BUBBLE_GL(GenTextures);
        BUBBLE_GL(DeleteTextures);
        BUBBLE_GL(BindTexture);
        BUBBLE_GL(TexParameteri);
        BUBBLE_GL(TexImage2D);
        BUBBLE_GL(TexSubImage2D);
        BUBBLE_GL(PixelStorei);
        BUBBLE_GL(ReadPixels);
        BUBBLE_GL(Finish);
        BUBBLE_GL(DrawArrays);
        BUBBLE_GL(ActiveTexture);
        BUBBLE_GL(CreateShader);
        BUBBLE_GL(ShaderSource);
        BUBBLE_GL(CompileShader);
        BUBBLE_GL(GetShaderiv);
        BUBBLE_GL(GetShaderInfoLog);
        BUBBLE_GL(DeleteShader);
        BUBBLE_GL(CreateProgram);
        BUBBLE_GL(AttachShader);
        BUBBLE_GL(BindAttribLocation);
        BUBBLE_GL(LinkProgram);
        BUBBLE_GL(GetProgramiv);
        BUBBLE_GL(GetProgramInfoLog);
        BUBBLE_GL(UseProgram);
        BUBBLE_GL(DeleteProgram);
        BUBBLE_GL(GetUniformLocation);
        BUBBLE_GL(Uniform1i);
        BUBBLE_GL(Uniform1f);
        BUBBLE_GL(Uniform4f);
        BUBBLE_GL(EnableVertexAttribArray);
        BUBBLE_GL(VertexAttribPointer);
#undef BUBBLE_GL
        return ok;
    }

    bool loadFramebufferFunctions(void* (*proc)(const char*, void*), void* user) {
        bool ok = true;
#define BUBBLE_GL(name) ok = load(name, proc, user, "gl" #name) && ok
        BUBBLE_GL(GenFramebuffers);
        BUBBLE_GL(DeleteFramebuffers);
        BUBBLE_GL(BindFramebuffer);
        BUBBLE_GL(FramebufferTexture2D);
        BUBBLE_GL(FramebufferRenderbuffer);
        BUBBLE_GL(CheckFramebufferStatus);
        BUBBLE_GL(GenRenderbuffers);
        BUBBLE_GL(DeleteRenderbuffers);
        BUBBLE_GL(BindRenderbuffer);
        BUBBLE_GL(RenderbufferStorage);
#undef BUBBLE_GL
        return ok;
    }
};

const char* kVertexShader = R"(#version 120
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Three fragment shaders of one vertex shader: the picture alone (every
// vertex opaque white, so the colour would multiply by exactly 1), the
// picture times the vertex colour, and the latter with the alpha test of a
// stencil mask. The software rasteriser pays for every operation of every
// fragment: a multiply by white and an alpha test that never discards cost
// as much as useful ones, and a shader that may discard also keeps it from
// treating an opaque draw as hiding what lies beneath.
const char* kFragmentShaders[] = {
    R"(#version 120
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)",
    R"(#version 120
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)",
    R"(#version 120
uniform sampler2D u_texture;
uniform float u_alphaTest;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaTest) discard;
    gl_FragColor = c;
}
)"};

enum ProgramKind { kPictureOnly = 0, kTinted = 1, kMask = 2, kProgramCount = 3 };

enum Attr : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

unsigned g_nextGeneration = 1;
GLRenderer::Impl* g_active = nullptr;
// Every renderer alive: a picture that goes leaves the page entry of the
// one it has an entry in, active or not.
std::vector<GLRenderer::Impl*> g_renderers;

}  // namespace

struct GLRenderer::Impl {
    GLFunctions gl;
    unsigned generation = g_nextGeneration++;
    std::unique_ptr<Window> window;
#ifdef BUBBLE_HAVE_OSMESA
    OSMesaContext osmesa = nullptr;
#endif
    // Offscreen, the frame is drawn into a framebuffer object: a BGRA colour
    // texture alone, and the same texture with a stencil buffer for frames
    // that clip. The software rasteriser has fast paths for a BGRA target
    // without depth or stencil (and BGRA pictures), which most frames can
    // take; a frame switches to the stencil framebuffer at its first clip.
    // The OSMesa buffer itself is only there to make the context current.
    std::vector<uint8_t> offscreenBuffer;
    int offscreenW = 0, offscreenH = 0;
    GLuint frameTexture = 0, stencilBuffer = 0, plainFramebuffer = 0, stencilFramebuffer = 0;
    bool framebufferObjects = false;
    bool onStencilFramebuffer = false;
    std::vector<uint8_t> uploadScratch;  // pictures as BGRA for their upload

    struct Program {
        GLuint name = 0;
        GLint uProjection = -1, uTexture = -1, uAlphaTest = -1;
    };
    Program programs[kProgramCount];
    int currentProgram = -1;
    GLuint whiteTexture = 0;
    Color4B clearColor{0, 0, 0, 255};

    // The batches gathered since the last flush, in drawing order. A draw
    // joins the latest batch of its texture and blend when nothing drawn
    // after that batch overlaps it (bounding boxes), else it starts a batch
    // of its own: the picture is the same as drawing in order, with fewer
    // texture and blend changes. Batches (and their buffers) are reused
    // from frame to frame.
    struct Batch {
        Texture2D* texture = nullptr;  // drawn from its own GL texture (or none: white)
        int page = -1;                 // else drawn from this shared page
        BlendFunc blend;
        std::vector<V2F_C4B_T2F> vertices;
        std::vector<Rect> boxes;     // one per draw that joined
        Rect bounds;                 // of all of them
        bool opaqueColour = true;    // every vertex at alpha 255
        bool white = true;           // every vertex opaque white
        bool exact = true;           // every draw maps texels 1:1 onto whole pixels
        bool opaqueTextures = true;  // of a page: every draw's picture is opaque
        bool exactKey = false;       // of a page: only draws that map texels 1:1 join
    };
    static constexpr size_t kMaxBatches = 256;
    std::vector<Batch> batches;
    size_t batchCount = 0;
    std::vector<V2F_C4B_T2F> frameVertices;  // the batches end to end, as drawn
    std::vector<V2F_C4B_T2F> lineVertices;
    GLuint boundTexture = 0;
    BlendFunc boundBlend;

    // Small pictures share pages (see TextureAtlas.h), so that draws of
    // different pictures in turn can go in one call. A picture whose draw
    // samples beyond its edges is drawn from a texture of its own.
    TextureAtlas atlas{kPageSide, kMaxPagedSide, kMaxPages};
    struct PageTexture {
        GLuint name = 0;  // made at its first entry, deleted when it has none left
        bool nearest = false;
    };
    std::vector<PageTexture> pageTextures;
    std::vector<Texture2D*> entryOwners;  // by entry id
    std::vector<int> releasedEntries;     // their room is free once what was gathered is drawn
    bool blendKnown = false;
    bool blending = true;

    // The frame as it is submitted. Nothing reaches GL before endFrame,
    // which draws the frame where it differs from the frame before (when
    // the frame's pixels stay between frames: offscreen) or all of it.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, ends exclusive, GL's y (up)
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        void unite(const PixelBox& b) {
            if (b.empty()) return;
            if (empty()) {
                *this = b;
                return;
            }
            x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
        }
        bool meets(const PixelBox& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
        long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    };
    struct Command {
        enum Kind : uint8_t { Draw, StencilPush, StencilMaskEnd, StencilPop } kind = Draw;
        Texture2D* texture = nullptr;
        BlendFunc blend;
        PrimitiveMode mode = PrimitiveMode::Triangles;
        size_t first = 0, count = 0;  // its vertices in `recorded`
        float alphaThreshold = 0.f;
        bool inverted = false;
        uint64_t key = 0;    // what it draws (the same key: the same pixels)
        Rect bounds;         // of its vertices, in design units
        PixelBox box;        // the pixels it may touch (none for stencil steps)
        bool opaque = true;  // every vertex at alpha 255
        bool white = true;   // every vertex opaque white
    };
    struct Recorded {
        Command::Kind kind;
        uint64_t key;
        PixelBox box;
    };
    std::vector<Command> commands;
    std::vector<V2F_C4B_T2F> recorded;
    std::vector<Recorded> previous;  // the frame drawn last
    bool previousKnown = false;
    int previousW = 0, previousH = 0;
    Color4B previousClear{0, 0, 0, 0};
    bool partialRedraw = true;
    std::vector<PixelBox> damageBoxes;

    int stencilDepth = 0;
    bool maskPhase = false;
    int drawCalls = 0;
    int drawCallsLastFrame = 0;
    int drawW = 480, drawH = 800;

    Impl() { g_renderers.push_back(this); }

    ~Impl() {
        g_renderers.erase(std::find(g_renderers.begin(), g_renderers.end(), this));
        if (g_active == this) g_active = nullptr;
        if (g_renderers.empty()) setTextureReleaseHook(nullptr);
        if (makeCurrent()) {
            for (Program& p : programs)
                if (p.name) gl.DeleteProgram(p.name);
            if (whiteTexture) gl.DeleteTextures(1, &whiteTexture);
            for (PageTexture& p : pageTextures)
                if (p.name) gl.DeleteTextures(1, &p.name);
            if (framebufferObjects) {
                gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
                const GLuint fbs[2] = {plainFramebuffer, stencilFramebuffer};
                gl.DeleteFramebuffers(2, fbs);
                gl.DeleteRenderbuffers(1, &stencilBuffer);
                gl.DeleteTextures(1, &frameTexture);
            }
        }
#ifdef BUBBLE_HAVE_OSMESA
        if (osmesa) OSMesaDestroyContext(osmesa);
#endif
        window.reset();
    }

    bool makeCurrent() {
        if (window) return window->makeCurrent();
#ifdef BUBBLE_HAVE_OSMESA
        if (osmesa) {
            const int w = framebufferObjects ? 1 : offscreenW, h = framebufferObjects ? 1 : offscreenH;
            return OSMesaMakeCurrent(osmesa, offscreenBuffer.data(), GL_UNSIGNED_BYTE, w, h) == GL_TRUE;
        }
#endif
        return false;
    }

    void updateDrawableSize() {
        if (window) {
            window->getDrawableSize(drawW, drawH);
            if (drawW <= 0 || drawH <= 0) drawW = 480, drawH = 800;
        } else {
            drawW = offscreenW;
            drawH = offscreenH;
        }
    }

    // The two offscreen framebuffers over one colour texture of the frame's size.
    bool createFramebuffers() {
        gl.GenTextures(1, &frameTexture);
        gl.BindTexture(GL_TEXTURE_2D, frameTexture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, offscreenW, offscreenH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.BindTexture(GL_TEXTURE_2D, 0);
        gl.GenRenderbuffers(1, &stencilBuffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, stencilBuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, offscreenW, offscreenH);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.GenFramebuffers(1, &plainFramebuffer);
        gl.GenFramebuffers(1, &stencilFramebuffer);
        framebufferObjects = true;  // from here on the destructor releases them
        gl.BindFramebuffer(GL_FRAMEBUFFER, stencilFramebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
        bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.BindFramebuffer(GL_FRAMEBUFFER, plainFramebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture, 0);
        ok = ok && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        onStencilFramebuffer = false;
        return ok && gl.GetError() == GL_NO_ERROR;
    }

    // Offscreen, a clipping frame draws on from its first clip with a stencil buffer.
    void needStencil() {
        if (!framebufferObjects || onStencilFramebuffer) return;
        gl.BindFramebuffer(GL_FRAMEBUFFER, stencilFramebuffer);
        onStencilFramebuffer = true;
    }

    GLuint compile(GLenum kind, const char* src) {
        GLuint s = gl.CreateShader(kind);
        gl.ShaderSource(s, 1, &src, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char info[1024] = {0};
            gl.GetShaderInfoLog(s, sizeof info - 1, nullptr, info);
            log("GLRenderer: shader does not compile: %s", info);
            gl.DeleteShader(s);
            return 0;
        }
        return s;
    }

    bool link(Program& p, GLuint vs, GLuint fs) {
        p.name = gl.CreateProgram();
        gl.AttachShader(p.name, vs);
        gl.AttachShader(p.name, fs);
        gl.BindAttribLocation(p.name, kPosition, "a_position");
        gl.BindAttribLocation(p.name, kColor, "a_color");
        gl.BindAttribLocation(p.name, kTexCoord, "a_texCoord");
        gl.LinkProgram(p.name);
        GLint ok = 0;
        gl.GetProgramiv(p.name, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[1024] = {0};
            gl.GetProgramInfoLog(p.name, sizeof info - 1, nullptr, info);
            log("GLRenderer: shader program does not link: %s", info);
            return false;
        }
        p.uProjection = gl.GetUniformLocation(p.name, "u_projection");
        p.uTexture = gl.GetUniformLocation(p.name, "u_texture");
        p.uAlphaTest = gl.GetUniformLocation(p.name, "u_alphaTest");
        return true;
    }

    bool setUp() {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        if (!vs) return false;
        bool ok = true;
        for (int k = 0; k < kProgramCount && ok; ++k) {
            GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShaders[k]);
            ok = fs && link(programs[k], vs, fs);
            if (fs) gl.DeleteShader(fs);
        }
        gl.DeleteShader(vs);
        if (!ok) return false;

        const uint8_t white[4] = {255, 255, 255, 255};
        gl.GenTextures(1, &whiteTexture);
        gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        return gl.GetError() == GL_NO_ERROR;
    }

    void activate() {
        g_active = this;
        setTextureReleaseHook(&Impl::releaseTexture);
    }

    static void releaseTexture(Texture2D* t) {
        for (Impl* r : g_renderers)
            if (t->glEntry >= 0 && t->glEntryGeneration == r->generation) r->dropEntry(t);
        Impl* self = g_active;
        if (!self) return;
        if (t->glGeneration != self->generation || !t->glHandle) return;
        GLuint name = t->glHandle;
        if (self->makeCurrent()) self->gl.DeleteTextures(1, &name);
        if (self->boundTexture == name) self->boundTexture = 0;
        t->glHandle = 0;
    }

    // One RGBA texel as BGRA.
    static void putBGRA(uint8_t* d, const uint8_t* s) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = s[3];
    }

    void bind(GLuint name) {
        if (name == boundTexture) return;
        gl.BindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
    }

    // The GL texture of t, uploaded first when it is new or changed.
    GLuint textureName(Texture2D* t) {
        if (!t || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return whiteTexture;
        if (t->glGeneration != generation || !t->glHandle) {
            GLuint name = 0;
            gl.GenTextures(1, &name);
            t->glHandle = name;
            t->glGeneration = generation;
            t->glVersion = 0;
        }
        if (t->glVersion != t->getVersion()) {
            bind(t->glHandle);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            t->glNearest = false;
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Handed over as BGRA, so that the driver keeps them as BGRA too.
            const std::vector<uint8_t>& rgba = t->pixelsForUpload();
            uploadScratch.resize(rgba.size());
            for (size_t i = 0; i + 3 < rgba.size(); i += 4) putBGRA(&uploadScratch[i], &rgba[i]);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->getPixelsWide(), t->getPixelsHigh(), 0, GL_BGRA,
                          GL_UNSIGNED_BYTE, uploadScratch.data());
            if (uploadScratch.size() > (1u << 20)) std::vector<uint8_t>().swap(uploadScratch);
            t->glVersion = t->getVersion();
            t->uploaded();  // the driver has its copy now
        }
        return t->glHandle;
    }

    // The picture leaves its page entry (its room is taken again after the
    // next flush: draws gathered before may still show it).
    void dropEntry(Texture2D* t) {
        if (t->glEntry >= 0 && t->glEntryGeneration == generation) {
            entryOwners[static_cast<size_t>(t->glEntry)] = nullptr;
            releasedEntries.push_back(t->glEntry);
        }
        t->glEntry = -1;
    }

    // After a flush: released entries free their room, and pages left
    // without entries give their memory back.
    void freeReleasedEntries() {
        if (releasedEntries.empty()) return;
        for (int id : releasedEntries) atlas.release(id);
        releasedEntries.clear();
        for (int k = 0; k < atlas.pageCount(); ++k) {
            PageTexture& p = pageTextures[static_cast<size_t>(k)];
            if (p.name && atlas.liveEntries(k) == 0) {
                gl.DeleteTextures(1, &p.name);
                if (boundTexture == p.name) boundTexture = 0;
                p.name = 0;
            }
        }
    }

    // Whether every texture coordinate of a draw lies within the picture
    // (a quarter texel beyond its edge samples only its border in a page).
    static bool staysInside(Texture2D* t, const V2F_C4B_T2F* v, size_t n) {
        const float mu = 0.25f / static_cast<float>(t->getPixelsWide());
        const float mv = 0.25f / static_cast<float>(t->getPixelsHigh());
        for (const V2F_C4B_T2F* p = v; p != v + n; ++p)
            if (!(p->u >= -mu && p->u <= 1.f + mu && p->v >= -mv && p->v <= 1.f + mv)) return false;
        return true;
    }

    // The page entry of t, placed and uploaded when new or changed; -1 when
    // t is drawn from a texture of its own (too large, or no room).
    int pageEntry(Texture2D* t) {
        const int w = t->getPixelsWide(), h = t->getPixelsHigh();
        if (t->glEntry >= 0 && t->glEntryGeneration != generation) t->glEntry = -1;  // of an earlier context
        if (t->glEntry >= 0 && t->glEntryVersion == t->getVersion()) return t->glEntry;
        if (t->glEntry >= 0) {
            const TextureAtlas::Entry& e = atlas.entry(t->glEntry);
            if (e.w != w || e.h != h) dropEntry(t);  // the same size is uploaded again into its place
        }
        const size_t bytes = static_cast<size_t>(w) * h * 4;
        if (!atlas.fits(w, h) || t->pixelsForUpload().size() < bytes) {
            dropEntry(t);
            return -1;
        }
        if (t->glEntry < 0) {
            int id = atlas.allocate(w, h);
            if (id < 0 && !releasedEntries.empty()) {
                flush();  // what is drawn so far may show released entries: draw it first
                id = atlas.allocate(w, h);
            }
            if (id < 0 && atlas.pageToCompact() >= 0) {
                flush();
                std::vector<int> evicted;
                atlas.clearPage(atlas.pageToCompact(), evicted);
                for (int e : evicted) {
                    Texture2D*& owner = entryOwners[static_cast<size_t>(e)];
                    if (owner) owner->glEntry = -1;  // placed again at its next draw
                    owner = nullptr;
                }
                id = atlas.allocate(w, h);
            }
            if (id < 0) return -1;
            if (entryOwners.size() <= static_cast<size_t>(id)) entryOwners.resize(static_cast<size_t>(id) + 1);
            entryOwners[static_cast<size_t>(id)] = t;
            t->glEntry = id;
            t->glEntryGeneration = generation;
        }
        // Asked for again: a flush above may have uploaded t's own texture and let its pixels go.
        uploadEntry(atlas.entry(t->glEntry), t->pixelsForUpload());
        t->glEntryVersion = t->getVersion();
        t->uploaded();  // the driver has its copy now
        return t->glEntry;
    }

    // The picture (RGBA) into its entry, as BGRA, with a border of its edge
    // texels around it.
    void uploadEntry(const TextureAtlas::Entry& e, const std::vector<uint8_t>& rgba) {
        if (pageTextures.size() < static_cast<size_t>(atlas.pageCount()))
            pageTextures.resize(static_cast<size_t>(atlas.pageCount()));
        PageTexture& page = pageTextures[static_cast<size_t>(e.page)];
        if (!page.name) {
            gl.GenTextures(1, &page.name);
            bind(page.name);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSide, kPageSide, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
            page.nearest = false;
        }
        bind(page.name);
        const int bw = e.w + 2, bh = e.h + 2;
        uploadScratch.resize(static_cast<size_t>(bw) * bh * 4);
        uint8_t* d = uploadScratch.data();
        for (int y = 0; y < bh; ++y) {
            const uint8_t* row = &rgba[static_cast<size_t>(std::clamp(y - 1, 0, e.h - 1)) * e.w * 4];
            for (int x = 0; x < bw; ++x, d += 4) {
                putBGRA(d, row + static_cast<size_t>(std::clamp(x - 1, 0, e.w - 1)) * 4);
            }
        }
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, e.x - 1, e.y - 1, bw, bh, GL_BGRA, GL_UNSIGNED_BYTE, uploadScratch.data());
    }

    // Draws the gathered batches in order: one vertex array for all of them,
    // and a texture or blend change only where the next batch needs one.
    void flush() {
        if (batchCount == 0) {
            freeReleasedEntries();
            return;
        }
        frameVertices.clear();
        for (size_t i = 0; i < batchCount; ++i)
            frameVertices.insert(frameVertices.end(), batches[i].vertices.begin(), batches[i].vertices.end());
        const auto stride = static_cast<GLsizei>(sizeof(V2F_C4B_T2F));
        const char* base = reinterpret_cast<const char*>(frameVertices.data());
        gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V2F_C4B_T2F, pos));
        gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(V2F_C4B_T2F, color));
        gl.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(V2F_C4B_T2F, u));
        GLint first = 0;
        for (size_t i = 0; i < batchCount; ++i) {
            Batch& b = batches[i];
            bool* nearestNow = nullptr;  // the filter of the bound texture
            if (b.page >= 0) {
                PageTexture& page = pageTextures[static_cast<size_t>(b.page)];
                bind(page.name);
                nearestNow = &page.nearest;
            } else {
                bind(textureName(b.texture));
                if (b.texture && b.texture->glHandle == boundTexture) nearestNow = &b.texture->glNearest;
            }
            // Texels mapped 1:1 onto pixels are sampled at their centres:
            // the nearest texel is then exactly what filtering gives, at a
            // quarter of the reads.
            if (nearestNow && b.exact != *nearestNow) {
                const GLint f = b.exact ? GL_NEAREST : GL_LINEAR;
                gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
                gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
                *nearestNow = b.exact;
            }
            useProgram(maskPhase ? kMask : (b.white ? kPictureOnly : kTinted));
            // An opaque texture under opaque vertices with an over blend
            // gives the source colour exactly: blending would only cost the
            // read of every pixel underneath.
            const bool over = (b.blend.src == blend::SRC_ALPHA || b.blend.src == blend::ONE) &&
                              b.blend.dst == blend::ONE_MINUS_SRC_ALPHA;
            const bool opaqueTexture = b.page >= 0 ? b.opaqueTextures : b.texture && b.texture->isOpaque();
            const bool blendOn = !(over && b.opaqueColour && opaqueTexture);
            if (blendOn != blending) {
                if (blendOn) {
                    gl.Enable(GL_BLEND);
                } else {
                    gl.Disable(GL_BLEND);
                }
                blending = blendOn;
            }
            if (blendOn && (!blendKnown || b.blend != boundBlend)) {
                gl.BlendFunc(b.blend.src, b.blend.dst);
                boundBlend = b.blend;
                blendKnown = true;
            }
            const auto count = static_cast<GLsizei>(b.vertices.size());
            gl.DrawArrays(GL_TRIANGLES, first, count);
            first += count;
            ++drawCalls;
            b.vertices.clear();
            b.boxes.clear();
        }
        batchCount = 0;
        freeReleasedEntries();
    }

    // True when the texture coordinates of these vertices are their pixel
    // positions moved by whole texels (u right, v down, y up), on whole
    // pixels: every pixel centre then samples a texel centre.
    bool mapsTexelsOntoPixels(Texture2D* t, const V2F_C4B_T2F* v, size_t n) const {
        if (!t || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return false;
        const float sx = static_cast<float>(drawW) / kDesignW, sy = static_cast<float>(drawH) / kDesignH;
        const float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
        auto whole = [](float x) { return std::fabs(x - std::round(x)) < 1.f / 1024.f; };
        float dx = 0.f, dy = 0.f;
        for (size_t i = 0; i < n; ++i) {
            const float px = v[i].pos.x * sx, py = v[i].pos.y * sy;
            const float tx = v[i].u * tw, ty = v[i].v * th;
            if (!whole(px) || !whole(py) || !whole(tx) || !whole(ty)) return false;
            if (i == 0) {
                dx = tx - px;
                dy = ty + py;
            } else if (std::fabs(tx - px - dx) > 1.f / 1024.f || std::fabs(ty + py - dy) > 1.f / 1024.f) {
                return false;
            }
        }
        return true;
    }

    static Rect unite(const Rect& a, const Rect& b) {
        const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
        const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    static bool overlap(const Rect& a, const Rect& b) {
        // Touching counts: shared edges are left in their order too.
        return a.getMinX() <= b.getMaxX() && b.getMinX() <= a.getMaxX() && a.getMinY() <= b.getMaxY() &&
               b.getMinY() <= a.getMaxY();
    }

    static bool overlaps(const Batch& b, const Rect& box) {
        if (!overlap(b.bounds, box)) return false;
        for (const Rect& r : b.boxes)
            if (overlap(r, box)) return true;
        return false;
    }

    // The batch the triangles within `box` join (a new one when they must
    // stay behind what was drawn since their texture's last batch): the
    // texture is a picture's own, or a shared page.
    Batch& batchFor(Texture2D* texture, int page, bool exactKey, const BlendFunc& blend, const Rect& box) {
        for (size_t k = batchCount; k-- > 0;) {
            Batch& b = batches[k];
            if (b.texture == texture && b.page == page && b.exactKey == exactKey && b.blend == blend) {
                b.boxes.push_back(box);
                b.bounds = unite(b.bounds, box);
                return b;
            }
            if (overlaps(b, box)) break;
        }
        if (batchCount == kMaxBatches) flush();
        if (batches.size() == batchCount) batches.emplace_back();
        Batch& b = batches[batchCount++];
        b.texture = texture;
        b.page = page;
        b.exactKey = exactKey;
        b.blend = blend;
        b.opaqueColour = true;
        b.white = true;
        b.exact = true;
        b.opaqueTextures = true;
        b.boxes.push_back(box);
        b.bounds = box;
        return b;
    }

    void useProgram(int k) {
        if (k == currentProgram) return;
        gl.UseProgram(programs[k].name);
        currentProgram = k;
    }

    // Back from drawing a mask: colours are written again, no alpha test.
    void endMaskPhase() {
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        useProgram(kMask);
        gl.Uniform1f(programs[kMask].uAlphaTest, -1.f);
        maskPhase = false;
    }

    // Draws only where the bits of every stencil level up to depth are set.
    void clipToLevels(int depth) {
        const GLuint bits = depth <= 0 ? 0u : ((1u << depth) - 1u);
        gl.StencilMask(0);
        gl.StencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
        gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // The pixels triangles within these bounds may touch (a pixel of margin
    // for rounding), within the drawable.
    PixelBox pixelBox(const Rect& r) const {
        const float minX = r.getMinX(), maxX = r.getMaxX(), minY = r.getMinY(), maxY = r.getMaxY();
        const float sx = static_cast<float>(drawW) / kDesignW, sy = static_cast<float>(drawH) / kDesignH;
        auto clampTo = [](float x, int hi) {
            if (!(x > 0.f)) return 0;  // NaN too
            return x < static_cast<float>(hi) ? static_cast<int>(x) : hi;
        };
        PixelBox b;
        b.x0 = clampTo(std::floor(minX * sx) - 1.f, drawW);
        b.y0 = clampTo(std::floor(minY * sy) - 1.f, drawH);
        b.x1 = clampTo(std::ceil(maxX * sx) + 2.f, drawW);
        b.y1 = clampTo(std::ceil(maxY * sy) + 2.f, drawH);
        return b;
    }

    // What differs from the frame drawn last: everything (full), nothing
    // (no boxes) or the pixels in the boxes. Commands that stand in both
    // frames at the start and at the end are the same; in between, when
    // both frames have as many commands, each is compared with the one in
    // its place, else all of them differ. A pixel that none of the differing
    // commands (of either frame) touches sees the same commands in the same
    // order as before, so it keeps its colour. A differing stencil step
    // redraws everything.
    bool damage(std::vector<PixelBox>& boxes) const {
        boxes.clear();
        if (!partialRedraw || window || !framebufferObjects || !previousKnown || previousW != drawW ||
            previousH != drawH || !(previousClear == clearColor))
            return true;
        const size_t n = commands.size(), m = previous.size();
        auto same = [&](size_t a, size_t b) {
            return commands[a].kind == previous[b].kind && commands[a].key == previous[b].key;
        };
        size_t p = 0;
        while (p < n && p < m && same(p, p)) ++p;
        size_t e = 0;
        while (e < n - p && e < m - p && same(n - 1 - e, m - 1 - e)) ++e;
        const bool inPlace = n == m;
        for (size_t i = p; i < n - e; ++i) {
            if (inPlace && same(i, i)) continue;
            if (commands[i].kind != Command::Draw) return true;
            if (!commands[i].box.empty()) boxes.push_back(commands[i].box);
        }
        for (size_t i = p; i < m - e; ++i) {
            if (inPlace && same(i, i)) continue;
            if (previous[i].kind != Command::Draw) return true;
            if (!previous[i].box.empty()) boxes.push_back(previous[i].box);
        }
        // A few rectangles: boxes merge while that adds little area.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t a = 0; a < boxes.size() && !merged; ++a) {
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    PixelBox u = boxes[a];
                    u.unite(boxes[b]);
                    if (u.area() <= boxes[a].area() + boxes[b].area() + 64 * 64 || boxes.size() > 8) {
                        boxes[a] = u;
                        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
                        merged = true;
                        break;
                    }
                }
            }
        }
        long area = 0;
        for (const PixelBox& b : boxes) area += b.area();
        if (area * 4 >= static_cast<long>(drawW) * drawH * 3) {
            boxes.clear();
            return true;  // most of the frame: at once
        }
        return false;
    }

    // Draws the recorded frame (where it changed) and keeps its record.
    void drawFrame() {
        const bool full = damage(damageBoxes);
        drawCalls = 0;
        if (full || !damageBoxes.empty()) {
            startFrame();
            if (full) {
                drawCommands(nullptr);
            } else {
                for (const PixelBox& b : damageBoxes) drawCommands(&b);
            }
            // Offscreen, the frame must be complete before anybody reads the buffer.
            if (!window) gl.Finish();
        }
        drawCallsLastFrame = drawCalls;
        previous.resize(commands.size());
        for (size_t i = 0; i < commands.size(); ++i)
            previous[i] = Recorded{commands[i].kind, commands[i].key, commands[i].box};
        previousKnown = true;
        previousW = drawW;
        previousH = drawH;
        previousClear = clearColor;
    }

    // The recorded commands over the whole frame, or within one box.
    void drawCommands(const PixelBox* box) {
        startArea(box);
        for (const Command& c : commands) {
            switch (c.kind) {
                case Command::Draw:
                    if (!box || c.box.meets(*box)) submit(c);
                    break;
                case Command::StencilPush: push(c.alphaThreshold, c.inverted); break;
                case Command::StencilMaskEnd: maskEnd(); break;
                case Command::StencilPop: pop(); break;
            }
        }
        flush();
        if (stencilDepth > 0) {
            gl.Disable(GL_STENCIL_TEST);
            stencilDepth = 0;
        }
        if (box) gl.Disable(GL_SCISSOR_TEST);
    }

    // The GL state every drawn frame starts from.
    void startFrame() {
        if (framebufferObjects) {
            gl.BindFramebuffer(GL_FRAMEBUFFER, plainFramebuffer);
            onStencilFramebuffer = false;
        }
        gl.Viewport(0, 0, drawW, drawH);
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.Enable(GL_BLEND);
        blending = true;
        // Design units to clip space over the whole drawable (exact fit).
        for (int k = 0; k < kProgramCount; ++k) {
            const Program& p = programs[k];
            gl.UseProgram(p.name);
            gl.Uniform4f(p.uProjection, 2.f / kDesignW, 2.f / kDesignH, -1.f, -1.f);
            gl.Uniform1i(p.uTexture, 0);
            if (p.uAlphaTest >= 0) gl.Uniform1f(p.uAlphaTest, -1.f);
        }
        currentProgram = kProgramCount - 1;
        gl.EnableVertexAttribArray(kPosition);
        gl.EnableVertexAttribArray(kColor);
        gl.EnableVertexAttribArray(kTexCoord);
        gl.ActiveTexture(GL_TEXTURE0);
        boundTexture = 0;
        gl.BindTexture(GL_TEXTURE_2D, 0);
        blendKnown = false;
        for (size_t i = 0; i < batchCount; ++i) {
            batches[i].vertices.clear();
            batches[i].boxes.clear();
        }
        batchCount = 0;
    }

    // The whole frame, or the box only, cleared and drawn into from no clip.
    void startArea(const PixelBox* box) {
        if (box) {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.StencilMask(0xFF);
        gl.ClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
        gl.ClearStencil(0);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Disable(GL_STENCIL_TEST);
        stencilDepth = 0;
        maskPhase = false;
    }

    // One recorded draw into its batch.
    void submit(const Command& c) {
        const V2F_C4B_T2F* v = recorded.data() + c.first;
        const size_t n = c.count;
        // A small picture is drawn from its page when its coordinates stay
        // within it; they are then moved into its entry.
        Texture2D* texture = c.texture;
        const bool sized = texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0;
        const int entry = sized && staysInside(texture, v, n) ? pageEntry(texture) : -1;
        const int page = entry >= 0 ? atlas.entry(entry).page : -1;
        // Judged on the picture's own coordinates: whole texels stay whole in
        // the page. A page's draws texel for pixel and its other draws go in
        // batches of their own, so that the former are still sampled unfiltered
        // (a picture's own texture is mostly drawn one way or the other).
        const bool exact = page >= 0 ? mapsTexelsOntoPixels(texture, v, n) : false;
        Batch& batch = batchFor(entry >= 0 ? nullptr : texture, page, exact, c.blend, c.bounds);
        batch.opaqueColour = batch.opaqueColour && c.opaque;
        batch.white = batch.white && c.white;
        batch.opaqueTextures = batch.opaqueTextures && texture && texture->isOpaque();
        if (page >= 0) {
            batch.exact = exact;
        } else if (batch.exact) {
            batch.exact = mapsTexelsOntoPixels(texture, v, n);
        }
        std::vector<V2F_C4B_T2F>& out = batch.vertices;
        const size_t start = out.size();
        if (c.mode == PrimitiveMode::Triangles) {
            out.insert(out.end(), v, v + n / 3 * 3);
        } else {
            for (size_t i = 0; i + 2 < n; ++i) {
                if (i % 2 == 0) {
                    out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
                } else {
                    out.insert(out.end(), {v[i + 1], v[i], v[i + 2]});
                }
            }
        }
        if (entry >= 0) {
            const TextureAtlas::Entry& e = atlas.entry(entry);
            const float inv = 1.f / static_cast<float>(kPageSide);
            const float w = static_cast<float>(e.w), h = static_cast<float>(e.h);
            const float x0 = static_cast<float>(e.x), y0 = static_cast<float>(e.y);
            for (size_t i = start; i < out.size(); ++i) {
                out[i].u = (x0 + out[i].u * w) * inv;
                out[i].v = (y0 + out[i].v * h) * inv;
            }
        }
    }

    void push(float alphaThreshold, bool inverted) {
        flush();
        if (stencilDepth >= kMaxStencilDepth) {
            log("GLRenderer: stencils nest deeper than %d; the inner one is ignored", kMaxStencilDepth);
            ++stencilDepth;
            gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            maskPhase = true;
            return;
        }
        ++stencilDepth;
        needStencil();
        const GLuint bit = 1u << (stencilDepth - 1);
        gl.Enable(GL_STENCIL_TEST);
        // This level's bit starts clear (set when inverted) over the whole frame.
        gl.StencilMask(bit);
        gl.ClearStencil(inverted ? 0xFF : 0);
        gl.Clear(GL_STENCIL_BUFFER_BIT);
        // The mask's fragments write the bit (clear it when inverted) and draw no colour.
        gl.StencilFunc(GL_NEVER, static_cast<GLint>(inverted ? 0u : bit), bit);
        gl.StencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Only pixels whose alpha is above the threshold count (1 or more: the whole primitive).
        useProgram(kMask);
        gl.Uniform1f(programs[kMask].uAlphaTest, alphaThreshold < 1.f ? alphaThreshold : -1.f);
        maskPhase = true;
    }

    void maskEnd() {
        flush();
        endMaskPhase();
        const int depth = std::min(stencilDepth, kMaxStencilDepth);
        if (depth > 0) clipToLevels(depth);
    }

    void pop() {
        flush();
        if (stencilDepth <= 0) return;
        --stencilDepth;
        endMaskPhase();
        const int depth = std::min(stencilDepth, kMaxStencilDepth);
        if (depth == 0) {
            gl.StencilMask(0xFF);
            gl.Disable(GL_STENCIL_TEST);
            return;
        }
        clipToLevels(depth);
    }
};

// --- creation -------------------------------------------------------------------

GLRenderer::GLRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::createOffscreen(int width, int height) {
#ifdef BUBBLE_HAVE_OSMESA
    auto impl = std::make_unique<Impl>();
    impl->offscreenW = width > 0 ? width : 480;
    impl->offscreenH = height > 0 ? height : 800;
    auto proc = [](const char* name, void*) -> void* { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); };
    // A context with framebuffer objects draws into them (its own buffer is
    // one pixel); one without draws into a buffer of the frame's size.
    impl->offscreenBuffer.assign(4, 0);
    impl->osmesa = OSMesaCreateContextExt(OSMESA_BGRA, 0, 0, 0, nullptr);
    bool ready = impl->osmesa &&
                 OSMesaMakeCurrent(impl->osmesa, impl->offscreenBuffer.data(), GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
    ready = ready && impl->gl.loadAll(proc, nullptr) && impl->gl.loadFramebufferFunctions(proc, nullptr) &&
            impl->createFramebuffers();
    if (!ready) {
        log("GLRenderer: no offscreen framebuffer objects; drawing into the context's own buffer");
        if (impl->osmesa) OSMesaDestroyContext(impl->osmesa);
        impl->framebufferObjects = false;
        impl->offscreenBuffer.assign(static_cast<size_t>(impl->offscreenW) * impl->offscreenH * 4, 0);
        impl->osmesa = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    }
    if (!impl->osmesa) {
        log("GLRenderer: no offscreen (OSMesa) context");
        return nullptr;
    }
    if (!impl->makeCurrent()) {
        log("GLRenderer: the offscreen context cannot be made current");
        return nullptr;
    }
    if ((!ready && !impl->gl.loadAll(proc, nullptr)) || !impl->setUp()) {
        log("GLRenderer: offscreen OpenGL set-up failed");
        return nullptr;
    }
    impl->activate();
    impl->updateDrawableSize();
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
#else
    (void)width;
    (void)height;
    log("GLRenderer: this build has no offscreen (OSMesa) rendering");
    return nullptr;
#endif
}

std::unique_ptr<GLRenderer> GLRenderer::createForWindow(std::unique_ptr<Window> window) {
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = std::move(window);
    if (!impl->makeCurrent()) {
        log("GLRenderer: the window's context cannot be made current");
        return nullptr;
    }
    auto proc = [](const char* name, void* user) -> void* { return static_cast<Window*>(user)->getProcAddress(name); };
    if (!impl->gl.loadAll(proc, impl->window.get()) || !impl->setUp()) {
        log("GLRenderer: OpenGL set-up failed in the window");
        return nullptr;
    }
    impl->activate();
    impl->updateDrawableSize();
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
}

Window* GLRenderer::window() const { return impl_->window.get(); }

bool GLRenderer::isOffscreen() const { return !impl_->window; }

std::string GLRenderer::describe() const {
    if (!impl_->makeCurrent()) return std::string();
    const GLubyte* v = impl_->gl.GetString(GL_VERSION);
    const GLubyte* r = impl_->gl.GetString(GL_RENDERER);
    return format("%s | %s", v ? reinterpret_cast<const char*>(v) : "?", r ? reinterpret_cast<const char*>(r) : "?");
}

void GLRenderer::setClearColor(const Color4B& color) { impl_->clearColor = color; }

int GLRenderer::drawCallsLastFrame() const { return impl_->drawCallsLastFrame; }

Rect GLRenderer::visibleRect() const { return Rect(0, 0, kDesignW, kDesignH); }

// --- frame ------------------------------------------------------------------------

namespace {

// FNV-1a over 32-bit words: what a command draws, cheaply.
uint64_t mix(uint64_t h, uint32_t word) { return (h ^ word) * 0x100000001b3ull; }

uint64_t hashWords(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = mix(h, w);
    }
    return h;
}

}  // namespace

void GLRenderer::beginFrame() {
    Impl& m = *impl_;
    m.updateDrawableSize();
    m.commands.clear();
    m.recorded.clear();
}

void GLRenderer::endFrame() {
    Impl& m = *impl_;
    m.activate();
    m.makeCurrent();
    m.updateDrawableSize();
    m.drawFrame();
}

void GLRenderer::setPartialRedraw(bool on) { impl_->partialRedraw = on; }

void GLRenderer::drawTriangles(Texture2D* texture, const BlendFunc& blend, PrimitiveMode mode,
                               const std::vector<V2F_C4B_T2F>& v) {
    Impl& m = *impl_;
    if (v.size() < 3) return;
    Impl::Command c;
    c.kind = Impl::Command::Draw;
    c.texture = texture;
    c.blend = blend;
    c.mode = mode;
    c.first = m.recorded.size();
    c.count = v.size();
    m.recorded.insert(m.recorded.end(), v.begin(), v.end());
    uint64_t h = 0xcbf29ce484222325ull;
    h = mix(h, static_cast<uint32_t>(mode));
    h = mix(h, texture ? texture->getName() : 0u);
    h = mix(h, texture ? texture->getVersion() : 0u);
    h = mix(h, static_cast<uint32_t>(blend.src));
    h = mix(h, static_cast<uint32_t>(blend.dst));
    c.key = hashWords(h, v.data(), v.size() * sizeof(V2F_C4B_T2F));
    float minX = v[0].pos.x, maxX = minX, minY = v[0].pos.y, maxY = minY;
    for (const V2F_C4B_T2F& p : v) {
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
        minY = std::min(minY, p.pos.y);
        maxY = std::max(maxY, p.pos.y);
        c.opaque = c.opaque && p.color.a == 255;
        c.white = c.white && p.color.r == 255 && p.color.g == 255 && p.color.b == 255;
    }
    c.white = c.white && c.opaque;
    c.bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    c.box = m.pixelBox(c.bounds);
    m.commands.push_back(c);
}

void GLRenderer::drawLines(const std::vector<Vec2>& points, const Color4B& color) {
    // A strip of one-unit-wide segments (in a buffer kept from call to call).
    std::vector<V2F_C4B_T2F>& tris = impl_->lineVertices;
    tris.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 d = b - a;
        float len = d.length();
        if (len <= 0.f) continue;
        Vec2 n(-d.y / len * 0.5f, d.x / len * 0.5f);
        V2F_C4B_T2F q[4];
        q[0].pos = a + n;
        q[1].pos = a - n;
        q[2].pos = b + n;
        q[3].pos = b - n;
        for (auto& x : q) x.color = color;
        tris.insert(tris.end(), {q[0], q[1], q[2], q[2], q[1], q[3]});
    }
    if (!tris.empty()) drawTriangles(nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, PrimitiveMode::Triangles, tris);
}

void GLRenderer::pushStencil(float alphaThreshold, bool inverted) {
    Impl::Command c;
    c.kind = Impl::Command::StencilPush;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    uint32_t bits;
    std::memcpy(&bits, &alphaThreshold, 4);
    c.key = mix(mix(0x51ull, bits), inverted ? 1u : 0u);
    impl_->commands.push_back(c);
}

void GLRenderer::endStencilMask() {
    Impl::Command c;
    c.kind = Impl::Command::StencilMaskEnd;
    c.key = 0x52;
    impl_->commands.push_back(c);
}

void GLRenderer::popStencil() {
    Impl::Command c;
    c.kind = Impl::Command::StencilPop;
    c.key = 0x53;
    impl_->commands.push_back(c);
}

bool GLRenderer::uploadAhead(Texture2D* texture) {
    Impl& m = *impl_;
    if (!texture || m.atlas.fits(texture->getPixelsWide(), texture->getPixelsHigh())) return false;
    m.activate();
    if (!m.makeCurrent()) return false;
    m.textureName(texture);
    return true;
}

// --- read-back ------------------------------------------------------------------------

bool GLRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    Impl& m = *impl_;
    if (!m.makeCurrent()) return false;
    m.flush();
    const int w = m.drawW, h = m.drawH;
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    m.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    width = static_cast<int>(kDesignW);
    height = static_cast<int>(kDesignH);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // GL rows run bottom up; ours top down. Other sizes are sampled at pixel centres.
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(h - 1, static_cast<int>((y + 0.5f) * h / height));
        const int srcRow = h - 1 - sy;
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(w - 1, static_cast<int>((x + 0.5f) * w / width));
            const uint8_t* s = &raw[(static_cast<size_t>(srcRow) * w + sx) * 4];
            uint8_t* d = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;  // a screenshot is opaque
        }
    }
    return true;
}

}  // namespace engine
