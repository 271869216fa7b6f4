// The turntable board and the knock of landing shots.
//
// In the turntable mode each landing gives the board a spin that slows down
// evenly over at most 30 ticks; every ball is carried round the pivot, and a
// ball carried onto a side or the top edge of the screen pops without points.
#include <cmath>

#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"

using namespace testQiuConst;

namespace {

constexpr double kKnockPi = 3.14;
// Knock direction in degrees by landing sector.
constexpr int kKnockDirections[6] = {0, 60, 120, 180, 240, 300};

}  // namespace

void testQiu::startRotationSprite(float speed, float accel) {
    spinSpeed = speed;
    spinAccel = accel;
    // While an earlier spin is still scheduled this only changes the interval:
    // the new spin gets the runs that are left of the earlier one.
    schedule(&testQiu::updateXuanzhuan, 0.016f, 29, 0.f);
}

void testQiu::updateXuanzhuan(float dt) {
    if (spinSpeed >= -0.05f && spinSpeed <= 0.05f) return;
    spinSpeed += spinAccel;
    boardAngle += spinSpeed;
    if (boardAngle >= 360.f) boardAngle -= 360.f;

    const float cx = boardPivot.x;
    const float cy = boardPivot.y;
    for (qavSprite* ball : gridBalls.snapshot()) {
        const float angle = tools->getPointAngle(cx, cy, ball->boardX, ball->boardY) + spinSpeed + 180.f;
        const float radius = tools->getRectangle(ball->boardX, ball->boardY, cx, cy);
        setRotationSprite(ball, cx, cy, angle, radius);
    }
}

void testQiu::setRotationSprite(qavSprite* ball, float cx, float cy, float angle, float radius) {
    const engine::Vec2 p = tools->getCircleAnglePoint(cx, cy, angle, radius);
    ball->setPositionSprite(p.x, p.y);
    if (p.x - ballRadius <= 0.f || p.x + ballRadius >= viewWidth || p.y + ballRadius >= viewHeight) {
        ball->popCountdown = 1;
        ball->scoreValue = 0;
    }
    ball->setRotation(-boardAngle);
}

engine::Action* testQiu::getAction(int direction, float distance) {
    if (direction < 0 || direction > 5) direction = 0;
    const double t = kKnockDirections[direction] * kKnockPi / 180.0;
    const engine::Vec2 d(static_cast<float>(std::cos(t) * distance), static_cast<float>(std::sin(t) * distance));
    return engine::Sequence::create(engine::MoveBy::create(0.1f, d), engine::MoveBy::create(0.1f, -d));
}
