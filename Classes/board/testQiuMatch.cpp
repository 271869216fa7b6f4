// Who touches whom on the board, and what follows from it: the colour flood
// and the popping of a matched group, the drop of every ball no longer held
// up, the win drop, the combo step, the one-row lift after a miss and the end
// animations of rescued animals.
//
// The board keeps no grid. Two balls are neighbours when their centres lie
// within 1.5 ball diameters (65.4), which takes the six cells around a ball
// and nothing of the second ring (75.5 and more); a bomb reaches 2.2
// diameters. Positions are the balls' resting places on the board layer
// (boardX, boardY), so a ball shaking from a knock keeps its neighbours.
//
// A ball is made to pop by giving it a pop countdown (qavSprite::dead);
// balls counting down hold nothing up and join no match. Lists are never
// changed while they are walked: the drop passes queue what they release
// and take it out of gridBalls at the end of the pass.
//
// What each kind of ball does:
//   colour 0-4         joins floods of its colour; groups of 3 or more pop; falls when released
//   rainbow (5)        joins every colour's flood; as a shot it floods each colour in turn
//   anchor (6)         a root that holds balls up; never matched, blasted, burned or dropped
//   lightning (7)      set off by a landing next to it, fire, a bomb blast or its release:
//                      strikes its whole row (other lightning balls are only marked)
//   colour-taker (8)   takes the colour of the shot that hits it
//   big ball (9)       centre (bigType 91-96) and ring (1-6); the centre is a root, no cell
//                      ever drops; popped by its ring's colour, bombs, rainbows, fire,
//                      lightning rows and blasts; recoloured by any other colour;
//                      bigType 96 is neither popped nor recoloured
//   big-animal holder  (9, bigType 0, holderKind 1/2) freed by a blast, strike or fire within
//                      2.2 diameters of a cell of kind 9, or by its release
//   bomb (13)          blasts everything within 2.2 diameters but anchors, hubs and kind 9,
//                      chaining other bombs and lightning balls
//   14                 an ordinary ball that never matches
//   hub (26)           a root of the turntable
//   vortex (27)        swallows shots; blasts and fire pop it like an ordinary ball
//   animals            colour balls holding an animal match by colour; the small animal
//                      (28) and animals 30, 31 never match and leave through animalOver
//   smoke              left out of floods until uncovered; still holds and is held
//   minus-five         costs 5 shots (not below 0) only when it pops in a matched group
#include <cmath>
#include <string>
#include <vector>

#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"
#include "engine/EditorFile.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

bool popping(const qavSprite* b) { return b->popCountdown > 0; }

bool isRoot(const qavSprite* b) { return b->BallType == kAnchor || b->BallType == kHub || b->bigType > 89; }

// A coloured big-ball centre that can be popped or recoloured (not the special 96).
bool isLiveBigCentre(const qavSprite* b) { return b->bigType > 89 && b->bigType != 96; }

// Kinds a blast or strike never marks.
bool blastProof(const qavSprite* b) { return b->BallType == kBigCell || b->BallType == kAnchor || b->BallType == kHub; }

float randomFraction() { return engine::rt().random().rand01(); }

// The push-off of a released ball: r1 (the horizontal part) is drawn first.
engine::Vec2 drawPushOff() {
    const float r1 = randomFraction();
    const float r2 = randomFraction();
    return testQiu::pushOff(r1, r2);
}

// The minus-five mark on a ball that falls into the buckets.
void addMinusFivePicture(qavSprite* ball) {
    engine::Sprite* mark = testQiu::pictureRect(testQiuConst::ballSheet, testQiu::ballRect(minusFiveCell));
    mark->setPosition(ballDiameter - 4.f, ballDiameter - 2.f);
    ball->addChild(mark, 1);
}

// The short pulse of a count label that changed.
void pulse(engine::Node* label) {
    label->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.2f), engine::ScaleTo::create(0.05f, 1.f)));
}

}  // namespace

