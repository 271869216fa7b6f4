// The earlier dialogs: the result panel's labels and stars, each dialog
// keeping its own values, the start dialog's level, and the buttons that
// leave the board for the level map or a replay.
#include <gtest/gtest.h>

#include "Classes/earlier/uiGameFinish.h"
#include "Classes/earlier/uiGamePause.h"
#include "Classes/earlier/uiStartGame.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/fixtures/InGameFixture.h"

namespace {

class EarlierDialogs : public InGameFixture {
protected:
    template <class T>
    T* makeDialog() {
        T* dialog = engine::createAndInit<T>();
        kept.push_back(engine::RefPtr<engine::Ref>(dialog));
        return dialog;
    }
    // Menus (buttons) and sprites on a dialog's panel.
    int menusOn(qavLayer* dialog) {
        int n = 0;
        for (engine::Node* child : dialog->getPanel()->getChildren()) n += dynamic_cast<engine::Menu*>(child) ? 1 : 0;
        return n;
    }
    std::vector<engine::RefPtr<engine::Ref>> kept;
};

TEST_F(EarlierDialogs, TheResultPanelShowsItsLabelsAndStars) {
    runEmptyScene();
    auto* dialog = makeDialog<uiGameFinish>();
    struct Case {
        int stars;
    } cases[] = {{0}, {2}, {3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        dialog->clear();
        dialog->initUi();
        dialog->setStartNum(c.stars);
        dialog->initFinish();
        rt().director().getRunningScene()->addChild(dialog, 90);
        EXPECT_EQ(dialog->getShownStars(), c.stars);
        // Labels not set show their first texts.
        EXPECT_EQ(dialog->getScoreLabel()->getString(), "12345678");
        EXPECT_EQ(dialog->getFinishScoreLabel()->getString(), "65841");
        EXPECT_EQ(dialog->getGateLabel()->getString(), "1");
        EXPECT_EQ(dialog->getHitLabel()->getString(), "10");
        EXPECT_EQ(dialog->getScoreLabel()->getPosition(), engine::Vec2(230.f, 331.f));
        EXPECT_EQ(dialog->getHitLabel()->getPosition(), engine::Vec2(315.f, 250.f));
        EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 0.f) << "it pops in";
        frames(15);
        EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 1.f);
    }
    // The stars pop in one after another: at 0.3 s the first is up, the
    // second still growing and the third not yet.
    dialog->clear();
    dialog->initUi();
    dialog->setStartNum(3);
    dialog->initFinish();
    rt().director().getRunningScene()->addChild(dialog, 90);
    std::vector<engine::Sprite*> stars;
    for (engine::Node* child : dialog->getPanel()->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(child);
        if (s && child->getLocalZOrder() == 90 && child->getPositionY() > 600.f) stars.push_back(s);
    }
    ASSERT_EQ(stars.size(), 3u);
    frames(18);
    EXPECT_FLOAT_EQ(stars[0]->getScale(), 1.f);
    EXPECT_LT(stars[1]->getScale(), 1.f);
    EXPECT_FLOAT_EQ(stars[2]->getScale(), 0.f);
    frames(40);
    EXPECT_FLOAT_EQ(stars[2]->getScale(), 1.f);

    // The setters write the labels; the fail panel shows no stars even
    // after a three-star result.
    dialog->clear();
    dialog->initUi();
    dialog->initFail();
    dialog->setScore(4321);
    dialog->setFinishScore(9999);
    dialog->setGate(7);
    dialog->setHit(99);
    EXPECT_EQ(dialog->getShownStars(), 0);
    EXPECT_EQ(dialog->getScoreLabel()->getString(), "4321");
    EXPECT_EQ(dialog->getGateLabel()->getString(), "7");
    EXPECT_EQ(dialog->getHitLabel()->getString(), "99");
}

TEST_F(EarlierDialogs, EveryResultDialogKeepsItsOwnValuesAndLabels) {
    runEmptyScene();
    auto* first = makeDialog<uiGameFinish>();
    auto* second = makeDialog<uiGameFinish>();
    first->initUi();
    first->setStartNum(1);
    first->initFinish();
    second->initUi();
    second->initFinish();
    EXPECT_EQ(first->getShownStars(), 1);
    EXPECT_EQ(second->getShownStars(), 3) << "the other dialog's star count is its own";
    // A panel that is gone takes no texts, and never another panel's.
    first->clear();
    first->setScore(55);
    EXPECT_TRUE(loggedLine("uiGameFinish: no score label to set (no panel built)"));
    EXPECT_EQ(second->getScoreLabel()->getString(), "12345678");
    // Setters before any panel are refused the same way.
    auto* fresh = makeDialog<uiGameFinish>();
    fresh->setHit(3);
    EXPECT_TRUE(loggedLine("uiGameFinish: no hit label to set (no panel built)"));
    // Popped out, the panel is gone as well.
    rt().director().getRunningScene()->addChild(second, 90);
    second->finishLayer();
    frames(20);
    second->setGate(4);
    EXPECT_TRUE(loggedLine("uiGameFinish: no level label to set (no panel built)"));
}

