// The level map's life refill timer and its start dialog: the refill as a
// table of elapsed times, the dialog's level label, goal picture, hand hint
// and the start button spending exactly one life.
#include <functional>

#include "Classes/app/Loading.h"
#include "Classes/toolkit/qavTools.h"
#include "game/fixtures/MapFixture.h"
#include "engine/HostBridge.h"
#include "engine/Menu.h"

namespace {

using engine::Vec2;

// Checks that lives refill by elapsed wall-clock time and that one start of a level costs one
// life. A test writes the lives, gates and stored refill start it needs before it builds the map,
// because the refill for the time away is worked out during the build. It then taps or calls
// handlers directly, lets frames or seconds pass, and reads the outcome from the labels, from
// zulConst and from the settings. These hold the same state, so a change of lives or of the refill
// start must reach each of them.
class MapRefillTest : public MapFixture {
protected:
    // Nothing is padded here, so the seconds label must carry its own leading zero: 4 minutes 9
    // seconds reads as 4:09.
    std::string timerText() { return map->getMinutesLabel()->getString() + ":" + map->getSecondsLabel()->getString(); }
    // Opens the dialog of level k and waits for it to pop in.
    void openDialog(int k) {
        map->clickBanner_ready(nullptr, k);
        frames(40);
    }
    bool onLoadingScreen() {
        for (engine::Node* n : rt().director().getRunningScene()->getChildren())
            if (dynamic_cast<Loading*>(n)) return true;
        return false;
    }
};

// A caught-up life costs 300 s, but the running period already ends at 299 whole seconds, so the
// timer reads 299 minus the seconds run. With 650 s and 2 lives, two periods give 4 lives, the
// stored start moves on by 600, and the 50 s left read as 299 - 50 = 249 s, or 4:09.
TEST_F(MapRefillTest, RefillAtBuildFollowsTheElapsedTime) {
    struct Case {
        const char* what;
        double now;      // the wall clock
        int64_t stored;  // "time"
        int lives, livesAfter;
        int64_t storedAfter;
        const char* timer;
    };
    const double t = 1.7e9;
    const double far = 5.0e9;  // past the 32-bit range of seconds
    // In the 599 s row the first 300 s fill the fifth life, and the 299 s left are a finished
    // period with nothing more to give. A start later than the clock is pulled back to the clock,
    // or the wait would be longer than one period. Seven lives are not cut to five, and their
    // stored start stays.
    const Case cases[] = {
        {"20 minutes away", t + 1200, int64_t(t), 1, 5, int64_t(t) + 1200, "4:59"},
        {"650 s", t + 650, int64_t(t), 2, 4, int64_t(t) + 600, "4:09"},
        {"299.2 s", t + 299.2, int64_t(t), 3, 4, int64_t(t) + 299, "0:00"},
        {"10 s", t + 10, int64_t(t), 3, 3, int64_t(t), "4:49"},
        {"catch-up to 5 then the period's end", t + 599, int64_t(t), 4, 5, int64_t(t) + 599, "0:00"},
        {"clock set back", t, int64_t(t) + 1000, 3, 3, int64_t(t), "4:59"},
        {"seconds past 2^31", far + 650, int64_t(far), 2, 4, int64_t(far) + 600, "4:09"},
        {"lives above five", t + 5000, int64_t(t), 7, 7, int64_t(t), "5:00"},
    };
    for (const Case& c : cases) {
        // Clock, start and lives have to be in place before the build does the catch-up; the
        // checks follow with no frame run in between.
        setClock(c.now);
        storeTime(c.stored);
        zulConst::setPeopleLife(c.lives);
        buildMap();
        EXPECT_EQ(zulConst::getPeopleLife(), c.livesAfter) << c.what;
        EXPECT_EQ(storedTime(), c.storedAfter) << c.what;
        EXPECT_EQ(newDrawChooseMap::getRefillStart(), static_cast<double>(c.storedAfter)) << c.what;
        EXPECT_EQ(timerText(), c.timer) << c.what;
        EXPECT_EQ(rt().settings().getIntegerForKey("life"), c.livesAfter) << c.what;
        dropScenes();
    }
}

// The type under the key decides the log, the value read decides the lives. The text reads as 0,
// so many periods have passed since and 3 lives become 5; the other two starts are about 10 s old
// and give nothing.
TEST_F(MapRefillTest, AStoredTimeThatIsNotAWholeNumberIsLoggedAndRefillsFromWhatItReadsAs) {
    struct Case {
        const char* what;
        std::function<void(engine::Settings&)> store;
        bool logs;
        int livesAfter;
    };
    const Case cases[] = {
        {"a text", [](engine::Settings& s) { s.setStringForKey("time", "soon"); }, true, 5},  // read as 0
        {"a fraction", [](engine::Settings& s) { s.setDoubleForKey("time", kNow - 10.5); }, true, 3},
        {"whole seconds", [](engine::Settings& s) { s.setInteger64ForKey("time", int64_t(kNow) - 10); }, false, 3},
    };
    for (const Case& c : cases) {
        // Without this the message of the earlier cases would still be found in the last one,
        // which expects none.
        log().clearCaptured();
        c.store(rt().settings());
        zulConst::setPeopleLife(3);
        buildMap();
        EXPECT_EQ(loggedLike("map: settings key \"time\" is not a whole number of seconds; read as {}"), c.logs)
            << c.what;
        EXPECT_EQ(zulConst::getPeopleLife(), c.livesAfter) << c.what;
        dropScenes();
    }
}

TEST_F(MapRefillTest, TimerCountsDownGivesALifeAndHidesAtFive) {
    storeTime(static_cast<int64_t>(kNow));
    zulConst::setPeopleLife(4);
    buildMap();
    runSeconds(1);
    EXPECT_EQ(map->getTimerNode()->getOpacity(), 255);
    EXPECT_EQ(timerText(), "4:59");
    // 61 s in all have run, and 3:59 is 239 s, or 299 less 60 whole seconds.
    runSeconds(60);
    EXPECT_EQ(timerText(), "3:59");
    EXPECT_TRUE(loggedLine("min = 3  second = 59"));
    runSeconds(240);  // 301 s: the life came back when 299 whole seconds had passed
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    EXPECT_EQ(map->getTimerNode()->getOpacity(), 0);
    EXPECT_EQ(map->getLifeLabel()->getString(), "5");
    // Hiding stored the second it happened.
    EXPECT_GE(storedTime(), static_cast<int64_t>(kNow) + 299);
    EXPECT_EQ(newDrawChooseMap::getRefillStart(), static_cast<double>(storedTime()));
}

TEST_F(MapRefillTest, StartSpendsOneLifeHoweverOftenPressed) {
    zulConst::setGateOpen(0, 1);
    buildMap();
    frames(2);
    tap(onScreen(gatePoint(0)));
    frames(40);
    EXPECT_EQ(zulConst::getGate(), 0);
    ASSERT_TRUE(map->getStartDialog()->isDialogShown());
    EXPECT_NE(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
    // Taken before the taps. The second may change in between, so the stored time is compared with
    // a tolerance of 1.
    const int64_t spentAt = newDrawChooseMap::wallClockSecond();
    for (int i = 0; i < 3; ++i) tap(Vec2(240, 207));
    EXPECT_EQ(zulConst::getPeopleLife(), 4);
    EXPECT_EQ(rt().settings().getIntegerForKey("life"), 4);
    EXPECT_NEAR(static_cast<double>(storedTime()), static_cast<double>(spentAt), 1.0);
    EXPECT_TRUE(map->getStartDialog()->isStartRunning());
    EXPECT_EQ(map->getTimerNode()->getOpacity(), 255);
    // Neither closing nor clearing acts once started.
    map->chooseMapcallBack(nullptr);
    map->getStartDialog()->clear();
    EXPECT_TRUE(map->getStartDialog()->isDialogShown());
    EXPECT_EQ(effectCount(zulConst::getSound(7)), 3u);
    // The start sequence is looked at twice: sound 8 has played once by 1.4 s, and the loading
    // screen is up by 1.4 + 1.7 = 3.1 s.
    runSeconds(1.4);
    EXPECT_EQ(effectCount(zulConst::getSound(8)), 1u);
    runSeconds(1.7);
    EXPECT_TRUE(onLoadingScreen());
    EXPECT_EQ(zulConst::getPeopleLife(), 4);
}

// If the old start were kept, the 3600 s since then would count as twelve periods and the spent
// life would come straight back. The start therefore moves to the second of the spending, and
// after 1.2 s the timer reads 299 - 1 = 298 s, or 4:58.
TEST_F(MapRefillTest, SpendingStartsTheRefillPeriodAtTheSameSecond) {
    // The last refill start is an hour old and lives are full.
    storeTime(static_cast<int64_t>(kNow) - 3600);
    zulConst::setGateOpen(0, 1);
    buildMap();
    frames(2);
    openDialog(0);
    map->clickStartGame(nullptr);
    EXPECT_EQ(newDrawChooseMap::getRefillStart(), static_cast<double>(storedTime()));
    runSeconds(1.2);  // ticks of the map still running before the fade
    EXPECT_EQ(zulConst::getPeopleLife(), 4);
    EXPECT_EQ(timerText(), "4:58");
}

TEST_F(MapRefillTest, NoLifeClosesTheDialogAndSpendsNothing) {
    storeTime(static_cast<int64_t>(kNow));
    zulConst::setPeopleLife(0);
    zulConst::setGateOpen(0, 1);
    buildMap();
    frames(2);
    openDialog(0);
    map->clickStartGame(nullptr);
    EXPECT_EQ(zulConst::getPeopleLife(), 0);
    // No frame has run since the click, so the dialog counts as closed at once and not when its
    // pop-out ends.
    EXPECT_FALSE(map->getStartDialog()->isDialogShown());
    EXPECT_FALSE(map->getStartDialog()->isStartRunning());
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kHandTag), nullptr);
    runSeconds(3);
    EXPECT_FALSE(onLoadingScreen());
    // A refused start leaves the refill period alone, or pressing again and again would push the
    // next life further away.
    EXPECT_EQ(storedTime(), static_cast<int64_t>(kNow));
}

