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

#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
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

// --- the steps of a contact (checkHitBallAttackAllBall) -------------------------

// Where a shot touched a ball: its bearing seen from the ball (turned with the
// board), the landing sector and the cell of that sector beside the ball.
struct Contact {
    qavSprite* hit = nullptr;
    float phi = 0.f;
    int sector = 0;
    float cellX = 0.f;
    float cellY = 0.f;
};

// The first grid ball, in board order, that is not popping and whose circle
// overlaps the shot's; null when the shot touches none.
qavSprite* firstContact(testQiu& board, qavSprite* shot) {
    const float layerY = board.boardLayer->getPositionY();
    for (qavSprite* b : board.gridBalls) {
        if (b->isDead()) continue;
        if (board.tools->circleCollsoin(shot->getPositionX(), shot->getPositionY(), shotRadius, b->boardX,
                                        b->boardY + layerY, ballRadius))
            return b;
    }
    return nullptr;
}

// An angle in degrees brought into 0..360.
float intoTurn(float degrees) {
    while (degrees >= 360.f) degrees -= 360.f;
    while (degrees < 0.f) degrees += 360.f;
    return degrees;
}

// Bearing and cell: the sector the shot came from and the cell on that side of
// the ball. The board's turn (the ball's picture is turned back by it) and the
// bearing are taken within one turn, so one orientation gives one landing
// however many turns the turntable has made.
Contact bearingAndCell(testQiu& board, qavSprite* shot, qavSprite* hit) {
    const float layerY = board.boardLayer->getPositionY();
    Contact c;
    c.hit = hit;
    const float rotation = -intoTurn(-hit->getRotation());
    float phi =
        board.tools->getPointAngle(shot->getPositionX(), shot->getPositionY(), hit->boardX, hit->boardY + layerY) +
        rotation + 180.f;
    while (phi >= 360.f) phi -= 360.f;
    while (phi <= 0.f) phi += 360.f;
    c.phi = phi;
    c.sector = board.getBallAngleIndex(static_cast<int>(phi));
    const double psi = (static_cast<double>(testQiu::landingAngles[c.sector]) - rotation) * kLandingPi / 180.0;
    c.cellX = static_cast<float>(hit->boardX + ballDiameter * std::cos(psi));
    c.cellY = static_cast<float>(hit->boardY + ballDiameter * std::sin(psi));
    return c;
}

// --- the board's lattice --------------------------------------------------------
//
// The cells of the level text: row r (0 at the top) at boardTop - D / 2 - r
// rows, its cells D apart from D / 2 (even rows) or D (odd rows), eleven to a
// row. Board-layer coordinates, so the scroll of the layer does not move it;
// the turntable carries it round the pivot by the board's angle (the cells of
// a turned board lie on the turned lattice, on every row and column).

struct LatticeCell {
    int row = 0;
    int col = 0;
    engine::Vec2 at;  // board-layer point
};

// A board point turned by `degrees` about the pivot, with the board's own turn.
engine::Vec2 turnedAboutPivot(testQiu& board, const engine::Vec2& p, float degrees) {
    if (degrees == 0.f) return p;
    const engine::Vec2 c = board.boardPivot;
    const float angle = board.tools->getPointAngle(c.x, c.y, p.x, p.y) + degrees + 180.f;
    const float radius = board.tools->getRectangle(p.x, p.y, c.x, c.y);
    return board.tools->getCircleAnglePoint(c.x, c.y, angle, radius);
}

float latticeTurn(testQiu& board) { return testQiuState::boardState.levelMode == 2 ? board.boardAngle : 0.f; }

// The centre of cell (row, col) on the board.
engine::Vec2 latticePoint(testQiu& board, int row, int col) {
    const float x = ((row % 2 != 0) ? ballDiameter : ballDiameter / 2.f) + static_cast<float>(col) * ballDiameter;
    const float y = testQiuState::boardState.boardTop - ballDiameter / 2.f - static_cast<float>(row) * rowHeight;
    return turnedAboutPivot(board, engine::Vec2(x, y), latticeTurn(board));
}

