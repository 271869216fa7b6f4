// The earlier board's rules on the whole grid: the hanging search, the colour
// match with its points, wild and rescue balls, anchors, ice, the magic
// items, and the end of a level with its dialogs and saved progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/earlier/uiGameFinish.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/fixtures/InGameFixture.h"

using namespace inGameState;

namespace {

class InGameMatch : public InGameFixture {
protected:
    // Runs the play tick until nothing falls any more (at most n ticks).
    void settle(int n = 400) {
        for (int k = 0; k < n; ++k) {
            bool moving = false;
            for (int i = 0; i < gameState.allPop; ++i)
                moving = moving || (bubbleTable[i].active && bubbleTable[i].falling);
            if (!moving) return;
            board->update(0.01f);
        }
    }
    int placedBalls() {
        int n = 0;
        for (int i = 0; i < gameState.allPop; ++i) n += bubbleTable[i].active && bubbleTable[i].cell != -1 ? 1 : 0;
        return n;
    }
};

TEST_F(InGameMatch, AMatchPopsScoresBySizeAndDropsWhatHungFromItOnly) {
    struct Case {
        int size, points;
    } cases[] = {{2, 0}, {3, 100}, {4, 150}, {5, 200}, {6, 250}, {7, 300}, {8, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        buildStill();
        for (int col = 0; col < c.size; ++col) put(col, 0, 2);
        bubble* hanging = put(0, 1, 0);  // hangs from (0, 0) and (1, 0) only
        put(10, 0, 4);
        bubble* held = put(9, 1, 1);  // hangs from (10, 0)
        board->checkBubble(0, 0, 2);
        if (c.points == 0) {
            EXPECT_EQ(board->targetScore, 0);
            EXPECT_EQ(at(0, 0)->lifeTicks, 0) << "a match of two does nothing";
            continue;
        }
        EXPECT_EQ(board->targetScore, c.points * c.size);
        EXPECT_TRUE(loggedLine("overNumScore = " + std::to_string(c.points)));
        for (int col = 0; col < c.size; ++col) EXPECT_EQ(at(col, 0)->lifeTicks, 4) << col;
        EXPECT_TRUE(hanging->falling);
        EXPECT_EQ(hanging->fallScore, c.points);
        EXPECT_FALSE(held->falling);
        EXPECT_EQ(held->cell, 9 + 11);
        ticks(4);
        for (int col = 0; col < c.size; ++col) EXPECT_EQ(at(col, 0), nullptr) << "popped four ticks later";
        // The dropped ball scores its points when it pops after its bounce.
        settle();
        EXPECT_EQ(board->targetScore, c.points * (c.size + 1));
    }
}

TEST_F(InGameMatch, WildAndRescueBallsJoinAMatch) {
    buildStill();
    put(0, 0, 1);
    put(1, 0, 5);   // wild
    put(2, 0, 20);  // rescue ball of colour 1
    put(3, 0, 1);
    put(4, 0, 3);
    board->checkBubble(3, 0, 1);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(at(col, 0)->lifeTicks, 4) << col;
    EXPECT_EQ(at(4, 0)->lifeTicks, 0);
    EXPECT_EQ(board->targetScore, 4 * 150);

    // A wild shot is tried with every colour: two groups around it pop.
    buildStill();
    put(0, 0, 0);
    put(1, 0, 0);
    put(2, 0, 5);  // the wild shot, landed
    put(3, 0, 2);
    put(4, 0, 2);
    put(6, 0, 4);
    board->landedCol = 2;
    board->landedRow = 0;
    board->landedType = 5;
    board->checkOverBubble(0.f);
    for (int col = 0; col < 5; ++col) EXPECT_EQ(at(col, 0)->lifeTicks, 4) << col;
    EXPECT_EQ(at(6, 0)->lifeTicks, 0);
}

TEST_F(InGameMatch, ALandingMatchesAfterItsDelay) {
    buildStill();
    put(4, 0, 3);
    bubble* right = put(5, 0, 3);
    shoot(3, right->x - 10.f, right->y - 40.f, 0.f, 2.f);
    ticks(1);
    ASSERT_TRUE(board->isScheduled(&inGame::checkOverBubble));
    EXPECT_EQ(board->landedType, 3);
    frames(10);
    EXPECT_EQ(board->targetScore, 0);
    frames(8);
    EXPECT_EQ(board->targetScore, 300) << "three balls, 0.22 s after the landing";
}

TEST_F(InGameMatch, AnAnchorHoldsWhileALiveBallTouchesIt) {
    buildStill();
    bubble* anchor = put(5, 5, 25);
    bubble* neighbour = put(4, 5, 0);
    bubble* below = put(5, 6, 1);  // touches the anchor
    for (int col = 6; col < 9; ++col) put(col, 5, 2);
    board->checkPopDown();
    EXPECT_FALSE(anchor->falling) << "its cluster hangs from it";
    EXPECT_FALSE(below->falling);
    EXPECT_TRUE(loggedLine("hai you wei diaoluo!"));
    board->checkBubble(8, 5, 2);
    EXPECT_FALSE(anchor->falling) << "two live balls still touch it";
    EXPECT_FALSE(neighbour->falling);

    // When its last neighbour pops, the anchor and what hung from it fall.
    buildStill();
    anchor = put(5, 5, 25);
    for (int col = 6; col < 9; ++col) put(col, 5, 2);
    bubble* onGroup = put(7, 6, 4);  // below the group, not touching the anchor
    board->checkBubble(8, 5, 2);
    EXPECT_TRUE(anchor->falling);
    EXPECT_TRUE(onGroup->falling);
    // An anchor with nothing around it falls at once.
    buildStill();
    anchor = put(3, 4, 25);
    board->checkPopDown();
    EXPECT_TRUE(anchor->falling);
}

TEST_F(InGameMatch, IceBesideAPopThawsAndStays) {
    buildStill();
    for (int col = 0; col < 3; ++col) put(col, 0, 2);
    board->addHit(3, 0, 24, 3);  // ice holding colour 3
    bubble* ice = at(3, 0);
    board->checkBubble(0, 0, 2);
    EXPECT_EQ(ice->type, 3);
    EXPECT_EQ(ice->lifeTicks, 0) << "it does not pop in that match";
    EXPECT_FALSE(ice->falling);
    EXPECT_EQ(ice->getSprite()->getTextureRect(), bubble::ballRect(3));
    // Ice next to nothing that pops stays ice.
    buildStill();
    board->addHit(0, 0, 24, 1);
    put(5, 0, 2);
    put(6, 0, 2);
    put(7, 0, 2);
    board->checkBubble(5, 0, 2);
    EXPECT_EQ(at(0, 0)->type, 24);
}

TEST_F(InGameMatch, FallingBallsNeitherMatchNorHoldOthersUp) {
    buildStill();
    put(0, 0, 2);
    put(1, 0, 2);
    bubble* faller = put(2, 0, 2);
    bubble* under = put(2, 1, 4);  // hangs from (2, 0) and (3, 0)
    faller->hitDown(0.5f);
    board->checkBubble(1, 0, 2);
    EXPECT_EQ(board->targetScore, 0) << "two in their cells and one in mid-air make no match";
    board->checkPopDown();
    EXPECT_TRUE(under->falling) << "a falling ball holds nothing up";
}

// Every kind a shot can touch, under a plain shot (colour 2) and a fire shot.
// The touched ball stands at (5, 1) between a 3 and a 4, under a full top row
// of 1s; a lone ball at (0, 4) hangs from nothing, so it falls whenever the
// hanging search runs (a dropped ball leaves its cell). Rows 0 to 2 read one character a cell: '.' empty, a
// digit for kinds 0 to 9, 'a' + k - 10 for kinds 10 to 35, '#' a stone.
TEST_F(InGameMatch, EveryKindAShotTouchesUnderAPlainAndAFireShot) {
    const std::string top = "11111111111", sides = "....3.4....", empty = "...........";
    const struct Case {
        int kind;
        bool fire;
        int magic;  // the one magic item run, -1 for none
        int score;
        bool shotFlies, loneFalls, won;
        std::string row0, row1, row2;
    } cases[] = {
        // row lightning: the row is struck
        {7, false, 5, 0, false, true, false, top, empty, empty},
        {7, true, 5, 0, true, true, false, top, empty, empty},
        // row refill: the row becomes converters; fire flies on into the
        // new converter in its way
        {12, false, 4, 0, false, false, false, top, "888888888..", empty},
        {12, true, 4, 100, true, true, false, top, "88888.888..", empty},
        // lift and drop charms: the board slides, then what hangs loose falls
        {16, false, 0, 0, false, true, false, top, sides, empty},
        {16, true, 0, 0, true, true, false, top, sides, empty},
        {10, false, 1, 0, false, true, false, top, sides, empty},
        {10, true, 1, 0, true, true, false, top, sides, empty},
        // bomb: its neighbours are blasted for 100 each, its cell left alone
        {13, false, 7, 400, false, true, false, "11111..1111", empty, empty},
        {13, true, 7, 400, true, true, false, "11111..1111", empty, empty},
        // dragon: 300 and the level is won: the rest of the board drops
        {18, false, -1, 300, false, true, true, empty, empty, empty},
        {18, true, -1, 300, true, true, true, empty, empty, empty},
        // converter: a plain shot takes its cell for 50, fire burns it for 100
        {8, false, -1, 50, false, false, false, top, "....324....", empty},
        {8, true, -1, 100, true, true, false, top, sides, empty},
        // a fire ball in the grid has no rule of its own: the shot settles
        // below it, fire burns it like any ball
        {17, false, -1, 0, false, false, false, top, "....3h4....", ".....2....."},
        {17, true, -1, 100, true, true, false, top, sides, empty},
        // a stone: shots settle against it, fire passes it
        {50, false, -1, 0, false, false, false, top, "....3#4....", ".....2....."},
        {50, true, -1, 0, true, true, false, top, "....3#4....", empty},
        // a colour ball
        {0, false, -1, 0, false, false, false, top, "....304....", ".....2....."},
        {0, true, -1, 100, true, true, false, top, sides, empty},
    };
    auto row = [this](int r) {
        std::string text(11, '.');
        for (int c = 0; c < 11; ++c) {
            const bubble* b = at(c, r);
            if (!b) continue;
            text[static_cast<size_t>(c)] = b->type == 50  ? '#'
                                           : b->type < 10 ? static_cast<char>('0' + b->type)
                                                          : static_cast<char>('a' + b->type - 10);
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.fire ? " under fire" : " under a plain shot"));
        buildStill();
        for (int col = 0; col < 11; ++col) put(col, 0, 1);
        put(4, 1, 3);
        put(6, 1, 4);
        const bubble* target = put(5, 1, c.kind);
        const bubble* lone = put(0, 4, 0);
        log().clearCaptured();
        bubble& shot = shoot(c.fire ? 17 : 2, target->x, target->y - 41.f, 0.f, 2.f);
        ticks(1);

        EXPECT_EQ(loggedCount("useMagic ="), c.magic < 0 ? 0u : 1u);
        if (c.magic >= 0) {
            EXPECT_TRUE(logged("useMagic =" + std::to_string(c.magic)));
        }
        EXPECT_EQ(board->targetScore, c.score);
        EXPECT_EQ(shot.active, c.shotFlies);
        EXPECT_EQ(lone->falling, c.loneFalls);
        EXPECT_EQ(gameState.gameOver, c.won ? 1 : 0);
        EXPECT_EQ(row(0), c.row0);
        EXPECT_EQ(row(1), c.row1);
        EXPECT_EQ(row(2), c.row2);
        // The slides are under way.
        EXPECT_EQ(board->isScheduled(&inGame::hitMagicUp), c.magic == 0);
        EXPECT_EQ(board->isScheduled(&inGame::hitMagicDown), c.magic == 1);
    }
}

TEST_F(InGameMatch, MagicItems) {
    // 0 and 1: the board slides 180 up or down.
    buildStill();
    board->useMagic(0, 0);
    frames(10);
    EXPECT_NEAR(board->mapOffset, 180.f, 1e-3f);
    board->useMagic(1, 0);
    frames(10);
    EXPECT_NEAR(board->mapOffset, 0.f, 1e-3f);

    // 4: the row is emptied and refilled with converters, and the trail is
    // gone for good.
    buildStill();
    for (int col = 0; col < 11; ++col) put(col, 2, col % 5);
    board->useMagic(4, 2);
    int converters = 0;
    for (int col = 0; col < 11; ++col) converters += at(col, 2) && at(col, 2)->type == 8 ? 1 : 0;
    EXPECT_EQ(converters, 10);
    EXPECT_EQ(at(10, 2), nullptr);
    EXPECT_EQ(gameState.trailOn, 0);
    gameState.trailOn = 1;

    // 5: the row is struck and what hung from it falls for 300 each.
    buildStill();
    for (int col = 0; col < 11; ++col) put(col, 0, col % 5);
    bubble* below = put(4, 1, 2);
    board->useMagic(5, 0);
    for (int col = 0; col < 11; ++col) EXPECT_EQ(at(col, 0), nullptr) << col;
    EXPECT_TRUE(below->falling);
    EXPECT_EQ(below->fallScore, 300);
    EXPECT_EQ(board->targetScore, 0) << "the struck balls give nothing";

    // 7: a bomb's blast, 50 from the first soft ball on.
    buildStill();
    put(5, 1, 1);
    put(4, 2, 0);
    put(6, 2, 14);
    put(5, 3, 2);
    put(4, 3, 3);
    bubble* own = put(5, 2, 1);  // the bomb's own cell is not touched
    board->useMagic(7, 5 + 2 * 11);
    // boomList order: left (4,2) 100, right (6,2) soft 50, then (5,1), (4,1) empty, (5,3), (4,3): 50 each.
    EXPECT_EQ(board->targetScore, 100 + 50 + 50 + 50 + 50);
    EXPECT_TRUE(own->active);
    EXPECT_TRUE(own->falling) << "left hanging from nothing, it falls";
    EXPECT_EQ(at(4, 2), nullptr);
    EXPECT_EQ(at(6, 2), nullptr);

    // The close button sets off the bomb around cell 33.
    buildStill();
    put(1, 3, 2);
    put(0, 2, 2);
    board->menuCloseCallback(nullptr);
    EXPECT_EQ(board->targetScore, 200);
}

TEST_F(InGameMatch, AWinDropsTheRestForPointsAndShowsTheResult) {
    struct Case {
        int balls, points;
    } table[] = {{2, 100}, {3, 100}, {4, 150}, {7, 300}, {10, 300}};
    for (const Case& c : table) EXPECT_EQ(inGame::winPoints(c.balls), c.points) << c.balls;

    build("level:[100,200,300]model:[1]model_1_num:[30]model_1_type:[1]index:[1,2,3,4]", 12);
    zulConst::setStarNum(12, 0);
    frames(280);  // play begins
    board->gameFinish(true);
    for (int i = 0; i < gameState.allPop; ++i) {
        if (!bubbleTable[i].active) continue;
        EXPECT_TRUE(bubbleTable[i].falling);
        EXPECT_EQ(bubbleTable[i].fallScore, 150);
    }
    EXPECT_EQ(board->shotCooldown, 10000);
    EXPECT_FALSE(board->bannerEnabled());
    board->gameFinish(false);
    EXPECT_EQ(loggedLikeCount("inGame: the level is {}"), 1u) << "the first end counts";

    frames(125);
    ASSERT_EQ(board->finishDialog->getParent(), board) << "the result 2 s after the win";
    EXPECT_EQ(board->finishDialog->getTag(), 95);
    EXPECT_EQ(board->finishDialog->getScoreLabel()->getString(), "600");
    EXPECT_EQ(board->finishDialog->getGateLabel()->getString(), "13");
    EXPECT_EQ(board->finishDialog->getHitLabel()->getString(), "99");
    EXPECT_EQ(board->finishDialog->getFinishScoreLabel()->getString(), "9999");
    EXPECT_EQ(board->finishDialog->getShownStars(), 3) << "600 reaches every threshold";
    EXPECT_EQ(zulConst::getStarNum(12), 3);
    EXPECT_EQ(zulConst::getFinish(), 12);
    EXPECT_EQ(zulConst::getFinishStar(), 3);
    frames(120);
    EXPECT_EQ(loggedLikeCount("inGame: level {} finished with {} points"), 1u) << "the result is shown once";
}

TEST_F(InGameMatch, TheResultsStarsFollowTheLevelsThresholds) {
    buildStill();
    gameState.starThresholds[0] = 1000;
    gameState.starThresholds[1] = 2000;
    gameState.starThresholds[2] = 3000;
    struct Case {
        int score, stars;
    } cases[] = {{0, 0}, {999, 0}, {1000, 1}, {2500, 2}, {3000, 3}, {90000, 3}};
    for (const Case& c : cases) EXPECT_EQ(inGame::resultStars(c.score), c.stars) << c.score;
    gameState.gameOver = 0;
    board->gameFinish(true);
    gameState.displayScore = 2500;
    board->setfinish(0.f);
    EXPECT_EQ(board->finishDialog->getShownStars(), 2);
    EXPECT_EQ(board->finishDialog->getScoreLabel()->getString(), "2500");
}

TEST_F(InGameMatch, ALossShowsTheFailDialogWithoutStars) {
    build("fallTime:[0.4]initPos:[0]model:[0]index:[1,2,3]");
    // A result shown earlier on this dialog had three stars.
    board->finishDialog->setStartNum(3);
    board->finishDialog->initUi();
    board->finishDialog->initFinish();
    ASSERT_EQ(board->finishDialog->getShownStars(), 3);
    gameState.displayScore = 420;
    board->gameFinish(false);
    EXPECT_EQ(gameState.gameOver, 1);
    ASSERT_EQ(board->finishDialog->getParent(), board);
    EXPECT_EQ(board->finishDialog->getShownStars(), 0);
    EXPECT_EQ(board->finishDialog->getScoreLabel()->getString(), "420");
    EXPECT_EQ(board->finishDialog->getGateLabel()->getString(), "11");
    EXPECT_EQ(board->finishDialog->getHitLabel()->getString(), "99");
    EXPECT_FALSE(board->bannerEnabled());
    EXPECT_EQ(zulConst::getStarNum(10), 0) << "a loss saves nothing";
    // The board holds still behind it.
    const float offset = board->mapOffset;
    frames(400);
    EXPECT_FLOAT_EQ(board->mapOffset, offset);
}

TEST_F(InGameMatch, TheLimitedShotGoalsWinTheLevel) {
    // Rescue: the last rescue ball popped wins.
    build("model:[1]model_1_num:[30]model_1_type:[0]index:[2,21,2,5]");
    ASSERT_NE(board->goalDigits, nullptr);
    EXPECT_EQ(board->goalDigits->getString(), "1");
    board->checkBubble(0, 0, 1);
    EXPECT_EQ(gameState.gameOver, 1);
    EXPECT_EQ(board->goalDigits->getString(), "0");
    // Clear: the board emptied wins; a ball left does not.
    build("model:[1]model_1_num:[30]model_1_type:[1]index:[2,2,2,0,0,0,0,0,0,0,5]");
    board->checkBubble(0, 0, 1);
    EXPECT_EQ(gameState.gameOver, 0);
    build("model:[1]model_1_num:[30]model_1_type:[1]index:[2,2,2]");
    board->checkBubble(0, 0, 1);
    EXPECT_EQ(gameState.gameOver, 1);
}

TEST_F(InGameMatch, GoalsMetByABlastALightningStrikeOrAFireBallWinTheLevel) {
    // One row at y 443 (limited-shot start offset of one row); the shot goes
    // straight up from x 245 into column 5.
    const struct {
        const char* what;
        const char* level;
        bool fire;  // magic button 1 first: the launcher ball becomes fire
    } cases[] = {
        {"a bomb empties the board", "model_1_type:[1]index:[0,0,0,0,2,14,2,0,0,0,0]", false},
        {"a lightning strike frees every rescue ball", "model_1_type:[0]index:[20,21,22,23,24,8,20,21,22,23,24]",
         false},
        {"a fire ball burns the last ball", "model_1_type:[1]index:[0,0,0,0,0,3,0,0,0,0,0]", true},
    };
    size_t wins = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(std::string("model:[1]model_1_num:[5]") + c.level);
        frames(285);  // the intro and the first shot cooldown
        if (c.fire) tap(engine::Vec2(353.f, 40.f));
        tap(engine::Vec2(240.f, 600.f));
        ASSERT_TRUE(board->shotBalls[0].active) << "the shot left";
        frames(60);
        EXPECT_EQ(gameState.gameOver, 1);
        EXPECT_EQ(loggedLineCount("inGame: the level is won"), ++wins);
        EXPECT_FALSE(loggedLine("inGame: the level is lost"));
        EXPECT_EQ(gameState.levelShots, 4) << "shots were left";
    }
}

}  // namespace
