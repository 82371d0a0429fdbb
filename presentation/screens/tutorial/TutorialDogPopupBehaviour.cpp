/*
 * Plays the tutorial's story scenes as a queue of timed lines over the laboratory. Each activated
 * step goes to SetData, which clears the previous scene, picks the story from TutorialScreenRules
 * and fills the queue; Update then counts the current line down and SetNextText brings the next. A
 * tap skips ahead or, at the last line, completes the step through the rules, whose next
 * activation leads back to SetData. Reward popups take precedence: a scene that meets one is
 * dropped and set up again later. Laboratory dogs hidden for a scene are remembered and restored
 * by both Reset and Hide.
 */
#include "presentation/screens/tutorial/TutorialDogPopupBehaviour.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BasePopupBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupsBehaviour.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/lab/SetDogToTablePopupBehaviour.h"
#include "presentation/screens/lab/TableBehaviour.h"
#include "presentation/screens/missions/MissionsPopupBehaviour.h"
#include "presentation/screens/rewards/LevelupPopupBehaviour.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

namespace {

// For a reference to a scene object this overload wins over the template below, which switches the
// whole object that a component sits on. Both skip an unset reference, so a scene may leave
// optional parts out.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

template <typename T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* target = component.Get())
        target->GetSceneObject().SetActive(shown);
}

}  // namespace

void TutorialDogPopupBehaviour::RegisterEvents() {
    Listen(&TutorialDogPopupBehaviour::EventTutorialStepActivated);
    Listen(&TutorialDogPopupBehaviour::EventTutorialStepDone);
    // The developer's skip ends the tutorial without a step event.
    Engine::Ref<TutorialDogPopupBehaviour> self(*this);
    // The hook is stored in the model, not in this component, so it captures a Ref and checks it
    // instead of capturing this. UnregisterEvents replaces it with an empty one.
    Screen().Model().SetTutorialSkipHook([self] {
        if (TutorialDogPopupBehaviour* popup = self.Get())
            popup->Hide();
    });
}

void TutorialDogPopupBehaviour::UnregisterEvents() {
    Screen().Model().SetTutorialSkipHook({});
}

// Brings the popup to a neutral state: no line, no stage, dark backdrop. SetData relies on it
// before each scene, since the scenes only switch on what they need. It leaves _currentTextBubble
// alone, because SetDogScene sets that before a dog's line is added.
void TutorialDogPopupBehaviour::Reset() {
    RemoveDogView();
    SetShown(TutorialBubble, false);
    SetShown(TextInfo, false);
    _tutorialTexts.clear();
    _currentTutorialText.reset();
    SetShown(EntityImage, false);
    SetShown(Tutorial3D, false);
    SetShown(Dog1Container, false);
    SetShown(Dog2Container, false);
    SetShown(Title, false);
    ShowLabCopies();
    _clearBackdrop = false;
    SetBackdropAlpha(DarkBackdropAlpha);
}

bool TutorialDogPopupBehaviour::RewardPopupShown() const {
    const PopupsBehaviour* stack = Screen().Popups();
    if (stack == nullptr)
        return false;
    const std::vector<BasePopupBehaviour*> shown = stack->CurrentPopups();
    for (const BasePopupBehaviour* reward :
         {static_cast<const BasePopupBehaviour*>(stack->LevelupPopup.Get()),
          static_cast<const BasePopupBehaviour*>(stack->MissionRewardsPopup.Get()),
          static_cast<const BasePopupBehaviour*>(stack->OfferBoughtPopup.Get())}) {
        if (reward != nullptr && std::find(shown.begin(), shown.end(), reward) != shown.end())
            return true;
    }
    return false;
}

