// The board tick: shots in flight, their walls, the first ball each one
// touches and what that touch does (burn, take colour, vortex, landing), the
// pop countdown with its score, the scroll of the board and the out-of-shots
// countdown.
//
// Lists are never changed while they are walked: shots that leave or land and
// balls whose countdown ends are queued and taken out at the end of the tick.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/qavMusic.h"
#include "Classes/qavTools.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuConst.h"
#include "Classes/testQiuState.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

constexpr double kLandingPi = 3.1415925;



}  // namespace

// --- the tick ---------------------------------------------------------------

void testQiu::update(float dt) {
    // Shots move before contacts are tested, so a hit is judged at the new position. The scroll
    // comes last, so both passes see the layer height left by the previous tick.
    checkHitBall();
    checkHitBallAttackAllBall();
    moveBall(0.f);

    if (launcherLayer) {
        if (engine::Node* ring = launcherLayer->getChildByTag(10)) ring->setRotation(ring->getRotation() - 1.f);
        if (engine::Node* glow = launcherLayer->getChildByTag(11)) glow->setRotation(glow->getRotation() - 2.f);
    }

    updateScore();
    // Stops at zero, so a start value of 10 runs out after ten ticks.
    if (boardState.aimCooldown != 0) boardState.aimCooldown -= 1;

    // The countdown starts only once nothing is flying or falling any more, because the last shot
    // may still change the outcome.
    if (boardState.shotsLeft == 0 && boardState.finishState == 0 && flyingShots.empty() && fallingBalls.empty() && boardState.boardBuilt)
        boardState.finishState = 10;
    // Runs in the same tick that set 10, so the first tick ends at 11, the tenth reaches 20 and
    // calls outOfShotsStep() once. At 51 the range test fails and the count stays there.
    if (boardState.finishState >= 10 && boardState.finishState <= 50) {
        boardState.finishState += 1;
        if (boardState.finishState == 20) outOfShotsStep();
        // The contact pass tests the goal only in state 0, so a goal met during the countdown has
        // to be caught here.
        if (isFinish(boardState.levelMode)) setFinish(boardState.levelMode);
    }
    checkLauncherReached();
}

// --- flight -----------------------------------------------------------------

void testQiu::checkHitBall() {
    // Shots that leave the view are collected here and erased after the walk. Each shot moves by
    // its velocity once per tick; near a wall that step is split into ten parts so the bounce
    // happens close to the edge.
    std::vector<qavSprite*> gone;
    for (qavSprite* shot : flyingShots.snapshot()) {
        const float h = shot->getContentSize().width * shot->getScaleX() / 2.f;
        // A reference, so a sign flipped at a wall stays flipped for the following ticks.
        engine::Vec2& v = shot->shotVelocity;
        engine::Vec2 p = shot->getPosition();

        if (boardState.levelMode == 2 && p.y + h + v.y >= viewHeight) {
            // Top wall of the turntable: the pass over the shots ends here.
            for (int i = 0; i < 10; ++i) {
                if (p.y + h + v.y / 10.f > viewHeight) {
                    if (v.y > 0.f) v.y = -v.y;
                    // Mirrors the heading at a horizontal wall: 60 becomes 300. The test keeps a
                    // heading that already points down from being turned back in a later part
                    // step.
                    if (shot->shotHeading <= 180.f) shot->shotHeading = 360.f - shot->shotHeading;
                }
                p = p + v / 10.f;
            }
            shot->setPosition(p);
            break;
        }
        if (p.x - h + v.x < 0.f) {
            // With x 20, half width 15 and v.x -10, a full step would end past the wall. Five
            // parts bring x to 15, the sixth flips v.x to 10, and the last five parts carry x back
            // to 20.
            for (int i = 0; i < 10; ++i) {
                if (p.x - h + v.x / 10.f < 0.f) {
                    // Flips only a velocity that still points at the wall; otherwise a shot that
                    // is still over the edge in the next part step would be sent back into it.
                    if (v.x < 0.f) v.x = -v.x;
                    // Mirrors the heading at a vertical wall: 120 becomes 60, which no longer
                    // passes the test and so is mirrored once.
                    if (shot->shotHeading >= 90.f) shot->shotHeading = 180.f - shot->shotHeading;
                }
                p = p + v / 10.f;
            }
        } else if (p.x + h + v.x > viewWidth) {
            for (int i = 0; i < 10; ++i) {
                if (p.x + h + v.x / 10.f > viewWidth) {
                    if (v.x > 0.f) v.x = -v.x;
                    if (shot->shotHeading <= 90.f) shot->shotHeading = 180.f - shot->shotHeading;
                }
                p = p + v / 10.f;
            }
        } else {
            p = p + v;
        }
        shot->setPosition(p);

        // The trail is set one tick's travel ahead of the shot.
        if (shot->BallType == kFire && fireTrail) fireTrail->setPosition(p + v);

        // Side walls always bounce, so only the top and a margin of 100 below the view let a shot
        // out. A fire shot never reaches the landing code that calls reSetReadyBall(), so the call
        // is made here.
        if (p.y > viewHeight || p.y < -100.f) {
            if (shot->BallType == kFire) reSetReadyBall();
            shot->removeFromParent();
            gone.push_back(shot);
        }
    }
    for (qavSprite* shot : gone) flyingShots.eraseObject(shot);
}

