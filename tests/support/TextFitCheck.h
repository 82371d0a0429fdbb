#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace TavlinTest {

// Measures every visible text label of a display against its rectangle, the way the label draws
// itself (the engine's TextLayout with the label's font, size and wrapping): a text wider or taller
// than its box, a word broken between its letters, or a box running off the screen or out of the
// area its masks show is a fault a player would see as cut or spilling text. Call after a frame has
// laid the screen out; use the drawn size (1080 x 1920, or a short window) under test.
class TextFitCheck {
public:
    // Pixel slack for rounding of the font metrics.
    static constexpr float Slack = 1.5f;

    struct Options {
        // Labels inside scroll views are clipped on purpose while scrolled; leave them out of the
        // mask check (their own box is still measured).
        bool AllowMaskClipping = false;
    };

    // One line per fault: "<path> \"text\": <what is wrong>".
    static std::vector<std::string> Faults(Engine::DisplaySystem& display) {
        return Faults(display, Options{});
    }
    static std::vector<std::string> Faults(Engine::DisplaySystem& display, Options options) {
        Engine::UiSystem& ui = display.Ui();
        const Engine::PixelSize size = display.GetRenderer().OutputSize();
        ui.SetScreenSize(size);
        ui.UpdateLayout();
        std::vector<std::string> faults;
        ForEachShownLabel(ui, [&](const Engine::UiElement& element, const Engine::SceneObject& object,
                                  const Engine::TextLabel& shown) {
            const Engine::TextLabel* label = &shown;
            const std::string where = object.Path() + " \"" + label->VisibleText() + "\": ";
            const Engine::Rect& box = element.PixelRect;
            const float width = box.Width / element.Scale;
            const Engine::TextLayout layout = Engine::TextLayout::Build(
                label->Text(), label->Style(), label->FontSize(), label->Wrap() ? width : 0.0f);
            if (layout.Width * element.Scale > box.Width + Slack)
                faults.push_back(where + "text " + Number(layout.Width * element.Scale) +
                                 " px wide in a box of " + Number(box.Width));
            if (layout.Height * element.Scale > box.Height + Slack)
                faults.push_back(where + "text " + Number(layout.Height * element.Scale) +
                                 " px high in a box of " + Number(box.Height));
            if (label->Wrap())
                CheckWords(*label, width, where, faults);
            const Engine::Rect screen{0, 0, static_cast<float>(size.Width), static_cast<float>(size.Height)};
            const Engine::Rect text = TextRect(box, layout, element.Scale, *label);
            if (!Inside(text, screen))
                faults.push_back(where + "runs off the screen");
            else if (element.Clip && !options.AllowMaskClipping && !Inside(text, *element.Clip))
                faults.push_back(where + "is cut by a mask");
        });
        return faults;
    }

    // Every visible text drawn smaller than minPixels (font size on screen), or, on a button, smaller
    // than buttonShare of the button's height: text a player cannot read at that window size.
    static std::vector<std::string> SmallText(Engine::DisplaySystem& display, float minPixels,
                                              float buttonShare = 0.07f) {
        Engine::UiSystem& ui = display.Ui();
        ui.SetScreenSize(display.GetRenderer().OutputSize());
        ui.UpdateLayout();
        std::vector<std::string> faults;
        ForEachShownLabel(ui, [&](const Engine::UiElement& element, const Engine::SceneObject& object,
                                  const Engine::TextLabel& label) {
            const float pixels = label.FontSize() * element.Scale;
            const std::string where = object.Path() + " \"" + label.VisibleText() + "\": ";
            if (pixels + 0.05f < minPixels)
                faults.push_back(where + Number(pixels) + " px text, under " + Number(minPixels));
            // The nearest button the text lies on; a screen-sized tap catcher is no button to read.
            const Engine::SceneObject* button = &object;
            while (button != nullptr && button->GetComponent<Engine::Button>() == nullptr)
                button = button->Parent();
            if (button == nullptr)
                return;
            for (const Engine::UiElement& other : ui.Elements()) {
                if (other.Object.Get() != button ||
                    other.PixelRect.Height * 3.0f >
                        static_cast<float>(display.GetRenderer().OutputSize().Height))
                    continue;
                if (pixels + 0.05f < other.PixelRect.Height * buttonShare)
                    faults.push_back(where + Number(pixels) + " px text on a button " +
                                     Number(other.PixelRect.Height) + " px high");
            }
        });
        return faults;
    }

    static std::string Describe(const std::vector<std::string>& faults) {
        std::string text;
        for (const std::string& fault : faults)
            text += fault + "\n";
        return text;
    }

private:
    // Calls visit(element, object, label) for every text label a player sees: active, enabled, with
    // text, not faded out or scaled to nothing.
    template <typename Visit>
    static void ForEachShownLabel(Engine::UiSystem& ui, Visit&& visit) {
        for (const Engine::UiElement& element : ui.Elements()) {
            const Engine::SceneObject* object = element.Object.Get();
            if (object == nullptr || !object->ActiveInHierarchy() || element.Alpha <= 0.0f)
                continue;
            const Engine::TextLabel* label = object->GetComponent<Engine::TextLabel>();
            if (label == nullptr || !label->Enabled() || label->VisibleText().empty() ||
                label->GetColor().A <= 0.0f || element.Scale <= 0.0f)
                continue;
            visit(element, *object, *label);
        }
    }

    static std::string Number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

    static void CheckWords(const Engine::TextLabel& label, float width, const std::string& where,
                           std::vector<std::string>& faults) {
        std::istringstream words(label.VisibleText());
        std::string word;
        while (words >> word) {
            if (Engine::FontLibrary::Shared().MeasureWidth(word, label.Style(), label.FontSize()) >
                width + Slack) {
                faults.push_back(where + "the word \"" + word + "\" is broken");
                return;
            }
        }
    }

    // Where the drawn text sits inside its box (as aligned by the label), in pixels.
    static Engine::Rect TextRect(const Engine::Rect& box, const Engine::TextLayout& layout, float scale,
                                 const Engine::TextLabel& label) {
        const float w = std::min(layout.Width * scale, box.Width);
        const float h = std::min(layout.Height * scale, box.Height);
        float x = box.X;
        if (label.Horizontal() == Engine::HorizontalAlignment::Center)
            x += (box.Width - w) * 0.5f;
        else if (label.Horizontal() == Engine::HorizontalAlignment::Right)
            x += box.Width - w;
        // Pixel rectangles count from the bottom: a top-aligned text sits at the box's top edge.
        float y = box.Y;
        if (label.Vertical() == Engine::VerticalAlignment::Middle)
            y += (box.Height - h) * 0.5f;
        else if (label.Vertical() == Engine::VerticalAlignment::Top)
            y += box.Height - h;
        return Engine::Rect{x, y, w, h};
    }

    static bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
        return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack &&
               inner.X + inner.Width <= outer.X + outer.Width + Slack &&
               inner.Y + inner.Height <= outer.Y + outer.Height + Slack;
    }
};

}  // namespace TavlinTest