// The cell whose centre is nearest to board point p (row and column unbounded).
LatticeCell nearestLatticeCell(testQiu& board, const engine::Vec2& p) {
    const engine::Vec2 u = turnedAboutPivot(board, p, -latticeTurn(board));
    LatticeCell cell;
    cell.row =
        static_cast<int>(std::lround((testQiuState::boardState.boardTop - ballDiameter / 2.f - u.y) / rowHeight));
    const float x0 = (cell.row % 2 != 0) ? ballDiameter : ballDiameter / 2.f;
    cell.col = static_cast<int>(std::lround((u.x - x0) / ballDiameter));
    cell.at = latticePoint(board, cell.row, cell.col);
    return cell;
}

// A cell a ball may settle on: below the anchors and within the row's eleven
// cells; every cell of a turned turntable.
bool isBoardCell(const LatticeCell& cell) {
    if (testQiuState::boardState.levelMode == 2) return true;
    return cell.row >= 0 && cell.col >= 0 && cell.col < cellsPerRow;
}

// No ball that stays on the board sits on point p.
bool isFreePoint(testQiu& board, const engine::Vec2& p) {
    for (const qavSprite* b : board.gridBalls) {
        if (b->isDead()) continue;
        if (board.tools->getRectangle(b->boardX, b->boardY, p.x, p.y) < ballRadius) return false;
    }
    return true;
}

// Landing mend: the landing cell of the rule stays where it is a free cell of
// the lattice (within a quarter ball of a cell's centre: the rule's cells lie
// one diameter from the ball, the rows 38 apart). Where it is off the lattice
// (a shot coming up under an anchor straight above row 0) or taken (the shot
// touched two balls in one tick), the shot settles on the free lattice cell
// next to the ball it hit that is nearest to the shot.
void settleOnLattice(testQiu& board, qavSprite* shot, Contact& c) {
    const engine::Vec2 rule(c.cellX, c.cellY);
    const LatticeCell nearest = nearestLatticeCell(board, rule);
    if (isBoardCell(nearest) && rule.distance(nearest.at) <= ballDiameter / 4.f && isFreePoint(board, rule)) return;

    const engine::Vec2 shotAt = shot->getPosition() - board.boardLayer->getPosition();
    const engine::Vec2 hitAt(c.hit->boardX, c.hit->boardY);
    const LatticeCell home = nearestLatticeCell(board, hitAt);
    bool found = false;
    engine::Vec2 best;
    float bestDistance = 0.f;
    for (int row = home.row - 2; row <= home.row + 2; ++row) {
        for (int col = home.col - 2; col <= home.col + 2; ++col) {
            LatticeCell cell;
            cell.row = row;
            cell.col = col;
            cell.at = latticePoint(board, row, col);
            if (!isBoardCell(cell) || cell.at.distance(hitAt) > nearRange || !isFreePoint(board, cell.at)) continue;
            const float d = cell.at.distance(shotAt);
            if (!found || d < bestDistance) {
                found = true;
                best = cell.at;
                bestDistance = d;
            }
        }
    }
    if (!found) {
        engine::log("landing at (%.1f, %.1f): no free cell next to the ball hit; the ball stays there",
                    static_cast<double>(rule.x), static_cast<double>(rule.y));
        return;
    }
    engine::log("landing at (%.1f, %.1f) is off the lattice or taken; the ball settles at (%.1f, %.1f)",
                static_cast<double>(rule.x), static_cast<double>(rule.y), static_cast<double>(best.x),
                static_cast<double>(best.y));
    c.cellX = best.x;
    c.cellY = best.y;
}

