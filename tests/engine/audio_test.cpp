// The audio player: bookkeeping and recorded calls, volumes, voice ids, and
// real output through SDL_mixer on the dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "support/LogLines.h"
#include "support/Process.h"

namespace {

using engine::AudioCallKind;
using engine::AudioKind;
using engine::Runtime;
using engine::RuntimeConfig;
using testsupport::TempDir;

// Checks the audio player on three outputs: one that records calls, one that is silent, and
// SDL_mixer on SDL's dummy driver. The first tests need no sound device and look at voice ids, the
// music state, clamped volumes and the log. The AudioMixerTest cases write small sound files into
// a temporary directory and play them, so there a voice can end by itself or fail to start. Ids
// link the calls: playEffect hands one out, and the stop, pause and liveness calls take it back.
TEST(AudioTest, RecordsEveryCallWithItsFileLoopAndId) {
    Runtime rt(RuntimeConfig::forTests());
    auto& audio = rt.audio();
    ASSERT_EQ(audio.kind(), AudioKind::Recording);

    audio.preloadBackgroundMusic("music/music/ingame_xuanguan.mp3");
    audio.playBackgroundMusic("music/music/ingame_xuanguan.mp3", true);
    unsigned click = audio.playEffect("music/sound/banner1.ogg");
    unsigned loop = audio.playEffect("music/sound/game_fanbei_fire.ogg", true, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(loop);
    audio.stopBackgroundMusic();

    EXPECT_EQ(click, 1u);
    EXPECT_EQ(loop, 2u);
    struct Expected {
        AudioCallKind kind;
        const char* file;
        bool loop;
        unsigned id;
    };
    // Voice ids start at 1, so the music calls carry 0. Stop entries have no file name; a stopped
    // effect is known by its id alone.
    const Expected expected[] = {
        {AudioCallKind::PreloadMusic, "music/music/ingame_xuanguan.mp3", false, 0},
        {AudioCallKind::PlayMusic, "music/music/ingame_xuanguan.mp3", true, 0},
        {AudioCallKind::PlayEffect, "music/sound/banner1.ogg", false, 1},
        {AudioCallKind::PlayEffect, "music/sound/game_fanbei_fire.ogg", true, 2},
        {AudioCallKind::StopEffect, "", false, 2},
        {AudioCallKind::StopMusic, "", false, 0},
    };
    // The loop indexes calls() by the expected list, so a different length has to end the test
    // here.
    ASSERT_EQ(audio.calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& c = audio.calls()[i];
        SCOPED_TRACE(i);
        // Comparing the kinds by name makes a failure print readable text.
        EXPECT_STREQ(engine::toString(c.kind), engine::toString(expected[i].kind));
        EXPECT_EQ(c.file, expected[i].file);
        EXPECT_EQ(c.loop, expected[i].loop);
        EXPECT_EQ(c.id, expected[i].id);
    }
    // Without a file name the count covers both effects; with one it covers only that file's
    // calls.
    EXPECT_EQ(audio.countCalls(AudioCallKind::PlayEffect), 2u);
    EXPECT_EQ(audio.countCalls(AudioCallKind::PlayEffect, "music/sound/banner1.ogg"), 1u);
}

TEST(AudioTest, VoiceIdsAndStoppingAnything) {
    Runtime rt(RuntimeConfig::forTests());
    auto& audio = rt.audio();
    std::vector<unsigned> ids;
    // Odd i plays a.ogg, so ids 2 and 4 belong to it and ids 1, 3 and 5 to b.ogg. Only id 5 loops,
    // yet all five stay live, as this output ends no voice during the test.
    for (int i = 0; i < 5; ++i) ids.push_back(audio.playEffect(i % 2 ? "a.ogg" : "b.ogg", i == 4));
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4, 5}));
    EXPECT_EQ(audio.liveEffects(), ids);
    EXPECT_EQ(audio.effectFile(2), "a.ogg");

    // Warm-up as the game does it: play and stop at once.
    unsigned warm = audio.playEffect("c.ogg", true);
    audio.stopEffect(warm);
    EXPECT_EQ(warm, 6u);
    EXPECT_FALSE(audio.isEffectLive(warm));

    // Stopped, unknown and zero ids are harmless, as are pause/resume of them.
    audio.stopEffect(warm);
    audio.stopEffect(999);
    audio.stopEffect(0);
    audio.pauseEffect(999);
    audio.resumeEffect(warm);

    audio.pauseEffect(3);
    EXPECT_TRUE(audio.isEffectPaused(3));
    audio.resumeEffect(3);
    EXPECT_FALSE(audio.isEffectPaused(3));

    audio.unloadEffect("a.ogg");  // stops the voices of that file only
    EXPECT_EQ(audio.liveEffects(), (std::vector<unsigned>{1, 3, 5}));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.liveEffects().empty());
    // The warm-up voice used up id 6 although it was stopped at once, so the next is 7 even with
    // no voice left alive.
    EXPECT_EQ(audio.playEffect("b.ogg"), 7u);  // ids are never handed out twice
}

