// A particle emitter: a node that emits, moves and draws small textured quads.
//
// Rules it keeps (tests/engine/particle_test.cpp pins them):
// - Emission: while active, the emitter adds one particle each time its
//   running sum of frame time passes 1 / emissionRate, never more than
//   totalParticles alive at once. A duration of -1 (kDurationInfinity) emits
//   for ever; otherwise emission stops once the emitter has run `duration`
//   seconds (the emitter is then inactive).
// - Lifetime: each particle lives life + lifeVar * r seconds (r uniform in
//   [-1, 1), the runtime's random source), at least 0; it is dropped on the
//   frame its time runs out. Colour, size and spin go linearly from their
//   start to their end values over that time.
// - Motion (gravity mode): start direction angle +- angleVar degrees, start
//   speed speed +- speedVar, then each second gravity, a radial acceleration
//   away from the source and a tangential one are added to the velocity.
//   Radius mode: each particle circles the source, its radius going from
//   startRadius to endRadius and its angle turning rotatePerSecond degrees a
//   second.
// - Particles live in the emitter's own space: moving the emitter moves them.
// - Drawing: every live particle is one quad of the texture (plain colour
//   without one), all of them sent as one triangle list, one draw call.
// - Auto remove: with setAutoRemoveOnFinish(true), an inactive emitter with
//   no particle left removes itself from its parent.
// - Files: createWithFile reads a property-list particle file (the usual
//   keys: maxParticles, duration, particleLifespan, speed, startColorRed,
//   ..., textureFileName; emissionRate when given, else maxParticles / life).
//   The texture is looked up beside the file (a missing picture becomes the
//   texture cache's placeholder). A missing or unreadable file is logged
//   ("ParticleSystem: particle file PATH not found" / "... cannot be read
//   (why)") and gives an empty emitter: no particles, inactive.
// - Presets: createSun(n) is the built-in sun: a warm additive glow rising
//   from its centre, emitting for ever.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.f;
    static constexpr int kStartSizeEqualToEndSize = -1;
    enum class Mode { Gravity, Radius };

    ParticleSystem() = default;  // use a create function
    ~ParticleSystem() override;

    static ParticleSystem* createWithTotalParticles(int count);
    static ParticleSystem* createWithFile(const std::string& plistFile);
    static ParticleSystem* createSun(int count);
    bool initWithTotalParticles(int count);
    bool initWithFile(const std::string& plistFile);

    // --- life of the emitter -------------------------------------------------
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();  // starts again from nothing
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    float getElapsed() const { return elapsed_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // True when a particle file was asked for and could not be read.
    bool isEmptyFromMissingFile() const { return missingFile_; }

    // --- settings --------------------------------------------------------------
    int getTotalParticles() const { return total_; }
    void setTotalParticles(int n);
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getLife() const { return life_; }
    void setLife(float v) { life_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getAngle() const { return angle_; }
    void setAngle(float v) { angle_ = v; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float v) { endSize_ = v; }  // kStartSizeEqualToEndSize keeps the start size
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode m) { mode_ = m; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float v) { startRadius_ = v; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float v) { endRadius_ = v; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float v) { rotatePerSecond_ = v; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        blendSet_ = true;
    }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);

    // One live particle (emitter space).
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // radius mode
        float angle = 0.f;
        float degreesPerSecond = 0.f;
        float radius = 0.f;
        float deltaRadius = 0.f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of the emitter by dt seconds (scheduled every frame once the
    // emitter enters the scene graph; tests may call it directly).
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    void addParticle();
    float randomMinus1To1();

    int total_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.f;
    float life_ = 0.f, lifeVar_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f;
    float speed_ = 0.f, speedVar_ = 0.f;
    Vec2 gravity_;
    float radialAccel_ = 0.f, radialAccelVar_ = 0.f;
    float tangentialAccel_ = 0.f, tangentialAccelVar_ = 0.f;
    Vec2 posVar_;
    float startSize_ = 0.f, startSizeVar_ = 0.f;
    float endSize_ = 0.f, endSizeVar_ = 0.f;
    float startSpin_ = 0.f, startSpinVar_ = 0.f;
    float endSpin_ = 0.f, endSpinVar_ = 0.f;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    Mode mode_ = Mode::Gravity;
    float startRadius_ = 0.f, startRadiusVar_ = 0.f, endRadius_ = 0.f;
    float rotatePerSecond_ = 0.f, rotatePerSecondVar_ = 0.f;

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool blendSet_ = false;

    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemove_ = false;
    bool missingFile_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
};

}  // namespace engine