TEST_F(MapRefillTest, DialogShowsTheLevelNumberGoalAndHand) {
    EXPECT_EQ(newGameStart::levelLabelText(7), "007");
    EXPECT_EQ(newGameStart::levelLabelText(60), "060");
    EXPECT_EQ(newGameStart::levelLabelText(123), "123");
    qavTools tools;
    for (int n : {1, 7, 25, 60}) {
        const std::string text = tools.getJson("gate/gate_99.json", n);
        // The mode has to equal the number that opens the level's model_1_type list in the pack;
        // atoi stops at the first character that is not a digit.
        EXPECT_EQ(newGameStart::levelMode(n), std::atoi(tools.getTxt(text, "model_1_type:[", "]").c_str())) << n;
    }
    for (int k = 0; k < 60; ++k) zulConst::setGateOpen(k, 1);
    zulConst::setMap(1, -500.f);
    buildMap();
    frames(2);
    struct Case {
        int k;
        const char* label;
        bool hand;
    };
    for (const Case& c : {Case{6, "007", false}, Case{59, "060", false}, Case{2, "003", true}, Case{0, "001", true}}) {
        openDialog(c.k);
        auto* label = dynamic_cast<engine::LabelAtlas*>(
            map->getStartDialog()->getPanel()->getChildByTag(newGameStart::kLevelLabelTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.label);
        // The two numbers differ by one: getStartGate counts from 1 and getGate from 0, so the
        // last level gives 60 and 59.
        EXPECT_EQ(newGameStart::getStartGate(), c.k + 1);
        EXPECT_EQ(zulConst::getGate(), c.k);
        EXPECT_EQ(zulConst::getMap(1), map->getMapPos().y);
        engine::Node* hand = map->getChildByTag(newDrawChooseMap::kHandTag);
        EXPECT_EQ(hand != nullptr, c.hand) << c.k;
        if (hand) {
            EXPECT_EQ(hand->getPosition(), Vec2(240, 210));
        }
        tap(Vec2(410, 580));  // close
        frames(20);
        EXPECT_FALSE(map->getStartDialog()->isDialogShown());
        EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kHandTag), nullptr);
        EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
    }
}

