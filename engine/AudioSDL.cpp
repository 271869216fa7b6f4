// Sound output through SDL2_mixer.
//
// Voices map to mixer channels. A channel is picked before it plays, so its
// volume and panning are set before the first sample; when every channel is
// busy the channel count doubles, up to kMaxChannels. A voice id stays tied
// to its channel until another voice takes that channel, so a finished
// voice's id is simply stale.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace engine {

namespace {

const int kStartChannels = 16;
const int kMaxChannels = 64;

// One device per process: a second runtime asking for sound is silent.
bool gDeviceInUse = false;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SDLMixerBackend : public AudioBackend {
public:
    ~SDLMixerBackend() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& c : chunks_) Mix_FreeChunk(c.second);
        for (auto& m : music_) Mix_FreeMusic(m.second);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceInUse = false;
    }

    bool open() {
        if (gDeviceInUse) {
            log("Audio: the sound device is already used by another runtime; this one is silent");
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: cannot start SDL audio (%s); sound is off", SDL_GetError());
            return false;
        }
        int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
        int got = Mix_Init(wanted);
        if ((got & wanted) != wanted)
            log("Audio: some decoders are missing (%s)%s%s", Mix_GetError(), (got & MIX_INIT_OGG) ? "" : " no ogg",
                (got & MIX_INIT_MP3) ? "" : " no mp3");
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("Audio: cannot open the sound device (%s); sound is off", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        channels_ = Mix_AllocateChannels(kStartChannels);
        channelVoice_.assign(static_cast<size_t>(channels_), 0);
        gDeviceInUse = true;
        open_ = true;
        return true;
    }

    // --- music ---

    void preloadMusic(const std::string& path) override { loadMusic(path); }

    void playMusic(const std::string& path, bool loop) override {
        Mix_HaltMusic();
        playing_ = false;
        Mix_Music* m = loadMusic(path);
        if (!m) return;
        if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
            failOnce(path, Mix_GetError());
            return;
        }
        Mix_ResumeMusic();
        Mix_VolumeMusic(mixVolume(musicVolume_));
        current_ = path;
        playing_ = true;
        paused_ = false;
    }

    void stopMusic(bool releaseData) override {
        Mix_HaltMusic();
        playing_ = paused_ = false;
        if (releaseData && !current_.empty()) {
            auto it = music_.find(current_);
            if (it != music_.end()) {
                Mix_FreeMusic(it->second);
                music_.erase(it);
            }
            current_.clear();
        }
    }

    void pauseMusic() override {
        if (!playing_) return;
        Mix_PauseMusic();
        paused_ = true;
    }

    void resumeMusic() override {
        if (!playing_) return;
        Mix_ResumeMusic();
        paused_ = false;
    }

    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        Mix_VolumeMusic(mixVolume(volume));
    }

    bool musicEnded() override {
        if (playing_ && !paused_ && !Mix_PlayingMusic()) playing_ = false;
        return !playing_;
    }

    // --- effects ---

    void preloadEffect(const std::string& path) override { loadChunk(path); }

    void playEffect(unsigned id, const std::string& path, bool loop, float /*pitch*/, float pan, float gain,
                    float effectsVolume) override {
        Mix_Chunk* chunk = loadChunk(path);
        if (!chunk) return;
        int ch = freeChannel();
        if (ch < 0) {
            if (!busyLogged_) log("Audio: all %d sound channels are busy; %s is not played", channels_, path.c_str());
            busyLogged_ = true;
            return;
        }
        gain = std::clamp(std::isnan(gain) ? 1.0f : gain, 0.0f, 1.0f);
        pan = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
        Mix_Volume(ch, mixVolume(effectsVolume * gain));
        auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
        auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
        Mix_SetPanning(ch, left, right);  // 255, 255 removes any earlier panning
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            failOnce(path, Mix_GetError());
            return;
        }
        unsigned old = channelVoice_[static_cast<size_t>(ch)];
        if (old) voices_.erase(old);
        channelVoice_[static_cast<size_t>(ch)] = id;
        voices_[id] = Voice{ch, gain};
    }

    void stopEffect(unsigned id) override {
        int ch = channelOf(id);
        if (ch >= 0) Mix_HaltChannel(ch);
        voices_.erase(id);
    }

    void pauseEffect(unsigned id) override {
        int ch = channelOf(id);
        if (ch >= 0) Mix_Pause(ch);
    }

    void resumeEffect(unsigned id) override {
        int ch = channelOf(id);
        if (ch >= 0) Mix_Resume(ch);
    }

    void unloadEffect(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end()) return;
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    void setEffectsVolume(float volume) override {
        for (const auto& v : voices_) Mix_Volume(v.second.channel, mixVolume(volume * v.second.gain));
    }

    bool effectEnded(unsigned id) override {
        int ch = channelOf(id);
        if (ch >= 0 && Mix_Playing(ch)) return false;  // paused channels count as playing
        voices_.erase(id);
        return true;
    }

    DecodedSound decode(const std::string& path) override {
        DecodedSound out;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            out.error = Mix_GetError();
            return out;
        }
        const Uint8* bytes = chunk->abuf;
        const size_t size = chunk->alen;
        if (format == AUDIO_S16SYS) {
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i) {
                Sint16 v;
                std::memcpy(&v, bytes + 2 * i, 2);
                out.samples[i] = static_cast<float>(v) / 32768.0f;
            }
        } else if (format == AUDIO_F32SYS) {
            out.samples.resize(size / 4);
            std::memcpy(out.samples.data(), bytes, out.samples.size() * 4);
        } else {
            out.error = "the device's sample format is not one this check reads";
        }
        Mix_FreeChunk(chunk);
        out.rate = rate;
        out.channels = channels;
        if (Mix_Music* m = Mix_LoadMUS(path.c_str())) {
            out.musicSeconds = Mix_MusicDuration(m);
            Mix_FreeMusic(m);
        } else if (out.error.empty()) {
            out.error = std::string("not playable as music: ") + Mix_GetError();
        }
        return out;
    }

