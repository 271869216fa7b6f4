// Balls that leave the board without popping: they fall under physics
// between the pillars at the bottom of the screen into five score buckets,
// which score them and bounce. The bonus shots of a won level take the same
// road out of the launcher.
//
// A falling ball is a child of physicsLayer with a circle body that collides
// with the wall box and the pillars but passes through the other falling
// balls. It spins while it falls and is scored once its y drops below 40.
#include <string>
#include <vector>

#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

// The five buckets, left to right.
struct Bucket {
    float leftEdge;  // of its pictures
    int z;           // of its pictures
    float centreX;   // of the splash and the score text
    int score;       // doubled while the combo is above 5
    int sound;       // landing sound of the game's sound table
};
constexpr Bucket kBuckets[5] = {{0.f, 0, 60.f, 100, sound::kBucketSide},
                                {107.f, 1, 156.f, 500, sound::kBucketInner},
                                {195.f, 2, 240.f, 1000, sound::kBucketMiddle},
                                {278.f, 1, 325.f, 500, sound::kBucketInner},
                                {364.f, 0, 421.f, 100, sound::kBucketSide}};
// A ball at or beyond an edge lies in the next bucket.
constexpr float kBucketEdges[4] = {114.f, 202.f, 283.f, 367.f};

constexpr float kBucketTop = 40.f;  // a falling ball below this has landed
constexpr int kBucketTag = 10;      // + k: the pictures of bucket k

// Physics of a falling ball.
constexpr uint32_t kFallingCategory = 8;
constexpr uint32_t kFallingContactTest = 2;
constexpr uint32_t kFallingCollision = 1;  // the walls and pillars keep every bit

int bucketOf(float x) {
    int k = 0;
    for (float edge : kBucketEdges) k += x >= edge ? 1 : 0;
    return k;
}

// Keeps a horizontal speed of at least 50 to one side.
float awayFromZero(float vx) {
    if (vx >= 0.f && vx <= 50.f) vx += 50.f;
    if (vx >= -50.f && vx <= 0.f) vx -= 50.f;
    return vx;
}

float randomFraction() { return engine::rt().random().rand01(); }

}  // namespace

engine::Vec2 testQiu::pushOff(float r1, float r2) { return engine::Vec2(awayFromZero(200.f * r1 - 100.f), 20.f * r2); }

engine::Vec2 testQiu::bonusPushOff(float r1, float r2) {
    return engine::Vec2(awayFromZero(700.f * r1 - 350.f), 200.f * r2 + 400.f);
}

// --- the buckets ---------------------------------------------------------------------------

void testQiu::initBackUi() {
    for (int k = 0; k < 5; ++k) {
        const Bucket& b = kBuckets[k];
        engine::Sprite* back = engine::Sprite::create(engine::format("mapbackImg/m_%d_0.png", k));
        back->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        back->setPosition(b.leftEdge + back->getContentSize().width / 2.f, 39.f);
        bucketBackLayer->addChild(back, b.z, kBucketTag + k);

        engine::Sprite* front = engine::Sprite::create(engine::format("mapbackImg/m_%d_1.png", k));
        front->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        front->setPosition(b.leftEdge + front->getContentSize().width / 2.f, 39.f);
        bucketFrontLayer->addChild(front, b.z, kBucketTag + k);

        engine::Sprite* number = engine::Sprite::create(engine::format("mapbackImg/m_num_0_%d.png", k));
        number->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        number->setPosition(b.leftEdge + front->getContentSize().width / 2.f, 64.f);
        bucketFrontLayer->addChild(number, 3);
    }
    // The witch beside the board changes her idle animation every 2 s.
    createRandomMonv(0);
    schedule(&testQiu::updateRandomMonv, 2.0f);
}

// --- falling balls -----------------------------------------------------------------------------

