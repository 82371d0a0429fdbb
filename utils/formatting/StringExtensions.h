#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tavlin {

// Small text helpers.
class StringExtensions {
public:
    // The words of a PascalCase or camelCase name joined with "_", in lower case
    // ("TutorialStepIntro" gives "tutorial_step_intro").
    static std::string ToUnderscoreCase(std::string_view text);

    // Nothing for a missing or empty text, else the text.
    static std::optional<std::string> AsNullIfEmpty(const std::optional<std::string>& text) {
        if (!text || text->empty()) {
            return std::nullopt;
        }
        return text;
    }
};

}  // namespace Tavlin
