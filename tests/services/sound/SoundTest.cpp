/*
 * Checks the effects service, the playlist music service and the in-game sound switch by driving
 * their components in a headless world and reading back the audio events that the null backend
 * recorded. A fixture adds a component, steps the harness so that it starts up, and the test then
 * calls the service or the player command and compares clip names, mute flags or active objects.
 * SoundTest holds the shared world and recorder; the music and switch fixtures build on it.
 * Settings that matter at start-up must be made before that first step.
 */
#include "services/ServicesTestSupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "services/sound/MusicManagerBehaviour.h"
#include "services/sound/SoundManagerBehaviour.h"
#include "services/sound/SoundSettingsButtonBehaviour.h"
#include "services/sound/SoundsController.h"

namespace Tavlin::Testing {
namespace {

// Each test gets its own fixture object, so the world, the recorded events and the registered
// components start afresh.
class SoundTest : public ServicesTest {
protected:
    // The base set-up runs first because Host is used here. The audio system must be installed
    // before Recorder() is called, since that helper dereferences its recorder.
    void SetUp() override {
        ServicesTest::SetUp();
        Audio = &Engine::AudioSystem::Install(Harness.GetWorld(), true);
        Host->Clips = {SilentClip("UI_open", 0.5), SilentClip("UI_close", 0.5)};
    }
    Engine::NullAudioBackend& Recorder() { return *Audio->Recorder(); }
    // The clips of the recorded events of one kind, in order.
    std::vector<std::string> Played(Engine::AudioEventKind kind) {
        // Play and PlayOneShot are separate kinds, so a clip started one way never shows up in the
        // list of the other.
        std::vector<std::string> clips;
        for (const Engine::AudioEvent& event : Recorder().Events()) {
            if (event.Kind == kind)
                clips.push_back(event.Clip);
        }
        return clips;
    }
    SoundManagerBehaviour& AddSoundComponent() {
        auto& component =
            Harness.GetWorld().CreateObject("SoundManager").AddComponent<SoundManagerBehaviour>();
        // The step gives the new component its first frame; afterwards the tests expect it to be
        // the service's active behaviour.
        Harness.Step();
        return component;
    }

    Engine::TestHarness Harness;
    Engine::AudioSystem* Audio = nullptr;
};

// With no component registered the service reports itself disabled and the request is dropped, not
// queued: after registration a single new request yields exactly one "UI_open".
TEST_F(SoundTest, EffectsAreIgnoredUntilAComponentRegistersThenPlayOnTheEffectsGroup) {
    EXPECT_FALSE(Host->Sound.Enabled());
    Host->Sound.PlayAudioClip(GenericAudioClip::popup_open);
    Harness.Step();
    EXPECT_TRUE(Played(Engine::AudioEventKind::Play).empty());

    SoundManagerBehaviour& component = AddSoundComponent();
    EXPECT_EQ(Host->Sound.ActiveBehaviour(), &component);
    // In these tests 0 is the audible level of "SoundVolume" and -80 the muted one.
    EXPECT_EQ(component.Mixer->GetFloat("SoundVolume"), 0.0f);
    EXPECT_TRUE(Host->Sound.Enabled());
    Host->Sound.PlayAudioClip(GenericAudioClip::popup_open);
    Harness.Step();
    ASSERT_EQ(Played(Engine::AudioEventKind::Play), std::vector<std::string>{"UI_open"});
    // The clip list carries no routing, so the raw events are walked again; for a Play event, Name
    // holds the mixer group.
    for (const Engine::AudioEvent& event : Recorder().Events()) {
        if (event.Kind == Engine::AudioEventKind::Play) {
            EXPECT_EQ(event.Name, "SoundEffects");
        }
    }
}

TEST_F(SoundTest, ASecondEffectIsLayeredOverTheFirstAndAVideoSilencesEffects) {
    SoundManagerBehaviour& component = AddSoundComponent();
    Host->Sound.PlayAudioClip(GenericAudioClip::popup_open);
    // No time passes between the two calls, so the half-second first clip is still playing. The
    // second is therefore recorded as PlayOneShot instead of replacing the first through another
    // Play.
    Host->Sound.PlayAudioClip(GenericAudioClip::popup_close);
    EXPECT_EQ(Played(Engine::AudioEventKind::Play), std::vector<std::string>{"UI_open"});
    EXPECT_EQ(Played(Engine::AudioEventKind::PlayOneShot), std::vector<std::string>{"UI_close"});

    // Drops the two events above, so that the empty checks below speak only of what happens during
    // the video.
    Recorder().ClearEvents();
    Host->Sound.SetVideoRewardMute(true);
    EXPECT_EQ(component.Mixer->GetFloat("SoundVolume"), -80.0f);
    EXPECT_FALSE(Host->Sound.Enabled());
    Host->Sound.PlayAudioClip("UI_open");
    EXPECT_TRUE(Played(Engine::AudioEventKind::Play).empty());
    EXPECT_TRUE(Played(Engine::AudioEventKind::PlayOneShot).empty());
    Host->Sound.SetVideoRewardMute(false);
    EXPECT_TRUE(Host->Sound.Enabled());
    // The video mute and the service's own switch are independent conditions: the video is over
    // here, yet the switch alone is enough to disable effects.
    Host->Sound.SetEnabled(false);
    EXPECT_FALSE(Host->Sound.Enabled()) << "switched off on its own";
}

TEST_F(SoundTest, AMissingClipLogsAWarningAndPlaysNothing) {
    AddSoundComponent();
    Host->Sound.PlayAudioClip("Nope");
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning, "[Audio] Clip file not found: Nope"), 1);
    EXPECT_TRUE(Played(Engine::AudioEventKind::Play).empty());
}

