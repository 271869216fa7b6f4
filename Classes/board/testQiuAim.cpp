// The board's aiming, ready queue and launch: which touches aim, the dotted
// aim line (mirrored at the side walls, cut at the first ball), the two ready
// balls and their colours, item balls put into the launcher, the READY intro
// that opens play, and the shot handed to the flight tick.
#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

constexpr float kHidden = -999.f;  // where hidden aim dots wait
constexpr double kPi = 3.14159265358979323846;

// x of a hidden dot, or the hide request of setLine (-999 truncated); the
// tutorial's scripted shot parks the first dot at -998 to count as shown.
bool isHiddenX(float x) { return std::trunc(x) == kHidden; }

bool isItemBall(int type) { return type == kRainbow || type == kFire || type == kBomb; }

float random01() { return engine::rt().random().rand01(); }

// The cell of "map/line_in.png" for a dot colour (0..4 colours, 5 any item ball).
engine::Rect dotCell(int colour) {
    if (colour < 0) colour = 0;
    if (colour > 5) colour = 5;
    return engine::Rect(12.f * static_cast<float>(colour), 0.f, 12.f, 12.f);
}

void setDotCells(testQiu& board, int colour) {
    const engine::Rect cell = dotCell(colour);
    for (engine::Sprite* dot : board.aimDots) {
        if (dot) dot->setTextureRect(cell);
    }
}

void hideDots(testQiu& board) {
    for (engine::Sprite* dot : board.aimDots) {
        if (dot) dot->setPosition(kHidden, kHidden);
    }
}

// The aim angle towards T in degrees: the angle at the launcher between the
// leftward horizontal and the line to T (0 left, 90 up, 180 right).
float aimAngle(testQiu& board, float x, float y) {
    qavTools local;
    qavTools& tools = board.tools ? *board.tools : local;
    const float a = launcherX;  // (0, launcherY) to the launcher
    const float b = tools.getRectangle(0.f, launcherY, x, y);
    const float c = tools.getRectangle(x, y, testQiu::shooterSlot.x, testQiu::shooterSlot.y);
    return tools.getCos(a, b, c, 1);
}

// One shot step along the angle (dy is never negative).
engine::Vec2 aimStepFor(float angle) {
    const double rad = static_cast<double>(angle) * kPi / 180.0;
    return engine::Vec2(static_cast<float>(-testQiuConst::shotSpeed * std::cos(rad)),
                        static_cast<float>(testQiuConst::shotSpeed * std::sin(rad)));
}

// Dot k of the aim line along `step` at crawl phase `phase` (0..19), before
// any mirroring: the dots stand two shot steps apart from the launcher and
// crawl one spacing along the line every 20 ticks.
engine::Vec2 aimDotAt(int k, int phase, const engine::Vec2& step) {
    return engine::Vec2(launcherX + 2.f * static_cast<float>(k) * step.x + static_cast<float>(phase) * step.x / 10.f,
                        launcherY + 2.f * static_cast<float>(k) * step.y + static_cast<float>(phase) * step.y / 10.f);
}

void playSound(testQiu& board, int index) {
    if (!board.music) board.music.reset(new qavMusic());
    board.music->soundPlay(index, false);
}

// Scale from 0 to 1.2 times the ball scale and back, 0.1 s each.
void popIn(engine::Node* ball) {
    ball->setScale(0.f);
    ball->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, ballScale * 1.2f),
                                             engine::ScaleTo::create(0.1f, ballScale)));
}

// A drifting picture of the READY intro: random place and size, then it moves
// left by `dx` in `seconds` and leaves.
void addStreak(engine::Node* layer, engine::Sprite* picture, float scaleX, float scaleY, float dx, float seconds, int z,
               float x, float y) {
    picture->setPosition(x, y);
    picture->setScale(scaleX, scaleY);
    picture->runAction(
        engine::Sequence::create(engine::MoveBy::create(seconds, engine::Vec2(dx, 0.f)), engine::RemoveSelf::create()));
    layer->addChild(picture, z);
}

}  // namespace

// --- touches ----------------------------------------------------------------------

