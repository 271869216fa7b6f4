// The earlier board's process-wide state: the level values, the score shown,
// the HUD stars, the 600 ball records and the grid arrays. One set for the
// whole process, shared by every inGame*.cpp and kept between boards; each
// level load (inGame::initGame) resets what it names. The values at process
// start are the member initialisers of GameState, written once;
// restoreStartValues() puts them back (for tests, which run many boards).
//
// Usage in a board source file:   using namespace inGameState;
//                                  ... gameState.allPop ...
#pragma once

#include "Classes/earlier/bubble.h"

namespace inGameState {

constexpr int kTableSize = 600;  // records, grid cells and array entries
constexpr int kThresholds = 3;   // HUD stars

// Ball kinds of the earlier board that more than one of its files names.
constexpr int kWild = 5;
constexpr int kRescueOffset = 19;  // the rescue ball of colour k is kind k + 19
// Tag of the pause, result or fail dialog on the board.
constexpr int kDialogTag = 95;

struct GameState {
    // --- level values (overwritten by each level load) --------------------------
    int allPop = 600;                                   // cells in use, "allPop:[" (1..600)
    int gridRows = 40;                                  // allPop / 11
    int gridWidth = 11;                                 // cells per row
    float ballRadius = 20.f;                            // collision radius
    float ballPitch = 43.6f;                            // distance of ball centres in a row
    float rowHeight = 37.f;                             // distance of rows
    float fallTime = 0.4f;                              // descent per play tick, "fallTime:["
    unsigned char trailOn = 1;                          // the shot leaves a trail
    unsigned char descentOn = 1;                        // the grid descends slowly
    unsigned char matchOnLanding = 1;                   // a landing schedules the match
    unsigned char particlesOn = 1;                      // particle effects shown
    int nudgeOn = 1;                                    // neighbours of a landing are nudged
    int initPos = 600;                                  // start offset of descending levels, "initPos:["
    int fastDescentLine = 450;                          // the grid rushes while its lowest ball is above
    int fastFactor = 50;                                // the rush is fastFactor x fallTime a tick
    int freezeLength = 500;                             // ticks of the freeze magic
    int touchLine = 160;                                // lose line / lowest aiming height
    int levelShots = 30;                                // shots of limited-shot levels, "model_1_num:["
    unsigned char gameOver = 1;                         // the level has ended. 0 at each load
    int starThresholds[kThresholds] = {100, 200, 300};  // HUD star scores, "level:["
    int boardArt = 0;                                   // picture set, "mapType:["
    unsigned char fastDescent = 0;                      // the grid rushes this tick
    int lowestBallY = 0;                                // y of the lowest settled grid ball, this tick
    int enterRow = 0;                                   // row of the grid's top edge, "enter:["
    unsigned char boardLive = 0;                        // the first play tick has run
    int displayScore = 0;                               // the score shown, counting up
    int freezeTicks = 0;                                // ticks left without descent
    int levelModel = 0;                                 // "model:[": 0 descending, 1 limited shots
    int goalType = 0;                                   // "model_1_type:[": 0 rescue, 1 clear
    int twoColourTurn = 0;                              // alternation of the ready colours with two colours left
    int colourScriptIndex = 0;                          // next entry of scriptedColours
    int hudStarShown[kThresholds] = {0, 0, 0};          // HUD star i has been shown
};

// The one instance.
extern GameState gameState;

// Ready colours of levels 0-4 (colour + 1, 0 ends); not part of the reset.
extern const int scriptedColours[5][15];

// --- balls and grid arrays ------------------------------------------------------
extern bubble bubbleTable[kTableSize];
extern int cellType[kTableSize];
extern int matchList[kTableSize];
extern int dropList[kTableSize];

// Puts every value above back to its process-start value and empties the
// ball records and grid arrays.
void restoreStartValues();

}  // namespace inGameState
