// Every screen walked as a player would, in the real program drawing every
// frame: each screen of the --scene table entered by name, with scripted taps
// that open its dialogs and pages and a few shots. No walk may log a missing
// or unreadable picture, sprite sheet or frame, editor file, particle file,
// digit strip, font or sound. Each walk also logs where it got to, so a tap
// that misses its button fails the walk instead of leaving a screen unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/Program.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

namespace {

namespace fs = std::filesystem;
using testsupport::has;
using testsupport::runBubble;
using testsupport::TempDir;

// What the engine logs when the game asks for a file it cannot use.
const char* const kProblems[] = {
    "Missing picture: ",
    "pixels on a side; not decoded",
    "Missing sprite sheet: ",
    "Unreadable sprite sheet: ",
    "Missing sprite frame: ",
    "names its picture outside its folder",
    "CSLoader: editor file ",
    "CSLoader: cannot read editor file ",
    "ActionTimeline: no animation named ",
    "ParticleSystem: particle file ",
    "Audio: sound file ",
    "Audio: cannot open sound file ",
    "LabelAtlas: digit strip ",
    "Label: font ",
    "Font: cannot open font ",
};

// The lines of the log that report such a file.
std::vector<std::string> problems(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        for (const char* p : kProblems)
            if (has(line, p)) {
                out.push_back(line);
                break;
            }
    return out;
}

std::string tap(int frame, int x, int y) {
    const std::string at = " 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return std::to_string(frame) + " down" + at + std::to_string(frame + 2) + " up" + at;
}

// A shot aimed at (x, y): pressed, moved a little (the aim line shows) and let go.
std::string shot(int frame, int x, int y) {
    const std::string to = " 0 " + std::to_string(x) + " " + std::to_string(y + 2) + "\n";
    return std::to_string(frame) + " down 0 " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " move" + to + std::to_string(frame + 4) + " up" + to;
}

std::string shots(int frame, std::initializer_list<int> xs) {
    std::string out;
    for (int x : xs) {
        out += shot(frame, x, 600);
        frame += 80;
    }
    return out;
}

// Levels of a one-level pack (level 11): two red balls under the anchors,
// and one red shot clears them, or a red and a yellow one that one shot cannot.
const char* const kWinLevel =
    "fallTime:[0.4]initPos:[100]mapType:[1]enter:[1]level:[10,20,30]model:[1]popnums:[1]model_1_num:[5]"
    "model_1_type:[1]index:[0,0,0,0,1,1]";
const char* const kLossLevel =
    "fallTime:[0.4]initPos:[100]mapType:[1]enter:[1]level:[10,20,30]model:[1]popnums:[2]model_1_num:[1]"
    "model_1_type:[1]index:[0,0,0,0,1,2]";

// Our asset tree seen through links, except `own` (paths under it): the
// folders on the way to them are made, the files themselves left out for the
// caller to write or to leave missing.
void linkTree(const fs::path& from, const fs::path& to, const std::set<std::string>& own, const std::string& at = "") {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string rel = at + entry.path().filename().string();
        if (own.count(rel)) continue;
        bool holdsOwn = false;
        for (const std::string& path : own) holdsOwn = holdsOwn || path.rfind(rel + "/", 0) == 0;
        if (holdsOwn) linkTree(entry.path(), to / entry.path().filename(), own, rel + "/");
        else fs::create_symlink(entry.path(), to / entry.path().filename());
    }
}

struct Walk {
    std::string name;
    std::vector<std::string> args;  // the scene, level and frames
    std::string input;              // the scripted taps and shots
    std::vector<std::string> seen;  // log lines of the places the walk must reach
    const char* level = nullptr;    // the text of the pack's only level, or our pack
    const char* stored = nullptr;   // settings rows of an earlier run, or a first run
};

void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
    for (const std::string& arg : w.args) *os << " " << arg;
}

// A walk's run: its log, with the pack of one level when it asks for one.
std::string walkLog(const Walk& w, const TempDir& dir, const std::string& resources) {
    std::vector<std::string> args = {"--headless", "--draw-every-frame", "--seed",      "1",
                                     "--clock",    "1800000000",         "--data-dir",  dir.path(),
                                     "--log",      dir.file("log.txt"),  "--resources", resources};
    args.insert(args.end(), w.args.begin(), w.args.end());
    if (!w.input.empty()) {
        testsupport::writeFile(dir.file("input.txt"), w.input);
        args.insert(args.end(), {"--input", dir.file("input.txt")});
    }
    if (w.stored)
        testsupport::runSql(dir.file("settings.sqlite3"),
                            std::string(testsupport::kSettingsTable) + "INSERT INTO settings VALUES" + w.stored + ";");
    auto run = runBubble(args, 240);
    EXPECT_EQ(run.status, 0) << run.output;
    return testsupport::readFile(dir.file("log.txt"));
}

