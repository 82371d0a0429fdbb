#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"

namespace Engine {
class TextLabel;
}

namespace Tavlin {

// The font sizes a label may use: its design size, and the smallest it may shrink to when a long title
// or a large amount would not fit its rectangle at the design size. Set by the scene builders.
class TextFitRange : public Engine::Component {
public:
    float MaxFontSize = 40.0f;
    float MinFontSize = 20.0f;
    // The trial layouts' storage, kept so that a counter fitted every frame allocates nothing.
    Engine::TextLayout Scratch;
};

// Keeps texts inside their boxes: a label with a TextFitRange takes the largest size of its range at
// which the whole text fits (wrapped, when the label wraps, without breaking a word).
namespace TextFit {

// Whether the label's text, laid out at fontSize in the label's current rectangle, fits it.
bool Fits(const Engine::TextLabel& label, float fontSize);
// Gives the label the largest size of its range that fits (the smallest when none does); a label
// without a range keeps its size.
void Fit(Engine::TextLabel& label);
// Sets the text, then fits it.
void SetText(Engine::TextLabel& label, std::string text);
// Adds a range from the label's current size down to minFontSize (or updates the label's range).
TextFitRange& Allow(Engine::TextLabel& label, float minFontSize);

}  // namespace TextFit

}  // namespace Tavlin
