// The earlier board run by the real program: levels of our pack show their
// grid, HUD and shooters after the intro, and the play tick runs; a tutorial
// level waits behind its card.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>
#include <string>

#include "engine/Texture.h"
#include "support/Process.h"
#include "support/ProgramChecks.h"

using testsupport::changedPixels;
using testsupport::coloursInRows;
using testsupport::hasLine;
using testsupport::hasLineLike;
using testsupport::runBubble;
using testsupport::tapScript;
using testsupport::TempDir;

// The first ball of a level placed, and a tick of the board's descent.
const char* const kFirstBallPlaced = "add Index = 0   x = {},y = {},type = {}";
// Used in both directions: the board test needs this line as proof that play began, the tutorial
// test needs it to be absent. If the program's log text changes, the pattern must follow, or the
// tutorial test would pass without checking anything.
const char* const kDescent = "bubble_moveSpeed_now = {} ";

TEST(EarlierBoardProgram, LevelsShowTheirBoardAfterTheIntro) {
    // Each level gets its own folder, so nothing saved by one run reaches the next, and the trace
    // names the level that failed.
    for (const char* level : {"5", "12", "21", "40"}) {
        SCOPED_TRACE(level);
        TempDir dir;
        const std::string shot = dir.file("board.png");
        // The picture is taken at frame 320 of 330, late enough for the intro to be over and still
        // inside the run.
        auto run = runBubble({"--headless", "--scene", "inGame", "--level", level, "--frames", "330", "--screenshot",
                              "320:" + shot, "--data-dir", dir.path(), "--seed", "5", "--log", dir.file("log.txt")});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string log = testsupport::readFile(dir.file("log.txt"));
        EXPECT_TRUE(hasLine(log, "gamePopNum = 600"));
        EXPECT_TRUE(hasLineLike(log, kFirstBallPlaced)) << "the level's balls were placed";
        EXPECT_TRUE(hasLineLike(log, kDescent)) << "play began after the intro";
        EXPECT_EQ(log.find("Assert failed"), std::string::npos);
        EXPECT_EQ(log.find("Missing picture: map/n_map_"), std::string::npos) << "the HUD has its pictures";

        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot));
        ASSERT_EQ(image.getWidth(), 480);
        ASSERT_EQ(image.getHeight(), 800);
        // Rows count from the top here, unlike the y of the scripted touches. More than 20 colours
        // in a band rules out an empty or flat fill without fixing the artwork.
        EXPECT_GT(coloursInRows(image, 0, 50), 20u) << "the HUD";
        EXPECT_GT(coloursInRows(image, 250, 450), 20u) << "the grid";
        EXPECT_GT(coloursInRows(image, 700, 790), 20u) << "the shooters and magic buttons";
    }
}

