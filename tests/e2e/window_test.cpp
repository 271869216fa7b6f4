// The real window, under a virtual X server (Xvfb): `bubble` opens its
// window, a click on the cover's start button sent through the X server
// (xdotool) leads to the level map, and a picture of the window taken from
// the X server (ImageMagick's import) matches the headless screenshot of the
// same scene; SIGTERM then ends the windowed run at once and cleanly. On a
// screen too low for 480 x 800 the window opens whole at the game's aspect
// and can be resized; with no display at all the program says so and ends.
// The cover and a board, run in a window with SDL's disk audio driver, write
// sound. The X server tests are skipped, with a message, where none can be
// started.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Texture.h"
#include "engine/Types.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using testsupport::runBubble;
using testsupport::RunningBubble;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0; }

// Standard output of a shell command (first line, trimmed).
std::string firstLineOf(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        if (std::fgets(buf, sizeof buf, p)) out = buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

// A virtual X server on a display of its own, for the life of the object,
// with one screen of the given size.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "1024x1024x24") {
        for (int n = 90 + static_cast<int>(getpid() % 50); n < 200 && display_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st {};
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
            pid_t pid = fork();
            if (pid == 0) {
                const std::string d = ":" + std::to_string(n);
                freopen("/dev/null", "w", stdout);
                freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", d.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid < 0) break;
            pid_ = pid;
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;  // it gave up on this display; try the next one
                    break;
                }
                if (stat(socket.c_str(), &st) == 0 &&
                    std::system(("DISPLAY=:" + std::to_string(n) + " xdpyinfo > /dev/null 2>&1").c_str()) == 0) {
                    display_ = ":" + std::to_string(n);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (display_.empty() && pid_ > 0) stop();
        }
    }
    ~VirtualDisplay() { stop(); }
    const std::string& name() const { return display_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

// How far a picture of the window (any size: it is scaled to the design
// area) is from a design-sized screenshot: the mean difference of the colour
// channels, 0 to 255, over a grid of design points.
double meanDifference(const engine::Image& window, const engine::Image& shot) {
    double sum = 0.0;
    long n = 0;
    for (int y = 2; y < 800; y += 4)
        for (int x = 2; x < 480; x += 4) {
            const int wx = x * window.getWidth() / 480, wy = y * window.getHeight() / 800;
            const engine::Color4B a = window.pixelAt(wx, wy), b = shot.pixelAt(x, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            n += 3;
        }
    return sum / static_cast<double>(n);
}

// Levels of the audio SDL's disk driver wrote: 16-bit stereo at 44100 Hz,
// as the mixer opens the device.
struct DiskAudio {
    double seconds = 0.0, rmsDb = -200.0, loudestDb = -200.0;  // loudest: of 100 ms windows
};

DiskAudio readDiskAudio(const std::string& file) {
    const std::string bytes = testsupport::readFile(file);
    std::vector<int16_t> x(bytes.size() / 2);
    std::memcpy(x.data(), bytes.data(), x.size() * 2);
    auto dB = [](double sumSquares, size_t n) {
        return n && sumSquares > 0 ? 10.0 * std::log10(sumSquares / n / (32768.0 * 32768.0)) : -200.0;
    };
    DiskAudio out;
    out.seconds = static_cast<double>(x.size()) / (2 * 44100);
    double all = 0.0, window = 0.0;
    const size_t w = 2 * 4410;
    for (size_t i = 0; i < x.size(); ++i) {
        all += static_cast<double>(x[i]) * x[i];
        window += static_cast<double>(x[i]) * x[i];
        if ((i + 1) % w == 0) {
            out.loudestDb = std::max(out.loudestDb, dB(window, w));
            window = 0.0;
        }
    }
    out.rmsDb = dB(all, x.size());
    return out;
}

}  // namespace

// The cover's music, and on a board the music with the READY intro's sound
// over it, reach the sound device: SDL's disk driver writes what it is given.
TEST(RealWindow, TheCoverAndABoardPlaySoundOnTheDevice) {
    if (!onPath("Xvfb") || !onPath("xdpyinfo")) GTEST_SKIP() << "no Xvfb here (scripts/deps.sh installs it)";
    VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb failed): window test skipped";
    TempDir dir;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // as in the test above
    auto play = [&](const std::string& name, std::vector<std::string> args) {
        setenv("SDL_DISKAUDIOFILE", dir.file(name + ".raw").c_str(), 1);
        args.insert(args.end(), {"--frames", "180", "--seed", "1", "--data-dir", dir.file(name)});
        auto run = runBubble(args, 120, "disk");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("sound is off"), std::string::npos) << run.output;
        return readDiskAudio(dir.file(name + ".raw"));
    };
    const DiskAudio cover = play("cover", {});
    const DiskAudio board = play("board", {"--scene", "testQiu", "--level", "0"});
    unsetenv("SDL_DISKAUDIOFILE");

    // Three seconds of frames play about as much sound.
    EXPECT_GT(cover.seconds, 1.5);
    EXPECT_GT(board.seconds, 1.5);
    EXPECT_GT(cover.rmsDb, -35.0) << "the cover is silent";
    EXPECT_GT(board.rmsDb, -35.0) << "the board is silent";
    EXPECT_GT(board.loudestDb, cover.loudestDb + 5.0) << "no effect stands out over the board's music";
}

