/*
 * Draws the rocket's progress in three places, the slider, the counter text and the width of the
 * mask, all from the same progress and goal. Refresh sets them at once; OnClickedBuild runs the
 * model command and then tweens each of them to its new value over BuildSeconds. The tweens work
 * on numbers read before the command, so they don't depend on what it changes in the model. The
 * button follows the parts balance separately, through the item event.
 */
#include "presentation/screens/rocket/RocketPopupBehaviour.h"

#include <algorithm>
#include <string>

#include "definitions/GameDefinitions.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/BaseButtonBehaviour.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/screens/tutorial/TutorialScreenRules.h"

namespace Tavlin {

// Gives 0 when the constants or the row are missing; Share then answers 1, so the bar and the
// blueprint show as complete.
int RocketPopupBehaviour::Goal() {
    const auto& constants = GameDefinitions::Singleton().Constants;
    const StructConstant* row = constants ? constants->GetById("RocketParts") : nullptr;
    return row != nullptr ? row->Value : 0;
}

float RocketPopupBehaviour::Share(int progress, int goal) {
    // A goal of nothing is reached at once (and keeps the division away from zero).
    if (goal <= 0)
        return 1.0f;
    // The cast comes before the division, as integers would give 0 for 30 of 100 instead of 0.3.
    // The clamp holds 120 of 100 at 1, so the mask never grows wider than the blueprint.
    return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

void RocketPopupBehaviour::RegisterEvents() {
    Listen(&RocketPopupBehaviour::OnItemValueChanged);
}

// Only the button and its reason line follow the balance here. The progress displays are left
// alone, so this event can't make them jump while the build animation runs.
void RocketPopupBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType == ItemType::RocketParts)
        RefreshButton();
}

void RocketPopupBehaviour::Show() {
    BasePopupBehaviour::Show();
    Refresh();
}

void RocketPopupBehaviour::SetProgressText(int progress, int goal) {
    if (Engine::TextLabel* text = ProgressText.Get())
        TextFit::SetText(*text, std::to_string(progress) + " / " + std::to_string(goal));
}

void RocketPopupBehaviour::SetMaskShare(float share) {
    Engine::RectTransform* mask = Mask.Get();
    const Engine::RectTransform* blueprint = Blueprint.Get();
    if (mask == nullptr || blueprint == nullptr)
        return;
    // The size is read from the blueprint on each call, so the mask follows a changed layout. Axis
    // 0 is the width, axis 1 the height: a share of 0.25 on a 400 by 600 blueprint gives 100 by
    // 600.
    const Engine::Rect full = blueprint->GetRect();
    mask->SetSizeWithCurrentAnchors(0, share * full.Width);
    mask->SetSizeWithCurrentAnchors(1, full.Height);
}

void RocketPopupBehaviour::Refresh() {
    PlayerModel& model = Screen().Player();
    const int goal = Goal();
    const int progress = model.GetPlayer().SessionData.RocketProgress;
    const float share = Share(progress, goal);
    if (Engine::Slider* slider = Slider.Get())
        slider->SetValueWithoutNotify(share);
    RefreshButton();
    SetMaskShare(share);
    // Kept equal to the number in the text, because the build tween starts counting from this
    // field.
    _tweenValue1 = progress;
    SetProgressText(progress, goal);
    TutorialScreenRules::Complete(model, TutorialAction::ShowRocket);
}

// Works from the balance alone, so it may be called at any time. The button and the label are each
// optional, and the label is emptied when at least one part is held.
void RocketPopupBehaviour::RefreshButton() {
    const int parts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
    BaseButtonBehaviour* button = BuildButton.Get();
    const bool locked = parts <= 0;
    if (button != nullptr) {
        if (locked)
            button->Lock(NotEnoughParts);
        else
            button->Unlock();
    }
    if (Engine::TextLabel* reason = LockReasonText.Get())
        TextFit::SetText(*reason, locked ? NotEnoughParts : "");
}

void RocketPopupBehaviour::OnClickedBuild() {
    PlayerModel& model = Screen().Player();
    TutorialScreenRules::Complete(model, TutorialAction::BuildRocket);
    // Parts, progress and the end share are taken before the command runs. With 20 parts, progress
    // 30 and a goal of 100, the displays go from 0.3 to 0.5 and the text from 30 to 50.
    const int parts = model.GetPlayer().GetItem(ItemType::RocketParts).Value;
    const int progress = model.GetPlayer().SessionData.RocketProgress;
    const int goal = Goal();
    const float endShare = Share(parts + progress, goal);
    model.CommandBuildRocket();

    Engine::World& world = GetSceneObject().GetWorld();
    if (Engine::Slider* slider = Slider.Get()) {
        // The callbacks outlive this call, so they hold a Ref and test it on each use instead of
        // keeping a bare pointer to the slider.
        Engine::Ref<Engine::Slider> bar(*slider);
        Engine::Tweening::Value<float>(
            world, *slider, [bar] { return bar ? bar->Value() : 0.0f; },
            [bar](const float& value) {
                if (bar)
                    bar->SetValueWithoutNotify(value);
            },
            endShare, BuildSeconds);
    }
    if (Mask && Blueprint) {
        Engine::Ref<RocketPopupBehaviour> self(*this);
        // The mask has no share to read back, so its tween starts from the share worked out from
        // the old progress; the slider's tween starts from the slider's own value.
        const float startShare = Share(progress, goal);
        Engine::Tweening::Value<float>(
            world, *Mask, [startShare] { return startShare; },
            [self](const float& share) {
                if (self)
                    self->SetMaskShare(share);
            },
            endShare, BuildSeconds);
    }
    // Must be set before the tween is made, since the tween's getter reads this field for its
    // start value.
    _tweenValue1 = progress;
    Engine::Ref<RocketPopupBehaviour> self(*this);
    Engine::Tweening::Value<int>(
        world, GetSceneObject(), [self] { return self ? self->_tweenValue1 : 0; },
        [self, goal](const int& value) {
            if (!self)
                return;
            // The field moves along with the text, so ShownProgress reports the number on screen
            // during the count as well.
            self->_tweenValue1 = value;
            self->SetProgressText(value, goal);
        },
        progress + parts, BuildSeconds);
}

}  // namespace Tavlin
