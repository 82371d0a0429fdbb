#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"
#include "support/GameBoot.h"
#include "support/TemporaryFolder.h"
#include "support/TextFitCheck.h"

namespace {

using Tavlin::PlayerModel;
using Tavlin::TutorialDogPopupBehaviour;

constexpr std::string_view PopupPath = "/PopupCanvas/TutorialDogPopup";
constexpr std::string_view ColumnPath = "/PopupCanvas/TutorialDogPopup/Popup/Column";
constexpr std::string_view HudTopPath = "/ManagementCanvas/SafeArea/MainRoom/TopPanel";
constexpr std::string_view HudBottomPath = "/ManagementCanvas/SafeArea/MainRoom/BottomPanel";

struct Shape {
    const char* Name;
    Engine::PixelSize Size;
};

const std::filesystem::path ScreenshotFolder =
    std::filesystem::path(TAVLIN_SCREENSHOT_DIR) / "tutorial-story";

// Pixel rectangles overlap when they share more than a pixel's sliver.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float Sliver = 1.0f;
    return a.X + Sliver < b.X + b.Width && b.X + Sliver < a.X + a.Width && a.Y + Sliver < b.Y + b.Height &&
           b.Y + Sliver < a.Y + a.Height;
}

std::string Describe(const Engine::Rect& rect) {
    return "(" + std::to_string(static_cast<int>(rect.X)) + ", " + std::to_string(static_cast<int>(rect.Y)) +
           ", " + std::to_string(static_cast<int>(rect.Width)) + " x " +
           std::to_string(static_cast<int>(rect.Height)) + ")";
}

// The story popup of a new player's game, drawn at one screen shape.
class StoryAtShape {
public:
    StoryAtShape(const std::filesystem::path& data, const Shape& shape)
        : _shape(shape), _game(data, true, TavlinTest::GameBoot::DefaultServices(), shape.Size) {}

    bool Boot() {
        if (!_game.Boot())
            return false;
        _popup = _game.Harness.FindComponent<TutorialDogPopupBehaviour>(PopupPath);
        _game.Harness.Step();
        return _popup != nullptr;
    }
    TavlinTest::GameBoot& Game() { return _game; }
    TutorialDogPopupBehaviour& Popup() { return *_popup; }
    PlayerModel& Model() {
        return Tavlin::BaseBehaviour::StaticPresentationContext->GameModel->GetPlayerModel();
    }

    const Engine::UiElement* Element(std::string_view path) {
        Engine::SceneObject* object = _game.Harness.Find(path);
        if (object == nullptr || !object->ActiveInHierarchy())
            return nullptr;
        return _game.Display->Ui().FindElement(*object);
    }
    const Engine::UiElement* Element(const Engine::SceneObject* object) {
        if (object == nullptr || !object->ActiveInHierarchy())
            return nullptr;
        return _game.Display->Ui().FindElement(*object);
    }

    void Screenshot(const std::string& name) {
        std::filesystem::create_directories(ScreenshotFolder);
        const std::string file = std::string("story-") + _shape.Name + "-" + name + ".png";
        const Engine::Result<void> shot = _game.Display->SaveScreenshot(ScreenshotFolder / file);
        EXPECT_TRUE(shot.Ok()) << file << ": " << shot.Error();
        _game.Harness.Step();
    }

    // The HUD's two bars and everything shown on or around them (the round buttons hang below the
    // top bar).
    std::vector<std::pair<std::string, Engine::Rect>> HudParts() {
        std::vector<std::pair<std::string, Engine::Rect>> parts;
        for (const std::string_view bar : {HudTopPath, HudBottomPath}) {
            const Engine::SceneObject* root = _game.Harness.Find(bar);
            if (root == nullptr)
                continue;
            for (const Engine::UiElement& element : _game.Display->Ui().Elements()) {
                const Engine::SceneObject* object = element.Object.Get();
                if (object == nullptr || !object->ActiveInHierarchy() || element.Alpha <= 0.01f ||
                    element.PixelRect.Width <= 0 || element.PixelRect.Height <= 0)
                    continue;
                if (const Engine::Graphic* graphic = object->GetComponent<Engine::Graphic>();
                    graphic != nullptr && graphic->GetColor().A <= 0.01f)
                    continue;
                for (const Engine::SceneObject* up = object; up != nullptr; up = up->Parent()) {
                    if (up == root) {
                        parts.emplace_back(object->Name(), element.PixelRect);
                        break;
                    }
                }
            }
        }
        return parts;
    }

