// Command-line options of the program `bubble`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Screenshot {
    long frame = 0;
    std::string file;
};

struct Options {
    std::string resources;                    // --resources DIR
    std::string dataDir;                      // --data-dir DIR
    bool headless = false;                    // --headless
    bool drawEveryFrame = false;              // --draw-every-frame (headless runs draw only screenshot frames)
    long frames = -1;                         // --frames N (-1: run until the window closes)
    std::string inputFile;                    // --input FILE
    std::vector<Screenshot> screenshots;      // --screenshot FRAME:FILE
    std::string logFile;                      // --log FILE
    std::optional<uint64_t> seed;             // --seed N
    std::optional<double> clock;              // --clock SECONDS
    std::map<std::string, std::string> host;  // --host NAME=VALUE
    std::string scene;                        // --scene NAME
    std::optional<int> level;                 // --level N
    bool help = false;
};

// Parses argv. On a bad flag or value returns false and sets `error` to a
// message naming the problem.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

std::string usage();

}  // namespace desktop
