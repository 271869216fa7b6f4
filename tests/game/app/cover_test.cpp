// The cover screen: preloading, first run and later runs, its ticks, the
// opt-in box, the start button and its clouds, the back key.
#include "Classes/app/newGameFengmian.h"

#include "Classes/map/newDrawChooseMap.h"

#include <fstream>
#include <set>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "game/fixtures/GameTest.h"
#include "Classes/app/zulConst.h"

namespace {

using engine::HostValue;

// Fixture for tests that run the real cover scene. A test that starts the cover more than once
// calls dropScenes() in between, because startCover() always hands a fresh scene to
// runWithScene(). Tests that need fresh progress also reset zulConst, whose values are static and
// outlive the scenes.
class CoverTest : public GameTest {
public:
    // This body runs before the base class destructor, so the scenes go while the runtime behind
    // rt() is still there.
    ~CoverTest() override { dropScenes(); }

protected:
    // Builds and runs the scene, then finds the cover among its direct children by type. If there
    // is none, the failure is recorded without ending the test, and the caller gets nullptr.
    newGameFengmian* startCover() {
        engine::Scene* scene = newGameFengmian::createScene();
        rt().director().runWithScene(scene);
        for (engine::Node* child : scene->getChildren())
            if (auto* cover = dynamic_cast<newGameFengmian*>(child)) return cover;
        ADD_FAILURE() << "no cover layer in the cover scene";
        return nullptr;
    }
    // Steps one frame at a time and watches the cover's own tick counter, so callers need not know
    // how many frames a tick takes. The guard ends the loop after 1000 frames if the counter
    // stalls. The assertion also fails when the cover is already past the tick, so ticks must be
    // asked for in rising order. A failed assertion leaves this helper, not the calling test.
    void runToTick(newGameFengmian* cover, int tick) {
        for (int guard = 0; cover->getCoverTicks() < tick && guard < 1000; ++guard) frames(1);
        ASSERT_EQ(cover->getCoverTicks(), tick);
    }
    // Gives nullptr as long as the cover has no menu, which is how the tick ten test shows that
    // the button is not there yet.
    engine::Menu* startMenu(newGameFengmian* cover) {
        for (engine::Node* child : cover->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
        return nullptr;
    }
    // Clouds are told apart from the cover's other children by their local z order of 999. They
    // come back in child order, which the start button test matches against the rows of the cloud
    // table. A child at 999 that is not a sprite would appear as nullptr instead of being skipped.
    std::vector<engine::Sprite*> clouds(newGameFengmian* cover) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* child : cover->getChildren())
            if (child->getLocalZOrder() == 999) out.push_back(dynamic_cast<engine::Sprite*>(child));
        return out;
    }
    // A host answering the two opt-in questions and counting sends.
    void hostAnswers(bool showBox, bool alreadySent) {
        // The answers are captured by value, since the host calls these handlers long after
        // hostAnswers() has returned.
        rt().host().registerStatic("HostActivity", "isShowNodesWithZRPSMS", "()Z",
                                   [showBox](const std::vector<HostValue>&) { return HostValue::boolean(showBox); });
        rt().host().registerStatic(
            "HostActivity", "getIsSendZRPSMS", "()Z",
            [alreadySent](const std::vector<HostValue>&) { return HostValue::boolean(alreadySent); });
        countHost("sendZRPSMS", &sends);
    }
    // Registers a host method without arguments that adds one to *count at each call. The handler
    // keeps the raw pointer, so the counter has to outlive the last call the cover can make.
    void countHost(const char* name, int* count) {
        rt().host().registerStatic("HostActivity", name, "()V", [count](const std::vector<HostValue>&) {
            ++*count;
            return HostValue();
        });
    }
    // Taps the start button once it has popped in.
    void tapStart(newGameFengmian* cover) {
        // Skips the wait when the cover is already at or past tick 10, because runToTick() would
        // fail for a tick that has gone by. The 40 frames after it let the button grow to full
        // scale before it is tapped.
        if (cover->getCoverTicks() < 10) runToTick(cover, 10);
        frames(40);
        tap(engine::Vec2(240, 110));
    }
    int store(const std::string& key) { return rt().settings().getIntegerForKey(key); }