// --- contacts, landings, pop countdown ---------------------------------------

int testQiu::getBallAngleIndex(int angle) {
    // Splits the circle into six sectors of about 60 degrees centred on 0, 60, 120, 180, 240 and
    // 300. For example 75 gives 1, while 345 and 20 both fall through to 0; 360 also gives 0.
    if (angle >= 31 && angle <= 90) return 1;
    if (angle >= 91 && angle <= 150) return 2;
    if (angle >= 151 && angle <= 210) return 3;
    if (angle >= 211 && angle <= 270) return 4;
    if (angle >= 271 && angle <= 329) return 5;
    return 0;
}

// Decides whether a ball may play the knock animation: the hub never does, and no ball does in
// mode 2, where the board turns.
bool testQiu::isRunMove(qavSprite* ball) {
    if (ball->BallType == kHub) return false;
    return boardState.levelMode != 2;
}

// Finds the first live ball each shot overlaps and handles the contact by case: fire, colour
// taker, vortex, or a normal landing with matching and drops. Special cases leave with continue,
// so only a landing reaches the combo code. Afterwards the pop countdowns run, queued shots and
// balls are erased, and the goal is tested on the updated lists.
void testQiu::checkHitBallAttackAllBall() {
    // Balls store their position in board layer coordinates while shots use view coordinates;
    // adding this height to a ball's y makes the two comparable.
    const float layerY = boardLayer->getPositionY();
    std::vector<qavSprite*> doneShots;

    for (qavSprite* shot : flyingShots.snapshot()) {
        qavSprite* hit = nullptr;
        for (qavSprite* b : gridBalls) {
            // A dying ball stays in the list until its countdown ends, but it no longer stops
            // shots.
            if (b->isDead()) continue;
            if (tools->circleCollsoin(shot->getPositionX(), shot->getPositionY(), shotRadius, b->boardX,
                                      b->boardY + layerY, ballRadius)) {
                // The first overlap in list order wins, which need not be the nearest ball.
                hit = b;
                break;
            }
        }
        if (!hit) continue;
        // Keep the ball alive through the drop passes that may take it off the board.
        engine::RefPtr<qavSprite> keepHit(hit);
        // The shot is still read after removeFromParent(), so it is held until this pass is done
        // with it.
        engine::RefPtr<qavSprite> keepShot(shot);

        // Bearing of the shot seen from the ball, turned with the board.
        float phi = tools->getPointAngle(shot->getPositionX(), shot->getPositionY(), hit->boardX,
                                         hit->boardY + layerY) +
                    hit->getRotation() + 180.f;
        // Brings the bearing into the range above 0 up to 360: 400 becomes 40, and exactly 360
        // becomes 0 and then 360 again, which is sector 0 either way.
        if (phi >= 360.f) phi -= 360.f;
        if (phi <= 0.f) phi += 360.f;
        const int sector = getBallAngleIndex(static_cast<int>(phi));
        // The bearing was turned into the ball's own frame by adding its rotation; subtracting it
        // turns the sector's angle back. An entry of 60 with a rotation of 20 points at 40
        // degrees, and the new cell lies one ball diameter that way.
        const double psi = (static_cast<double>(landingAngles[sector]) - hit->getRotation()) * kLandingPi / 180.0;
        const float cellX = static_cast<float>(hit->boardX + ballDiameter * std::cos(psi));
        const float cellY = static_cast<float>(hit->boardY + ballDiameter * std::sin(psi));

        if (shot->BallType == kFire) {
            // The fire shot burns its way through.
            bool passes = false;
            if (hit->BallType == kVortex) {
                // Only a vortex without hits left is destroyed, and it uses up the fire shot.
                if (hit->vortexHits == 0) {
                    hit->dead(1);
                    createXuanwo(cellX, cellY, hit->getPositionX(), hit->getPositionY(), kFire);
                    shot->removeFromParent();
                    doneShots.push_back(shot);
                } else {
                    passes = true;  // a vortex with hits left lets the fire through untouched
                }
            } else if (hit->BallType == kHub) {
                // The hub stops the fire but is not burnt; it is also left out of the kill below.
                shot->removeFromParent();
                doneShots.push_back(shot);
            } else if (hit->BallType == kBomb) {
                // Bombs and lightning go off, yet the fire shot is not removed and flies on.
                createMagic(hit, 0);
            } else if (hit->BallType == kLightning) {
                createMagic(hit, 1);
            } else if (hit->BallType == kBigCell) {
                getSixBall(hit, hit->bigType != 0 ? kWalkBigPop : kWalkBigAnimalFree);
                shot->removeFromParent();
                doneShots.push_back(shot);
            }
            if (!passes) {
                // A blast started above may already have killed the ball, so it is not killed
                // twice. Hub, anchor and big cells are not burnt here.
                if (!hit->isDead() && hit->BallType != kHub && hit->BallType != kAnchor &&
                    hit->BallType != kBigCell)
                    hit->dead(1);
                checkOverAllBallDown();
            }
            // Fire never lands, so it skips matching and leaves the combo as it is.
            continue;
        }

        // Spin impulse for the turntable: how far from the pivot the shot passed.
        float impulse = 0.f;
        {
            const engine::Vec2 pivot = boardPivot;
            const engine::Vec2 v = shot->shotVelocity;
            const float sx = shot->getPositionX();
            const float sy = shot->getPositionY();
            // Ticks the shot needs to cover its height difference to the pivot; a level shot gives
            // 0 instead of a division by zero.
            const float t = std::fabs(v.y) > 0.f ? std::fabs(sy - pivot.y) / std::fabs(v.y) : 0.f;
            // Scales the sideways miss distance to 0 to 6: a miss of 120 gives 30 and then 3.0,
            // while 400 gives 100, is capped at 60 and ends as 6.0.
            impulse = std::min(std::fabs(pivot.x - std::fabs(sx + v.x * t)) / 4.f, 60.f) / 10.f;
            // Sets the turning direction from the side on which the shot passes the pivot, with
            // separate rules for shots above and below it. Only mode 2 uses the result.
            if (pivot.y < sy) {
                if (sx - v.x * t < pivot.x) impulse = -impulse;
            } else {
                if (sx + v.x * t < pivot.x) impulse = -impulse;
                if (v.y < 0.f) impulse = -impulse;
            }
        }

        engine::log("roatcheck = %f", static_cast<double>(phi));
        engine::log("roatIndex = %f", static_cast<double>(sector));
        engine::log("roat = %f", static_cast<double>(hit->getRotation()));
        checkAllreCheck();

        if (hit->BallType == kColourTaker) {
            // The ball on the board takes over the shot's picture and type in place. No ball is
            // added, and no matching or drop check follows.
            hit->setTextureRect(ballRect(shot->BallType));
            hit->BallType = shot->BallType;
            shot->removeFromParent();
            doneShots.push_back(shot);
            continue;
        }

        if (hit->BallType == kVortex) {
            boardState.comboCount = 0;
            stopMapMagic();
            createXuanwo(cellX, cellY, hit->getPositionX(), hit->getPositionY(), shot->BallType);
            shot->removeFromParent();
            doneShots.push_back(shot);
            // A vortex with 3 hits goes to 2 and gets the first overlay, then to 1 with the
            // second, blinking one; the next hit brings it to 0 and kills it. One that was already
            // at 0 dies at once.
            if (hit->vortexHits > 0) hit->vortexHits -= 1;
            if (hit->vortexHits > 0) {
                // The previous overlay has to go first, or overlays would pile up with each hit.
                hit->removeAllChildren();
                engine::Sprite* overlay =
                    engine::Sprite::create(hit->vortexHits == 2 ? "pop/pop_xuanwo_1.png" : "pop/pop_xuanwo_2.png");
                overlay->setPosition(ballDiameter - 4.f, ballDiameter - 3.f);
                overlay->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 15.f)));
                overlay->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 0.9f))));
                if (hit->vortexHits == 1) {
                    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        engine::FadeIn::create(0.25f), engine::DelayTime::create(1.5f),
                        engine::FadeOut::create(0.25f))));
                }
                hit->addChild(overlay, 1, 10);
            } else {
                hit->dead(1);
            }
            checkOverAllBallDown();
            continue;
        }

        // --- the landing ---
        qavSprite* landed = createAllball(cellX, cellY, shot->BallType);
        // The drop pass may take the landed ball off the board, but it is still read and marked
        // after that.
        engine::RefPtr<qavSprite> keepLanded(landed);
        landed->matchColour = shot->BallType;

        // Knock the landed ball and two rings around it.
        if (isRunMove(landed)) landed->runAction(getAction(sector, 8.f));
        // The outer ring is walked as a copy, so the nested getSixBall() calls cannot disturb the
        // loop.
        for (qavSprite* ring : getSixBall(landed, kWalkKnockFirst).snapshot()) getSixBall(ring, kWalkKnockSecond);

        // Bombs and lightning next to the landing go off.
        bool blast = false;
        for (qavSprite* near : getSixBall(landed, kWalkNear).snapshot()) {
            if (near->BallType == kBomb) {
                // createMagic() itself calls getSixBall(), which is why this loop also walks a
                // copy. The blast flag later saves the combo on a miss.
                createMagic(near, 0);
                blast = true;
            } else if (near->BallType == kLightning) {
                createMagic(near, 1);
                blast = true;
            }
        }

        // The second value is minus a thirtieth of the first: an impulse of 3.0 is passed with
        // -0.1.
        if (boardState.levelMode == 2) startRotationSprite(impulse, -impulse / 30.f);
        // Cleared before the walks below, so the later tests see only big balls popped by this
        // landing.
        boardState.bigHit = 0;

        bool popped = false;
        if (landed->BallType == kRainbow) {
            getSixBall(landed, kWalkBigLanding);
            engine::log("check!!!");
            getSixBall(landed, kWalkSmokeClear);

            // Flood every colour through the rainbow in turn.
            int total = 0;
            bool marked = false;
            int markedCountdown = 0;
            for (int c = 0; c < 5; ++c) {
                // The landed rainbow poses as each colour from 0 to 4, so one landing can pop
                // groups of several colours.
                landed->matchColour = c;
                getSixBall(landed, kWalkColourRainbow);
                // Marks left by one colour's walk would otherwise carry over into the next.
                for (qavSprite* b : gridBalls) b->visitMark = 0;
                checkOverAllBall();
                // Remembers the first countdown the rainbow is given. It is wiped below so that
                // the ball counts as alive for the next colour, and dead() is called once after
                // the loop.
                if (landed->popCountdown > 0 && !marked) {
                    marked = true;
                    markedCountdown = landed->popCountdown;
                }
                landed->popped = 0;
                landed->popCountdown = 0;
                // Only groups of three or more count: sizes 3, 2 and 4 add up to 7.
                if (matchGroup.size() > 2) total += static_cast<int>(matchGroup.size());
                matchGroup.clear();
            }
            if (marked) landed->dead(markedCountdown);

            const int drops = checkOverAllBallDown();
            createMagicText(drops + total, cellX, cellY);
            landed->matchColour = kRainbow;
            popped = total >= 3;
        } else {
            getSixBall(landed, kWalkBigLanding);
            engine::log("check!!!");
            getSixBall(landed, kWalkSmokeClear);
            getSixBall(landed, kWalkColour);

            popped = checkOverAllBall();
            const int size = static_cast<int>(matchGroup.size());
            // Without a match, a popped big ball still takes the landed ball with it. This comes
            // before the drop check, so the check already sees it as dying.
            if (!popped && boardState.bigHit) landed->dead(1);

            const int drops = checkOverAllBallDown();
            engine::log("over num = %d   %d", drops, size);
            createMagicText(drops + size, cellX, cellY);
            music->soundPlay(size < 3 ? sound::kBumped : sound::kPopped, false);
        }

        if (popped) {
            addHit();
        } else {
            // A miss: the combo ends unless something blew up or a big ball went.
            if (!blast && !boardState.bigHit) {
                // A blast without a match keeps the combo at its value; it neither raises nor ends
                // it.
                boardState.comboCount = 0;
                stopMapMagic();
            }
            // A big ball counts as a hit even without a colour match. The normal branch has
            // already killed the landed ball, but the rainbow branch has not done so for this
            // reason.
            if (boardState.bigHit) {
                addHit();
                landed->dead(1);
            }
            if (boardState.levelMode != 2 && boardState.creepMode != 1 && getAllBalllastY() < moveUpLine)
                schedule(&testQiu::allBallMoveUp, 0.016f, 4, 0.f);
        }

        engine::log("now hitNum = %i", boardState.comboCount);
        reSetReadyBall();
        shot->removeFromParent();
        doneShots.push_back(shot);
    }

    // Pop countdown of every popping ball.
    for (qavSprite* ball : gridBalls.snapshot()) {
        // Runs after the contacts, so a countdown of 1 set above ends in this same tick, and one
        // of 5 ends four ticks later. Zero means not popping and is skipped.
        if (ball->popCountdown <= 0) continue;
        ball->popCountdown -= 1;
        if (ball->popCountdown != 0) continue;

        if (boardState.levelMode == 3) {
            boardState.topRowCount = getStarNum();
            if (goalLabel) goalLabel->setString(engine::format("%i", boardState.topRowCount));
        }
        ball->popped = 1;
        addScore(ball->scoreValue);
        // Score number and burst use layer coordinates and the board layer, so they scroll along
        // with the board.
        if (ball->scoreValue != 0) tools->createNum(ball->scoreValue, ball->boardX, ball->boardY, 4, 0, boardLayer);

        engine::Sprite* burst =
            tools->createFrameSpriteFrame("popboom_%d.png", 5, ball->boardX, ball->boardY, 0.04f, false, 0.16f);
        burst->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        boardLayer->addChild(burst, 9);

        if (ball->BallType == kVortex) {
            // A vortex waits 0.32 seconds and then spins away in 0.16; other balls need only the
            // 0.16.
            ball->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.32f),
                engine::Spawn::create(engine::RotateBy::create(0.16f, 360.f), engine::ScaleTo::create(0.16f, 0.f)),
                engine::RemoveSelf::create()));
        } else {
            ball->runAction(engine::Sequence::create(engine::ScaleTo::create(0.16f, 0.545f * 1.2f),
                                                     engine::RemoveSelf::create()));
        }
        if (ball->holdsAnimal) animalOver(ball, ball->BallType);
        // Erasing the ball from gridBalls ends its part in the game at once, while its node stays
        // on screen until RemoveSelf ends the action.
        poppingBalls.pushBack(ball);
    }

    for (qavSprite* shot : doneShots) flyingShots.eraseObject(shot);
    for (qavSprite* ball : poppingBalls) gridBalls.eraseObject(ball);
    poppingBalls.clear();

    if (boardState.finishState == 0) {
        if (isFinish(boardState.levelMode)) setFinish(boardState.levelMode);
    } else if (boardState.finishState == 1) {
        // The result waits until the falling balls are gone and the shown score has caught up.
        // Moving to state 2 makes sure showFinish() is called once.
        if (fallingBalls.empty() && boardState.levelScore <= boardState.shownScore) {
            boardState.finishState = 2;
            showFinish();
        }
    }
}