// --- neighbourhood --------------------------------------------------------------------
//
// getSixBall(q, mode) walks the board as it stands when the walk starts (the
// balls of gridBalls in order, q itself included); each walk below is one mode.

namespace {

using Balls = std::vector<qavSprite*>;

// b lies within `range` of a (centre distance at most range, board positions).
bool within(testQiu& board, const qavSprite* a, const qavSprite* b, float range) {
    return board.tools->getPointCircleIn(b->boardX, b->boardY, a->boardX, a->boardY, range);
}

// kWalkNear: every ball near q, q included.
engine::RefList<qavSprite> walkNear(testQiu& board, qavSprite* q, const Balls& balls) {
    engine::RefList<qavSprite> result;
    for (qavSprite* b : balls)
        if (within(board, q, b, nearRange)) result.pushBack(b);
    return result;
}

// kWalkColour / kWalkColourRainbow: the colour flood of q's matchColour into
// matchGroup, depth first: each ball that joins is flooded from at once,
// before the scan of the ball it was found from goes on. A rainbow flood lets
// popping rainbows join.
void walkColourFlood(testQiu& board, qavSprite* q, bool rainbowShot, const Balls& balls) {
    const int colour = q->matchColour;
    struct Step {
        qavSprite* from;
        size_t next;
    };
    std::vector<Step> stack{{q, 0}};
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next >= balls.size()) {
            stack.pop_back();
            continue;
        }
        qavSprite* from = top.from;
        qavSprite* b = balls[top.next++];
        if (b->visitMark || !within(board, from, b, nearRange)) continue;
        b->visitMark = 1;
        const bool sameColour = b->BallType == colour || b->BallType == kRainbow ||
                                (b->holdsAnimal && b->BallType - kAnimalPicture == colour);
        const bool free = !popping(b) || (rainbowShot && b->BallType == kRainbow);
        if (!sameColour || !free || b->smokeCover == 1) continue;
        board.matchGroup.pushBack(b);
        b->matchColour = colour;
        if (rainbowShot) engine::log("in!!! %d", b->matchColour);
        stack.push_back({b, 0});
    }
}

// kWalkAnchor: the hold flood from a root; only balls that are not popping carry it on.
void walkAnchorFlood(testQiu& board, qavSprite* q, const Balls& balls) {
    std::vector<qavSprite*> stack{q};
    while (!stack.empty()) {
        qavSprite* from = stack.back();
        stack.pop_back();
        for (qavSprite* b : balls) {
            if (b->anchorMark || popping(b) || !within(board, from, b, nearRange)) continue;
            b->anchorMark = 1;
            stack.push_back(b);
        }
    }
}

// kWalkKnockFirst / kWalkKnockSecond: the balls near q are knocked `distance`
// units away from it; the first ring is collected.
engine::RefList<qavSprite> walkKnock(testQiu& board, qavSprite* q, float distance, bool collect, const Balls& balls) {
    engine::RefList<qavSprite> result;
    for (qavSprite* b : balls) {
        if (b->shakeMark || popping(b) || !within(board, q, b, nearRange)) continue;
        b->shakeMark = 1;
        const int t = static_cast<int>(board.tools->getPointAngle(q->boardX, q->boardY, b->boardX, b->boardY));
        const int direction = board.getBallAngleIndex(t + 180);
        if (board.isRunMove(b)) {
            b->runAction(board.getAction(direction, distance));
            if (collect) result.pushBack(b);
        }
    }
    return result;
}

// kWalkLightningRow: a lightning strike takes q's whole row, at any distance.
void walkLightningRow(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls) {
        if (!(std::fabs(q->boardY - b->boardY) < halfRow)) continue;
        if (b->BallType == kBomb && !popping(b)) {
            b->dead(1);
            board.createMagic(b, 0);
        }
        if (b->bigType != 0) board.getSixBall(b, kWalkBigPop);
        if (b->BallType == kBigCell) board.getSixBall(b, kWalkBigAnimalFree);
        if (!blastProof(b) && !popping(b)) b->dead(1);
    }
}

