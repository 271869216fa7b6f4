// The earlier board's rules on the grid as a whole: which balls still hang
// from the top (and which fall), the colour match after a landing with its
// points and the thaw of ice, and the magic items.
//
// The searches work on the grid arrays, rebuilt from the ball records each
// time: cellType holds a kind per cell (-1 empty), plus 100 once the colour
// search took the cell and plus 1000 once the hanging search reached it.
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/earlier/inGame.h"
#include "Classes/earlier/inGameState.h"
#include "Classes/earlier/qavParticles.h"
#include "Classes/toolkit/qavTools.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace inGameState;

namespace {

constexpr int kAnchor = 25;
constexpr int kIce = 24;
constexpr int kSoft = 14;
constexpr int kStone = 50;

// A ball no search has marked yet.
bool unmarked(int v) { return v != -1 && v >= -999 && v <= 999 && v % 1000 >= -99 && v % 1000 <= 99; }

bool inTable(int cell) { return cell >= 0 && cell < gameState.allPop && cell < kTableSize; }

}  // namespace

// Points per ball, by group size: 3 gives 100, 4 gives 150, 5 gives 200, and from 7 on it stays at
// 300. The formula alone would give 50 for n = 2, hence the early return.
int inGame::matchPoints(int n) {
    if (n <= 2) return 100;
    const int p = 100 + 50 * (n - 3);
    return p > 300 ? 300 : p;
}

float inGame::fallPull() {
    const int step = static_cast<int>(engine::rt().random().rand01() * 7.f) % 7;
    return static_cast<float>(step) * 0.1f + 0.3f;
}

// --- the grid arrays ----------------------------------------------------------------

void inGame::rebuildGrid() {
    // The match and drop lists are wiped along with the grid, so use them before the next rebuild.
    // The +100 and +1000 marks go too, which lets a new search start.
    for (int i = 0; i < kTableSize; ++i) cellType[i] = matchList[i] = dropList[i] = -1;
    // Only balls in their cells: a falling ball is neither matched in mid-air
    // nor holds anything up.
    for (int i = 0; i < gameState.allPop; ++i) {
        const bubble& b = bubbleTable[i];
        if (!b.active || b.falling || !inTable(b.cell)) continue;
        cellType[b.cell] = b.type;
    }
}

void inGame::clearAllBubbleDead() {
    for (int& e : dropList) e = -1;
}

void inGame::addBubbleDead(int cell) {
    engine::log(" kmm = %i", cell);
    for (int i = 0; i < gameState.allPop; ++i) {
        // The list fills from the front without gaps, so the first -1 ends the entries and is also
        // the free slot. A duplicate is met before it.
        if (dropList[i] == cell) return;  // listed once
        if (dropList[i] != -1) continue;
        dropList[i] = cell;
        return;
    }
}

// --- hanging search --------------------------------------------------------------------

void inGame::checkBubbleIn(int col, int row) {
    // Depth first with a stack of its own: a board of 600 cells would make a
    // deep recursion.
    std::vector<int> stack;
    stack.push_back(col + row * 11);
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        // A cell can be on the stack more than once, as it is marked when taken off and not when
        // pushed; this test drops the repeats. It also stops the walk at empty cells and at those
        // with the +100 match mark, so balls about to pop hold nothing up.
        if (!inTable(cell) || !unmarked(cellType[cell])) continue;
        cellType[cell] += 1000;
        int around[6];
        const int n = neighbourCells(cell % 11, cell / 11, around);
        // Pushed in reverse, so the walk enters them in the board's order.
        for (int k = n - 1; k >= 0; --k) {
            const int v = inTable(around[k]) ? cellType[around[k]] : -1;
            if (v >= -999 && v <= 999) stack.push_back(around[k]);
        }
    }
}

