// The audio wrapper: the sound flag gates music and effects, nothing else.
#include <gtest/gtest.h>

#include "Classes/app/qavMusic.h"
#include "Classes/app/zulConst.h"
#include "engine/Audio.h"
#include "game/fixtures/GameTest.h"

namespace {

using engine::AudioCallKind;

// The tests judge the wrapper by what the engine's audio recorded: the calls it received, the
// effects still live and the current music.
class QavMusicTest : public GameTest {
protected:
    engine::Audio& audio() { return rt().audio(); }
};

TEST_F(QavMusicTest, PlaysByFileAndByIndexWhileTheFlagIsOn) {
    qavMusic music;
    music.playMusic("music/music/ingame_xuanguan.mp3", true);
    EXPECT_EQ(audio().currentMusic(), "music/music/ingame_xuanguan.mp3");
    EXPECT_TRUE(audio().currentMusicLoops());
    EXPECT_TRUE(music.isPlay());

    const unsigned byFile = music.soundPlay("music/sound/game_hit.ogg", false);
    const unsigned byIndex = music.soundPlay(21, true);
    EXPECT_NE(byFile, 0u);
    EXPECT_NE(byIndex, 0u);
    EXPECT_EQ(audio().effectFile(byIndex), "music/sound/game_popover.ogg");
    ASSERT_EQ(audio().countCalls(AudioCallKind::PlayEffect), 2u);
    // The play by index came last, so this is its record. It shows the loop flag passed on, with
    // neutral pitch, pan and gain.
    const engine::AudioCall& call = audio().calls().back();
    EXPECT_TRUE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);

    music.soundStop(byIndex);
    EXPECT_FALSE(audio().isEffectLive(byIndex));
}

// A refused soundPlay returns 0, the same value as for a bad index, and nothing reaches the
// player. The flag is set through zulConst and not on the music object.
TEST_F(QavMusicTest, FlagOffSilencesOnlyPlayMusicAndSoundPlay) {
    qavMusic music;
    zulConst::setMusic(false);
    music.playMusic("music/music/ingame_music_0.mp3", true);
    EXPECT_EQ(music.soundPlay("music/sound/game_hit.ogg", false), 0u);
    EXPECT_EQ(music.soundPlay(3, false), 0u);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PlayMusic), 0u);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PlayEffect), 0u);

    // Everything else still reaches the player.
    music.initMusic("music/music/ingame_music_0.mp3");
    // soundInit ignores the flag: it preloads the file and also plays it once. Both soundPlay
    // calls above were refused, so the single PlayEffect counted below can only come from here.
    const unsigned warm = music.soundInit("music/sound/game_fanbei_fire.ogg", true);
    music.stopMusic();
    music.soundStop(warm);
    music.setVol(0.25f);
    music.soundVol(0.5f);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PreloadMusic), 1u);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PreloadEffect, "music/sound/game_fanbei_fire.ogg"), 1u);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PlayEffect), 1u);  // the warm-up's own play
    EXPECT_EQ(audio().countCalls(AudioCallKind::StopMusic), 1u);
    EXPECT_EQ(music.getVol(), 0.25f);
    EXPECT_EQ(music.soundGetVol(), 0.5f);

    // Turning the flag back on works for the same object.
    zulConst::setMusic(true);
    // The flag is read at each call rather than kept from construction, so an existing object
    // follows the change.
    EXPECT_NE(music.soundPlay(3, false), 0u);
}

TEST_F(QavMusicTest, WarmUpLeavesNothingSounding) {
    qavMusic music;
    for (int i = 0; i <= 41; ++i) {
        const unsigned id = music.soundInit(zulConst::getSound(i), false);
        EXPECT_NE(id, 0u);
        // A nonzero id proves that the effect really started, and its not being live proves that
        // soundInit stopped it before returning.
        EXPECT_FALSE(audio().isEffectLive(id)) << i;
    }
    const unsigned looped = music.soundInit(zulConst::getSound(42), true);
    EXPECT_TRUE(audio().liveEffects().empty());
    // The looped sound matters most, since it would never end by itself. The last recorded call
    // must be a stop carrying the very id that soundInit returned.
    EXPECT_EQ(audio().calls().back().kind, AudioCallKind::StopEffect);
    EXPECT_EQ(audio().calls().back().id, looped);
}

TEST_F(QavMusicTest, ZeroVolumesSilenceWithoutTouchingTheFlag) {
    qavMusic music;
    music.setVol(0.0f);
    music.soundVol(0.0f);
    EXPECT_TRUE(zulConst::isMusic());
    EXPECT_EQ(music.getVol(), 0.0f);
    EXPECT_EQ(music.soundGetVol(), 0.0f);
    music.playMusic("music/music/ingame_music_0.mp3", true);
    // Volume and flag are separate: at volume 0 the music is still started, just unheard, whereas
    // with the flag off no PlayMusic call would be made.
    EXPECT_EQ(audio().countCalls(AudioCallKind::PlayMusic), 1u);
}

TEST_F(QavMusicTest, MusicControls) {
    qavMusic music;
    music.playMusic("music/music/ingame_music_0.mp3", false);
    music.pauseMusic();
    EXPECT_FALSE(music.isPlay());
    music.resumeMusic();
    EXPECT_TRUE(music.isPlay());
    music.reWindMusic();
    EXPECT_EQ(audio().countCalls(AudioCallKind::RewindMusic), 1u);
    music.stopMusic();
    EXPECT_FALSE(music.isPlay());
    // Stopping ends playback but does not clear the current file, so currentMusic cannot tell
    // whether anything is playing; isPlay does.
    EXPECT_EQ(audio().currentMusic(), "music/music/ingame_music_0.mp3");  // the data stays
}

TEST_F(QavMusicTest, SoundIndexOutsideTheTableIsRefused) {
    qavMusic music;
    // The table runs from 0 to 44, so 45 and -1 are the nearest indexes outside it on either side.
    // Both return 0 and log a refusal without playing anything.
    EXPECT_EQ(music.soundPlay(45, false), 0u);
    EXPECT_EQ(music.soundPlay(-1, false), 0u);
    EXPECT_EQ(audio().countCalls(AudioCallKind::PlayEffect), 0u);
    EXPECT_TRUE(loggedLike("zulConst::getSound: sound index {} is outside 0-44, refused"));
}

}  // namespace