// A fire shot burns its way through. True when the shot stops here.
bool burnThrough(testQiu& board, qavSprite* hit, const Contact& c) {
    bool stops = false;
    if (hit->BallType == kVortex) {
        // A vortex with hits left lets the fire through untouched.
        if (hit->vortexHits != 0) return false;
        hit->dead(1);
        board.createXuanwo(c.cellX, c.cellY, hit->getPositionX(), hit->getPositionY(), kFire);
        stops = true;
    } else if (hit->BallType == kHub) {
        stops = true;
    } else if (hit->BallType == kBomb) {
        board.createMagic(hit, 0);
    } else if (hit->BallType == kLightning) {
        board.createMagic(hit, 1);
    } else if (hit->BallType == kBigCell) {
        board.getSixBall(hit, hit->bigType != 0 ? kWalkBigPop : kWalkBigAnimalFree);
        stops = true;
    }
    if (!hit->isDead() && hit->BallType != kHub && hit->BallType != kAnchor && hit->BallType != kBigCell) hit->dead(1);
    board.checkOverAllBallDown();
    return stops;
}

// The turntable's spin impulse (degrees per tick, -6..6): how far from the
// pivot the shot's line passes.
float spinImpulse(const engine::Vec2& pivot, const qavSprite* shot) {
    const engine::Vec2 v = shot->shotVelocity;
    const float sx = shot->getPositionX();
    const float sy = shot->getPositionY();
    const float t = std::fabs(v.y) > 0.f ? std::fabs(sy - pivot.y) / std::fabs(v.y) : 0.f;
    float impulse = std::min(std::fabs(pivot.x - std::fabs(sx + v.x * t)) / 4.f, 60.f) / 10.f;
    if (pivot.y < sy) {
        if (sx - v.x * t < pivot.x) impulse = -impulse;
    } else {
        if (sx + v.x * t < pivot.x) impulse = -impulse;
        if (v.y < 0.f) impulse = -impulse;
    }
    return impulse;
}

// A colour-taker takes the shot's picture and kind; nothing is matched.
void takeShotColour(const qavSprite* shot, qavSprite* hit) {
    hit->setTextureRect(testQiu::ballRect(shot->BallType));
    hit->BallType = shot->BallType;
}

// A vortex swallows the shot; it shows the hits it has left, or pops.
void swallowShot(testQiu& board, qavSprite* shot, qavSprite* hit, const Contact& c) {
    testQiuState::boardState.comboCount = 0;
    board.stopMapMagic();
    board.createXuanwo(c.cellX, c.cellY, hit->getPositionX(), hit->getPositionY(), shot->BallType);
    if (hit->vortexHits > 0) hit->vortexHits -= 1;
    if (hit->vortexHits > 0) {
        hit->removeAllChildren();
        engine::Sprite* overlay =
            engine::Sprite::create(hit->vortexHits == 2 ? "pop/pop_xuanwo_1.png" : "pop/pop_xuanwo_2.png");
        overlay->setPosition(ballDiameter - 4.f, ballDiameter - 3.f);
        overlay->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 15.f)));
        overlay->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 0.9f))));
        if (hit->vortexHits == 1) {
            overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(0.25f), engine::DelayTime::create(1.5f), engine::FadeOut::create(0.25f))));
        }
        hit->addChild(overlay, 1, 10);
    } else {
        hit->dead(1);
    }
    board.checkOverAllBallDown();
}

// Landing, step 1: the landed ball and two rings around it are knocked.
void knockAround(testQiu& board, qavSprite* landed, int sector) {
    if (board.isRunMove(landed)) landed->runAction(board.getAction(sector, 8.f));
    for (qavSprite* ring : board.getSixBall(landed, kWalkKnockFirst).snapshot())
        board.getSixBall(ring, kWalkKnockSecond);
}

// Landing, step 2: bombs and lightning next to the landing go off. True when one did.
bool setOffBlastsNextTo(testQiu& board, qavSprite* landed) {
    bool blast = false;
    for (qavSprite* near : board.getSixBall(landed, kWalkNear).snapshot()) {
        if (near->BallType == kBomb) {
            board.createMagic(near, 0);
            blast = true;
        } else if (near->BallType == kLightning) {
            board.createMagic(near, 1);
            blast = true;
        }
    }
    return blast;
}