// Needs a grid from rebuildGrid, with or without the match marks of checkBubbleOver. It walks from
// the anchors and the top row, marks what it reaches with +1000 and lists the rest in dropList.
// Nothing falls yet: the caller goes through the list.
void inGame::checkAllBubbleOver() {
    clearAllBubbleDead();
    for (int i = 0; i < gameState.allPop; ++i) {
        if (cellType[i] == -1 || cellType[i] % 100 != kAnchor) continue;
        checkMoveBoom(i % 11, i / 11, 0);
        int touching = 0;
        for (int e : boomList) {
            if (e == -1) continue;
            const int index = getBubbleIndex(e % 1000);
            if (index == -1) continue;
            const bubble& b = bubbleTable[index];
            // Matched balls have lifeTicks set and cannot keep an anchor in place. checkBubble
            // relies on this and sets lifeTicks before it starts the hanging search.
            if (b.lifeTicks == 0 && b.type != kStone) ++touching;
        }
        if (touching == 0) {
            addBubbleDead(i);
        } else {
            engine::log("hai you wei diaoluo!");
            checkBubbleIn(i % 11, i / 11);
        }
    }
    for (int c = 0; c < 11 && c < gameState.allPop; ++c) {
        // Top row anchors were settled by the loop above; a walk from one here would mark an
        // anchor that is already listed to fall. An empty cell passes this test, but checkBubbleIn
        // drops it at once.
        if (cellType[c] % 100 == kAnchor) continue;
        engine::log("hai you wei diaoluo11!   %i", cellType[c]);
        checkBubbleIn(c, 0);
    }
    for (int i = 0; i < gameState.allPop; ++i)
        if (unmarked(cellType[i])) addBubbleDead(i);
}

// Lets loose balls fall without handing on points, unlike the hitDown_score loops in checkBubble
// and useMagic. Its rebuild discards the marks of an earlier colour search.
void inGame::checkPopDown() {
    engine::log("gamePopNum gamePopNum = %d", gameState.allPop);
    rebuildGrid();
    checkAllBubbleOver();
    for (int i = 0; i < gameState.allPop && dropList[i] != -1; ++i) {
        engine::log("aa = %d", dropList[i]);
        const int index = getBubbleIndex(dropList[i]);
        if (index != -1) bubbleTable[index].hitDown(fallPull());
    }
}

// --- colour match ---------------------------------------------------------------------------

void inGame::addBubbleOver(int cell) {
    if (!inTable(cell)) return;
    // The mark changes the value, so colour 3 becomes 103 and fails the colour test in
    // checkBubbleOver. That keeps a cell from being listed twice.
    cellType[cell] += 100;
    for (int i = 0; i < gameState.allPop; ++i) {
        if (matchList[i] != -1) continue;
        matchList[i] = cell;
        return;
    }
}

// Spreads from the start cell to neighbours that hold the colour, a wild ball or the rescue kind
// of that colour. The result is matchList, start cell first, and +100 on those cells. Call
// rebuildGrid before it, or old marks block the search.
void inGame::checkBubbleOver(int col, int row, int colour) {
    std::vector<int> stack;
    const int start = col + row * 11;
    if (!inTable(start)) return;
    // The starting cell is always taken, whatever it holds.
    if (cellType[start] % 1000 < -99 || cellType[start] % 1000 > 99) return;
    addBubbleOver(start);
    stack.push_back(start);
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        int around[6];
        const int n = neighbourCells(cell % 11, cell / 11, around);
        for (int k = 0; k < n; ++k) {
            const int v = cellType[around[k]];
            if (v != colour && v != kWild && v != colour + kRescueOffset) continue;
            addBubbleOver(around[k]);
            stack.push_back(around[k]);
        }
    }
}

void inGame::checkOverBubble(float) {
    engine::log("all fffffffffffffffffffffffffffffffffffffff");
    if (landedType == kWild) {
        // The five colours are tried in turn on a rebuilt grid, so one wild ball can complete
        // several groups. With two balls of colour 0 and two of colour 1 beside it, both passes
        // reach three.
        for (int k = 0; k < 5; ++k) checkBubble(landedCol, landedRow, k);
    } else {
        checkBubble(landedCol, landedRow, landedType);
    }
}