    // Counts calls of sendZRPSMS. A test that loops over cases sets it back to 0 for each of them.
    int sends = 0;
};

TEST_F(CoverTest, SceneFactoryPreloadsEveryPictureOfTheTable) {
    const std::vector<std::string>& table = newGameFengmian::texturePreloadTable();
    std::set<std::string> distinct(table.begin(), table.end());
    // A set drops duplicates, so equal sizes mean that no picture is listed twice.
    EXPECT_EQ(distinct.size(), table.size());
    engine::Scene* scene = newGameFengmian::createScene();
    // Checked before the scene runs, so the loading must have happened inside createScene() and
    // not in a later tick.
    for (const std::string& name : table) EXPECT_NE(rt().textures().getTextureForKey(name), nullptr) << name;
    EXPECT_TRUE(loggedLine("path = " + rt().files().getWritablePath() + " "));
    // The last index of the table, which shows that the preload loop got to its end.
    EXPECT_TRUE(loggedLine("i = " + std::to_string(table.size() - 1)));
    rt().director().runWithScene(scene);
}

TEST_F(CoverTest, FirstRunWritesTheFirstRunTable) {
    startCover();
    struct Key {
        std::string key;
        int value;
    };
    // Level 0 is the one level that starts open, so it stands here with 1 and the loop for the
    // closed levels begins at 1. The stars have no such exception and begin at 0.
    std::vector<Key> expected = {{"first", 1},      {"life", 5},       {"zuanshi", 20},   {"item_0.png", 2},
                                 {"item_1.png", 2}, {"item_2.png", 2}, {"item_3.png", 1}, {"gate_0.png", 1},
                                 {"teach_", 0},     {"each_", 0},      {"ach_", 0}};
    for (int j = 1; j < 30; ++j) expected.push_back({"gate_" + std::to_string(j) + ".png", 0});
    for (int j = 0; j < 30; ++j) expected.push_back({"gate_star_" + std::to_string(j) + ".png", 0});
    for (const Key& k : expected) {
        // The presence of the key is checked apart from its value, because most expected values
        // are 0 and a 0 alone is weak proof that something was written.
        EXPECT_TRUE(rt().settings().hasKey(k.key)) << k.key;
        EXPECT_EQ(store(k.key), k.value) << k.key;
    }
    // The first run writes levels 0 to 29, so 30 is the first number that must have no keys.
    for (const char* absent : {"gate_30.png", "gate_star_30.png", "time", "zulXml"})
        EXPECT_FALSE(rt().settings().hasKey(absent)) << absent;
    // The values in memory have to agree with what was just stored, without a restart in between.
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
    EXPECT_EQ(zulConst::getDiamond(), 20);
    const int items[] = {2, 2, 2, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zulConst::getItemNum(i), items[i]);
    EXPECT_EQ(zulConst::getGateOpen(0), 1);
    EXPECT_EQ(zulConst::getGateOpen(1), 0);
}