private:
    struct Voice {
        int channel;
        float gain;
    };

    // The channel still owned by the voice, or -1.
    int channelOf(unsigned id) const {
        auto it = voices_.find(id);
        if (it == voices_.end()) return -1;
        int ch = it->second.channel;
        return channelVoice_[static_cast<size_t>(ch)] == id ? ch : -1;
    }

    int freeChannel() {
        for (;;) {
            for (int ch = 0; ch < channels_; ++ch)
                if (!Mix_Playing(ch)) return ch;
            if (channels_ >= kMaxChannels) return -1;
            channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
            channelVoice_.resize(static_cast<size_t>(channels_), 0);
            busyLogged_ = false;
        }
    }

    void failOnce(const std::string& path, const char* why) {
        if (failed_.insert(path).second) log("Audio: cannot open sound file %s (%s)", path.c_str(), why);
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        if (failed_.count(path)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            failOnce(path, Mix_GetError());
            return nullptr;
        }
        chunks_[path] = chunk;
        return chunk;
    }

    Mix_Music* loadMusic(const std::string& path) {
        auto it = music_.find(path);
        if (it != music_.end()) return it->second;
        if (failed_.count(path)) return nullptr;
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) {
            failOnce(path, Mix_GetError());
            return nullptr;
        }
        music_[path] = m;
        return m;
    }

    bool open_ = false;
    int channels_ = 0;
    std::vector<unsigned> channelVoice_;  // per channel, the voice last started on it
    std::map<unsigned, Voice> voices_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> failed_;
    std::string current_;
    bool playing_ = false, paused_ = false;
    float musicVolume_ = 1.0f;
    bool busyLogged_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> createSDLMixerBackend() {
    auto backend = std::make_unique<SDLMixerBackend>();
    if (!backend->open()) return nullptr;
    return backend;
}

}  // namespace engine
