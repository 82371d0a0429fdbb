// One frame of the real game with a popup open over the laboratory, against the empty frames of the
// gallery benchmark beside it (the floors): the game booted headless from a fresh data folder, the
// tutorial skipped, the Dogs popup or the Shop opened and left to settle. With the null renderer the
// frame is update and layout alone; with the offscreen renderer every pixel is drawn when something
// changed (the Shop is also measured drawn every frame, the cost of any change on it; with the null renderer
// it is measured drawn every frame only, as an idle Shop draws nothing). Counters: heap
// allocations and draw calls per frame, and the share of frames drawn (0 when nothing on screen moves).
// Goals: null-renderer frame <= 60 us with 0 allocations; offscreen frame <= 5 ms at 1080x1920.

#include "FrameMeasure.h"
#include "engine/base/LogSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "model/GameModelContext.h"
#include "model/ItemType.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/DogsPopupBehaviour.h"
#include "presentation/screens/hud/RewardFlightsBehaviour.h"
#include "presentation/screens/items/ItemsPopupBehaviour.h"
#include "presentation/screens/shop/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"
#include "support/GameIsUp.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class Popup { None, Dogs, Shop };

// Steps until "GameScene" is up with its popup stack; false when the boot does not get there.
bool BootGame(Engine::TestHarness& harness) {
    harness.Scenes().LoadSceneAsync(Tavlin::GameScenes::AppScene);
    for (int frame = 0; frame < 120; ++frame) {
        if (TavlinTest::GameIsUp(harness.GetWorld()))
            return true;
        harness.Step();
    }
    return false;
}

void OpenPopup(Popup popup) {
    Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
    if (popup == Popup::None)
        return;
    if (popup == Popup::Dogs) {
        stack.ShowPopup(*stack.DogsPopup, true).SetDataFromHUD(0);
    } else {
        stack.ShowPopup(*stack.OffersPopup, true);
    }
}

// The game on the renderer with instant videos, booted to GameScene; null when it did not get there.
Engine::DisplaySystem* BootGameOn(Engine::TestHarness& harness, std::unique_ptr<Engine::Renderer> renderer) {
    Engine::DisplaySystem& display =
        Engine::DisplaySystem::Install(harness.GetWorld(), std::move(renderer), false);
    Tavlin::GameScenes::Register(harness.GetWorld());
    Engine::PlatformServiceSettings services;
    services.Ads = Engine::AdsMode::Instant;
    Engine::PlatformServices::Install(harness.GetWorld(), services);
    return BootGame(harness) ? &display : nullptr;
}

// redraw: every measured frame is drawn (as when anything on screen changes), not only changed ones.
void RunGameFrames(benchmark::State& state, bool offscreen, Popup popup, bool redraw = false,
                   bool redrawLayout = false) {
    Engine::LogSink::SetEchoToStdErr(false);
    Engine::TestHarness harness;
    std::unique_ptr<Engine::Renderer> renderer;
    if (offscreen) {
        renderer = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
    } else {
        renderer = std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920});
    }
    Engine::DisplaySystem* booted = BootGameOn(harness, std::move(renderer));
    if (booted == nullptr) {
        state.SkipWithError("the game did not reach GameScene");
        return;
    }
    Engine::DisplaySystem& display = *booted;
    Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
    harness.AdvanceTime(1.0);
    OpenPopup(popup);
    // The popup's opening tween, then rasters, text textures and layouts warmed.
    harness.AdvanceTime(2.0);

    TavlinBench::MeasureFrames(state, harness, display, [&] {
        if (redraw)
            harness.GetWorld().MarkChanged(redrawLayout ? Engine::WorldChange::Layout
                                                        : Engine::WorldChange::Visual);
    });
}

// The feedback's own frames with the null renderer: a claim's coins flying home (and the counter counting
// up) over the items popup, and the items popup opening. Each starts again once it has ended; only its
// running frames are measured. Goals as above: <= 60 us, 0 allocations per frame.
enum class Feedback { ClaimFlight, PopupOpening };