// The repair follows the stars: a level with stars is open, and so is the one after it. Level 12
// has 2 stars but a closed flag, so 12 and 13 both end up open while 14 stays closed. It works
// forwards only: 45 is won and opens 46, but 44 before it stays closed.
TEST_F(CoverTest, LaterRunLoadsAllSixtyLevelsAndRepairsTheChain) {
    engine::Settings& s = rt().settings();
    s.setIntegerForKey("first", 1);
    s.setIntegerForKey("life", 3);
    s.setIntegerForKey("zuanshi", 77);
    const int items[] = {4, 0, 9, 1};
    for (int i = 0; i < 4; ++i) s.setIntegerForKey("item_" + std::to_string(i) + ".png", items[i]);
    auto level = [&](int n, int open, int stars) {
        s.setIntegerForKey("gate_" + std::to_string(n) + ".png", open);
        s.setIntegerForKey("gate_star_" + std::to_string(n) + ".png", stars);
    };
    for (int n = 0; n <= 4; ++n) level(n, 1, 3);  // 0-4 finished, 5 never reached
    level(12, 0, 2);                              // stars but its open key lost
    level(45, 1, 3);                              // beyond the first thirty
    level(57, 1, 1);                              // 58 untouched
    level(59, 1, 2);                              // the last level
    startCover();

    // Level 59 is the last of the sixty, so its 2 stars must not open a level 60.
    struct Case {
        int level, open, stars;
    } cases[] = {{4, 1, 3},  {5, 1, 0},  {6, 0, 0},  {12, 1, 2}, {13, 1, 0}, {14, 0, 0},
                 {45, 1, 3}, {46, 1, 0}, {44, 0, 0}, {58, 1, 0}, {59, 1, 2}, {60, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(zulConst::getGateOpen(c.level), c.open) << c.level;
        EXPECT_EQ(zulConst::getStarNum(c.level), c.stars) << c.level;
    }
    // The test never stored a key for level 58. It can only come from the stars of level 57.
    EXPECT_EQ(store("gate_58.png"), 1);  // the repair is stored
    // Levels the store never held are not written back as zeros.
    for (const char* absent : {"gate_44.png", "gate_star_44.png", "gate_star_58.png", "gate_60.png"})
        EXPECT_FALSE(s.hasKey(absent)) << absent;
    EXPECT_EQ(zulConst::getPeopleLife(), 3);
    EXPECT_EQ(zulConst::getDiamond(), 77);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zulConst::getItemNum(i), items[i]);
        EXPECT_TRUE(loggedLine("item = num = " + std::to_string(items[i])));
    }
}

// A store that lost "gate_0.png" (or holds 0 there) still opens the first
// level, and the read-back stores it open again.
TEST_F(CoverTest, TheFirstLevelStaysOpenWhenTheStoreLostIt) {
    // The two passes cover both forms of the loss: the key is absent, or it is there with 0. The
    // first pass leaves gate_0.png stored as 1, so the second has to write its 0 over that.
    for (const bool zeroed : {false, true}) {
        SCOPED_TRACE(zeroed ? "gate_0.png holds 0" : "gate_0.png missing");
        // Clears the progress held in memory, so that the open first level of one pass cannot
        // carry over into the next.
        zulConst::resetForTests();
        engine::Settings& s = rt().settings();
        s.setIntegerForKey("first", 1);
        for (int n = 1; n < 30; ++n) s.setIntegerForKey("gate_" + std::to_string(n) + ".png", 0);
        if (zeroed) s.setIntegerForKey("gate_0.png", 0);
        else s.deleteValueForKey("gate_0.png");
        startCover();
        EXPECT_EQ(zulConst::getGateOpen(0), 1);
        // Level 0 has no stars here, so keeping it open must not open level 1 through the chain.
        EXPECT_EQ(zulConst::getGateOpen(1), 0);
        EXPECT_EQ(store("gate_0.png"), 1);
        EXPECT_TRUE(loggedLine("zulConst: the first level is always open; kept open and stored as open"));
        dropScenes();
    }
}

