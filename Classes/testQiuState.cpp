/*
 * Defines the shared board variables with their start values and a function that assigns the same
 * values again. Nothing is computed here; the board code reads and writes the variables directly.
 */
#include "Classes/testQiuState.h"

namespace testQiuState {

int shotsLeft = 9;
int aimCooldown = 10;
int colourCount = 5;
int topRowMarks = 11;
// Only three entries are given, so the language sets the other nine to zero.
int scoreThresholds[12] = {100, 200, 300};
int levelMode = 0;
unsigned char creepMode = 0;
unsigned char boardBuilt = 0;
float boardTop = 0.f;
int mapType = 0;
int levelColours[5] = {};

int exitUsed = 0;
int readyDone = 0;
unsigned char bigHit = 0;
int dotColour = 0;
int touchState = 0;
int comboCount = 0;
int finishState = 0;
int scriptIndex = 0;
unsigned char tutorialLevel = 0;
int teachClickAllowed = 0;
unsigned char readyStarted = 0;

int topRowCount = 0;
int animalTotal = 0;
int animalsFreed = 0;
int bigPopped = 0;
int bigTotal = 0;
float bigPopPoint[2] = {0.f, 0.f};

int shownScore = 0;
int levelScore = 0;
int scoreStep = 0;
int starReached[3] = {};
int magicLoopId = 0;

// Repeats the initialisers above by hand, so the two lists must agree. A variable added above
// without a line here would keep its value from one board to the next.
void restoreLoadValues() {
    shotsLeft = 9;
    aimCooldown = 10;
    colourCount = 5;
    topRowMarks = 11;
    // All twelve entries are cleared first, because a level may have filled more than the three
    // set below.
    for (int& t : scoreThresholds) t = 0;
    scoreThresholds[0] = 100;
    scoreThresholds[1] = 200;
    scoreThresholds[2] = 300;
    levelMode = 0;
    creepMode = 0;
    boardBuilt = 0;
    boardTop = 0.f;
    mapType = 0;
    for (int& c : levelColours) c = 0;

    exitUsed = 0;
    readyDone = 0;
    bigHit = 0;
    dotColour = 0;
    touchState = 0;
    comboCount = 0;
    finishState = 0;
    scriptIndex = 0;
    tutorialLevel = 0;
    teachClickAllowed = 0;
    readyStarted = 0;

    topRowCount = 0;
    animalTotal = 0;
    animalsFreed = 0;
    bigPopped = 0;
    bigTotal = 0;
    bigPopPoint[0] = 0.f;
    bigPopPoint[1] = 0.f;

    shownScore = 0;
    levelScore = 0;
    scoreStep = 0;
    for (int& s : starReached) s = 0;
    magicLoopId = 0;
}

}  // namespace testQiuState
