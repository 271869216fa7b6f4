// The buttons of every page and dialog of the map and the board act only once
// it has fully popped in: a finger on a button while the page grows takes no
// effect, and the same tap once the page stands open does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Classes/board/newGameFinish.h"
#include "Classes/app/qavMusic.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "game/fixtures/MapFixture.h"
#include "engine/HostBridge.h"
#include "engine/Settings.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

class PopInPressTest : public MapFixture {
public:
    // For the cases' set-up and checks.
    using EngineTest::frames;
    using EngineTest::logged;
    using MapFixture::buildMap;
    using MapFixture::map;

    PopInPressTest() {
        rt().host().registerStatic("HostActivity", "onExits", "()V", [this](const std::vector<engine::HostValue>&) {
            ++quits;
            return engine::HostValue();
        });
    }
    ~PopInPressTest() override {
        dropScenes();
        testQiuState::restoreLoadValues();
    }

    // Level 11 of the pack, a plain level with no tutorial.
    testQiu* buildBoard() {
        testQiuState::restoreLoadValues();
        zulConst::setGate(10);
        engine::Scene* scene = testQiu::createScene();
        if (rt().director().getRunningScene()) rt().director().replaceScene(scene);
        else rt().director().runWithScene(scene);
        frames(1);
        board = nullptr;
        for (engine::Node* n : scene->getChildren())
            if (auto* b = dynamic_cast<testQiu*>(n)) board = b;
        EXPECT_NE(board, nullptr);
        return board;
    }

    testQiu* board = nullptr;
    int quits = 0;

protected:
    // A tap within one frame where the button stands now: `offset` from the
    // screen centre at scale 1, grown or shrunk with the page about it.
    void tapButton(const engine::Node* page, const Vec2& offset) {
        const Vec2 p(240.f + offset.x * page->getScaleX(), 400.f + offset.y * page->getScaleY());
        press(p);
        release(p);
        frames(30);
    }
};

struct Case {
    const char* what;
    // Builds the screen, opens the page or dialog and returns the node that
    // pops in (a page, or a dialog's panel).
    std::function<engine::Node*(PopInPressTest&)> open;
    Vec2 button;  // from the screen centre, at scale 1
    std::function<bool(PopInPressTest&)> acted;
    bool jelly = false;  // pops in with the dialogs' wobble
};

