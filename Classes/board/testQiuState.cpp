/*
 * Defines the shared board state and resets it by assigning a default-built BoardState.
 */
#include "Classes/board/testQiuState.h"

namespace testQiuState {

BoardState boardState;

void restoreLoadValues() { boardState = BoardState{}; }

}  // namespace testQiuState
