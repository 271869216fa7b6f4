// The earlier board's scene: reading a level text, the defaults of missing
// keys and the limits of the tables, the start offset, the tutorial and the
// intro, the score count-up with its HUD stars and bar, the scripted ready
// colours and the reload.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/fixtures/InGameFixture.h"

using namespace inGameState;

namespace {

class InGameSetup : public InGameFixture {};

TEST_F(InGameSetup, ALevelTextFillsEveryValue) {
    build(
        "fallTime:[0.5]initPos:[300]allPop:[220]mapType:[2]enter:[1]level:[150,250,350]model:[1]"
        "popnums:[4]model_1_num:[25]model_1_type:[1]index:[1,2,3,0,5]");
    EXPECT_FLOAT_EQ(gameState.fallTime, 0.5f);
    EXPECT_EQ(gameState.initPos, 300);
    EXPECT_EQ(gameState.allPop, 220);
    EXPECT_EQ(gameState.gridRows, 20);
    EXPECT_EQ(gameState.boardArt, 2);
    EXPECT_EQ(gameState.enterRow, 1);
    EXPECT_EQ(gameState.starThresholds[0], 150);
    EXPECT_EQ(gameState.starThresholds[1], 250);
    EXPECT_EQ(gameState.starThresholds[2], 350);
    EXPECT_EQ(gameState.levelModel, 1);
    EXPECT_EQ(gameState.descentOn, 0);
    EXPECT_EQ(gameState.levelShots, 25);
    EXPECT_EQ(gameState.goalType, 1);
    EXPECT_EQ(gameState.gameOver, 0);
    EXPECT_EQ(activeRecords(), 4);
    EXPECT_EQ(at(4, 0)->type, 4);
    EXPECT_EQ(at(3, 0), nullptr);
    EXPECT_TRUE(loggedLine("gamePopNum gamePopNum = 220"));
    EXPECT_TRUE(loggedLine("score_level[2]=350"));
    // The shots panel shows the level's shots.
    ASSERT_NE(board->shotsDigits, nullptr);
    EXPECT_EQ(board->shotsDigits->getString(), "25");

    // A descending level: model 0 turns the descent on and keeps the shots.
    build("fallTime:[0.2]initPos:[640]model:[0]model_1_num:[7]index:[1]");
    EXPECT_EQ(gameState.levelModel, 0);
    EXPECT_EQ(gameState.descentOn, 1);
    EXPECT_EQ(gameState.levelShots, 25) << "model_1_num:[ is read in limited-shot levels only";
    EXPECT_FLOAT_EQ(board->mapOffset, 640.f);
    EXPECT_EQ(board->shotsDigits, nullptr);
}

TEST_F(InGameSetup, MissingKeysTakeTheirDefaults) {
    // Values of an earlier level must not carry over.
    build(
        "fallTime:[0.9]initPos:[10]allPop:[110]mapType:[3]enter:[2]level:[1,2,3]model:[1]model_1_num:[5]"
        "model_1_type:[1]index:[1]");
    build("index:[1,2]");
    EXPECT_FLOAT_EQ(gameState.fallTime, 0.4f);
    EXPECT_EQ(gameState.initPos, 600);
    EXPECT_EQ(gameState.allPop, 600);
    EXPECT_EQ(gameState.gridRows, 54);
    EXPECT_EQ(gameState.boardArt, 0);
    EXPECT_EQ(gameState.enterRow, 0);
    EXPECT_EQ(gameState.starThresholds[0], 100);
    EXPECT_EQ(gameState.starThresholds[1], 200);
    EXPECT_EQ(gameState.starThresholds[2], 300);
    EXPECT_EQ(gameState.levelModel, 0);
    EXPECT_EQ(gameState.descentOn, 1);
    EXPECT_FLOAT_EQ(board->mapOffset, 600.f);
    EXPECT_EQ(activeRecords(), 2);
    EXPECT_TRUE(loggedLine("inGame: the level text has no fallTime:[, the default is used"));
    EXPECT_TRUE(loggedLine("inGame: the level text has no model:[, the default is used"));
}

TEST_F(InGameSetup, ALevelThePackLacksGivesAnEmptyBoard) {
    build("fallTime:[0.9]initPos:[10]allPop:[110]model:[1]index:[1,2,3,4,5]", 10);
    EXPECT_EQ(activeRecords(), 5);
    // The earlier map's edit button opens level 99, which our pack lacks.
    zulConst::setGate(99);
    buildStored();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(loggedLine("inGame: the level text has no index:[, the default is used"));
    EXPECT_EQ(activeRecords(), 0);
    EXPECT_EQ(gameState.allPop, 600);
    EXPECT_FLOAT_EQ(gameState.fallTime, 0.4f);
    EXPECT_EQ(gameState.levelModel, 0);
    frames(400);  // the intro and play ticks run on an empty board
    EXPECT_EQ(gameState.boardLive, 1);
    EXPECT_EQ(gameState.gameOver, 0);
}

TEST_F(InGameSetup, AFallTimeThatIsNoDescentIsLoggedAndTheDefaultUsed) {
    const struct {
        const char* text;
        float kept;
        bool bad;
    } cases[] = {
        {"0.5", 0.5f, false}, {"0", 0.f, false},   {"1e39", 0.4f, true}, {"-2", 0.4f, true},
        {"nan", 0.4f, true},  {"inf", 0.4f, true}, {"1e38", 0.4f, true},  // its rush (50 times) is past the float range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        build(std::string("fallTime:[") + c.text + "]initPos:[600]model:[0]index:[2,2,2]");
        EXPECT_FLOAT_EQ(gameState.fallTime, c.kept);
        EXPECT_EQ(loggedLine(std::string("inGame: fallTime:[") + c.text + "] is not a descent a tick, 0.4 is used"),
                  c.bad);
    }
    // Played, a level of 1e39 descends as the default does: no endless fall.
    build("fallTime:[1e39]initPos:[600]model:[0]index:[2,2,2]");
    frames(320);
    ASSERT_EQ(gameState.boardLive, 1);
    EXPECT_TRUE(std::isfinite(board->mapOffset));
    EXPECT_TRUE(std::isfinite(at(0, 0)->y));
    EXPECT_GT(at(0, 0)->y, 400.f);
}

TEST_F(InGameSetup, ALimitedShotLevelWithoutShotsIsLostAsPlayBegins) {
    for (const char* shots : {"0", "-3"}) {
        SCOPED_TRACE(shots);
        build(std::string("model:[1]model_1_num:[") + shots + "]model_1_type:[1]index:[2,2,2]");
        frames(265);  // the intro
        EXPECT_EQ(gameState.gameOver, 0);
        frames(15);
        EXPECT_EQ(gameState.gameOver, 1);
        EXPECT_TRUE(
            loggedLine(std::string("inGame: the level has no shots (model_1_num:[") + shots + "]), it is lost"));
        EXPECT_EQ(board->finishDialog->getParent(), board) << "the fail dialog";
    }
}

TEST_F(InGameSetup, TheTablesLimitsHold) {
    // More than three scores: the first three count.
    build("level:[10,20,30,40,50]model:[1]index:[1]");
    EXPECT_EQ(gameState.starThresholds[0], 10);
    EXPECT_EQ(gameState.starThresholds[1], 20);
    EXPECT_EQ(gameState.starThresholds[2], 30);
    EXPECT_TRUE(loggedLine("inGame: level:[ has 5 scores, the first 3 are used"));

    // allPop above the table: 600, logged.
    build("allPop:[700]model:[1]index:[1]");
    EXPECT_EQ(gameState.allPop, 600);
    EXPECT_TRUE(loggedLine("inGame: allPop 700 is outside 0 to 600, 600 is used"));

    // Codes beyond allPop are left out.
    std::string codes;
    for (int k = 0; k < 30; ++k) codes += (k ? "," : "") + std::string("1");
    build("allPop:[22]model:[1]index:[" + codes + "]");
    EXPECT_EQ(activeRecords(), 22);
    EXPECT_TRUE(loggedLine("inGame: the index list has 30 codes for 22 cells, the rest is ignored"));
    for (const bubble& b : bubbleTable) EXPECT_LT(b.cell, 22);
}

TEST_F(InGameSetup, TheStartOffsetOfLimitedShotLevels) {
    std::string codes;
    for (int k = 0; k < 110; ++k) codes += (k ? "," : "") + std::string(k % 3 ? "2" : "0");
    build("model:[1]model_1_type:[1]index:[" + codes + "]");
    EXPECT_FLOAT_EQ(board->mapOffset, 20.f);
    EXPECT_TRUE(loggedLine("aaaaaa = 20.000000 110 "));
    EXPECT_NEAR(at(1, 0)->y, 776.4f, 1e-3f);
    ASSERT_NE(board->topLine, nullptr);
    EXPECT_NEAR(board->topLine->getPositionY(), 20.f + 800.f - 18.5f, 1e-3f);
}

TEST_F(InGameSetup, TutorialLevelsWaitForTheirOkButton) {
    build("model:[1]index:[1]", 3);
    ASSERT_NE(board->tutorialPanel, nullptr);
    EXPECT_EQ(gameState.boardLive, 0);
    frames(1);
    EXPECT_EQ(gameState.boardLive, 0);
    frames(600);
    EXPECT_FALSE(board->isScheduled(&inGame::update));
    EXPECT_EQ(gameState.boardLive, 0);
    board->jiaoxue_click(nullptr);
    frames(18 + 265);  // the panel's 0.3 s, then almost 4.5 s of intro
    EXPECT_FALSE(board->isScheduled(&inGame::update));
    frames(10);
    EXPECT_TRUE(board->isScheduled(&inGame::update));
    EXPECT_FLOAT_EQ(board->tutorialPanel->getScale(), 0.f);

    // Level index 5 starts its intro at once (the board before is gone first:
    // its last tick would mark the shared state live).
    dropScenes();
    build("model:[1]index:[1]", 5);
    EXPECT_EQ(board->tutorialPanel, nullptr);
    frames(265);
    EXPECT_FALSE(board->isScheduled(&inGame::update));
    EXPECT_EQ(gameState.boardLive, 0);
    frames(10);
    EXPECT_TRUE(board->isScheduled(&inGame::update));
    frames(1);
    EXPECT_EQ(gameState.boardLive, 1);
}

TEST_F(InGameSetup, TheScoreCountsUpByAtLeastOnePoint) {
    buildStill();
    board->addScore(100);
    EXPECT_EQ(board->scoreIncrement, 3);
    board->updateScore(0.016f);
    EXPECT_EQ(board->scoreDigits->getString(), "3");
    for (int k = 1; k < 33; ++k) board->updateScore(0.016f);
    EXPECT_EQ(gameState.displayScore, 99);
    board->updateScore(0.016f);
    EXPECT_EQ(gameState.displayScore, 100) << "the 34th tick";

    // A gap below 30 is still shown, one point a tick.
    board->addScore(20);
    EXPECT_EQ(board->scoreIncrement, 1);
    for (int k = 0; k < 20; ++k) board->updateScore(0.016f);
    EXPECT_EQ(gameState.displayScore, 120);
    EXPECT_EQ(board->scoreDigits->getString(), "120");

    // A large gap ends exactly on the target.
    board->addScore(1000);
    for (int k = 0; k < 40; ++k) board->updateScore(0.016f);
    EXPECT_EQ(gameState.displayScore, 1120);
}

TEST_F(InGameSetup, HudStarsShowOnceEachAndTheBarFillsAt15000) {
    buildStill();  // thresholds 100, 200, 300
    auto hudStars = [this] {
        int n = 0;
        for (engine::Node* c : board->getChildren()) n += c->getLocalZOrder() == 23 ? 1 : 0;
        return n;
    };
    board->addScore(250);
    for (int k = 0; k < 40; ++k) board->updateScore(0.016f);
    EXPECT_EQ(gameState.hudStarShown[0], 1);
    EXPECT_EQ(gameState.hudStarShown[1], 1);
    EXPECT_EQ(gameState.hudStarShown[2], 0);
    EXPECT_EQ(hudStars(), 2);
    board->addScore(10);
    for (int k = 0; k < 20; ++k) board->updateScore(0.016f);
    EXPECT_EQ(hudStars(), 2) << "each star once";
    board->addScore(100);
    for (int k = 0; k < 40; ++k) board->updateScore(0.016f);
    EXPECT_EQ(hudStars(), 3);

    struct Case {
        int score;
        float width;
    } cases[] = {{7500, 112.f}, {15000, 225.f}, {40000, 225.f}};
    for (const Case& c : cases) {
        board->addScore(c.score - board->targetScore);
        for (int k = 0; k < 40; ++k) board->updateScore(0.016f);
        ASSERT_EQ(gameState.displayScore, c.score);
        EXPECT_FLOAT_EQ(board->scoreBar->getTextureRect().size.width, c.width) << c.score;
    }
}

TEST_F(InGameSetup, ScriptedReadyColoursAndTheReload) {
    struct Case {
        int level, launcher, waiting, reloadColour;
    } cases[] = {{0, 1, 0, 0}, {1, 3, 4, 2}, {4, 1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Every colour on the board: the ready-colour rule keeps the script.
        build("model:[1]index:[1,2,3,4,5]", c.level);
        EXPECT_EQ(board->readyTypeA, c.launcher);
        EXPECT_EQ(board->readyTypeB, c.waiting);
        EXPECT_FLOAT_EQ(board->readySpriteA->getPositionX(), 240.f);
        EXPECT_FLOAT_EQ(board->readySpriteB->getPositionX(), 136.f);
        EXPECT_EQ(gameState.colourScriptIndex, 2);
        // The reload: at its 40th step the waiting ball takes the next colour.
        for (int k = 0; k < 40; ++k) board->peopleMove(0.01f);
        EXPECT_EQ(board->readyTypeB, c.reloadColour);
        EXPECT_EQ(gameState.colourScriptIndex, 3);
        EXPECT_EQ(board->reloadTicks, 40);
        for (int k = 0; k < 22; ++k) board->peopleMove(0.01f);
        EXPECT_EQ(board->reloadTicks, 0);
    }
    // Level 1's script runs fifteen entries, then colours are random.
    build("model:[1]index:[1]", 1);
    for (int shot = 0; shot < 20; ++shot)
        for (int k = 0; k < 62; ++k) board->peopleMove(0.01f);
    EXPECT_EQ(gameState.colourScriptIndex, 15);
    // Level 0's script ends after three entries.
    build("model:[1]index:[1]", 0);
    for (int shot = 0; shot < 3; ++shot)
        for (int k = 0; k < 62; ++k) board->peopleMove(0.01f);
    EXPECT_EQ(gameState.colourScriptIndex, 3);
    // Other levels have none.
    build("model:[1]index:[1]", 7);
    EXPECT_EQ(gameState.colourScriptIndex, 0);
}

TEST_F(InGameSetup, TheBoardShowsItsHudAndCharacters) {
    build("mapType:[1]model:[1]model_1_type:[0]index:[20,1,21]", 12);
    EXPECT_NE(board->getChildByTag(3000), nullptr) << "the pause button's menu";
    ASSERT_NE(board->goalDigits, nullptr);
    EXPECT_EQ(board->goalDigits->getString(), "2") << "two rescue balls up";
    EXPECT_EQ(board->scoreDigits->getString(), "0");
    ASSERT_NE(board->throwerSprite, nullptr);
    EXPECT_FLOAT_EQ(board->throwerSprite->getPositionX(), 249.f);
    EXPECT_FLOAT_EQ(board->loaderSprite->getPositionX(), 130.f);
    EXPECT_NE(board->shotTrail, nullptr);
    // The close button sets off the bomb magic around cell 33.
    board->menuCloseCallback(nullptr);
    EXPECT_TRUE(loggedLine("useMagic =7"));
    // The back key is swallowed: nothing happens, the board stays.
    keyRelease(6);
    frames(2);
    EXPECT_EQ(rt().director().getRunningScene(), board->getScene());
}

TEST_F(InGameSetup, TheTableOutlivesTheBoard) {
    build("model:[1]index:[1,2,3]");
    EXPECT_EQ(activeRecords(), 3);
    dropScenes();
    board = nullptr;
    // The records keep their balls (without pictures) until the next load.
    EXPECT_EQ(activeRecords(), 3);
    for (const bubble& b : bubbleTable) EXPECT_EQ(b.getSprite(), nullptr);
    build("model:[1]index:[4]");
    EXPECT_EQ(activeRecords(), 1);
    EXPECT_EQ(at(0, 0)->type, 3);
}

}  // namespace

namespace {

class InGamePack : public InGameFixture {};

TEST_F(InGamePack, EveryLevelOfOurPackBuildsAnEarlierBoard) {
    // No pack in the fixture's folder: the real one behind it is read.
    for (int level = 0; level < 60; ++level) {
        SCOPED_TRACE(level);
        zulConst::setGate(level);
        ASSERT_NE(buildStored(), nullptr);
        EXPECT_GT(activeRecords(), 10);
        EXPECT_EQ(gameState.gameOver, 0);
        for (const bubble& b : bubbleTable) {
            EXPECT_LT(b.cell, gameState.allPop);
            if (b.active) {
                ASSERT_NE(b.getSprite(), nullptr);
                EXPECT_EQ(b.getSprite()->getParent(), board);
            }
        }
        frames(2);
        dropScenes();
        board = nullptr;
    }
}

}  // namespace
