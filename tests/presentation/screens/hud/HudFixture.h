/*
 * Boots the game before each HUD test and gives the test body short routes into it. The accessors
 * start from the static presentation context and lead to the model and the player, while lookups
 * by scene path go through the harness of the booted game. They hold no copies, so a test reads
 * the current state at each call. A derived fixture that overrides SetUp has to run this one
 * first, since the context is dereferenced without a check.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "support/GameBoot.h"

namespace TavlinTest {

// The real game booted headless, with short names for the HUD's objects and the model behind it.
class HudGame : public ::testing::Test {
protected:
    // The folder prefixes end in a slash because Path joins its two parts as they are.
    static constexpr std::string_view Top = "/ManagementCanvas/SafeArea/MainRoom/TopPanel/";
    static constexpr std::string_view Bottom = "/ManagementCanvas/SafeArea/MainRoom/BottomPanel/Buttons/";
    static constexpr std::string_view Popups = "/PopupCanvas/Popups/";

    explicit HudGame(bool drawn = false, Engine::PixelSize size = Engine::PixelSize{1080, 1920})
        : game({}, drawn, GameBoot::DefaultServices(), size) {}

    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        game.Harness.Step(2);
        // A fatal failure here keeps the test body from running, so the accessors below can rely
        // on the pointer.
        ASSERT_NE(Tavlin::BaseBehaviour::StaticPresentationContext, nullptr);
    }

    Tavlin::PresentationContext& Context() { return *Tavlin::BaseBehaviour::StaticPresentationContext; }
    Tavlin::GameModelContext& ModelContext() { return *Context().GameModel; }
    Tavlin::PlayerModel& Model() { return ModelContext().GetPlayerModel(); }
    Tavlin::PlayerData& Player() { return Model().GetPlayer(); }
    Tavlin::PopupsBehaviour& Stack() { return *Tavlin::PopupsBehaviour::Singleton.Get(); }
    Tavlin::BasePopupBehaviour* TopPopup() {
        const auto popups = Stack().CurrentPopups();
        return popups.empty() ? nullptr : popups.back();
    }

    Engine::SceneObject& Object(std::string_view path) { return game.Harness.Get(path); }
    template <typename T>
    T& Component(std::string_view path) {
        T* found = game.Harness.FindComponent<T>(path);
        // Throws because ASSERT macros need a function returning void; GoogleTest reports the
        // exception as a failure.
        if (found == nullptr)
            throw std::runtime_error("no such component at " + std::string(path));
        return *found;
    }
    std::string Text(std::string_view path) { return Component<Engine::TextLabel>(path).Text(); }
    bool Shown(std::string_view path) {
        Engine::SceneObject* object = game.Harness.Find(path);
        // A path that finds nothing counts as not shown, where Component would throw.
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string Path(std::string_view folder, std::string_view rest) {
        return std::string(folder) + std::string(rest);
    }

    // A player who has played the tutorial through.
    void FinishTutorial() {
        ModelContext().DevCommandSkipTutorial();
        game.Harness.Step();
    }
    // Lets popups and tweens settle.
    void Settle(double seconds = 0.6) { game.Harness.AdvanceTime(seconds); }

    GameBoot game;
};

}  // namespace TavlinTest
