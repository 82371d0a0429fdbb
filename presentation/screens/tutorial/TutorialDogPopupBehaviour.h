#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class EntityViewBehaviour;
class TableBehaviour;

// One line of a story scene.
struct TutorialText {
    std::string Text;
    // Seconds the line stays current; counts down.
    float Delay = 0.0f;
    // Shown in the narrator's info panel instead of the dog's speech bubble.
    bool TextInfo = false;
};

// The tutorial's story teller, shown beside the popup stack: plays the lines of the four story steps
// one by one (each for its delay, or until the player taps) and, tapped after the last line, moves the
// tutorial on. Any other step hides it. While it shows, PopupsBehaviour::IsTutorialPopup is set and the
// laboratory ignores taps.
//
// The component sits on an object that stays active; Show and Hide switch its Popup child, so that the
// component is created with the scene and hears every tutorial event even while nothing is shown.
class TutorialDogPopupBehaviour : public BaseBehaviour {
public:
    // Taps are ignored for this long after a line is shown, so a double tap cannot skip two lines.
    static constexpr float ClickGuardSeconds = 0.5f;
    // The backdrop's darkening where a scene asks for it (136 of 255).
    static constexpr float DarkBackdropAlpha = 0.53333336f;

    // The shown part; Show and Hide switch it.
    Engine::Ref<Engine::SceneObject> Popup;
    Engine::Ref<Engine::SceneObject> TutorialBubble;
    Engine::Ref<Engine::TextLabel> TutorialBubbleText;
    Engine::Ref<Engine::SceneObject> DogTexture;
    Engine::Ref<Tavlin::EntityViewBehaviour> EntityViewBehaviour;
    Engine::Ref<Engine::Image> EntityImage;
    Engine::Ref<Engine::SceneObject> TextInfo;
    Engine::Ref<Engine::TextLabel> TextInfoText;
    Engine::Ref<Engine::SceneObject> Dog1Container;
    Engine::Ref<Engine::SceneObject> Dog1Model;
    Engine::Ref<Engine::TextLabel> Dog1Text;
    Engine::Ref<Engine::SceneObject> Dog2Container;
    Engine::Ref<Engine::SceneObject> Dog2Model;
    Engine::Ref<Engine::TextLabel> Dog2Text;
    Engine::Ref<Engine::Image> BlackBackground;
    Engine::Ref<Engine::SceneObject> Tutorial3D;
    // The game's name over the opening scene, where the loading screen showed it; hidden elsewhere.
    Engine::Ref<Engine::SceneObject> Title;
    // The graphics names of the two stage dogs.
    std::string Dog1Graphics;
    std::string Dog2Graphics;
    // The laboratory's tables, found by this path when a scene starts (the laboratory is another scene).
    std::string LabTablesPath = "/Laboratory/Tables";

    // Sets up the scene of a step from its first line, or hides the popup for a step without one (or
    // for none: the tutorial is over). While a reward popup (mission rewards, level-up, offer bought)
    // is on the popup stack the scene waits, hidden, and starts once the last of them has left: the
    // player sees the rewards whole and then the story, in the tutorial's order.
    void SetData(std::optional<std::string> tutorialStep);
    // Whether a scene waits for reward popups to close.
    bool IsWaitingForRewards() const { return _waitingStep.has_value(); }
    void Show();
    void Hide();
    bool IsShown() const;
    // Makes the next waiting line current.
    void SetNextText();
    // A tap anywhere on the popup.
    void OnClosePopupClick();

    // What plays now, for tests and tools: the current line (nothing between lines) and the lines
    // still waiting.
    const std::optional<TutorialText>& CurrentText() const { return _currentTutorialText; }
    std::size_t WaitingLines() const { return _tutorialTexts.size(); }

    void EventTutorialStepActivated(const Tavlin::EventTutorialStepActivated& evt);
    void EventTutorialStepDone(const Tavlin::EventTutorialStepDone& evt);

protected:
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void Update() override;

private:
    void Reset();
    // A dog scene: clear backdrop, the stage shown, the speaker's container shown and its label used.
    void SetDogScene(Engine::SceneObject* container, Engine::TextLabel* label,
                     std::initializer_list<std::string_view> stageDogs);
    // A dog on the stage who also works at a laboratory table would show twice: the table's model
    // hides while the scene plays, and comes back when it ends (unless the table changed its dog).
    void HideLabCopies(std::initializer_list<std::string_view> stageDogs);
    void ShowLabCopies();
    void SetBackdropAlpha(float alpha);
    void UpdateDogSceneBackdrop();
    void AddLine(std::string text, float delay, bool textInfo = false);
    void RemoveDogView();
    bool RewardPopupShown() const;

    float _delayedClick = 0.0f;
    // A dog scene: the backdrop is clear unless a popup of the stack lies under the story.
    bool _clearBackdrop = false;
    std::deque<TutorialText> _tutorialTexts;
    std::optional<TutorialText> _currentTutorialText;
    Engine::Ref<Engine::TextLabel> _currentTextBubble;
    // The story step whose scene waits for the reward popups.
    std::optional<std::string> _waitingStep;
    std::vector<std::pair<Engine::Ref<TableBehaviour>, Engine::Ref<Engine::SceneObject>>> _hiddenLabDogs;
};

}  // namespace Tavlin