// Counts are never below 0: a damaged store's negative lives, diamonds or
// item counts read back as 0, each logged, and the rest of the progress is
// kept.
TEST_F(CoverTest, NegativeStoredCountsReadBackAsZero) {
    engine::Settings& s = rt().settings();
    s.setIntegerForKey("first", 1);
    s.setIntegerForKey("life", -3);
    s.setIntegerForKey("zuanshi", -15);
    s.setIntegerForKey("item_1.png", -2);
    // A good count among the damaged ones, to show that the correction touches single values and
    // not the whole set.
    s.setIntegerForKey("item_2.png", 4);
    s.setIntegerForKey("gate_0.png", 1);
    s.setIntegerForKey("gate_star_0.png", 2);
    startCover();
    EXPECT_EQ(zulConst::getPeopleLife(), 0);
    EXPECT_EQ(zulConst::getDiamond(), 0);
    EXPECT_EQ(zulConst::getItemNum(1), 0);
    EXPECT_EQ(zulConst::getItemNum(2), 4);
    EXPECT_EQ(zulConst::getStarNum(0), 2);
    // Level 1 has no stored flag. It is open because the 2 stars of level 0 still count, although
    // other keys were damaged.
    EXPECT_EQ(zulConst::getGateOpen(1), 1);
    for (const char* key : {"life", "zuanshi", "item_1.png"})
        EXPECT_TRUE(loggedLike(std::string("cover: settings key \"") + key +
                               "\" holds -{}, which cannot be negative; read as 0"))
            << key;
    EXPECT_TRUE(loggedLike("cover: settings key \"{}\" holds -{}, which cannot be negative; read as 0"));
}

TEST_F(CoverTest, ProgressPastLevelThirtySurvivesARestart) {
    startCover();
    // Level 33 lies past the thirty levels that the first run writes, so its keys exist only if
    // these setters store them.
    zulConst::setGateOpen(33, 1);
    zulConst::setStarNum(33, 2);
    dropScenes();
    engine::RuntimeConfig same = config();  // a copy: the old runtime goes away
    restartRuntime(same);
    // Without this reset the values set above would still be in memory, and the checks below would
    // pass without anything being read from the store.
    zulConst::resetForTests();
    startCover();
    EXPECT_EQ(zulConst::getGateOpen(33), 1);
    EXPECT_EQ(zulConst::getStarNum(33), 2);
    // Nobody set level 34. The read-back opens it from the stars of level 33.
    EXPECT_EQ(zulConst::getGateOpen(34), 1);
    EXPECT_EQ(zulConst::getPeopleLife(), 5);
}

// The second start reads back what the first one wrote and finds nothing to
// change: the store is not written at all.
TEST_F(CoverTest, AReadBackThatChangesNothingWritesNothing) {
    startCover();
    // The three calls leave a chain that needs no repair: level 3 has stars and is open, and so is
    // level 4. If level 4 were left closed, the read-back would open it and store that, and the
    // count at the end would not be 0.
    zulConst::setStarNum(3, 2);  // level 3 won, the next one opened
    zulConst::setGateOpen(3, 1);
    zulConst::setGateOpen(4, 1);
    frames(3);
    dropScenes();
    engine::RuntimeConfig same = config();
    restartRuntime(same);
    zulConst::resetForTests();
    {
        // The inner scope ends the batch before the commits are counted, so a write held back by
        // it would still show up.
        engine::Settings::Batch launch(rt().settings());  // as the program's launch
        startCover();
    }
    frames(10);
    EXPECT_EQ(zulConst::getStarNum(3), 2);
    EXPECT_EQ(zulConst::getGateOpen(4), 1);
    EXPECT_EQ(rt().settings().commitCount(), 0);
}