TEST(AudioTest, MusicChannel) {
    Runtime rt(RuntimeConfig::forTests());
    auto& audio = rt.audio();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.rewindBackgroundMusic();  // nothing to rewind
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("music/music/ingame_music_0.mp3", true);
    // No stop comes in between: starting new music takes over both the file and the loop flag.
    audio.playBackgroundMusic("music/music/ingame_xuanguan.mp3", false);  // replaces
    EXPECT_EQ(audio.currentMusic(), "music/music/ingame_xuanguan.mp3");
    EXPECT_FALSE(audio.currentMusicLoops());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // resuming stopped music does not start it
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "music/music/ingame_xuanguan.mp3");  // data kept
    // Unlike resume, rewind starts stopped music again, as long as its file is still remembered.
    audio.rewindBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Passing true also forgets the file, which the plain stop above kept.
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST(AudioTest, VolumesStartAtOneAndClamp) {
    Runtime rt(RuntimeConfig::forTests());
    auto& audio = rt.audio();
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);

    // Music and a looping effect run through all the volume changes, so the end of the test can
    // show that neither was stopped.
    audio.playBackgroundMusic("m.mp3", true);
    unsigned id = audio.playEffect("e.ogg", true);
    struct Case {
        float set, expected;
    };
    // Values outside 0 to 1 go to the nearer end, so -0.5 gives 0 and 3 gives 1. NAN compares
    // false with everything, so a plain range check could let it through; it has to come out as 0.
    for (Case c :
         {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-0.5f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.0f}}) {
        audio.setBackgroundMusicVolume(c.set);
        audio.setEffectsVolume(c.set);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.expected) << c.set;
        EXPECT_EQ(audio.getEffectsVolume(), c.expected) << c.set;
        // The record holds the clamped volume, not the requested one. The last call is the one for
        // the effects volume.
        EXPECT_EQ(audio.calls().back().volume, c.expected);
    }
    // Volume 0 silences without stopping anything.
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isEffectLive(id));
}

TEST(AudioTest, MissingFilesAreLoggedOnceAndStillGetAVoice) {
    Runtime rt(RuntimeConfig::forTests());
    auto& audio = rt.audio();
    unsigned a = audio.playEffect("music/sound/nowhere.ogg");
    unsigned b = audio.playEffect("music/sound/nowhere.ogg");
    // Preloading the same missing file adds no further log line: three requests share one.
    audio.preloadEffect("music/sound/nowhere.ogg");
    EXPECT_NE(a, b);
    EXPECT_EQ(support::loggedLineCount(rt.log(), "Audio: sound file music/sound/nowhere.ogg not found"), 1u);
    audio.stopEffect(a);
    audio.stopEffect(b);
}

TEST(AudioTest, SilentKeepsTheBookkeepingButRecordsNothing) {
    RuntimeConfig config = RuntimeConfig::forTests();
    // The silent output keeps the same ids and playing states as the recording one, but its call
    // list stays empty.
    config.audio = AudioKind::Silent;
    Runtime rt(config);
    auto& audio = rt.audio();
    audio.playBackgroundMusic("m.mp3", true);
    unsigned id = audio.playEffect("e.ogg", true);
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isEffectLive(id));
    EXPECT_TRUE(audio.calls().empty());
}