// Safe to call repeatedly for the same step, as it rebuilds the scene from the first line each
// time. No value and an empty step both end up as a step without a story.
void TutorialDogPopupBehaviour::SetData(std::optional<std::string> tutorialStep) {
    Reset();
    _waitingStep.reset();
    const std::string step = tutorialStep.value_or(std::string());
    const TutorialStory story = TutorialScreenRules::StoryOf(step);
    // Only a story waits; a step without one goes on to be hidden below. _waitingStep makes Update
    // look again each frame even though the popup is hidden.
    if (story != TutorialStory::None && RewardPopupShown()) {
        _waitingStep = step;
        Hide();
        return;
    }
    Show();
    switch (story) {
        case TutorialStory::Intro:
            SetDogScene(Dog1Container.Get(), Dog1Text.Get(), {Dog1Graphics});
            SetShown(Title, true);
            AddLine("Woof!", 5);
            AddLine("What is happening? Where is everyone?", 10);
            AddLine("Where is my master? I must look around the lab. Maybe I will catch his scent.", 15);
            break;
        case TutorialStory::Narrator:
            // The narrator speaks over the darkened room: no stage, no dog, and the speech label stays.
            SetBackdropAlpha(DarkBackdropAlpha);
            // The last argument sends the line to the TextInfo panel, so it needs no speech label
            // from SetDogScene.
            AddLine(
                "All the humans successfully left Earth thanks to dr. Velkaro\u2019s new spaceship design.",
                10, true);
            break;
        case TutorialStory::FirstDog:
            SetDogScene(Dog1Container.Get(), Dog1Text.Get(), {Dog1Graphics});
            AddLine("Master would never leave me here alone and go to space.", 10);
            AddLine("I must go explore the outside. Maybe I will catch his scent there.", 15);
            break;
        case TutorialStory::BothDogs:
            // Comes before SetDogScene, which asks whether a popup is shown when it chooses the
            // backdrop.
            if (PopupsBehaviour* stack = Screen().Popups()) {
                if (MissionsPopupBehaviour* missions = stack->MissionsPopup.Get())
                    stack->HidePopup(*missions);
            }
            // The second dog's view frames both dogs.
            SetDogScene(Dog2Container.Get(), Dog2Text.Get(), {Dog1Graphics, Dog2Graphics});
            AddLine("It\u2019s true, Bodrik. The humans have left Earth and they abandoned us here.", 10);
            AddLine("If we want to find our masters, we need to build a rocket.", 10);
            AddLine(
                "There are many clever dogs out there. We need to find them and build a spaceship that will "
                "get us out of here.",
                15);
            AddLine(
                "Your lab is perfect for that. Just don\u2019t forget about the missions, they are essential "
                "too.",
                15);
            break;
        case TutorialStory::None:
            // Show has already run for this step too, so Hide is needed to take back both the
            // popup and the flag set on the screen.
            Hide();
            break;
    }
}

void TutorialDogPopupBehaviour::SetDogScene(Engine::SceneObject* container, Engine::TextLabel* label,
                                            std::initializer_list<std::string_view> stageDogs) {
    HideLabCopies(stageDogs);
    _clearBackdrop = true;
    // Applied at once, because Reset has just darkened the backdrop and Update would correct it
    // only on its next run.
    UpdateDogSceneBackdrop();
    SetShown(Tutorial3D, true);
    if (container != nullptr)
        container->SetActive(true);
    _currentTextBubble = label;
}

// Matches by asset name: a table dog whose EntityAsset equals one of the stage names is hidden.
// Unset names are skipped so they cannot match a table.
void TutorialDogPopupBehaviour::HideLabCopies(std::initializer_list<std::string_view> stageDogs) {
    Engine::SceneObject* tables = GetWorld().FindObject(LabTablesPath);
    if (tables == nullptr)
        return;
    for (int i = 0; i < tables->ChildCount(); ++i) {
        auto* table = tables->GetChild(i).GetComponent<TableBehaviour>();
        Engine::SceneObject* dog = table != nullptr ? table->EntityObject() : nullptr;
        // A dog that is already inactive is not recorded, so ShowLabCopies cannot switch on
        // something this scene did not hide.
        if (dog == nullptr || !dog->ActiveSelf())
            continue;
        for (std::string_view graphics : stageDogs) {
            if (!graphics.empty() && table->EntityAsset() == graphics) {
                dog->SetActive(false);
                _hiddenLabDogs.emplace_back(*table, *dog);
                break;
            }
        }
    }
}

void TutorialDogPopupBehaviour::ShowLabCopies() {
    for (auto& [table, dog] : _hiddenLabDogs) {
        TableBehaviour* shownAt = table.Get();
        Engine::SceneObject* model = dog.Get();
        // The table must still hold the very object that was hidden; if it has changed its dog
        // meanwhile, the old model stays as it is.
        if (shownAt != nullptr && model != nullptr && shownAt->EntityObject() == model)
            model->SetActive(true);
    }
    // Emptying the list makes a second call harmless, which matters when SetData calls Reset and
    // then Hide.
    _hiddenLabDogs.clear();
}

void TutorialDogPopupBehaviour::UpdateDogSceneBackdrop() {
    // A dog scene shows the laboratory around the dogs; a popup left open under the story (the
    // mission's rewards) is darkened instead, so that the dogs and their words stand in front of it
    // rather than among its buttons.
    if (_clearBackdrop)
        SetBackdropAlpha(Screen().IsPopupShown() ? DarkBackdropAlpha : 0.0f);
}

void TutorialDogPopupBehaviour::SetBackdropAlpha(float alpha) {
    if (Engine::Image* backdrop = BlackBackground.Get())
        backdrop->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, alpha});
}

void TutorialDogPopupBehaviour::AddLine(std::string text, float delay, bool textInfo) {
    _tutorialTexts.push_back(TutorialText{std::move(text), delay, textInfo});
}

