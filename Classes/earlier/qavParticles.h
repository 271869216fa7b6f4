// Particle effects of the earlier scenes: systems read from particle files,
// and a built-in star burst. No state of its own; make one where needed.
#pragma once

#include <string>

namespace engine {
class LayerColor;
class ParticleSystem;
}  // namespace engine

class qavParticles {
public:
    static constexpr const char* starTexture = "qavMagic/stars.png";

    void init();
    // A system from the particle file at (x, y) with the tag, added to the
    // running scene at z; it removes itself when it has finished. A missing
    // file gives an empty system (logged by the engine) that goes at once.
    engine::ParticleSystem* addPlist(const std::string& file, float x, float y, int z, int tag);
    // The same, with straight-alpha blending, added to `layer` instead.
    engine::ParticleSystem* addPlistLayer(engine::LayerColor* layer, const std::string& file, float x, float y, int z,
                                          int tag);
    // The built-in sun of 150 star particles, five seconds long, at the
    // window's centre in the running scene at z 10.
    engine::ParticleSystem* createParticles(int n);
};
