// The board's process-wide state: one set of values for the whole process,
// shared by every testQiu*.cpp and reused by each new board.
//
// A board's set-up (testQiu::initParameter and friends) resets only some of
// these; the rest carries over from the previous board on purpose (see the
// "set-up" note on each). The values at process start are the member
// initialisers below, written once; restoreLoadValues() puts them back (for
// tests, which run many boards in one process).
//
// Usage in a board source file:   using testQiuState::boardState;
//                                  ... boardState.shotsLeft ...
#pragma once

namespace testQiuState {

struct BoardState {
    // --- shots, level set-up -----------------------------------------------
    int shotsLeft = 9;                          // shots remaining. set-up: 99, then "model_1_num:["
    int aimCooldown = 10;                       // ticks before the aim line may show again. not reset
    int colourCount = 5;                        // colours in play ("popnums:["), 1..5. set
    int topRowMarks = 11;                       // marks placed in level mode 3. 10/11 in mode 3, else kept
    int scoreThresholds[12] = {100, 200, 300};  // 1/2/3-star scores in 0..2; one entry per number given
    int levelMode = 0;                          // LevelMode 0..4 ("model_1_type:["). set
    unsigned char creepMode = 0;   // 1 creeping board (model 0), 0 scroll-to-line (model 1). set for 0/1 only
    unsigned char boardBuilt = 0;  // 0 while init builds the board, 1 after
    float boardTop = 0.f;          // top edge of row 0 in board-layer coordinates. set
    int mapType = 0;               // "mapType:[". set
    int levelColours[5] = {};      // 1 for every colour in play. cleared then flagged

    // --- play flow -----------------------------------------------------------
    int exitUsed = 0;                 // leave-level button used. reset 0
    int readyDone = 0;                // the READY intro has ended once. never reset
    unsigned char bigHit = 0;         // a big ball popped during this landing. not reset
    int dotColour = 0;                // picture column of the aim dots. not reset
    int touchState = 0;               // -1 no aim, 0 direct, 1 mirrored. not reset
    int comboCount = 0;               // popping shots in a row. reset 0
    int finishState = 0;              // 0 play, 1 finishing, 2 result, 10..51 out-of-shots count. reset 0
    int scriptIndex = 0;              // position in the scripted ready colours. reset 0
    unsigned char tutorialLevel = 0;  // input block of the tutorial levels. set
    int teachClickAllowed = 0;        // the tutorial tap may be taken. not reset
    unsigned char readyStarted = 0;   // the READY intro of this board has started. 0 in init

    // --- goal counters ---------------------------------------------------------
    int topRowCount = 0;                // mode 3: marked top-row balls gone (max 6). not reset here
    int animalTotal = 0;                // animals at the start. not reset
    int animalsFreed = 0;               // animals freed. reset 0
    int bigPopped = 0;                  // big balls popped. reset 0
    int bigTotal = 0;                   // big balls at the start. not reset
    float bigPopPoint[2] = {0.f, 0.f};  // centre (x, y) of the lowest big ball left. not reset

    // --- score -------------------------------------------------------------------
    int shownScore = 0;       // HUD count-up value. reset 0
    int levelScore = 0;       // the level's score. reset 0
    int scoreStep = 0;        // count-up step per tick. reset 0
    int starReached[3] = {};  // 1 once star i's threshold was reached. reset 0
    int magicLoopId = 0;      // voice id of the looping combo-magic sound. set
};

// The one instance.
extern BoardState boardState;

// Puts every value above back to its process-start value.
void restoreLoadValues();

}  // namespace testQiuState
