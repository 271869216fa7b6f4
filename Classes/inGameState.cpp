/*
 * Defines the single set of variables the earlier board's code shares. restoreStartValues repeats
 * the starting numbers by hand, so a start value changed in a definition must be changed there
 * too, or boards run after a restore differ from the first one.
 */
#include "Classes/inGameState.h"

namespace inGameState {

int allPop = 600;
int gridRows = 40;
int gridWidth = 11;
float ballRadius = 20.f;
float ballPitch = 43.6f;
float rowHeight = 37.f;
float fallTime = 0.4f;
unsigned char trailOn = 1;
unsigned char descentOn = 1;
unsigned char matchOnLanding = 1;
unsigned char particlesOn = 1;
int nudgeOn = 1;
int initPos = 600;
int fastDescentLine = 450;
// At the start values the rush is 50 x 0.4 = 20 a tick.
int fastFactor = 50;
int freezeLength = 500;
int touchLine = 160;
int levelShots = 30;
// While this is 1, gameFinish returns at once, so no level can end before one is loaded.
unsigned char gameOver = 1;
// Unwritten entries are 0 and end the row: {2, 1, 1} gives colours 1, 0, 0. Row 1 fills all 15
// places, so it ends at the array bound.
const int scriptedColours[5][15] = {
    {2, 1, 1}, {4, 5, 3, 4, 4, 5, 3, 4, 4, 5, 3, 4, 4, 5, 3}, {5, 3, 1}, {2, 1}, {2, 4, 1, 4, 3, 2, 1, 3, 2, 4},
};
int starThresholds[kThresholds] = {100, 200, 300};
int boardArt = 0;
unsigned char fastDescent = 0;
int lowestBallY = 0;
int enterRow = 0;
unsigned char boardLive = 0;
int displayScore = 0;
int freezeTicks = 0;
int levelModel = 0;
int goalType = 0;
int twoColourTurn = 0;
int colourScriptIndex = 0;
int hudStarShown[kThresholds] = {0, 0, 0};

bubble bubbleTable[kTableSize];
int cellType[kTableSize];
int matchList[kTableSize];
int dropList[kTableSize];

void restoreStartValues() {
    allPop = 600;
    gridRows = 40;
    gridWidth = 11;
    ballRadius = 20.f;
    ballPitch = 43.6f;
    rowHeight = 37.f;
    fallTime = 0.4f;
    trailOn = 1;
    descentOn = 1;
    matchOnLanding = 1;
    particlesOn = 1;
    nudgeOn = 1;
    initPos = 600;
    fastDescentLine = 450;
    fastFactor = 50;
    freezeLength = 500;
    touchLine = 160;
    levelShots = 30;
    gameOver = 1;
    starThresholds[0] = 100;
    starThresholds[1] = 200;
    starThresholds[2] = 300;
    boardArt = 0;
    fastDescent = 0;
    lowestBallY = 0;
    enterRow = 0;
    boardLive = 0;
    displayScore = 0;
    freezeTicks = 0;
    levelModel = 0;
    goalType = 0;
    twoColourTurn = 0;
    colourScriptIndex = 0;
    for (int& s : hudStarShown) s = 0;
    for (bubble& b : bubbleTable) {
        b.clean();
        // Set after clean(), so type and position end at 0 whatever it leaves in them.
        b.type = 0;
        b.x = b.y = 0.f;
    }
    // -1 marks an empty entry, since 0 is a valid index.
    for (int i = 0; i < kTableSize; ++i) cellType[i] = matchList[i] = dropList[i] = -1;
}

}  // namespace inGameState
