/*
 * Plays the gallery scene in a headless world and checks its sounds, popup card, rocket, exhaust
 * and sparkles. Input enters through the driver, which finds buttons by their label and tables by
 * their scene object, and which advances frames with the fixture's own harness. Results are read
 * from the audio recorder, from the rectangles the last frame filled, or from the components
 * themselves. Many checks depend on how far an animation has run, so the AdvanceTime calls between
 * taps are part of each scenario.
 */
#include "RecordingRenderer.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/TestHarness.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Slider.h"
#include "engine/world/Camera.h"
#include "scenes/gallery/GalleryPopupCard.h"
#include "scenes/gallery/GalleryScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavlin {
namespace {

constexpr const char* CardPath = "/Gallery Canvas/Safe Area/Popup Card";

// The gallery in a headless world whose sound goes to the recording backend.
class GalleryFeatures : public testing::Test {
protected:
    // Audio and display are installed before the scene loads, so the music that starts with the
    // scene is already recorded and its first frames already reach the recording renderer.
    GalleryFeatures()
        : audio(Engine::AudioSystem::Install(harness.GetWorld(), true)),
          display(Engine::DisplaySystem::Install(harness.GetWorld(),
                                                 std::make_unique<TavlinTest::RecordingRenderer>(), false)),
          driver(harness.GetWorld(), display, [this] { harness.Step(); }) {
        GalleryScene::Register(harness.Scenes());
        harness.LoadScene(GalleryScene::Name);
        harness.Step(3);
    }