TEST_F(MapRefillTest, OneDialogForTwoLevelsTappedAtOnceOrTappedWhileItCloses) {
    zulConst::setGateOpen(0, 1);
    zulConst::setGateOpen(1, 1);
    buildMap();
    frames(2);
    // Counts the dims, because getChildByTag gives back a single child and would hide a second
    // dialog lying over the first.
    auto dims = [this] {
        size_t n = 0;
        for (engine::Node* c : map->getChildren())
            if (c->getTag() == newDrawChooseMap::kDialogDimTag) ++n;
        return n;
    };
    const Vec2 level1 = onScreen(gatePoint(0));
    const Vec2 level2 = onScreen(gatePoint(1));
    // Two fingers on two open levels, lifted in the same frame.
    press(level1, 0);
    press(level2, 1);
    frames(1);
    release(level1, 0);
    release(level2, 1);
    frames(40);
    EXPECT_EQ(dims(), 1u);
    EXPECT_EQ(newGameStart::getStartGate(), 1);

    // Closed, and level 2 tapped while the dialog pops out: nothing opens.
    tap(Vec2(410, 580));
    tap(level2);
    frames(30);
    EXPECT_EQ(dims(), 0u);
    EXPECT_EQ(map->getStartDialog()->getPanel(), nullptr);
    EXPECT_EQ(newGameStart::getStartGate(), 1);

    // Every tap is taken again: the exit page, then a level.
    tap(Vec2(437, 43));
    frames(15);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 1.f);
    tap(Vec2(240 + 47, 400 - 70));  // stay
    frames(15);
    tap(level2);
    frames(40);
    EXPECT_EQ(dims(), 1u);
    EXPECT_EQ(newGameStart::getStartGate(), 2);
}

