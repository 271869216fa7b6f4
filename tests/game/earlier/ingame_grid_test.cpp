// The earlier board's grid model: cell centres and neighbours, cell codes,
// the snapping table, the nudge, the fall and bounce, the hit table of
// special kinds, and the mends of the ball records and the shot landing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/fixtures/InGameFixture.h"

using namespace inGameState;

namespace {

class InGameGrid : public InGameFixture {};

TEST_F(InGameGrid, CellCentresFollowTheRowParityAndTheOffset) {
    struct Case {
        int col, row;
        float offset, x, y;
    } cases[] = {
        {0, 0, 0.f, 21.8f, 756.4f},  {10, 1, 0.f, 479.6f, 719.4f},   {3, 2, 0.f, 152.6f, 682.4f},
        {0, 0, 20.f, 21.8f, 776.4f}, {5, 3, -350.f, 261.6f, 295.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        const engine::Vec2 p = inGame::cellCentre(c.col, c.row, c.offset);
        EXPECT_NEAR(p.x, c.x, 1e-3f);
        EXPECT_NEAR(p.y, c.y, 1e-3f);
    }
    // A placed ball stands on its centre.
    buildStill();
    board->mapOffset = 20.f;
    bubble* b = put(0, 0, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x, 21.8f, 1e-3f);
    EXPECT_NEAR(b->y, 776.4f, 1e-3f);
    EXPECT_NEAR(b->getSprite()->getPositionY(), 776.4f, 1e-3f);
}

TEST_F(InGameGrid, NeighboursComeInTheBoardsOrderWithinTheGrid) {
    build("allPop:[22]model:[1]index:[0]");  // two rows
    struct Case {
        int col, row;
        std::vector<int> expected;  // cell + 1000 x direction
    } cases[] = {
        // odd row 1, column 5: left, right, up-left, up-right (no row below)
        {5, 1, {15 + 2000, 17 + 3000, 5 + 0, 6 + 1000}},
        // even row 0, column 5: left, right, down-right, down-left
        {5, 0, {4 + 2000, 6 + 3000, 16 + 5000, 15 + 4000}},
        // corners: nothing outside columns 0 to 10
        {0, 0, {1 + 3000, 11 + 5000}},
        {10, 1, {20 + 2000, 10 + 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        board->checkMoveBubble(c.col, c.row, 1);
        for (size_t k = 0; k < 20; ++k) EXPECT_EQ(board->nudgeList[k], k < c.expected.size() ? c.expected[k] : -1) << k;
        board->checkMoveBoom(c.col, c.row, 0);
        for (size_t k = 0; k < 20; ++k)
            EXPECT_EQ(board->boomList[k], k < c.expected.size() ? c.expected[k] % 1000 : -1) << k;
    }
    // With rows on both sides an even cell has all six, in the board's order.
    build("allPop:[110]model:[1]index:[0]");
    board->checkMoveBubble(5, 2, 1);
    const int even[] = {26 + 2000, 28 + 3000, 16 + 1000, 15 + 0, 38 + 5000, 37 + 4000, -1};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(board->nudgeList[k], even[k]) << k;
    board->checkMoveBubble(5, 3, 1);
    const int odd[] = {37 + 2000, 39 + 3000, 27 + 0, 28 + 1000, 49 + 4000, 50 + 5000, -1};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(board->nudgeList[k], odd[k]) << k;
}

TEST_F(InGameGrid, CellCodesPlaceTheirKinds) {
    buildStill();
    struct Case {
        int code, type, sub;
    } fixed[] = {
        {1, 0, 0},    {5, 4, 0},    {6, 5, 0},     {19, 18, 0},    {51, 50, 0},   {26, 25, 0},
        {105, 24, 4}, {101, 24, 0}, {305, 4, 305}, {314, 13, 314}, {906, 905, 0},
    };
    int col = 0;
    for (const Case& c : fixed) {
        SCOPED_TRACE(c.code);
        board->placeCode(c.code, col, 0);
        bubble* b = at(col, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->type, c.type);
        EXPECT_EQ(b->subValue, c.sub);
        // Codes 300 to 399 carry the cover picture.
        EXPECT_EQ(b->getSprite()->getChildrenCount(), c.sub >= 300 ? 1u : 0u);
        col = (col + 1) % 11;
        if (col == 0) buildStill();
    }
    board->placeCode(0, 3, 3);
    EXPECT_EQ(at(3, 3), nullptr) << "code 0 is an empty cell";

    // An ice ball of code 105 stands where a colour ball of its cell would.
    buildStill();
    board->placeCode(105, 4, 1);
    board->placeCode(5, 4, 2);
    EXPECT_NEAR(at(4, 1)->x, inGame::cellCentre(4, 1, 0.f).x, 1e-4f);
    EXPECT_NEAR(at(4, 1)->y, inGame::cellCentre(4, 1, 0.f).y, 1e-4f);

    // Seeded random codes stay in their ranges and cover them.
    struct Random {
        int code, lo, hi;
        bool ice, cover;
    } randoms[] = {{97, 0, 17, false, false},
                   {98, 5, 17, false, false},
                   {99, 0, 4, false, false},
                   {109, 0, 4, true, false},
                   {309, 0, 4, false, true}};
    for (const Random& r : randoms) {
        SCOPED_TRACE(r.code);
        std::set<int> seen;
        for (int round = 0; round < 4; ++round) {
            buildStill();
            for (int cell = 0; cell < 110; ++cell) {
                board->placeCode(r.code, cell % 11, cell / 11);
                const bubble* b = at(cell % 11, cell / 11);
                ASSERT_NE(b, nullptr);
                const int value = r.ice ? b->subValue : b->type;
                EXPECT_EQ(b->type, r.ice ? 24 : b->type);
                if (r.cover) {
                    EXPECT_EQ(b->subValue, 300 + b->type);
                }
                EXPECT_GE(value, r.lo);
                EXPECT_LE(value, r.hi);
                seen.insert(value);
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), r.hi - r.lo + 1);
    }
}

TEST_F(InGameGrid, SnappingTableByParityAngleAndColumnEdge) {
    struct Case {
        int col, row, angle;
        bool settles;
        int dc, dr;
    } cases[] = {
        // even rows
        {5, 0, -90, true, -1, 1},
        {0, 0, -90, true, 0, 1},
        {5, 0, -150, true, -1, 1},
        {0, 0, -120, false, 0, 0},
        {5, 0, -60, true, 0, 1},
        {10, 0, -60, false, 0, 0},
        {5, 0, -30, true, 0, 1},
        {5, 0, 160, true, -1, 0},
        {0, 0, 160, false, 0, 0},
        {5, 0, -170, true, -1, 0},
        {5, 0, 0, true, 1, 0},
        {5, 0, 29, true, 1, 0},
        {5, 0, 30, false, 0, 0},
        {5, 0, 90, false, 0, 0},
        {10, 0, 0, false, 0, 0},
        // odd rows
        {5, 1, -90, true, 0, 1},
        {10, 1, -120, true, 0, 1},
        {5, 1, -60, true, 1, 1},
        {10, 1, -60, false, 0, 0},
        {5, 1, -30, true, 1, 1},
        {5, 1, 30, true, 1, 0},
        {10, 1, 0, false, 0, 0},
        {5, 1, 180, true, -1, 0},
        {0, 1, 180, false, 0, 0},
        {5, 1, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " at " << c.angle);
        int dc = 99, dr = 99;
        EXPECT_EQ(inGame::snapOffset(c.col, c.row, c.angle, dc, dr), c.settles);
        if (c.settles) {
            EXPECT_EQ(dc, c.dc);
            EXPECT_EQ(dr, c.dr);
        }
    }
}

TEST_F(InGameGrid, AShotFromBelowSettlesBesideTheBallAndNudgesItsNeighbours) {
    struct Case {
        int col, row, toCol, toRow;
    } cases[] = {{5, 0, 4, 1}, {0, 0, 0, 1}, {5, 1, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        buildStill();
        bubble* ball = put(c.col, c.row, 1);
        ASSERT_NE(ball, nullptr);
        const float bx = ball->x, by = ball->y;
        bubble& shot = shoot(3, bx, by - 41.f, 0.f, 2.f);
        ticks(1);
        EXPECT_FALSE(shot.active);
        bubble* landed = at(c.toCol, c.toRow);
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(landed->type, 3);
        EXPECT_EQ(board->shotCooldown, 10);
        EXPECT_EQ(board->landedCol, c.toCol);
        EXPECT_EQ(board->landedRow, c.toRow);
        EXPECT_EQ(board->landedType, 3);
        EXPECT_TRUE(board->isScheduled(&inGame::checkOverBubble));
        // The touched ball is a neighbour of the new one: it is nudged away.
        EXPECT_EQ(ball->nudgeTicks, 13.f);
    }
}

TEST_F(InGameGrid, TheNudgeSwingsOutAndReturnsToItsExactPlace) {
    buildStill();
    for (int direction = 0; direction < 6; ++direction) {
        SCOPED_TRACE(direction);
        bubble* b = put(5, 3, 0);
        const float x0 = b->x, y0 = b->y;
        b->bubbleAttackMove(4, direction);
        float farthest = 0.f;
        for (int t = 0; t < 13; ++t) {
            b->updateSprite();
            farthest = std::fmax(farthest, std::fmax(std::fabs(b->x - x0), std::fabs(b->y - y0)));
            if (t < 12) {
                EXPECT_NE(b->nudgeTicks, 0.f);
            }
        }
        EXPECT_EQ(b->nudgeTicks, 0.f);
        EXPECT_FLOAT_EQ(b->x, x0);
        EXPECT_FLOAT_EQ(b->y, y0);
        EXPECT_NEAR(farthest, 7.f, 1e-3f);
        EXPECT_FLOAT_EQ(b->getSprite()->getPositionX(), x0);
        b->hitOver();
    }
}

TEST_F(InGameGrid, ADroppedBallBouncesOnceAndPops23TicksLater) {
    buildStill();
    bubble* b = put(5, 3, 2);
    ASSERT_NE(b, nullptr);
    b->hitDown_score(0.3f, 150);
    EXPECT_FLOAT_EQ(b->ay, -0.4f);
    int toBounce = 0;
    while (b->bounceTicks == 0 && toBounce < 500) {
        ticks(1);
        ++toBounce;
    }
    ASSERT_LT(toBounce, 500);
    EXPECT_FLOAT_EQ(b->y, bubble::floorY);
    EXPECT_GE(b->vy, 10.f);
    EXPECT_FLOAT_EQ(b->ay, -0.2f);
    EXPECT_EQ(b->bounceTicks, 24);
    ticks(22);
    EXPECT_TRUE(b->active) << "still bouncing 22 ticks after the bounce";
    EXPECT_EQ(board->targetScore, 0);
    ticks(1);
    EXPECT_FALSE(b->active) << "popped 23 ticks after the bounce";
    EXPECT_EQ(board->targetScore, 150);

    // A hard fall gives back a third of its speed, at least 10; half its
    // pull, at most 0.4.
    bubble* fast = put(6, 3, 1);
    fast->hitDown(0.9f);
    fast->vy = -60.f;
    while (fast->bounceTicks == 0) fast->updateSprite();
    EXPECT_GT(fast->vy, 10.f);
    EXPECT_FLOAT_EQ(fast->ay, -0.4f);
}

TEST_F(InGameGrid, SpecialKindsHitByAShot) {
    // A converter takes the shot's colour and gives 50 points.
    buildStill();
    put(5, 0, 8);
    bubble* converter = at(5, 0);
    shoot(2, converter->x, converter->y - 41.f, 0.f, 2.f);
    ticks(1);
    ASSERT_NE(at(5, 0), nullptr);
    EXPECT_EQ(at(5, 0)->type, 2);
    EXPECT_EQ(board->targetScore, 50);
    EXPECT_FALSE(board->shotBalls[0].active);

    // Fire passes through a hanging column of five plain balls, 100 points
    // each, and leaves the top of the screen.
    buildStill();
    for (int row = 0; row < 5; ++row) put(5, row, row % 5);
    const float x = (at(5, 0)->x + at(5, 1)->x) / 2.f;
    bubble& fire = shoot(17, x, 100.f, 0.f, 10.f);
    int t = 0;
    while (fire.active && t < 200) {
        ticks(1);
        ++t;
    }
    EXPECT_FALSE(fire.active);
    EXPECT_EQ(board->targetScore, 500);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(at(5, row), nullptr) << row;

    // Fire leaving sideways is gone past x -100; walls do not turn it.
    buildStill();
    bubble& sideways = shoot(17, 30.f, 300.f, -10.f, 0.f);
    ticks(13);
    EXPECT_TRUE(sideways.active) << "at x -100";
    ticks(1);
    EXPECT_FALSE(sideways.active);

    // The dragon: 300 points, its particles, and the level is won.
    buildStill();
    bubble* dragon = put(5, 2, 18);
    shoot(0, dragon->x, dragon->y - 41.f, 0.f, 2.f);
    ticks(1);
    EXPECT_EQ(at(5, 2), nullptr);
    EXPECT_FALSE(board->shotBalls[0].active);
    EXPECT_EQ(board->targetScore, 300);
    EXPECT_EQ(gameState.gameOver, 1);
    EXPECT_TRUE(loggedLine("inGame: the level is won"));
    EXPECT_NE(rt().director().getRunningScene()->getChildByTag(6001), nullptr);

    // A bomb is blasted and asks for its magic with its cell.
    buildStill();
    bubble* bomb = put(3, 0, 13);
    shoot(1, bomb->x, bomb->y - 41.f, 0.f, 2.f);
    ticks(1);
    EXPECT_EQ(at(3, 0), nullptr);
    EXPECT_FALSE(board->shotBalls[0].active);
    EXPECT_TRUE(loggedLine("useMagic =7"));
}

TEST_F(InGameGrid, DescentRushesAboveTheLineThenCreeps) {
    build("fallTime:[0.4]initPos:[600]model:[0]index:[1]", 10);
    EXPECT_FLOAT_EQ(board->mapOffset, 600.f);
    ticks(1);
    EXPECT_NEAR(board->mapOffset, 599.6f, 1e-3f) << "the first tick creeps";
    ticks(1);
    EXPECT_NEAR(board->mapOffset, 579.6f, 1e-3f) << "then it rushes 20 a tick";
    while (gameState.lowestBallY > gameState.fastDescentLine) ticks(1);
    const float settled = board->mapOffset;
    ticks(2);
    EXPECT_NEAR(board->mapOffset, settled - 0.8f, 1e-3f);
    // The ball moves with the grid.
    EXPECT_NEAR(at(0, 0)->y, inGame::cellCentre(0, 0, board->mapOffset).y, 1e-2f);
    // Below the lose line the level ends.
    board->hitMagicDown(0.f);
    while (!gameState.gameOver && at(0, 0)) ticks(1);
    EXPECT_EQ(gameState.gameOver, 1);
    EXPECT_TRUE(loggedLine("inGame: the level is lost"));
}

// --- mends -----------------------------------------------------------------------

TEST_F(InGameGrid, ARecordFreedMidPopComesBackAsAPlainBall) {
    buildStill();
    bubble* b = put(2, 2, 1);
    b->lifeTicks = 3;
    b->bounceTicks = 5;
    b->ax = 1.f;
    b->hitDown_score(0.5f, 200);
    b->hitOver();
    EXPECT_EQ(b->lifeTicks, 0);
    EXPECT_EQ(b->bounceTicks, 0);
    EXPECT_EQ(b->ax, 0.f);
    EXPECT_EQ(b->ay, 0.f);
    EXPECT_EQ(b->falling, 0);
    EXPECT_EQ(b->fallScore, 0);

    // The same record, placed again (freed by clean as a level load does),
    // stays on the board.
    bubble* again = put(2, 2, 1);
    ASSERT_EQ(again, b);
    again->lifeTicks = 2;
    again->ax = 0.5f;
    again->clean();
    bubble* third = put(2, 2, 3);
    ASSERT_EQ(third, b);
    ticks(30);
    EXPECT_TRUE(third->active);
    EXPECT_EQ(at(2, 2), third);
    EXPECT_NEAR(third->x, inGame::cellCentre(2, 2, 0.f).x, 1e-3f);
}

TEST_F(InGameGrid, AFallingBallLeavesItsCellAndShotsNeverShareACell) {
    buildStill();
    bubble* b = put(5, 1, 2);
    b->hitDown(0.3f);
    EXPECT_EQ(b->cell, -1);
    EXPECT_EQ(at(5, 1), nullptr);
    EXPECT_FALSE(board->getBubble_type(2));
    EXPECT_EQ(board->getBubble_num(0), 0);
    // Its cell takes a new ball in another record while it falls.
    bubble* fresh = put(5, 1, 4);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
    EXPECT_TRUE(b->active);

    // A shot whose table cell is taken does not settle there: it goes on to
    // the next ball it touches.
    buildStill();
    bubble* top = put(5, 0, 1);
    put(4, 1, 2);  // below-left of the top ball: where the shot from below would go
    shoot(3, top->x, top->y - 41.f, 0.f, 2.f);
    ticks(1);
    std::vector<int> perCell(static_cast<size_t>(gameState.allPop), 0);
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].cell >= 0) ++perCell[static_cast<size_t>(bubbleTable[i].cell)];
    for (int c = 0; c < gameState.allPop; ++c) EXPECT_LE(perCell[static_cast<size_t>(c)], 1) << c;
    EXPECT_EQ(at(4, 1)->type, 2);
    EXPECT_EQ(at(5, 0)->type, 1);
}

TEST_F(InGameGrid, AShotSettlingBelowTheLastRowLosesTheLevel) {
    build("allPop:[22]model:[1]model_1_type:[1]index:[0]");
    inGameState::gameState.levelModel = 2;
    board->mapOffset = 0.f;
    bubble* low = put(5, 1, 1);
    ASSERT_NE(low, nullptr);
    bubble& shot = shoot(2, low->x, low->y - 41.f, 0.f, 2.f);
    ticks(1);
    EXPECT_FALSE(shot.active);
    EXPECT_EQ(gameState.gameOver, 1);
    EXPECT_TRUE(loggedLine("inGame: the shot would settle below the last row (5, 2); the level is lost"));
    for (const bubble& r : bubbleTable) EXPECT_LT(r.cell, 22);
    // A placement outside the grid places nothing.
    board->addHit(0, 2, 1);
    board->addHit(11, 0, 1);
    EXPECT_EQ(activeRecords(), 1);
}

TEST_F(InGameGrid, GeometryHelpers) {
    buildStill();
    EXPECT_TRUE(board->circleCollsoin(0.f, 0.f, 20.f, 39.9f, 0.f, 20.f));
    EXPECT_FALSE(board->circleCollsoin(0.f, 0.f, 20.f, 40.f, 0.f, 20.f));
    EXPECT_FLOAT_EQ(board->getRectangle(0.f, 0.f, 3.f, 4.f), 5.f);
    // A 3-4-5 triangle: the right angle faces the side 5.
    EXPECT_EQ(board->getCos(3.f, 4.f, 5.f, 2), 90);
    EXPECT_EQ(board->getCos(3.f, 4.f, 5.f, 0), 36);
    EXPECT_EQ(board->getCos(3.f, 4.f, 5.f, 1), 53);
    EXPECT_EQ(board->getCos(3.f, 4.f, 5.f, 7), 7);
    EXPECT_EQ(board->getCos(0.f, 0.f, 5.f, 1), 0) << "a degenerate triangle has no angle";
    // Aiming from the launcher straight up.
    const float d1 = board->getRectangle(0.f, 76.f, 240.f, 400.f);
    const float d2 = board->getRectangle(240.f, 76.f, 240.f, 400.f);
    EXPECT_EQ(board->getCos(240.f, d1, d2, 1), 90);
}

TEST_F(InGameGrid, BoardSlides) {
    build("fallTime:[0.4]initPos:[600]model:[0]index:[1]");
    bubble* b = at(0, 0);
    const float y0 = b->y, m0 = board->mapOffset;
    board->hitUp(0.f);
    EXPECT_NEAR(board->mapOffset - m0, 0.8f, 1e-4f);
    EXPECT_NEAR(b->y - y0, 0.8f, 1e-4f);
    board->hitMagicDown(0.f);
    board->hitMagicUp(0.f);
    board->hitGameOverUp(0.f);
    EXPECT_NEAR(board->mapOffset - m0, 1.8f, 1e-3f);
    EXPECT_NEAR(b->y - y0, 1.8f, 1e-3f);
    // With the descent off only the offset moves, except the push back.
    gameState.descentOn = 0;
    board->hitMagicUp(0.f);
    EXPECT_NEAR(b->y - y0, 1.8f, 1e-3f);
    board->hitGameOverUp(0.f);
    EXPECT_NEAR(b->y - y0, 2.8f, 1e-3f);
}

}  // namespace
