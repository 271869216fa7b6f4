// Frames drawn offscreen (OSMesa) per second: 300 rotated sprites of one
// texture, and 300 of six textures in turn. As the reference, the same 300
// sprites of six textures drawn by SDL2's own OpenGL renderer (SDL's
// offscreen video driver, Mesa's software rasteriser behind EGL), and a run
// that draws the frame by both in each iteration and reports their ratio.
// Each of our frames ends with glFinish; each SDL frame with a read-back of
// one pixel, which waits for the drawing as well.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "desktop/Program.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using namespace engine;

std::vector<uint8_t> ballPixels(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(80 * 80 * 4);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 80 + x) * 4];
            const int dx = x - 40, dy = y - 40;
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = dx * dx + dy * dy < 40 * 40 ? 255 : 0;
        }
    }
    return px;
}

Texture2D* ballTexture(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px = ballPixels(r, g, b);
    return Texture2D::createWithPixels(80, 80, px.data());
}

uint8_t red(int i) { return static_cast<uint8_t>(40 * i); }
uint8_t blue(int i) { return static_cast<uint8_t>(255 - 40 * i); }

// Sprite i of the scene: centre, and rotation at frame f (degrees clockwise).
float spriteX(int i) { return 20.f + static_cast<float>(i % 15) * 30.f; }
float spriteY(int i) { return 20.f + static_cast<float>(i / 15) * 38.f; }
float spriteAngle(int i, int f) { return static_cast<float>((i * 7 + 3 * f) % 360); }
constexpr float kSpriteSide = 80.f * 0.545f;

// Our scene: 300 sprites on the offscreen GL renderer.
struct OurScene {
    explicit OurScene(int textureCount) {
        RuntimeConfig c = RuntimeConfig::forTests();
        c.renderer = RendererKind::OpenGLOffscreen;
        rt.reset(new Runtime(c));
        if (!dynamic_cast<GLRenderer*>(&rt->renderer())) return;
        for (int i = 0; i < textureCount; ++i) textures.emplace_back(ballTexture(red(i), 120, blue(i)));
        Scene* scene = Scene::create();
        for (int i = 0; i < 300; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[i % textureCount].get());
            s->setPosition(spriteX(i), spriteY(i));
            s->setScale(0.545f);
            s->setRotation(spriteAngle(i, 0));
            scene->addChild(s);
            sprites.push_back(s);
        }
        rt->director().runWithScene(scene);
        rt->frame();
        ok = true;
    }
    void frame() {
        ++f;
        for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->setRotation(spriteAngle(static_cast<int>(i), f));
        rt->frame();
    }
    int drawCalls() { return dynamic_cast<GLRenderer&>(rt->renderer()).drawCallsLastFrame(); }
    std::unique_ptr<Runtime> rt;
    std::vector<RefPtr<Texture2D>> textures;
    std::vector<Sprite*> sprites;
    int f = 0;
    bool ok = false;
};

// The same scene through SDL2's OpenGL renderer.
struct SdlScene {
    SdlScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window = SDL_CreateWindow("reference", 0, 0, 480, 800, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) return;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") return;
        context = SDL_GL_GetCurrentContext();
        for (int i = 0; i < 6; ++i) {
            std::vector<uint8_t> px = ballPixels(red(i), 120, blue(i));
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 80, 80);
            SDL_UpdateTexture(t, nullptr, px.data(), 80 * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
        }
        ok = true;
    }
    ~SdlScene() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void frame() {
        // Another GL context may have been made current in between.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
        ++f;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < 300; ++i) {
            // Our y runs up from the bottom and our rotation is clockwise, as SDL's is.
            SDL_FRect dst{spriteX(i) - kSpriteSide / 2.f, 800.f - spriteY(i) - kSpriteSide / 2.f, kSpriteSide,
                          kSpriteSide};
            SDL_RenderCopyExF(renderer, textures[static_cast<size_t>(i % 6)], nullptr, &dst, spriteAngle(i, f), nullptr,
                              SDL_FLIP_NONE);
        }
        uint8_t pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        SDL_RenderPresent(renderer);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_Texture*> textures;
    int f = 0;
    bool ok = false;
};

void drawSprites(benchmark::State& state, int textureCount) {
    OurScene scene(textureCount);
    if (!scene.ok) {
        state.SkipWithError("no offscreen OpenGL");
        return;
    }
    for ([[maybe_unused]] auto _ : state) scene.frame();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(scene.drawCalls());
}

void BM_RotatedSpritesOneTexture(benchmark::State& state) { drawSprites(state, 1); }
void BM_RotatedSpritesMixedTextures(benchmark::State& state) { drawSprites(state, 6); }

void BM_RotatedSpritesMixedTexturesSDLRenderer(benchmark::State& state) {
    SdlScene scene;
    if (!scene.ok) {
        state.SkipWithError("no SDL OpenGL renderer offscreen");
        return;
    }
    for ([[maybe_unused]] auto _ : state) scene.frame();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One iteration draws the six-texture frame once through our renderer and once
// through SDL's; ours_to_sdl is the ratio of the summed times (below 1: ours
// is faster). Both see the same load on the machine.
void BM_RatioToSDLRenderer(benchmark::State& state) {
    OurScene ours(6);
    SdlScene sdl;
    if (!ours.ok || !sdl.ok) {
        state.SkipWithError("no offscreen OpenGL for one of the renderers");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, sdlTime{};
    for ([[maybe_unused]] auto _ : state) {
        Clock::time_point t0 = Clock::now();
        ours.frame();
        Clock::time_point t1 = Clock::now();
        sdl.frame();
        Clock::time_point t2 = Clock::now();
        oursTime += t1 - t0;
        sdlTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / n;
    state.counters["sdl_ms"] = std::chrono::duration<double, std::milli>(sdlTime).count() / n;
    state.counters["ours_to_sdl"] =
        std::chrono::duration<double>(oursTime).count() / std::chrono::duration<double>(sdlTime).count();
}

BENCHMARK(BM_RotatedSpritesOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotatedSpritesMixedTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotatedSpritesMixedTexturesSDLRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RatioToSDLRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    desktop::tuneHeap();  // as the program does at its start
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
