// Scenarios played on the real program the way a tester outside the team
// plays it: only flags, scripted input, the log, the settings store and
// screenshots. Each one follows a player's road through the cover, the
// loading screen and the board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

using testsupport::changedPixels;
using testsupport::count;
using testsupport::countLines;
using testsupport::countLinesLike;
using testsupport::has;
using testsupport::hasLine;
using testsupport::loadShot;
using testsupport::ProgramRun;
using testsupport::runBubble;
using testsupport::runSql;
using testsupport::settingsNumbers;
using testsupport::TempDir;
using testsupport::writeFile;

// A run of the program in its own data folder; the log is the program's output.
struct Session {
    TempDir dir;
    ProgramRun result;
    std::string shot(int frame) const { return dir.file("frame" + std::to_string(frame) + ".png"); }
};

void play(Session& run, std::vector<std::string> args, const std::string& input = "", std::vector<int> shots = {}) {
    args.insert(args.end(), {"--headless", "--data-dir", run.dir.path()});
    if (!input.empty()) {
        writeFile(run.dir.file("input.txt"), input);
        args.insert(args.end(), {"--input", run.dir.file("input.txt")});
    }
    for (int frame : shots) args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + run.shot(frame)});
    run.result = runBubble(args);
    ASSERT_EQ(run.result.status, 0) << run.result.output;
}

// The number printed after the first occurrence of key (-1e9 when it is absent).
double numberAfter(const std::string& text, const std::string& key) {
    size_t at = text.find(key);
    return at == std::string::npos ? -1e9 : std::atof(text.c_str() + at + key.size());
}

// A resource tree of our art whose level pack holds the one level text given,
// as level 0; returns its folder.
std::string ourArtWithOneLevel(const Session& run, const std::string& levelText) {
    const std::string resources = run.dir.file("res");
    std::filesystem::create_directories(resources + "/gate");
    for (const auto& entry : std::filesystem::directory_iterator(BUBBLE_RESOURCES_DIR))
        if (entry.path().filename() != "gate")
            std::filesystem::create_directory_symlink(entry.path(), resources + "/" + entry.path().filename().string());
    writeFile(resources + "/gate/gate_99.json",
              "{\"allNum\":[{\"gate\":{\"gateNum\":1,\"index\":\"" + levelText + "\"}}]}");
    return resources;
}

std::string gateKey(int level) { return "gate_" + std::to_string(level) + ".png"; }
std::string starKey(int level) { return "gate_star_" + std::to_string(level) + ".png"; }

}  // namespace

// --- the cover and the settings store ---

TEST(ScenarioCover, ALaterLaunchLoadsTheProgressAndOpensTheLevelAfterEachFinishedOne) {
    Session run;
    play(run, {"--frames", "3"});
    const std::string store = run.dir.file("settings.sqlite3");
    // Levels 0 to 2 finished; level 12 starred but locked; level 44 finished and
    // level 50 starred, both past the 30 levels the first run wrote.
    runSql(store,
           "UPDATE settings SET value = 1 WHERE key IN ('gate_1.png', 'gate_2.png');"
           "UPDATE settings SET value = 3 WHERE key IN ('gate_star_0.png', 'gate_star_1.png', 'gate_star_2.png');"
           "UPDATE settings SET value = 2 WHERE key = 'gate_star_12.png';"
           "UPDATE settings SET value = 7 WHERE key = 'life';"
           "UPDATE settings SET value = 33 WHERE key = 'zuanshi';"
           "UPDATE settings SET value = 0 WHERE key = 'item_0.png';"
           "INSERT OR REPLACE INTO settings(key, value) VALUES"
           " ('gate_44.png', 1), ('gate_star_44.png', 2), ('gate_star_50.png', 3);");
    // The same data folder, launched again.
    const ProgramRun again = runBubble({"--headless", "--frames", "3", "--data-dir", run.dir.path()});
    ASSERT_EQ(again.status, 0) << again.output;
    const std::string& log = again.output;
    EXPECT_EQ(countLines(log, "item = num = 0"), 1u) << log;
    EXPECT_EQ(countLines(log, "item = num = 2"), 2u);
    EXPECT_EQ(countLines(log, "item = num = 1"), 1u);

    auto rows = settingsNumbers(store);
    const std::map<std::string, long long> expected = {
        {"first", 1},     {"life", 7},      {"zuanshi", 33},  {"item_0.png", 0},
        {gateKey(3), 1},                                                         // opened after the finished level 2
        {gateKey(4), 0},                                                         // level 3 has no stars
        {gateKey(12), 1}, {starKey(12), 2},                                      // stars open a level
        {gateKey(13), 1}, {gateKey(14), 0},                                      // and the one after it
        {gateKey(45), 1}, {gateKey(50), 1}, {starKey(50), 3}, {gateKey(51), 1},  // levels 30-59 as well
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(rows.count(key)) << key;
        EXPECT_EQ(rows[key], value) << key;
    }
}

