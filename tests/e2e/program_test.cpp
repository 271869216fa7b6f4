// The program's flags and scripted input, and plain runs of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/InputScript.h"
#include "desktop/Options.h"
#include "support/Process.h"

using desktop::InputEvent;
using desktop::Options;
using testsupport::runBubble;
using testsupport::TempDir;

namespace {

// Takes args by value, so putting the program name in front leaves the caller's list alone.
// {"--frames", "x"} reaches parseOptions as three entries, with "bubble" in the place of argv[0].
// Unlike the argv of a real main, the array has no null pointer after its last entry, so the
// parser has to stop by the count.
bool parse(std::vector<const char*> args, Options& o, std::string& err) {
    args.insert(args.begin(), "bubble");
    return desktop::parseOptions(static_cast<int>(args.size()), args.data(), o, err);
}

}  // namespace

TEST(ProgramOptions, AcceptsEveryFlag) {
    Options o;
    std::string err;
    ASSERT_TRUE(parse({"--resources",  "R",
                       "--data-dir",   "D",
                       "--headless",   "--draw-every-frame",
                       "--frames",     "30",
                       "--input",      "in.txt",
                       "--screenshot", "29:out.png",
                       "--screenshot", "3:a.png",
                       "--log",        "l.txt",
                       "--seed",       "7",
                       "--clock",      "1700000000.5",
                       "--host",       "getIsSendZRPSMS=true",
                       "--host",       "showExit=absent",
                       "--scene",      "testQiu",
                       "--level",      "12"},
                      o, err))
        << err;
    EXPECT_EQ(o.resources, "R");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.inputFile, "in.txt");
    // ASSERT rather than EXPECT, because the next lines index the list. The shots were given as
    // frame 29 and then frame 3, so finding 29 first shows that they keep the order of the flags
    // and are not sorted by frame.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 29);
    EXPECT_EQ(o.screenshots[0].file, "out.png");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_DOUBLE_EQ(*o.clock, 1700000000.5);
    EXPECT_EQ(o.host["getIsSendZRPSMS"], "true");
    // "absent" is kept as a value of its own, beside "true" and "false", not treated as if the
    // flag had not been given.
    EXPECT_EQ(o.host["showExit"], "absent");
    EXPECT_EQ(o.scene, "testQiu");
    EXPECT_EQ(*o.level, 12);
}

