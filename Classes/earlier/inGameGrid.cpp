// The earlier board's grid: geometry, cell codes, placing balls, the play
// tick (descent, the shot against the grid, snapping, the ceiling, the lose
// line), the slides of the whole board and the neighbour lists.
#include <climits>
#include <cmath>

#include "Classes/earlier/inGame.h"
#include "Classes/earlier/inGameState.h"
#include "Classes/earlier/qavParticles.h"
#include "Classes/toolkit/qavTools.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace inGameState;

namespace {

constexpr float kPi = 3.14159265358979f;

int randomBelow(int n) { return static_cast<int>(engine::rt().random().rand01() * static_cast<float>(n)); }

}  // namespace

// --- geometry and placing ----------------------------------------------------------

engine::Vec2 inGame::cellCentre(int col, int row, float offset) {
    // Odd rows are shifted right by half a cell, which is why the snapping table and the neighbour
    // lists have separate cases for odd and even rows. With a pitch of 40, cell (2, 1) has x 20 +
    // 80 + 20 = 120.
    float x = gameState.ballPitch / 2.f + static_cast<float>(col) * gameState.ballPitch;
    if (row % 2 != 0) x += gameState.ballPitch / 2.f;
    // Rows count downward while y grows upward, so a falling offset lowers the whole grid.
    const float y = 800.f - gameState.ballPitch - static_cast<float>(row) * gameState.rowHeight + offset;
    return engine::Vec2(x, y);
}

void inGame::placeCode(int code, int col, int row) {
    if (code == 0) return;
    if (code == 97) {
        // The remainder folds a draw equal to the limit back to 0. The random codes cover types 0
        // to 17 here, 5 to 17 for code 98 and 0 to 4 for code 99.
        addHit(col, row, randomBelow(18) % 18);
    } else if (code == 98) {
        addHit(col, row, randomBelow(13) % 13 + 5);
    } else if (code == 99) {
        addHit(col, row, randomBelow(5) % 5);
    } else if (code == 109) {
        // The random codes 109 and 309 lie inside the ranges tested after them, so they must come
        // first; here 109 would otherwise be read as sub value 8. A plain code such as 103 gives
        // type 24 with sub value 2.
        addHit(col, row, 24, randomBelow(5) % 5);
    } else if (code >= 100 && code <= 199) {
        addHit(col, row, 24, code % 100 - 1);
    } else if (code == 309) {
        const int r = randomBelow(5);
        addHit(col, row, r, 300 + r);
    } else if (code >= 300 && code <= 399) {
        addHit(col, row, code % 100 - 1, code);
    } else {
        // Ordinary codes are the type plus one, because 0 means an empty cell: code 8 places type
        // 7. The lowest int is passed on unchanged, since subtracting from it would overflow.
        addHit(col, row, code > INT_MIN ? code - 1 : INT_MIN);
    }
}

void inGame::addHit(int col, int row, int type) { addHit(col, row, type, 0); }

void inGame::addHit(int col, int row, int type, int sub) {
    const int cell = col + row * 11;
    // The column needs its own test: column 11 of row 0 would give cell 11, which is a valid
    // number but belongs to column 0 of row 1.
    if (col < 0 || col > 10 || row < 0 || cell >= gameState.allPop) {
        engine::log("inGame: no cell (%d, %d) on this board, nothing placed", col, row);
        return;
    }
    // A free record: no cell and no ball (a falling ball has left its cell
    // but still owns its record).
    int index = -1;
    for (int i = 0; i < gameState.allPop; ++i) {
        if (bubbleTable[i].cell == -1 && !bubbleTable[i].active) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        engine::log("inGame: every record is taken, the ball of cell %d is lost", cell);
        return;
    }
    bubble& b = bubbleTable[index];
    b.subValue = sub;
    b.cell = cell;
    b.initBubble(type, 0.f, 0.f, false);
    // The current mapOffset is used, so a ball placed in the middle of a descent lines up with
    // those already on the board. The position goes to the sprite and to the record alike.
    const engine::Vec2 p = cellCentre(col, row, mapOffset);
    b.getSprite()->setPosition(p);
    b.setBubblePoint(p.x, p.y);
    if (!b.active) addChild(b.getSprite(), 11);
    b.initFinish();
    if (gameState.trailOn && shotTrail) shotTrail->setPosition(p);
    engine::log("add Index = %d   x = %f,y = %f,type = %i", index, static_cast<double>(p.x), static_cast<double>(p.y),
                type);
}