// Landing, step 5: a rainbow floods each colour through itself in turn. True
// when its passes popped 3 balls or more.
bool matchRainbow(testQiu& board, qavSprite* landed, const Contact& c) {
    board.getSixBall(landed, kWalkBigLanding);
    engine::log("check!!!");
    board.getSixBall(landed, kWalkSmokeClear);

    int total = 0;
    bool marked = false;
    int markedCountdown = 0;
    for (int colour = kColourFirst; colour <= kColourLast; ++colour) {
        landed->matchColour = colour;
        board.getSixBall(landed, kWalkColourRainbow);
        for (qavSprite* b : board.gridBalls) b->visitMark = 0;
        board.checkOverAllBall();
        if (landed->popCountdown > 0 && !marked) {
            marked = true;
            markedCountdown = landed->popCountdown;
        }
        // The rainbow joins the next colour afresh.
        landed->popped = 0;
        landed->popCountdown = 0;
        if (board.matchGroup.size() > 2) total += static_cast<int>(board.matchGroup.size());
        board.matchGroup.clear();
    }
    if (marked) landed->dead(markedCountdown);

    const int drops = board.checkOverAllBallDown();
    board.createMagicText(drops + total, c.cellX, c.cellY);
    landed->matchColour = kRainbow;
    return total >= 3;
}

// Landing, step 6: any other ball floods its own colour. True when its group popped.
bool matchOwnColour(testQiu& board, qavSprite* landed, const Contact& c) {
    board.getSixBall(landed, kWalkBigLanding);
    engine::log("check!!!");
    board.getSixBall(landed, kWalkSmokeClear);
    board.getSixBall(landed, kWalkColour);

    const bool popped = board.checkOverAllBall();
    const int size = static_cast<int>(board.matchGroup.size());
    if (!popped && testQiuState::boardState.bigHit) landed->dead(1);

    const int drops = board.checkOverAllBallDown();
    engine::log("over num = %d   %d", drops, size);
    board.createMagicText(drops + size, c.cellX, c.cellY);
    board.music->soundPlay(size < 3 ? sound::kBumped : sound::kPopped, false);
    return popped;
}

// Landing, step 7: no group of 3 popped. The combo ends unless something blew
// up or a big ball went; a low model-1 board lifts one row.
void missRules(testQiu& board, qavSprite* landed, bool blast) {
    auto& st = testQiuState::boardState;
    if (!blast && !st.bigHit) {
        st.comboCount = 0;
        board.stopMapMagic();
    }
    if (st.bigHit) {
        board.addHit();
        landed->dead(1);
    }
    if (st.levelMode != 2 && st.creepMode != 1 && board.getAllBalllastY() < moveUpLine)
        board.schedule(&testQiu::allBallMoveUp, 0.016f, 4, 0.f);
}

// The landing of a shot beside the ball it hit.
void landShot(testQiu& board, qavSprite* shot, Contact c, float impulse) {
    auto& st = testQiuState::boardState;
    settleOnLattice(board, shot, c);
    qavSprite* landed = board.createAllball(c.cellX, c.cellY, shot->BallType);
    engine::RefPtr<qavSprite> keepLanded(landed);
    landed->matchColour = shot->BallType;

    knockAround(board, landed, c.sector);
    const bool blast = setOffBlastsNextTo(board, landed);
    if (st.levelMode == 2) board.startRotationSprite(impulse, -impulse / 30.f);
    st.bigHit = 0;

    const bool popped =
        landed->BallType == kRainbow ? matchRainbow(board, landed, c) : matchOwnColour(board, landed, c);
    if (popped) {
        board.addHit();
    } else {
        missRules(board, landed, blast);
    }

    engine::log("now hitNum = %i", st.comboCount);
    board.reSetReadyBall();
}