// --- bombs and lightning ------------------------------------------------------

void testQiu::createMagic(qavSprite* ball, int kind) {
    // The blast walk may kill the ball that set it off, and its position is needed until the end.
    engine::RefPtr<qavSprite> keep(ball);
    if (kind == 0) {
        engine::Sprite* boom =
            tools->createFrameSprite("pop/boom_%d.png", 7, ball->boardX, ball->boardY, 0.32f / 7.f, false, 0.16f);
        boardLayer->addChild(boom, 9);
        getSixBall(ball, kWalkBombBlast);
        music->soundPlay(sound::kBombBlast, false);
    } else {
        // The strike is centred at x 240 whatever the ball's column, and only its height follows
        // the ball. Dividing 0.32 by the number of pictures makes both effects last equally long.
        engine::Sprite* strike =
            tools->createFrameSprite("magic/shandian_%d.png", 6, 240.f, ball->boardY, 0.32f / 6.f, false, 0.16f);
        boardLayer->addChild(strike, 9);
        getSixBall(ball, kWalkLightningRow);
        music->soundPlay(sound::kLightning, false);
    }
}

// --- scroll -------------------------------------------------------------------

void testQiu::moveBall(float dt) {
    if (boardState.levelMode == 2) return;
    const float layerY = boardLayer->getPositionY();
    if (boardState.creepMode == 1) {
        // A creeping board sinks every tick, ten times faster while its lowest ball is above
        // fastScrollLine, and ignores the scroll rules below.
        const float step = getAllBalllastY() > fastScrollLine ? 10.f * creepStep : creepStep;
        boardLayer->setPositionY(layerY - step);
        return;
    }
    // A cleared board without an anchor row has no top ball: nothing scrolls.
    if (gridBalls.empty()) return;
    const qavSprite* top = gridBalls.front();
    // Once the lower edge of the top row has come down to fastScrollLine there is nothing left to
    // bring in.
    if (top->boardY + layerY - rowHeight / 2.f <= fastScrollLine) return;
    const float lowest = getAllBalllastY();
    // Scrolling waits for flying shots. It moves a whole row per tick while the lowest ball is far
    // up, then a tenth of a row, which is ten ticks per row.
    if (lowest > scrollStopLine && flyingShots.empty()) {
        const float step = lowest > fastScrollLine ? rowHeight : rowHeight / 10.f;
        boardLayer->setPositionY(layerY - step);
    }
}
