// Frames drawn offscreen (OSMesa) per second: 300 rotated sprites of one
// texture (one batch), and 300 of mixed textures (a batch per change).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using namespace engine;

Texture2D* ballTexture(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(80 * 80 * 4);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 80 + x) * 4];
            const int dx = x - 40, dy = y - 40;
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = dx * dx + dy * dy < 40 * 40 ? 255 : 0;
        }
    }
    return Texture2D::createWithPixels(80, 80, px.data());
}

void drawSprites(benchmark::State& state, int textureCount) {
    RuntimeConfig c = RuntimeConfig::forTests();
    c.renderer = RendererKind::OpenGLOffscreen;
    Runtime rt(c);
    if (!dynamic_cast<GLRenderer*>(&rt.renderer())) {
        state.SkipWithError("no offscreen OpenGL");
        return;
    }
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < textureCount; ++i)
        textures.emplace_back(ballTexture(static_cast<uint8_t>(40 * i), 120, static_cast<uint8_t>(255 - 40 * i)));
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[i % textureCount].get());
        s->setPosition(20.f + (i % 15) * 30.f, 20.f + (i / 15) * 38.f);
        s->setScale(0.545f);
        s->setRotation(static_cast<float>(i * 7 % 360));
        scene->addChild(s);
        sprites.push_back(s);
    }
    rt.director().runWithScene(scene);
    rt.frame();
    for (auto _ : state) {
        for (Sprite* s : sprites) s->setRotation(s->getRotation() + 3.f);
        rt.frame();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(dynamic_cast<GLRenderer&>(rt.renderer()).drawCallsLastFrame());
}

void BM_RotatedSpritesOneTexture(benchmark::State& state) { drawSprites(state, 1); }
void BM_RotatedSpritesMixedTextures(benchmark::State& state) { drawSprites(state, 6); }

BENCHMARK(BM_RotatedSpritesOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotatedSpritesMixedTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