    // What a player would call wrong with the scene on screen now: parts on top of each other, parts
    // off screen or over the HUD's bars, a bubble stretched across a wide window, text out of its box.
    std::vector<std::string> LayoutFaults() {
        Engine::UiSystem& ui = _game.Display->Ui();
        ui.SetScreenSize(_shape.Size);
        ui.UpdateLayout();
        std::vector<std::string> faults = TavlinTest::TextFitCheck::Faults(*_game.Display);
        const Engine::Rect screen{0, 0, static_cast<float>(_shape.Size.Width),
                                  static_cast<float>(_shape.Size.Height)};

        struct Part {
            std::string Name;
            Engine::Rect Box;
        };
        std::vector<Part> parts;
        auto add = [&](std::string name, const Engine::UiElement* element) {
            if (element != nullptr)
                parts.push_back({std::move(name), element->PixelRect});
        };
        const std::string column(ColumnPath);
        add("title", Element(column + "/Title"));
        add("tap hint", Element(column + "/TapHint"));
        add("narrator panel", Element(_popup->TextInfo.Get()));
        for (const Engine::SceneObject* container :
             {_popup->Dog1Container.Get(), _popup->Dog2Container.Get()}) {
            if (container == nullptr || !container->ActiveInHierarchy())
                continue;
            add(container->Name() + " dog", Element(container->Find("DogView")));
            if (const Engine::UiElement* bubble = Element(container->Find("SpeechBubble"))) {
                // The tail (the sprite's lower fifth) points at the dog; the body must stay clear of it.
                Engine::Rect body = bubble->PixelRect;
                body.Y += body.Height * 0.2f;
                body.Height *= 0.8f;
                parts.push_back({container->Name() + " bubble", body});
                if (bubble->PixelRect.Width > std::max(1000.0f, screen.Width * 0.5f) + 1.0f)
                    faults.push_back("the bubble is " + std::to_string(bubble->PixelRect.Width) +
                                     " px wide on a screen of " + std::to_string(screen.Width));
            }
        }
        for (std::size_t a = 0; a < parts.size(); ++a) {
            const Engine::Rect& box = parts[a].Box;
            if (box.X < -1 || box.Y < -1 || box.X + box.Width > screen.Width + 1 ||
                box.Y + box.Height > screen.Height + 1)
                faults.push_back(parts[a].Name + " " + Describe(box) + " runs off the screen");
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                if (Overlap(box, parts[b].Box))
                    faults.push_back(parts[a].Name + " " + Describe(box) + " overlaps " + parts[b].Name +
                                     " " + Describe(parts[b].Box));
            }
            // The HUD's bars and buttons stay readable: nothing of the story lies on them.
            for (const auto& [hudName, hudBox] : HudParts()) {
                if (Overlap(box, hudBox))
                    faults.push_back(parts[a].Name + " " + Describe(box) + " lies on the HUD's " + hudName +
                                     " " + Describe(hudBox));
            }
        }
        // The backdrop darkens the whole screen, the HUD included.
        if (const Engine::UiElement* backdrop =
                Element(_popup->BlackBackground.Get() != nullptr ? &_popup->BlackBackground->GetSceneObject()
                                                                 : nullptr)) {
            const Engine::Rect& box = backdrop->PixelRect;
            if (box.X > 0.5f || box.Y > 0.5f || box.Width < screen.Width - 0.5f ||
                box.Height < screen.Height - 0.5f)
                faults.push_back("the backdrop " + Describe(box) + " leaves part of the screen uncovered");
            const Engine::UiElement* hud = Element(HudBottomPath);
            const Engine::Canvas* popupCanvas = backdrop->OwnerCanvas.Get();
            const Engine::Canvas* hudCanvas = hud != nullptr ? hud->OwnerCanvas.Get() : nullptr;
            if (popupCanvas == nullptr || hudCanvas == nullptr ||
                popupCanvas->SortOrder <= hudCanvas->SortOrder)
                faults.push_back("the backdrop is not drawn over the HUD");
        } else {
            faults.push_back("no backdrop");
        }
        return faults;
    }

    // Plays the scene of the step to its end, checking and photographing every line; the last tap
    // finishes the scene.
    void PlayScene(std::string_view step, const std::string& shortName) {
        SCOPED_TRACE(std::string(step));
        Model().CommandTutorialStepActivate(std::string(step));
        _game.Harness.Step(2);
        int line = 1;
        while (true) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(_popup->IsShown());
            ASSERT_TRUE(_popup->CurrentText().has_value());
            for (const std::string& fault : LayoutFaults())
                ADD_FAILURE() << fault;
            Screenshot(shortName + "-" + std::to_string(line));
            const bool last = _popup->WaitingLines() == 0;
            _game.Harness.AdvanceTime(TutorialDogPopupBehaviour::ClickGuardSeconds + 0.1);
            const Engine::TapResult tap =
                _game.Harness.TapPath(std::string(PopupPath) + "/Popup/BlackBackground");
            ASSERT_TRUE(tap.Ok()) << tap.Error();
            _game.Harness.Step();
            if (last)
                break;
            ++line;
        }
    }

