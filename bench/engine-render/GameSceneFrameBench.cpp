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
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/DogsPopupBehaviour.h"
#include "presentation/screens/OffersPopupBehaviour.h"
#include "scenes/GameScenes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

enum class Popup { Dogs, Shop };

// Steps until "GameScene" is up with its popup stack; false when the boot does not get there.
bool BootGame(Engine::TestHarness& harness) {
    harness.Scenes().LoadSceneAsync(Tavlin::GameScenes::AppScene);
    for (int frame = 0; frame < 120; ++frame) {
        if (harness.Scenes().GetActiveScene().Name == Tavlin::GameScenes::GameScene &&
            Tavlin::PopupsBehaviour::Singleton.IsAlive() &&
            Tavlin::BaseBehaviour::StaticPresentationContext != nullptr)
            return true;
        harness.Step();
    }
    return false;
}

void OpenPopup(Popup popup) {
    Tavlin::PopupsBehaviour& stack = *Tavlin::PopupsBehaviour::Singleton.Get();
    if (popup == Popup::Dogs) {
        stack.ShowPopup(*stack.DogsPopup, true).SetDataFromHUD(0);
    } else {
        stack.ShowPopup(*stack.OffersPopup, true);
    }
}

// redraw: every measured frame is drawn (as when anything on screen changes), not only changed ones.
void RunGameFrames(benchmark::State& state, bool offscreen, Popup popup, bool redraw = false) {
    Engine::LogSink::SetEchoToStdErr(false);
    Engine::TestHarness harness;
    std::unique_ptr<Engine::Renderer> renderer;
    if (offscreen) {
        renderer = std::make_unique<Engine::OffscreenRenderer>(Engine::PixelSize{1080, 1920});
    } else {
        renderer = std::make_unique<Engine::NullRenderer>(Engine::PixelSize{1080, 1920});
    }
    Engine::DisplaySystem& display =
        Engine::DisplaySystem::Install(harness.GetWorld(), std::move(renderer), false);
    Tavlin::GameScenes::Register(harness.GetWorld());
    Engine::PlatformServiceSettings services;
    services.Ads = Engine::AdsMode::Instant;
    Engine::PlatformServices::Install(harness.GetWorld(), services);
    if (!BootGame(harness)) {
        state.SkipWithError("the game did not reach GameScene");
        return;
    }
    Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
    harness.AdvanceTime(1.0);
    OpenPopup(popup);
    // The popup's opening tween, then rasters, text textures and layouts warmed.
    harness.AdvanceTime(2.0);

    TavlinBench::MeasureFrames(state, harness, display, [&] {
        if (redraw)
            harness.GetWorld().MarkChanged(Engine::WorldChange::Visual);
    });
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
// The idle Shop draws nothing: measured as drawn every frame, so that the frame's drawing walk counts.
void BM_GameShopPopupRedraw_Null(benchmark::State& state) {
    RunGameFrames(state, false, Popup::Shop, true);
}

BENCHMARK(BM_GameDogsPopupFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameShopPopupFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameShopPopupRedraw_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDogsPopupUpdate_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameShopPopupRedraw_Null)->Unit(benchmark::kMicrosecond);

}  // namespace
