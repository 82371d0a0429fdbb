#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/TestHarness.h"
#include "model/GameModelContext.h"
#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"
#include "scenes/GameScenes.h"
#include "support/LogCapture.h"

namespace TavlinTest {

// A headless engine with the game's scenes registered and a display (for keys and taps), booted from
// "AppScene" as the game binary does. The log is captured from the start. The platform services are
// installed as the binary does from its flags: by default a development ad service (every video
// rewards at once) and the normal local store; UseServices picks others before the boot.
class GameBoot {
public:
    static Engine::PlatformServiceSettings DefaultServices() {
        Engine::PlatformServiceSettings settings;
        settings.Ads = Engine::AdsMode::Instant;
        settings.Store = Engine::StoreMode::Normal;
        return settings;
    }

    // With drawn set the frames are drawn offscreen, for screenshots; size is the screen in pixels.
    explicit GameBoot(std::filesystem::path dataDirectory = {}, bool drawn = false,
                      const Engine::PlatformServiceSettings& services = DefaultServices(),
                      Engine::PixelSize size = Engine::PixelSize{1080, 1920})
        : Harness(std::move(dataDirectory)) {
        std::unique_ptr<Engine::Renderer> renderer;
        if (drawn)
            renderer = std::make_unique<Engine::OffscreenRenderer>(size);
        else
            renderer = std::make_unique<Engine::NullRenderer>(size);
        Display = &Engine::DisplaySystem::Install(Harness.GetWorld(), std::move(renderer), false);
        Tavlin::GameScenes::Register(Harness.GetWorld());
        UseServices(services);
    }

    // Replaces the platform services; only before "AppScene" is loaded (the game holds them from then).
    void UseServices(const Engine::PlatformServiceSettings& settings) {
        Services = Engine::PlatformServices::Install(Harness.GetWorld(), settings);
    }

    // One session on the data folder that skips the tutorial, so that the next boot there starts a player
    // past it. Whether the game booted.
    static bool LeavePlayerPastTheTutorial(const std::filesystem::path& dataDirectory) {
        GameBoot game(dataDirectory);
        if (!game.Boot())
            return false;
        Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->DevCommandSkipTutorial();
        game.Harness.Step(3);
        return true;
    }

    // Loads "AppScene" and steps until the start-up flow has reached its last state (or frames run out).
    // Returns whether it got there.
    bool Boot(int maxFrames = 30) {
        const int before = Count("StateGameSceneLoaded");
        Harness.Scenes().LoadSceneAsync("AppScene");
        return StepUntil([&] { return Count("StateGameSceneLoaded") > before; }, maxFrames);
    }

    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 30) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            Harness.Step();
        }
        return condition();
    }

    // Screenshots "<folder>/<name>_<width>x<height>.png" at phone size and in a 16:9 window (a drawn
    // boot only), each after the layout has settled; the screen is phone-sized again afterwards.
    // Whether every one was written.
    bool ScreenshotAtBothSizes(const std::filesystem::path& folder, const std::string& name) {
        std::filesystem::create_directories(folder);
        auto& renderer = static_cast<Engine::OffscreenRenderer&>(Display->GetRenderer());
        bool written = true;
        for (const Engine::PixelSize size : {Engine::PixelSize{1080, 1920}, Engine::PixelSize{1280, 720}}) {
            renderer.Resize(size);
            Harness.AdvanceTime(0.6);
            const std::string file =
                name + "_" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
            const Engine::Result<void> shot = Harness.Screenshot(folder / file);
            EXPECT_TRUE(shot.Ok()) << shot.Error();
            written = written && shot.Ok();
        }
        renderer.Resize({1080, 1920});
        return written;
    }

    // Plain log lines, in order.
    std::vector<std::string> LogLines() const { return Log.OfKind(Engine::LogKind::Log); }
    int Count(const std::string& line) const {
        const auto lines = LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool Logged(Engine::LogKind kind, const std::string& part) const {
        for (const std::string& message : Log.OfKind(kind)) {
            if (message.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    LogCapture Log;
    Engine::TestHarness Harness;
    Engine::DisplaySystem* Display = nullptr;
    Engine::PlatformServices Services;
};

}  // namespace TavlinTest