bool testQiu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return false;
    const engine::Vec2 p = touch->getLocation();
    boardState.touchState = -1;
    if (p.y >= launcherY && p.y < 730.f) boardState.touchState = 0;
    if (p.y > 0.f && p.y < launcherY) boardState.touchState = 1;
    if ((p.y >= 230.f && p.y <= 300.f) || p.y <= 70.f) {
        setLine(kHidden, kHidden);
    } else if (boardState.touchState == 1) {
        setLine(viewWidth - p.x, 2.f * launcherY - p.y);  // through the launcher's mirror image
    } else {
        setLine(p.x, p.y);
    }
    return true;
}

void testQiu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return;
    const engine::Vec2 p = touch->getLocation();
    if (boardState.touchState == 0) {
        if ((p.y > 0.f && p.y < 270.f) || p.y >= 730.f) {
            setLine(kHidden, kHidden);
        } else {
            setLine(p.x, p.y);
        }
    } else if (boardState.touchState == 1) {
        if (p.y >= 229.f) {
            setLine(kHidden, kHidden);
        } else {
            setLine(viewWidth - p.x, 2.f * launcherY - p.y);
        }
    }
}

void testQiu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return;
    const engine::Vec2 p = touch->getLocation();
    if (boardState.touchState == 1) {
        createHitBall(viewWidth - p.x, 2.f * launcherY - p.y);
    } else {
        createHitBall(p.x, p.y);
    }
}

// --- aim line -------------------------------------------------------------------------

bool testQiu::isHitBall() { return shotReady == 1 && !boardState.tutorialLevel; }

void testQiu::setLine(float x, float y) {
    // The launcher ball, or one that has come more than halfway in from the next slot.
    int colour = -1;
    for (qavSprite* ball : readyBalls) {
        if (ball->getPositionX() <= 250.f) {
            colour = ball->BallType > 4 ? 5 : ball->BallType;
            break;
        }
    }
    if (colour == -1 || boardState.touchState == -1 || boardState.finishState != 0 || !isHitBall() ||
        boardState.shotsLeft == 0 || boardState.aimCooldown != 0) {
        return;  // the line keeps what it shows
    }

    if (isHiddenX(x)) {
        aimDotCount = 0;
        hideDots(*this);
        if (boardState.dotColour != colour) setDotCells(*this, colour);
        return;
    }
    if (boardState.dotColour != colour) {
        setDotCells(*this, colour);
        boardState.dotColour = colour;
    }
    aimStep = aimStepFor(aimAngle(*this, x, y));
    aimDotCount = aimDotTotal;
    aimCut = false;
}

void testQiu::updateLine(float dt) {
    aimPhase %= aimDotTotal;
    hideDots(*this);
    int mirrored = 0;
    const float boardY = boardLayer ? boardLayer->getPositionY() : 0.f;
    qavTools local;
    qavTools& geometry = tools ? *tools : local;

    for (int k = 0; k < aimDotCount && k < aimDotTotal; ++k) {
        const engine::Vec2 at = aimDotAt(k, aimPhase, aimStep);
        float x = at.x;
        const float y = at.y;
        // One reflection per side; the walls are where a ball's edge meets the screen side.
        if (x < leftWall) {
            x = std::fabs(x - ballDiameter);
            ++mirrored;
        }
        if (x > rightWall) {
            x = viewWidth - (ballDiameter + x - viewWidth);
            ++mirrored;
        }
        engine::Sprite* dot = aimDots[k];
        if (dot) dot->setPosition(x, y);

        if (mirrored > 2) {
            if (dot) dot->setPosition(kHidden, kHidden);
            aimCut = true;
            aimDotCount = k;
            break;
        }
        if (aimCut) continue;
        for (qavSprite* ball : gridBalls) {
            if (geometry.circleCollsoin(x, y, aimDotRadius, ball->getPositionX(), ball->getPositionY() + boardY,
                                        ballRadius)) {
                aimCut = true;
                aimDotCount = k;
                if (dot) dot->setPosition(kHidden, kHidden);
                break;
            }
        }
    }
    aimPhase += 1;
}

