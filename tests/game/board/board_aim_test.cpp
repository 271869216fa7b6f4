// Aiming on the board: which touches aim, the dotted aim line (mirrored at
// the walls, cut at the first ball), the ready balls and their colours, item
// balls in the launcher, the READY intro and the launch of a shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/MotionStreak.h"
#include "engine/Scene.h"
#include "game/fixtures/LevelBoardFixture.h"

namespace {

namespace st = testQiuState;
using engine::Vec2;

constexpr float kHidden = -999.f;
constexpr float kReach = 21.8f + 13.65f;  // a dot overlaps a ball closer than this

// A level text with every key; `cells` is the "index:[" list. The board
// creeps (model 0) from high up, so its balls stay far from the launcher,
// and has no anchor row (enter 2) to stand in the way of the aim line.
std::string levelText(const std::string& cells) {
    return "fallTime:[0]initPos:[300]mapType:[2]enter:[2]level:[100,200,300]model:[0]popnums:[5]"
           "model_1_num:[30]model_1_type:[1]index:[" +
           cells + "]";
}

// One ball of the middle column in row 0: out of the way of every aim but
// straight up.
const char* const kOneTopBall = "0,0,0,0,0,3";

class BoardAimTest : public LevelBoardFixture {
protected:
    // Builds the board of `level` (0-based) from `text` and plays its READY intro.
    testQiu* startBoard(int level, const std::string& text, bool playIntro = true) {
        writePack(text, level);
        engine::Scene* scene = testQiu::createScene();
        rt().director().runWithScene(scene);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* b = dynamic_cast<testQiu*>(child)) board = b;
        }
        EXPECT_NE(board, nullptr);
        if (board && playIntro) {
            frames(140);  // the intro opens play 2.2 s after it starts
            EXPECT_EQ(board->shotReady, 1);
        }
        return board;
    }

    bool lineShown() const {
        return board->aimDotCount > 0 && board->aimDots[0] && board->aimDots[0]->getPositionX() != kHidden;
    }

    qavSprite* launcherBall() const {
        for (qavSprite* b : board->readyBalls) {
            if (b->getPositionX() == 240.f) return b;
        }
        return nullptr;
    }

    std::vector<int> readyTypes() const {
        std::vector<int> out;
        for (qavSprite* b : board->readyBalls) out.push_back(b->BallType);
        return out;
    }

    // Shots are not followed here: they leave the board as soon as they are made.
    void discardShots() {
        for (qavSprite* s : board->flyingShots.snapshot()) s->removeFromParent();
        board->flyingShots.clear();
    }

    // Aims at p, lifts there, and lets the next ball come into the launcher.
    void fire(const Vec2& p) {
        st::boardState.aimCooldown = 0;
        press(p);
        frames(1);
        release(p);
        frames(1);
        discardShots();
        frames(10);
    }

    testQiu* board = nullptr;
};

TEST_F(BoardAimTest, ReadyIntroBlocksAimingUntilItEnds) {
    startBoard(1, levelText(kOneTopBall), false);  // a tutorial level: the intro's end unblocks it
    EXPECT_EQ(st::boardState.tutorialLevel, 1);
    frames(60);
    EXPECT_GT(board->readyLayer->getChildrenCount(), 2u);  // the streaks drift by
    frames(60);
    EXPECT_EQ(board->shotReady, 0);
    st::boardState.aimCooldown = 0;
    press(Vec2(240.f, 600.f));
    frames(1);
    EXPECT_FALSE(lineShown());
    release(Vec2(240.f, 600.f));
    frames(20);
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(board->shotReady, 1);
    EXPECT_EQ(st::boardState.readyDone, 1);
    EXPECT_EQ(st::boardState.tutorialLevel, 0);
    EXPECT_EQ(rt().audio().countCalls(engine::AudioCallKind::PlayEffect, "music/sound/ingame_start.mp3"), 1u);
}

