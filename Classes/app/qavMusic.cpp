/*
 * Forwards to the engine's one audio player, so separate qavMusic objects act on the same music
 * and volumes. The starting calls first ask soundOn, which reads the process-wide flag of
 * zulConst; the others go straight through.
 */
#include "Classes/app/qavMusic.h"

#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

qavMusic::qavMusic() = default;
qavMusic::~qavMusic() = default;

namespace {

engine::Audio& player() { return engine::rt().audio(); }

// The sound flag, read through the handle that the first gated call makes.
bool soundOn(std::unique_ptr<zulConst>& state) {
    if (!state) state.reset(new zulConst());
    return state->isMusic();
}

}  // namespace

void qavMusic::initMusic(const std::string& path) { player().preloadBackgroundMusic(path); }

void qavMusic::playMusic(const std::string& path, bool loop) {
    // The flag is looked at only when music starts. Clearing it later does not silence music
    // already playing; that takes stopMusic or pauseMusic.
    if (!soundOn(state)) return;
    player().playBackgroundMusic(path, loop);
}

void qavMusic::stopMusic() { player().stopBackgroundMusic(false); }
void qavMusic::reWindMusic() { player().rewindBackgroundMusic(); }
void qavMusic::pauseMusic() { player().pauseBackgroundMusic(); }
void qavMusic::resumeMusic() { player().resumeBackgroundMusic(); }
bool qavMusic::isPlay() { return player().isBackgroundMusicPlaying(); }
void qavMusic::setVol(float v) { player().setBackgroundMusicVolume(v); }
float qavMusic::getVol() { return player().getBackgroundMusicVolume(); }
void qavMusic::soundVol(float v) { player().setEffectsVolume(v); }
float qavMusic::soundGetVol() { return player().getEffectsVolume(); }

unsigned qavMusic::soundInit(const std::string& path, bool loop) { return player().warmUpEffect(path, loop); }

unsigned qavMusic::soundPlay(const std::string& path, bool loop) {
    if (!soundOn(state)) return 0;
    return player().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned qavMusic::soundPlay(int index, bool loop) {
    // soundOn also makes the handle, so state may be dereferenced below only after this call.
    if (!soundOn(state)) return 0;
    // A sound index outside the table is refused (and logged) by getSound.
    const char* path = state->getSound(index);
    // Index 45, one past the table, gives an empty path and ends here with 0, the same answer as
    // with the sound off.
    if (!path[0]) return 0;
    return player().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void qavMusic::soundStop(unsigned id) { player().stopEffect(id); }