bool testQiu::isLauncherCovered() {
    // The first dot of the line starts at the launcher and crawls up to 1.9
    // shot steps along the aim; a lift fires only while it is not cut. Only
    // the balls it can reach count; popping balls are about to leave.
    qavTools local;
    qavTools& geometry = tools ? *tools : local;
    const float boardY = boardLayer ? boardLayer->getPositionY() : 0.f;
    const float reach = 1.9f * shotSpeed + aimDotRadius + ballRadius;
    std::vector<engine::Vec2> near;
    for (const qavSprite* b : gridBalls) {
        if (b->isDead()) continue;
        const engine::Vec2 p(b->getPositionX(), b->getPositionY() + boardY);
        if (geometry.getRectangle(p.x, p.y, launcherX, launcherY) < reach) near.push_back(p);
    }
    auto cut = [&](const engine::Vec2& dot) {
        for (const engine::Vec2& p : near)
            if (geometry.circleCollsoin(dot.x, dot.y, aimDotRadius, p.x, p.y, ballRadius)) return true;
        return false;
    };
    if (!cut(engine::Vec2(launcherX, launcherY))) return false;  // phase 0, whatever the aim
    // Every aim a finger can give and every crawl phase. The lowest aims come
    // from a touch below the launcher that starts just under the band with no
    // line (y < 230): its mirror image lies above 2 launcherY - 230 = 268, at
    // a screen side; the aim angle then is just above atan(19 / 240), 4.5
    // degrees, from either side.
    const float lowest = static_cast<float>(
        std::atan2(static_cast<double>(launcherY - 230.f), static_cast<double>(launcherX)) * 180.0 / kPi);
    constexpr int kAims = 360;
    for (int i = 0; i <= kAims; ++i) {
        const float angle = lowest + (180.f - 2.f * lowest) * static_cast<float>(i) / static_cast<float>(kAims);
        const engine::Vec2 step = aimStepFor(angle);
        for (int phase = 1; phase < aimDotTotal; ++phase)
            if (!cut(aimDotAt(0, phase, step))) return false;
    }
    return true;
}

// --- launch ---------------------------------------------------------------------------

void testQiu::createHitBall(float x, float y) {
    engine::log("hit!!!1 %d     %d  %d", boardState.touchState, static_cast<int>(shotReady),
                static_cast<int>(boardState.tutorialLevel));
    const bool lineShown = aimDots[0] && !isHiddenX(aimDots[0]->getPositionX());
    if (boardState.touchState == -1 || !lineShown || shotReady != 1 || boardState.tutorialLevel) return;

    engine::log("hit!!!2");
    setLine(kHidden, kHidden);
    // The lift that fires takes the line down whatever else holds, so that the
    // same lift reaching the board a second time finds no line and fires nothing.
    aimDotCount = 0;
    hideDots(*this);
    if (!isHitBall()) return;
    // No shot is fired without a shot left, nor once the level is finishing.
    if (boardState.shotsLeft <= 0 || boardState.finishState != 0) return;

    engine::log("hit!!!3");
    engine::log("hit!!!4");
    int shotType = -1;
    for (qavSprite* ball : readyBalls.snapshot()) {
        if (ball->getPositionX() != launcherX) continue;
        shotType = ball->BallType;
        cleanReadyBall(ball);
        reMoveReadyBall();
        boardState.shotsLeft -= 1;
        if (shotsLabel) {
            shotsLabel->setString(engine::format("%i", boardState.shotsLeft));
            shotsLabel->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.2f), engine::ScaleTo::create(0.05f, 1.f)));
        }
        if (boardState.shotsLeft > 1) createReadyBall(1, static_cast<int>(random01() * 5.f));
        break;
    }
    engine::log("hit!!!5");
    if (shotType == -1) return;  // nothing in the launcher: no shot used

    const float angle = aimAngle(*this, x, y);
    qavSprite* shot = createBallSprite(shotType);
    shot->setScale(ballScale);
    shot->setPosition(shooterSlot);
    shot->BallType = shotType;
    shot->shotVelocity = aimStepFor(angle);
    shot->shotHeading = 180.f - angle;
    engine::log("sprite_r  = %f", static_cast<double>(shot->shotHeading));
    if (launcherLayer) launcherLayer->addChild(shot, 1);
    flyingShots.pushBack(shot);

    if (shotType == kRainbow) {
        playSound(*this, sound::kRainbowShot);
    } else if (shotType == kBomb) {
        playSound(*this, sound::kBombShot);
    } else if (shotType == kFire) {
        playSound(*this, sound::kFireStart);
        if (fireTrail && fireTrail->getParent()) fireTrail->removeFromParent();
        fireTrail = engine::MotionStreak::create(0.2f, 20.f, 40.f, engine::Color3B(166, 166, 166), "pop/effect_0.png");
        if (fireTrail && launcherLayer) launcherLayer->addChild(fireTrail, 0);
        playSound(*this, sound::kFireGo);
    } else {
        playSound(*this, sound::kHit);
    }
    boardState.aimCooldown = 30;
}

