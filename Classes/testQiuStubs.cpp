// Stand-ins for the parts of the board that are still to come. Each one does
// the least that keeps the board consistent; the file that brings the real
// behaviour deletes its stand-in here.
#include "Classes/qavSprite.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuState.h"
#include "engine/Log.h"

using namespace testQiuState;

// Stand-in for the buckets and the witch start: nothing is built.
void testQiu::initBackUi() {}

// Stand-in for the falling-ball tick: no ball falls yet.
void testQiu::updateSprite(float) {}

// Stand-in for the HUD, items and pause menu: nothing is built.
void testQiu::initUi() {}

// Stand-in for the exchange button: swaps the ready balls as the real button does.
void testQiu::clickExchangeBall(engine::Ref*) { reMoveReadyBall(); }

// Stand-in for the tutorials: a tutorial ends at once, unblocking play.
void testQiu::createTeach(int) { tutorialLevel = 0; }

// Stand-in for the end of a tutorial's appearance: its tap may be taken.
void testQiu::readyOver() {
    teachClickAllowed = 1;
    engine::log("teach_click2 = %i", teachClickAllowed);
}

// Stand-in for a hopping critter: an empty node, no hopping.
engine::Node* testQiu::createCritter(int) { return qavSprite::create(); }