// --- the pop countdown and the goal ------------------------------------------------

// A ball whose countdown has ended pops: points, burst, its own end, a freed animal.
void popBall(testQiu& board, qavSprite* ball) {
    auto& st = testQiuState::boardState;
    if (st.levelMode == 3) {
        st.topRowCount = board.getStarNum();
        if (board.goalLabel) board.goalLabel->setString(engine::format("%i", st.topRowCount));
    }
    ball->popped = 1;
    board.addScore(ball->scoreValue);
    if (ball->scoreValue != 0)
        board.tools->createNum(ball->scoreValue, ball->boardX, ball->boardY, 4, 0, board.boardLayer);

    engine::Sprite* burst =
        board.tools->createFrameSpriteFrame("popboom_%d.png", 5, ball->boardX, ball->boardY, 0.04f, false, 0.16f);
    burst->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    board.boardLayer->addChild(burst, 9);

    if (ball->BallType == kVortex) {
        ball->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.32f),
            engine::Spawn::create(engine::RotateBy::create(0.16f, 360.f), engine::ScaleTo::create(0.16f, 0.f)),
            engine::RemoveSelf::create()));
    } else {
        ball->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.16f, ballScale * 1.2f), engine::RemoveSelf::create()));
    }
    if (ball->holdsAnimal) board.animalOver(ball, ball->BallType);
    board.poppingBalls.pushBack(ball);
}

// Every popping ball counts down one tick; those reaching 0 pop.
void countDownPops(testQiu& board) {
    for (qavSprite* ball : board.gridBalls.snapshot()) {
        if (ball->popCountdown <= 0) continue;
        ball->popCountdown -= 1;
        if (ball->popCountdown == 0) popBall(board, ball);
    }
}

// In play the goal is asked; while finishing, the result shows once nothing
// falls and the score label has caught up.
void testGoal(testQiu& board) {
    auto& st = testQiuState::boardState;
    if (st.finishState == 0) {
        if (board.isFinish(st.levelMode)) board.setFinish(st.levelMode);
    } else if (st.finishState == 1) {
        if (board.fallingBalls.empty() && st.levelScore <= st.shownScore) {
            st.finishState = 2;
            board.showFinish();
        }
    }
}

}  // namespace

// --- the tick ---------------------------------------------------------------

void testQiu::update(float dt) {
    checkHitBall();
    checkHitBallAttackAllBall();
    moveBall(0.f);

    if (launcherLayer) {
        if (engine::Node* ring = launcherLayer->getChildByTag(10)) ring->setRotation(ring->getRotation() - 1.f);
        if (engine::Node* glow = launcherLayer->getChildByTag(11)) glow->setRotation(glow->getRotation() - 2.f);
    }

    updateScore();
    if (boardState.aimCooldown != 0) boardState.aimCooldown -= 1;

    if (boardState.shotsLeft == 0 && boardState.finishState == 0 && flyingShots.empty() && fallingBalls.empty() &&
        boardState.boardBuilt)
        boardState.finishState = 10;
    if (boardState.finishState >= 10 && boardState.finishState <= 50) {
        boardState.finishState += 1;
        if (boardState.finishState == 20) outOfShotsStep();
        if (isFinish(boardState.levelMode)) setFinish(boardState.levelMode);
    }
    checkLauncherReached();
}

// --- flight -----------------------------------------------------------------