void RunFeedbackFrames(benchmark::State& state, Feedback feedback) {
    Engine::LogSink::SetEchoToStdErr(false);
    Engine::TestHarness harness;
    Engine::DisplaySystem* booted =
        BootGameOn(harness, std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920}));
    if (booted == nullptr) {
        state.SkipWithError("the game did not reach GameScene");
        return;
    }
    Engine::DisplaySystem& display = *booted;
    Tavlin::PresentationContext& context = *Tavlin::BaseBehaviour::StaticPresentationContext;
    context.GameModel->DevCommandSkipTutorial();
    harness.AdvanceTime(1.0);
    Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
    Tavlin::PlayerModel& model = context.GameModel->GetPlayerModel();
    model.AddItem(Tavlin::ItemType::Gems, 1000000);
    model.CommandSetEntityForTable(1, model.GetPlayer().SessionData.EntityInstances.front());
    stack.ShowPopup(*stack.ItemsPopup, true);
    harness.AdvanceTime(2.0);
    auto* flights = harness.FindComponent<Tavlin::RewardFlightsBehaviour>("/PopupCanvas/RewardFlights");
    if (flights == nullptr) {
        state.SkipWithError("no reward flights");
        return;
    }
    if (feedback == Feedback::ClaimFlight) {
        TavlinBench::MeasureAnimationFrames(
            state, harness, display, [&] { return flights->IsFlying(); },
            [&] {
                model.CommandStartTableProduction(1);
                model.CommandSpeedupTable(1, true);
                model.CommandClaimProduction(1);
            });
    } else {
        Tavlin::ItemsPopupBehaviour& items = *stack.ItemsPopup;
        TavlinBench::MeasureAnimationFrames(
            state, harness, display, [&] { return items.IsOpening(); },
            [&] {
                items.HideAtOnceNext();
                stack.HidePopup(items);
                stack.ShowPopup(items, true);
            });
    }
}

void BM_GameClaimFlightFrame_Null(benchmark::State& state) {
    RunFeedbackFrames(state, Feedback::ClaimFlight);
}
void BM_GamePopupOpeningFrame_Null(benchmark::State& state) {
    RunFeedbackFrames(state, Feedback::PopupOpening);
}

void BM_GameDogsPopupFrame_Offscreen(benchmark::State& state) {
    RunGameFrames(state, true, Popup::Dogs);
}
void BM_GameShopPopupFrame_Offscreen(benchmark::State& state) {
    RunGameFrames(state, true, Popup::Shop);
}
void BM_GameShopPopupRedraw_Offscreen(benchmark::State& state) {
    RunGameFrames(state, true, Popup::Shop, true);
}
void BM_GameDogsPopupUpdate_Null(benchmark::State& state) {
    RunGameFrames(state, false, Popup::Dogs);
}
// The laboratory without a popup: its fans turn, so every frame is drawn.
void BM_GameLaboratoryFrame_Null(benchmark::State& state) {
    RunGameFrames(state, false, Popup::None);
}
// The idle Shop draws nothing: measured as drawn every frame, so that the frame's drawing walk counts.
void BM_GameShopPopupRedraw_Null(benchmark::State& state) {
    RunGameFrames(state, false, Popup::Shop, true);
}
// Drawn and laid out again every frame.
void BM_GameShopPopupRelayout_Null(benchmark::State& state) {
    RunGameFrames(state, false, Popup::Shop, true, true);
}

BENCHMARK(BM_GameDogsPopupFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameShopPopupFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameShopPopupRedraw_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLaboratoryFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDogsPopupUpdate_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameShopPopupRedraw_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameShopPopupRelayout_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameClaimFlightFrame_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePopupOpeningFrame_Null)->Unit(benchmark::kMicrosecond);

}  // namespace