// A marker of 2 is not a first run: what the store holds (here nothing but
// the marker) is read as on a later run, and no first-run value is written.
TEST(ScenarioCover, AFirstValueOfTwoReadsTheStoreAsALaterRun) {
    Session run;
    play(run, {"--frames", "3"});
    const std::string store = run.dir.file("settings.sqlite3");
    runSql(store, "DELETE FROM settings; INSERT INTO settings(key, value) VALUES ('first', 2);");
    ProgramRun again = runBubble({"--headless", "--frames", "20", "--data-dir", run.dir.path()});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(countLines(again.output, "item = num = 0"), 4u) << again.output;
    EXPECT_EQ(settingsNumbers(store), (std::map<std::string, long long>{{"first", 2},
                                                                        {"life", 0},
                                                                        {"zuanshi", 0},
                                                                        {"item_0.png", 0},
                                                                        {"item_1.png", 0},
                                                                        {"item_2.png", 0},
                                                                        {"item_3.png", 0},
                                                                        {"gate_0.png", 1},
                                                                        {"gate_star_0.png", 0}}));
}

// The opt-in box and the host calls, for every answer the host can give. The
// script taps the customer-service button, then the start button.
TEST(ScenarioCover, TheOptInBoxFollowsTheHostsAnswers) {
    const std::string taps = "30 down 0 60 740\n32 up 0 60 740\n60 down 0 240 110\n62 up 0 240 110\n";
    Session plain;
    play(plain, {"--frames", "100"}, taps, {15});
    const engine::Image without = loadShot(plain.shot(15));

    struct Case {
        std::vector<std::string> host;
        bool caption;           // the caption and box are drawn
        std::string askedSent;  // a line of the getIsSendZRPSMS call, asked 3 times for the box
        std::string sent;       // the line showing the start button reached sendZRPSMS, or ""
    };
    const Case cases[] = {
        {{}, false, "", ""},
        {{"isShowNodesWithZRPSMS=true"}, true, "desktop host: getIsSendZRPSMS", "desktop host: sendZRPSMS"},
        // A host without the method shows the box; the send then reaches the host.
        {{"isShowNodesWithZRPSMS=absent"}, true, "desktop host: getIsSendZRPSMS", "desktop host: sendZRPSMS"},
        // Already sent: neither caption nor box, and the start button sends nothing.
        {{"isShowNodesWithZRPSMS=true", "getIsSendZRPSMS=true"}, false, "desktop host: getIsSendZRPSMS", ""},
        // Without getIsSendZRPSMS the box shows ticked, so the start button sends.
        {{"isShowNodesWithZRPSMS=true", "getIsSendZRPSMS=absent"},
         true,
         "HostBridge: host static method HostActivity.getIsSendZRPSMS()Z is missing",
         "desktop host: sendZRPSMS"},
        {{"isShowNodesWithZRPSMS=true", "sendZRPSMS=absent"},
         true,
         "desktop host: getIsSendZRPSMS",
         "HostBridge: host static method HostActivity.sendZRPSMS()V is missing"},
        {{"showKeFu4Java=absent"}, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string name;
        std::vector<std::string> args = {"--frames", "100"};
        for (const std::string& h : c.host) {
            args.insert(args.end(), {"--host", h});
            name += h + " ";
        }
        SCOPED_TRACE(name);
        Session run;
        play(run, args, taps, {15});
        const std::string& log = run.result.output;
        if (c.askedSent.empty()) {
            // Fragments: no line of any wording about the call.
            EXPECT_FALSE(has(log, "getIsSendZRPSMS()Z") || has(log, "desktop host: getIsSendZRPSMS")) << log;
        } else {
            EXPECT_EQ(countLines(log, c.askedSent), 3u) << log;
        }
        if (c.sent.empty()) {
            // Fragments: no line of any wording about the call.
            EXPECT_FALSE(has(log, "desktop host: sendZRPSMS") || has(log, "sendZRPSMS()V")) << log;
        } else {
            EXPECT_EQ(countLines(log, c.sent), 1u) << log;
        }
        // The customer-service call writes its line even without the host method.
        EXPECT_EQ(countLines(log, "3213"), 1u) << log;
        EXPECT_EQ(countLines(log, "aaaaa"), 1u) << "the start button was not pressed once";

        const int caption = changedPixels(without, loadShot(run.shot(15)), 90, 15, 400, 55);
        if (c.caption) {
            EXPECT_GT(caption, 1000);
        } else {
            EXPECT_EQ(caption, 0);
        }
    }
}

// The start button lays the clouds and the map follows 1.65 s (99 frames) after
// the release at frame 62.
TEST(ScenarioCover, TheMapFollowsTheStartButtonAfterTheClouds) {
    const std::string taps = "60 down 0 240 110\n62 up 0 240 110\n";
    Session early, late;
    play(early, {"--frames", "159"}, taps, {75});
    play(late, {"--frames", "165"}, taps);
    EXPECT_TRUE(hasLine(early.result.output, "aaaaa"));
    EXPECT_FALSE(hasLine(early.result.output, "newDrawChooseMap: entered the level map")) << early.result.output;
    EXPECT_EQ(countLines(late.result.output, "newDrawChooseMap: entered the level map"), 1u) << late.result.output;

    // By frame 75 the clouds cover the cover: the start button is hidden.
    Session plain;
    play(plain, {"--frames", "76"}, "", {75});
    EXPECT_GT(changedPixels(loadShot(plain.shot(75)), loadShot(early.shot(75)), 0, 0, 480, 800), 480 * 800 / 2);
}

// --- the loading screen ---

TEST(ScenarioLoading, TheBoardIsMadeOnceAtTick360AndPlayOpensAfterItsIntro) {
    // Ticks 1 to 360 of the loading screen are frames 1 to 360; the board's
    // READY intro then takes 2.2 s (132 frames) while the fade runs.
    Session run;
    play(run, {"--scene", "Loading", "--level", "3", "--seed", "3", "--frames", "520"},
         "486 down 0 240 600\n488 up 0 240 600\n500 down 0 240 600\n502 up 0 240 600\n", {200, 355});
    const std::string& log = run.result.output;
    EXPECT_EQ(countLines(log, "Loading: board scene made at tick 360"), 1u) << log;
    EXPECT_EQ(countLines(log, "aaf"), 1u) << "the board was set up more than once";
    EXPECT_EQ(countLinesLike(log, "hit!!!1 {}     {}  {}"), 2u) << log;
    EXPECT_EQ(countLines(log, "hit!!!2"), 1u) << "only the lift after the intro fires";

    // The bar grows one unit a tick from x 71 at y 291: at frame 200 it ends
    // near x 270, by frame 355 near x 409.
    const engine::Image at200 = loadShot(run.shot(200)), at355 = loadShot(run.shot(355));
    EXPECT_GT(changedPixels(at200, at355, 290, 285, 400, 297), 500);
    EXPECT_EQ(changedPixels(at200, at355, 80, 285, 250, 297), 0);
}

// --- the board ---

// Level 1 opens with its item tutorial when the READY intro ends (frame 133):
// this tap anywhere takes it away before the shots of a level-1 scenario.
const std::string kPastItemTutorial = "135 down 0 240 400\n137 up 0 240 400\n";

// Where a touch begins and where it goes decide whether the lift fires and in
// which direction (the heading is logged as "sprite_r  = ").
TEST(ScenarioBoard, TouchZonesDecideWhatALiftFires) {
    struct Case {
        const char* what;
        std::string script;
        int shots;       // balls fired
        double heading;  // of the first shot
    };
    const Case cases[] = {
        {"top strip never aims", "140 down 0 240 735\n142 move 0 240 600\n144 up 0 240 600\n", 0, 0},
        {"launcher band shows no line", "140 down 0 240 260\n144 up 0 240 260\n", 0, 0},
        {"launcher band, then up into the board", "140 down 0 240 260\n142 move 0 240 320\n144 up 0 240 320\n", 1, 90},
        {"direct aim", "140 down 0 180 398\n144 up 0 180 398\n", 1, 111.93},
        {"below the launcher aims at the mirror image", "140 down 0 300 100\n144 up 0 300 100\n", 1, 111.93},
        {"mirrored aim dropped at y 240", "140 down 0 300 100\n142 move 0 300 240\n144 up 0 300 240\n", 0, 0},
        {"mirrored aim kept at y 228", "140 down 0 300 100\n142 move 0 300 228\n144 up 0 300 228\n", 1, 160.71},
        {"bottom strip shows no line", "140 down 0 300 60\n144 up 0 300 60\n", 0, 0},
        {"bottom strip, then into the mirror zone", "140 down 0 300 60\n142 move 0 300 100\n144 up 0 300 100\n", 1,
         111.93},
        {"a second finger does not shoot", "140 down 0 240 600\n141 down 1 300 600\n143 up 1 300 600\n", 0, 0},
        {"before the READY intro ends", "120 down 0 240 600\n124 up 0 240 600\n", 0, 0},
        {"30 ticks of cooldown refuse the next aim",
         "140 down 0 240 600\n144 up 0 240 600\n173 down 0 240 600\n175 up 0 240 600\n", 1, 90},
        {"after the cooldown the next one fires",
         "140 down 0 240 600\n144 up 0 240 600\n174 down 0 240 600\n176 up 0 240 600\n", 2, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session run;
        play(run, {"--scene", "testQiu", "--level", "10", "--seed", "3", "--frames", "180"}, c.script);
        const std::string& log = run.result.output;
        EXPECT_EQ(countLines(log, "hit!!!5"), static_cast<size_t>(c.shots)) << log;
        if (c.shots > 0) {
            EXPECT_NEAR(numberAfter(log, "sprite_r  = "), c.heading, 0.01) << log;
        }
    }
}

// Level 1 of the pack: a yellow shot straight up settles below-right of the
// lowest yellow ball and pops its group of four; the rest stays.
TEST(ScenarioBoard, AShotUpTheMiddleOfLevelOnePopsTheYellowGroup) {
    Session run;
    play(run, {"--scene", "testQiu", "--level", "0", "--seed", "3", "--frames", "320"},
         kPastItemTutorial + "200 down 0 240 600\n205 move 0 240 700\n210 up 0 240 700\n", {199, 208, 300});
    const std::string& log = run.result.output;
    // Scripted ready colours of the first level: 1 and 3 at the start, 2 dealt after the shot.
    EXPECT_TRUE(hasLine(log, "aaffcreate = 1") && hasLine(log, "aaffcreate = 3") && hasLine(log, "aaffcreate = 2"))
        << log;
    EXPECT_TRUE(hasLine(log, "sprite_r  = 90.000000")) << log;
    EXPECT_TRUE(hasLine(log, "roatIndex = 2.000000")) << log;
    EXPECT_TRUE(hasLine(log, "over num = 0   4")) << log;
    EXPECT_TRUE(hasLine(log, "now hitNum = 1")) << log;
    EXPECT_EQ(countLines(log, "sprite Over!"), 4u) << "one score label per popped ball";

    const engine::Image before = loadShot(run.shot(199)), aiming = loadShot(run.shot(208)),
                        after = loadShot(run.shot(300));
    // The aim line runs straight up from the launcher and stops short of the balls.
    EXPECT_GT(changedPixels(before, aiming, 230, 300, 250, 540), 100);
    EXPECT_EQ(changedPixels(before, aiming, 230, 560, 250, 600), 0);
    // The yellow ball of row 3 at (218, 582) is gone; the green one at (305, 582) stays.
    EXPECT_GT(changedPixels(before, after, 208, 572, 228, 592), 200);
    EXPECT_EQ(changedPixels(before, after, 295, 572, 315, 592), 0);
}

// A creeping board (model 0) comes down 0.1 units a tick: after 600 ticks
// its balls stand 60 units lower than at the start.
TEST(ScenarioBoard, ACreepingBoardComesDownOneTenthOfAUnitATick) {
    Session run;
    play(run, {"--scene", "testQiu", "--level", "4", "--seed", "3", "--frames", "612"}, "", {10, 610});
    const engine::Image start = loadShot(run.shot(10)), later = loadShot(run.shot(610));
    // The balls of design y 600 to 740 at the start are found 60 units lower.
    int same = 0, total = 0;
    for (int y = 800 - 740; y < 800 - 600; ++y)
        for (int x = 0; x < 480; ++x, ++total) {
            const engine::Color4B p = start.pixelAt(x, y), q = later.pixelAt(x, y + 60);
            if (std::abs(p.r - q.r) < 24 && std::abs(p.g - q.g) < 24 && std::abs(p.b - q.b) < 24) ++same;
        }
    EXPECT_GT(same, total * 9 / 10);
    EXPECT_GT(changedPixels(start, later, 0, 600, 480, 740), total / 4);
}

// A miss on a board whose lowest ball is below y 380 lifts a scrolling board
// (model 1) one row of 38 units; a creeping board (model 0) only creeps on
// (until the landed ball reaches the launcher, which ends the level soon after
// frame 185).
TEST(ScenarioBoard, AMissLowOnTheBoardLiftsOnlyAScrollingBoard) {
    struct Case {
        const char* model;
        int rise;  // design units the anchor row moves up between frames 140 and 180
    };
    for (const Case c : {Case{"1", 38}, Case{"0", -4}}) {
        SCOPED_TRACE(std::string("model ") + c.model);
        Session run;
        // One low row of three colours: the anchors stand at y 372.
        const std::string resources = ourArtWithOneLevel(
            run, std::string("fallTime:[0.4]initPos:[-100]mapType:[1]enter:[1]level:[100,200,300]model:[") + c.model +
                     "]popnums:[3]model_1_num:[20]model_1_type:[1]index:[1,2,3,1,2,3,1,2,3,1,2]");
        play(run, {"--scene", "testQiu", "--level", "0", "--seed", "3", "--frames", "201", "--resources", resources},
             kPastItemTutorial + "150 down 0 240 600\n152 up 0 240 600\n", {140, 180});
        const std::string& log = run.result.output;
        // The shot lands below the row without popping (a group of at most two).
        ASSERT_TRUE(hasLine(log, "now hitNum = 0")) << log;

        const engine::Image start = loadShot(run.shot(140)), later = loadShot(run.shot(180));
        int same = 0, total = 0;
        for (int y = 800 - 392; y < 800 - 352; ++y)
            for (int x = 0; x < 480; ++x, ++total) {
                const engine::Color4B p = start.pixelAt(x, y), q = later.pixelAt(x, y - c.rise);
                if (std::abs(p.r - q.r) < 24 && std::abs(p.g - q.g) < 24 && std::abs(p.b - q.b) < 24) ++same;
            }
        EXPECT_GT(same, total * 9 / 10);
    }
}

// A landing on the turntable spins the board around its hub. The first shot's
// line crosses the hub's height 100 units left of the hub (impulse -2.5), so the
// board turns clockwise by 14.5 x 2.5 = 36.2 degrees, which the second landing,
// on the hub itself, reads as the hub's rotation. Boards of other modes never turn.
TEST(ScenarioBoard, ALandingSpinsOnlyTheTurntableBoard) {
    Session wheel;
    // The hub at row 6, column 5 (239.8, 550.2) holds a chain of three balls below it.
    std::string cells;
    for (int i = 0; i < 99; ++i) {
        const int code = i == 6 * 11 + 5 ? 27 : i == 7 * 11 + 4 ? 2 : i == 8 * 11 + 3 ? 3 : i == 8 * 11 + 4 ? 4 : 0;
        cells += (i ? "," : "") + std::to_string(code);
    }
    const std::string resources =
        ourArtWithOneLevel(wheel,
                           "fallTime:[0.4]initPos:[0]mapType:[1]enter:[1]level:[100,200,300]model:[1]popnums:[5]"
                           "model_1_num:[20]model_1_type:[2]index:[" +
                               cells + "]");
    play(wheel, {"--scene", "testQiu", "--level", "0", "--seed", "3", "--frames", "300", "--resources", resources},
         kPastItemTutorial + "150 down 0 140 550\n152 up 0 140 550\n250 down 0 240 600\n252 up 0 240 600\n");
    std::string log = wheel.result.output;
    ASSERT_EQ(countLinesLike(log, "roat = {}"), 2u) << log;
    EXPECT_EQ(numberAfter(log, "roat = "), 0.0);  // the first landing meets an unturned board
    EXPECT_NEAR(numberAfter(log.substr(log.rfind("roatcheck")), "roat = "), 36.2, 0.05) << log;

    // Level 11 of our pack (clear the board) after two shots to the sides.
    Session plain;
    play(plain, {"--scene", "testQiu", "--level", "10", "--seed", "3", "--frames", "400"},
         "200 down 0 60 500\n204 up 0 60 500\n300 down 0 420 500\n304 up 0 420 500\n");
    log = plain.result.output;
    ASSERT_EQ(countLinesLike(log, "roat = {}"), 2u) << log;
    EXPECT_EQ(numberAfter(log.substr(log.rfind("roatcheck")), "roat = "), 0.0);
}

// The frame of every log line holding what, told by the screenshot lines the
// program writes in between (a line is dated by the last screenshot before it).
std::vector<int> framesOf(const std::string& log, const std::string& what) {
    std::vector<int> frames;
    int frame = 0;
    size_t begin = 0;
    for (size_t end = log.find('\n'); end != std::string::npos; begin = end + 1, end = log.find('\n', begin)) {
        const std::string line = log.substr(begin, end - begin);
        int shot = 0;
        if (std::sscanf(line.c_str(), "screenshot of frame %d", &shot) == 1) frame = shot + 1;
        if (line.find(what) != std::string::npos) frames.push_back(frame);
    }
    return frames;
}

// A matched group pops one ball a tick from the second tick after the landing;
// on the turntable it pops all at once. Each popped ball's score label ends
// the same time after its pop, so the labels' ends show when the balls popped.
TEST(ScenarioBoard, AMatchedGroupPopsOneBallATickAndAllAtOnceOnTheTurntable) {
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(std::string("mode ") + mode);
        Session run;
        // One colour in play: the chain below the hub (a plain ball in mode 1) is all the shot's colour.
        std::string cells;
        for (int i = 0; i < 99; ++i) {
            const bool hub = i == 6 * 11 + 5 && std::string(mode) == "2";
            const bool ball = i == 6 * 11 + 5 || i == 7 * 11 + 4 || i == 8 * 11 + 3 || i == 8 * 11 + 4;
            cells += (i ? "," : "") + std::string(hub ? "27" : ball ? "99" : "0");
        }
        const std::string resources = ourArtWithOneLevel(
            run, std::string("fallTime:[0.4]initPos:[0]mapType:[1]enter:[1]level:[100,200,300]model:[1]popnums:[1]"
                             "model_1_num:[20]model_1_type:[") +
                     mode + "]index:[" + cells + "]");
        std::vector<std::string> args = {"--scene", "testQiu",  "--level", "0",           "--seed",
                                         "3",       "--frames", "241",     "--resources", resources};
        // Screenshots around the landing and around the labels' ends date the lines.
        for (int frame = 150; frame <= 240; ++frame)
            if (frame < 180 || frame > 192)
                args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + run.shot(frame)});
        play(run, args, kPastItemTutorial + "150 down 0 140 550\n152 up 0 140 550\n");
        const std::string& log = run.result.output;

        const std::vector<int> landing = framesOf(log, "over num = ");
        const std::vector<int> labels = framesOf(log, "sprite Over!");
        ASSERT_EQ(landing.size(), 1u) << log;
        const size_t group = std::string(mode) == "2" ? 4 : 5;  // the shot and the balls it joins
        ASSERT_TRUE(hasLine(log, "over num = 0   " + std::to_string(group))) << log;
        ASSERT_EQ(labels.size(), group) << log;
        for (size_t k = 1; k < labels.size(); ++k)
            EXPECT_EQ(labels[k] - labels[0], std::string(mode) == "2" ? 0 : static_cast<int>(k));
        // The first pop comes two ticks after the landing and its label lives 0.6 s.
        EXPECT_NEAR(labels[0] - landing[0], 2 + 36, 1);
    }
}