// kWalkBombBlast: a bomb blast marks everything in range but the blast-proof
// kinds, chaining bombs and lightning, freeing big animals, popping big balls.
void walkBombBlast(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls) {
        if (!within(board, q, b, blastRange)) continue;
        if (b->BallType == kBomb && !popping(b)) {
            b->dead(1);
            board.createMagic(b, 0);
        } else if (b->BallType == kLightning && !popping(b)) {
            b->dead(1);
            board.createMagic(b, 1);
        }
        if (b->BallType == kBigCell) board.getSixBall(b, kWalkBigAnimalFree);
        if (!blastProof(b) && !popping(b)) b->dead(1);
        if (b->bigType != 0) board.getSixBall(b, kWalkBigPop);
    }
}

// kWalkBigLanding: a landed shot q next to big balls, with the shot's colour m.
void walkBigLanding(testQiu& board, qavSprite* q, const Balls& balls) {
    const int m = q->matchColour;
    for (qavSprite* b : balls) {
        if (b->bigType == 0 || !within(board, q, b, nearRange)) continue;
        engine::log("big Type  = %i   %i", b->bigType, m);
        if (m == kBomb) {
            board.getSixBall(b, kWalkBigPop);
            boardState.bigHit = 1;
        } else if (m == kRainbow) {
            board.getSixBall(b, kWalkBigPop);
            q->dead(1);
            boardState.bigHit = 1;
        } else if (b->bigType == m + 1) {
            engine::log("big Over1!");
            board.getSixBall(b, kWalkBigPop);
            boardState.bigHit = 1;
            break;
        } else {
            b->matchColour = m;
            engine::log("big check1!");
            board.getSixBall(b, kWalkBigRecolour);
            break;
        }
    }
}

// kWalkBigPop: the big ball whose centre is near q pops with its ring; the
// ghost then flies to the lowest big ball left.
void walkBigPop(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls) {
        if (!isLiveBigCentre(b) || b->popped || !within(board, q, b, nearRange)) continue;
        if (boardState.levelMode == 4) {
            boardState.bigPopped += 1;
            if (board.goalLabel) board.goalLabel->setString(engine::format("%i", boardState.bigPopped));
        }
        engine::log("big Over2!");
        const engine::Vec2 layer = board.boardLayer->getPosition();
        engine::Sprite* puff = board.createWus(&board, b->boardX + layer.x, b->boardY + layer.y);
        if (puff) {
            puff->setScale(2.f);
            board.addChild(puff, 18);
        }
        board.getSixBall(b, kWalkBigRingPop);
        b->dead(1);
        const engine::Vec2 next = board.getBigPopPoint();
        engine::log("overPoint = %f,  %f", static_cast<double>(next.x), static_cast<double>(next.y));
        if (next.y == decor::kNoBigBall) {
            engine::log("game over!!!");
        } else {
            board.createXiaogui(b->boardX, b->boardY + 30.f, next.x, next.y + 30.f);
        }
    }
}

// kWalkBigRecolour: the big ball near q takes q's colour; its ring follows.
void walkBigRecolour(testQiu& board, qavSprite* q, const Balls& balls) {
    const int m = q->matchColour;
    for (qavSprite* b : balls) {
        if (!isLiveBigCentre(b) || !within(board, q, b, nearRange)) continue;
        b->removeAllChildren();
        b->addChild(testQiu::bigBallPicture(m, true), 1);
        b->bigType = m % 10 + 91;
        engine::log("big check3 %i", b->bigType);
        board.getSixBall(b, kWalkBigRingColour);
    }
}

// kWalkBigRingColour: the ring takes its centre's colour.
void walkBigRingColour(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls)
        if (b->BallType == kBigCell && b->bigType < 90 && within(board, q, b, nearRange)) b->bigType = q->bigType % 90;
}

// kWalkBigRingPop: the ring of a popped big ball pops with it.
void walkBigRingPop(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls)
        if (b->BallType == kBigCell && within(board, q, b, nearRange)) b->dead(1);
}