    // Needs the recording backend that the constructor asks for; the sound test asserts that it
    // exists before reading from it.
    Engine::NullAudioBackend& Recorder() { return *audio.Recorder(); }
    // The clips of the recorded plays of one kind, oldest first.
    std::vector<std::string> Played(Engine::AudioEventKind kind) {
        std::vector<std::string> clips;
        for (const Engine::AudioEvent& event : Recorder().Events()) {
            if (event.Kind == kind) {
                clips.push_back(event.Clip);
            }
        }
        return clips;
    }
    GalleryPopupCard& Card() { return *harness.Get(CardPath).GetComponent<GalleryPopupCard>(); }
    std::string CardState() {
        return harness.Get(CardPath).GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().Name;
    }
    float CardAlpha() { return harness.Get(CardPath).GetComponent<Engine::AlphaGroup>()->Alpha; }
    TavlinTest::RecordingRenderer& Screen() {
        // The cast is unchecked and holds because the constructor installs a RecordingRenderer;
        // installing another kind there means changing this too.
        return static_cast<TavlinTest::RecordingRenderer&>(display.GetRenderer());
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // three below are built from this harness's world.
    Engine::TestHarness harness;
    Engine::AudioSystem& audio;
    Engine::DisplaySystem& display;
    Engine::InputDriver driver;
};

TEST_F(GalleryFeatures, ButtonsPlayTheirSoundsOverTheLoopingMusic) {
    ASSERT_NE(audio.Recorder(), nullptr);
    // The music started with the scene, looping, at the volume the slider shows.
    const auto music =
        std::find_if(Recorder().Events().begin(), Recorder().Events().end(),
                     [](const Engine::AudioEvent& e) { return e.Kind == Engine::AudioEventKind::Play; });
    ASSERT_NE(music, Recorder().Events().end());
    EXPECT_EQ(music->Clip, "BackgroundLoop");
    EXPECT_TRUE(music->Loop);
    EXPECT_NEAR(music->Value, 0.6f, 1e-4f);

    // Drops what loading the scene recorded, so the list below holds the taps' sounds alone. Five
    // taps give four clips: two barks that differ, nothing from the locked button, then the close
    // and the open sound.
    Recorder().ClearEvents();
    ASSERT_TRUE(driver.TapUi("Tap me"));
    ASSERT_TRUE(driver.TapUi("Tap me"));
    ASSERT_TRUE(driver.TapUi("Locked"));  // not interactable: no sound
    ASSERT_TRUE(driver.TapUi("OK"));
    // Gives the card time to finish closing before it is asked to open again.
    harness.AdvanceTime(0.5);
    ASSERT_TRUE(driver.TapUi("Show card"));
    EXPECT_EQ(Played(Engine::AudioEventKind::PlayOneShot),
              (std::vector<std::string>{"DogBark1", "DogBark2", "UI_close", "UI_open"}));
    // The one-shots play over the music and must not have stopped it.
    EXPECT_TRUE(harness.FindComponent<Engine::AudioSource>("/Gallery Audio/Music")->IsPlaying());

    harness.Get("/Gallery Canvas/Safe Area/Card/Volume Slider")
        .GetComponent<Engine::Slider>()
        ->SetValue(0.25f);
    // Read with no step in between: the slider has to reach the music source within SetValue
    // itself.
    EXPECT_FLOAT_EQ(harness.FindComponent<Engine::AudioSource>("/Gallery Audio/Music")->Volume(), 0.25f);
}

TEST_F(GalleryFeatures, CardOpensClosesAndHidesThroughItsStateMachine) {
    // It popped in when the gallery opened and rests in "Opened" at full alpha and size.
    harness.AdvanceTime(0.5);
    EXPECT_TRUE(Card().IsOpen());
    EXPECT_EQ(CardState(), "Opened");
    EXPECT_FLOAT_EQ(CardAlpha(), 1.0f);
    EXPECT_NEAR(harness.Get(CardPath).GetTransform().LocalScale().X, 1.0f, 1e-4f);

    ASSERT_TRUE(driver.TapUi("OK"));
    // The tap alone has brought the card into its closing clip, and half a second more takes it
    // through to hidden.
    EXPECT_EQ(CardState(), "PopupClose");
    EXPECT_LT(CardAlpha(), 1.0f) << "the close clip fades the card's alpha group";
    harness.AdvanceTime(0.5);
    EXPECT_FALSE(harness.Get(CardPath).ActiveSelf()) << "the card hides once it reaches Close";
    EXPECT_FALSE(Card().IsOpen());
    // The button belongs to the hidden card, so the driver must not find it any more.
    EXPECT_EQ(driver.LocateUi("OK"), std::nullopt);

    ASSERT_TRUE(driver.TapUi("Show card"));
    EXPECT_TRUE(harness.Get(CardPath).ActiveSelf());
    EXPECT_EQ(CardState(), "PopupOpen");
    EXPECT_LT(CardAlpha(), 1.0f);
    harness.AdvanceTime(0.5);
    EXPECT_TRUE(Card().IsOpen());
    EXPECT_FLOAT_EQ(CardAlpha(), 1.0f);
}

TEST_F(GalleryFeatures, RocketBobsOnAnEndlessYoyo) {
    Engine::Transform& rocket = harness.Get("/Laboratory/Rocket").GetTransform();
    // Both extremes start at the present height, so the range is right wherever in its swing the
    // rocket happens to be.
    float low = rocket.LocalPosition().Y;
    float high = low;
    for (int i = 0; i < 60 * 7; ++i) {  // more than two full swings
        harness.Step();
        low = std::min(low, rocket.LocalPosition().Y);
        high = std::max(high, rocket.LocalPosition().Y);
    }
    // The height is sampled once a step and a turning point can fall between two steps, hence the
    // tolerance on the travel.
    EXPECT_NEAR(high - low, 0.45f, 0.02f);
    EXPECT_NEAR(rocket.LocalPosition().X, 11.5f, 1e-4f) << "only its height moves";
}

TEST_F(GalleryFeatures, ExhaustIsDrawnAtTheNozzleInsideTheLaboratoryBand) {
    auto* exhaust = harness.FindComponent<Engine::ParticleSystem>("/Laboratory/Rocket/Exhaust");
    ASSERT_NE(exhaust, nullptr);
    EXPECT_TRUE(exhaust->IsEmitting());
    EXPECT_GT(exhaust->ParticleCount(), 10);

    // The camera draws into a band of the screen; the particles must land where the rocket is drawn.
    Engine::Camera* camera = Engine::FindMainCamera(harness.GetWorld());
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 nozzle = camera->WorldToScreenPoint(exhaust->GetTransform().Position());
    const Engine::Rect band = camera->PixelRect();
    // Screen points count up from the bottom and fills count down from the top. A nozzle at Y 1300
    // on the 1920-pixel screen is therefore 620 pixels below the top edge.
    const float nozzleTop = 1920.0f - nozzle.Y;  // top-left pixels, as the renderer draws
    int nearNozzle = 0;
    for (const auto& fill : Screen().Fills()) {
        const float x = fill.Rect.X + fill.Rect.Width / 2;
        const float y = fill.Rect.Y + fill.Rect.Height / 2;
        // Picks out likely particles by size and place: narrower than 40 pixels, within 60 to
        // either side of the nozzle, and from 30 above it to 160 below. With the nozzle at 620
        // that accepts centres between 590 and 780.
        if (fill.Rect.Width < 40 && std::abs(x - nozzle.X) < 60 && y > nozzleTop - 30 &&
            y < nozzleTop + 160) {
            ++nearNozzle;
            // The band is measured from the bottom like the nozzle, so the fill's centre is
            // flipped back before the comparison.
            EXPECT_GE(1920.0f - y, band.Y);
            EXPECT_LE(1920.0f - y, band.Y + band.Height);
        }
    }
    EXPECT_GT(nearNozzle, 10);
}

TEST_F(GalleryFeatures, TappedTableBurstsIntoSparkles) {
    auto* sparkles = harness.FindComponent<Engine::ParticleSystem>("/Laboratory/Table History/Sparkles");
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->ParticleCount(), 0) << "they wait for a tap";
    ASSERT_TRUE(driver.TapWorld(harness.Get("/Laboratory/Table History")));
    EXPECT_GT(sparkles->ParticleCount(), 20);
    harness.AdvanceTime(1.5);
    EXPECT_EQ(sparkles->ParticleCount(), 0) << "one burst, then gone";
    // The first burst has died out by now, so the particles counted next can only come from this
    // second tap.
    ASSERT_TRUE(driver.TapWorld(harness.Get("/Laboratory/Table History")));
    EXPECT_GT(sparkles->ParticleCount(), 20) << "every tap bursts again";
}

}  // namespace
}  // namespace Tavlin
