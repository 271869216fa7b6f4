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

// Stand-in for the HUD, items and pause menu: nothing is built, but the
// pause panel goes into its layer (closed) so that the board keeps it.
void testQiu::initUi() {
    pausePanel->setPosition(35.f, 35.f);
    pausePanel->setScale(0.01f);
    pauseLayer->addChild(pausePanel, 2, 408);
}

// Stand-in for the exchange button: swaps the ready balls as the real button does.
void testQiu::clickExchangeBall(engine::Ref*) { reMoveReadyBall(); }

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

// Stand-in for the do-nothing handler of the dims under pages and tutorials:
// the tap is only swallowed.
void testQiu::clickBlack(engine::Ref*) {}
