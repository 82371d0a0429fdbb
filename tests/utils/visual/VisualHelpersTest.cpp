/*
 * Exercises the visual helpers in a simulated UI world and checks what they leave behind in scene
 * objects, graphics, animators, timelines and particle systems. Tests on the VisualHelpers fixture
 * build their objects under its canvas, fill the components' public fields, then call a method or
 * let the harness move time forward. Where a component reacts to becoming active, its object is
 * switched off first and switched on only once the fields are set, since otherwise it would start
 * with default values. The hex colour test needs no world and stands on its own.
 */
#include "utils/visual/AnimatorEventDispatcher.h"
#include "utils/visual/ColorInterpolationBehaviour.h"
#include "utils/visual/ColorUtils.h"
#include "utils/visual/FactoryAnimationHandler.h"
#include "utils/visual/InvertObjectActivityBehaviour.h"
#include "utils/visual/MaterialUtils.h"
#include "utils/visual/ObjectPool.h"
#include "utils/visual/ParticleControl.h"
#include "utils/visual/StateMachineComponent.h"
#include "utils/visual/TierAnimationHandler.h"

#include "support/LogCapture.h"
#include "support/UiTestFixture.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/animation/StandardAnimators.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Tavlin::Utils {
namespace {

class VisualHelpers : public Engine::UiTestFixture {
protected:
    Engine::SceneObject& Object(const std::string& name) { return GetWorld().CreateUiObject(name, &canvas); }
};

TEST_F(VisualHelpers, StateMachineAppliesEveryStateOfTheNameInOrder) {
    TavlinTest::LogCapture log;
    Engine::SceneObject& a = Object("A");
    Engine::SceneObject& b = Object("B");
    auto& image = Object("Image").AddComponent<Engine::Image>();
    auto& button = Engine::UiBuilder::TextButton(canvas, "Button", {}, "Go", Engine::Color::White());
    auto& machine = Object("Machine").AddComponent<StateMachineComponent>();
    // Two states share the name "Off": the first disables both A and B, the second enables B
    // again, so the final state of B reveals the order in which they were applied.
    HierarchyState off;
    off.Name = "Off";
    off.ObjectsToDisable = {&a, &b};
    off.SelectablesToDisable = {&button};
    off.GraphicsToColorize = {{Engine::Color::Black(), {&image}}};
    HierarchyState offAgain;
    offAgain.Name = "Off";
    offAgain.ObjectsToEnable = {&b};  // the later state of the same name wins
    HierarchyState on;
    on.Name = "On";
    on.ObjectsToEnable = {&a};
    on.SelectablesToEnable = {&button};
    on.StateColor = Engine::Color{0, 1, 0, 1};
    on.ObjectsToColorize = {&image};  // the older single-colour form
    machine.MainStates = {off, offAgain, on};
    // Conversion folds StateColor and ObjectsToColorize into one GraphicsToColorize entry and
    // empties the old list. It runs before SetState, so the green expected for "On" below comes
    // from the converted entry.
    machine.ConvertOldStates();
    EXPECT_TRUE(machine.FindState("On")->ObjectsToColorize.empty());
    ASSERT_EQ(machine.FindState("On")->GraphicsToColorize.size(), 1u);

    machine.SetState("Off");
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(image.GetColor(), Engine::Color::Black());
    machine.SetState("On");
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(image.GetColor(), (Engine::Color{0, 1, 0, 1}));
    // The same name again changes nothing that was changed by hand.
    a.SetActive(false);
    // A was switched off by hand while "On" was current. CheckAndSetState sees the same name and
    // applies nothing, so A stays off; applying the state again would have enabled it.
    machine.CheckAndSetState("On");
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(machine.IsStateActive("On"));
    // An unknown name still becomes the current state, and exactly one error is logged. The whole
    // error list is compared, so an error from an earlier step would fail here too.
    machine.SetState("Missing");
    EXPECT_EQ(machine.GetState(), "Missing");
    EXPECT_EQ(log.OfKind(Engine::LogKind::Error),
              (std::vector<std::string>{"State not found in StateMachineComponent. stateName=Missing"}));
}

TEST_F(VisualHelpers, ColourTransitionRunsThroughHsvAndAZeroTimeChangesNothing) {
    auto& image = Object("Image").AddComponent<Engine::Image>();
    image.SetColor(Engine::Color{0.2f, 0.2f, 0.2f, 0.5f});
    Engine::SceneObject& host = Object("Host");
    // The component starts its transition on activation, so the host stays off until the colours
    // and the time are filled in.
    host.SetActive(false);
    auto& fade = host.AddComponent<ColorInterpolationBehaviour>();
    fade.GraphicToColorize = &image;
    fade.ColorFrom = Engine::Color{1, 0, 0, 1};
    fade.ColorTo = Engine::Color{0, 0, 1, 0.3f};
    // With a zero time the activation must leave the image's own grey and its alpha of 0.5 alone,
    // not jump to ColorTo.
    fade.TransitionTime = 0;
    host.SetActive(true);
    harness.Step(3);
    EXPECT_EQ(image.GetColor(), (Engine::Color{0.2f, 0.2f, 0.2f, 0.5f}));
    fade.TransitionTime = 0.25f;
    fade.StartTransition();
    harness.Step(3);
    // A third of the way from hue 0 (red) to hue 2/3 (blue) without wrapping passes through yellow-green.
    const Engine::Color middle = image.GetColor();
    // At a third of the way the hue is 2/9, or 80 degrees, where green is at full strength. A
    // plain RGB blend of red and blue, or a hue path through magenta, would keep green at 0, so
    // this check tells the paths apart.
    EXPECT_GT(middle.G, 0.5f);
    // Enough further steps to pass the end of the quarter second; the colour must then rest on
    // ColorTo's blue.
    harness.Step(30);
    EXPECT_NEAR(image.GetColor().B, 1.0f, 1e-4f);
    EXPECT_NEAR(image.GetColor().R, 0.0f, 1e-4f);
    EXPECT_EQ(image.GetColor().A, 1.0f);  // the colours' alpha is not used
}

TEST(ColorUtilsTest, HexTextTagsAndAlpha) {
    struct Case {
        const char* Text;
        Engine::Color Expected;
    };
    // The leading # is optional, eight digits carry alpha last, and three digits are doubled, so
    // f00 reads as ff0000. Hex 80 is 128, hence 128 / 255. Empty text, a digit outside hex and a
    // length of five all fall back to white.
    const std::vector<Case> cases{
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},   {"ff8000", {1, 128 / 255.0f, 0, 1}},
        {"#00000080", {0, 0, 0, 128 / 255.0f}}, {"#f00", {1, 0, 0, 1}},
        {"", Engine::Color::White()},           {"#GG0000", Engine::Color::White()},
        {"12345", Engine::Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const Engine::Color color = ColorUtils::FromHexStringOrWhite(c.Text);
        EXPECT_NEAR(color.R, c.Expected.R, 1e-5f);
        EXPECT_NEAR(color.G, c.Expected.G, 1e-5f);
        EXPECT_NEAR(color.B, c.Expected.B, 1e-5f);
        EXPECT_NEAR(color.A, c.Expected.A, 1e-5f);
    }
    // The tag has no alpha part, so 0.2 is dropped. The green of 0.5 gives 127.5, which rounds up
    // to 128, or 80 in hex.
    EXPECT_EQ(ColorUtils::ToTag(Engine::Color{1, 0.5f, 0, 0.2f}), "<color=#FF8000>");
    EXPECT_EQ(ColorUtils::FromColorAndAlpha(Engine::Color::Black(), 0.25f), (Engine::Color{0, 0, 0, 0.25f}));
}

TEST_F(VisualHelpers, PoolGivesBackTheSameInstance) {
    // The template reference is also the key of the pool: the same one must be passed when an
    // instance is returned and when it is fetched again.
    const auto rowTemplate = GetWorld().Templates().Register(
        "Test/Pooled", [](Engine::SceneObject& root) { root.AddComponent<Engine::Image>(); });
    Engine::SceneObject& parent = Object("Parent");
    auto* first = ObjectPool::RetrieveInstanceFromPool<Engine::Image>(parent, rowTemplate);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject().Parent(), &parent);
    // Returning an instance switches it off but keeps it alive, so the pointer stays valid and the
    // next request for this template hands out the same object, switched on again.
    ObjectPool::ReturnInstanceToPool(first, rowTemplate);
    EXPECT_FALSE(first->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(ObjectPool::RetrieveInstanceFromPool<Engine::Image>(parent, rowTemplate), first);
    EXPECT_TRUE(first->GetSceneObject().ActiveInHierarchy());
    // A pooled instance destroyed meanwhile is dropped.
    ObjectPool::ReturnInstanceToPool(first, rowTemplate);
    GetWorld().Destroy(first->GetSceneObject());
    harness.Step();
    // The dead entry must be neither handed out nor kept. The test checks the count and does not
    // compare pointers, because a new object may land on the old address. The fresh instance is in
    // use, so it is not counted as pooled.
    auto* fresh = ObjectPool::RetrieveInstanceFromPool<Engine::Image>(parent, rowTemplate);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ObjectPool::PooledCount(rowTemplate), 0u);
}