// A linear search over the records, with -1 for an empty cell. Don't ask for cell -1: that matches
// records without a cell, not a place on the board.
int inGame::getBubbleIndex(int cell) {
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].cell == cell) return i;
    return -1;
}

// --- the play tick -------------------------------------------------------------------

bool inGame::snapOffset(int c, int r, int a, int& dc, int& dr) {
    struct Row {
        int lo, hi;  // angle range, ends included (lo > hi: a <= hi or a >= lo)
        int dc, dr;
        int edge;  // 0 none, -1 needs c > 0, +1 needs c < 10
    };
    // Angles run from the touched ball to the shot: 0 is right, -90 straight below. At -120 an
    // even row gives the cell (-1, +1) and an odd row (0, +1). Angles from 31 to 149 match no
    // entry, so a shot above the ball isn't snapped.
    static const Row kEven[] = {
        {-150, -90, -1, 1, -1}, {-90, -30, 0, 1, 1}, {150, -150, -1, 0, -1}, {-29, 29, 1, 0, 1}};
    static const Row kOdd[] = {{-150, -90, 0, 1, 0}, {-90, -30, 1, 1, 1}, {150, -150, -1, 0, -1}, {-30, 30, 1, 0, 1}};
    const Row* rows = r % 2 == 0 ? kEven : kOdd;
    for (int k = 0; k < 4; ++k) {
        const Row& row = rows[k];
        // The left side spans the jump from 180 to -180, so its range is stored with lo above hi:
        // 170 and -170 both match.
        const bool inRange = row.lo <= row.hi ? (a >= row.lo && a <= row.hi) : (a <= row.hi || a >= row.lo);
        if (!inRange) continue;
        // A failed edge test goes on to the next entry because ranges share their ends. In column
        // 0 of an even row, -90 fails the first entry but the second gives (0, +1).
        if (row.edge < 0 && !(c > 0)) continue;
        if (row.edge > 0 && !(c < 10)) continue;
        dc = row.dc;
        dr = row.dr;
        return true;
    }
    return false;
}

void inGame::popEffect(float x, float y) { tools->createEffect(x, y, 0, 0, getScene()); }

void inGame::heartFlight(float x, float y) {
    engine::Sprite* beat = tools->createFrameSprite("pop/life_%d.png", 4, x, y, 0.05f, false);
    beat->setScale(gameState.ballPitch / 80.f);
    addChild(beat, 40);
    engine::Sprite* heart = engine::Sprite::create("pop/life_4.png");
    heart->setPosition(x, y);
    // The heart flies for 0.8 s, shrinks for 0.3 s and then removes itself from the layer, so no
    // pointer to it has to be kept.
    heart->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(0.8f, engine::Vec2(410.f, 780.f))),
        engine::ScaleTo::create(0.3f, 0.1f), engine::RemoveSelf::create()));
    addChild(heart, 41);
}

bool inGame::settleShot(bubble& shot, int col, int row) {
    // The type is copied first, because the shot is ended before the grid ball of that type is
    // placed.
    const int kind = shot.type;
    if (row >= gameState.gridRows || col + row * 11 >= gameState.allPop) {
        // Past the last row there is no cell to take: the board is full.
        engine::log("inGame: the shot would settle below the last row (%d, %d); the level is lost", col, row);
        shot.hitOver();
        // The cooldown is set before gameFinish, which replaces it with 10000; the other way
        // round, the freeze after the end would be lost.
        shotCooldown = 10;
        gameFinish(false);
        return false;
    }
    // The flying shot isn't moved into the grid. Its record in shotBalls ends and addHit takes a
    // free one from bubbleTable for the settled ball.
    shot.hitOver();
    addHit(col, row, kind);
    checkMoveBubble(col, row, 1);
    shotCooldown = 10;
    if (gameState.nudgeOn) {
        for (int e : nudgeList) {
            if (e == -1) continue;
            // An entry holds the cell in its last three digits and the direction above them: 3025
            // nudges the ball of cell 25 in direction 3. Empty neighbour cells find no ball and
            // are passed over.
            for (int i = 0; i < gameState.allPop; ++i)
                if (bubbleTable[i].active && bubbleTable[i].cell == e % 1000)
                    bubbleTable[i].bubbleAttackMove(4, e / 1000);
        }
    }
    return true;
}