TEST_F(CoverTest, TickThreeStartsTheMusicAndWarmsUpSoundsZeroToFortyOne) {
    newGameFengmian* cover = startCover();
    engine::Audio& audio = rt().audio();
    runToTick(cover, 2);
    // No audio call of any kind may come before tick 3, preloads included.
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(cover->getMusic(), nullptr);
    runToTick(cover, 3);
    EXPECT_NE(cover->getMusic(), nullptr);
    EXPECT_EQ(audio.countCalls(engine::AudioCallKind::PreloadMusic), 4u);
    EXPECT_EQ(audio.countCalls(engine::AudioCallKind::PreloadMusic, zulConst::getMusic(1)), 1u);
    EXPECT_EQ(audio.currentMusic(), zulConst::getMusic(0));
    EXPECT_TRUE(audio.currentMusicLoops());
    for (int i = 1; i <= 41; ++i)
        EXPECT_GE(audio.countCalls(engine::AudioCallKind::PreloadEffect, zulConst::getSound(i)), 1u) << i;
    EXPECT_EQ(audio.countCalls(engine::AudioCallKind::PreloadEffect, zulConst::getSound(0)), 2u);
    // The zero counts go by file name, so they also show that sounds 42 to 44 share no file with
    // the sounds warmed up before them.
    for (int i = 42; i <= 44; ++i)
        EXPECT_EQ(audio.countCalls(engine::AudioCallKind::PreloadEffect, zulConst::getSound(i)), 0u) << i;
    // Whatever the warm-up plays it must also stop. Equal counts together with an empty list of
    // live effects show that nothing goes on sounding.
    EXPECT_EQ(audio.countCalls(engine::AudioCallKind::PlayEffect), audio.countCalls(engine::AudioCallKind::StopEffect));
    EXPECT_TRUE(audio.liveEffects().empty());  // warm-ups are silent
}

TEST_F(CoverTest, TickFiveLoadsEverySpriteSheet) {
    // A resource tree holding one small sheet for each name.
    std::string root = dataDir() + "/res";
    const std::vector<std::string>& sheets = newGameFengmian::spriteSheetTable();
    // The last two entries name the same sheet, so the 26 entries stand for at most 25 files. The
    // loop below writes that file twice with the same content, and the cover has to cope with
    // loading it twice.
    ASSERT_EQ(sheets.size(), 26u);
    EXPECT_EQ(sheets.front(), "map/map.plist");
    EXPECT_EQ(sheets[24], "csb/xiaomao.plist");
    EXPECT_EQ(sheets[25], "csb/xiaomao.plist");
    for (const std::string& sheet : sheets) {
        std::string file = root + "/" + sheet;
        std::string folder = file.substr(0, file.rfind('/'));
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        // The frame name is built from the sheet's file name, so map/map.plist gets the frame
        // map.plist_frame.png. The check after tick 5 builds the name in the same way, and the two
        // must stay alike.
        std::string frame = sheet.substr(sheet.rfind('/') + 1) + "_frame.png";
        // The stream is a temporary, so the file is closed at the end of this statement and is
        // complete before the runtime reads it.
        std::ofstream(file) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>"
                            << frame
                            << "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                               "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                               "<key>sourceSize</key><string>{8,8}</string></dict></dict>"
                               "<key>metadata</key><dict><key>size</key><string>{8,8}</string></dict></dict></plist>";
    }
    // The resource root is part of the runtime's configuration, so the new tree takes effect
    // through a restart, which has to come before the cover is created.
    engine::RuntimeConfig cfg = config();
    cfg.resourceRoot = root;
    restartRuntime(cfg);

    newGameFengmian* cover = startCover();
    runToTick(cover, 4);
    // Looks one tick early, so that sheets loaded by the scene factory or an earlier tick would be
    // noticed.
    for (const std::string& sheet : sheets) EXPECT_FALSE(rt().spriteFrames().isSpriteFramesWithFileLoaded(sheet));
    runToTick(cover, 5);
    for (const std::string& sheet : sheets) {
        EXPECT_TRUE(rt().spriteFrames().isSpriteFramesWithFileLoaded(sheet)) << sheet;
        std::string frame = sheet.substr(sheet.rfind('/') + 1) + "_frame.png";
        EXPECT_NE(rt().spriteFrames().getSpriteFrameByName(frame), nullptr) << frame;
    }
}

