/*
 * Keeps its own account of the music channel and the live effect voices, next to a backend that
 * makes the sound. A command is recorded before it reaches the backend, even when it then turns
 * out to have no effect. File names pass through resolve(), and the backend is given a path only
 * when one was found. Real output can end sounds by itself, so code that depends on what is still
 * playing calls refresh() first to bring the account up to date.
 */
#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

const char* toString(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PreloadMusic: return "PreloadMusic";
        case AudioCallKind::PlayMusic: return "PlayMusic";
        case AudioCallKind::StopMusic: return "StopMusic";
        case AudioCallKind::RewindMusic: return "RewindMusic";
        case AudioCallKind::PauseMusic: return "PauseMusic";
        case AudioCallKind::ResumeMusic: return "ResumeMusic";
        case AudioCallKind::SetMusicVolume: return "SetMusicVolume";
        case AudioCallKind::PreloadEffect: return "PreloadEffect";
        case AudioCallKind::PlayEffect: return "PlayEffect";
        case AudioCallKind::StopEffect: return "StopEffect";
        case AudioCallKind::StopAllEffects: return "StopAllEffects";
        case AudioCallKind::PauseEffect: return "PauseEffect";
        case AudioCallKind::ResumeEffect: return "ResumeEffect";
        case AudioCallKind::UnloadEffect: return "UnloadEffect";
        case AudioCallKind::SetEffectsVolume: return "SetEffectsVolume";
    }
    return "?";
}

AudioBackend::~AudioBackend() = default;

DecodedSound AudioBackend::decode(const std::string& path) {
    DecodedSound out;
    out.error = "no sound output";
    return out;
}

// kind_ keeps what was asked for and active_ what is in use. The plain AudioBackend fills in
// whenever there is no real output, so backend_ is never null afterwards and the other methods
// call it unchecked.
Audio::Audio(AudioKind kind) : kind_(kind), active_(kind) {
    if (kind == AudioKind::SDLMixer) backend_ = createSDLMixerBackend();
    if (!backend_) {
        if (kind == AudioKind::SDLMixer) active_ = AudioKind::Silent;
        backend_ = std::make_unique<AudioBackend>();
    }
}

Audio::~Audio() {
    // The output goes first so nothing plays from data the player still names.
    backend_.reset();
}

void Audio::record(AudioCall call) {
    // calls_ grows with each call until clearCalls().
    if (kind_ == AudioKind::Recording) calls_.push_back(std::move(call));
}

std::string Audio::resolve(const std::string& file) {
    if (file.empty()) return {};
    Runtime* runtime = Runtime::current();
    std::string full = runtime ? runtime->files().fullPathForFilename(file) : file;
    // insert() reports true only for a name not yet in the set, which limits the log to one line
    // per name. The lookup itself is repeated each time, so a file that turns up later is still
    // found.
    if (full.empty() && missing_.insert(file).second) log("Audio: sound file %s not found", file.c_str());
    return full;
}

// Only real output ends sounds by itself.
void Audio::refresh() {
    if (active_ != AudioKind::SDLMixer) return;
    if (musicState_ != MusicState::Stopped && backend_->musicEnded()) musicState_ = MusicState::Stopped;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (backend_->effectEnded(it->first)) it = voices_.erase(it);
        else ++it;
    }
}

// --- music ---

