#pragma once

#include <string>

namespace Engine {
class TextLabel;
}

namespace Tavlin {

// Long titles and large amounts must stay inside their boxes on every screen size: the text is set at
// the largest font size, from largest down to smallest, at which it fits the label's rectangle on one
// line; failing that, at the largest size at which it fits wrapped without breaking a word; failing
// that, wrapped at the smallest size.
void FitLabelText(Engine::TextLabel& label, std::string text, float largest, float smallest);
// The same, but one line only down to oneLineSmallest: a long title wraps onto a second line before it
// shrinks to a size that is hard to read.
void FitLabelText(Engine::TextLabel& label, std::string text, float largest, float oneLineSmallest,
                  float smallest);

}  // namespace Tavlin
