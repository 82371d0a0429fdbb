#pragma once

#include "engine/core/Ref.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/screens/away/AwayReport.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// "While you were away": how long the player was gone and what is waiting (tables ready to claim,
// missions finished). It only reports; one tap anywhere closes it.
class AwayPopupBehaviour : public BasePopupBehaviour {
public:
    static constexpr std::string_view TitleText = "While you were away";
    static constexpr std::string_view NothingText = "Nothing finished meanwhile.";

    static constexpr std::string_view IconSprite = "dog_01DogIcon";
    // Tables (and missions) beyond this many are told as a count.
    static constexpr std::size_t MaxListedEach = 3;
    // The list's type, shrunk down to the smallest when many lines must fit.
    static constexpr float ListFontSize = 42.0f;
    static constexpr float ListSmallestFontSize = 24.0f;

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::TextLabel> AwayTimeText;
    Engine::Ref<Engine::TextLabel> ListText;

    void SetData(AwayReport report);
    const AwayReport& Report() const { return _report; }
    // The one tap that closes it.
    void OnClickedClose() { HideSelf(); }

private:
    AwayReport _report;
};

}  // namespace Tavlin
