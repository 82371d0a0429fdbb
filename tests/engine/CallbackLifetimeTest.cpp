#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/timeline/AnimationClipTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/tween/Tweening.h"

// Callbacks and hooks that pull the ground from under the animation code that called them: they replace
// the controller or clip being played, destroy the target, or rebind the track being written. Each case
// must leave the engine consistent (and, in the sanitizer build, touch no freed memory).
namespace Engine {
namespace {

constexpr double Frame = 0.05;

// Runs a function whenever its object becomes active and enabled.
class OnEnableHook : public Component {
public:
    std::function<void()> Action;

protected:
    void OnEnable() override {
        if (Action)
            Action();
    }
};

std::shared_ptr<const AnimationClip> ShowChild(const char* name, const char* child) {
    return std::make_shared<const AnimationClip>(
        name,
        std::vector<AnimationTrack>{AnimationTrack::Active(child, {{0.0F, false}, {0.1F, true}}),
                                    AnimationTrack::Position(child, {{0.0F, {0, 0, 0}}, {0.2F, {0, 1, 0}}})});
}

TEST(CallbackLifetimeTest, AnimatedObjectReplacingTheControllerMidFrame) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root);
    auto controller = std::make_shared<AnimatorController>("First");
    controller->AddState("Show", ShowChild("Show", "Child"));
    auto& animator = root.AddComponent<Animator>(controller);
    controller.reset();  // the animator holds the only reference

    auto replacement = std::make_shared<AnimatorController>("Second");
    replacement->AddState("Other", nullptr).AddState("More", nullptr);
    replacement->Layers.emplace_back();  // a second, empty layer
    child.AddComponent<OnEnableHook>().Action = [&] { animator.SetController(replacement); };

    for (int i = 0; i < 6; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(animator.Controller(), replacement);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().Name, "Other");
}

TEST(CallbackLifetimeTest, AnimatorHiddenByAnEarlierOneThisFrameIsNotTicked) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& other = world.CreateObject("Other", &root);
    auto hide = std::make_shared<AnimatorController>("Hide");
    hide->AddState("Hide", std::make_shared<const AnimationClip>(
                               "Hide", std::vector<AnimationTrack>{
                                           AnimationTrack::Active("Other", {{0.0F, true}, {0.1F, false}})}));
    auto spin = std::make_shared<AnimatorController>("Spin");
    spin->AddState(
        "Spin",
        std::make_shared<const AnimationClip>(
            "Spin", std::vector<AnimationTrack>{AnimationTrack::RotationZ("", {{0.0F, 0.0F}, {1.0F, 90.0F}})},
            true));
    root.AddComponent<Animator>(hide);  // joins the animators first
    auto& spinner = other.AddComponent<Animator>(spin);
    world.StepFrame(Frame);
    const float before = spinner.GetCurrentAnimatorStateInfo().NormalizedTime;
    EXPECT_GT(before, 0.0F);
    world.StepFrame(Frame);  // the first animator hides the second one's object
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_FLOAT_EQ(spinner.GetCurrentAnimatorStateInfo().NormalizedTime, before);
}

TEST(CallbackLifetimeTest, ClipReplacedByTheObjectItShows) {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root);
    auto& animation = root.AddComponent<ClipAnimation>(ShowChild("Show", "Child"));
    auto other = std::make_shared<const AnimationClip>(
        "Other",
        std::vector<AnimationTrack>{AnimationTrack::Scale("", {{0.0F, {2, 2, 2}}, {1.0F, {3, 3, 3}}})});
    child.AddComponent<OnEnableHook>().Action = [&] { animation.SetClip(other); };
    for (int i = 0; i < 6; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(animation.Clip(), other);
    // The new clip writes its own targets, not the ones the old clip's tracks resolved.
    animation.Play();
    world.StepFrame(Frame);
    EXPECT_GT(root.GetTransform().LocalScale().X, 1.9F);
}

