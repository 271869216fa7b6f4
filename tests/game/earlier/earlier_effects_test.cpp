// The effects of the earlier scenes: particle systems from files or the
// built-in star burst, and the flying star.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/earlier/qavEffect.h"
#include "Classes/earlier/qavParticles.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/fixtures/GameTest.h"

namespace {

// The resource root is set before any test body runs, because the effects read their particle
// files and pictures through it. The effects are given no scene; they attach to the running one,
// which is why the tests compare parents with this pointer.
class EarlierEffects : public GameTest {
protected:
    EarlierEffects() {
        rt().files().setResourceRoot(BUBBLE_RESOURCES_DIR);
        scene = runEmptyScene();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(EarlierEffects, TheBuiltInStarBurst) {
    qavParticles fx;
    engine::ParticleSystem* p = fx.createParticles(0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(loggedLine("in Magic"));
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_EQ(p->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(p->getPositionX(), 240.f);
    EXPECT_FLOAT_EQ(p->getPositionY(), 400.f);
    EXPECT_EQ(p->getTotalParticles(), 150);
    EXPECT_FLOAT_EQ(p->getDuration(), 5.f);
    EXPECT_FLOAT_EQ(p->getLife(), 2.f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 30.f);
    EXPECT_FLOAT_EQ(p->getSpeed(), 50.f);
    EXPECT_FLOAT_EQ(p->getSpeedVar(), 100.f);
    EXPECT_FLOAT_EQ(p->getAngleVar(), 360.f);
    EXPECT_FLOAT_EQ(p->getRadialAccelVar(), 10.f);
    EXPECT_FLOAT_EQ(p->getStartSize(), 35.f);
    EXPECT_FLOAT_EQ(p->getEndSize(), 0.f);
    // Colour channels are floats from 0 to 1 here, so a byte value of 251 is expected as 251/255,
    // about 0.984.
    EXPECT_NEAR(p->getStartColor().r, 251.f / 255.f, 1e-6f);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_FALSE(p->getTexture()->isPlaceholder());
    // 30 a second living 2 s: about 60 at a time while it emits.
    frames(180);
    EXPECT_NEAR(p->getParticleCount(), 60, 3);
    // It emits for 5 s and is gone 2 s later.
    p->retain();
    // With the 180 frames above this makes 600 frames, or 10 s, well past the 7 s at which the
    // last particle dies.
    frames(5 * 60 + 2 * 60);
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();
}

TEST_F(EarlierEffects, ParticleFilesGoIntoTheSceneOrALayer) {
    qavParticles fx;
    engine::ParticleSystem* pop = fx.addPlist("qavMagic/qiubaozha.plist", 100.f, 200.f, 3, 6000);
    EXPECT_EQ(scene->getChildByTag(6000), pop);
    EXPECT_EQ(pop->getLocalZOrder(), 3);
    EXPECT_FALSE(pop->isEmptyFromMissingFile());
    frames(10);
    EXPECT_GT(pop->getParticleCount(), 0);
    frames(60);
    // Looked up by tag because pop may already be freed once the system has removed itself; the
    // pointer must not be used from here on.
    EXPECT_EQ(scene->getChildByTag(6000), nullptr) << "a finished system removes itself";

    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 480.f, 800.f);
    scene->addChild(layer);
    engine::ParticleSystem* map = fx.addPlistLayer(layer, "qavMagic/qavChoosegate.plist", 240.f, 400.f, 105, 5001);
    // The tag is searched on the layer, which shows that addPlistLayer() attaches to the node it
    // is given and not to the running scene.
    EXPECT_EQ(layer->getChildByTag(5001), map);
    EXPECT_EQ(map->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // A missing file: logged by the engine, an empty system that goes at once.
    engine::ParticleSystem* none = fx.addPlist("qavMagic/no_such.plist", 0.f, 0.f, 3, 77);
    // The pointer is read before the next frame, since the empty system is removed during that
    // frame.
    EXPECT_TRUE(none->isEmptyFromMissingFile());
    EXPECT_TRUE(loggedLine("ParticleSystem: particle file qavMagic/no_such.plist not found"));
    frames(1);
    EXPECT_EQ(scene->getChildByTag(77), nullptr);
}

TEST_F(EarlierEffects, AStarFliesOffSpinningAndFades) {
    qavEffect effect;
    effect.init();
    EXPECT_TRUE(loggedLine("init effect"));
    engine::Sprite* star = effect.createStar(engine::Vec2(200.f, 300.f), 0);
    // Keeps the star alive after it removes itself, so its final rotation and position can still
    // be read.
    star->retain();
    EXPECT_EQ(star->getParent(), scene);
    EXPECT_EQ(star->getLocalZOrder(), 100);
    // A quarter of a second in, the star is still under way: it has begun to turn and to fade.
    frames(15);
    EXPECT_GT(star->getRotation(), 0.f);
    EXPECT_LT(star->getOpacity(), 255);
    frames(20);
    EXPECT_EQ(star->getParent(), nullptr);
    // After 35 frames in all the flight is over, and the rotation rests at two full turns, 2 x
    // 360.
    EXPECT_FLOAT_EQ(star->getRotation(), 720.f);
    // The landing point may vary, so only its distance from the start is bounded: at most 150 on
    // each axis, here x from 50 to 350 and y from 150 to 450.
    EXPECT_LE(std::fabs(star->getPositionX() - 200.f), 150.f);
    EXPECT_LE(std::fabs(star->getPositionY() - 300.f), 150.f);
    star->release();
}

}  // namespace