TEST_F(SoundTest, SpatialSoundsPlayOnTheTargetsOwnSource) {
    AddSoundComponent();
    Engine::SceneObject& dog = Harness.GetWorld().CreateObject("Dog");
    // The dog has no audio source beforehand; the call supplies one, and the last argument ends up
    // as its loop flag.
    Host->Sound.PlayAudioClipSpatial(GenericAudioClip::popup_open, dog, true);
    // Asserted rather than expected, because the following lines dereference the source.
    ASSERT_NE(dog.GetComponent<Engine::AudioSource>(), nullptr);
    EXPECT_TRUE(dog.GetComponent<Engine::AudioSource>()->Loop());
    EXPECT_EQ(dog.GetComponent<Engine::AudioSource>()->OutputAudioMixerGroup()->Name(), "SoundEffects");
    Host->Sound.PlayOneShotSpatial("UI_close", dog);
    EXPECT_EQ(Played(Engine::AudioEventKind::PlayOneShot), std::vector<std::string>{"UI_close"});
}

// Adds a playlist component to the sound fixture; whether it stays active depends on Host->Music
// being enabled before AddPlaylist steps.
class MusicTest : public SoundTest {
protected:
    MusicManagerBehaviour& AddPlaylist() {
        auto& component = Harness.GetWorld().CreateObject("Music").AddComponent<MusicManagerBehaviour>();
        component.AudioClips = {SilentClip("A", 0.5), SilentClip("B", 0.5), SilentClip("C", 0.5)};
        // Definitions refer to clips by name. Played in turn, these two give A, B, C. They are
        // filled in before the step, so the component finds them when it starts.
        component.MusicDefinitions = {{"One", {"A", "B"}}, {"Two", {"C"}}};
        Harness.Step();
        return component;
    }
};

TEST_F(MusicTest, ThePlaylistComponentIsSwitchedOffAsSoonAsItRegistersSinceMusicStartsDisabled) {
    MusicManagerBehaviour& component = AddPlaylist();
    EXPECT_FALSE(component.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Host->Music.Enabled());
    // Two seconds would be enough for four half-second clips, so the silence is not a matter of
    // stopping too early.
    Harness.AdvanceTime(2.0);
    EXPECT_TRUE(Played(Engine::AudioEventKind::Play).empty());
}

