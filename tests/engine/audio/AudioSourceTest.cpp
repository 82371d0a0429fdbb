/*
 * Checks when an audio source plays, layers sounds and falls silent, by reading back what a
 * recording backend was told rather than by listening. The fixture installs an audio system in a
 * fresh world and keeps that system's recorder, so calls on a source show up there as voices and
 * events. Warnings logged meanwhile are gathered through a log listener. Time moves when a test
 * calls StepFrame, so a clip's end is reached without waiting for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/StandardMixers.h"
#include "engine/base/LogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

using Test::MakeClip;

// The listener captures this and writes to Warnings, so the destructor has to remove it before the
// members go away.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        LogSink::SetEchoToStdErr(false);
        _listener =
            LogSink::AddListener([this](const std::string& message, const std::string&, LogKind kind) {
                if (kind == LogKind::Warning)
                    Warnings.push_back(message);
            });
    }
    ~AudioSourceTest() override {
        LogSink::RemoveListener(_listener);
        LogSink::SetEchoToStdErr(true);
    }

    World world;
    // Declaration order matters here: the world must exist before the system is installed in it,
    // and the recorder is fetched from that system.
    AudioSystem& Audio = AudioSystem::Install(world, true);
    NullAudioBackend& Recorder = *Audio.Recorder();
    std::vector<std::string> Warnings;

private:
    LogSink::ListenerId _listener = 0;
};

// A sound started on a hidden source would never be stopped (its OnDisable has run already).
TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    struct Case {
        const char* What;
        bool SourceEnabled;
        bool ObjectActive;
        bool ParentActive;
        bool Plays;
    };
    const Case cases[] = {
        {"enabled on an active object", true, true, true, true},
        {"disabled source", false, true, true, false},
        {"inactive object", true, false, true, false},
        {"inactive parent", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SceneObject& parent = world.CreateObject("Parent");
        SceneObject& speaker = world.CreateObject("Speaker", &parent);
        auto& source = speaker.AddComponent<AudioSource>();
        source.SetClip(MakeClip("UI_open", 1.0));
        source.SetLoop(true);
        source.SetEnabled(c.SourceEnabled);
        speaker.SetActive(c.ObjectActive);
        parent.SetActive(c.ParentActive);
        // Setting up the objects may leave events or warnings behind, and the counts below must
        // come from the two play calls alone.
        Recorder.ClearEvents();
        Warnings.clear();

        source.Play();
        source.PlayOneShot(MakeClip("DogBark1", 0.5));
        EXPECT_EQ(Recorder.PlayingVoiceCount(), c.Plays ? 2 : 0);
        EXPECT_EQ(source.IsPlaying(), c.Plays);
        // Play and PlayOneShot warn separately when refused, which makes two warnings for a source
        // that cannot play.
        EXPECT_EQ(Warnings.size(), c.Plays ? 0U : 2U);

        world.Destroy(parent);
        // The clip loops, so the voice started by Play could not have run out by itself; the
        // silence must come from destroying the parent, which takes the child and its source
        // along.
        world.StepFrame(0.05);
        EXPECT_EQ(Recorder.PlayingVoiceCount(), 0) << "a destroyed source is silent";
    }
}

// The sound-effect layer of the game on the standard mixer: the second effect is layered over the first,
// and "SoundVolume" at -80 dB silences the group without stopping what plays.
TEST_F(AudioSourceTest, EffectsLayerAndTheSoundVolumeParameterSilencesTheirGroup) {
    auto mixer = StandardMixers::Game(Audio);
    EXPECT_EQ(StandardMixers::Game(Audio), mixer) << "made once";
    EXPECT_EQ(mixer->GetFloat(StandardMixers::SoundVolumeParameter), 0.0F);
    EXPECT_EQ(mixer->GetFloat(StandardMixers::MusicVolumeParameter), 0.0F);

    auto& effects = world.CreateObject("SoundManager").AddComponent<AudioSource>();
    effects.SetOutputAudioMixerGroup(mixer->FindGroup(StandardMixers::SoundEffectsGroup));
    auto& music = world.CreateObject("Background").AddComponent<AudioSource>();
    music.SetOutputAudioMixerGroup(mixer->FindGroup(StandardMixers::MusicGroup));
    music.SetClip(MakeClip("BackgroundLoop", 60.0));
    music.SetLoop(true);
    music.Play();

    // The first effect goes through Play and becomes the source's clip. While it sounds, the next
    // one takes the PlayOneShot branch, because a second Play would not layer.
    auto play = [&](const std::shared_ptr<const AudioClip>& clip) {
        if (effects.IsPlaying()) {
            effects.PlayOneShot(clip);
        } else {
            effects.SetClip(clip);
            effects.Play();
        }
    };
    play(MakeClip("UI_open", 0.4));
    play(MakeClip("UI_close", 0.4));
    EXPECT_EQ(Recorder.PlayingVoiceCount(), 3) << "music and two effects";
    const AudioEvent& layered = Recorder.Events().back();
    EXPECT_EQ(layered.Kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(layered.Clip, "UI_close");
    EXPECT_EQ(layered.Name, StandardMixers::SoundEffectsGroup);
    EXPECT_FLOAT_EQ(layered.Value, 1.0F);

    ASSERT_TRUE(mixer->SetFloat(StandardMixers::SoundVolumeParameter, -80.0F));
    EXPECT_TRUE(effects.IsPlaying()) << "silenced, not stopped";
    // Voices are numbered in starting order: the music is 1, the two effects 2 and 3. Plain
    // decibel arithmetic would give 10^(-80/20) = 0.0001, which this comparison does not accept as
    // 0, so -80 dB has to mean exact silence.
    for (VoiceId voice = 2; voice <= 3; ++voice)
        EXPECT_FLOAT_EQ(Recorder.VoiceVolume(voice), 0.0F);
    EXPECT_FLOAT_EQ(Recorder.VoiceVolume(1), 1.0F) << "the music's group is not touched";
    EXPECT_LT(*mixer->GetFloat(StandardMixers::SoundVolumeParameter), 0.0F);

    // Two steps of 0.25 s make 0.5 s, past the 0.4 s of both effects but far from the end of the
    // 60 s music.
    world.StepFrame(0.25);
    world.StepFrame(0.25);
    EXPECT_FALSE(effects.IsPlaying()) << "both effects ended on their own";
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace Engine