TEST(ProgramOptions, RefusesBadFlagsAndValues) {
    // mentions is a piece of the error text, so a row refused for some other reason still fails.
    // In the last row both flags are well formed and only clash together: ten frames are numbered
    // 0 to 9, so a shot of frame 10 would never be taken. The "nan" row matters because NaN
    // compares false with both ends of a range.
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    } cases[] = {
        {{"--frames", "x"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames"}, "missing value"},
        {{"--bogus"}, "unknown flag"},
        {{"--screenshot", "29"}, "FRAME:FILE"},
        {{"--screenshot", "a:b.png"}, "FRAME:FILE"},
        {{"--seed", "-3"}, "--seed"},
        {{"--clock", "soon"}, "--clock"},
        {{"--clock", "-1"}, "--clock"},
        {{"--clock", "100000000001"}, "from 0 to 100000000000"},
        {{"--clock", "1e300"}, "from 0 to 100000000000"},
        {{"--clock", "nan"}, "--clock"},
        {{"--host", "showExit"}, "NAME=VALUE"},
        {{"--host", "noSuchMethod=true"}, "unknown host method"},
        {{"--host", "getIsSendZRPSMS=maybe"}, "true, false or absent"},
        {{"--level", "60"}, "--level"},
        {{"--frames", "10", "--screenshot", "10:x.png"}, "never draws"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the check on this
        // one.
        Options o;
        std::string err;
        EXPECT_FALSE(parse(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(ProgramInputScript, ParsesEventsAndNamesTheBadLine) {
    std::vector<InputEvent> events;
    std::string err;
    ASSERT_TRUE(
        desktop::parseInputScript("# aim and shoot\n10 down 0 240 500\n11 move 0 250.5 520\n\n12 up 0 250 520\n"
                                  "40 key back\n41 wheel 200 300.5 -2\n",
                                  events, err))
        << err;
    // Seven lines of script give five events: the # line and the blank one are skipped.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEvent::Down);
    EXPECT_EQ(events[1].frame, 11);
    EXPECT_FLOAT_EQ(events[1].x, 250.5f);
    EXPECT_EQ(events[2].kind, InputEvent::Up);
    EXPECT_EQ(events[3].kind, InputEvent::Key);
    // The script names the key by a word and the event carries its code. Words are not taken
    // freely: "key home" is refused below.
    EXPECT_EQ(events[3].keyCode, 6);
    EXPECT_EQ(events[4].kind, InputEvent::Wheel);
    // A wheel line has no leading 0 as the down, move and up lines have: its three numbers are x,
    // y and notches.
    EXPECT_FLOAT_EQ(events[4].y, 300.5f);
    EXPECT_FLOAT_EQ(events[4].notches, -2.f);

    // Each text breaks one rule: a frame that is no number, an unknown verb, too few or too many
    // numbers, an unknown key, a frame earlier than the line before it (5, then 4), a negative
    // first number, a wheel without notches, and a notch count that is not finite.
    const char* bad[] = {"x down 0 1 2\n",   "5 jump 0 1 2\n", "5 down 0 1\n",
                         "5 down 0 1 2 3\n", "5 key home\n",   "5 down 0 1 2\n4 up 0 1 2\n",
                         "5 down -1 1 2\n",  "5 wheel 1 2\n",  "5 wheel 1 2 nan\n"};
    for (const char* text : bad) {
        events.clear();
        // err is shared by all the texts; without this, an old "input line" message would pass for
        // a new one.
        err.clear();
        EXPECT_FALSE(desktop::parseInputScript(text, events, err)) << text;
        EXPECT_NE(err.find("input line"), std::string::npos) << err;
    }
}

TEST(ProgramRun, HeadlessFramesExitZero) {
    TempDir data;
    // The data directory is a temporary one, so the run neither reads nor changes the settings of
    // a real player.
    auto run = runBubble({"--headless", "--frames", "5", "--data-dir", data.path()});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ProgramRun, BadFlagExitsTwoWithMessage) {
    auto run = runBubble({"--frames", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;
    // 1e12 is a readable number but ten times the upper bound, so it is the range check that
    // refuses it here, through the whole program and not just the parser.
    run = runBubble({"--headless", "--frames", "1", "--clock", "1e12"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--clock needs seconds since the epoch from 0 to"), std::string::npos) << run.output;
}

// The clock's whole range: its ends are taken as they are.
TEST(ProgramOptions, TheClockTakesZeroToItsBound) {
    for (const char* value : {"0", "100000000000"}) {
        Options o;
        std::string err;
        ASSERT_TRUE(parse({"--clock", value}, o, err)) << err;
        // Exact comparison is fine: both values are whole numbers that a double holds exactly.
        EXPECT_EQ(*o.clock, std::stod(value));
    }
}

TEST(ProgramRun, MalformedInputFileExitsTwoNamingTheLine) {
    TempDir dir;
    // The first line is valid, so the message must count to the second, with lines numbered from
    // 1.
    testsupport::writeFile(dir.file("in.txt"), "1 down 0 10 10\n2 wiggle 0 1 1\n");
    auto run = runBubble({"--headless", "--frames", "3", "--data-dir", dir.path(), "--input", dir.file("in.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("input line 2"), std::string::npos) << run.output;
}

namespace {
// Width and height from a PNG file's header.
bool pngSize(const std::string& bytes, unsigned& w, unsigned& h) {
    // 24 bytes reach just past the height: an 8-byte signature, 4 of chunk length, 4 of chunk
    // type, then width at 16 and height at 20. The size is tested first because the reads below
    // are unchecked. The letters start at byte 1, after a non-text byte.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    auto be = [&](size_t at) {
        // PNG numbers are big-endian: a width of 480 is stored as 00 00 01 E0, that is 256 + 224.
        // The cast to uint8_t comes first because char may be signed, and E0 would then widen to
        // FFFFFFE0 and spoil the higher bytes.
        return (unsigned(uint8_t(bytes[at])) << 24) | (unsigned(uint8_t(bytes[at + 1])) << 16) |
               (unsigned(uint8_t(bytes[at + 2])) << 8) | unsigned(uint8_t(bytes[at + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}
}  // namespace

TEST(ProgramRun, HeadlessScreenshotIsADesignSizedPng) {
    TempDir dir;
    // Frames count from 0, so 29 is the last of the 30.
    auto run = runBubble(
        {"--headless", "--frames", "30", "--data-dir", dir.path(), "--screenshot", "29:" + dir.file("out.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(pngSize(testsupport::readFile(dir.file("out.png")), w, h)) << run.output;
    EXPECT_EQ(w, 480u);
    EXPECT_EQ(h, 800u);
}

// A headless run draws only the frames its screenshots read, unless asked to
// draw them all; the frame a screenshot reads is drawn all the same.
TEST(ProgramRun, HeadlessRunsDrawOnlyTheFramesTheyRead) {
    TempDir dir;
    const struct {
        std::vector<std::string> extra;
        const char* line;
    } cases[] = {
        {{}, "bubble: 30 frames run, 0 drawn"},
        {{"--screenshot", "12:" + dir.file("a.png"), "--screenshot", "29:" + dir.file("b.png")},
         "bubble: 30 frames run, 2 drawn"},
        {{"--draw-every-frame"}, "bubble: 30 frames run, 30 drawn"},
    };
    for (const auto& c : cases) {
        // Names the row in any failure below, since all three share the same checks.
        SCOPED_TRACE(c.line);
        std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", dir.path()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto run = runBubble(args);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
    unsigned w = 0, h = 0;
    // This shot is of frame 12, in the middle of a run that drew nothing before it.
    ASSERT_TRUE(pngSize(testsupport::readFile(dir.file("a.png")), w, h));
    EXPECT_EQ(w, 480u);
}

// The picture of a frame is the same whether or not the frames before it were
// drawn: drawing changes nothing in the game. This run draws every frame.
TEST(ProgramRun, SkippedDrawingLeavesTheScreenshotAsItWas) {
    TempDir dir;
    // Both runs get the same seed, level and frame count, so the flag for drawing is the
    // difference under test.
    for (const bool every : {true, false}) {
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "testQiu",
                                         "--level",
                                         "0",
                                         "--seed",
                                         "3",
                                         "--frames",
                                         "150",
                                         "--data-dir",
                                         dir.file("data"),
                                         "--screenshot",
                                         "149:" + dir.file(every ? "every.png" : "one.png")};
        if (every) args.emplace_back("--draw-every-frame");
        auto run = runBubble(args);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const std::string every = testsupport::readFile(dir.file("every.png"));
    // Two empty files would compare equal, so the first must be shown to hold a real picture.
    ASSERT_GT(every.size(), 1000u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files into the test
    // log.
    EXPECT_TRUE(every == testsupport::readFile(dir.file("one.png")));
}