TEST(RealWindow, AClickThroughTheXServerReachesTheMapAndTheWindowShowsWhatHeadlessDraws) {
    for (const char* tool : {"Xvfb", "xdotool", "import", "xdpyinfo"})
        if (!onPath(tool)) GTEST_SKIP() << "no " << tool << " here (scripts/deps.sh installs it): window test skipped";
    VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb failed): window test skipped";

    TempDir dir;
    // The headless picture of the level map, reached the same way.
    writeFile(dir.file("taps.txt"), "60 down 0 240 110\n62 up 0 240 110\n");
    auto headless = runBubble({"--headless", "--frames", "230", "--data-dir", dir.file("headless"), "--input",
                               dir.file("taps.txt"), "--screenshot", "229:" + dir.file("headless_map.png")});
    ASSERT_EQ(headless.status, 0) << headless.output;
    ASSERT_NE(headless.output.find("newDrawChooseMap: entered the level map"), std::string::npos);

    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // In the sanitizer build the windowed program runs without the leak
    // check alone: SDL loads the X11 and GL driver libraries at run time and
    // unloads them before the check runs, so what they leave cannot be
    // traced to a library (nor suppressed by one). Every other check stays
    // on, and headless runs keep the leak check.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    RunningBubble run({"--data-dir", dir.file("window"), "--seed", "1"});
    ASSERT_GT(run.pid(), 0);
    const std::string wid = firstLineOf("timeout 30 xdotool search --sync --onlyvisible --pid " +
                                        std::to_string(run.pid()) + " 2>/dev/null");
    ASSERT_FALSE(wid.empty()) << "no window appeared on " << display.name() << "\n" << run.output();
    ASSERT_EQ(run.output().find("falls back"), std::string::npos) << run.output();

    // The cover as the X server shows it, once it is drawn: far from the
    // black map.
    engine::Image headlessMap, cover, windowMap;
    ASSERT_TRUE(headlessMap.initWithImageFile(dir.file("headless_map.png")));
    auto grab = [&](const std::string& file, engine::Image& image) {
        image = engine::Image();
        return std::system(("import -display " + display.name() + " -window " + wid + " " + file + " > /dev/null 2>&1")
                               .c_str()) == 0 &&
               image.initWithImageFile(file);
    };
    double coverDistance = 0.0;
    for (int i = 0; i < 60 && coverDistance <= 20.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (grab(dir.file("cover.png"), cover)) coverDistance = meanDifference(cover, headlessMap);
    }
    ASSERT_GT(coverDistance, 20.0) << "the window never showed the cover";

    // A left click on the start button (design point 240, 110: window pixel
    // 240, 690 of the 480 x 800 window), repeated until the button is up.
    bool entered = false;
    for (int attempt = 0; attempt < 10 && !entered; ++attempt) {
        std::system(("xdotool mousemove --window " + wid + " 240 690 click 1 > /dev/null 2>&1").c_str());
        entered = run.waitForOutput("newDrawChooseMap: entered the level map", 3);
    }
    ASSERT_TRUE(entered) << run.output();

    // Once the fade is over the window shows the map as the headless run drew it.
    double mapDistance = 255.0;
    for (int i = 0; i < 40 && mapDistance >= 4.0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (grab(dir.file("map.png"), windowMap)) mapDistance = meanDifference(windowMap, headlessMap);
    }
    EXPECT_LT(mapDistance, 4.0) << "the window's map is not the headless one";

    // SIGTERM ends the windowed run at once, with a whole store.
    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    ASSERT_TRUE(run.waitForExit(5)) << "the window stayed after SIGTERM";
    EXPECT_EQ(run.status(), 0) << run.output();
    EXPECT_NE(run.output().find("bubble: stopped by SIGTERM"), std::string::npos) << run.output();
}

namespace {

struct Geometry {
    int x = -1, y = -1, width = 0, height = 0;
};

// Where the X server shows a window, by xwininfo.
Geometry geometryOf(const std::string& display, const std::string& wid) {
    Geometry g;
    if (FILE* p = popen(("xwininfo -display " + display + " -id " + wid + " 2>/dev/null").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p)) {
            std::sscanf(line, " Absolute upper-left X: %d", &g.x);
            std::sscanf(line, " Absolute upper-left Y: %d", &g.y);
            std::sscanf(line, " Width: %d", &g.width);
            std::sscanf(line, " Height: %d", &g.height);
        }
        pclose(p);
    }
    return g;
}

}  // namespace