TEST_F(MusicTest, TwoPlaylistsPlayInTurnAndLoop) {
    // Enabled before the component exists, as otherwise registering would switch its object off.
    Host->Music.SetEnabled(true);
    AddPlaylist();
    EXPECT_TRUE(Host->Music.Enabled());
    // Clips of 0.5 s start at about 0, 0.5, 1.0, 1.5, 2.0 and 2.5 s, so 3.2 s covers two rounds of
    // three with some slack for frame steps. A seventh start may be recorded too, hence the lower
    // bound and the comparison of only the first six.
    Harness.AdvanceTime(3.2);
    const std::vector<std::string> played = Played(Engine::AudioEventKind::Play);
    ASSERT_GE(played.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 6),
              (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST_F(MusicTest, AMissingEntryIsWarnedAboutAndSkipped) {
    Host->Music.SetEnabled(true);
    auto& component = Harness.GetWorld().CreateObject("Music").AddComponent<MusicManagerBehaviour>();
    component.AudioClips = {SilentClip("A", 0.5)};
    component.MusicDefinitions = {{"One", {"Gone", "A"}}};
    // Shorter than the 0.5 s clip, so the playlist does not come round to "Gone" again and the
    // warning is counted once. This call also runs the component's first frames.
    Harness.AdvanceTime(0.2);
    EXPECT_EQ(CountLogs(Engine::LogKind::Warning,
                        "[MusicManagerBehaviour] Audio clip: Gone does not exists in the music track list"),
              1);
    EXPECT_EQ(Played(Engine::AudioEventKind::Play).front(), "A");
}

TEST_F(MusicTest, MTogglesTheMuteAndAVideoStopsTheMusic) {
    Engine::DisplaySystem& display =
        Engine::DisplaySystem::Install(Harness.GetWorld(), std::make_unique<Engine::NullRenderer>(), false);
    // The callback lets the driver step frames itself, so the effect of a key press can be checked
    // straight after PressKey.
    Engine::InputDriver driver(Harness.GetWorld(), display, [this] { Harness.Step(); });
    Host->Music.SetEnabled(true);
    MusicManagerBehaviour& component = AddPlaylist();
    ASSERT_NE(component.Source(), nullptr);
    EXPECT_FALSE(component.Source()->Mute());
    driver.PressKey(SDLK_m);
    EXPECT_TRUE(component.Source()->Mute());
    driver.PressKey(SDLK_m);
    EXPECT_FALSE(component.Source()->Mute());

    // Losing the focus mutes the source and regaining it unmutes it, starting here from an unmuted
    // state.
    Harness.GetWorld().SendApplicationFocus(false);
    EXPECT_TRUE(component.Source()->Mute());
    Harness.GetWorld().SendApplicationFocus(true);
    EXPECT_FALSE(component.Source()->Mute());

    // Unlike the key and the focus, a video does not just mute: the component's object is
    // deactivated and its source stops, and it is reactivated afterwards.
    Host->Music.SetVideoRewardMute(true);
    EXPECT_FALSE(component.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(component.Source()->IsPlaying());
    Host->Music.SetVideoRewardMute(false);
    EXPECT_TRUE(component.GetSceneObject().ActiveSelf());
}

// Covers the switch kept in the player's state. State().Sounds is set before AddController, so the
// controller starts with that value.
class SoundSwitchTest : public SoundTest {
protected:
    SoundsController& AddController() {
        Engine::SceneObject& object = Harness.GetWorld().CreateObject("Sounds");
        Engine::AudioSource& track = object.AddComponent<Engine::AudioSource>();
        track.SetClip(SilentClip("BackgroundLoop", 30.0));
        track.SetLoop(true);
        auto& controller = object.AddComponent<SoundsController>();
        // The track must be assigned before the step, in which the controller decides whether to
        // start it. Its 30 s loop outlasts these tests.
        controller.BackgroundMusic = track;
        Harness.Step();
        return controller;
    }
};

TEST_F(SoundSwitchTest, TheSwitchMutesAndUnmutesTheBackgroundTrackAtOnce) {
    State().Sounds = true;
    SoundsController& controller = AddController();
    EXPECT_EQ(SoundsController::Singleton(), &controller);
    ASSERT_TRUE(controller.BackgroundMusic->IsPlaying());
    EXPECT_FALSE(controller.BackgroundMusic->Mute());
    // No frame is stepped between the command and the check, so the mute has to follow within the
    // call.
    Player().CommandSetSound(false);
    EXPECT_TRUE(controller.BackgroundMusic->Mute());
    Player().CommandSetSound(true);
    EXPECT_FALSE(controller.BackgroundMusic->Mute());
}

// Starting with the switch off leaves the track both muted and not playing; the first switch-on
// must therefore unmute it and start it.
TEST_F(SoundSwitchTest, AGameStartedWithTheSwitchOffStartsTheTrackWhenTheSwitchGoesOn) {
    State().Sounds = false;
    SoundsController& controller = AddController();
    EXPECT_FALSE(controller.BackgroundMusic->IsPlaying());
    EXPECT_TRUE(controller.BackgroundMusic->Mute());
    Player().CommandSetSound(true);
    EXPECT_FALSE(controller.BackgroundMusic->Mute());
    EXPECT_TRUE(controller.BackgroundMusic->IsPlaying()) << "turning sound on starts the loop";
    EXPECT_EQ(Played(Engine::AudioEventKind::Play), std::vector<std::string>{"BackgroundLoop"});
    // Off and on again only toggles the mute, so the count of Play events stays at one.
    Player().CommandSetSound(false);
    Player().CommandSetSound(true);
    EXPECT_EQ(Played(Engine::AudioEventKind::Play).size(), 1u) << "a playing loop is not restarted";
}

// Goes through the two silent cases first, no barks and then switch off, so the single event at
// the end can only come from the last call.
TEST_F(SoundSwitchTest, BarksPlayOnlyWithTheSwitchOnAndSomeBarks) {
    State().Sounds = true;
    SoundsController& controller = AddController();
    controller.PlayRandomBark();
    EXPECT_TRUE(Played(Engine::AudioEventKind::PlayOneShot).empty()) << "no barks configured";
    controller.Barks = {SilentClip("DogBark1"), SilentClip("DogBark2")};
    Player().CommandSetSound(false);
    controller.PlayRandomBark();
    EXPECT_TRUE(Played(Engine::AudioEventKind::PlayOneShot).empty()) << "switch off";
    Player().CommandSetSound(true);
    controller.PlayRandomBark();
    const std::vector<std::string> barks = Played(Engine::AudioEventKind::PlayOneShot);
    ASSERT_EQ(barks.size(), 1u);
    // The bark is picked at random, so either name is accepted.
    EXPECT_TRUE(barks[0] == "DogBark1" || barks[0] == "DogBark2");
}

TEST_F(SoundSwitchTest, TheSettingsButtonShowsTheSwitchAndFlipsIt) {
    State().Sounds = true;
    Engine::SceneObject& canvas = Engine::UiBuilder::Canvas(Harness.GetWorld(), "Canvas");
    Engine::Image& on =
        Engine::UiBuilder::Panel(canvas, "On", Engine::RectPlacement::Stretch(), Engine::Color::White());
    Engine::Image& off =
        Engine::UiBuilder::Panel(canvas, "Off", Engine::RectPlacement::Stretch(), Engine::Color::White());
    // The images are wired up before the step, after which exactly the one matching the switch is
    // active.
    auto& button = canvas.AddComponent<SoundSettingsButtonBehaviour>();
    button.SoundsOn = on;
    button.SoundsOff = off;
    Harness.Step();
    EXPECT_TRUE(on.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(off.GetSceneObject().ActiveSelf());
    // One click turns the state off, marks the progress for saving and swaps the images, without
    // another step.
    button.OnClickedSounds();
    EXPECT_FALSE(State().Sounds);
    EXPECT_TRUE(Player().SaveProgress);
    EXPECT_FALSE(on.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(off.GetSceneObject().ActiveSelf());
    Player().CommandSetSound(true);  // from elsewhere: the event refreshes it
    EXPECT_TRUE(on.GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace Tavlin::Testing