TEST_F(EarlierDialogs, TheStartDialogShowsItsLevelAndStartsTheBoard) {
    writePack("model:[1]index:[1,2,3]", 6);
    zulConst::setGate(6);
    engine::Scene* scene = runEmptyScene();
    auto* dialog = makeDialog<uiStartGame>();
    EXPECT_EQ(dialog->shown, 0);
    dialog->initUi();
    dialog->setGate(3);
    scene->addChild(dialog, 90);
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_EQ(dialog->gateLabel->getString(), "3");
    dialog->finishLayer();
    frames(20);
    EXPECT_EQ(dialog->shown, 1) << "closing keeps the flag";
    dialog->clear();
    dialog->initUi();
    dialog->setGate(7);
    scene->addChild(dialog, 90);
    EXPECT_EQ(dialog->gateLabel->getString(), "7");
    EXPECT_EQ(dialog->gateLabel->getPosition(), engine::Vec2(270.f, 472.f));
    EXPECT_EQ(menusOn(dialog), 1);

    // Start: the earlier board of the stored level, built once however often
    // the button is pressed during the fade.
    dialog->game_start(nullptr);
    dialog->game_start(nullptr);
    frames(100);
    EXPECT_EQ(loggedLikeCount("aaaaaa = {} {} "), 1u);
    inGame* started = nullptr;
    for (engine::Node* n : rt().director().getRunningScene()->getChildren())
        if (auto* b = dynamic_cast<inGame*>(n)) started = b;
    EXPECT_NE(started, nullptr);
}

TEST_F(EarlierDialogs, ThePauseDialogLeadsToTheLevelMapOrAReplay) {
    build("model:[1]index:[1,2,3]");
    frames(280);
    board->clickBanner_pause(nullptr);
    ASSERT_NE(board->pauseDialog->getPanel(), nullptr);
    EXPECT_EQ(menusOn(board->pauseDialog.get()), 4) << "replay, return and the board's two continue buttons";

    board->pauseDialog->clickBanner_rePlay(nullptr);
    board->pauseDialog->clickBanner_reTurn(nullptr);  // too late: a change is under way
    frames(100);
    EXPECT_EQ(loggedLikeCount("aaaaaa = {} {} "), 2u) << "a new board of the same level";
    EXPECT_FALSE(loggedLine("newDrawChooseMap: entered the level map"));

    inGame* replay = nullptr;
    for (engine::Node* n : rt().director().getRunningScene()->getChildren())
        if (auto* b = dynamic_cast<inGame*>(n)) replay = b;
    ASSERT_NE(replay, nullptr);
    board = replay;
    frames(280);
    board->clickBanner_pause(nullptr);
    board->pauseDialog->clickBanner_reTurn(nullptr);
    frames(100);
    EXPECT_TRUE(loggedLine("newDrawChooseMap: entered the level map")) << "today's level map";
}

TEST_F(EarlierDialogs, TheResultButtonsLeadToTheMapOrTheSameLevel) {
    build("model:[1]index:[1,2,3]", 12);
    frames(280);
    board->gameFinish(false);
    ASSERT_NE(board->finishDialog->getPanel(), nullptr);
    EXPECT_EQ(menusOn(board->finishDialog.get()), 2) << "replay and back to the map";
    board->clickBanner_finishReturn(nullptr);
    frames(100);
    EXPECT_EQ(loggedLikeCount("aaaaaa = {} {} "), 2u) << "the same level again";

    for (engine::Node* n : rt().director().getRunningScene()->getChildren())
        if (auto* b = dynamic_cast<inGame*>(n)) board = b;
    frames(280);
    board->gameFinish(true);
    frames(125);
    ASSERT_NE(board->finishDialog->getPanel(), nullptr);
    EXPECT_EQ(menusOn(board->finishDialog.get()), 1);
    board->clickBanner_finishOver(nullptr);
    board->clickBanner_finishReturn(nullptr);  // too late: a change is under way
    frames(100);
    EXPECT_TRUE(loggedLine("newDrawChooseMap: entered the level map"));
    EXPECT_EQ(loggedLikeCount("aaaaaa = {} {} "), 2u);
}

}  // namespace