private:
    Shape _shape;
    TavlinTest::GameBoot _game;
    TutorialDogPopupBehaviour* _popup = nullptr;
};

// Plays every line of the four story scenes at a shape, checking and photographing each.
void PlayTheStoryAt(const Shape& shape) {
    SCOPED_TRACE(shape.Name);
    TavlinTest::TemporaryFolder folder;
    StoryAtShape story(folder.Path(), shape);
    ASSERT_TRUE(story.Boot());
    // The opening as it first appears, over what is left of the loading screen, then once the
    // laboratory shows.
    story.Screenshot("intro-opening");
    story.Game().Harness.RunFor(1.5);
    ASSERT_EQ(story.Model().GetCurrentTutorialStep().value_or(""), PlayerModel::TutorialStepIntro);
    ASSERT_NE(story.Element(std::string(ColumnPath) + "/Title"), nullptr) << "the opening shows its title";
    // The intro is already playing: its first line's checks, then the scene through its taps.
    for (const std::string& fault : story.LayoutFaults())
        ADD_FAILURE() << fault;
    story.PlayScene(PlayerModel::TutorialStepIntro, "1-intro");
    story.PlayScene(PlayerModel::TutorialStepProductionFinished, "2-narrator");
    EXPECT_EQ(story.Element(std::string(ColumnPath) + "/Title"), nullptr) << "only the opening has a title";
    story.PlayScene(PlayerModel::TutorialStepProductionFinishedText, "3-master");
    story.PlayScene(PlayerModel::TutorialStepMissonFinished, "4-rocket");
    EXPECT_FALSE(story.Popup().IsShown());
}

// Every line of the four story scenes at a phone's shape and at a short 16:9 window: title, dog,
// bubble and hint each in a place of their own, clear of the HUD, the bubble no wider than a phone's,
// the text inside its box; the pictures go to build/screenshots/tutorial-story/.
TEST(TutorialStoryScreenshot, EveryStoryLineIsLaidOutClearOfTheHudAtBothShapes) {
    for (const Shape& shape : {Shape{"1080x1920", {1080, 1920}}, Shape{"1280x720", {1280, 720}}})
        PlayTheStoryAt(shape);
}

// The same at the other shapes desktop players use: a smaller phone-like portrait window, full HD,
// 16:10, ultrawide and 4:3.
TEST(TutorialStoryScreenshot, EveryStoryLineIsLaidOutClearOfTheHudAtEveryOtherShape) {
    for (const Shape& shape :
         {Shape{"720x1280", {720, 1280}}, Shape{"1920x1080", {1920, 1080}}, Shape{"1440x900", {1440, 900}},
          Shape{"2560x1080", {2560, 1080}}, Shape{"800x600", {800, 600}}})
        PlayTheStoryAt(shape);
}

}  // namespace