TEST_F(VisualHelpers, TimelineSwitchWaitsForTheTransitionPoint) {
    auto& director = Object("Factory").AddComponent<Engine::PlayableDirector>();
    auto& handler = director.GetSceneObject().AddComponent<FactoryAnimationHandler>();
    handler.Director = &director;
    // Both timelines have no tracks and last two seconds: only which one the director holds
    // matters here.
    handler.StateOn = std::make_shared<const Engine::TimelineAsset>(
        "On", std::vector<std::shared_ptr<const Engine::TimelineTrack>>{}, 2.0);
    handler.StateOff = std::make_shared<const Engine::TimelineAsset>(
        "Off", std::vector<std::shared_ptr<const Engine::TimelineTrack>>{}, 2.0);
    handler.SetOn();
    EXPECT_EQ(director.Playable, handler.StateOn);
    // A few steps stay well inside the two seconds. The switch is deferred only while a timeline
    // is running, so the test stops here if the director is already idle.
    harness.Step(3);
    ASSERT_TRUE(director.IsPlaying());
    handler.SetOff();
    EXPECT_EQ(director.Playable, handler.StateOn);  // deferred
    // Asking again for the state that is already waiting leaves it waiting; it neither forces the
    // switch nor clears the request.
    handler.SetOff();
    EXPECT_EQ(handler.NextState(), handler.StateOff);
    // The transition point hands the waiting timeline to the director and empties the slot, so a
    // later transition point has nothing old to apply.
    handler.OnTransitionPoint();
    EXPECT_EQ(director.Playable, handler.StateOff);
    EXPECT_EQ(handler.NextState(), nullptr);
    const double time = director.Time();
    handler.SetOff();  // already the last one: nothing restarts it
    EXPECT_EQ(director.Time(), time);
}