// The shot touches the grid ball b. A plain shot ends on a special ball and
// otherwise settles beside it; fire burns whatever it touches and flies on.
inGame::Contact inGame::touchBall(bubble& shot, bubble& b) {
    const bool fire = shot.type == 17;
    const int shotKind = shot.type;
    // The ball's values are copied up front because the cases below go on using them after b has
    // been popped and its record may have been taken again.
    const int kind = b.type;
    const int col = b.cell % 11;
    const int row = b.cell / 11;
    const int cell = b.cell;
    const float bx = b.x, by = b.y;
    // Ending the shot goes through this helper so that fire, which flies on, is spared in each
    // case that uses it.
    auto endShot = [&] {
        if (!fire) shot.hitOver();
    };
    auto score = [&](int points) {
        addScore(points);
        tools->createNum(points, bx, by, 4, -1, static_cast<engine::Layer*>(this));
    };
    auto burn = [&] {
        score(100);
        popEffect(bx, by);
        b.hitOver();
    };
    if (fire) checkPopDown();
    Contact result = Contact::Done;
    switch (kind) {
        case 7:   // row lightning
        case 12:  // row refill
            endShot();
            popEffect(bx, by);
            b.hitOver();
            useMagic(kind == 7 ? 5 : 4, row);
            break;
        case 16:  // lift charm
        case 10:  // drop charm
            useMagic(kind == 16 ? 0 : 1, 0);
            endShot();
            popEffect(bx, by);
            b.hitOver();
            if (!fire) checkPopDown();
            break;
        case 13:  // bomb
            popEffect(bx, by);
            tools->createBoom(bx, by, 30, getScene());
            b.hitOver();
            endShot();
            // The copied cell is passed, since b has already been popped by now.
            useMagic(7, cell);
            break;
        case 18:  // dragon
            score(300);
            popEffect(bx, by);
            if (gameState.particlesOn) qavParticles().addPlist("qavMagic/xiaolong.plist", bx, by, 3, 6001);
            b.hitOver();
            endShot();
            gameFinish(true);
            // A plain shot is gone, so the rest of the grid loop is skipped. Fire is still flying
            // and goes on to the next ball.
            if (!fire) result = Contact::EndTick;
            break;
        case 8:  // converter: its cell goes to the shot's colour
            // Fire has no colour to hand over, so the converter simply burns for 100 points.
            if (fire) {
                burn();
                break;
            }
            score(50);
            // The converter leaves first to free its cell; the new ball of the shot's kind then
            // goes into that same cell.
            b.hitOver();
            shot.hitOver();
            addHit(col, row, shotKind);
            popEffect(bx, by);
            break;
        case 50:  // stone: fire passes it
            if (!fire) return Contact::Settle;
            break;
        default:
            if (!fire) return Contact::Settle;
            burn();
            break;
    }
    if (fire) checkGoals();
    return result;
}