// A level pack of our own with broken level texts: the board logs what it
// cannot use, plays on with sane values and never hangs.
TEST(ScenarioBoard, BrokenLevelTextsAreLoggedAndTheBoardStillPlays) {
    const std::string good =
        "fallTime:[0.4]initPos:[100]mapType:[1]enter:[1]level:[100,200,300]model:[1]popnums:[3]"
        "model_1_num:[20]model_1_type:[1]index:[1,2,3,1,2,3,1,2,3,1,2]";
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto pack = [](const std::string& text) {
        return "{\"allNum\":[{\"gate\":{\"gateNum\":1,\"index\":\"" + text + "\"}}]}";
    };
    struct Case {
        const char* what;
        std::string file;
        const char* level;
        std::vector<std::string> logged;
        std::vector<std::string> notLogged;
        int shots;  // balls the one lift fires
    };
    const Case cases[] = {
        {"seven colours",
         pack(replaced("popnums:[3]", "popnums:[7]")),
         "0",
         {"popnums = 7 is not a colour count of 1 to 5; playing with 5 colours"},
         {},
         1},
        {"a negative colour count",
         pack(replaced("popnums:[3]", "popnums:[-2]")),
         "0",
         {"popnums = -2 is not a colour count of 1 to 5; playing with 5 colours"},
         {},
         1},
        {"fourteen thresholds",
         pack(replaced("level:[100,200,300]", "level:[1,2,3,4,5,6,7,8,9,10,11,12,13,14]")),
         "0",
         {"score_level[11]=12"},
         {"score_level[12]"},
         1},
        {"unknown cell codes",
         pack(replaced("index:[1,2,3,1,2,3,1,2,3,1,2]", "index:[207,1,999,77,1,2,3]")),
         "0",
         {"type = 207", "type = 999", "type = 77"},
         {},
         1},
        // Without a level text there are no cells and no shots: the line never shows.
        {"a level the pack lacks", pack(good), "5", {"aaff = 50"}, {"initIndex = "}, 0},
        {"a pack that is not JSON", "not json at all", "0", {"aaff = 0"}, {"initIndex = "}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session run;
        const std::string resources = run.dir.file("res");
        std::filesystem::create_directories(resources + "/gate");
        writeFile(resources + "/gate/gate_99.json", c.file);
        play(run,
             {"--scene", "testQiu", "--level", c.level, "--seed", "3", "--frames", "200", "--resources", resources},
             (std::string(c.level) == "0" ? kPastItemTutorial : "") + "150 down 0 240 600\n154 up 0 240 600\n");
        const std::string& log = run.result.output;
        for (const std::string& line : c.logged) EXPECT_TRUE(hasLine(log, line)) << line << "\n" << log;
        for (const std::string& line : c.notLogged) EXPECT_FALSE(has(log, line)) << line;  // fragments
        if (c.shots == 0) {
            // No cells and no shots: the level ends at once, under the fail panel.
            EXPECT_TRUE(hasLine(log, "gameover!")) << log;
            EXPECT_EQ(count(log, "hit!!!5"), 0u);  // a fragment: no line of that hit at all
        } else {
            // The ready balls were dealt and the lift was taken: the board plays.
            EXPECT_EQ(countLinesLike(log, "hit!!!1 {}     {}  {}"), 1u) << log;
            EXPECT_EQ(countLines(log, "hit!!!5"), static_cast<size_t>(c.shots));
        }
    }
}