// kWalkSmokeClear: the smoke next to q clears.
void walkSmokeClear(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls) {
        if (b->smokeCover == 0 || !within(board, q, b, nearRange)) continue;
        b->smokeCover = 0;
        b->removeChildByTag(9);
        b->removeChildByTag(10);
        board.createWu(b->boardX, b->boardY);
        engine::log("a = %d,%d", static_cast<int>(b->boardX), static_cast<int>(b->boardY));
    }
}

// kWalkBigAnimalFree: a blast frees the first big animal within its reach.
void walkBigAnimalFree(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls) {
        if (!within(board, q, b, blastRange)) continue;
        engine::log("CHECK BIG ANIMAL OVER!  %i ", b->holderKind);
        if (b->holderKind == 0) continue;
        b->dead(1);
        board.getSixBall(b, kWalkBigAnimalCells);
        break;
    }
}

// kWalkBigAnimalCells: the cells of a freed big animal pop.
void walkBigAnimalCells(testQiu& board, qavSprite* q, const Balls& balls) {
    for (qavSprite* b : balls)
        if (b->BallType == kBigCell && within(board, q, b, blastRange)) b->dead(1);
}

}  // namespace

engine::RefList<qavSprite> testQiu::getSixBall(qavSprite* ball, int mode) {
    engine::RefList<qavSprite> result;
    if (!ball) return result;
    engine::RefPtr<qavSprite> keepQ(ball);
    // The board as it stands now; nothing below takes a ball off gridBalls.
    const Balls balls = gridBalls.snapshot();

    switch (mode) {
        case kWalkNear: return walkNear(*this, ball, balls);
        case kWalkColour:
            walkColourFlood(*this, ball, false, balls);
            result = matchGroup;
            return result;
        case kWalkColourRainbow: walkColourFlood(*this, ball, true, balls); break;
        case kWalkAnchor: walkAnchorFlood(*this, ball, balls); break;
        case kWalkKnockFirst: return walkKnock(*this, ball, 4.f, true, balls);
        case kWalkKnockSecond: walkKnock(*this, ball, 2.f, false, balls); break;
        case kWalkLightningRow: walkLightningRow(*this, ball, balls); break;
        case kWalkBombBlast: walkBombBlast(*this, ball, balls); break;
        case kWalkBigLanding: walkBigLanding(*this, ball, balls); break;
        case kWalkBigPop: walkBigPop(*this, ball, balls); break;
        case kWalkBigRecolour: walkBigRecolour(*this, ball, balls); break;
        case kWalkBigRingColour: walkBigRingColour(*this, ball, balls); break;
        case kWalkBigRingPop: walkBigRingPop(*this, ball, balls); break;
        case kWalkSmokeClear: walkSmokeClear(*this, ball, balls); break;
        case kWalkBigAnimalFree: walkBigAnimalFree(*this, ball, balls); break;
        case kWalkBigAnimalCells: walkBigAnimalCells(*this, ball, balls); break;
        default: break;
    }
    return result;
}

// --- matching ----------------------------------------------------------------------------

bool testQiu::checkOverAllBall() {
    if (matchGroup.size() < 3) return false;
    const std::vector<qavSprite*> group = matchGroup.snapshot();
    for (size_t i = 0; i < group.size(); ++i) {
        qavSprite* m = group[i];
        if (m->isDead()) continue;
        if (m->minusFiveMark) {
            boardState.shotsLeft = boardState.shotsLeft < 5 ? 0 : boardState.shotsLeft - 5;
            if (shotsLabel) {
                shotsLabel->setString(engine::format("%i", boardState.shotsLeft));
                pulse(shotsLabel);
            }
            engine::log("is jianfa over");
        } else if (m->holdsAnimal) {
            engine::log("is animal over!!!");
            engine::Sprite* freed = tools->createFrameSpriteFrame("animal_%d.png", 7, m->getPositionX(),
                                                                  m->getPositionY(), 0.32f / 7.f, false);
            freed->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            boardLayer->addChild(freed, 9);
        }
        // The combo before this shot's step sets the worth.
        m->scoreValue = 5 * boardState.comboCount + 10;
        m->dead(boardState.levelMode == 2 ? 3 : static_cast<int>(i) + 3);
        getSixBall(m, kWalkSmokeClear);
    }
    return true;
}

