/*
 * Checks animators, clips, tweens, particles, timelines and audio by stepping a world through
 * chosen amounts of time and reading the state left behind. Each test builds its own World, so
 * nothing carries over from one to the next. The expected values follow from the sum of the steps
 * so far, which means changing one step shifts the checks after it. The two popup tests share a
 * controller and an alpha resolver, and the resolver has to be registered for each world they
 * create.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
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
#include "engine/render/Color.h"
#include "engine/render/NullRenderer.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/AnimationClipTrack.h"
#include "engine/timeline/ParticleControlTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/tween/Tweening.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldParticles.h"

namespace Engine {
namespace {

// Step in seconds, used where only the total matters: twenty of them make one second.
constexpr double Frame = 0.05;

// Stands in for the UI's alpha group: the animator reaches it through the "Alpha" resolver.
class FakeAlphaGroup : public Component {
public:
    // Starts opaque, so the 0 expected right after Play must have come from the clip's first key.
    float Alpha = 1.0F;
};

// The popup's own per-frame rule: once the machine rests in "Close", the popup hides itself.
class PopupLike : public Component {
public:
    // Not owned, and null until the test sets it; while null the popup never hides itself.
    Animator* MainAnimator = nullptr;

protected:
    void Update() override {
        // Compares with the resting state "Close", not "PopupClose", so the popup stays visible
        // while its closing clip is still running.
        if (MainAnimator != nullptr && MainAnimator->GetCurrentAnimatorStateInfo(0).IsName("Close")) {
            GetSceneObject().SetActive(false);
        }
    }
};

// Builds two clip states that each lead by an exit transition to a state without a clip. Nothing
// leads out of "Idle", "Opened" or "Close", so the machine rests there until a test calls Play.
std::shared_ptr<AnimatorController> PopupController() {
    auto open = std::make_shared<AnimationClip>(
        "PopupOpen",
        std::vector<AnimationTrack>{
            AnimationTrack::Alpha("", {{0.0F, 0.0F}, {0.2F, 1.0F}}),
            AnimationTrack::Scale("Panel", {{0.0F, {0.5F, 0.5F, 1.0F}}, {0.2F, {1.0F, 1.0F, 1.0F}}})});
    // Fades only the alpha; the panel keeps whatever scale the opening clip left it with.
    auto close = std::make_shared<AnimationClip>(
        "PopupClose", std::vector<AnimationTrack>{AnimationTrack::Alpha("", {{0.0F, 1.0F}, {0.2F, 0.0F}})});
    auto controller = std::make_shared<AnimatorController>("Popup");
    controller->AddState("Idle", nullptr, "Idle")
        .AddState("PopupOpen", open)
        .AddState("Opened", nullptr, "Idle")
        .AddState("PopupClose", close)
        .AddState("Close", nullptr)
        .AddExitTransition("PopupOpen", "Opened")
        .AddExitTransition("PopupClose", "Close");
    return controller;
}

// Teaches this world's animators to reach FakeAlphaGroup under the property name "Alpha", the one
// AnimationTrack::Alpha is expected to ask for. Resolvers are looked up by world, so registering
// in one test does nothing for another.
void RegisterAlpha(World& world) {
    AnimatedPropertyResolvers::For(world).Register(
        "Alpha", [](SceneObject& target) -> std::optional<AnimatedFloatBinding> {
            // An object without the group yields no binding rather than a null pointer for the
            // setter to write through.
            auto* group = target.GetComponent<FakeAlphaGroup>();
            if (group == nullptr)
                return std::nullopt;
            // Both lambdas capture a raw pointer and cannot tell when the group is gone. The Ref
            // passed with them names the object whose life they depend on.
            return AnimatedFloatBinding{Ref<EngineObject>(group), [group] { return group->Alpha; },
                                        [group](float a) { group->Alpha = a; }};
        });
}

TEST(AnimationComponentsTest, PopupOpensClosesAndHidesItselfInClose) {
    World world;
    RegisterAlpha(world);
    SceneObject& popup = world.CreateObject("Popup");
    SceneObject& panel = world.CreateObject("Panel", &popup);
    auto& alpha = popup.AddComponent<FakeAlphaGroup>();
    auto& animator = popup.AddComponent<Animator>(PopupController());
    popup.AddComponent<PopupLike>().MainAnimator = &animator;

    // Play applies the first keys at once: alpha is already 0 before any frame is stepped.
    animator.Play("PopupOpen");
    EXPECT_FLOAT_EQ(alpha.Alpha, 0.0F);
    // Halfway through the 0.2 second clip: alpha is 0.5 and the scale 0.5 + 0.5 * 0.5 = 0.75.
    world.StepFrame(0.1);
    EXPECT_NEAR(alpha.Alpha, 0.5F, 1e-4F);
    EXPECT_NEAR(panel.GetTransform().LocalScale().X, 0.75F, 1e-4F);
    // The total of 0.25 passes the clip's end, so the exit transition fires. "Opened" has no clip,
    // and alpha must hold its last value of 1.
    world.StepFrame(0.15);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().Name, "Opened");
    EXPECT_FLOAT_EQ(alpha.Alpha, 1.0F);

    animator.Play("PopupClose");
    world.StepFrame(0.1);
    EXPECT_TRUE(popup.ActiveSelf());
    world.StepFrame(0.15);   // the close clip ends and the machine enters "Close"
    world.StepFrame(Frame);  // the popup sees it in its next Update
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_FLOAT_EQ(alpha.Alpha, 0.0F);

    // Shown again, the machine starts over from its default state and the open plays once more.
    popup.SetActive(true);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().Name, "Idle");
    animator.Play("PopupOpen");
    world.StepFrame(0.1);
    EXPECT_NEAR(alpha.Alpha, 0.5F, 1e-4F);
}

// Destroys the bound component while the clip that writes it is still playing, with the animator
// itself left alive. Three steps of 0.05 stay inside the 0.2 second clip, so there is still a
// write to be held back in the last one.
TEST(AnimationComponentsTest, AnimatedAlphaTargetDestroyedMidwayIsNotTouched) {
    World world;
    RegisterAlpha(world);
    SceneObject& popup = world.CreateObject("Popup");
    auto& animator = popup.AddComponent<Animator>(PopupController());
    auto& alpha = popup.AddComponent<FakeAlphaGroup>();
    animator.Play("PopupOpen");
    world.StepFrame(Frame);
    world.Destroy(alpha);
    world.StepFrame(Frame);  // destroyed at the end of this frame
    world.StepFrame(Frame);  // the animator must not write through the stale binding
    EXPECT_EQ(popup.GetComponent<FakeAlphaGroup>(), nullptr);
}

TEST(AnimationComponentsTest, TweensOfADestroyedObjectStopAndKillsFindTheirTarget) {
    World world;
    SceneObject& camera = world.CreateObject("Camera");
    SceneObject& arrow = world.CreateObject("Arrow");
    bool completed = false;
    // Half a second long, so the 0.25 step below leaves it midway when its target is destroyed.
    Tweening::Move(camera.GetTransform(), Vector3{10, 0, 0}, 0.5F)->OnComplete([&] { completed = true; });
    // The tutorial arrow's pulse: endless back-and-forth scale to 2.
    Tweening::Scale(arrow.GetTransform(), 2.0F, 1.0F)->SetLoops(-1, LoopType::Yoyo);
    TweenManager& tweens = Tweening::Manager(world);
    EXPECT_EQ(tweens.ActiveCount(), 2);

    world.StepFrame(0.25);
    const float x = camera.GetTransform().Position().X;
    EXPECT_GT(x, 0.0F);
    // The twenty frames add up to one second, well over the 0.25 the move had left. Had the tween
    // lived on, completed would be true by the check below.
    world.Destroy(camera);
    for (int i = 0; i < 20; ++i)
        world.StepFrame(Frame);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.IsTweening(&camera));

    // The pulse has run 1.25 seconds: one second up to 2, then a quarter of the way back, so the
    // scale is still above 1.
    EXPECT_GT(arrow.GetTransform().LocalScale().X, 1.0F);
    // Kill returns how many tweens it ended. The scale is read after it, so any movement in the
    // next step would mean the pulse survived.
    EXPECT_EQ(Tweening::Kill(world, arrow.GetTransform(), false), 1);
    const float stood = arrow.GetTransform().LocalScale().X;
    world.StepFrame(Frame);
    EXPECT_FLOAT_EQ(arrow.GetTransform().LocalScale().X, stood);
}

// Play and Stop called on the parent reach the system on the child object, while "Smoke" stands
// outside that hierarchy and depends on PlayOnAwake alone.
TEST(AnimationComponentsTest, ParticleSystemsPlayAndStopWithTheirChildren) {
    World world;
    SceneObject& effect = world.CreateObject("Effect");
    SceneObject& sparks = world.CreateObject("Sparks", &effect);
    ParticleSettings settings;
    settings.PlayOnAwake = false;
    settings.EmissionRate = 40.0F;
    auto& parent = effect.AddComponent<ParticleSystem>(settings);
    auto& child = sparks.AddComponent<ParticleSystem>(settings);
    // Switched on only after the first two systems were added, and they must stay idle regardless.
    settings.PlayOnAwake = true;
    SceneObject& smoke = world.CreateObject("Smoke");
    auto& onAwake = smoke.AddComponent<ParticleSystem>(settings);
    EXPECT_TRUE(onAwake.IsPlaying());
    EXPECT_FALSE(parent.IsPlaying());

    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    world.StepFrame(0.25);
    EXPECT_GT(child.ParticleCount(), 0);
    // Particles are stored relative to their system. Moving the parent by 5 after they were
    // emitted must shift their world position by 5 and leave Position alone.
    effect.GetTransform().SetPosition(Vector3{5, 0, 0});
    EXPECT_NEAR(child.WorldPosition(child.Particles().front()).X - child.Particles().front().Position.X, 5.0F,
                1e-4F);

    NullRenderer renderer;
    // Stands in for a camera: a screen point with Y flipped, and 100 pixels to a unit. It never
    // returns nothing, so each particle must cost exactly one draw call.
    const int drawn = DrawParticles(renderer, child, [](const Vector3& p) {
        return std::optional<std::pair<Vector2, float>>{{Vector2{p.X * 100.0F, -p.Y * 100.0F}, 100.0F}};
    });
    EXPECT_EQ(drawn, child.ParticleCount());
    EXPECT_EQ(renderer.DrawCallCount(), drawn);

    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying()) << "without children only the system itself stops";
    // The parent has already stopped by now; a second Stop must still reach the child that is
    // playing.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
    // Hiding the object clears the particles it emitted during the step above instead of only
    // pausing them.
    smoke.SetActive(false);
    EXPECT_EQ(onAwake.ParticleCount(), 0);
}

// Runs a two second sequence past its clip, its marker and its end, then plays it again after the
// bound particle system has been destroyed.
TEST(AnimationComponentsTest, DirectorDrivesAParticleSystemAndRaisesSignals) {
    World world;
    SceneObject& factory = world.CreateObject("Factory");
    SceneObject& smokeObject = world.CreateObject("Smoke", &factory);
    auto& smoke = smokeObject.AddComponent<ParticleSystem>();
    EXPECT_TRUE(smoke.IsPlaying()) << "plays on awake until the track takes it over";

    auto track =
        std::make_shared<ParticleControlTrack>("Smoke", std::vector<ParticleControlClip>{{{0.5, 1.0}, true}});
    auto points =
        std::make_shared<SignalTrack>("Points", std::vector<SignalMarker>{{1.0, "TransitionPoint"}});
    auto on = std::make_shared<TimelineAsset>(
        "On", std::vector<std::shared_ptr<const TimelineTrack>>{track, points}, 2.0);
    auto& director = factory.AddComponent<PlayableDirector>();
    director.SetBinding(*track, smoke);
    int transitions = 0;
    const Engine::Connection counting = director.OnSignal("TransitionPoint", [&] { ++transitions; });
    director.Play(on);
    EXPECT_TRUE(director.IsPlaying());

    // At 0.25 the clip, which starts at 0.5, has not begun. The track has already stopped the
    // system and cleared PlayOnAwake, so only the timeline starts it from here on.
    world.StepFrame(0.25);
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_FALSE(smoke.Settings().PlayOnAwake);
    world.StepFrame(0.3);
    EXPECT_TRUE(smoke.IsPlaying());
    // Goes from 0.55 to 1.55: the marker at 1.0 is crossed once and the particle clip is over.
    for (int i = 0; i < 10; ++i)
        world.StepFrame(0.1);
    EXPECT_EQ(transitions, 1);
    EXPECT_FALSE(smoke.IsPlaying());
    // Brings the total to 2.15, past the sequence's length of 2.0, so the director stops by
    // itself.
    for (int i = 0; i < 6; ++i)
        world.StepFrame(0.1);
    EXPECT_FALSE(director.IsPlaying());

    world.Destroy(smokeObject);
    world.StepFrame(Frame);
    // The binding was never removed. One second of replay passes the clip's start at 0.5, where
    // the track would reach for the destroyed system.
    director.Play(on);
    for (int i = 0; i < 10; ++i)
        world.StepFrame(0.1);  // the bound system is gone: nothing to drive
    EXPECT_TRUE(director.IsPlaying());
}

TEST(AnimationComponentsTest, AudioSourceLayersOneShotsAndStopsWhenItsObjectIsHidden) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    AudioSystem& audio = AudioSystem::For(world);
    NullAudioBackend* recorder = audio.Recorder();
    // The recorder is dereferenced throughout the test, so a null one has to end it here.
    ASSERT_NE(recorder, nullptr);
    auto mixer = audio.CreateMixer("MainMixer");
    auto effects = mixer->AddGroup("SFX");
    mixer->ExposeVolume("SoundVolume", effects);

    PcmSound second;
    second.SampleRate = 8000;
    second.Channels = 1;
    // 8000 samples at 8000 a second on one channel make exactly one second of silence.
    second.Samples.assign(8000, 0);
    auto music = std::make_shared<const AudioClip>("BackgroundLoop", second);
    auto bark = std::make_shared<const AudioClip>("DogBark1", second);

    SceneObject& controller = world.CreateObject("SoundsController");
    auto& source = controller.AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.SetOutputAudioMixerGroup(effects);
    source.Play();
    source.PlayOneShot(bark);
    EXPECT_EQ(recorder->PlayingVoiceCount(), 2);
    // 1.25 seconds outlasts both clips, which share the same samples; the music's voice remains
    // only because the source loops it.
    for (int i = 0; i < 25; ++i)
        world.StepFrame(Frame);  // the one-second bark ends on its own
    EXPECT_EQ(recorder->PlayingVoiceCount(), 1);
    EXPECT_TRUE(source.IsPlaying());

    // Travels through the exposed name to the group the source plays into, and must reach the
    // backend as exactly zero.
    mixer->SetFloat("SoundVolume", -80.0F);
    EXPECT_FLOAT_EQ(recorder->Events().back().Value, 0.0F);

    controller.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(recorder->PlayingVoiceCount(), 0);
}

TEST(AnimationComponentsTest, SingleClipPlaysOnceSamplesOnDemandAndStops) {
    World world;
    SceneObject& tier = world.CreateObject("Tier");
    SceneObject& lamp = world.CreateObject("Lamp", &tier);
    // The lamp rises 2 units in one second and is switched off at 0.9, shortly before the clip
    // ends.
    auto clip = std::make_shared<AnimationClip>(
        "Blink",
        std::vector<AnimationTrack>{AnimationTrack::Position("Lamp", {{0.0F, {0, 0, 0}}, {1.0F, {0, 2, 0}}}),
                                    AnimationTrack::Active("Lamp", {{0.0F, true}, {0.9F, false}})});
    auto& animation = tier.AddComponent<ClipAnimation>(clip);
    EXPECT_TRUE(animation.IsPlaying()) << "plays automatically when enabled";
    // As the tier animation prepares it: speed, start time, stop, sample the pose at that time.
    animation.SetSpeed(2.0F);
    animation.SetTime(0.25);
    // Stop must keep the time set above, since Sample then poses the lamp at 0.25: 2 * 0.25 = 0.5.
    // Speed does not scale a time set directly.
    animation.Stop();
    animation.Sample();
    EXPECT_NEAR(lamp.GetTransform().LocalPosition().Y, 0.5F, 1e-5F);
    EXPECT_FALSE(animation.IsPlaying());

    animation.Play();
    world.StepFrame(0.2);  // 0.25 + 0.4 clip seconds
    EXPECT_NEAR(lamp.GetTransform().LocalPosition().Y, 1.3F, 1e-4F);
    // Another 0.4 clip seconds would reach 1.05, so time is held at the end. The lamp is hidden by
    // then, yet its position must still get the final key.
    world.StepFrame(0.2);
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_FLOAT_EQ(lamp.GetTransform().LocalPosition().Y, 2.0F);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop stops at its end";
}

TEST(AnimationComponentsTest, ColourTweenBlendsEveryChannel) {
    World world;
    SceneObject& image = world.CreateObject("Image");
    // The tween reads and writes this local through the lambdas; image is only the target it is
    // tied to.
    Color colour{1.0F, 0.0F, 0.0F, 1.0F};
    Tweening::Value<Color>(
        world, image, [&] { return colour; }, [&](const Color& c) { colour = c; },
        Color{0.0F, 0.0F, 1.0F, 0.0F}, 1.0F)
        ->SetEase(Ease::Linear);
    // A quarter of a linear blend: red 1 to 0.75, blue 0 to 0.25, alpha 1 to 0.75. Linear is set
    // explicitly because another ease would change these numbers.
    world.StepFrame(0.25);
    EXPECT_NEAR(colour.R, 0.75F, 1e-5F);
    EXPECT_NEAR(colour.B, 0.25F, 1e-5F);
    EXPECT_NEAR(colour.A, 0.75F, 1e-5F);
}

// Puts one system 10 units in front of the camera and an equal one 10 units behind it, then
// compares the draw count with the front system's particles alone.
TEST(AnimationComponentsTest, ParticlesInFrontOfTheCameraAreDrawnAndOthersNot) {
    World world;
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition(Vector3{0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    ParticleSettings settings;
    settings.EmissionRate = 50.0F;
    // With no speed, particles cannot drift across the camera's plane and blur which system was
    // drawn.
    settings.StartSpeedMin = settings.StartSpeedMax = 0.0F;  // they stay where they appear
    settings.StartSizeMin = settings.StartSizeMax = 1.0F;
    SceneObject& front = world.CreateObject("Front");
    front.AddComponent<ParticleSystem>(settings);
    SceneObject& behind = world.CreateObject("Behind");
    behind.GetTransform().SetPosition(Vector3{0, 0, -20});
    behind.AddComponent<ParticleSystem>(settings);
    world.StepFrame(0.2);

    NullRenderer renderer(PixelSize{1000, 1000});
    const int drawn = DrawAllParticles(world, camera, renderer);
    EXPECT_EQ(drawn, front.GetComponent<ParticleSystem>()->ParticleCount());
    EXPECT_GT(drawn, 0);
    // The origin lies straight ahead of the camera, so it must land in the middle of the 1000 by
    // 1000 target, at about 1000 / 11.55 = 86.6 pixels a unit.
    const auto project = CameraParticleProjection(camera, renderer);
    const auto centre = project(Vector3{0, 0, 0});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->first.X, 500.0F, 1e-2F);
    EXPECT_NEAR(centre->first.Y, 500.0F, 1e-2F);
    // At 10 units with a 60 degree view, the screen's height spans 2 * 10 * tan(30 degrees) units.
    EXPECT_NEAR(centre->second, 1000.0F / (20.0F * std::tan(3.14159265F / 6.0F)), 1e-2F);
}

// A factory switching between an "on" and an "off" sequence at the on sequence's transition points.
TEST(AnimationComponentsTest, DirectorAnimatesAndShowsObjectsAndSwitchesAtTransitionPoints) {
    World world;
    SceneObject& factory = world.CreateObject("Factory");
    SceneObject& wheel = world.CreateObject("Wheel", &factory);
    SceneObject& light = world.CreateObject("Light", &factory);
    // Hidden first, so finding it active later proves the activation track showed it.
    light.SetActive(false);

    auto spin =
        std::make_shared<AnimationClip>("Spin", std::vector<AnimationTrack>{AnimationTrack::Position(
                                                    "Wheel", {{0.0F, {0, 0, 0}}, {1.0F, {0, 1, 0}}})});
    auto animation =
        std::make_shared<AnimationClipTrack>("Wheel", std::vector<AnimationTrackClip>{{{0.0, 1.0}, spin}});
    auto activation = std::make_shared<ActivationTrack>("Light", std::vector<TimelineClip>{{0.0, 2.0}});
    auto points = std::make_shared<SignalTrack>(
        "Points", std::vector<SignalMarker>{{1.0, "TransitionPoint"}, {2.0, "TransitionPoint"}});
    auto on = std::make_shared<TimelineAsset>(
        "On", std::vector<std::shared_ptr<const TimelineTrack>>{animation, activation, points});
    auto off =
        std::make_shared<TimelineAsset>("Off", std::vector<std::shared_ptr<const TimelineTrack>>{}, 0.5);

    auto& director = factory.AddComponent<PlayableDirector>();
    director.WrapMode = TimelineWrapMode::Loop;
    // The clip addresses its target as "Wheel", a child, so the track is bound to the factory and
    // not to the wheel itself.
    director.SetBinding(*animation, factory);
    director.SetBinding(*activation, light);
    std::shared_ptr<const TimelineAsset> waiting;
    // Exchange empties waiting before Play starts the next sequence, so a later transition point
    // finds nothing to switch to and does not restart it.
    const Engine::Connection chaining = director.OnSignal("TransitionPoint", [&] {
        if (waiting)
            director.Play(std::exchange(waiting, nullptr));
    });
    director.Play(on);

    world.StepFrame(0.25);
    EXPECT_TRUE(light.ActiveSelf());
    EXPECT_NEAR(wheel.GetTransform().LocalPosition().Y, 0.25F, 1e-4F);
    waiting = off;  // asked to switch off while "on" plays: waits for the next transition point
    world.StepFrame(0.25);
    // Only 0.5 has passed and the first marker is at 1.0, so the request must still be waiting.
    EXPECT_EQ(director.Playable, on);
    world.StepFrame(0.25);
    // The total becomes 1.05. The wheel must read 1.0 even though the sequence is replaced in this
    // same step.
    world.StepFrame(0.3);  // passes 1.0
    EXPECT_EQ(director.Playable, off);
    EXPECT_FLOAT_EQ(wheel.GetTransform().LocalPosition().Y, 1.0F)
        << "the clip's end pose was shown before switching";
}

}  // namespace
}  // namespace Engine
