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

// Stand-in for the HUD, items and pause menu: nothing is built, but the
// pause panel goes into its layer (closed) so that the board keeps it.
void testQiu::initUi() {
    pausePanel->setPosition(35.f, 35.f);
    pausePanel->setScale(0.01f);
    pauseLayer->addChild(pausePanel, 2, 408);
}

// Stand-in for the exchange button: swaps the ready balls as the real button does.
void testQiu::clickExchangeBall(engine::Ref*) { reMoveReadyBall(); }

// Stand-in for the tutorials: a tutorial ends at once, unblocking play.
void testQiu::createTeach(int) { boardState.tutorialLevel = 0; }

// Stand-in for the end of a tutorial's appearance: its tap may be taken.
void testQiu::readyOver() {
    boardState.teachClickAllowed = 1;
    engine::log("teach_click2 = %i", boardState.teachClickAllowed);
}

// Stand-in for a hopping critter: an empty node, no hopping.
engine::Node* testQiu::createCritter(int) { return qavSprite::create(); }

// Stand-in for the win test: no goal is met yet.
bool testQiu::isFinish(int) { return false; }

// Stand-in for the start of a won level's finish: nothing happens.
void testQiu::setFinish(int) {}

// Stand-in for the result panel: nothing is shown.
void testQiu::showFinish() {}

// Stand-in for the continue decision of the out-of-shots countdown: nothing is offered.
void testQiu::outOfShotsStep() {}

// Stand-in for the score count-up: the shown score stays where it is.
void testQiu::updateScore() {}

// Stand-in for the praise picture of a big shot: nothing is shown.
void testQiu::createMagicText(int, float, float) {}

// Stand-in for the end of the combo magic: nothing runs, so nothing stops.
void testQiu::stopMapMagic() {}

// Stand-in for the combo banner: nothing is shown.
void testQiu::createHitMagic() {}

// Stand-in for the start of the combo magic: nothing is shown.
void testQiu::createMapMagic() {}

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
