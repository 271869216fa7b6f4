// Stand-ins for the parts of the earlier board still to come: matching,
// dropping, magic and the end of a level, and the shooter (ready colours,
// aiming, firing, the buttons). Each one does the least that keeps the
// board consistent; the file that brings the real behaviour deletes its
// stand-in here.
#include "Classes/inGame.h"
#include "Classes/inGameState.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

using namespace inGameState;

// Stand-in for the hanging search: balls that hang from nothing stay up.
void inGame::checkPopDown() {}

// The drop list emptied (the whole of it).
void inGame::clearAllBubbleDead() {
    for (int& e : dropList) e = -1;
}

// Stand-in for the match at a landing's cell: nothing matches.
void inGame::checkBubble(int, int, int) {}

// Stand-in for the delayed match after a landing: nothing matches.
void inGame::checkOverBubble(float) {}

// Stand-in for the magic items: logged, nothing happens.
void inGame::useMagic(int kind, int) { engine::log("useMagic =%d", kind); }

// Stand-in for the end of a level: the level ends once (gameOver) and the
// board freezes two ticks later, but no dialog is shown and nothing is saved.
void inGame::gameFinish(bool win) {
    if (gameOver) return;
    gameOver = 1;
    shotCooldown = 10000;
    engine::log("inGame: the level is %s", win ? "won" : "lost");
}

// Stand-in for making a ready ball: a ball of a random colour at its spot.
void inGame::newCreateBubble(int which) {
    newCreateBubble(which, static_cast<int>(engine::rt().random().rand01() * 5.f));
}

// Stand-in for making a ready ball of a colour: the picture at its spot,
// without the ready-colour rule.
void inGame::newCreateBubble(int which, int colour) {
    nextColour = colour;
    readyColourRule();
    engine::Sprite* ball = bubble::ballPicture(nextColour);
    ball->setScale(ballPitch / 80.f);
    if (which == 0) {
        ball->setPosition(waitingSpot);
        readySpriteB = ball;
        readyTypeB = nextColour;
    } else {
        ball->setPosition(launcherSpot);
        readySpriteA = ball;
        readyTypeA = nextColour;
    }
    addChild(ball, 25);
}

// Stand-in for the ready-colour rule: the colour drawn stays.
void inGame::readyColourRule() {}

// Stand-in for recolouring ready balls whose colour has left: they keep it.
void inGame::reCheckHitBubble() {}

// A placed ball (in a cell, not falling) of kind t other than 50 that is
// not popping, bouncing or dropping.
bool inGame::getBubble_type(int t) {
    for (int i = 0; i < allPop; ++i) {
        const bubble& b = bubbleTable[i];
        if (b.cell != -1 && !b.falling && b.type == t && b.type != 50 && b.lifeTicks == 0 && b.bounceTicks == 0 &&
            b.ay == 0.f)
            return true;
    }
    return false;
}

// The countable balls: placed, not kind 50, not popping.
int inGame::getBubble_num(int) {
    int n = 0;
    for (int i = 0; i < allPop; ++i) {
        const bubble& b = bubbleTable[i];
        if (b.cell != -1 && !b.falling && b.type != 50 && b.lifeTicks == 0) ++n;
    }
    return n;
}

// The rescue balls still up.
int inGame::getSpriteNum() {
    int n = 0;
    for (int i = 0; i < allPop; ++i) {
        const bubble& b = bubbleTable[i];
        if (b.cell != -1 && !b.falling && b.type >= 19 && b.type <= 23 && b.lifeTicks == 0) ++n;
    }
    return n;
}

// Stand-in for aiming: the touch is claimed, nothing aims.
bool inGame::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// Stand-in for aiming: nothing aims.
void inGame::onTouchMoved(engine::Touch*, engine::Event*) {}

// Stand-in for firing: nothing is fired.
void inGame::onTouchEnded(engine::Touch*, engine::Event*) {}

// Stand-in for the swap of the ready balls: they stay.
void inGame::clickChangeBubble(engine::Ref*) {}

// Stand-in for the magic buttons: logged, nothing happens.
void inGame::clickMagic(engine::Ref*, int i) { engine::log("inGame: magic button %d is not there yet", i); }

// Stand-in for the pause button: nothing opens.
void inGame::clickBanner_pause(engine::Ref*) {}
