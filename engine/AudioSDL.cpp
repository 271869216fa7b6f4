// Sound output through SDL2_mixer.
//
// Voices map to mixer channels. A channel is picked before it plays, so its
// volume and panning are set before the first sample; when every channel is
// busy the channel count doubles, up to kMaxChannels. A voice id stays tied
// to its channel until another voice takes that channel, so a finished
// voice's id is simply stale.
//
// Effects preloaded are decoded ahead, off the frame, by a thread of the
// output's own (ChunkLoader): it only decodes files into mixer chunks; the
// main thread takes them (and logs a file that failed) at its next call into
// the output. An effect played before its chunk came is taken then: waited
// for while the thread decodes it, or decoded by the caller when the thread
// has not started it, so a play sounds as soon as it would without the thread.
#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/WorkerThread.h"

namespace engine {

namespace {

const int kStartChannels = 16;
const int kMaxChannels = 64;

// One device per process: a second runtime asking for sound is silent.
bool gDeviceInUse = false;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A file decoded into a chunk for the device's format, or why it could not be.
struct LoadedChunk {
    std::string path;
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

LoadedChunk loadChunkFile(const std::string& path) {
    LoadedChunk out;
    out.path = path;
    out.chunk = Mix_LoadWAV(path.c_str());
    if (!out.chunk) out.error = Mix_GetError();  // SDL keeps errors per thread
    return out;
}

// One thread that decodes effect files in the order asked. It touches only
// its queue and the files; chunks not taken when it goes are freed.
class ChunkLoader {
public:
    ChunkLoader() {
        const SignalsBlocked blocked;  // the loader keeps every signal blocked
        thread_ = std::thread([this] { work(); });
    }

    ~ChunkLoader() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        thread_.join();
        for (LoadedChunk& l : finished_)
            if (l.chunk) Mix_FreeChunk(l.chunk);
    }
    ChunkLoader(const ChunkLoader&) = delete;
    ChunkLoader& operator=(const ChunkLoader&) = delete;

    void request(const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(path);
        }
        wake_.notify_one();
    }

    void takeFinished(std::vector<LoadedChunk>& out) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (LoadedChunk& l : finished_) out.push_back(std::move(l));
        finished_.clear();
    }

    // The result for a file needed now: false when the thread had not
    // started it (it is taken out of the queue: the caller decodes it).
    bool claim(const std::string& path, LoadedChunk& out) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto queued = std::find(queue_.begin(), queue_.end(), path);
        if (queued != queue_.end()) {
            queue_.erase(queued);
            return false;
        }
        done_.wait(lock, [&] { return working_ != path; });
        for (auto it = finished_.begin(); it != finished_.end(); ++it) {
            if (it->path != path) continue;
            out = std::move(*it);
            finished_.erase(it);
            return true;
        }
        return false;
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            working_ = std::move(queue_.front());
            queue_.pop_front();
            const std::string path = working_;
            lock.unlock();
            LoadedChunk loaded = loadChunkFile(path);
            lock.lock();
            finished_.push_back(std::move(loaded));
            working_.clear();
            done_.notify_all();
            if (queue_.empty()) {
                // Decoding leaves this thread's heap with the free space of its
                // work buffers, which no other thread would reuse: given back.
                lock.unlock();
                malloc_trim(0);
                lock.lock();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    std::string working_;  // "" when none
    std::vector<LoadedChunk> finished_;
    bool stop_ = false;
    std::thread thread_;
};

class SDLMixerBackend : public AudioBackend {
public:
    ~SDLMixerBackend() override {
        if (!open_) return;
        takeLoaded();     // a file that did not decode is still logged
        loader_.reset();  // before the device closes: it decodes for its format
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

    void preloadEffect(const std::string& path) override {
        takeLoaded();
        if (chunks_.count(path) || failed_.count(path) || loading_.count(path)) return;
        if (!loader_) loader_ = std::make_unique<ChunkLoader>();
        loading_.insert(path);
        loader_->request(path);
    }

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
        takeLoaded();
        if (loading_.count(path)) claimLoaded(path);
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

    // What the loader finished goes into the chunks (or is logged as failed).
    void keep(LoadedChunk& loaded) {
        loading_.erase(loaded.path);
        if (loaded.chunk) chunks_[loaded.path] = loaded.chunk;
        else failOnce(loaded.path, loaded.error.c_str());
    }

    void takeLoaded() {
        if (!loader_ || loading_.empty()) return;
        std::vector<LoadedChunk> done;
        loader_->takeFinished(done);
        for (LoadedChunk& l : done) keep(l);
    }

    // A file being loaded ahead and needed now: its result, or decoded here.
    void claimLoaded(const std::string& path) {
        LoadedChunk loaded;
        if (!loader_->claim(path, loaded)) loaded = loadChunkFile(path);
        keep(loaded);
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        takeLoaded();
        if (loading_.count(path)) claimLoaded(path);
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        if (failed_.count(path)) return nullptr;
        LoadedChunk loaded = loadChunkFile(path);
        keep(loaded);
        return loaded.chunk;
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
    std::set<std::string> loading_;  // asked of the loader, not taken yet
    std::unique_ptr<ChunkLoader> loader_;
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