qavSprite* testQiu::createSprite(float x, float y, float vx, float vy, int type) {
    qavSprite* ball = createBallSprite(type);
    ball->BallType = type;

    // Radius of the unscaled picture; the body scales with the ball (21.8 on screen).
    engine::PhysicsBody* body =
        engine::PhysicsBody::createCircle(ball->getContentSize().width / 2.f, engine::PhysicsMaterial(1.5f, 1.f, 0.f));
    body->setCategoryBitmask(kFallingCategory);
    body->setContactTestBitmask(kFallingContactTest);
    body->setCollisionBitmask(kFallingCollision);
    body->setGravityEnable(true);
    body->setRotationEnable(true);
    ball->setPhysicsBody(body);

    ball->setPosition(x, y);
    body->setVelocity(engine::Vec2(vx, vy));
    ball->spinStep = static_cast<int>(2.f + 5.f * randomFraction());

    physicsLayer->addChild(ball, 5);
    fallingBalls.pushBack(ball);
    return ball;
}

void testQiu::updateSprite(float) {
    std::vector<qavSprite*> landed;
    for (qavSprite* ball : fallingBalls) {
        if (ball->getPositionY() >= kBucketTop) {
            ball->setRotation(
                static_cast<float>(static_cast<int>(ball->getRotation() + static_cast<float>(ball->spinStep)) % 360));
            continue;
        }
        // In a bucket: the combo at this moment decides the double score.
        const int k = bucketOf(ball->getPositionX());
        const Bucket& bucket = kBuckets[k];
        const int score = boardState.comboCount > 5 ? 2 * bucket.score : bucket.score;

        engine::Sprite* splash =
            tools->createFrameSprite("mapbackImg/m_magic_%d.png", 6, bucket.centreX, 120.f, 1.f / 30.f, false);
        physicsLayer->addChild(splash, 6);

        engine::LabelAtlas* text =
            engine::LabelAtlas::create(engine::format("%i", score), "number/t_num.png", 23, 26, '0');
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(bucket.centreX, 120.f);
        text->setOpacity(100);
        text->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.1f), engine::MoveBy::create(0.6f, engine::Vec2(0.f, 15.f))),
            engine::RemoveSelf::create()));
        text->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.05f, 1.44f, 1.2f), engine::ScaleTo::create(0.05f, 1.2f, 1.44f),
            engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.1f, 1.68f)));
        hudLayer->addChild(text, 10);

        music->soundPlay(bucket.sound, false);
        addScore(score);

        for (engine::Node* layer :
             {static_cast<engine::Node*>(bucketBackLayer), static_cast<engine::Node*>(bucketFrontLayer)}) {
            if (engine::Node* picture = layer->getChildByTag(kBucketTag + k)) {
                picture->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(0.05f, 0.8f, 1.0f), engine::ScaleTo::create(0.05f, 0.8f, 1.4f),
                    engine::ScaleTo::create(0.05f, 0.8f, 1.0f), engine::ScaleTo::create(0.05f, 1.f, 1.f)));
            }
        }
        ball->removeFromParent();
        landed.push_back(ball);
    }
    for (qavSprite* ball : landed) fallingBalls.eraseObject(ball);
}

void testQiu::callbackOver(engine::Node*, long) {}

// --- bonus shots -----------------------------------------------------------------------------

void testQiu::createDownSprite() {
    music->soundPlay(sound::kBonusShot, false);
    const float r1 = randomFraction();  // the horizontal part is drawn first
    const float r2 = randomFraction();
    const engine::Vec2 v = bonusPushOff(r1, r2);

    // The launcher ball goes; with none left the bonus ball is colour 0.
    int type = 0;
    qavSprite* launcherBall = nullptr;
    for (qavSprite* ball : readyBalls) {
        if (ball->getPositionX() == launcherX) {
            launcherBall = ball;
            break;
        }
    }
    if (launcherBall) {
        type = launcherBall->BallType;
        cleanReadyBall(launcherBall);
        // The ready balls move here even while finishing, when reMoveReadyBall would refuse.
        for (qavSprite* ball : readyBalls) {
            if (ball->getPositionX() == nextX) {
                moveReadyBall(ball, shooterSlot);
                break;
            }
        }
        engine::log("game_hitNum = %i", boardState.shotsLeft);
        if (boardState.shotsLeft > 2) createReadyBall(1, static_cast<int>(5.f * randomFraction()));
    }

    createSprite(shooterSlot.x, shooterSlot.y, v.x, v.y, type);
    boardState.shotsLeft -= 1;
    if (shotsLabel) shotsLabel->setString(engine::format("%i", boardState.shotsLeft));
}

void testQiu::startCreate(float) { createDownSprite(); }
