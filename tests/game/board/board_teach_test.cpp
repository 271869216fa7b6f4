// The board's tutorials: level 1's item tutorial after the READY intro, the
// tutorial panel with its pop-in, and the spotlight sequences whose taps fire
// the launcher ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/fixtures/LevelBoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;
namespace teach = testQiuConst::teach;

constexpr int kIntroFrames = 140;       // the READY intro has ended by then
const Vec2 kPanelButton(260.f, 200.f);  // the panel's button on screen, at scale 1
const Vec2 kBoardPoint(240.f, 600.f);   // a tap that would aim and fire in play

class BoardTeach : public LevelBoardFixture {
protected:
    // A level of the given index with a few balls high up, past its READY intro.
    testQiu* start(int gate) {
        LevelDesc desc;
        desc.index = "1,2,3";
        desc.initPos = "200";
        testQiu* b = build(desc, gate);
        frames(kIntroFrames);
        return b;
    }

    size_t buttonSounds() {
        return rt().audio().countCalls(engine::AudioCallKind::PlayEffect, "music/sound/banner1.ogg");
    }
    bool hasTag(testQiu* b, int tag) const { return b->getChildByTag(tag) != nullptr; }
    bool spotlightOpen(testQiu* b) const {
        for (int tag : {teach::kSpotBlockerTag, teach::kSpotHandTag, teach::kSpotSwallowTag, teach::kSpotClipTag})
            if (!hasTag(b, tag)) return false;
        return true;
    }
};

TEST_F(BoardTeach, LevelOneOpensWithTheItemTutorialAndItsFirstTapOnlyDismissesIt) {
    // The first tap lands on the board (where it would aim) or on an item button.
    for (Vec2 firstTap : {kBoardPoint, Vec2(172.f, 34.f)}) {
        SCOPED_TRACE(firstTap.x);
        zulConst::setItemNum(0, 3);
        zulConst::setItemNum(3, 12);
        testQiu* board = start(0);
        ASSERT_NE(board, nullptr);
        for (int tag = teach::kDimTag; tag <= teach::kTapCatcherTag; ++tag) EXPECT_TRUE(hasTag(board, tag)) << tag;
        EXPECT_EQ(boardState.tutorialLevel, 1);
        EXPECT_EQ(boardState.teachClickAllowed, 1);
        EXPECT_TRUE(loggedLine("init teach"));
        // The copies stand where the HUD's item buttons stand, with the owned counts.
        for (int k = 0; k < 4; ++k) {
            engine::Node* copy = board->getChildByTag(teach::kItemCopyTag + k);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->getPosition(), Vec2(teach::kItemCopyX[k] + 50.f, 34.f));
            EXPECT_EQ(copy->getLocalZOrder(), 22);
        }
        auto label = [&](int k) {
            return dynamic_cast<engine::LabelAtlas*>(board->getChildByTag(teach::kItemCopyTag + k)->getChildren()[0]);
        };
        EXPECT_EQ(label(0)->getString(), "03");
        EXPECT_EQ(label(3)->getString(), "12");

        const int shots = boardState.shotsLeft;
        const size_t sounds = buttonSounds();
        boardState.aimCooldown = 0;
        tap(firstTap);
        frames(5);
        EXPECT_TRUE(board->flyingShots.empty());
        EXPECT_EQ(boardState.shotsLeft, shots);
        EXPECT_EQ(zulConst::getItemNum(0), 3);
        for (int tag = teach::kDimTag; tag <= teach::kTapCatcherTag; ++tag) EXPECT_FALSE(hasTag(board, tag)) << tag;
        EXPECT_EQ(boardState.tutorialLevel, 0);
        EXPECT_TRUE(loggedLine("click this"));
        EXPECT_EQ(buttonSounds(), sounds + 1);

        // Play goes on: the next tap fires.
        boardState.aimCooldown = 0;
        tap(kBoardPoint);
        EXPECT_EQ(board->flyingShots.size(), 1u);
        EXPECT_EQ(boardState.shotsLeft, shots - 1);
        dropScenes();
        testQiuState::restoreLoadValues();
        zulConst::resetForTests();
        log().clearCaptured();
    }
}

