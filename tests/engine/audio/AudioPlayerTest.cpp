/*
 * Plays clips through an audio system whose backend records events and keeps track of voices, then
 * checks that record. A player's volume, the scale of a one-shot and the volumes of its mixer
 * groups combine into the volume each voice gets. Mute and mixer changes reach voices already
 * running, and voices started later begin at the level then in force. Sound time moves only
 * through System.Update, so the tests decide exactly when a clip ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

namespace Engine {
namespace {

using Test::MakeClip;

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioSystem System{std::make_unique<NullAudioBackend>()};
    // Must stay below System, which owns the backend. The dereference relies on System having been
    // given the recording backend.
    NullAudioBackend& Recorder = *System.Recorder();

    int CountOf(AudioEventKind kind) const {
        const auto& e = Recorder.Events();
        return static_cast<int>(
            std::count_if(e.begin(), e.end(), [&](const AudioEvent& a) { return a.Kind == kind; }));
    }
    // Searches from the back, so it finds the newest event of the kind, or gives null if there is
    // none. The pointer leads into the recorder's list, so use it before further events are added.
    const AudioEvent* Last(AudioEventKind kind) const {
        const auto& e = Recorder.Events();
        const auto it =
            std::find_if(e.rbegin(), e.rend(), [&](const AudioEvent& a) { return a.Kind == kind; });
        return it == e.rend() ? nullptr : &*it;
    }
};

TEST_F(AudioPlayerTest, OneShotIsLayeredOverThePlayingClipAndEndsOnItsOwn) {
    AudioPlayer source(System);
    source.Clip = MakeClip("BackgroundLoop", 2.0);
    source.Loop = true;
    source.Volume = 0.8F;
    source.Play();
    source.PlayOneShot(MakeClip("UI_open", 0.3), 0.5F);

    ASSERT_EQ(Recorder.Events().size(), 2U);
    EXPECT_EQ(Recorder.Events()[0].Kind, AudioEventKind::Play);
    EXPECT_EQ(Recorder.Events()[0].Clip, "BackgroundLoop");
    EXPECT_TRUE(Recorder.Events()[0].Loop);
    EXPECT_EQ(Recorder.Events()[1].Kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(Recorder.Events()[1].Clip, "UI_open");
    // The player's volume times the one-shot's own scale: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Recorder.Events()[1].Value, 0.4F);
    EXPECT_EQ(Recorder.PlayingVoiceCount(), 2) << "the one-shot must not cut the clip";
    EXPECT_EQ(CountOf(AudioEventKind::Stop), 0);

    // Half a second outlasts the 0.3 s one-shot, while the looping clip goes on.
    System.Update(0.5);
    EXPECT_EQ(Recorder.PlayingVoiceCount(), 1);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Recorder.PlayingVoiceCount(), 0);
}

TEST_F(AudioPlayerTest, ClipWithoutLoopEndsAfterItsLengthAndLoopingClipDoesNot) {
    AudioPlayer once(System);
    once.Clip = MakeClip("MusicA", 1.0);
    AudioPlayer looping(System);
    looping.Clip = MakeClip("BackgroundLoop", 1.0);
    looping.Loop = true;
    once.Play();
    looping.Play();

    System.Update(0.9);
    EXPECT_TRUE(once.IsPlaying());
    // 0.9 + 0.2 = 1.1 s takes both players past the 1.0 s length, and only the one without a loop
    // ends.
    System.Update(0.2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(AudioPlayerTest, MuteSilencesEveryVoiceButKeepsThemRunning) {
    AudioPlayer source(System);
    source.Clip = MakeClip("BackgroundLoop", 5.0);
    source.Loop = true;
    source.Play();
    source.PlayOneShot(MakeClip("DogBark1", 1.0));

    source.SetMute(true);
    EXPECT_EQ(CountOf(AudioEventKind::Mute), 1);
    // One volume event for each running voice: the loop and the one-shot.
    EXPECT_EQ(CountOf(AudioEventKind::Volume), 2);
    EXPECT_FLOAT_EQ(Last(AudioEventKind::Volume)->Value, 0.0F);
    EXPECT_TRUE(source.IsPlaying());

    // A one-shot started while muted starts silent.
    source.PlayOneShot(MakeClip("DogBark2", 1.0));
    EXPECT_FLOAT_EQ(Last(AudioEventKind::PlayOneShot)->Value, 0.0F);

    source.SetMute(false);
    EXPECT_EQ(CountOf(AudioEventKind::Unmute), 1);
    EXPECT_FLOAT_EQ(Last(AudioEventKind::Volume)->Value, 1.0F);
}

TEST_F(AudioPlayerTest, PausedSourceIsNotPlayingAndResumesWhereItWas) {
    AudioPlayer source(System);
    source.Clip = MakeClip("MusicA", 1.0);
    source.Play();
    System.Update(0.6);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    System.Update(5.0);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // 0.6 s before the pause and 0.5 s now make 1.1 s, past the end of the clip. Had UnPause
    // started it over, it would still be playing here.
    System.Update(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlayerTest, PlayWithoutClipOrAfterTheSystemIsGoneDoesNothing) {
    AudioPlayer source(System);
    source.Play();
    EXPECT_TRUE(Recorder.Events().empty());

    auto other = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    AudioPlayer orphan(*other);
    orphan.Clip = MakeClip("MusicA", 1.0);
    orphan.Play();
    // The player outlives its system from here on, so it has to notice that the system is gone
    // before using it.
    other.reset();
    EXPECT_FALSE(orphan.IsPlaying());
    orphan.Play();  // must not touch the destroyed system
    orphan.PlayOneShot(MakeClip("UI_open", 0.1));
    EXPECT_FALSE(orphan.IsPlaying());
}

// The sound-effect switch of the game: a group whose exposed volume goes between 0 dB and -80 dB.
TEST_F(AudioPlayerTest, MixerParameterMutesTheGroupAndRestoresIt) {
    auto mixer = System.CreateMixer("MainMixer");
    auto effects = mixer->AddGroup("SFX");
    mixer->ExposeVolume("SoundVolume", effects);
    AudioPlayer routed(System);
    routed.SetOutputGroup(effects);
    AudioPlayer other(System);
    routed.Clip = MakeClip("UI_open", 10.0);
    other.Clip = MakeClip("BackgroundLoop", 10.0);
    routed.Play();
    other.Play();
    // The play event of a routed player carries the name of its output group.
    EXPECT_EQ(Recorder.Events()[0].Name, "SFX");

    ASSERT_TRUE(mixer->SetFloat("SoundVolume", -80.0F));
    EXPECT_EQ(Last(AudioEventKind::Parameter)->Name, "SoundVolume");
    EXPECT_FLOAT_EQ(Last(AudioEventKind::Parameter)->Value, -80.0F);
    EXPECT_FLOAT_EQ(Last(AudioEventKind::Volume)->Value, 0.0F);
    EXPECT_EQ(Last(AudioEventKind::Volume)->Source, routed.Id());
    // Two voices are running, but only the one in "SFX" gets a new volume.
    EXPECT_EQ(CountOf(AudioEventKind::Volume), 1) << "a source outside the group keeps its volume";
    EXPECT_EQ(mixer->GetFloat("SoundVolume"), -80.0F);

    // The group is still at -80 dB, so a voice started now must begin silent, not only those that
    // were running at the change.
    routed.PlayOneShot(MakeClip("UI_close", 1.0));
    EXPECT_FLOAT_EQ(Last(AudioEventKind::PlayOneShot)->Value, 0.0F);

    ASSERT_TRUE(mixer->SetFloat("SoundVolume", 0.0F));
    // The one-shot was started at volume 0 and the clip was turned down to 0; with the group back
    // at 0 dB the last voice updated is at full volume again.
    EXPECT_FLOAT_EQ(Last(AudioEventKind::Volume)->Value, 1.0F);
}

TEST_F(AudioPlayerTest, MutedParentGroupSilencesItsChildren) {
    auto mixer = System.CreateMixer("MainMixer");
    auto music = mixer->AddGroup("Music");
    // The player is routed to the child group while only the parent's volume is exposed, so each
    // change below has to come down through the parent.
    auto ambience = mixer->AddGroup("Ambience", music);
    mixer->ExposeVolume("MusicVolume", music);
    AudioPlayer source(System);
    source.SetOutputGroup(ambience);
    source.Clip = MakeClip("BackgroundLoop", 3.0);
    source.Play();
    const VoiceId voice = 1;  // the first voice of a fresh backend
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(voice), 1.0F);
    mixer->SetFloat("MusicVolume", -80.0F);
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(voice), 0.0F);
    mixer->SetFloat("MusicVolume", -20.0F);
    // -20 dB on the parent is 10^(-20 / 20) = 0.1, and the child adds no change of its own.
    EXPECT_NEAR(Recorder.VoiceVolume(voice), 0.1F, 1e-6F);
}

TEST_F(AudioPlayerTest, VolumeThatIsNotANumberIsSilence) {
    AudioPlayer source(System);
    source.Clip = MakeClip("UI_open", 1.0);
    source.Volume = std::numeric_limits<float>::quiet_NaN();
    source.Play();
    // Neither NaN nor infinity may reach a voice: the volume is NaN here and the scale infinite,
    // and the result has to be 0.
    source.PlayOneShot(MakeClip("UI_close", 1.0), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(1), 0.0F);
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(2), 0.0F);
    source.Volume = 0.5F;
    // 0.5 x 4.0 = 2.0, which is capped at 1.0. This is the third voice started, hence the 3 below.
    source.PlayOneShot(MakeClip("UI_close", 1.0), 4.0F);
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(3), 1.0F) << "louder than full is full";
}

}  // namespace
}  // namespace Engine