TEST_F(CoverTest, TickTenHidesTheBackAndPopsInTheStartButton) {
    newGameFengmian* cover = startCover();
    engine::Node* back = cover->getChildByTag(newGameFengmian::kBackTag);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), engine::Vec2(240, 150));
    runToTick(cover, 9);
    EXPECT_EQ(startMenu(cover), nullptr);
    EXPECT_TRUE(back->isVisible());
    runToTick(cover, 10);
    EXPECT_FALSE(back->isVisible());
    engine::Menu* menu = startMenu(cover);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(240, 110));
    EXPECT_EQ(menu->getLocalZOrder(), 20);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* start = dynamic_cast<qavMenuItemBanner*>(menu->getChildren()[0]);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getActionClick(), 1);
    // At tick 10 the pop-in has only begun, so the button is still tiny. The 40 frames that follow
    // carry it to full scale.
    EXPECT_LT(start->getScale(), 0.2f);
    frames(40);
    EXPECT_FLOAT_EQ(start->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(start->getScaleY(), 1.0f);
}

TEST_F(CoverTest, OptInBoxFollowsTheHost) {
    // A caption can exist and still be hidden: when the message was already sent, caption and box
    // are there but invisible and unticked. A host that lacks the two questions is treated like
    // one that wants the box and has not sent yet.
    struct Case {
        const char* name;
        bool registered, showBox, alreadySent;
        bool captionThere, visible, ticked;
    } cases[] = {
        {"host lacks both methods", false, false, false, true, true, true},
        {"host wants no box", true, false, false, false, false, false},
        {"message already sent", true, true, true, true, false, false},
        {"message not sent yet", true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zulConst::resetForTests();
        sends = 0;
        // Removes the handlers of the case before, whose answers would otherwise still be given in
        // a case that registers none.
        rt().host().clear();
        if (c.registered) hostAnswers(c.showBox, c.alreadySent);
        else countHost("sendZRPSMS", &sends);
        newGameFengmian* cover = startCover();
        engine::Node* caption = cover->getChildByName("smsImgText");
        ASSERT_EQ(caption != nullptr, c.captionThere);
        if (caption) {
            EXPECT_EQ(caption->getPosition(), engine::Vec2(255, 35));
            EXPECT_EQ(caption->getLocalZOrder(), 12);
            auto* box = caption->getChildByName<engine::ui::CheckBox>("smsCheckBox");
            ASSERT_NE(box, nullptr);
            // The box is a child of the caption, so this position is relative to the caption and
            // not to the screen.
            EXPECT_EQ(box->getPosition(), engine::Vec2(-5, 20));
            EXPECT_EQ(caption->isVisible(), c.visible);
            EXPECT_EQ(box->isVisible(), c.visible);
            EXPECT_EQ(box->isSelected(), c.ticked);
        }
        tapStart(cover);
        // The tick alone decides: the start button sends once for a ticked box and not at all for
        // an unticked or absent one.
        EXPECT_EQ(sends, c.ticked ? 1 : 0);
        dropScenes();
    }
}

TEST_F(CoverTest, AnUntickedBoxSendsNothing) {
    hostAnswers(true, false);
    newGameFengmian* cover = startCover();
    auto* box = cover->getChildByName("smsImgText")->getChildByName<engine::ui::CheckBox>("smsCheckBox");
    runToTick(cover, 10);
    // The box sits inside the caption, so its own position is no screen point. Its anchor point is
    // converted to world space to get the place to tap.
    tap(box->convertToWorldSpaceAR(engine::Vec2::ZERO));
    EXPECT_FALSE(box->isSelected());
    tapStart(cover);
    EXPECT_EQ(sends, 0);
}

TEST_F(CoverTest, StartButtonLaysCloudsAndChangesToTheMapAfterOnePointSixFiveSeconds) {
    newGameFengmian* cover = startCover();
    runToTick(cover, 10);
    frames(40);
    press(engine::Vec2(240, 110));
    frames(1);
    EXPECT_TRUE(clouds(cover).empty());
    // Forgets the sounds of the warm-up at tick 3, so that the count below holds only what the
    // button itself played.
    rt().audio().clearCalls();
    release(engine::Vec2(240, 110));
    frames(1);
    EXPECT_EQ(rt().audio().countCalls(engine::AudioCallKind::PlayEffect, zulConst::getSound(0)), 1u);

    const std::vector<newGameFengmian::CloudRow>& table = newGameFengmian::cloudCoverTable();
    // Taken one frame after the release, when the clouds still stand at their start positions. The
    // pointers are kept to look at the same sprites again after they have moved.
    std::vector<engine::Sprite*> laid = clouds(cover);
    ASSERT_EQ(laid.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        ASSERT_NE(laid[i], nullptr);
        EXPECT_EQ(laid[i]->getPosition(), engine::Vec2(table[i].startX, table[i].y)) << i;
        std::string picture = "cloud/cloud_" + std::to_string(table[i].picture) + ".png";
        EXPECT_EQ(laid[i]->getTexture(), rt().textures().getTextureForKey(picture)) << i;
    }
    // At 60 frames a second 0.7 s are 42 frames, so 45 leave a small margin.
    frames(45);  // the slowest cloud needs 0.7 s
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(laid[i]->getPosition(), engine::Vec2(table[i].targetX, table[i].y)) << i;

    // A second tap before the map lays another set.
    tap(engine::Vec2(240, 110));
    EXPECT_EQ(clouds(cover).size(), 2 * table.size());

    // 0.4 s of cloud 0 and 1.25 s of waiting: 99 frames after the release.
    int sinceRelease = 45 + 2;
    // The limit of 200 ends the loop if the map never comes, and the exact comparison after it
    // then fails.
    while (!loggedLine("newDrawChooseMap: entered the level map") && sinceRelease < 200) {
        frames(1);
        ++sinceRelease;
    }
    // 0.4 s + 1.25 s = 1.65 s, which is 99 frames at 60 a second. The second tap at about frame 47
    // must not start the wait anew.
    EXPECT_EQ(sinceRelease, 99);
    // Waits past the moment when the second tap would bring its own change of scene, about 99
    // frames after frame 47 and so near frame 146. By frame 219 the map must still have been
    // entered just once.
    frames(120);
    EXPECT_EQ(loggedLineCount("newDrawChooseMap: entered the level map"), 1u);
    engine::Scene* running = rt().director().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);  // the map, no longer the cover
    EXPECT_NE(dynamic_cast<newDrawChooseMap*>(running->getChildren().front()), nullptr);
}