TEST_F(BoardTeach, TheOtherTutorialLevelsPlayAfterTheReadyIntro) {
    for (int gate : {1, 2, 3, 5, 7, 8}) {
        SCOPED_TRACE(gate);
        testQiu* board = start(gate);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(boardState.tutorialLevel, 0);
        EXPECT_EQ(boardState.teachClickAllowed, 1);
        EXPECT_FALSE(hasTag(board, teach::kDimTag));
        boardState.aimCooldown = 0;
        tap(kBoardPoint);
        EXPECT_EQ(board->flyingShots.size(), 1u);
        dropScenes();
    }
}

TEST_F(BoardTeach, APanelShowsItsAnimationAndIgnoresTapsWhileItPopsIn) {
    struct Case {
        int id;
        const char* animation;
        Vec2 offset;
    } cases[] = {
        {0, "csb/sanxiao.csb", {0, 60}},      {1, "csb/qiehuanqiu.csb", {50, 10}},
        {2, "csb/fantanqiu.csb", {0, 60}},    {3, "csb/dazhuanpan.csb", {20, 165}},
        {5, "csb/jiejiudongwu.csb", {0, 60}}, {7, "csb/chuantouqiu.csb", {35, 30}},
        {8, "csb/wuxiaosan.csb", {0, 60}},    {35, "csb/boss_jiaoxue.csb", {0, 60}},
        {1001, "csb/liuxing.csb", {0, 60}},
    };
    testQiu* board = start(10);
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        board->createTeach(c.id);
        EXPECT_EQ(boardState.tutorialLevel, 1);
        EXPECT_EQ(boardState.teachClickAllowed, 0);
        ASSERT_TRUE(hasTag(board, teach::kDimTag));
        EXPECT_EQ(board->getChildByTag(teach::kDimTag)->getLocalZOrder(), 20);
        EXPECT_NE(board->teachLayer->getChildByTag(teach::kPanelMenuTag), nullptr);
        // The animation node stands at its offset (the only plain node on the panel);
        // its root is named after its file.
        const std::string file = c.animation;
        const std::string stem = file.substr(4, file.size() - 8);
        engine::Node* placed = nullptr;
        for (engine::Node* n : board->teachLayer->getChildren())
            if (n->getPosition() == c.offset && n->getLocalZOrder() == 5 &&
                n != board->teachLayer->getChildByTag(teach::kPanelMenuTag))
                placed = n;
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->getName(), stem);
        EXPECT_GT(placed->getChildrenCount(), 0u);
        EXPECT_EQ(board->teachLayer->getScale(), 0.f);

        frames(15);  // a quarter second into the 0.6 s pop-in: the button is on screen
        const size_t sounds = buttonSounds();
        tap(kPanelButton);
        EXPECT_TRUE(hasTag(board, teach::kDimTag));
        EXPECT_EQ(boardState.tutorialLevel, 1);
        EXPECT_EQ(buttonSounds(), sounds);

        frames(25);
        EXPECT_EQ(boardState.teachClickAllowed, 1);
        EXPECT_FLOAT_EQ(board->teachLayer->getScaleX(), 1.f);
        tap(kPanelButton);
        EXPECT_FALSE(hasTag(board, teach::kDimTag));
        EXPECT_EQ(buttonSounds(), sounds + 1);
        frames(20);
        EXPECT_EQ(board->teachLayer->getScale(), 0.f);  // closed
        // Ids 0 to 2 go on with a spotlight; it is taken away for the next case.
        EXPECT_EQ(spotlightOpen(board), c.id <= 2);
        for (int tag : {998, 999, 997, 996}) board->removeChildByTag(tag);
        EXPECT_EQ(boardState.tutorialLevel, c.id == 0 ? 1 : 0);
        boardState.tutorialLevel = 0;
    }

    // Other ids show nothing.
    board->createTeach(4);
    EXPECT_FALSE(hasTag(board, teach::kDimTag));
    EXPECT_EQ(boardState.tutorialLevel, 0);
}

