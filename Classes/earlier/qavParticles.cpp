/*
 * Creates particle systems, from a plist file or from settings in code, and attaches them to the
 * running scene or a given layer. Each is set to remove itself when finished, so a returned
 * pointer should not be kept beyond the effect's life.
 */
#include "Classes/earlier/qavParticles.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

void qavParticles::init() { engine::log("init effect"); }

engine::ParticleSystem* qavParticles::addPlist(const std::string& file, float x, float y, int z, int tag) {
    engine::ParticleSystem* system = engine::ParticleSystem::createWithFile(file);
    system->setAutoRemoveOnFinish(true);
    system->setPosition(x, y);
    system->setTag(tag);
    // Without a running scene the system is still returned, but has no parent.
    if (engine::Scene* scene = engine::rt().director().getRunningScene()) scene->addChild(system, z);
    return system;
}

engine::ParticleSystem* qavParticles::addPlistLayer(engine::LayerColor* layer, const std::string& file, float x,
                                                    float y, int z, int tag) {
    engine::ParticleSystem* system = engine::ParticleSystem::createWithFile(file);
    system->setAutoRemoveOnFinish(true);
    // Set after loading so that it replaces the blend mode from the file; addPlist keeps the
    // file's own.
    system->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    system->setPosition(x, y);
    system->setTag(tag);
    // A null layer is accepted: the system is then returned unattached.
    if (layer) layer->addChild(system, z);
    return system;
}

engine::ParticleSystem* qavParticles::createParticles(int) {
    engine::log("in Magic");
    // Starts from the built-in sun effect, and whatever is not set below keeps that preset's
    // value. At 30 particles a second living 2 s each, about 60 exist at once, well under the
    // limit of 150.
    engine::ParticleSystem* system = engine::ParticleSystem::createSun(150);
    system->setTexture(engine::rt().textures().addImage(starTexture));
    system->setAutoRemoveOnFinish(true);
    system->setDuration(5.f);
    system->setLife(2.f);
    system->setLifeVar(0.f);
    system->setSpeed(50.f);
    system->setSpeedVar(100.f);
    system->setStartColor(engine::Color4F(251.f / 255.f, 221.f / 255.f, 139.f / 255.f, 1.f));
    system->setStartSize(35.f);
    system->setStartSizeVar(3.f);
    system->setEndSize(0.f);
    system->setEndSizeVar(0.f);
    system->setStartSpin(0.f);
    system->setStartSpinVar(0.f);
    system->setEndSpin(0.f);
    system->setEndSpinVar(0.f);
    system->setEmissionRate(30.f);
    system->setAngle(0.f);
    system->setAngleVar(360.f);
    system->setRadialAccel(0.f);
    system->setRadialAccelVar(10.f);
    const engine::Size win = engine::rt().director().getWinSize();
    system->setPosition(win.width / 2.f, win.height / 2.f);
    if (engine::Scene* scene = engine::rt().director().getRunningScene()) scene->addChild(system, 10);
    return system;
}