// --- ready balls ----------------------------------------------------------------------

void testQiu::createReadyBall(int slot, int colour) {
    const int level = zulConst::getGate();
    engine::log("aaff = %d", level * 10 + boardState.scriptIndex);
    if (level >= 0 && level <= 4 && boardState.scriptIndex >= 0 && boardState.scriptIndex < 10) {
        const int entry = scriptedReadyColours[level][boardState.scriptIndex];
        if (entry != 0) {
            colour = entry - 1;
            engine::log("aaffcreate = %d", colour);
            boardState.scriptIndex += 1;
        }
    }

    qavSprite* ball = createBallSprite(colour);
    ball->setScale(ballScale);
    if (slot == 0) {
        ball->setPosition(shooterSlot);
        if (boardState.dotColour != colour) {
            boardState.dotColour = colour;
            setDotCells(*this, colour);
        }
    } else {
        ball->setPosition(nextSlot);
    }
    ball->BallType = colour;
    popIn(ball);
    if (launcherLayer) launcherLayer->addChild(ball, 3);
    readyBalls.pushBack(ball);
    reSetReadyBall();
}

void testQiu::reMoveReadyBall() {
    if (boardState.tutorialLevel || boardState.finishState != 0 || !boardState.readyDone) return;
    // The slots are read from the balls' places, which a running move has not
    // reached yet: a swap while the next ball is still coming in would send
    // both balls to the launcher. It is refused; the move ends by itself.
    if (isReloading()) return;
    for (qavSprite* ball : readyBalls.snapshot()) {
        const float x = ball->getPositionX();
        if (x == nextX) {
            moveReadyBall(ball, shooterSlot);
        } else if (x == launcherX && boardState.shotsLeft > 1) {
            moveReadyBall(ball, nextSlot);
        }
    }
}

bool testQiu::isReloading() {
    for (qavSprite* ball : readyBalls)
        if (ball->getActionByTag(readyMoveTag)) return true;
    return false;
}

void testQiu::moveReadyBall(qavSprite* ball, const engine::Vec2& slot) {
    engine::Action* move = engine::MoveTo::create(0.1f, slot);
    move->setTag(readyMoveTag);
    ball->runAction(move);
}

void testQiu::cleanReadyBall(qavSprite* ball) {
    if (!ball) return;
    engine::RefPtr<qavSprite> keep(ball);  // the list may hold the last reference
    ball->removeFromParent();
    readyBalls.eraseObject(ball);
}

void testQiu::reSetReadyBall() {
    // One ball of each colour still on the board, plus the first coloured big-ball centre.
    std::vector<qavSprite*> sample;
    for (qavSprite* ball : gridBalls) {
        if (ball->isDead()) continue;
        if (!(ball->BallType < 5 || (ball->bigType >= 91 && ball->bigType != 96))) continue;
        bool seen = false;
        for (qavSprite* s : sample) {
            if (s->BallType == ball->BallType || (ball->bigType > 89 && s->bigType == ball->bigType)) {
                seen = true;
                break;
            }
        }
        if (!seen) sample.push_back(ball);
    }

    for (qavSprite* ready : readyBalls) {
        const int type = ready->BallType;
        if (isItemBall(type)) continue;
        bool onBoard = false;
        for (qavSprite* s : sample) {
            if (s->BallType == type || (s->bigType > 89 && s->bigType - 91 == type)) {
                onBoard = true;
                break;
            }
        }
        engine::log("colorIndexcolorIndexcolorIndex = %i", type);
        if (onBoard || sample.empty()) continue;
        size_t pick = static_cast<size_t>(random01() * static_cast<float>(sample.size()));
        if (pick >= sample.size()) pick = sample.size() - 1;
        const qavSprite* s = sample[pick];
        const int colour = s->BallType <= 5 ? s->BallType : s->bigType - 91;
        ready->BallType = colour;
        ready->setTextureRect(ballRect(colour));
    }
}