void testQiu::checkAllreCheck() {
    matchGroup.clear();
    walkerGroup.clear();
    for (qavSprite* b : gridBalls) {
        b->visitMark = 0;
        b->anchorMark = 0;
        b->shakeMark = 0;
        b->matchColour = -1;
    }
}

// --- dropping ----------------------------------------------------------------------------

int testQiu::checkOverAllBallDown() {
    int firstCount = -1;
    bool chainBlast = true;
    while (chainBlast) {
        chainBlast = false;
        checkAllreCheck();

        // Roots hold even while popping; the hold passes only through balls that are not.
        for (qavSprite* b : gridBalls.snapshot()) {
            if (!isRoot(b) || b->anchorMark) continue;
            b->anchorMark = 1;
            getSixBall(b, kWalkAnchor);
        }

        const float layerY = boardLayer->getPositionY();
        std::vector<engine::RefPtr<qavSprite>> released;
        for (qavSprite* b : gridBalls.snapshot()) {
            if (b->anchorMark || popping(b)) continue;
            const engine::Vec2 v = drawPushOff();
            if (b->BallType == kBomb) {
                createMagic(b, 0);
                chainBlast = true;
            } else if (b->BallType == kLightning) {
                createMagic(b, 1);
                chainBlast = true;
            } else if (b->BallType == kBigCell) {
                if (b->bigType != 0) continue;  // a big ball's cells never drop
                if (b->holdsAnimal) animalOver(b, kBigCell);
            } else if (!b->holdsAnimal) {
                qavSprite* falling = createSprite(b->getPositionX(), b->getPositionY() + layerY, v.x, v.y, b->BallType);
                if (b->minusFiveMark) addMinusFivePicture(falling);
            } else {
                engine::Sprite* burst = tools->createFrameSpriteFrame("popboom_%d.png", 5, b->getPositionX(),
                                                                      b->getPositionY(), 0.04f, false, 0.16f);
                burst->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                boardLayer->addChild(burst, 9);
                animalOver(b, b->BallType);
            }
            b->removeFromParent();
            released.emplace_back(b);
        }
        for (const auto& b : released) gridBalls.eraseObject(b.get());
        if (firstCount < 0) firstCount = static_cast<int>(released.size());
        // A blast may have cut more balls loose: the pass runs again.
    }
    return firstCount;
}

void testQiu::allBallDown() {
    for (qavSprite* b : gridBalls) b->anchorMark = 0;

    const float layerY = boardLayer->getPositionY();
    std::vector<engine::RefPtr<qavSprite>> released;
    for (qavSprite* b : gridBalls.snapshot()) {
        if (b->BallType == kAnchor || b->BallType == kHub || b->bigType != 0 || popping(b)) continue;
        const engine::Vec2 v = drawPushOff();
        if (b->BallType == kBigCell) {
            if (b->holdsAnimal) animalOver(b, kBigCell);
        } else if (b->holdsAnimal) {
            animalOver(b, b->BallType);
        } else {
            // Bombs and lightning balls fall like any other ball here.
            qavSprite* falling = createSprite(b->getPositionX(), b->getPositionY() + layerY, v.x, v.y, b->BallType);
            if (b->minusFiveMark) addMinusFivePicture(falling);
        }
        b->removeFromParent();
        released.emplace_back(b);
    }

    std::vector<engine::RefPtr<qavSprite>> shots;
    for (qavSprite* s : flyingShots.snapshot()) {
        const engine::Vec2 v = drawPushOff();
        if (s->BallType != kBigCell) createSprite(s->getPositionX(), s->getPositionY(), v.x, v.y, s->BallType);
        s->removeFromParent();
        shots.emplace_back(s);
    }

    for (const auto& b : released) gridBalls.eraseObject(b.get());
    for (const auto& s : shots) flyingShots.eraseObject(s.get());
}