void TutorialDogPopupBehaviour::Show() {
    SetShown(Popup, true);
    Screen().SetTutorialPopupShown(true);
}

void TutorialDogPopupBehaviour::Hide() {
    ShowLabCopies();
    SetShown(Popup, false);
    Screen().SetTutorialPopupShown(false);
}

// Asks for the whole hierarchy, so a popup under an inactive parent counts as hidden and its lines
// do not run down.
bool TutorialDogPopupBehaviour::IsShown() const {
    const Engine::SceneObject* popup = Popup.Get();
    return popup != nullptr && popup->ActiveInHierarchy();
}

// While a scene waits, it is set up again once no reward popup is left; while one plays, a reward
// popup sends it back to waiting. Both cases read the current step anew, so a step that has moved
// on meanwhile is not replayed.
void TutorialDogPopupBehaviour::Update() {
    // A reward popup that came with the step (or during its scene) is seen first; once the last one has
    // gone, the scene of the step, if it is still current, plays from its first line.
    if (_waitingStep ? !RewardPopupShown() : IsShown() && RewardPopupShown())
        SetData(Screen().Player().GetCurrentTutorialStep());
    if (!IsShown())
        return;
    UpdateDogSceneBackdrop();
    const float frameTime = GetWorld().GetTime().DeltaTime();
    if (_delayedClick >= 0.0f)
        _delayedClick -= frameTime;
    if (!_currentTutorialText && !_tutorialTexts.empty())
        SetNextText();
    if (!_currentTutorialText)
        return;
    // The frame that shows a line already counts against it. An expired line is replaced on the
    // next update, so the intro's 5, 10 and 15 seconds last about 30 without a tap. After the last
    // line the popup stays until it is tapped.
    _currentTutorialText->Delay -= frameTime;
    if (_currentTutorialText->Delay <= 0.0f) {
        // A dog's line stays in its bubble until the next one replaces it; the narrator's panel goes.
        _currentTutorialText.reset();
        SetShown(TutorialBubble, false);
        SetShown(TextInfo, false);
    }
}

void TutorialDogPopupBehaviour::SetNextText() {
    // Set for lines that change by themselves as well, so a tap meant for the old line does not
    // skip the one that has just replaced it.
    _delayedClick = ClickGuardSeconds;
    if (_tutorialTexts.empty())
        return;
    _currentTutorialText = std::move(_tutorialTexts.front());
    _tutorialTexts.pop_front();
    if (_currentTutorialText->TextInfo) {
        SetShown(TextInfo, true);
        if (Engine::TextLabel* label = TextInfoText.Get())
            label->SetText(_currentTutorialText->Text);
    } else if (Engine::TextLabel* label = _currentTextBubble.Get()) {
        label->SetText(_currentTutorialText->Text);
    }
}

// In the intro, taps on the first two lines bring the next one, and a tap on the third completes
// the step and activates TutorialStepProduction1. That step has no story, so its activation hides
// the popup through SetData.
void TutorialDogPopupBehaviour::OnClosePopupClick() {
    if (_delayedClick > 0.0f)
        return;
    if (_currentTutorialText && !_tutorialTexts.empty()) {
        SetNextText();
        return;
    }
    // The story's step moves on by the tutorial's rules; a step without a story only hides it.
    if (!TutorialScreenRules::Complete(Screen().Player(), TutorialAction::CloseStory))
        Hide();
}

void TutorialDogPopupBehaviour::EventTutorialStepActivated(const Tavlin::EventTutorialStepActivated&) {
    // The model's current step, not the event's: an activation that completed a chaining step may
    // already have moved on.
    SetData(Screen().Player().GetCurrentTutorialStep());
}

// Steps missing from the rules table are ignored. Closing the table popup and clearing the stage
// are separate decisions: the intro only clears the stage, while the FirstDog and BothDogs steps
// do both.
void TutorialDogPopupBehaviour::EventTutorialStepDone(const Tavlin::EventTutorialStepDone& evt) {
    const TutorialStepRules* rules = TutorialScreenRules::Find(evt.TutorialStep);
    if (rules == nullptr)
        return;
    if (rules->DoneClosesTablePopup) {
        if (PopupsBehaviour* stack = Screen().Popups()) {
            if (SetDogToTablePopupBehaviour* table = stack->SetDogToTablePopup.Get())
                table->HideSelf();
        }
    }
    // The end of a scene on the stage takes its dog away.
    if (rules->Story == TutorialStory::Intro || rules->Story == TutorialStory::FirstDog ||
        rules->Story == TutorialStory::BothDogs)
        RemoveDogView();
}

void TutorialDogPopupBehaviour::RemoveDogView() {
    if (Tavlin::EntityViewBehaviour* view = EntityViewBehaviour.Get())
        view->RemoveEntity();
}

}  // namespace Tavlin