void testQiu::setReadyBall(int type) {
    engine::log("psize = %i,%i", type, static_cast<int>(readyBalls.size()));
    for (qavSprite* ball : readyBalls) {
        if (ball->getPositionX() != launcherX) continue;
        // An item ball already in the launcher goes back to its item.
        int item = -1;
        if (ball->BallType == kRainbow) item = 0;
        if (ball->BallType == kFire) item = 1;
        if (ball->BallType == kBomb) item = 2;
        if (item >= 0) {
            const int count = zulConst::addItemNum(item, 1);
            if (engine::LabelAtlas* label = itemCountLabels[item]) {
                label->setString(count > 9 ? engine::format("%i", count) : engine::format("0%i", count));
            }
        }
        ball->BallType = type;
        ball->setTextureRect(ballRect(type));
        popIn(ball);
        break;
    }
}

// --- READY intro ----------------------------------------------------------------------

void testQiu::createReady() {
    shotReady = 0;

    readyLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 0.f, 0.f);
    readyLayer->setPosition(240.f, 400.f);
    readyLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    readyLayer->setScale(1.f, 0.f);
    readyLayer->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::EaseExponentialOut::create(engine::ScaleTo::create(0.15f, 1.f)),
        engine::DelayTime::create(1.25f), engine::EaseExponentialOut::create(engine::ScaleTo::create(0.3f, 1.f, 0.f))));

    engine::Sprite* title = engine::Sprite::create("newgameready/ready_0.png");
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(0.f, 0.f);
    readyLayer->addChild(title);

    engine::Sprite* go = engine::Sprite::create("newgameready/ready_2.png");
    go->setPosition(480.f, 0.f);
    readyLayer->addChild(go, 5);
    go->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::MoveTo::create(0.25f, engine::Vec2(0.f, 0.f)),
        engine::CallFunc::create([this] { playSound(*this, sound::kStart); }), engine::DelayTime::create(1.f),
        engine::Spawn::create(engine::MoveBy::create(0.35f, engine::Vec2(-400.f, 0.f)),
                              engine::ScaleTo::create(0.45f, 0.f), engine::FadeOut::create(0.25f)),
        engine::CallFunc::create([this] { readyOK(); })));

    addChild(readyLayer, 30);
    schedule(&testQiu::updateReady, 0.05f, 99, 0.f);  // 100 runs
}

void testQiu::updateReady(float dt) {
    if (!readyLayer) return;
    {
        const float x = 240.f + 200.f * random01();
        const float y = -50.f + 100.f * random01();
        const float s = 0.2f + 0.5f * random01();
        addStreak(readyLayer, engine::Sprite::create("newgameready/ready_4.png"), s, s, -680.f, 0.45f, 2, x, y);
    }
    if (engine::rt().random().randInt() % 100 < 30) {
        const float x = 240.f + 200.f * random01();
        const float y = -50.f + 100.f * random01();
        const float s = 0.2f + 0.5f * random01();
        engine::Sprite* streak = engine::Sprite::create("newgameready/ready_1.png");
        engine::Sprite* mirror = engine::Sprite::create("newgameready/ready_1.png");
        mirror->setFlippedX(true);
        mirror->setPosition(450.f, 35.f);
        streak->addChild(mirror);
        addStreak(readyLayer, streak, 1.f, s, -900.f, 1.3f, 2, x, y);
    }
    if (engine::rt().random().randInt() % 100 < 20) {
        const float x = 240.f + 200.f * random01();
        const float y = -50.f + 100.f * random01();
        const float s = 0.2f + 0.5f * random01();
        const int d = 5 + static_cast<int>(3.f * random01());
        engine::Sprite* star = engine::Sprite::create(engine::format("newgameready/ready_%d.png", d));
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 15.f)));
        addStreak(readyLayer, star, s + 0.5f, s + 0.5f, -680.f, 0.8f, 3, x, y);
    }
}

void testQiu::readyOK() {
    shotReady = 1;
    boardState.readyDone = 1;
    if (zulConst::getGate() == 0) {
        createTeach(-1);  // the item tutorial keeps the input blocked
    } else {
        readyOver();
        boardState.tutorialLevel = 0;
    }
}
