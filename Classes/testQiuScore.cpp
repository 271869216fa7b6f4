// The level's points and the top-row goal counter.
#include <algorithm>

#include "Classes/testQiu.h"
#include "Classes/testQiuConst.h"
#include "Classes/testQiuState.h"
#include "engine/Log.h"

using testQiuState::boardState;
using namespace testQiuConst;

void testQiu::addScore(int points) {
    if (points == 0) return;
    boardState.levelScore += points;
    // The HUD counts up to the new score in about 30 ticks.
    boardState.scoreStep = (boardState.levelScore - boardState.shownScore) / 30;
}

int testQiu::getStarNum() {
    int standing = 0;
    for (const qavSprite* ball : gridBalls) {
        if (ball->topRowMark && ball->popCountdown == 0 && !ball->popped) ++standing;
    }
    const int gone = boardState.topRowMarks - standing;
    engine::log("over Star = %i", gone);
    return std::min(gone, topRowGoal);
}
