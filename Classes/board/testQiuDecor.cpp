// The board's decorations, which carry no rules of their own: the witch beside
// the board and her idle animations, the ghost that flies from a popped big
// ball to the next one and gives it a new colour, the smoke puffs, a ball
// jumping into a vortex, and the hopping critters of the mapType-1 levels.
#include <memory>
#include <string>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/toolkit/testMySprite.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "engine/Actions.h"
#include "engine/EditorFile.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

namespace {

// Creates the toolkit object on first use and keeps it in the board, so the smoke code can run
// whether or not something else has filled board.tools yet.
qavTools& toolsOf(testQiu& board) {
    if (!board.tools) board.tools.reset(new qavTools());
    return *board.tools;
}

// An editor animation's node with its timeline on it (tagged), paused on frame 0.
engine::Node* editorNode(const char* file, engine::ActionTimeline** timeline) {
    engine::Node* node = engine::CSLoader::createNode(file);
    engine::ActionTimeline* t = engine::CSLoader::createTimeline(file);
    // The tag lets createXiaogui find this timeline again among the node's actions when it reuses
    // a ghost.
    t->setTag(decor::kTimelineTag);
    node->runAction(t);
    if (timeline) *timeline = t;
    return node;
}

}  // namespace

// --- the witch -------------------------------------------------------------------------

void testQiu::createRandomMonv(int k) {
    // The old witch goes first, so repeated calls replace her instead of stacking several under
    // one tag.
    removeChildByTag(decor::kWitchTag);
    // Truncation turns the draw into an index, for example 0.5 * 6 = 3. The range check below
    // sends anything outside 0..5 to animation 0.
    if (k == decor::kRandomWitch) k = static_cast<int>(engine::rt().random().rand01() * 6.f);
    if (k < 0 || k >= decor::kWitchAnimations) k = 0;
    engine::ActionTimeline* timeline = nullptr;
    engine::Node* witch = editorNode(decor::witchAnimation[k], &timeline);
    witch->setPosition(decor::witchX, decor::witchY);
    witch->setScale(decor::witchScaleX, decor::witchScaleY);
    witch->setTag(decor::kWitchTag);
    timeline->gotoFrameAndPlay(0, true);
    addChild(witch, 4);
}

// Timer callback that ignores the elapsed time. The draw has no memory, so the same animation may
// come up twice running.
void testQiu::updateRandomMonv(float) { createRandomMonv(decor::kRandomWitch); }

// --- the ghost -------------------------------------------------------------------------

engine::Vec2 testQiu::getBigPopPoint() {
    // Searches for the lowest living ball with bigType above 89: of two at heights 500 and 462,
    // the one at 462 wins. With none, the result stays (0, kNoBigBall).
    float x = 0.f, y = decor::kNoBigBall;
    for (qavSprite* ball : gridBalls) {
        if (ball->isDead() || ball->bigType <= 89) continue;
        if (ball->boardY <= y) {  // on equal heights the later ball wins
            x = ball->boardX;
            y = ball->boardY;
        }
    }
    // moveOver reads the target from here, so a later call of this method also redirects a ghost
    // already under way.
    boardState.bigPopPoint[0] = x;
    boardState.bigPopPoint[1] = y;
    return engine::Vec2(x, y);
}

// Sends the board's single ghost to (tx, ty). The start point x, y counts just for a newly made
// ghost; a reused one sets off from where it stands.
void testQiu::createXiaogui(float x, float y, float tx, float ty) {
    if (!boardLayer) return;
    engine::Node* ghost = boardLayer->getChildByTag(decor::kGhostTag);
    engine::ActionTimeline* timeline = nullptr;
    if (!ghost) {
        ghost = editorNode("csb/xiaomiexiaogui.csb", &timeline);
        ghost->setPosition(x, y);
        ghost->setScale(0.65f);
        ghost->setTag(decor::kGhostTag);
        boardLayer->addChild(ghost, 5);
    } else {
        timeline = dynamic_cast<engine::ActionTimeline*>(ghost->getActionByTag(decor::kTimelineTag));
        // The tagged timeline may no longer be running on a reused ghost, so a new one is attached
        // before it is played.
        if (!timeline) {
            timeline = engine::CSLoader::createTimeline("csb/xiaomiexiaogui.csb");
            timeline->setTag(decor::kTimelineTag);
            ghost->runAction(timeline);
        }
        // moveOver left the ghost invisible after its last trip.
        ghost->setOpacity(255);
    }
    // The end of the animation, not the arrival of the move (2 + 0.8 = 2.8 s), triggers the
    // recolouring.
    timeline->setLastFrameCallFunc([this] { moveOver(); });
    timeline->gotoFrameAndPlay(0, false);
    // A ghost sent on again leaves its old way for the new one.
    ghost->stopActionByTag(decor::kGhostMoveTag);
    engine::Action* move =
        engine::Sequence::create(engine::DelayTime::create(2.f), engine::MoveTo::create(0.8f, engine::Vec2(tx, ty)));
    move->setTag(decor::kGhostMoveTag);
    ghost->runAction(move);
}

