/*
 * Shrinks a label's font until its text fits its rectangle, by laying the text out at trial sizes
 * and measuring the result. Allow stores the limits in a TextFitRange component on the label's
 * object, and Fit searches down from the upper one. Fitting happens only on these calls, so a
 * rectangle that changes later needs another Fit.
 */
#include "presentation/TextFit.h"

#include <cmath>
#include <sstream>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/TextLabel.h"

namespace Tavlin::TextFit {

namespace {

// Rounding slack of the font metrics, in canvas units.
constexpr float Slack = 0.5f;
// Sizes are tried in steps of this many canvas units.
constexpr float Step = 1.0f;

// Fits, laying the trial out into layout.
bool FitsInto(const Engine::TextLabel& label, float fontSize, Engine::TextLayout& layout) {
    const Engine::RectTransform* rect = label.GetSceneObject().GetRectTransform();
    // Without a rectangle there is nothing to overflow, so any size fits.
    if (rect == nullptr)
        return true;
    const Engine::Rect box = rect->GetRect();
    Engine::TextLayout::BuildInto(layout, label.Text(), label.Style(), fontSize,
                                  label.Wrap() ? box.Width : 0.0f);
    if (layout.Width > box.Width + Slack || layout.Height > box.Height + Slack)
        return false;
    if (!label.Wrap())
        return true;
    // A word wider than the box would be broken between its letters.
    std::istringstream words(label.VisibleText());
    std::string word;
    while (words >> word) {
        if (Engine::FontLibrary::Shared().MeasureWidth(word, label.Style(), fontSize) > box.Width + Slack)
            return false;
    }
    return true;
}

}  // namespace

bool Fits(const Engine::TextLabel& label, float fontSize) {
    Engine::TextLayout layout;
    return FitsInto(label, fontSize, layout);
}

void Fit(Engine::TextLabel& label) {
    TextFitRange* range = label.GetSceneObject().GetComponent<TextFitRange>();
    if (range == nullptr)
        return;
    // Starts from the maximum, not the current size, so a label can grow back when its text gets
    // shorter.
    float size = range->MaxFontSize;
    // With a range of 40 to 20, sizes 40 down to 21 are tried and 20 is taken untested as the last
    // resort.
    while (size - Step >= range->MinFontSize && !FitsInto(label, size, range->Scratch))
        size -= Step;
    // Leaves the label untouched when the size has not really changed.
    if (std::fabs(size - label.FontSize()) > 0.01f)
        label.SetFontSize(size);
}

void SetText(Engine::TextLabel& label, std::string text) {
    label.SetText(std::move(text));
    Fit(label);
}

TextFitRange& Allow(Engine::TextLabel& label, float minFontSize) {
    TextFitRange* range = label.GetSceneObject().GetComponent<TextFitRange>();
    if (range == nullptr)
        range = &label.GetSceneObject().AddComponent<TextFitRange>();
    // Takes the size as it stands now: calling this on a label already shrunk from 40 to 30 makes
    // 30 the new maximum.
    range->MaxFontSize = label.FontSize();
    range->MinFontSize = minFontSize;
    Fit(label);
    return *range;
}

}  // namespace Tavlin::TextFit
