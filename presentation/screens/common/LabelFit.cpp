/*
 * Finds a font size by trial: it sets a size on the label, asks the label how large the text came
 * out, and steps down until it fits. The text goes in first because the measurements are taken
 * from the label itself.
 */
#include "presentation/screens/common/LabelFit.h"

#include <sstream>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/TextLabel.h"

namespace Tavlin {

namespace {

constexpr float SizeStep = 2.0f;

// Width of the widest single word, split at whitespace; 0 for a text without words.
float WidestWord(const std::string& text, Engine::FontStyle style, float size) {
    std::istringstream words(text);
    float widest = 0.0f;
    for (std::string word; words >> word;)
        widest = std::max(widest, Engine::FontLibrary::Shared().MeasureWidth(word, style, size));
    return widest;
}

}  // namespace

void FitLabelText(Engine::TextLabel& label, std::string text, float largest, float smallest) {
    FitLabelText(label, std::move(text), largest, smallest, smallest);
}

void FitLabelText(Engine::TextLabel& label, std::string text, float largest, float oneLineSmallest,
                  float smallest) {
    label.SetText(std::move(text));
    const Engine::RectTransform* rect = label.GetSceneObject().GetRectTransform();
    if (rect == nullptr) {
        label.SetFontSize(largest);
        return;
    }
    const Engine::Rect box = rect->GetRect();
    for (float size = largest; size >= oneLineSmallest; size -= SizeStep) {
        label.SetWrap(false);
        label.SetFontSize(size);
        if (label.RenderedWidth() <= box.Width && label.RenderedHeight() <= box.Height)
            return;
    }
    label.SetWrap(true);
    // Wrapping starts over from the largest size, since two lines may fit at a size where one did
    // not.
    for (float size = largest; size >= smallest; size -= SizeStep) {
        label.SetFontSize(size);
        if (label.RenderedHeight() <= box.Height &&
            WidestWord(label.VisibleText(), label.Style(), size) <= box.Width)
            return;
    }
    // Steps of 2 can jump past the smallest size: from 42 down to 25 the last size tried is 26.
    label.SetFontSize(smallest);
}

}  // namespace Tavlin