void testQiu::checkHitBall() {
    std::vector<qavSprite*> gone;
    for (qavSprite* shot : flyingShots.snapshot()) {
        const float h = shot->getContentSize().width * shot->getScaleX() / 2.f;
        engine::Vec2& v = shot->shotVelocity;
        engine::Vec2 p = shot->getPosition();

        if (boardState.levelMode == 2 && p.y + h + v.y >= viewHeight) {
            // Top wall of the turntable: the pass over the shots ends here.
            for (int i = 0; i < 10; ++i) {
                if (p.y + h + v.y / 10.f > viewHeight) {
                    if (v.y > 0.f) v.y = -v.y;
                    if (shot->shotHeading <= 180.f) shot->shotHeading = 360.f - shot->shotHeading;
                }
                p = p + v / 10.f;
            }
            shot->setPosition(p);
            break;
        }
        if (p.x - h + v.x < 0.f) {
            for (int i = 0; i < 10; ++i) {
                if (p.x - h + v.x / 10.f < 0.f) {
                    if (v.x < 0.f) v.x = -v.x;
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

        if (shot->BallType == kFire && fireTrail) fireTrail->setPosition(p + v);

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
    if (angle >= 31 && angle <= 90) return 1;
    if (angle >= 91 && angle <= 150) return 2;
    if (angle >= 151 && angle <= 210) return 3;
    if (angle >= 211 && angle <= 270) return 4;
    if (angle >= 271 && angle <= 329) return 5;
    return 0;
}

bool testQiu::isRunMove(qavSprite* ball) {
    if (ball->BallType == kHub) return false;
    return boardState.levelMode != 2;
}

void testQiu::checkHitBallAttackAllBall() {
    std::vector<qavSprite*> doneShots;
    for (qavSprite* shot : flyingShots.snapshot()) {
        qavSprite* hit = firstContact(*this, shot);
        if (!hit) continue;
        // Keep the ball alive through the drop passes that may take it off the board.
        engine::RefPtr<qavSprite> keepHit(hit);
        engine::RefPtr<qavSprite> keepShot(shot);

        const Contact contact = bearingAndCell(*this, shot, hit);
        bool shotDone = false;
        if (shot->BallType == kFire) {
            shotDone = burnThrough(*this, hit, contact);
        } else {
            const float impulse = spinImpulse(boardPivot, shot);
            engine::log("roatcheck = %f", static_cast<double>(contact.phi));
            engine::log("roatIndex = %f", static_cast<double>(contact.sector));
            engine::log("roat = %f", static_cast<double>(hit->getRotation()));
            checkAllreCheck();
            if (hit->BallType == kColourTaker) {
                takeShotColour(shot, hit);
            } else if (hit->BallType == kVortex) {
                swallowShot(*this, shot, hit, contact);
            } else {
                landShot(*this, shot, contact, impulse);
            }
            shotDone = true;
        }
        if (shotDone) {
            shot->removeFromParent();
            doneShots.push_back(shot);
        }
    }

    countDownPops(*this);

    for (qavSprite* shot : doneShots) flyingShots.eraseObject(shot);
    for (qavSprite* ball : poppingBalls) gridBalls.eraseObject(ball);
    poppingBalls.clear();

    testGoal(*this);
}

// --- bombs and lightning ------------------------------------------------------

void testQiu::createMagic(qavSprite* ball, int kind) {
    engine::RefPtr<qavSprite> keep(ball);
    if (kind == 0) {
        engine::Sprite* boom =
            tools->createFrameSprite("pop/boom_%d.png", 7, ball->boardX, ball->boardY, 0.32f / 7.f, false, 0.16f);
        boardLayer->addChild(boom, 9);
        getSixBall(ball, kWalkBombBlast);
        music->soundPlay(sound::kBombBlast, false);
    } else {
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
        const float step = getAllBalllastY() > fastScrollLine ? 10.f * creepStep : creepStep;
        boardLayer->setPositionY(layerY - step);
        return;
    }
    // A cleared board without an anchor row has no top ball: nothing scrolls.
    if (gridBalls.empty()) return;
    const qavSprite* top = gridBalls.front();
    if (top->boardY + layerY - rowHeight / 2.f <= fastScrollLine) return;
    const float lowest = getAllBalllastY();
    if (lowest > scrollStopLine && flyingShots.empty()) {
        const float step = lowest > fastScrollLine ? rowHeight : rowHeight / 10.f;
        boardLayer->setPositionY(layerY - step);
    }
}