TEST_F(VisualHelpers, StateEndReportFiresOnceAndRemovesItself) {
    Engine::SceneObject& object = Object("Element");
    auto& animator = object.AddComponent<Engine::Animator>(Engine::StandardAnimators::ListElement());
    int completed = 0;
    // The call attaches an AnimatorEventDispatcher to the animator's object to watch for the end
    // of the state. The callback holds a reference to the local counter, which therefore has to
    // outlive the animation.
    AnimatorExtensions::PlayAnimationState(animator, "FadeIn", [&] { ++completed; });
    ASSERT_NE(object.GetComponent<AnimatorEventDispatcher>(), nullptr);
    // Two seconds run past the end of the fade. The dispatcher must be gone afterwards, or
    // repeated plays would pile up components on the object.
    harness.AdvanceTime(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(object.GetComponent<AnimatorEventDispatcher>(), nullptr);
}

TEST_F(VisualHelpers, InvertedObjectsShowWhileTheComponentIsOff) {
    Engine::SceneObject& target = Object("Target");
    Engine::SceneObject& host = Object("Host");
    host.SetActive(false);
    auto& invert = host.AddComponent<InvertObjectActivityBehaviour>();
    invert.InvertObjects = {&target};
    host.SetActive(true);
    EXPECT_FALSE(target.ActiveSelf());
    // Only the component is disabled while its host stays active, so the target follows the
    // component's own state and not just that of the object.
    invert.SetEnabled(false);
    EXPECT_TRUE(target.ActiveSelf());
}

TEST_F(VisualHelpers, MaterialPropertiesMapOntoGraphicColours) {
    auto& image = Object("Image").AddComponent<Engine::Image>();
    // The null entry checks that the setters skip missing graphics and still reach the others in
    // the list.
    const std::vector<Engine::Ref<Engine::Graphic>> materials{&image, nullptr};
    MaterialUtils::SetMaterialValue(materials, "_Color", Engine::Color{1, 0, 0, 1});
    // Setting _Alpha replaces only the alpha, so the red written just before survives.
    MaterialUtils::SetMaterialValue(materials, "_Alpha", 0.5f);
    EXPECT_EQ(image.GetColor(), (Engine::Color{1, 0, 0, 0.5f}));
    // The last argument is the fallback: 9 comes back for a property the graphic lacks and for a
    // null graphic, while a known property ignores it.
    EXPECT_EQ(MaterialUtils::GetMaterialValue(&image, "_Alpha", 9), 0.5f);
    EXPECT_EQ(MaterialUtils::GetMaterialValue(&image, "_Glow", 9), 9.0f);
    EXPECT_EQ(MaterialUtils::GetMaterialValue(nullptr, "_Alpha", 9), 9.0f);
    MaterialUtils::SetMaterialValue(materials, "_Glow", Engine::Color::White());  // lacks it: nothing
    MaterialUtils::SetMaterialValue(materials, "_Offset", Engine::Vector3{1, 2, 3});
    EXPECT_EQ(image.GetColor(), (Engine::Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace Tavlin::Utils

namespace Tavlin::Utils {
namespace {

TEST_F(VisualHelpers, ClipScheduleShowsTheFirstPoseThenPlaysAfterTheDelay) {
    Engine::SceneObject& object = Object("Tier");
    // Alpha climbs from 0.2 to 1.0 over one second.
    const auto clip = std::make_shared<const Engine::AnimationClip>(
        "Bounce",
        std::vector<Engine::AnimationTrack>{Engine::AnimationTrack::Alpha("", {{0.0f, 0.2f}, {1.0f, 1.0f}})},
        false, 1.0f);
    object.AddComponent<Engine::AlphaGroup>();
    object.SetActive(false);
    auto& animation = object.AddComponent<Engine::ClipAnimation>(clip);
    auto& tier = object.AddComponent<TierAnimationHandler>();
    tier.AnimationComponent = &animation;
    // The two halves mean different things: FirstStartTime is the place in the clip shown while
    // waiting, StartDelayTime is how long to wait before playing.
    tier.FirstStartTime = 0.5f;
    tier.StartDelayTime = 0.5f;
    object.SetActive(true);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(animation.Time(), 0.5, 1e-6);
    // After 0.3 seconds the delay of 0.5 is still running. The next 0.4 bring the total to 0.7, so
    // playback has begun about 0.2 seconds earlier and the clip has not yet reached its last key.
    harness.AdvanceTime(0.3);
    EXPECT_FALSE(animation.IsPlaying());
    harness.AdvanceTime(0.4);
    EXPECT_TRUE(animation.IsPlaying());
    tier.StopAnimation();
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(VisualHelpers, ParticleTrackOfTheKitDrivesTheSystemThroughTheEngineTrack) {
    Engine::SceneObject& object = Object("Sparks");
    Engine::ParticleSettings settings;
    settings.PlayOnAwake = true;
    auto& system = object.AddComponent<Engine::ParticleSystem>(settings);
    // PlayOnAwake may already have started the system, so it is stopped here; any playing seen
    // later must come from the track.
    system.Stop();
    const auto track = MakeParticleControlTrack("Sparks", {{{0.5, 1.0}, true}}, false);
    auto& director = object.AddComponent<Engine::PlayableDirector>();
    // The binding tells the track which system to drive and is in place before the timeline
    // starts.
    director.SetBinding(*track, system);
    director.Play(std::make_shared<const Engine::TimelineAsset>(
        "Show", std::vector<std::shared_ptr<const Engine::TimelineTrack>>{track}, 2.0));
    // The clip begins at 0.5. The checks fall at 0.2, before it, at 0.7, inside it, and at 1.6,
    // after its end.
    harness.AdvanceTime(0.2);
    EXPECT_FALSE(system.IsPlaying());
    harness.AdvanceTime(0.5);
    EXPECT_TRUE(system.IsPlaying());
    harness.AdvanceTime(0.9);
    EXPECT_FALSE(system.IsPlaying());  // past the clip: not left active
}

}  // namespace
}  // namespace Tavlin::Utils
