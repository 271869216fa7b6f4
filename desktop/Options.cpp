/*
 * Turns the command line into an Options record, or into one error message at the first problem
 * found. parseOptions walks the arguments once; each flag that takes a value pulls the next
 * argument through shared lambdas, and numeric text goes through strict parsers that accept a
 * string only if it converts to its very end. Checks on a single value happen as its flag is read,
 * while the one that compares two flags waits until the walk is over. runProgram calls this before
 * it builds the runtime, and prints the usage text itself when the help field is set.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

// Succeeds only if strtol stops at the terminating zero, so "12" passes while "12x" and "1.5"
// fail. On failure `out` keeps its old value.
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but doesn't clear it on success, so a value left by an earlier
    // call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}

bool parseUnsigned(const std::string& s, uint64_t& out) {
    // strtoull accepts a minus sign and wraps the result, turning "-1" into 18446744073709551615,
    // so a leading minus is refused before the conversion.
    if (s.empty() || s[0] == '-') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = static_cast<uint64_t>(v);
    return true;
}

// The limit itself is accepted. Near 1e11 neighbouring doubles lie about 0.000015 apart, far less
// than the 0.0167 s of a frame. The usage text and the --clock error spell the bound out
// separately and must change with it.
constexpr double kMaxClockSeconds = 1e11;

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod reads "inf" and "nan" without setting errno, and a NaN would pass the caller's range
    // test because both of its comparisons are false.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::string usage() {
    return "usage: bubble [options]\n"
           "  --resources DIR        the asset tree (default: Resources beside the program)\n"
           "  --data-dir DIR         where the settings store lives\n"
           "  --headless             no window and no sound device; draws only the frames a screenshot reads\n"
           "  --draw-every-frame     a headless run draws every frame all the same\n"
           "  --frames N             run exactly N frames of 1/60 s, then exit\n"
           "  --input FILE           scripted input: 'FRAME down|move|up ID X Y' or 'FRAME key back'\n"
           "  --screenshot FRAME:FILE  write the frame drawn at FRAME as a PNG (repeatable)\n"
           "  --log FILE             also write every log line to FILE\n"
           "  --seed N               seed of the random source\n"
           "  --clock SECONDS        start the wall clock at SECONDS since the epoch (0 to 1e11)\n"
           "  --host NAME=VALUE      answer of a desktop host call (VALUE true, false or absent)\n"
           "  --scene NAME           start with that screen instead of the cover\n"
           "  --level N              the current level (counted from 0)\n"
           "  --help                 this text\n";
}

// Fields are written as flags are read, so after a failure `out` holds those set before the bad
// one. A repeated flag overwrites its earlier value, except that screenshots accumulate and host
// answers are replaced per name.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= argc) {
                error = "missing value for " + flag;
                return false;
            }
            // Advances the loop's own index, captured by reference, so the value isn't read again
            // as a flag. It is taken whatever it looks like, even if it begins with dashes.
            v = argv[++i];
            return true;
        };
        // A flag whose value is a non-empty text (a folder, a file, a name).
        auto text = [&](const char* what, std::string& to) -> bool {
            std::string t;
            if (!value(t)) return false;
            if (t.empty()) {
                error = flag + " needs " + what;
                return false;
            }
            to = t;
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            out.help = true;
        } else if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (flag == "--resources") {
            if (!text("a folder", out.resources)) return false;
        } else if (flag == "--data-dir") {
            if (!text("a folder", out.dataDir)) return false;
        } else if (flag == "--frames") {
            if (!value(v)) return false;
            long n = 0;
            // Negative counts are refused because -1 in `frames` means that no limit was given.
            if (!parseLong(v, n) || n < 0) {
                error = "--frames needs a whole number of frames (0 or more), not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (flag == "--input") {
            if (!text("a file", out.inputFile)) return false;
        } else if (flag == "--screenshot") {
            if (!value(v)) return false;
            // Splitting at the first colon lets the file name contain more: "12:a:b.png" gives
            // frame 12 and file "a:b.png". With ":a.png" the frame text is empty, which parseLong
            // refuses.
            size_t colon = v.find(':');
            long frame = 0;
            if (colon == std::string::npos || !parseLong(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE with a frame number of 0 or more, not '" + v + "'";
                return false;
            }
            out.screenshots.push_back({frame, v.substr(colon + 1)});
        } else if (flag == "--log") {
            if (!text("a file", out.logFile)) return false;
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            uint64_t s = 0;
            if (!parseUnsigned(v, s)) {
                error = "--seed needs a whole number of 0 or more, not '" + v + "'";
                return false;
            }
            // Any assignment, even of 0, marks the seed as given; left empty, runProgram seeds
            // from the system clock.
            out.seed = s;
        } else if (flag == "--clock") {
            if (!value(v)) return false;
            double c = 0;
            // Far past any real date, and small enough that a frame of 1/60 s
            // still moves the clock and whole seconds stay exact.
            if (!parseDouble(v, c) || c < 0 || c > kMaxClockSeconds) {
                error = "--clock needs seconds since the epoch from 0 to 100000000000, not '" + v + "'";
                return false;
            }
            out.clock = c;
        } else if (flag == "--host") {
            if (!value(v)) return false;
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 >= v.size()) {
                error = "--host needs NAME=VALUE, not '" + v + "'";
                return false;
            }
            std::string name = v.substr(0, eq), val = v.substr(eq + 1);
            static const char* const known[] = {
                "isShowNodesWithZRPSMS", "getIsSendZRPSMS", "sendZRPSMS", "showKeFu4Java",
                "showGameAbout",         "showExit",        "onExits"};
            bool found = false;
            for (const char* k : known) found = found || name == k;
            if (!found) {
                error = "--host: unknown host method '" + name + "'";
                return false;
            }
            if (val != "true" && val != "false" && val != "absent") {
                error = "--host " + name + " takes true, false or absent, not '" + val + "'";
                return false;
            }
            out.host[name] = val;
        } else if (flag == "--scene") {
            if (!text("a screen name", out.scene)) return false;
        } else if (flag == "--level") {
            if (!value(v)) return false;
            long n = 0;
            // The range is tested while the number is still a long, so the later cast to int can't
            // lose anything.
            if (!parseLong(v, n) || n < 0 || n > 59) {
                error = "--level needs a level number from 0 to 59, not '" + v + "'";
                return false;
            }
            out.level = static_cast<int>(n);
        } else {
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // Checked after the loop because --frames may follow --screenshot. Frames count from 0, so
    // with --frames 10 a screenshot of frame 9 passes and one of frame 10 is refused. Without
    // --frames the field stays -1 and the check is skipped.
    if (out.frames >= 0) {
        for (const Screenshot& shot : out.screenshots) {
            if (shot.frame >= out.frames) {
                error = "--screenshot " + std::to_string(shot.frame) + ":" + shot.file +
                        " asks for a frame the run never draws (--frames " + std::to_string(out.frames) +
                        " draws frames 0 to " + std::to_string(out.frames - 1) + ")";
                return false;
            }
        }
    }
    return true;
}

}  // namespace desktop