// A mono 16-bit WAV of a sine tone.
std::string wav(double seconds) {
    const uint32_t rate = 22050;
    // The cast drops a partial sample: 0.05 s at 22050 Hz is 1102.5, so 1102 are written.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // WAV fields are little-endian, so the low byte goes first whatever the byte order of the
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The RIFF size counts what follows this field: 36 header bytes plus two per sample. For 1102
    // samples that is 2240.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    // Format 1 is uncompressed PCM, and the next field is the channel count, one for mono.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 22050 samples of two bytes make 44100. The two fields after it are the
    // bytes per sample frame and the bits per sample, and they must agree with this.
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The peak of 8000 is about a quarter of the 16-bit range, so nothing clips. Each value goes
    // through int16_t first, so negative samples keep their two's complement bits when written as
    // unsigned.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440.0 / rate))));
    return out;
}

// Runs the player with SDL_mixer on files the fixture writes itself. The resource root is the
// temporary directory, so tests pass bare names such as long.wav. The runtime is declared after
// the directory and reset in TearDown, so it is gone before the files are.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when audio is opened, so it must be set before the runtime is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testsupport::writeFile(tmp.file("short.wav"), wav(0.05));
        testsupport::writeFile(tmp.file("long.wav"), wav(3.0));
        // The file begins like an Ogg stream but holds no valid one, so it exists and still cannot
        // be opened.
        testsupport::writeFile(tmp.file("broken.ogg"), "OggS but not really");
        RuntimeConfig config = RuntimeConfig::forTests();
        config.audio = AudioKind::SDLMixer;
        config.resourceRoot = tmp.path();
        runtime = std::make_unique<Runtime>(config);
    }
    void TearDown() override { runtime.reset(); }

    TempDir tmp;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(AudioMixerTest, PlaysEffectsAndMusicOnTheDummyDevice) {
    auto& audio = runtime->audio();
    // The active kind can differ from the configured one when the device is not available. The
    // silent fallback keeps voices live without playing them, so the checks below would prove
    // little on it.
    ASSERT_EQ(audio.activeKind(), AudioKind::SDLMixer) << "the dummy driver should open";

    unsigned loop = audio.playEffect("long.wav", true, 1.0f, -0.5f, 0.8f);
    EXPECT_TRUE(audio.isEffectLive(loop));
    audio.pauseEffect(loop);
    EXPECT_TRUE(audio.isEffectLive(loop));  // paused voices stay live
    audio.resumeEffect(loop);
    audio.setEffectsVolume(0.0f);
    EXPECT_TRUE(audio.isEffectLive(loop));
    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectLive(loop));
    // Stopping the same id a second time has to be harmless, as the caller may still hold it.
    audio.stopEffect(loop);

    // A one-shot voice ends by itself; its id goes stale.
    unsigned once = audio.playEffect("short.wav");
    // The clip lasts 0.05 s; the ten-second limit makes a voice that never ends fail the check
    // below instead of hanging the run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio.isEffectLive(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.isEffectLive(once));
    audio.stopEffect(once);

    audio.playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    // Paused music does not count as playing, whereas a paused effect above still counts as live.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioMixerTest, EveryVoicePlaysAtOnce) {
    auto& audio = runtime->audio();
    ASSERT_EQ(audio.activeKind(), AudioKind::SDLMixer);
    std::vector<unsigned> ids;
    // Forty is well above the eight channels SDL_mixer starts with, so the player has to provide
    // more. The voices loop, so none can end before the list is compared.
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("long.wav", true));
    EXPECT_EQ(audio.liveEffects(), ids);
    // All forty voices use this one file, so unloading it must stop every one of them.
    audio.unloadEffect("long.wav");
    EXPECT_TRUE(audio.liveEffects().empty());
    unsigned again = audio.playEffect("long.wav", true);  // loads again after the unload
    EXPECT_TRUE(audio.isEffectLive(again));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.liveEffects().empty());
}

