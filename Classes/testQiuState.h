// The board's process-wide state: one set of values for the whole process,
// shared by every testQiu*.cpp and reused by each new board.
//
// A board's set-up (testQiu::initParameter and friends) resets only some of
// these; the rest carries over from the previous board on purpose (see the
// "set-up" note on each). The values at process start are the ones given in
// testQiuState.cpp; restoreLoadValues() puts them back (for tests, which run
// many boards in one process).
//
// Usage in a board source file:   using namespace testQiuState;
#pragma once

namespace testQiuState {

// --- shots, level set-up ---------------------------------------------------
extern int shotsLeft;            // shots remaining. load 9; set-up: 99, then "model_1_num:["
extern int aimCooldown;          // ticks before the aim line may show again. load 10; not reset
extern int colourCount;          // colours in play ("popnums:["), 1..5. load 5; set
extern int topRowMarks;          // marks placed in level mode 3. load 11; 10/11 in mode 3, else kept
extern int scoreThresholds[12];  // 1/2/3-star scores in 0..2. load 100,200,300; one entry per number given
extern int levelMode;            // LevelMode 0..4 ("model_1_type:["). load 0; set
extern unsigned char creepMode;  // 1 creeping board (model 0), 0 scroll-to-line (model 1). load 0; set for 0/1 only
extern unsigned char boardBuilt; // 0 while init builds the board, 1 after. load 0
extern float boardTop;           // top edge of row 0 in board-layer coordinates. load 0; set
extern int mapType;              // "mapType:[". load 0; set
extern int levelColours[5];      // 1 for every colour in play. load 0; cleared then flagged

// --- play flow -------------------------------------------------------------
extern int exitUsed;             // leave-level button used. load 0; reset 0
extern int readyDone;            // the READY intro has ended once. load 0; never reset
extern unsigned char bigHit;     // a big ball popped during this landing. load 0; not reset
extern int dotColour;            // picture column of the aim dots. load 0; not reset
extern int touchState;           // -1 no aim, 0 direct, 1 mirrored. load 0; not reset
extern int comboCount;           // popping shots in a row. load 0; reset 0
extern int finishState;          // 0 play, 1 finishing, 2 result, 10..51 out-of-shots count. reset 0
extern int scriptIndex;          // position in the scripted ready colours. reset 0
extern unsigned char tutorialLevel;  // input block of the tutorial levels. set
extern int teachClickAllowed;    // the tutorial tap may be taken. load 0; not reset
extern unsigned char readyStarted;   // the READY intro of this board has started. 0 in init

// --- goal counters -----------------------------------------------------------
extern int topRowCount;          // mode 3: marked top-row balls gone (max 6). not reset here
extern int animalTotal;          // animals at the start. not reset
extern int animalsFreed;         // animals freed. reset 0
extern int bigPopped;            // big balls popped. reset 0
extern int bigTotal;             // big balls at the start. not reset
extern float bigPopPoint[2];     // centre (x, y) of the lowest big ball left. not reset

// --- score -------------------------------------------------------------------
extern int shownScore;           // HUD count-up value. reset 0
extern int levelScore;           // the level's score. reset 0
extern int scoreStep;            // count-up step per tick. reset 0
extern int starReached[3];       // 1 once star i's threshold was reached. reset 0
extern int magicLoopId;          // voice id of the looping combo-magic sound. set

// Puts every value above back to its process-start value.
void restoreLoadValues();

}  // namespace testQiuState