void inGame::checkBubble(int col, int row, int colour) {
    rebuildGrid();
    engine::log("type = %d  %d", colour, gameState.allPop);
    checkBubbleOver(col, row, colour);

    int matched = 0, dropped = 0;
    for (int i = 0; i < gameState.allPop; ++i) {
        if (matchList[i] != -1) {
            engine::log("over = %i", matchList[i]);
            ++matched;
        }
        if (dropList[i] != -1) ++dropped;
    }
    engine::log("kick = %i   , down = %i", matched, dropped);
    // The landed ball counts itself, so it needs two partners. With fewer there is no fall search
    // and no goal check either.
    if (matched < 3) return;

    if (gameState.levelModel == 0) schedule(&inGame::hitUp, 0.01f, 25, 0.f);
    // One value serves the whole group: four matched balls score 150 each, 600 together. The same
    // p goes to hitDown_score for the balls that come loose.
    const int p = matchPoints(matched + dropped);
    engine::log("overNumScore = %i", p);

    qavParticles particles;
    for (int i = 0; i < gameState.allPop && matchList[i] != -1; ++i) {
        const int cell = matchList[i];
        const int index = getBubbleIndex(cell);
        if (index == -1) continue;
        bubble& b = bubbleTable[index];
        // From here on getBubble_type, getBubble_num and getSpriteNum skip this ball, so the goal
        // check below sees the board without it.
        b.lifeTicks = 4;
        const float x = b.x, y = b.y;
        // Rescue balls also send a heart to (410, 780). The jump height is negative, so its arc
        // dips first: from y = 480 the height is -(300 / 3 + 150) = -250.
        if (b.type >= 19 && b.type <= 23) {
            engine::Sprite* beat = tools->createFrameSprite("pop/life_%d.png", 4, x, y, 0.05f, false);
            beat->setScale(gameState.ballPitch / 80.f);
            addChild(beat, 40);
            engine::Sprite* heart = engine::Sprite::create("pop/life_4.png");
            heart->setPosition(x, y);
            heart->runAction(engine::Sequence::create(
                engine::JumpTo::create(0.8f, engine::Vec2(410.f, 780.f), -((780.f - y) / 3.f + 150.f), 1),
                engine::ScaleTo::create(0.3f, 0.1f), engine::RemoveSelf::create()));
            addChild(heart, 41);
        }
        addScore(p);
        tools->createNum(p, x, y, 4, -1, static_cast<engine::Layer*>(this));
        popEffect(x, y);
        if (gameState.particlesOn) particles.addPlist("qavMagic/qiubaozha.plist", x, y, 3, 6000);

        // Ice beside a popped ball thaws into the colour it holds.
        checkMoveBoom(cell % 11, cell / 11, 0);
        for (int k = 0; k < kListSize; ++k) {
            const int e = boomList[k];
            if (e == -1) continue;
            engine::log("moveBoom_index[k] = %i   %i", k, e);
            const int iceIndex = getBubbleIndex(e % 1000);
            if (iceIndex == -1) continue;
            bubble& ice = bubbleTable[iceIndex];
            engine::log("moveBoom_index[k]  type = %i", ice.type);
            // The kind is read from the ball record, as cellType keeps 24 until the next rebuild.
            // A thawed ball does not join this match, because the colour search is over.
            if (ice.type != kIce) continue;
            ice.setType(ice.subValue);
            engine::Sprite* thaw = tools->createFrameSprite_ice("pop/ice_%d.png", 7, ice.x, ice.y, 0.08f, false);
            thaw->setScale(gameState.ballPitch / 80.f);
            addChild(thaw, 40);
        }
    }

    // There must be no rebuild before this call: the +100 marks are what keeps the popped balls
    // from holding others up.
    checkAllBubbleOver();
    for (int i = 0; i < gameState.allPop && dropList[i] != -1; ++i) {
        const int index = getBubbleIndex(dropList[i]);
        if (index != -1) bubbleTable[index].hitDown_score(fallPull(), p);
    }

    checkGoals();

    // The pops may have removed the last ball of a ready ball's colour, so the ready balls are
    // checked again.
    const int countable = getBubble_num(0);
    if ((getBubble_type(18) && countable != 1 && gameState.levelModel == 0) ||
        (gameState.levelModel == 1 && countable > 0))
        reCheckHitBubble();

    if (gameState.levelModel == 1 && gameState.goalType == 0) {
        const int left = getSpriteNum();
        char text[16];
        std::snprintf(text, sizeof text, "%i", left);
        if (goalDigits) goalDigits->setString(text);
        engine::LabelAtlas* copy = engine::LabelAtlas::create(text, "map/n_map_0_5.png", 15, 17, '0');
        copy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        copy->setPosition(413.f, 776.f);
        copy->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(1.f, 3.f), engine::FadeOut::create(1.7f)),
            engine::RemoveSelf::create()));
        addChild(copy, 20);
    }

    if (matched >= 5) {
        engine::Sprite* praise = engine::Sprite::create("pop/magic_0.png");
        praise->setPosition(240.f, 400.f);
        praise->setScale(0.f);
        praise->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.4f), engine::ScaleTo::create(0.1f, 0.35f), engine::DelayTime::create(1.5f),
            engine::ScaleTo::create(0.1f, 0.4f), engine::ScaleTo::create(0.1f, 0.05f), engine::RemoveSelf::create()));
        addChild(praise, 99);
    }
}