std::string resourcesFor(const Walk& w, const TempDir& dir) {
    if (!w.level) return BUBBLE_RESOURCES_DIR;
    const std::string res = dir.file("res");
    linkTree(BUBBLE_RESOURCES_DIR, res, {"gate/gate_99.json"});
    testsupport::writeFile(res + "/gate/gate_99.json",
                           std::string("{\"allNum\":[{\"gate\":{\"gateNum\":11,\"index\":\"") + w.level + "\"}}]}");
    return res;
}

const char* const kEnteredMap = "newDrawChooseMap: entered the level map";
const char* const kBoardMade = "Loading: board scene made";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        // The cover, the map's shop, settings, item bar and exit page, level 1's
        // start dialog, the loading screen and the board with its item
        // tutorial and a few shots.
        {"CoverMapPagesAndBoard",
         {"--scene", "newGameFengmian", "--frames", "1500"},
         tap(60, 240, 110) + tap(200, 43, 690) + tap(240, 430, 660) + tap(280, 43, 43) + tap(330, 240, 335) +
             tap(370, 437, 690) + tap(400, 437, 690) + tap(430, 437, 43) + tap(470, 287, 330) + tap(510, 189, 24) +
             tap(560, 240, 207) + tap(1200, 240, 600) + shots(1280, {240, 150, 330}),
         {kEnteredMap, "in set gate 0", kBoardMade, "teach_click2 = 1", "hit!!!"}},
        {"ChannelSplash", {"--scene", "qzqidong", "--frames", "400"}, "", {}},
        {"LoadingScreen", {"--scene", "Loading", "--level", "4", "--frames", "500"}, "", {kBoardMade}},
        // The pause fan's music switch, help page and leave page (stay), then
        // the winning shot, the result dialog and the map's new stars.
        {"BoardPagesWinAndResult",
         {"--scene", "testQiu", "--level", "10", "--frames", "1200"},
         tap(150, 35, 35) + tap(175, 41, 232) + tap(200, 196, 124) + tap(240, 445, 670) + tap(280, 228, 41) +
             tap(320, 320, 265) + shot(400, 240, 600) + tap(800, 240, 165),
         {"click 1  1.000000", "finish = 10   3", kEnteredMap},
         kWinLevel},
        // Out of shots: the continue page, refused; the fail panel; back to the map.
        {"BoardContinueAndFail",
         {"--scene", "testQiu", "--level", "10", "--frames", "700"},
         shot(150, 240, 600) + tap(260, 320, 290) + tap(450, 240, 165),
         {"gameover!", kEnteredMap},
         kLossLevel,
         "('first', 1), ('life', 5), ('item_3.png', 2)"},
        {"LevelMap", {"--scene", "newDrawChooseMap", "--frames", "300"}, "", {kEnteredMap}},
        // The earlier board: its tutorial card, a shot, the pause dialog and its return to the map.
        {"EarlierBoardPause",
         {"--scene", "inGame", "--level", "3", "--frames", "600"},
         tap(100, 240, 240) + shot(300, 240, 600) + tap(430, 459, 775) + tap(470, 240, 358),
         {"gamePopNum = ", kEnteredMap}},
        // The four magic buttons, each followed by a shot: pops, blasts and their frames.
        {"EarlierBoardMagic",
         {"--scene", "inGame", "--level", "15", "--frames", "800"},
         tap(300, 353, 40) + shot(330, 108, 556) + tap(420, 92, 40) + shot(450, 240, 600) + tap(540, 180, 40) +
             shot(570, 300, 600) + tap(660, 260, 40) + shot(690, 200, 600),
         {"gamePopNum = "}},
        {"EarlierBoardWin",
         {"--scene", "inGame", "--level", "14", "--frames", "800"},
         shot(300, 240, 600) + tap(600, 240, 165),
         {kEnteredMap}},
        {"EarlierBoardLoss", {"--scene", "inGame", "--level", "12", "--frames", "1900"}, "", {"gamePopNum = "}},
        {"EarlierMapDialogAndBoard",
         {"--scene", "drawChooseMap", "--frames", "400"},
         tap(100, 218, 230) + tap(130, 240, 185),
         {"choosegate 1", "gamePopNum = "}},
        {"EarlierMapBack", {"--scene", "drawChooseMap", "--frames", "300"}, tap(150, 50, 760), {}},
        {"EarlierPreLevel", {"--scene", "drawReady", "--frames", "300"}, tap(100, 50, 760), {}},
        {"EarlierCoverToMap", {"--scene", "myGameStart", "--frames", "500"}, tap(250, 240, 110), {kEnteredMap}},
        {"TemplateScene", {"--scene", "TemplateScene", "--frames", "300"}, tap(100, 468, 12), {}},
        {"PhysicsTest", {"--scene", "testMy", "--frames", "200"}, tap(100, 240, 400), {}},
        {"PhysicsTestWithoutCritters", {"--scene", "testQiuMode", "--frames", "200"}, tap(100, 240, 400), {}},
    };
    return all;
}

