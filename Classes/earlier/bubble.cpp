// The earlier board's ball record: picture, motion, fall, bounce and nudge.
#include "Classes/earlier/bubble.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

constexpr int kSheetCells = 36;  // 6 x 6 cells of 80 x 80
constexpr int kPlainCell = 14;   // the picture of a ball with no rule of its own

}  // namespace

bubble::bubble() = default;
bubble::~bubble() = default;

engine::Rect bubble::ballRect(int t) {
    if (t < 0 || t >= kSheetCells) t = kPlainCell;
    return engine::Rect(80.f * static_cast<float>(t % 6), 80.f * static_cast<float>(t / 6), 80.f, 80.f);
}

engine::Sprite* bubble::ballPicture(int t) {
    engine::Sprite* s = engine::Sprite::create(sheet, ballRect(t));
    if (!s) {
        // No sheet: its placeholder keeps the size of one cell.
        s = engine::Sprite::create(sheet);
        s->setTextureRect(engine::Rect(0.f, 0.f, 80.f, 80.f));
    }
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setScale(ballSize / 80.f);
    return s;
}

void bubble::resetMotion() {
    vx = vy = ax = ay = 0.f;
    lifeTicks = 0;
    nudgeDx = nudgeDy = nudgeDdx = nudgeDdy = 0.f;
    nudgeTicks = 0.f;
    nudgeShiftX = nudgeShiftY = 0.f;
    falling = 0;
    bounceTicks = 0;
    fallScore = 0;
}

void bubble::initBubble(int t, float vx0, float vy0, bool atLauncher) {
    // A placement starts from a clean record: nothing of an earlier ball's
    // pop, bounce or fall carries over.
    resetMotion();
    type = t;
    if (atLauncher) {
        x = launcherX;
        y = launcherY;
    }
    vx = vx0;
    vy = vy0;

    engine::Sprite* picture = ballPicture(t);
    picture->setPosition(x, y);
    sprite = picture;
    engine::log("aaaaaaaaff %i", subValue);
    if (subValue >= 300 && subValue <= 399) {
        engine::Sprite* cover = engine::Sprite::create(sheet, engine::Rect(240.f, 160.f, 80.f, 80.f));
        if (cover) {
            cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
            picture->addChild(cover, 1);
        }
        engine::log("aaaaaaaaf");
    }
}

void bubble::setBubblePoint(float px, float py) {
    x = px;
    y = py;
}

void bubble::initFinish() {
    active = 1;
    still = 0;
}

void bubble::clean() {
    cell = -1;
    still = 1;
    active = 0;
    resetMotion();
    subValue = 0;
    sprite.reset();
}

void bubble::hitOver() {
    if (!active) return;
    engine::RefPtr<engine::Sprite> picture = sprite;
    clean();
    if (picture) picture->removeFromParent();
}

void bubble::hitDown(float h) { hitDown_score(h, 0); }

void bubble::hitDown_score(float h, int points) {
    ay = -0.1f - h;
    falling = 1;
    fallScore = points;
    // A falling ball is no longer part of the grid: its cell is free for the
    // next shot and no search counts it.
    cell = -1;
}

void bubble::bubbleAttackMove(int, int direction) {
    static const float kOffsets[6][2] = {{-2.f, 2.f}, {2.f, 2.f}, {-2.f, 0.f}, {2.f, 0.f}, {-2.f, -2.f}, {2.f, -2.f}};
    if (direction < 0 || direction > 5) return;
    // A nudge already under way ends where it started before the new one.
    x -= nudgeShiftX;
    y -= nudgeShiftY;
    nudgeShiftX = nudgeShiftY = 0.f;
    nudgeTicks = 13.f;
    nudgeDx = kOffsets[direction][0];
    nudgeDy = kOffsets[direction][1];
    nudgeDdx = -nudgeDx / 6.f;
    nudgeDdy = -nudgeDy / 6.f;
    engine::log("index = %i", cell);
}

void bubble::setMoveDown(float d) {
    if (still) return;
    y += d;
    if (sprite) sprite->setPosition(x, y);
}

void bubble::updateSprite() {
    if (still) return;
    x += vx;
    y += vy;
    vy += ay;
    vx += ax;

    if (nudgeTicks != 0.f) {
        x += nudgeDx;
        y += nudgeDy;
        nudgeShiftX += nudgeDx;
        nudgeShiftY += nudgeDy;
        nudgeDx += nudgeDdx;
        nudgeDy += nudgeDdy;
        nudgeTicks -= 1.f;
        if (nudgeTicks <= 0.f) {
            // The offsets sum to nothing; what rounding left is taken back.
            x -= nudgeShiftX;
            y -= nudgeShiftY;
            nudgeShiftX = nudgeShiftY = 0.f;
            nudgeTicks = 0.f;
        }
    }

    if (y < floorY && falling && bounceTicks == 0) {
        y = floorY;
        vy = -vy / 3.f;
        if (vy < 10.f) vy = 10.f;
        ay = ay / 2.f;
        if (ay < -0.4f) ay = -0.4f;
        bounceTicks = 25;
    }

    if (type != 17) {
        if (x < ballSize / 2.f || x > 480.f - ballSize / 2.f) vx = -vx;
    } else if (x < -100.f || x > 580.f) {
        hitOver();
        return;
    }

    if (sprite) sprite->setPosition(x, y);
    if (bounceTicks != 0) --bounceTicks;
    if (lifeTicks != 0) {
        --lifeTicks;
        if (lifeTicks == 0) {
            hitOver();
            return;
        }
    }
    if (y < 0.f) hitOver();
}

void bubble::setType(int t) {
    type = t;
    if (sprite) sprite->setTextureRect(ballRect(t));
}

void bubble::reSetType(int t) {
    type = t;
    engine::Sprite* picture = ballPicture(t);
    picture->setPosition(x, y);
    sprite = picture;
}

engine::Action* bubble::setState(int) {
    if (sprite) sprite->stopAllActions();
    engine::Animation* animation = engine::Animation::create();
    char name[64];
    for (int k = 1; k <= 3; ++k) {
        std::snprintf(name, sizeof name, "pop/bubble_%d_%d.png", type, k);
        animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(1.2f);
    animation->setRestoreOriginalFrame(true);
    return engine::Animate::create(animation);
}