// --- combo, lift, lowest ball ---------------------------------------------------------------

void testQiu::addHit() {
    boardState.comboCount += 1;
    if (boardState.comboCount == 6) createMapMagic();
    if (boardState.comboCount >= 3) createHitMagic();
}

void testQiu::allBallMoveUp(float) { boardLayer->setPositionY(boardLayer->getPositionY() + liftStep); }

float testQiu::getAllBalllastY() {
    if (gridBalls.empty()) return 999.f;
    float lowest = gridBalls.front()->boardY;
    for (const qavSprite* b : gridBalls)
        if (b->boardY < lowest) lowest = b->boardY;
    return lowest + boardLayer->getPositionY();
}

// --- rescued animals -----------------------------------------------------------------------

void testQiu::animalOver(qavSprite* ball, int type) {
    engine::log("overTag %d", type);
    engine::RefPtr<qavSprite> keep(ball);
    const engine::Vec2 p = ball->getPosition() + boardLayer->getPosition();

    // The rescue: a puff, a heart flying up to the lives, and the goal count.
    auto rescueReward = [this, p]() {
        engine::Sprite* puff = tools->createFrameSpriteFrame("wu_%d.png", 5, p.x, p.y, 0.07f, false);
        puff->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(puff, 42);
        engine::Sprite* heart = cachedFrame("life_4.png");
        heart->setPosition(p);
        heart->setScale(0.f);
        heart->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f),
            engine::EaseExponentialIn::create(engine::MoveTo::create(0.8f, engine::Vec2(325.f, 770.f))),
            engine::ScaleTo::create(0.3f, 0.1f), engine::RemoveSelf::create()));
        addChild(heart, 41);
        boardState.animalsFreed += 1;
        if (goalLabel) goalLabel->setString(engine::format("%i", boardState.animalsFreed));
    };
    // A freed animal's editor animation, looping, at `at`.
    auto animation = [](const char* file, const engine::Vec2& at, float scale) {
        engine::Node* node = engine::CSLoader::createNode(file);
        engine::ActionTimeline* timeline = engine::CSLoader::createTimeline(file);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        node->setPosition(at);
        node->setScale(scale);
        return node;
    };
    auto puffAt = [this](const engine::Vec2& at, float scale) {
        if (engine::Sprite* puff = createWus(this, at.x, at.y)) {
            puff->setScale(scale);
            addChild(puff, 18);
        }
    };

    if (type == kSmallAnimal) {
        engine::Node* bird = animation("csb/xiaoyingwu.csb", p, 0.5f);
        bird->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::RemoveSelf::create()));
        puffAt(p, 1.f);
        addChild(bird, 17);
        if (boardState.levelMode == 0) rescueReward();
    } else if (type == kBigCell) {
        if (boardState.levelMode == 0 && ball->holderKind != 0) rescueReward();
        engine::log("sprite_animal_type = %d", ball->holderKind);
        const char* file = nullptr;
        float drop = 0.f;
        if (ball->holderKind == 2) {
            file = "csb/daxiangdiaoluo.csb";
            drop = 40.f;
        } else if (ball->holderKind == 1) {
            file = "csb/gancuimian.csb";
            drop = 20.f;
        }
        if (file) {
            ball->holderKind = 0;
            engine::Node* animal = animation(file, p - engine::Vec2(0.f, drop), 0.6f);
            animal->runAction(engine::Sequence::create(
                engine::EaseExponentialIn::create(engine::MoveBy::create(1.5f, engine::Vec2(0.f, -150.f))),
                engine::RemoveSelf::create()));
            puffAt(p - engine::Vec2(0.f, 150.f), 2.f);
            addChild(animal, 17);
        }
    }
}

void testQiu::reMoveVector(engine::Ref*, qavSprite*) {}