TEST_F(BoardAimTest, TouchZonesDecideWhereTheLineShowsAndWhatALiftFires) {
    startBoard(9, levelText(kOneTopBall));
    struct Case {
        const char* name;
        Vec2 down, to;
        bool lineAtDown, lineAfterMove, fires;
    } cases[] = {
        {"top strip never aims", {240, 735}, {240, 400}, false, false, false},
        {"launcher band waits for a move", {240, 260}, {240, 320}, false, true, true},
        {"below the launcher aims mirrored, dropped at 240", {100, 100}, {100, 240}, true, false, false},
        {"bottom strip waits for a move", {100, 60}, {100, 100}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st::boardState.aimCooldown = 0;
        const int shots = st::boardState.shotsLeft;
        press(c.down);
        frames(1);
        EXPECT_EQ(lineShown(), c.lineAtDown);
        move(c.to);
        frames(1);
        EXPECT_EQ(lineShown(), c.lineAfterMove);
        release(c.to);
        frames(1);
        EXPECT_EQ(board->flyingShots.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(st::boardState.shotsLeft, c.fires ? shots - 1 : shots);
        discardShots();
        frames(10);
    }
}

// A second finger down (touch id 1) is never claimed: it neither aims nor
// fires, nor disturbs the first finger's aim.
TEST_F(BoardAimTest, OnlyTheFirstFingerAimsAndFires) {
    startBoard(9, levelText(kOneTopBall));
    st::boardState.aimCooldown = 0;
    press(Vec2(300.f, 600.f));
    frames(1);
    ASSERT_TRUE(lineShown());
    const Vec2 step = board->aimStep;
    press(Vec2(100.f, 100.f), 1);
    frames(1);
    move(Vec2(120.f, 650.f), 1);
    frames(1);
    release(Vec2(120.f, 650.f), 1);
    frames(1);
    EXPECT_TRUE(board->flyingShots.empty());
    EXPECT_EQ(board->aimStep, step);
    EXPECT_EQ(st::boardState.touchState, 0);
    EXPECT_TRUE(lineShown());

    release(Vec2(300.f, 600.f));
    frames(1);
    ASSERT_EQ(board->flyingShots.size(), 1u);
    EXPECT_EQ(board->flyingShots.at(0)->shotVelocity, step);
}

TEST_F(BoardAimTest, MirroredAimPointsThroughTheLauncher) {
    startBoard(9, levelText(kOneTopBall));
    st::boardState.aimCooldown = 0;
    press(Vec2(100.f, 100.f));  // mirrored: (380, 398)
    frames(1);
    ASSERT_TRUE(lineShown());
    const Vec2 mirrored = board->aimStep;
    EXPECT_GT(mirrored.x, 0.f);  // to the right and up
    EXPECT_GT(mirrored.y, 0.f);
    release(Vec2(100.f, 100.f));
    frames(1);
    ASSERT_EQ(board->flyingShots.size(), 1u);
    EXPECT_EQ(board->flyingShots.at(0)->shotVelocity, mirrored);
    discardShots();
    frames(10);

    st::boardState.aimCooldown = 0;
    press(Vec2(380.f, 398.f));
    frames(1);
    EXPECT_NEAR(board->aimStep.x, mirrored.x, 1e-4f);
    EXPECT_NEAR(board->aimStep.y, mirrored.y, 1e-4f);
    EXPECT_NEAR(std::hypot(mirrored.x, mirrored.y), 14.f, 1e-4f);
}

TEST_F(BoardAimTest, LineMirrorsAtTheWallsWithAtMostTwoDotsPastTheWall) {
    startBoard(9, levelText(kOneTopBall));
    struct Case {
        Vec2 target;
        bool cut;  // the line reaches a third mirrored dot within its 20
    } cases[] = {{{30, 700}, false}, {{30, 400}, true}, {{450, 400}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim at " << c.target.x << ", " << c.target.y);
        st::boardState.aimCooldown = 0;
        press(c.target);
        // Every crawl phase of the dots.
        for (int f = 0; f < 20; ++f) {
            frames(1);
            const Vec2 step = board->aimStep;
            const float yWall = 249.f + (240.f - 21.8f) / std::fabs(step.x) * step.y;
            const int shown = board->aimDotCount;
            EXPECT_EQ(board->aimCut, c.cut);
            EXPECT_EQ(shown < 20, c.cut);
            int pastWall = 0;
            for (int k = 0; k < 20; ++k) {
                const Vec2 p = board->aimDots[k]->getPosition();
                if (k >= shown) {
                    EXPECT_EQ(p.x, kHidden) << "dot " << k;
                    continue;
                }
                EXPECT_GE(p.x, 21.8f - 1e-3f) << "dot " << k;
                EXPECT_LE(p.x, 458.2f + 1e-3f) << "dot " << k;
                if (p.y > yWall) ++pastWall;
            }
            EXPECT_LE(pastWall, 2);
            // A fresh line ends right before its third mirrored dot; as the
            // dots crawl on, the cut line only gets shorter.
            if (c.cut && f == 0) {
                EXPECT_EQ(pastWall, 2);
            }
        }
        move(Vec2(240.f, 250.f));  // the line drops near the launcher ...
        frames(1);
        release(Vec2(240.f, 250.f));  // ... so the lift fires nothing
        frames(1);
        EXPECT_TRUE(board->flyingShots.empty());
    }
}

TEST_F(BoardAimTest, LineStopsAtTheFirstBallAndIsCutAgainAfterAMove) {
    startBoard(9, levelText(kOneTopBall));
    qavSprite* ball = board->gridBalls.at(0);
    ASSERT_NE(ball, nullptr);
    auto checkCutAtBall = [&] {
        const float bx = ball->getPositionX();
        const float by = ball->getPositionY() + board->boardLayer->getPositionY();
        const int n = board->aimDotCount;
        ASSERT_GT(n, 0);
        ASSERT_LT(n, 20);
        EXPECT_TRUE(board->aimCut);
        for (int k = 0; k < n; ++k) {
            const Vec2 p = board->aimDots[k]->getPosition();
            EXPECT_GE(std::hypot(p.x - bx, p.y - by), kReach) << "dot " << k << " lies on the ball";
        }
        // The first dot not shown is the first one on the ball.
        const Vec2 next = board->aimDots[n - 1]->getPosition() + board->aimStep * 2.f;
        EXPECT_LT(std::hypot(next.x - bx, next.y - by), kReach);
        EXPECT_EQ(board->aimDots[n]->getPositionX(), kHidden);
    };

    st::boardState.aimCooldown = 0;
    press(Vec2(240.f, 700.f));
    frames(1);
    checkCutAtBall();
    const int cutAt = board->aimDotCount;
    frames(7);  // the dots crawl on; the cut line stays cut
    EXPECT_TRUE(board->aimCut);
    EXPECT_LE(board->aimDotCount, cutAt);

    board->setLine(245.f, 700.f);  // a move recomputes all 20 dots ...
    EXPECT_EQ(board->aimDotCount, 20);
    EXPECT_FALSE(board->aimCut);
    frames(1);
    checkCutAtBall();  // ... and cuts them again

    ball->dead(30);  // a popping ball still stops the line
    board->setLine(240.f, 700.f);
    frames(1);
    checkCutAtBall();
}

TEST_F(BoardAimTest, FirstBallsOfLevelZeroFollowTheScriptAndAreRecoloured) {
    struct Case {
        const char* name;
        const char* cells;
        std::vector<int> dealt;  // -1: any colour on the board but the scripted one
    } cases[] = {
        {"every colour on the board", "2,2,3,3,4,4,5,5,1,1", {1, 3, 2, 4}},
        {"colour 3 missing", "2,2,3,3,5,5,1,1", {1, -1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st::restoreLoadValues();
        startBoard(0, levelText(c.cells));
        tap(Vec2(240.f, 400.f));  // level 1 opens with its item tutorial
        ASSERT_EQ(st::boardState.tutorialLevel, 0);
        std::vector<int> dealt = readyTypes();
        ASSERT_EQ(dealt.size(), 2u);
        EXPECT_EQ(launcherBall(), board->readyBalls.at(0));
        EXPECT_EQ(board->readyBalls.at(1)->getPosition(), testQiu::nextSlot);
        for (int shot = 0; shot < 3; ++shot) {
            fire(Vec2(240.f, 600.f));
            ASSERT_EQ(board->readyBalls.size(), 2u);
            EXPECT_EQ(launcherBall(), board->readyBalls.at(0));
            dealt.push_back(board->readyBalls.back()->BallType);
        }
        std::vector<int> onBoard;
        for (qavSprite* b : board->gridBalls) onBoard.push_back(b->BallType);
        for (size_t i = 0; i < dealt.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "dealt ball " << i);
            EXPECT_NE(std::find(onBoard.begin(), onBoard.end(), dealt[i]), onBoard.end());
            if (i >= c.dealt.size()) continue;
            if (c.dealt[i] >= 0) {
                EXPECT_EQ(dealt[i], c.dealt[i]);
            } else {
                EXPECT_NE(dealt[i], 3);
            }
        }
        EXPECT_EQ(st::boardState.scriptIndex, 4);  // the fifth ball was random
        dropScenes();
        board = nullptr;
    }
}

TEST_F(BoardAimTest, ReadyBallsTakeColoursStillOnTheBoard) {
    startBoard(9, levelText("3,3,3,1"));
    qavSprite* colourZero = board->gridBalls.back();
    ASSERT_EQ(colourZero->BallType, 0);
    colourZero->dead(30);  // popping: no longer on the board for the ready balls
    board->reSetReadyBall();
    EXPECT_EQ(readyTypes(), (std::vector<int>{2, 2}));

    // Item balls in the launcher keep their kind.
    for (int item : {5, 17, 13}) {
        SCOPED_TRACE(item);
        board->setReadyBall(item);
        board->readyBalls.back()->BallType = 4;
        board->reSetReadyBall();
        EXPECT_EQ(launcherBall()->BallType, item);
        EXPECT_EQ(board->readyBalls.back()->BallType, 2);
    }

    // With no colour ball left the ready colours stay as they are.
    for (qavSprite* b : board->gridBalls) b->dead(30);
    board->setReadyBall(1);
    board->readyBalls.back()->BallType = 4;
    board->reSetReadyBall();
    EXPECT_EQ(readyTypes(), (std::vector<int>{1, 4}));
}

TEST_F(BoardAimTest, AnItemBallReplacedInTheLauncherGoesBackToItsItem) {
    startBoard(9, levelText("3,3,3"));
    zulConst::setItemNum(0, 3);
    zulConst::setItemNum(1, 9);
    zulConst::setItemNum(2, 0);
    engine::LabelAtlas* rainbowCount = engine::LabelAtlas::create("03", "pop/popback_2.png", 29, 35, '0');
    board->hudLayer->addChild(rainbowCount);
    board->itemCountLabels[0] = rainbowCount;

    board->setReadyBall(5);
    EXPECT_EQ(launcherBall()->BallType, testQiuConst::kRainbow);
    EXPECT_EQ(zulConst::getItemNum(0), 3);  // a colour ball was replaced: nothing to give back

    board->setReadyBall(5);  // the rainbow item used twice
    EXPECT_EQ(launcherBall()->BallType, testQiuConst::kRainbow);
    EXPECT_EQ(zulConst::getItemNum(0), 4);
    EXPECT_EQ(rainbowCount->getString(), "04");

    for (int i = 0; i < 6; ++i) board->setReadyBall(5);
    EXPECT_EQ(rainbowCount->getString(), "10");

    board->setReadyBall(13);
    EXPECT_EQ(zulConst::getItemNum(0), 11);
    board->setReadyBall(17);
    EXPECT_EQ(zulConst::getItemNum(2), 1);  // the bomb went back
    EXPECT_EQ(zulConst::getItemNum(1), 9);
    EXPECT_EQ(launcherBall()->BallType, testQiuConst::kFire);
    EXPECT_EQ(board->readyBalls.back()->BallType, 2);  // the next ball is left alone
}

TEST_F(BoardAimTest, FiringUsesAShotAndDealsANextBallWhileMoreThanOneIsLeft) {
    struct Case {
        int shots;
        size_t readyAfter;
    } cases[] = {{3, 2}, {2, 1}, {1, 1}};
    const Vec2 aim(300.f, 600.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots");
        st::restoreLoadValues();
        startBoard(9, levelText("3,3,3"));
        st::boardState.shotsLeft = c.shots;
        st::boardState.aimCooldown = 0;
        press(aim);
        frames(1);
        ASSERT_TRUE(lineShown());
        const Vec2 step = board->aimStep;
        const int type = launcherBall()->BallType;
        release(aim);
        frames(1);

        ASSERT_EQ(board->flyingShots.size(), 1u);
        qavSprite* shot = board->flyingShots.at(0);
        EXPECT_EQ(shot->BallType, type);
        EXPECT_EQ(shot->shotVelocity, step);
        EXPECT_EQ(shot->getParent(), board->launcherLayer);
        EXPECT_EQ(st::boardState.shotsLeft, c.shots - 1);
        if (board->shotsLabel) {
            EXPECT_EQ(board->shotsLabel->getString(), std::to_string(c.shots - 1));
        }
        EXPECT_FALSE(lineShown());

        // The same lift reaching the board once more fires nothing.
        engine::Touch again;
        again.setTouchInfo(0, aim);
        board->onTouchEnded(&again, nullptr);
        EXPECT_EQ(board->flyingShots.size(), 1u);
        EXPECT_EQ(st::boardState.shotsLeft, c.shots - 1);

        // No line for half a second after a shot.
        press(aim);
        frames(1);
        EXPECT_FALSE(lineShown());
        release(Vec2(240.f, 240.f));
        discardShots();
        frames(10);
        EXPECT_EQ(board->readyBalls.size(), c.readyAfter);
        EXPECT_NE(launcherBall(), nullptr);

        frames(30);
        st::boardState.aimCooldown = 0;
        press(aim);
        frames(1);
        EXPECT_EQ(lineShown(), c.shots - 1 > 0);  // with no shot left no line shows
        release(Vec2(240.f, 240.f));
        frames(1);
        dropScenes();
        board = nullptr;
    }
}

TEST_F(BoardAimTest, NoShotLeavesWithoutAShotLeftOrWhileTheLevelFinishes) {
    startBoard(9, levelText("3,3,3"));
    struct Case {
        const char* name;
        int shots, finish;
    } cases[] = {{"the last shots taken while aiming", 0, 0}, {"the level finishing", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st::boardState.shotsLeft = 5;
        st::boardState.finishState = 0;
        st::boardState.aimCooldown = 0;
        press(Vec2(240.f, 600.f));
        frames(1);
        ASSERT_TRUE(lineShown());
        st::boardState.shotsLeft = c.shots;
        st::boardState.finishState = c.finish;
        board->createHitBall(240.f, 600.f);
        EXPECT_TRUE(board->flyingShots.empty());
        EXPECT_EQ(st::boardState.shotsLeft, c.shots);
        EXPECT_EQ(board->readyBalls.size(), 2u);
        EXPECT_EQ(board->aimDots[0]->getPositionX(), kHidden);  // the line is taken down all the same
        st::boardState.finishState = 0;
        release(Vec2(240.f, 600.f));
        frames(1);
        EXPECT_TRUE(board->flyingShots.empty());
    }
}

TEST_F(BoardAimTest, ShotSoundsAndTheFireTrailFollowTheBallKind) {
    startBoard(9, levelText("3,3,3"));
    struct Case {
        int type;
        std::vector<std::string> sounds;
    } cases[] = {
        {-1, {"music/sound/game_hit.ogg"}},
        {5, {"music/sound/item_qicai_1.ogg"}},
        {13, {"music/sound/item_zhadan_1.ogg"}},
        {17, {"music/sound/item_chuantou_2.ogg", "music/sound/item_chuantou_1.ogg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.type >= 0) board->setReadyBall(c.type);
        const engine::RefPtr<engine::MotionStreak> trailBefore(board->fireTrail);
        rt().audio().clearCalls();
        st::boardState.aimCooldown = 0;
        press(Vec2(240.f, 600.f));
        frames(1);
        release(Vec2(240.f, 600.f));
        frames(1);
        std::vector<std::string> played;
        for (const engine::AudioCall& call : rt().audio().calls()) {
            if (call.kind == engine::AudioCallKind::PlayEffect) played.push_back(call.file);
        }
        EXPECT_EQ(played, c.sounds);
        if (c.type == 17) {
            EXPECT_NE(board->fireTrail, trailBefore.get());
            EXPECT_EQ(trailBefore->getParent(), nullptr);
            EXPECT_EQ(board->fireTrail->getParent(), board->launcherLayer);
        } else {
            EXPECT_EQ(board->fireTrail, trailBefore.get());
        }
        discardShots();
        frames(10);
    }
}

}  // namespace
