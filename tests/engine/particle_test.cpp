// The particle emitter: emission rate, the particle cap, lifetime and
// duration, auto removal, reading particle files (and a missing one), the
// built-in sun and drawing in one batch.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace {

using namespace engine;

class ParticleTest : public EngineTest {
protected:
    // The emitters added to this scene are updated by frames(); those left out of it are driven by
    // calling update() directly.
    ParticleTest() { scene = runEmptyScene(); }

    // An emitter with fixed rules: rate per second, life in seconds.
    ParticleSystem* emitter(int total, float rate, float life, float duration) {
        ParticleSystem* p = ParticleSystem::createWithTotalParticles(total);
        p->setEmissionRate(rate);
        p->setLife(life);
        // Without variance all particles live equally long, so the tests can work out how many are
        // alive at a given time.
        p->setLifeVar(0.f);
        p->setDuration(duration);
        p->setStartSize(10.f);
        p->setEndSize(10.f);
        return p;
    }
    // Visits the node with the identity transform into a recording renderer, so vertices come out
    // in the space of the node's parent and nothing needs a window.
    std::vector<NullRenderer::Command> drawOf(Node* node) {
        NullRenderer r;
        node->visit(r, AffineTransform::IDENTITY);
        return r.commands;
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleTest, EmitsAtItsRateUpToItsCap) {
    // A life of 10 seconds outlasts the two seconds simulated, so the count equals the number
    // emitted. The margin of one allows for rounding when the sixtieths are summed.
    ParticleSystem* p = emitter(1000, 30.f, 10.f, ParticleSystem::kDurationInfinity);
    for (int k = 0; k < 60; ++k) p->update(1.f / 60.f);  // one second
    EXPECT_NEAR(p->getParticleCount(), 30, 1);
    for (int k = 0; k < 60; ++k) p->update(1.f / 60.f);
    EXPECT_NEAR(p->getParticleCount(), 60, 1);

    // The cap holds however fast it emits.
    ParticleSystem* capped = emitter(5, 1000.f, 10.f, ParticleSystem::kDurationInfinity);
    // Half a second at 1000 a second asks for 500 particles. None of the first five dies in that
    // time, so the count has to stay at the cap.
    for (int k = 0; k < 30; ++k) capped->update(1.f / 60.f);
    EXPECT_EQ(capped->getParticleCount(), 5);
}

TEST_F(ParticleTest, ParticlesLiveTheirLifeAndEmissionStopsAfterTheDuration) {
    // 10 a second, each living 0.5 s: about 5 alive at any time.
    ParticleSystem* p = emitter(100, 10.f, 0.5f, 2.f);
    scene->addChild(p);
    frames(60);
    EXPECT_NEAR(p->getParticleCount(), 5, 1);
    for (const ParticleSystem::Particle& q : p->particles()) {
        // timeToLive counts down from the particle's life, and a particle that reaches zero is
        // taken out of the list.
        EXPECT_GT(q.timeToLive, 0.f);
        EXPECT_LE(q.timeToLive, 0.5f);
    }
    EXPECT_TRUE(p->isActive());
    // This makes 125 frames, about 2.08 seconds. The last particles were born shortly before the
    // two-second mark, so some still have part of their 0.5 seconds left.
    frames(65);  // past the two-second duration
    EXPECT_FALSE(p->isActive());
    const int left = p->getParticleCount();
    EXPECT_GT(left, 0) << "particles emitted before the end live on";
    // 32 frames are about 0.53 seconds, longer than a whole life, so the youngest particle is gone
    // too.
    frames(32);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_EQ(p->getParent(), scene) << "without auto remove the emitter stays";

    // Life variance keeps lives within life +- var.
    ParticleSystem* varied = emitter(500, 200.f, 1.f, ParticleSystem::kDurationInfinity);
    varied->setLifeVar(0.25f);
    // One step both emits the particles and ages them by the full 0.5 seconds. Lives of 0.75 to
    // 1.25 therefore leave between 0.25 and 0.75.
    varied->update(0.5f);
    for (const ParticleSystem::Particle& q : varied->particles()) {
        EXPECT_GE(q.timeToLive, 0.75f - 0.5f - 1e-4f);
        EXPECT_LE(q.timeToLive, 1.25f - 0.5f + 1e-4f);
    }
}

TEST_F(ParticleTest, AutoRemoveTakesTheFinishedEmitterOff) {
    ParticleSystem* p = emitter(10, 20.f, 0.2f, 0.5f);
    p->setAutoRemoveOnFinish(true);
    // Removal drops the scene's reference, so the test keeps its own in order to ask for the
    // parent afterwards.
    p->retain();
    scene->addChild(p);
    frames(30);
    EXPECT_EQ(p->getParent(), scene);
    // 50 frames are about 0.83 seconds, past the 0.5 of emission plus the 0.2 that the last
    // particle lives. Going at the end of emission alone would cut off particles still in view.
    frames(20);
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();
}

TEST_F(ParticleTest, SizeAndColourGoFromStartToEnd) {
    ParticleSystem* p = emitter(1, 100.f, 1.f, ParticleSystem::kDurationInfinity);
    p->setStartSize(20.f);
    p->setEndSize(0.f);
    p->setStartColor(Color4F(1.f, 0.f, 0.f, 1.f));
    p->setEndColor(Color4F(0.f, 0.f, 1.f, 0.f));
    // At 100 a second this step is long enough for a birth, and the cap of 1 keeps it to a single
    // particle.
    p->update(0.02f);
    ASSERT_EQ(p->getParticleCount(), 1);
    // The birth step has already used a little of the life, so the halfway point is reckoned from
    // what remains. The tolerances below absorb that small difference.
    const float born = p->particles()[0].timeToLive;
    p->update(born / 2.f);
    const ParticleSystem::Particle& q = p->particles()[0];
    EXPECT_NEAR(q.size, 10.f, 0.5f);
    EXPECT_NEAR(q.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(q.color.b, 0.5f, 0.03f);
}

TEST_F(ParticleTest, AllParticlesAreDrawnInOneBatch) {
    ParticleSystem* p = emitter(100, 60.f, 5.f, ParticleSystem::kDurationInfinity);
    scene->addChild(p);
    p->setPosition(100.f, 200.f);
    frames(30);
    const int n = p->getParticleCount();
    // Guards the batch check below: with no particles or just one, a single draw command would
    // prove little.
    ASSERT_GT(n, 10);
    std::vector<NullRenderer::Command> cmds = drawOf(p);
    ASSERT_EQ(cmds.size(), 1u);
    // Each particle is a square made of two triangles with three vertices each. The count was
    // taken before drawing, and no frame may run in between.
    EXPECT_EQ(cmds[0].vertices.size(), static_cast<size_t>(n) * 6);
    // Particles live in the emitter's space: a still particle sits at the
    // emitter's position.
    ParticleSystem* still = emitter(1, 100.f, 5.f, ParticleSystem::kDurationInfinity);
    still->setSpeed(0.f);
    // This emitter is not in the scene and is visited on its own, so its position is the whole
    // transform.
    still->setPosition(50.f, 60.f);
    still->update(0.02f);
    cmds = drawOf(still);
    ASSERT_EQ(cmds.size(), 1u);
    float cx = 0.f, cy = 0.f;
    for (const V2F_C4B_T2F& v : cmds[0].vertices) {
        // Averages the six vertices. The two corners on the shared diagonal count twice, but they
        // lie opposite each other, so the mean is still the centre of the square.
        cx += v.pos.x / 6.f;
        cy += v.pos.y / 6.f;
    }
    EXPECT_NEAR(cx, 50.f, 1e-3f);
    EXPECT_NEAR(cy, 60.f, 1e-3f);
    // Nothing alive, nothing drawn.
    EXPECT_TRUE(drawOf(emitter(10, 10.f, 1.f, 1.f)).empty());
}

TEST_F(ParticleTest, ReadsAParticleFileAndEmptiesOnAMissingOne) {
    testsupport::TempDir dir;
    // Relative names such as fx/spark.plist are looked up under this root, so it has to be set
    // before the first emitter is read.
    rt().files().setResourceRoot(dir.path());
    std::filesystem::create_directories(dir.file("fx"));
    testsupport::writeFile(dir.file("fx/spark.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>40</real>
<key>duration</key><real>1.5</real>
<key>particleLifespan</key><real>0.8</real>
<key>particleLifespanVariance</key><real>0.1</real>
<key>speed</key><real>120</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>30</real>
<key>gravityx</key><real>0</real>
<key>gravityy</key><real>-200</real>
<key>startParticleSize</key><real>24</real>
<key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real>
<key>startColorGreen</key><real>0.5</real>
<key>startColorBlue</key><real>0.25</real>
<key>startColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>emitterType</key><real>0</real>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    // The particle file names its picture without a folder, so the picture must lie in fx next to
    // it. Elsewhere the texture would be a placeholder and the check below would fail.
    std::filesystem::copy_file(std::string(BUBBLE_RESOURCES_DIR) + "/spark.png", dir.file("fx/spark.png"));
    ParticleSystem* p = ParticleSystem::createWithFile("fx/spark.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isEmptyFromMissingFile());
    EXPECT_EQ(p->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(p->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(p->getLife(), 0.8f);
    // The file has no rate of its own; it follows from 40 particles / 0.8 seconds = 50 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 50.f) << "maxParticles / life";
    EXPECT_FLOAT_EQ(p->getGravity().y, -200.f);
    EXPECT_FLOAT_EQ(p->getStartColor().g, 0.5f);
    EXPECT_TRUE(p->isBlendAdditive());
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_FALSE(p->getTexture()->isPlaceholder()) << "the texture is looked up beside the file";
    // Half a second at 50 a second is about 25 particles, and even the shortest life of 0.7
    // seconds has not run out yet.
    p->update(0.5f);
    EXPECT_GT(p->getParticleCount(), 0);

    // Missing: logged, an empty emitter that never emits.
    ParticleSystem* missing = ParticleSystem::createWithFile("fx/none.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(loggedLine("ParticleSystem: particle file fx/none.plist not found"));
    EXPECT_TRUE(missing->isEmptyFromMissingFile());
    EXPECT_FALSE(missing->isActive());
    missing->setAutoRemoveOnFinish(true);
    scene->addChild(missing);
    // A reset normally starts an emitter again. An empty one must stay finished, so that the next
    // frame takes it off the scene.
    missing->resetSystem();
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "an empty emitter goes at once";

    // Not a property list: logged, empty too.
    testsupport::writeFile(dir.file("fx/bad.plist"), "not xml at all <<<");
    ParticleSystem* bad = ParticleSystem::createWithFile("fx/bad.plist");
    ASSERT_NE(bad, nullptr);
    // The braces stand for the reader's own error text, which the test leaves open.
    EXPECT_TRUE(loggedLike("ParticleSystem: particle file fx/bad.plist cannot be read ({})"));
    EXPECT_EQ(bad->getTotalParticles(), 0);
}

TEST_F(ParticleTest, TheBuiltInSunGlowsForEver) {
    ParticleSystem* sun = ParticleSystem::createSun(150);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->getTotalParticles(), 150);
    EXPECT_FLOAT_EQ(sun->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(sun->isBlendAdditive());
    EXPECT_FLOAT_EQ(sun->getEmissionRate(), 150.f);
    // Ten seconds of updates, to show that the infinite duration does not run out and that births
    // keep up with deaths without passing the cap of 150.
    for (int k = 0; k < 600; ++k) sun->update(1.f / 60.f);
    EXPECT_TRUE(sun->isActive());
    EXPECT_GT(sun->getParticleCount(), 50);
    EXPECT_LE(sun->getParticleCount(), 150);
}

}  // namespace