// One tick runs in a fixed order: the timers and mapOffset, then each grid ball with its test
// against the shot, then the flight of the shots and the ceiling. The lowest ball found on the way
// decides last whether the next tick rushes and whether the level is lost.
void inGame::update(float) {
    if (gameState.freezeTicks != 0) --gameState.freezeTicks;
    const bool firstTick = gameState.boardLive == 0;
    gameState.boardLive = 1;
    // A limited-shot level without a shot to fire could never end: it is
    // lost as play begins.
    if (firstTick && gameState.levelModel == 1 && gameState.levelShots <= 0 && !gameState.gameOver) {
        engine::log("inGame: the level has no shots (model_1_num:[%d]), it is lost", gameState.levelShots);
        gameFinish(false);
        return;
    }

    // Descent of the whole grid.
    const float rush = static_cast<float>(gameState.fastFactor) * gameState.fallTime;
    if (gameState.levelModel == 0) {
        if (gameState.descentOn && gameState.freezeTicks == 0)
            mapOffset -= gameState.fastDescent == 1 ? rush : gameState.fallTime;
    } else if (gameState.levelModel == 1) {
        if (gameState.fastDescent) mapOffset -= rush;
    }
    if (topLine)
        topLine->setPosition(240.f, mapOffset + 800.f - gameState.rowHeight / 2.f -
                                        static_cast<float>(gameState.enterRow) * gameState.rowHeight);

    if (shotCooldown != 0) {
        // The countdown that gameFinish starts at 10000 passes this value on its second tick. The
        // freeze then holds the normal descent and the rush of model 0.
        if (shotCooldown == 9999) gameState.freezeTicks = 9999;
        --shotCooldown;
    }

    if ((getBubble_type(18) && getBubble_num(0) > 1 && gameState.levelModel == 0) ||
        (gameState.levelModel == 1 && getBubble_num(0) > 0))
        reCheckHitBubble();

    // The value is found afresh each tick. With no standing ball it stays at 9999, so neither
    // lose-line test at the end can fire.
    gameState.lowestBallY = 9999;
    bubble& shot = shotBalls[0];
    for (int i = 0; i < gameState.allPop; ++i) {
        bubble& b = bubbleTable[i];
        if (!b.active) continue;
        b.updateSprite();
        if (!b.active) continue;  // popped or gone this tick

        // Each ball must move by exactly what mapOffset moved above. Otherwise the balls would
        // drift away from the cell centres at which new ones are placed.
        if (gameState.levelModel == 0) {
            if (gameState.descentOn && gameState.freezeTicks == 0)
                b.setMoveDown(gameState.fastDescent == 1 ? -rush : -gameState.fallTime);
        } else if (gameState.levelModel == 1) {
            if (gameState.fastDescent) b.setMoveDown(-rush);
        }
        // Falling balls are left out, or a dropped ball passing the lose line would lose the
        // level. The clamp avoids converting a float too low for an int, which is undefined.
        if (b.y < static_cast<float>(gameState.lowestBallY) && !b.falling)
            gameState.lowestBallY = b.y > static_cast<float>(INT_MIN) ? static_cast<int>(b.y) : INT_MIN;

        // This is where a dropped ball pays: its fallScore is added as the counter reaches 1, not
        // when the drop begins. Stones go without effect or points.
        if (b.bounceTicks == 1) {
            if (b.type != 50) popEffect(b.x, b.y);
            if (b.fallScore != 0 && b.type != 50) {
                addScore(b.fallScore);
                tools->createNum(b.fallScore, b.x, b.y, 4, -1, static_cast<engine::Layer*>(this));
            }
            if (b.type >= 19 && b.type <= 23) heartFlight(b.x, b.y);
            b.hitOver();
            continue;
        }
        // The test is repeated for each ball because a touch may have ended the shot earlier in
        // this loop. Falling balls don't stop a shot.
        if (!(shot.active && !shot.still && !b.falling)) continue;
        // The shot is tested one step ahead of where it stands, so a contact is found before the
        // flight loop below moves it into the ball.
        if (!circleCollsoin(shot.x + shot.vx, shot.y + shot.vy, gameState.ballRadius, b.x, b.y, gameState.ballRadius))
            continue;

        engine::log("otherBubble[i].bubble_type = %d", b.type);
        const Contact contact = touchBall(shot, b);
        if (contact == Contact::EndTick) break;
        if (contact == Contact::Done) continue;

        // Snapping: the cell beside the touched ball that faces the shot.
        const int col = b.cell % 11;
        const int row = b.cell / 11;
        const float bx = b.x, by = b.y;
        // The cast cuts toward zero, so -29.5 becomes -29 and the whole-number ranges of the table
        // leave no gap there. A shot 30 to the right of the ball and 30 below it gives -45.
        const int angle = static_cast<int>(std::atan2(shot.y - by, shot.x - bx) * 180.f / kPi);
        int dc = 0, dr = 0;
        if (!snapOffset(col, row, angle, dc, dr)) continue;
        const int target = col + dc + (row + dr) * 11;
        // A target past the grid isn't looked up but passed to settleShot, which ends the level. A
        // taken cell is refused so that two balls don't share one cell.
        if (row + dr < gameState.gridRows && target < gameState.allPop && getBubbleIndex(target) != -1)
            continue;  // taken: fly on
        const int kind = shot.type;
        // The kind was read before this call because settling ends the shot. On false the level is
        // over and the rest of the tick is dropped.
        if (!settleShot(shot, col + dc, row + dr)) return;
        if (gameState.matchOnLanding) {
            // The landing is stored in fields because the match runs 0.22 s later, when this
            // tick's locals are gone. The return also skips the flight loop and the lose-line
            // tests for this tick.
            landedCol = col + dc;
            landedRow = row + dr;
            landedType = kind;
            scheduleOnce(&inGame::checkOverBubble, 0.22f);
            return;
        }
    }

    for (bubble& s : shotBalls) {
        if (!s.active) continue;
        s.updateSprite();
        if (!s.active) continue;
        // The top of the grid is near 800, so a shot gets this high when its ceiling cell was
        // taken, or when it is fire, which the ceiling doesn't stop.
        if (s.y > 900.f) {
            s.hitOver();
            shotCooldown = 10;
            break;
        }
        const float ceiling =
            mapOffset + 800.f - gameState.rowHeight - static_cast<float>(gameState.enterRow) * gameState.rowHeight;
        if (s.y > ceiling && gameState.enterRow == 0 && s.type != 17) {
            // The cut gives the column whose cell contains x: with a pitch of 40, x 130 lands in
            // column 3. The clamps keep a shot at the side edge in columns 0 to 10.
            int c = static_cast<int>((s.x - static_cast<float>(gameState.enterRow) * gameState.ballPitch / 2.f) /
                                     gameState.ballPitch);
            if (c > 10) c = 10;
            if (c < 0) c = 0;
            if (getBubbleIndex(c + gameState.enterRow * 11) != -1) continue;  // taken: the shot flies on
            const int kind = s.type;
            s.hitOver();
            shotCooldown = 10;
            addHit(c, gameState.enterRow, kind);
            // A ball stuck to the ceiling is matched at once, without the 0.22 s wait of a landing
            // beside another ball.
            if (gameState.matchOnLanding) checkBubble(c, 0, kind);
            if (gameState.trailOn && shotTrail)
                shotTrail->setPosition(static_cast<float>(c) * gameState.ballPitch +
                                           static_cast<float>(gameState.enterRow) * gameState.ballPitch / 2.f,
                                       800.f - gameState.ballPitch + mapOffset -
                                           static_cast<float>(gameState.enterRow) * gameState.rowHeight);
        } else if (gameState.trailOn && shotTrail) {
            shotTrail->setPosition(s.x, s.y);
        }
    }

    // The rush is switched off and has to be earned again each tick: the lowest ball must be above
    // the line. In model 1 the top line must also still be above 710, so the board stops coming
    // down once it is in place.
    gameState.fastDescent = 0;
    if (gameState.lowestBallY > gameState.fastDescentLine) {
        if (gameState.levelModel == 0) {
            gameState.fastDescent = 1;
        } else if (gameState.levelModel == 1 && topLine && topLine->getPositionY() > 710.f) {
            gameState.fastDescent = 1;
        }
    }
    engine::log("bubble_moveSpeed_now = %i ", gameState.lowestBallY);
    // Ball positions are centres, so half a pitch is added to catch the lower edge. With a line at
    // 150 and a pitch of 40 the level is lost below 170.
    if (gameState.levelModel == 0 &&
        static_cast<float>(gameState.lowestBallY) < static_cast<float>(gameState.touchLine) + gameState.ballPitch / 2.f)
        gameFinish(false);
    // A limited-shot board isn't lost by hanging low; it is slid upward in small steps instead.
    if (gameState.levelModel == 1 && gameState.lowestBallY < 245) schedule(&inGame::hitGameOverUp, 0.01f, 5, 0.f);
}

