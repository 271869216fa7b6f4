// Stand-ins for the parts of the board that are still to come. Each one does
// the least that keeps the board consistent; the file that brings the real
// behaviour deletes its stand-in here.
#include "Classes/qavSprite.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuConst.h"
#include "Classes/testQiuState.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;

// Stand-in for the witch beside the board: nothing is shown.
void testQiu::createRandomMonv(int) {}

// Stand-in for the witch's change of idle animation: nothing changes.
void testQiu::updateRandomMonv(float) {}

// Stand-in for the tutorials: a tutorial ends at once, unblocking play.
void testQiu::createTeach(int) { boardState.tutorialLevel = 0; }

// Stand-in for the end of a tutorial's appearance: its tap may be taken.
void testQiu::readyOver() {
    boardState.teachClickAllowed = 1;
    engine::log("teach_click2 = %i", boardState.teachClickAllowed);
}

// Stand-in for a hopping critter: an empty node, no hopping.
engine::Node* testQiu::createCritter(int) { return qavSprite::create(); }

// Stand-in for the ball jumping into a vortex: nothing is shown.
void testQiu::createXuanwo(float, float, float, float, int) {}

// Stand-in for the smoke puff: nothing is shown.
void testQiu::createWu(float, float) {}

// Stand-in for the delayed smoke puff: an empty sprite for the caller to add.
engine::Sprite* testQiu::createWus(engine::Ref*, float, float) { return engine::Sprite::create(); }

// Stand-in for the smoke puff with a given delay: an empty sprite for the caller to add.
engine::Sprite* testQiu::createWus(engine::Ref*, float, float, float) { return engine::Sprite::create(); }

// Stand-in for the ghost that flies to the next big ball: nothing is shown.
void testQiu::createXiaogui(float, float, float, float) {}

// Stand-in for the lowest big ball left: y 9999, as when none is left.
engine::Vec2 testQiu::getBigPopPoint() { return engine::Vec2(0.f, 9999.f); }