TEST_F(BoardTeach, TheIdZeroSequenceFiresAtItsSpotlightThenShowsTheNextPanel) {
    testQiu* board = start(10);
    ASSERT_NE(board, nullptr);
    board->createTeach(0);
    frames(40);
    tap(kPanelButton);
    ASSERT_TRUE(spotlightOpen(board));
    EXPECT_EQ(board->tutorialId, 0);
    EXPECT_EQ(board->tutorialStep, 0);
    EXPECT_EQ(boardState.tutorialLevel, 1);
    engine::Node* hand = board->getChildByTag(teach::kSpotHandTag);
    EXPECT_EQ(hand->getPosition(), Vec2(437.f, 518.f));
    EXPECT_EQ(hand->getLocalZOrder(), 1000);

    // Taps outside the hole do nothing, on the board or anywhere else.
    const int shots = boardState.shotsLeft;
    frames(30);
    tap(kBoardPoint);
    tap(Vec2(60.f, 120.f));
    EXPECT_TRUE(spotlightOpen(board));
    EXPECT_TRUE(board->flyingShots.empty());

    tap(Vec2(437.f, 518.f));
    EXPECT_FALSE(hasTag(board, teach::kSpotBlockerTag));
    EXPECT_FALSE(hasTag(board, teach::kSpotClipTag));
    ASSERT_EQ(board->flyingShots.size(), 1u);
    EXPECT_EQ(boardState.shotsLeft, shots - 1);
    // The shot heads for the hole.
    const Vec2 v = board->flyingShots.at(0)->shotVelocity;
    const Vec2 aim(437.f - 240.f, 518.f - 249.f);
    EXPECT_NEAR(v.x / v.y, aim.x / aim.y, 1e-3);
    EXPECT_EQ(board->tutorialStep, 1);
    EXPECT_EQ(board->tutorialId, 1001);
    EXPECT_EQ(boardState.tutorialLevel, 0);
    EXPECT_EQ(boardState.touchState, -1);
    EXPECT_TRUE(loggedLine("tesaths 0 "));

    // 0.8 s later the panel of id 1001.
    frames(40);
    EXPECT_FALSE(hasTag(board, teach::kDimTag));
    frames(15);
    EXPECT_TRUE(hasTag(board, teach::kDimTag));
    EXPECT_EQ(boardState.tutorialLevel, 1);
    EXPECT_NE(board->teachLayer->getChildByName("liuxing"), nullptr);
}

TEST_F(BoardTeach, TheIdOneSequenceSwapsTheReadyBallsThenFiresAtItsFirstTarget) {
    testQiu* board = start(10);
    ASSERT_NE(board, nullptr);
    board->createTeach(1);
    frames(40);
    tap(kPanelButton);
    ASSERT_TRUE(spotlightOpen(board));
    EXPECT_EQ(board->getChildByTag(teach::kSpotHandTag)->getPosition(), Vec2(240.f, 200.f));

    const int launcher = board->readyBalls.at(0)->BallType;
    frames(30);
    tap(Vec2(240.f, 200.f));
    EXPECT_FALSE(spotlightOpen(board));
    frames(10);
    EXPECT_EQ(board->readyBalls.at(0)->getPosition(), testQiu::nextSlot);  // swapped
    EXPECT_EQ(board->readyBalls.at(0)->BallType, launcher);
    EXPECT_TRUE(board->flyingShots.empty());

    frames(10);  // 0.3 s after the tap: the spotlight on the first target
    ASSERT_TRUE(spotlightOpen(board));
    EXPECT_EQ(board->getChildByTag(teach::kSpotHandTag)->getPosition(), Vec2(240.f, 389.f));
    EXPECT_EQ(board->tutorialStep, 2);
    frames(30);
    tap(Vec2(240.f, 389.f));
    ASSERT_EQ(board->flyingShots.size(), 1u);
    EXPECT_NEAR(board->flyingShots.at(0)->shotVelocity.x, 0.f, 1e-3);  // straight up at (240, 389)
    EXPECT_EQ(boardState.tutorialLevel, 0);
}

TEST_F(BoardTeach, ASpotlightCannotOpenOverAnOpenOne) {
    testQiu* board = start(10);
    ASSERT_NE(board, nullptr);
    int first = 0, second = 0;
    board->createTeachClick(100.f, 400.f, 71.f, [&](engine::Ref*) { ++first; });
    engine::Node* hand = board->getChildByTag(teach::kSpotHandTag);
    engine::Node* clip = board->getChildByTag(teach::kSpotClipTag);
    board->createTeachClick(380.f, 600.f, 71.f, [&](engine::Ref*) { ++second; });
    // The open one keeps its hole, hand and target.
    EXPECT_TRUE(spotlightOpen(board));
    EXPECT_EQ(board->getChildByTag(teach::kSpotHandTag), hand);
    EXPECT_EQ(board->getChildByTag(teach::kSpotClipTag), clip);
    frames(30);
    tap(Vec2(380.f, 600.f));
    tap(Vec2(100.f, 400.f));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