bool inGame::circleCollsoin(float x1, float y1, float r1, float x2, float y2, float r2) {
    // The circles must overlap: with radii of 20 each, a distance of 39.9 is a hit and exactly 40
    // isn't.
    return r1 + r2 > getRectangle(x1, y1, x2, y2);
}

float inGame::getRectangle(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

int inGame::getCos(float a, float b, float c, int which) {
    // The law of cosines gives the angle opposite the side chosen by which: 0 for a, 1 for b, 2
    // for c. Sides 3, 4, 5 with which 2 give (9 + 16 - 25) / 24 = 0, so 90 degrees. Any other
    // which is returned unchanged.
    const double A = a, B = b, C = c;
    double num = 0.0, den = 0.0;
    switch (which) {
        case 0:
            num = B * B + C * C - A * A;
            den = 2.0 * B * C;
            break;
        case 1:
            num = A * A + C * C - B * B;
            den = 2.0 * A * C;
            break;
        case 2:
            num = A * A + B * B - C * C;
            den = 2.0 * A * B;
            break;
        default: return which;
    }
    // A triangle with a side of length 0 has no angle there: 0.
    if (den == 0.0 || !std::isfinite(num / den)) return 0;
    double cosine = num / den;
    // Rounding can push the cosine of a flat triangle just past 1 or -1, where acos gives no
    // number.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    // Whole degrees, cut toward zero; a hair of slack keeps a right angle
    // that rounding puts at 89.9999 at 90.
    return static_cast<int>(std::acos(cosine) * 180.0 / 3.14159265358979323846 + 1e-6);
}

// --- slides ------------------------------------------------------------------------

void inGame::hitUp(float) {
    // This rise is measured in fallTime and so scales with the level's speed, while the two magic
    // slides move by a fixed 30 or so a call.
    mapOffset += 2.f * gameState.fallTime;
    if (!gameState.descentOn) return;
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].active) bubbleTable[i].setMoveDown(2.f * gameState.fallTime);
}

