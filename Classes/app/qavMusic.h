// The game's audio wrapper. Music is started and effects are played only
// while the sound flag (zulConst::isMusic) is on; preloading, stopping, the
// effect warm-up and the volumes always reach the player.
#pragma once

#include <memory>
#include <string>

class zulConst;

class qavMusic {
public:
    qavMusic();
    ~qavMusic();

    void initMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    void stopMusic();
    void reWindMusic();
    void pauseMusic();
    void resumeMusic();
    bool isPlay();
    void setVol(float v);
    float getVol();
    void soundVol(float v);
    float soundGetVol();

    // Preloads the effect, plays it and stops that voice at once; returns the
    // id of that voice.
    unsigned soundInit(const std::string& path, bool loop);
    // Returns the voice id (0 when the sound flag is off).
    unsigned soundPlay(const std::string& path, bool loop);
    // By index of the sound table.
    unsigned soundPlay(int index, bool loop);
    void soundStop(unsigned id);

private:
    // Made by the first gated call.
    std::unique_ptr<zulConst> state;
};