TEST(RealWindow, OnAScreenTooLowForItTheWindowOpensWholeAtTheGamesAspectAndResizes) {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import"})
        if (!onPath(tool)) GTEST_SKIP() << "no " << tool << " here (scripts/deps.sh installs it): window test skipped";
    VirtualDisplay display("1024x600x24");
    if (display.name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb failed): window test skipped";

    TempDir dir;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // as in the test above
    RunningBubble run({"--data-dir", dir.path(), "--seed", "1"});
    ASSERT_GT(run.pid(), 0);
    const std::string wid = firstLineOf("timeout 30 xdotool search --sync --onlyvisible --pid " +
                                        std::to_string(run.pid()) + " 2>/dev/null");
    ASSERT_FALSE(wid.empty()) << "no window appeared on " << display.name() << "\n" << run.output();

    // 600 high at most: the largest 3:5 window there is 360 x 600, whole on
    // the screen.
    const Geometry g = geometryOf(display.name(), wid);
    EXPECT_EQ(g.width, 360);
    EXPECT_EQ(g.height, 600);
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, 1024);
    EXPECT_LE(g.y + g.height, 600);

    // The cover's start button (design point 240, 110) is on the screen and
    // takes a click at its place in the smaller window.
    bool entered = false;
    for (int attempt = 0; attempt < 10 && !entered; ++attempt) {
        std::system(("xdotool mousemove --window " + wid + " 180 517 click 1 > /dev/null 2>&1").c_str());
        entered = run.waitForOutput("newDrawChooseMap: entered the level map", 3);
    }
    ASSERT_TRUE(entered) << run.output();

    // Resized, the window keeps its new size and the game draws into all of it.
    std::system(("xdotool windowsize " + wid + " 300 500 > /dev/null 2>&1").c_str());
    Geometry resized;
    engine::Image picture;
    for (int i = 0; i < 40 && (resized.width != 300 || picture.getWidth() != 300); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        resized = geometryOf(display.name(), wid);
        picture = engine::Image();
        if (std::system(("import -display " + display.name() + " -window " + wid + " " + dir.file("resized.png") +
                         " > /dev/null 2>&1")
                            .c_str()) == 0)
            picture.initWithImageFile(dir.file("resized.png"));
    }
    EXPECT_EQ(resized.width, 300);
    EXPECT_EQ(resized.height, 500);
    ASSERT_EQ(picture.getWidth(), 300);
    ASSERT_EQ(picture.getHeight(), 500);
    // The map's picture reaches every corner of the window.
    for (const auto& corner : {std::pair<int, int>{5, 5}, {294, 5}, {5, 494}, {294, 494}, {150, 250}}) {
        const engine::Color4B p = picture.pixelAt(corner.first, corner.second);
        EXPECT_GT(p.r + p.g + p.b, 0) << corner.first << "," << corner.second;
    }

    ASSERT_EQ(kill(run.pid(), SIGTERM), 0);
    ASSERT_TRUE(run.waitForExit(5)) << run.output();
    EXPECT_EQ(run.status(), 0) << run.output();
}

TEST(RealWindow, WithNoDisplayTheProgramSaysSoAndEnds) {
    const char* saved[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> keep;
    for (const char* name : saved)
        if (const char* v = getenv(name)) keep.emplace_back(name, v);

    const struct {
        const char* what;
        const char* display;  // null: unset
        const char* driver;
    } cases[] = {
        {"no DISPLAY", nullptr, nullptr},
        {"a DISPLAY with no server", ":189", "x11"},
        {"the dummy driver", nullptr, "dummy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unsetenv("WAYLAND_DISPLAY");
        if (c.display) setenv("DISPLAY", c.display, 1);
        else unsetenv("DISPLAY");
        if (c.driver) setenv("SDL_VIDEODRIVER", c.driver, 1);
        else unsetenv("SDL_VIDEODRIVER");
        TempDir dir;
        // No --frames: without the check it would run on unseen until killed.
        auto run = runBubble({"--data-dir", dir.path(), "--seed", "1"}, 30);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "no display: set DISPLAY, or run with --headless\n");
        struct stat st {};
        EXPECT_NE(stat(dir.file("settings.sqlite3").c_str(), &st), 0) << "a run that never showed wrote no store";
    }
    for (const char* name : saved) unsetenv(name);
    for (const auto& kv : keep) setenv(kv.first.c_str(), kv.second.c_str(), 1);
}