TEST_F(CoverTest, BackKeyAsksForTheExitConfirmationAndKefuOpensCustomerService) {
    int exits = 0, kefu = 0;
    countHost("showExit", &exits);
    countHost("showKeFu4Java", &kefu);
    newGameFengmian* cover = startCover();
    frames(2);
    // Key 7 comes first, so that the exit count of 0 shows the cover tells the two keys apart
    // before key 6 raises it to 1.
    keyRelease(7);  // backspace: logged, nothing else
    frames(1);
    EXPECT_TRUE(loggedLine("inthis"));
    EXPECT_EQ(exits, 0);
    keyRelease(6);
    frames(1);
    EXPECT_EQ(exits, 1);

    engine::Node* kefuBtn = cover->getChildByName("kefuBtn");
    ASSERT_NE(kefuBtn, nullptr);
    EXPECT_EQ(kefuBtn->getPosition(), engine::Vec2(60, 740));
    EXPECT_FLOAT_EQ(kefuBtn->getScale(), 0.7f);
    // Press and release are sent separately, with a frame after each, to show which of the two
    // makes the call.
    press(engine::Vec2(60, 740));
    frames(1);
    EXPECT_EQ(kefu, 0);  // only a touch that ends calls the host
    release(engine::Vec2(60, 740));
    frames(1);
    EXPECT_EQ(kefu, 1);
    EXPECT_TRUE(loggedLine("3213"));
}

}  // namespace