void Audio::preloadBackgroundMusic(const std::string& file) {
    AudioCall call(AudioCallKind::PreloadMusic);
    call.file = file;
    record(call);
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadMusic(path);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    AudioCall call(AudioCallKind::PlayMusic);
    call.file = file;
    call.loop = loop;
    record(call);
    musicFile_ = file;
    musicLoop_ = loop;
    // The state becomes Playing even when the file is missing, so the account follows the calls
    // made and not the files present.
    musicState_ = MusicState::Playing;
    std::string path = resolve(file);
    if (path.empty()) backend_->stopMusic(false);  // what played before is replaced all the same
    else backend_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic(bool releaseData) {
    AudioCall call(AudioCallKind::StopMusic);
    call.releaseData = releaseData;
    record(call);
    musicState_ = MusicState::Stopped;
    backend_->stopMusic(releaseData);
    // Without a release the name and loop flag stay, and rewindBackgroundMusic() can start the
    // stopped music again.
    if (releaseData) {
        musicFile_.clear();
        musicLoop_ = false;
    }
}

void Audio::rewindBackgroundMusic() {
    record(AudioCall(AudioCallKind::RewindMusic));
    if (musicFile_.empty()) return;
    // Rewinding also starts paused or stopped music, by playing the remembered file afresh with
    // its loop flag. The log gets RewindMusic alone, with no PlayMusic.
    musicState_ = MusicState::Playing;
    std::string path = resolve(musicFile_);
    if (!path.empty()) backend_->playMusic(path, musicLoop_);
}

void Audio::pauseBackgroundMusic() {
    record(AudioCall(AudioCallKind::PauseMusic));
    // Music that has ended by itself must become Stopped first. Otherwise it would be marked
    // Paused, and a later resume would report it as playing.
    refresh();
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    record(AudioCall(AudioCallKind::ResumeMusic));
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    backend_->resumeMusic();
}

bool Audio::isBackgroundMusicPlaying() {
    refresh();
    return musicState_ == MusicState::Playing;
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    AudioCall call(AudioCallKind::SetMusicVolume);
    call.volume = musicVolume_;
    record(call);
    backend_->setMusicVolume(musicVolume_);
}

// --- effects ---

void Audio::preloadEffect(const std::string& file) {
    AudioCall call(AudioCallKind::PreloadEffect);
    call.file = file;
    record(call);
    std::string path = resolve(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned Audio::newVoiceCall(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    // When the counter overflows to 0 it moves on to 1, so 0 is never handed out as a voice id.
    if (nextId_ == 0) nextId_ = 1;
    AudioCall call(AudioCallKind::PlayEffect);
    call.file = file;
    call.loop = loop;
    call.id = id;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    record(call);
    // This runs before playEffect() enters the new id in voices_. The backend counts a voice that
    // never started as ended, so a refresh between entering and starting it would drop the new
    // voice.
    refresh();
    return id;
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = newVoiceCall(file, loop, pitch, pan, gain);
    // Entered before the file is looked up, so a missing file still gets a voice that can be
    // paused or stopped.
    voices_[id] = Voice{file, loop, false};
    std::string path = resolve(file);
    if (!path.empty()) backend_->playEffect(id, path, loop, pitch, pan, gain, effectsVolume_);
    return id;
}

unsigned Audio::warmUpEffect(const std::string& file, bool loop) {
    preloadEffect(file);
    // The id is used up as for a real play, but it never enters voices_, so there is nothing to
    // stop in the backend. The log shows PreloadEffect, PlayEffect and StopEffect in that order.
    unsigned id = newVoiceCall(file, loop, 1.0f, 0.0f, 1.0f);
    AudioCall stop(AudioCallKind::StopEffect);
    stop.id = id;
    record(stop);
    return id;
}

void Audio::stopEffect(unsigned id) {
    AudioCall call(AudioCallKind::StopEffect);
    call.id = id;
    record(call);
    // erase() returns 0 for an unknown id, so the backend hears only of voices still in the
    // account.
    if (voices_.erase(id)) backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
    record(AudioCall(AudioCallKind::StopAllEffects));
    for (const auto& v : voices_) backend_->stopEffect(v.first);
    voices_.clear();
}

void Audio::pauseEffect(unsigned id) {
    AudioCall call(AudioCallKind::PauseEffect);
    call.id = id;
    record(call);
    auto it = voices_.find(id);
    // The flag lets each change through once: a second pause in a row is recorded but not passed
    // on.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    backend_->pauseEffect(id);
}

void Audio::resumeEffect(unsigned id) {
    AudioCall call(AudioCallKind::ResumeEffect);
    call.id = id;
    record(call);
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    backend_->resumeEffect(id);
}

void Audio::unloadEffect(const std::string& file) {
    AudioCall call(AudioCallKind::UnloadEffect);
    call.file = file;
    record(call);
    // Voices are stopped before the data is unloaded, so none is left playing from it. They are
    // matched by the name given to playEffect(), not by the resolved path.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.file == file) {
            backend_->stopEffect(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    std::string path = resolve(file);
    if (!path.empty()) backend_->unloadEffect(path);
}

void Audio::setEffectsVolume(float volume) {
    // Clamped before recording, so a request for 1.5 is stored, logged and passed on as 1.0.
    effectsVolume_ = clampVolume(volume);
    AudioCall call(AudioCallKind::SetEffectsVolume);
    call.volume = effectsVolume_;
    record(call);
    backend_->setEffectsVolume(effectsVolume_);
}

// --- inspection ---

DecodedSound Audio::decode(const std::string& file) {
    std::string path = resolve(file);
    if (path.empty()) {
        DecodedSound out;
        out.error = "not found";
        return out;
    }
    return backend_->decode(path);
}

size_t Audio::countCalls(AudioCallKind kind) const {
    size_t n = 0;
    for (const auto& c : calls_) n += c.kind == kind;
    return n;
}

size_t Audio::countCalls(AudioCallKind kind, const std::string& file) const {
    size_t n = 0;
    // The whole condition is worked out before +=, so a call adds 1 when both kind and name match
    // and 0 otherwise.
    for (const auto& c : calls_) n += c.kind == kind && c.file == file;
    return n;
}

std::vector<unsigned> Audio::liveEffects() {
    refresh();
    std::vector<unsigned> ids;
    // The map is sorted by id and ids count up, which gives oldest first until the counter wraps.
    for (const auto& v : voices_) ids.push_back(v.first);
    return ids;
}

bool Audio::isEffectLive(unsigned id) {
    refresh();
    return voices_.count(id) != 0;
}

bool Audio::isEffectPaused(unsigned id) {
    refresh();
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

std::string Audio::effectFile(unsigned id) {
    refresh();
    auto it = voices_.find(id);
    return it == voices_.end() ? std::string() : it->second.file;
}

}  // namespace engine