void testQiu::moveOver() {
    engine::log("move Over!!!");
    engine::Node* ghost = boardLayer ? boardLayer->getChildByTag(decor::kGhostTag) : nullptr;
    if (!ghost) return;
    const float px = boardState.bigPopPoint[0];
    const float py = boardState.bigPopPoint[1];
    if (py != decor::kNoBigBall) {
        // The stored point is in boardLayer's coordinates but the puff is added to the board
        // itself, so the layer's position is added: a ball at y 462 with the layer at -100 gives
        // 362, less 30.
        const engine::Vec2 layer = boardLayer->getPosition();
        if (engine::Sprite* puff = createWus(this, layer.x + px, layer.y + py - 30.f, 0.f)) {
            puff->setScale(2.f);
            addChild(puff, 18);
        }
    }
    // The big ball the ghost was sent to, unless it has popped or gone since.
    qavSprite* target = nullptr;
    // Exact float comparison works because the stored point was copied unchanged from a ball's
    // boardX and boardY. A ball whose position has changed since then no longer matches.
    for (qavSprite* ball : gridBalls) {
        if (ball->boardX == px && ball->boardY == py && ball->bigType > 89 && !ball->isDead()) {
            target = ball;
            break;
        }
    }
    if (target) {
        target->removeAllChildren();
        const int c = getRandomIndex();
        target->addChild(bigBallPicture(c, true), 1);
        // Keeps the ball above the 89 limit that marks it as big: c = 3 gives 94. It is set before
        // the ring walk, which passes the centre's colour on.
        target->bigType = c % 10 + 91;
        engine::log("big check3 %i", target->bigType);
        getSixBall(target, kWalkBigRingColour);
    }
    // Hidden but still attached, so the next createXiaogui call finds it by tag.
    ghost->setOpacity(0);
}

// --- smoke -----------------------------------------------------------------------------

void testQiu::createWu(float x, float y) {
    engine::Sprite* puff = toolsOf(*this).createFrameSpriteFrame("wu_%d.png", 5, x, y, 0.07f, false);
    puff->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (boardLayer) boardLayer->addChild(puff, 6);
}

engine::Sprite* testQiu::createWus(engine::Ref* sender, float x, float y) { return createWus(sender, x, y, 1.5f); }

// The puff comes back without a parent, so the caller must add it to a node, as moveOver does;
// createWu adds its own to boardLayer.
engine::Sprite* testQiu::createWus(engine::Ref*, float x, float y, float delay) {
    engine::Sprite* puff = toolsOf(*this).createFrameSpriteFrame("wu_%d.png", 5, x, y, 0.07f, false, delay);
    puff->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return puff;
}

// --- the vortex pull ------------------------------------------------------------------------

void testQiu::createXuanwo(float x, float y, float vx, float vy, int ballType) {
    if (!boardLayer) return;
    engine::Sprite* ball = pictureRect(ballSheet, ballRect(ballType));
    ball->setPosition(x, y);
    ball->setScale(ballScale);
    // One hop of 0.16 s, with the jump and the scaling running side by side.
    auto hop = [](float tx, float ty, float height, float scale) {
        return engine::Spawn::create(engine::JumpTo::create(0.16f, engine::Vec2(tx, ty), height, 1),
                                     engine::ScaleTo::create(0.16f, scale));
    };
    // Three hops, 0.48 s in all, land 40 right of the vortex, 20 left of it and then on its
    // centre, while the scale goes from 0.545 to 0.7, 0.4 and 0. Negative heights make the first
    // and last arcs dip downwards, the first by 10.9. The picture then removes itself.
    ball->runAction(engine::Sequence::create(hop(vx + 40.f, vy, -ballDiameter / 4.f, 0.7f),
                                             hop(vx - 20.f, vy, ballDiameter / 6.f, 0.4f),
                                             hop(vx, vy, -ballDiameter / 20.f, 0.f), engine::RemoveSelf::create()));
    boardLayer->addChild(ball, 30);
}

// --- critters ----------------------------------------------------------------------------

engine::Node* testQiu::createCritter(int kind) {
    // Returns null when no critter could be made, and then critters stays unchanged.
    testMySprite* critter = testMySprite::create(kind);
    if (!critter) return nullptr;
    // The list takes the critter object itself, while the caller receives just its node.
    critters.pushBack(critter);
    return critter->getMySprite();
}