TEST(CallbackLifetimeTest, TweenCallbacksThatReplaceThemselvesOrDestroyTheirTarget) {
    World world;
    SceneObject& box = world.CreateObject("Box");
    int completions = 0;
    auto tween = Tweening::Scale(box.GetTransform(), 2.0F, 0.1F);
    std::weak_ptr<Tween> weak = tween;
    tween->OnComplete([&completions, weak] {
        ++completions;
        // Replacing the callback that is running must not free it under our feet.
        if (auto t = weak.lock())
            t->OnComplete([&completions] { completions += 100; });
        ++completions;
    });
    int updates = 0;
    auto killer = Tweening::LocalMove(box.GetTransform(), Vector3{1, 0, 0}, 1.0F);
    killer->OnUpdate([&] {
        ++updates;
        Tweening::Kill(world, box.GetTransform(), true);
        world.Destroy(box);
    });
    tween.reset();
    killer.reset();
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(completions, 2);
    EXPECT_GE(updates, 1);
    EXPECT_EQ(Tweening::Manager(world).ActiveCount(), 0);
}

TEST(CallbackLifetimeTest, DirectorRebindsAndDestroysFromItsOwnTracks) {
    World world;
    SceneObject& factory = world.CreateObject("Factory");
    SceneObject& lamp = world.CreateObject("Lamp", &factory);
    lamp.SetActive(false);
    auto show = std::make_shared<AnimationClipTrack>(
        "Lamp", std::vector<AnimationTrackClip>{{{0.0, 1.0}, ShowChild("Show", "Lamp")}});
    auto points = std::make_shared<SignalTrack>("Points", std::vector<SignalMarker>{{0.3, "End"}});
    auto sequence = std::make_shared<const TimelineAsset>(
        "Seq", std::vector<std::shared_ptr<const TimelineTrack>>{show, points});
    auto& director = factory.AddComponent<PlayableDirector>();
    director.SetBinding(*show, factory);
    // The lamp, shown by the track's own clip, rebinds the track while it is being written.
    lamp.AddComponent<OnEnableHook>().Action = [&] { director.SetBinding(*show, lamp); };
    int ends = 0;
    const Engine::Connection ending = director.OnSignal("End", [&] {
        ++ends;
        director.Play(std::make_shared<const TimelineAsset>(
            "Empty", std::vector<std::shared_ptr<const TimelineTrack>>{}, 1.0));
        world.Destroy(factory);
    });
    director.Play(sequence);
    sequence.reset();
    for (int i = 0; i < 10; ++i)
        world.StepFrame(Frame);
    EXPECT_EQ(ends, 1);
}

TEST(CallbackLifetimeTest, ParticleChildDestroyedAndSoundSourceOutlivingItsSystem) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    SceneObject& effect = world.CreateObject("Effect");
    SceneObject& sparks = world.CreateObject("Sparks", &effect);
    auto& parent = effect.AddComponent<ParticleSystem>();
    sparks.AddComponent<ParticleSystem>();
    world.Destroy(sparks);
    world.StepFrame(Frame);
    parent.Stop();
    parent.Play();
    world.StepFrame(Frame);
    EXPECT_TRUE(parent.IsPlaying());

    PcmSound sound;
    sound.SampleRate = 8000;
    sound.Channels = 1;
    sound.Samples.assign(800, 0);
    auto clip = std::make_shared<const AudioClip>("Beep", sound);
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetLoop(true);
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    EXPECT_TRUE(source.IsPlaying());
    // The world's audio goes first (a service replaced while its sources live on).
    world.SetService<AudioSystem>(nullptr);
    world.StepFrame(Frame);
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    source.SetVolume(0.5F);
    source.SetMute(true);

    // A new audio system takes over: the source plays on it, with its settings kept.
    AudioSystem& next = AudioSystem::Install(world, true);
    source.Play();
    ASSERT_NE(next.Recorder(), nullptr);
    EXPECT_TRUE(source.IsPlaying());
    const AudioEvent& played = next.Recorder()->Events().back();
    EXPECT_EQ(played.Kind, AudioEventKind::Play);
    EXPECT_EQ(played.Clip, "Beep");
    EXPECT_FLOAT_EQ(played.Value, 0.0F) << "still muted";
    world.StepFrame(Frame);
    EXPECT_TRUE(source.IsPlaying()) << "the new system is stepped by the frame";
}

}  // namespace
}  // namespace Engine