// Runs 400 frames, longer than the 330 in which the levels above log their descent, so a missing
// descent line means the board is waiting and not that the run was too short. The placed ball
// shows that the level did load.
TEST(EarlierBoardProgram, ATutorialLevelWaitsBehindItsCard) {
    TempDir dir;
    auto run = runBubble({"--headless", "--scene", "inGame", "--level", "3", "--frames", "400", "--data-dir",
                          dir.path(), "--seed", "5", "--log", dir.file("log.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = testsupport::readFile(dir.file("log.txt"));
    EXPECT_TRUE(hasLineLike(log, kFirstBallPlaced));
    EXPECT_FALSE(hasLineLike(log, kDescent)) << "nothing moves before OK is pressed";
}

namespace {

// Shots 80 frames apart from frame `first`, each a touch at (x, 600) lifted
// four frames later.
std::string shotScript(int first, const std::vector<int>& xs) {
    // For first = 300 and xs = {240, 200} the script is a touch down at frame 300 and up at 304
    // with x 240, then down at 380 and up at 384 with x 200. An empty list gives an empty script.
    std::string script;
    int frame = first;
    for (int x : xs) {
        script += std::to_string(frame) + " down 0 " + std::to_string(x) + " 600\n" + std::to_string(frame + 4) +
                  " up 0 " + std::to_string(x) + " 600\n";
        frame += 80;
    }
    return script;
}

}  // namespace

TEST(EarlierBoardProgram, ScriptedShotsMatchAndDrop) {
    TempDir dir;
    // Twelve shots: the last goes down at 300 + 11 * 80 = 1180 and is lifted at 1184, which leaves
    // over 100 frames for it to land before the run ends at 1300. Adding shots means raising
    // --frames too.
    testsupport::writeFile(dir.file("shots.txt"),
                           shotScript(300, {240, 200, 280, 160, 320, 120, 360, 240, 220, 260, 180, 300}));
    auto run = runBubble({"--headless", "--scene", "inGame", "--level", "15", "--input", dir.file("shots.txt"),
                          "--frames", "1300", "--seed", "5", "--data-dir", dir.path(), "--log", dir.file("log.txt")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = testsupport::readFile(dir.file("log.txt"));
    // A match logs its points per ball; the balls it cut off are listed by
    // the hanging search before the next landing.
    int matches = 0, drops = 0;
    // True from the first points line of a match until the next "all fff" line. It keeps a match
    // that logs points for several balls from being counted several times.
    bool inMatch = false;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests for a prefix. Three points lines, two " kmm = " lines and
        // then "all fff" count as one match and two drops; " kmm = " lines outside a match are
        // ignored.
        if (line.rfind("overNumScore = ", 0) == 0 && !inMatch) {
            ++matches;
            inMatch = true;
        } else if (inMatch && line.rfind(" kmm = ", 0) == 0) {
            ++drops;
        } else if (line.rfind("all fff", 0) == 0) {
            inMatch = false;
        }
    }
    // Lower bounds, not exact counts: the test asks that matching and dropping work, not that
    // every shot scores.
    EXPECT_GE(matches, 2) << log;
    EXPECT_GE(drops, 1) << "no match cut balls off";
    EXPECT_EQ(log.find("Assert failed"), std::string::npos);
}

TEST(EarlierBoardProgram, AWonLevelShowsItsResultAndLeadsToTheLevelMap) {
    TempDir dir;
    testsupport::writeFile(dir.file("in.txt"), shotScript(300, {240}) + tapScript(600, 240, 165, 2));
    const std::string dialog = dir.file("dialog.png");
    // One shot at frame 300 has to win the level. The dialog is pictured at 590, before the tap at
    // 600 presses its button and leaves the result behind.
    auto run = runBubble({"--headless", "--scene", "inGame", "--level", "14", "--input", dir.file("in.txt"), "--frames",
                          "800", "--seed", "5", "--data-dir", dir.path(), "--log", dir.file("log.txt"), "--screenshot",
                          "590:" + dialog});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = testsupport::readFile(dir.file("log.txt"));
    const size_t won = log.find("inGame: the level is won");
    ASSERT_NE(won, std::string::npos) << log;
    const size_t shown = log.find("inGame: level 14 finished with ");
    // The asserts must come before the order checks: npos is the largest size_t, so a missing
    // later line would otherwise pass as coming last.
    ASSERT_NE(shown, std::string::npos);
    const size_t map = log.find("newDrawChooseMap: entered the level map");
    ASSERT_NE(map, std::string::npos) << "the result's button leads to the level map";
    EXPECT_LT(won, shown);
    EXPECT_LT(shown, map);
    EXPECT_EQ(log.find("Missing picture: gamefinish/"), std::string::npos);

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(dialog));
    // The result plate covers the middle of the screen in its cream colour.
    const engine::Color4B middle = image.pixelAt(240, 800 - 440);
    // Bounds on red and green leave room for small changes of shade but fail on a dark board
    // showing through.
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 190);
}

TEST(EarlierBoardProgram, PauseAndResumeKeepTheScoreCountingUp) {
    TempDir dir;
    // Pause as soon as play begins, continue, then shoot.
    testsupport::writeFile(dir.file("in.txt"), tapScript(290, 459, 775, 2) + tapScript(330, 240, 502, 2) +
                                                   shotScript(360, {240, 200, 280, 160, 320, 120, 360}));
    const std::string paused = dir.file("paused.png"), later = dir.file("later.png");
    // The pause tap comes at frame 290, its picture at 310, the continue tap at 330 and the first
    // shot at 360. The seventh shot goes down at 360 + 6 * 80 = 840, so its result has about 100
    // frames before the second picture at 940.
    auto run = runBubble({"--headless", "--scene", "inGame", "--level", "15", "--input", dir.file("in.txt"), "--frames",
                          "950", "--seed", "5", "--data-dir", dir.path(), "--log", dir.file("log.txt"), "--screenshot",
                          "310:" + paused, "--screenshot", "940:" + later});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = testsupport::readFile(dir.file("log.txt"));
    // Without a match there would be no new points, and the digit comparison below would say
    // nothing about the pause.
    ASSERT_NE(log.find("overNumScore = "), std::string::npos) << "a shot after the pause made a match";

    engine::Image a, b;
    ASSERT_TRUE(a.initWithImageFile(paused));
    ASSERT_TRUE(b.initWithImageFile(later));
    // The pause plate stood in the middle while paused.
    const engine::Color4B plate = a.pixelAt(100, 800 - 560);
    EXPECT_GT(plate.r, 200);
    // The HUD's score digits (around (227, 764)) moved on after the resume.
    EXPECT_GT(changedPixels(a, b, 180, 760, 280, 780), 20) << "the score stopped counting";
}