// The button released first decides: close keeps the 5 lives, start spends one, and the other
// release in the same frame does nothing.
TEST_F(MapRefillTest, CloseAndStartLiftedInOneFrameDoWhatTheFirstOneSays) {
    struct Case {
        bool closeFirst;
        int livesAfter;
        bool starts;
    };
    for (const Case& c : {Case{true, 5, false}, Case{false, 4, true}}) {
        SCOPED_TRACE(c.closeFirst);
        zulConst::setPeopleLife(5);
        // With the key gone, finding it afterwards shows that a life was spent; a build with full
        // lives does not write it.
        rt().settings().deleteValueForKey("time");
        zulConst::setGateOpen(0, 1);
        buildMap();
        frames(2);
        openDialog(0);
        const Vec2 close(410, 580), start(240, 207);
        press(close, 0);
        press(start, 1);
        frames(1);
        // Only the order changes: close stays with finger 0 and start with finger 1, so a lift
        // matches its own press.
        release(c.closeFirst ? close : start, c.closeFirst ? 0 : 1);
        release(c.closeFirst ? start : close, c.closeFirst ? 1 : 0);
        runSeconds(3.5);
        EXPECT_EQ(zulConst::getPeopleLife(), c.livesAfter);
        EXPECT_EQ(rt().settings().hasKey("time"), c.starts);
        EXPECT_EQ(onLoadingScreen(), c.starts);
        if (!c.starts) {
            // The map is still usable: the next start is taken.
            EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
            openDialog(0);
            tap(start);
            runSeconds(3.5);
            EXPECT_EQ(zulConst::getPeopleLife(), 4);
            EXPECT_TRUE(onLoadingScreen());
        }
        dropScenes();
    }
}

// Dialog and page have separate dims, and closing the dialog must leave the page's blocker in
// place while the page is still open.
TEST_F(MapRefillTest, ClosingTheDialogLeavesAnOpenPageClosable) {
    zulConst::setGateOpen(0, 1);
    buildMap();
    frames(2);
    openDialog(0);
    keyRelease(6);  // the exit page opens under the dialog
    frames(20);
    ASSERT_NE(map->getChildByTag(newDrawChooseMap::kPageBlockerTag), nullptr);
    tap(Vec2(410, 580));
    frames(20);
    EXPECT_NE(map->getChildByTag(newDrawChooseMap::kPageBlockerTag), nullptr);
    tap(Vec2(240 + 47, 400 - 70));  // stay
    frames(20);
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kPageDimTag), nullptr);
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kPageBlockerTag), nullptr);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 0.f);

    // A page whose blocker went missing still closes.
    map->clickBanner_shangcheng(nullptr, 8);
    frames(20);
    map->removeChildByTag(newDrawChooseMap::kPageBlockerTag);
    // The missing blocker must not stop the close from removing the dim, shrinking the page and
    // clearing the pending flag.
    map->clickExit(nullptr, 2);
    frames(20);
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kPageDimTag), nullptr);
    EXPECT_FLOAT_EQ(map->getExitPage()->getScaleX(), 0.f);
    EXPECT_FALSE(newDrawChooseMap::isExitPending());
}

TEST_F(MapRefillTest, LockedInputIgnoresLevelTapsDragsAndTouchEnds) {
    // A recorded win makes the map start with its input locked, so it has to come before the
    // build.
    recordWin(3, 1);
    zulConst::setMap(1, 0.f);
    buildMap();
    frames(3);
    ASSERT_TRUE(map->isInputLocked());
    map->clickBanner_ready(nullptr, 3);
    EXPECT_EQ(map->getChildByTag(newDrawChooseMap::kDialogDimTag), nullptr);
    const Vec2 pos = map->getMapPos();
    press(Vec2(240, 300));
    frames(1);
    move(Vec2(240, 340));
    frames(1);
    release(Vec2(240, 340));
    frames(1);
    EXPECT_EQ(map->getMapPos(), pos);
    EXPECT_TRUE(map->isTouchDown());  // began counts, the end does not
}

}  // namespace