TEST_F(PopInPressTest, AButtonActsOnlyOnceItsPageOrDialogHasPoppedIn) {
    qavMusic music;
    const auto mapPage = [](int hudButton, engine::LayerColor* (newDrawChooseMap::*page)() const) {
        return [hudButton, page](PopInPressTest& t) -> engine::Node* {
            t.buildMap();
            t.frames(2);
            t.map->clickBanner_shangcheng(nullptr, hudButton);
            return (t.map->*page)();
        };
    };
    const auto pageClosed = [](PopInPressTest& t) { return !t.map->getChildByTag(newDrawChooseMap::kPageDimTag); };
    const auto startDialog = [](PopInPressTest& t) -> engine::Node* {
        t.buildMap();
        t.frames(2);
        t.map->clickBanner_ready(nullptr, 0);
        return t.map->getStartDialog()->getPanel();
    };
    const auto boardPage = [](void (testQiu::*make)(), engine::LayerColor* testQiu::*page) {
        return [make, page](PopInPressTest& t) -> engine::Node* {
            (t.buildBoard()->*make)();
            return t.board->*page;
        };
    };
    const auto continuePage = [](PopInPressTest& t) -> engine::Node* {
        t.buildBoard();
        zulConst::setItemNum(3, 2);
        boardState.shotsLeft = 0;
        boardState.finishState = 51;  // out of shots, waiting for the answer
        t.board->showContinue();
        return t.board->continuePage;
    };
    const auto resultDialog = [](bool win) {
        return [win](PopInPressTest& t) -> engine::Node* {
            t.buildBoard();
            boardState.levelScore = 1000;
            if (win) t.board->showFinish();
            else t.board->showFail();
            return t.board->resultDialog->getPanel();
        };
    };
    const auto leftTheBoard = [](PopInPressTest& t) { return t.logged("newDrawChooseMap: entered the level map"); };

    const Case cases[] = {
        {"shop: close", mapPage(0, &newDrawChooseMap::getShopPage), Vec2(190, 260), pageClosed},
        {"shop: five bombs", mapPage(0, &newDrawChooseMap::getShopPage), Vec2(92, 80),
         [](PopInPressTest&) { return zulConst::getItemNum(2) == 5; }},
        {"settings: close", mapPage(3, &newDrawChooseMap::getSettingsPage), Vec2(0, -65), pageClosed},
        {"settings: music", mapPage(3, &newDrawChooseMap::getSettingsPage), Vec2(90, 60),
         [&music](PopInPressTest&) { return music.getVol() == 0.f; }},
        {"settings: sound", mapPage(3, &newDrawChooseMap::getSettingsPage), Vec2(90, 10),
         [&music](PopInPressTest&) { return music.soundGetVol() == 0.f; }},
        {"exit: stay", mapPage(8, &newDrawChooseMap::getExitPage), Vec2(47, -70),
         [](PopInPressTest&) { return !newDrawChooseMap::isExitPending(); }},
        {"exit: quit", mapPage(8, &newDrawChooseMap::getExitPage), Vec2(-47, -70),
         [](PopInPressTest& t) { return t.quits == 1; }},
        {"start dialog: close", startDialog, Vec2(170, 180),
         [](PopInPressTest& t) { return !t.map->getChildByTag(newDrawChooseMap::kDialogDimTag); }, true},
        {"start dialog: start", startDialog, Vec2(0, -193),
         [](PopInPressTest&) { return zulConst::getPeopleLife() == 4; }, true},
        {"hint page: close",
         [](PopInPressTest& t) -> engine::Node* {
             t.buildMap();
             t.frames(2);
             t.map->createTishi(0);
             return t.map->getChildByTag(newDrawChooseMap::kHintLayerTag);
         },
         Vec2(0, -300), [](PopInPressTest& t) { return !t.map->getChildByTag(newDrawChooseMap::kHintBlockerTag); }},
        {"board help: close", boardPage(&testQiu::createHelp, &testQiu::helpPage), Vec2(205, 270),
         [](PopInPressTest& t) { return t.board->helpPage->getChildren().empty(); }},
        {"board leave page: stay", boardPage(&testQiu::createExit, &testQiu::exitPage), Vec2(80, -135),
         [](PopInPressTest& t) { return t.board->exitPage->getChildren().empty(); }},
        {"board leave page: leave", boardPage(&testQiu::createExit, &testQiu::exitPage), Vec2(-80, -135), leftTheBoard},
        {"continue: use", continuePage, Vec2(-80, -110), [](PopInPressTest&) { return zulConst::getItemNum(3) == 1; }},
        {"continue: refuse", continuePage, Vec2(80, -110), [](PopInPressTest& t) { return t.logged("gameover!"); }},
        {"win panel: back", resultDialog(true), Vec2(0, -235), leftTheBoard, true},
        {"fail panel: back", resultDialog(false), Vec2(0, -235), leftTheBoard, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropScenes();  // each case on a screen of its own
        rt().log().clearCaptured();
        music.setVol(1.f);
        music.soundVol(1.f);
        newDrawChooseMap::setExitPending(false);
        zulConst::setPeopleLife(5);
        rt().settings().setIntegerForKey("zuanshi", 20);
        rt().settings().setIntegerForKey("teach_", 0);
        zulConst::setItemNum(2, 0);
        quits = 0;

        engine::Node* page = c.open(*this);
        ASSERT_NE(page, nullptr);
        // Into the pop-in until the page is as large as when open, or larger;
        // a dialog's jelly goes on to where it stands at exactly 1 between
        // its wobbles.
        for (int n = 0; n < 60 && page->getScaleX() < 1.f; ++n) frames(1);
        if (c.jelly) {
            frames(1);
            for (int n = 0; n < 60 && (page->getScaleX() != 1.f || page->getScaleY() != 1.f); ++n) frames(1);
        }
        if (page->getNumberOfRunningActions() == 0) {
            ADD_FAILURE() << "no longer popping in";
            continue;
        }
        tapButton(page, c.button);
        EXPECT_FALSE(c.acted(*this)) << "pressed while popping in";

        // Popped in, it stands at scale 1 and the same tap is taken.
        frames(60);
        if (page->getScaleX() != 1.f || page->getScaleY() != 1.f) {
            ADD_FAILURE() << "not standing open";
            continue;
        }
        tapButton(page, c.button);
        EXPECT_TRUE(c.acted(*this)) << "pressed once open";
    }
}

}  // namespace
