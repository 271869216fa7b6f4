/*
 * Holds the one shared set of board values and sets them back to their start values on request.
 */
#include "Classes/earlier/inGameState.h"

namespace inGameState {

GameState gameState;

// Row 1 fills all 15 entries and has no closing 0.
const int scriptedColours[5][15] = {
    {2, 1, 1}, {4, 5, 3, 4, 4, 5, 3, 4, 4, 5, 3, 4, 4, 5, 3}, {5, 3, 1}, {2, 1}, {2, 4, 1, 4, 3, 2, 1, 3, 2, 4},
};

bubble bubbleTable[kTableSize];
int cellType[kTableSize];
int matchList[kTableSize];
int dropList[kTableSize];

void restoreStartValues() {
    gameState = GameState{};
    for (bubble& b : bubbleTable) {
        b.clean();
        b.type = 0;
        b.x = b.y = 0.f;
    }
    for (int i = 0; i < kTableSize; ++i) cellType[i] = matchList[i] = dropList[i] = -1;
}

}  // namespace inGameState
