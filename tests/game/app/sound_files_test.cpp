// The game's sound files: every file the game plays is in the asset tree, and
// each one decodes through the engine's SDL_mixer output (as an effect and as
// music) to the length and level that tools/make_sound.py recorded for it in
// Resources/music/sounds.txt, with no clipping and effects louder than the music.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace {

using engine::AudioKind;
using engine::DecodedSound;
using engine::Runtime;
using engine::RuntimeConfig;

const std::string kResources = BUBBLE_RESOURCES_DIR;

struct Expected {
    std::string kind;  // effect, loop or music
    double seconds = 0, rms = 0, peak = 0, loudest = 0;
};

std::map<std::string, Expected> readManifest() {
    std::map<std::string, Expected> out;
    std::ifstream in(kResources + "/music/sounds.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string file;
        Expected e;
        if (row >> file >> e.kind >> e.seconds >> e.rms >> e.peak >> e.loudest) out[file] = e;
    }
    return out;
}

// Sound files under the folder, as paths relative to the resource root.
void findSounds(const std::string& dir, const std::string& rel, std::set<std::string>& out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = dir + "/" + name, relative = rel.empty() ? name : rel + "/" + name;
        struct stat st {};
        if (stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            findSounds(full, relative, out);
            continue;
        }
        const auto dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        if (ext == ".ogg" || ext == ".mp3" || ext == ".wav") out.insert(relative);
    }
    closedir(d);
}

double dB(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

struct Levels {
    double rms = 0, peak = 0, loudest = 0;  // dBFS
};

// Whole RMS, peak, and the RMS of the loudest 100 ms (hop of 25 ms).
Levels measure(const DecodedSound& s) {
    const std::vector<float>& x = s.samples;
    double sum = 0, peak = 0;
    for (float v : x) {
        sum += double(v) * v;
        peak = std::max(peak, double(std::fabs(v)));
    }
    const size_t window = static_cast<size_t>(s.rate / 10) * static_cast<size_t>(s.channels);
    const size_t hop = std::max<size_t>(1, window / 4);
    double loudest = 0;
    for (size_t start = 0; start + window <= x.size() || start == 0; start += hop) {
        const size_t end = std::min(x.size(), start + window);
        double w = 0;
        for (size_t i = start; i < end; ++i) w += double(x[i]) * x[i];
        if (end > start) loudest = std::max(loudest, std::sqrt(w / double(end - start)));
        if (end == x.size()) break;
    }
    return {dB(x.empty() ? 0 : std::sqrt(sum / double(x.size()))), dB(peak), dB(loudest)};
}

TEST(SoundFiles, EveryFileTheGamePlaysIsMadeAndEveryMadeFileIsListed) {
    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest at Resources/music/sounds.txt";

    std::set<std::string> played;
    for (int i = 0; i <= 4; ++i) played.insert(zulConst::getMusic(i));
    for (int i = 0; i <= 44; ++i) played.insert(zulConst::getSound(i));
    played.insert("sound/bonusdrumroll.ogg");  // the earlier map's preload
    for (const auto& file : played) EXPECT_TRUE(manifest.count(file)) << file << " is played but not made";

    std::set<std::string> onDisk;
    findSounds(kResources, "", onDisk);
    std::set<std::string> listed;
    for (const auto& m : manifest) listed.insert(m.first);
    EXPECT_EQ(onDisk, listed) << "the sound files under Resources/ and the manifest differ";
}

TEST(SoundFiles, EachDecodesThroughTheMixerToItsLengthAndLevel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RuntimeConfig config = RuntimeConfig::forTests();
    config.audio = AudioKind::SDLMixer;
    config.resourceRoot = kResources;
    Runtime runtime(config);
    auto& audio = runtime.audio();
    ASSERT_EQ(audio.activeKind(), AudioKind::SDLMixer) << "the dummy driver should open";

    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty());
    double musicLoudest = -200, quietestEffect = 0;
    std::string quietest;
    for (const auto& m : manifest) {
        const std::string& file = m.first;
        const Expected& want = m.second;
        SCOPED_TRACE(file);
        const DecodedSound s = audio.decode(file);
        ASSERT_EQ(s.error, "");
        ASSERT_GT(s.rate, 0);

        // Lossy encoders pad a few milliseconds; the MP3 decoder keeps or
        // trims the encoder's delay and padding (tens of milliseconds either
        // way). The music channel's length of an MP3 is the decoder's
        // estimate from the frames, a little longer still.
        EXPECT_GE(s.seconds(), want.seconds - 0.04);
        EXPECT_LE(s.seconds(), want.seconds + 0.08);
        EXPECT_NEAR(s.musicSeconds, want.seconds, 0.25) << "as music";

        // The whole RMS of the shortest effects moves with that padding.
        const Levels got = measure(s);
        EXPECT_NEAR(got.rms, want.rms, 2.0) << "whole RMS, dBFS";
        EXPECT_NEAR(got.loudest, want.loudest, 1.5) << "loudest 100 ms, dBFS";
        EXPECT_LE(got.peak, -1.0) << "peak, dBFS: too close to clipping";
        EXPECT_GT(got.rms, -35.0) << "next to silent";

        if (want.kind == "music") {
            EXPECT_GE(want.seconds, 20.0);
            EXPECT_LE(want.seconds, 40.0);
            musicLoudest = std::max(musicLoudest, got.loudest);
        } else {
            EXPECT_LE(want.seconds, 2.0) << "effects are short";
            if (got.loudest < quietestEffect) {
                quietestEffect = got.loudest;
                quietest = file;
            }
        }
    }
    EXPECT_GT(quietestEffect, musicLoudest) << quietest << " is not louder than the loudest music";
}

}  // namespace
