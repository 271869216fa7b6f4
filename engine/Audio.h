// The audio player: one music channel and any number of effect voices.
//
// Files are names as the game knows them ("music/sound/banner1.ogg"), found
// through rt().files(). A missing or unreadable file plays nothing and is
// logged once with its name; the call still counts (an effect still gets a
// voice id, stopping it is harmless).
//
// Music: playing replaces whatever plays; stopping keeps the loaded data
// unless asked to release it; volume 0 silences without stopping.
// Effects: every play gets a new voice id, counting from 1; stopping, pausing
// or resuming a finished, stopped or unknown id does nothing. One volume
// applies to all effects, multiplied by each play's gain. Both volumes start
// at 1.0 and are clamped to 0.0-1.0.
//
// Kinds of output (AudioKind):
// - Recording: no sound; every call is kept in calls() for tests.
// - Silent: no sound, the same bookkeeping, nothing kept.
// - SDLMixer: SDL2_mixer (.ogg, .mp3, .wav). Channels grow with the number
//   of voices playing at once (up to 64); pitch is not supported and is
//   ignored. When the sound device cannot be opened (or another runtime
//   holds it) this is logged and the player is Silent.
// Without real output (Recording, Silent) a voice stays live and music keeps
// playing until stopped; with SDLMixer they end when their sound ends.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

enum class AudioCallKind {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    RewindMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PreloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseEffect,
    ResumeEffect,
    UnloadEffect,
    SetEffectsVolume,
};
const char* toString(AudioCallKind kind);

// One call made to the player (kept by the Recording kind).
struct AudioCall {
    AudioCall() = default;
    explicit AudioCall(AudioCallKind k) : kind(k) {}
    AudioCallKind kind = AudioCallKind::PlayEffect;
    std::string file;                             // the name as passed (music and effect calls that take one)
    bool loop = false;                            // PlayMusic, PlayEffect
    unsigned id = 0;                              // PlayEffect (the id handed out), Stop/Pause/ResumeEffect
    float volume = 0.0f;                          // SetMusicVolume, SetEffectsVolume (after clamping)
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;  // PlayEffect
    bool releaseData = false;                     // StopMusic
};

// A sound file as the real output decodes it, for checking the game's sounds.
struct DecodedSound {
    std::string error;           // why it could not be decoded ("" when it was)
    int rate = 0;                // sample frames per second, as the device plays them
    int channels = 0;            // interleaved channels of `samples`
    std::vector<float> samples;  // -1.0 to 1.0, as the file is loaded for an effect
    double musicSeconds = -1.0;  // the length the music channel reports (-1 when it cannot tell)
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / (rate * channels) : 0.0;
    }
};

// Sound output under the player. Paths are full paths, never empty. The
// default implementation is silent.
class AudioBackend {
public:
    virtual ~AudioBackend();
    virtual void preloadMusic(const std::string& path) {}
    // Replaces what plays; a file that cannot be played leaves the channel silent.
    virtual void playMusic(const std::string& path, bool loop) {}
    virtual void stopMusic(bool releaseData) {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
    virtual void setMusicVolume(float volume) {}
    // True once music that was started has ended by itself.
    virtual bool musicEnded() { return false; }

    virtual void preloadEffect(const std::string& path) {}
    virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain,
                            float effectsVolume) {}
    virtual void stopEffect(unsigned id) {}
    virtual void pauseEffect(unsigned id) {}
    virtual void resumeEffect(unsigned id) {}
    virtual void unloadEffect(const std::string& path) {}
    virtual void setEffectsVolume(float volume) {}
    // True when the voice is over (it ended, or it never started).
    virtual bool effectEnded(unsigned id) { return false; }

    // Loads the file as an effect and as music without playing either.
    virtual DecodedSound decode(const std::string& path);
};

// The SDL2_mixer output; null (after a log line) when no device can be opened.
std::unique_ptr<AudioBackend> createSDLMixerBackend();

class Audio {
public:
    explicit Audio(AudioKind kind);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // --- music ---
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    // Plays the current music again from its beginning (nothing without one).
    void rewindBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // --- effects ---
    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // The warm-up of an effect: preloads it, plays it (pitch 1, pan 0, gain 1)
    // and stops that voice at once, and returns its id. The calls are those of
    // preloadEffect, playEffect and stopEffect; since the voice sounds for no
    // time, the output is only asked to preload, so that the file can be
    // decoded ahead instead of at once.
    unsigned warmUpEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    // Stops every voice of the file and drops its data.
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // --- inspection (tests, debugging) ---
    AudioKind kind() const { return kind_; }
    // The output actually in use (Silent when SDLMixer could not open a device).
    AudioKind activeKind() const { return active_; }
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of a kind, and of that kind for one file.
    size_t countCalls(AudioCallKind kind) const;
    size_t countCalls(AudioCallKind kind, const std::string& file) const;
    // The music last played (kept while stopped, "" when none or released).
    const std::string& currentMusic() const { return musicFile_; }
    bool isBackgroundMusicPaused() const { return musicState_ == MusicState::Paused; }
    bool currentMusicLoops() const { return musicLoop_; }
    // Live voices, oldest first.
    std::vector<unsigned> liveEffects();
    bool isEffectLive(unsigned id);
    bool isEffectPaused(unsigned id);
    // The file of a live voice ("" when not live).
    std::string effectFile(unsigned id);
    // The file decoded as the output would play it (an error without real output).
    DecodedSound decode(const std::string& file);

private:
    enum class MusicState { Stopped, Playing, Paused };
    struct Voice {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void record(AudioCall call);
    // Records a play and hands out its id.
    unsigned newVoiceCall(const std::string& file, bool loop, float pitch, float pan, float gain);
    // The full path of a file, or "" (logged once per name) when it is missing.
    std::string resolve(const std::string& file);
    void refresh();

    AudioKind kind_;
    AudioKind active_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioCall> calls_;
    std::set<std::string> missing_;

    std::string musicFile_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;

    std::map<unsigned, Voice> voices_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