// Real levels with a few shots each: the decorations, cell kinds and goal
// pictures of each map type and mode.
const int kRealLevels[] = {2, 8, 10, 13, 20, 40, 53};

class MediaWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(MediaWalk, LogsNoMissingOrUnreadableFile) {
    const Walk& w = GetParam();
    TempDir dir;
    const std::string log = walkLog(w, dir, resourcesFor(w, dir));
    for (const std::string& line : problems(log)) ADD_FAILURE() << w.name << ": " << line;
    for (const std::string& place : w.seen) EXPECT_TRUE(has(log, place)) << w.name << " never got to: " << place;
}

std::vector<Walk> everyWalk() {
    std::vector<Walk> out = walks();
    for (int level : kRealLevels)
        out.push_back({"BoardLevel" + std::to_string(level),
                       {"--scene", "testQiu", "--level", std::to_string(level), "--frames", "700"},
                       shots(150, {240, 120, 360, 60, 420, 200}),
                       {"hit!!!"}});
    return out;
}

std::string walkName(const ::testing::TestParamInfo<Walk>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryScreen, MediaWalk, ::testing::ValuesIn(everyWalk()), walkName);

TEST(MediaWalks, EnterEveryScreenOfTheSceneTable) {
    std::set<std::string> walked;
    for (const Walk& w : walks()) walked.insert(w.args[1]);
    for (const std::string& scene : desktop::sceneNames())
        EXPECT_TRUE(walked.count(scene)) << scene << " is not walked";
}

// The walks see what they look for: with files of each kind taken away or
// spoilt, a walk reports each of them.
TEST(MediaWalks, ReportEveryKindOfMissingOrSpoiltFile) {
    struct Case {
        Walk walk;
        std::vector<std::string> missing, spoilt, reported;
    };
    // The loading screen and the board each pick one of the witch's six looks:
    // one is missing, the others spoilt.
    const Case cases[] = {
        {{"LoadingWithoutItsFiles", {"--scene", "Loading", "--level", "4", "--frames", "450"}, "", {}},
         {"mapbackImg/pause_0.png", "music/music/ingame_music_0.mp3", "csb/mannv_maonvzuokanzhayanshuohua.csb"},
         {"teach/teach.plist", "csb/maonv_maonvwangyoukan.csb", "csb/maonv_maonvwangyoukanzhayan.csb",
          "csb/maonv_maonvyoukanshuohua.csb", "csb/maonv_maonvzuokanzhayan.csb",
          "csb/maonv_zuoyouyamaonv_nlaihuidong.csb"},
         {"mapbackImg/pause_0.png", "music/music/ingame_music_0.mp3", "teach/teach.plist", "editor file csb/"}},
        {{"EarlierMapWithoutItsFiles", {"--scene", "drawChooseMap", "--frames", "100"}, "", {}},
         {"qavMagic/qavChoosegate.plist", "sound/bonusdrumroll.ogg"},
         {"choosemap/choosemap_0.png"},
         {"qavMagic/qavChoosegate.plist", "sound/bonusdrumroll.ogg", "choosemap/choosemap_0.png"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::set<std::string> own(c.missing.begin(), c.missing.end());
        own.insert(c.spoilt.begin(), c.spoilt.end());
        linkTree(BUBBLE_RESOURCES_DIR, dir.file("res"), own);
        for (const std::string& file : c.spoilt) testsupport::writeFile(dir.file("res/" + file), "not what it claims");
        std::string found;
        for (const std::string& line : problems(walkLog(c.walk, dir, dir.file("res")))) found += line + "\n";
        for (const std::string& what : c.reported) EXPECT_TRUE(has(found, what)) << what << " not reported:\n" << found;
    }
}

}  // namespace