void inGame::checkGoals() {
    // goalType 0 is won when getBubble_type finds no ball of kinds 19 to 23, goalType 1 when
    // getBubble_num gives 0. Call this after lifeTicks is set on popped balls, or they still
    // count.
    if (gameState.levelModel != 1 || gameState.gameOver) return;
    bool rescueLeft = false;
    for (int t = 19; t <= 23 && !rescueLeft; ++t) rescueLeft = getBubble_type(t);
    if (gameState.goalType == 0 && !rescueLeft) gameFinish(true);
    else if (gameState.goalType == 1 && getBubble_num(0) == 0) gameFinish(true);
}

// Tries the five colours on one cell and leaves the falls to a single checkPopDown at the end.
// Unlike checkBubble it thaws no ice and checks no goals.
void inGame::checkBubble_all(int col, int row) {
    qavParticles particles;
    for (int colour = 0; colour < 5; ++colour) {
        rebuildGrid();
        checkBubbleOver(col, row, colour);
        checkAllBubbleOver();
        int matched = 0, dropped = 0;
        for (int i = 0; i < gameState.allPop; ++i) {
            if (matchList[i] != -1) ++matched;
            if (dropList[i] != -1) ++dropped;
        }
        engine::log("all over = %i", matched);
        engine::log("all down = %i ", dropped);
        engine::log("all kick = %i   , down = %i", matched, dropped);
        if (matched < 3) continue;
        schedule(&inGame::hitUp, 0.01f, 25, 0.f);
        for (int k = 0; k < gameState.allPop && matchList[k] != -1; ++k) {
            const int index = getBubbleIndex(matchList[k]);
            if (index == -1) continue;
            bubble& b = bubbleTable[index];
            b.lifeTicks = 4;
            // Points rise along matchList: three balls give 100, 200 and 300, so 600 in all, with
            // the least for the start cell.
            const int points = (k + 1) * 100;
            addScore(points);
            tools->createNum(points, b.x, b.y, 4, -1, static_cast<engine::Layer*>(this));
            popEffect(b.x, b.y);
            if (gameState.particlesOn) particles.addPlist("qavMagic/qiubaozha.plist", b.x, b.y, 3, 6000);
        }
    }
    checkPopDown();
}