void inGame::hitMagicDown(float) {
    // The odd literal must match the one given to the balls below, so that the offset and the
    // balls take identical steps.
    mapOffset -= 30.000002f;
    if (!gameState.descentOn) return;
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].active) bubbleTable[i].setMoveDown(-30.000002f);
}

void inGame::hitMagicUp(float) {
    mapOffset += 30.f;
    if (!gameState.descentOn) return;
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].active) bubbleTable[i].setMoveDown(30.f);
}

void inGame::hitGameOverUp(float) {
    // This slide doesn't ask for descentOn. It serves model 1, whose balls update also moves
    // without asking for it.
    mapOffset += 1.f;
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].active) bubbleTable[i].setMoveDown(1.f);
}

// --- neighbour lists -----------------------------------------------------------------

namespace {

// The existing neighbours of (col, row) in the board's order, with their
// direction numbers: left, right, then the up and down cells.
template <class Add>
void forEachNeighbour(int col, int row, Add add) {
    // A cell exists here if it lies on the grid, whether or not a ball is in it. The directions
    // are 0 upper left, 1 upper right, 2 left, 3 right, 4 lower left and 5 lower right.
    auto cellOf = [](int c, int r) { return c + r * 11; };
    const bool up = row > 0;
    const bool down = row + 1 < gameState.gridRows;
    if (col > 0) add(cellOf(col - 1, row), 2);
    if (col < 10) add(cellOf(col + 1, row), 3);
    // An odd row sits half a cell to the right, so it touches its own column and the next one
    // above and below: (3, 1) gives cells 13, 15, 3, 4, 25 and 26. An even row touches its own
    // column and the one before.
    if (row % 2 != 0) {
        if (up) add(cellOf(col, row - 1), 0);
        if (up && col < 10) add(cellOf(col + 1, row - 1), 1);
        if (down) add(cellOf(col, row + 1), 4);
        if (down && col < 10) add(cellOf(col + 1, row + 1), 5);
    } else {
        if (up) add(cellOf(col, row - 1), 1);
        if (up && col > 0) add(cellOf(col - 1, row - 1), 0);
        if (down) add(cellOf(col, row + 1), 5);
        if (down && col > 0) add(cellOf(col - 1, row + 1), 4);
    }
}

}  // namespace

int inGame::neighbourCells(int col, int row, int out[6]) {
    int n = 0;
    // The direction is dropped and only the cells are kept. Slots of out past the returned count
    // aren't written: the corner (0, 0) of a grid with several rows gives 1 and 11 and returns 2.
    forEachNeighbour(col, row, [&](int cell, int) {
        if (n < 6) out[n++] = cell;
    });
    return n;
}

void inGame::checkMoveBubble(int col, int row, int) {
    // Free slots are marked -1 because 0 is a real entry: cell 0 with direction 0.
    for (int& e : nudgeList) e = -1;
    forEachNeighbour(col, row, [this](int cell, int direction) { addMoveBubble(cell, direction); });
}

void inGame::addMoveBubble(int cell, int direction) {
    for (int& e : nudgeList) {
        if (e != -1) continue;
        // Packing needs cells below 1000: cell 25 with direction 3 becomes 3025, which settleShot
        // takes apart again. The 20 slots hold the 6 possible neighbours with room to spare.
        e = cell + 1000 * direction;
        return;
    }
}

void inGame::checkMoveBoom(int col, int row, int code) {
    for (int& e : boomList) e = -1;
    forEachNeighbour(col, row, [this, code](int cell, int) { addMoveBoom(cell, code); });
}

void inGame::addMoveBoom(int cell, int code) {
    engine::log("addIndex = %i , %i", cell % 11, cell / 11);
    for (int& e : boomList) {
        if (e != -1) continue;
        // It is packed like a nudge entry, but with the caller's code in place of the direction:
        // code 7 on cell 25 gives 7025.
        e = cell + 1000 * code;
        return;
    }
}

void inGame::menuCloseCallback(engine::Ref*) {
    // Like the magic buttons, it does nothing under a dialog.
    if (boardPaused()) return;
    // This is the call a bomb ball makes when hit, aimed at the fixed cell 33, which is column 0
    // of row 3.
    useMagic(7, 33);
}