TEST_F(AudioMixerTest, UnreadableFilesPlayNothingAndAreLoggedOnce) {
    auto& audio = runtime->audio();
    ASSERT_EQ(audio.activeKind(), AudioKind::SDLMixer);
    unsigned a = audio.playEffect("broken.ogg");
    unsigned b = audio.playEffect("broken.ogg", true);
    // Both calls return an id, but no voice stands behind it. This differs from the recording
    // output, where every effect played gets a live voice.
    EXPECT_FALSE(audio.isEffectLive(a));
    EXPECT_FALSE(audio.isEffectLive(b));
    audio.stopEffect(b);
    EXPECT_EQ(
        support::loggedLikeCount(runtime->log(), "Audio: cannot open sound file " + tmp.file("broken.ogg") + " ({})"),
        1u);

    audio.playBackgroundMusic("long.wav", true);
    // Good music is running at this point. The failed replacement must still end it rather than
    // leave the old file playing.
    audio.playBackgroundMusic("broken.ogg", true);  // replaces: the channel goes quiet
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(support::loggedLineCount(runtime->log(), "Audio: sound file missing.mp3 not found"), 1u);
}

// Warmed-up effects are decoded by the output's own thread; whatever point
// that thread has reached, an effect played right after sounds, an unloaded
// one loads again, and a broken file is logged once.
TEST_F(AudioMixerTest, WarmedUpEffectsPlayWhetherOrNotTheirDecodingAheadFinished) {
    auto& audio = runtime->audio();
    ASSERT_EQ(audio.activeKind(), AudioKind::SDLMixer);
    // Six files of two seconds each give the decoding thread a queue to work through while the
    // test already plays from it.
    for (int i = 0; i < 6; ++i) testsupport::writeFile(tmp.file("tone" + std::to_string(i) + ".wav"), wav(2.0));
    // Round 0 plays straight after the warm-up, when files may still be waiting; round 1 pauses
    // first, so the same calls meet decoded data.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 6; ++i) {
            // A warm-up returns an id like a play does, but leaves no live voice behind, even with
            // looping asked for.
            unsigned warm = audio.warmUpEffect("tone" + std::to_string(i) + ".wav", true);
            EXPECT_FALSE(audio.isEffectLive(warm));
        }
        audio.warmUpEffect("broken.ogg");
        if (round == 1) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // decoded by now
        // The last file queued is played before the first, so playing cannot rely on the queue
        // having reached it.
        unsigned last = audio.playEffect("tone5.wav", true);                          // queued, being decoded or done
        unsigned first = audio.playEffect("tone0.wav", true);
        EXPECT_TRUE(audio.isEffectLive(last));
        EXPECT_TRUE(audio.isEffectLive(first));
        // Unloading may hit tone3 while it is queued, being decoded or finished; in each case the
        // next play has to load it afresh.
        audio.unloadEffect("tone3.wav");
        EXPECT_TRUE(audio.isEffectLive(audio.playEffect("tone3.wav", true)));
        EXPECT_FALSE(audio.isEffectLive(audio.playEffect("broken.ogg")));
        audio.stopAllEffects();
        // Dropping the tones makes the next round decode them again instead of finding them
        // loaded.
        for (int i = 0; i < 6; ++i) audio.unloadEffect("tone" + std::to_string(i) + ".wav");
    }
    // The broken file is warmed up and played in both rounds, four tries in all, yet its name
    // appears in the log once.
    EXPECT_EQ(runtime->log().capturedCount(tmp.file("broken.ogg")), 1u);
    // Runtime goes with decodings still queued.
    for (int i = 0; i < 6; ++i) audio.warmUpEffect("tone" + std::to_string(i) + ".wav");
}

TEST_F(AudioMixerTest, ASecondRuntimeFallsBackToSilent) {
    RuntimeConfig config = RuntimeConfig::forTests();
    config.audio = AudioKind::SDLMixer;
    // The fixture's runtime already holds the device while this one is built, which is what forces
    // the fallback.
    Runtime second(config);
    EXPECT_EQ(second.audio().activeKind(), AudioKind::Silent);
    EXPECT_TRUE(support::loggedLine(second.log(),
                                    "Audio: the sound device is already used by another runtime; this one is silent"));
    // The fallback still hands out ids and keeps the voice live, so callers need not know that
    // nothing sounds.
    unsigned id = second.audio().playEffect("x.ogg", true);
    EXPECT_TRUE(second.audio().isEffectLive(id));
}

}  // namespace