// --- magic items ----------------------------------------------------------------------------

void inGame::useMagic(int kind, int arg) {
    engine::log("useMagic =%d", kind);
    // For kinds 4 and 5 arg is a row, for kind 7 a cell; the other kinds ignore it.
    auto ballsOfRow = [](int row, auto each) {
        if (row < 0) return;
        for (int i = 0; i < gameState.allPop; ++i) {
            bubble& b = bubbleTable[i];
            // The test for -1 is needed: -1 / 11 is 0 in C++, so a ball without a cell would pass
            // as one of the top row.
            if (b.active && !b.still && !b.falling && b.cell != -1 && b.cell / 11 == row) each(b);
        }
    };
    switch (kind) {
        case 0: schedule(&inGame::hitMagicUp, 0.01f, 5, 0.f); break;
        case 1: schedule(&inGame::hitMagicDown, 0.01f, 5, 0.f); break;
        case 2:
            gameState.freezeTicks = gameState.freezeLength;
            if (gameState.particlesOn) qavParticles().addPlist("qavMagic/bingdong.plist", 240.f, 800.f, 3, 6001);
            break;
        case 3: createNewBubble(kWild); break;
        case 4:
            ballsOfRow(arg, [](bubble& b) { b.hitOver(); });
            gameState.trailOn = 0;
            for (int k = 0; k < (arg % 2 == 0 ? 10 : 9); ++k) addHit(k, arg, 8);
            break;
        case 5: {
            // The height is the middle of the row. With rowHeight 40, mapOffset 0 and row 2 it is
            // 800 - 20 - 80 = 700.
            createMagic(0, 240.f,
                        mapOffset + 800.f - gameState.rowHeight / 2.f - static_cast<float>(arg) * gameState.rowHeight);
            ballsOfRow(arg, [this](bubble& b) {
                popEffect(b.x, b.y);
                b.hitOver();
            });
            rebuildGrid();
            checkAllBubbleOver();
            for (int i = 0; i < gameState.allPop && dropList[i] != -1; ++i) {
                engine::log("aa = %d", dropList[i]);
                const int index = getBubbleIndex(dropList[i]);
                if (index != -1) bubbleTable[index].hitDown_score(fallPull(), 300);
            }
            checkGoals();
            break;
        }
        case 6: createNewBubble(17); break;
        case 7: {
            if (!inTable(arg)) break;
            checkMoveBoom(arg % 11, arg / 11, 0);
            int p = 100;
            for (int e : boomList) {
                if (e == -1) continue;
                const int index = getBubbleIndex(e % 1000);
                if (index == -1) continue;
                bubble& b = bubbleTable[index];
                // Kinds 2, 14 and 3 in that order score 100, 50 and 50, so the order of boomList
                // decides the sum.
                if (b.type == kSoft) p = 50;  // and for every later ball of this blast
                popEffect(b.x, b.y);
                engine::log("ADD SCORE %f %f", static_cast<double>(b.x), static_cast<double>(b.y));
                addScore(p);
                tools->createNum(p, b.x, b.y, 4, -1, static_cast<engine::Layer*>(this));
                b.hitOver();
                engine::log("in move Boom = %d", e);
            }
            checkPopDown();
            checkGoals();
            break;
        }
        default: break;
    }
}

void inGame::createMagic(int kind, float x, float y) {
    // Kinds other than 0 draw nothing. The seven frames take about 0.18 s, then the sprite removes
    // itself, so no pointer is kept.
    if (kind != 0) return;
    engine::Sprite* bolt = engine::Sprite::create();
    bolt->setPosition(x, y - 20.f);
    engine::Animation* animation = engine::Animation::create();
    for (int k = 0; k <= 6; ++k) {
        char name[48];
        std::snprintf(name, sizeof name, "magic/shandian_%d.png", k);
        animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(0.025f);
    animation->setRestoreOriginalFrame(false);
    bolt->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
    addChild(bolt, 18);
}
