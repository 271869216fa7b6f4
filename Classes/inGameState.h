// The earlier board's process-wide state: the level values, the score shown,
// the HUD stars, the 600 ball records and the grid arrays. One set for the
// whole process, shared by every inGame*.cpp and kept between boards; each
// level load (inGame::initGame) resets what it names. restoreStartValues()
// puts the process-start values back (for tests, which run many boards).
//
// Usage in a board source file:   using namespace inGameState;
#pragma once

#include "Classes/bubble.h"

namespace inGameState {

constexpr int kTableSize = 600;  // records, grid cells and array entries
constexpr int kThresholds = 3;   // HUD stars

// --- level values (overwritten by each level load) --------------------------
extern int allPop;                        // cells in use, "allPop:[" (1..600). start 600
extern int gridRows;                      // allPop / 11. start 40
extern int gridWidth;                     // cells per row. 11
extern float ballRadius;                  // collision radius. 20
extern float ballPitch;                   // distance of ball centres in a row. 43.6
extern float rowHeight;                   // distance of rows. 37
extern float fallTime;                    // descent per play tick, "fallTime:[". start 0.4
extern unsigned char trailOn;             // the shot leaves a trail. start 1
extern unsigned char descentOn;           // the grid descends slowly. start 1
extern unsigned char matchOnLanding;      // a landing schedules the match. start 1
extern unsigned char particlesOn;         // particle effects shown. start 1
extern int nudgeOn;                       // neighbours of a landing are nudged. start 1
extern int initPos;                       // start offset of descending levels, "initPos:[". start 600
extern int fastDescentLine;               // the grid rushes while its lowest ball is above. 450
extern int fastFactor;                    // the rush is fastFactor x fallTime a tick. 50
extern int freezeLength;                  // ticks of the freeze magic. 500
extern int touchLine;                     // lose line / lowest aiming height. 160
extern int levelShots;                    // shots of limited-shot levels, "model_1_num:[". start 30
extern unsigned char gameOver;            // the level has ended. start 1, 0 at each load
extern const int scriptedColours[5][15];  // ready colours of levels 0-4 (colour + 1, 0 ends)
extern int starThresholds[kThresholds];   // HUD star scores, "level:[". start 100, 200, 300
extern int boardArt;                      // picture set, "mapType:[". start 0
extern unsigned char fastDescent;         // the grid rushes this tick. start 0
extern int lowestBallY;                   // y of the lowest settled grid ball, this tick
extern int enterRow;                      // row of the grid's top edge, "enter:[". start 0
extern unsigned char boardLive;           // the first play tick has run. start 0
extern int displayScore;                  // the score shown, counting up
extern int freezeTicks;                   // ticks left without descent
extern int levelModel;                    // "model:[": 0 descending, 1 limited shots
extern int goalType;                      // "model_1_type:[": 0 rescue, 1 clear
extern int twoColourTurn;                 // alternation of the ready colours with two colours left
extern int colourScriptIndex;             // next entry of scriptedColours
extern int hudStarShown[kThresholds];     // HUD star i has been shown

// --- balls and grid arrays ------------------------------------------------------
extern bubble bubbleTable[kTableSize];
extern int cellType[kTableSize];
extern int matchList[kTableSize];
extern int dropList[kTableSize];

void restoreStartValues();

}  // namespace inGameState
