/*
 * Keeps two images in step with the saved Sounds flag, one shown while the other is hidden, and
 * flips the flag on a click. Awake subscribes to the change event, Start draws the first state,
 * and later events and clicks redraw through Refresh, which reads the flag afresh instead of
 * keeping a copy. Without a services context or game model, subscribing, clicking and redrawing do
 * nothing.
 */
#include "services/sound/SoundSettingsButtonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "services/IServicesHost.h"

namespace Tavlin {

namespace {

GameModelContext* Model() {
    IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context();
    return context != nullptr ? context->GetGameModel() : nullptr;
}

}  // namespace

void SoundSettingsButtonBehaviour::Awake() {
    if (GameModelContext* model = Model()) {
        _soundsChanged = model->GetEventAggregator().Subscribe<SoundsChangedEvent>(
            Corvane::EventHandler<SoundsChangedEvent>(this, &SoundSettingsButtonBehaviour::OnSoundsChanged));
    }
}

void SoundSettingsButtonBehaviour::Start() {
    Refresh();
}

void SoundSettingsButtonBehaviour::OnDestroy() {
    // The handler was built on this, so the subscription must end before the component goes.
    _soundsChanged.Reset();
}

void SoundSettingsButtonBehaviour::Refresh() {
    GameModelContext* model = Model();
    if (model == nullptr)
        return;
    const bool on = model->GetPlayerModel().GetPlayer().SessionData.Sounds;
    if (Engine::Image* image = SoundsOn.Get())
        image->GetSceneObject().SetActive(on);
    if (Engine::Image* image = SoundsOff.Get())
        image->GetSceneObject().SetActive(!on);
}

void SoundSettingsButtonBehaviour::OnClickedSounds() {
    if (GameModelContext* model = Model()) {
        PlayerModel& player = model->GetPlayerModel();
        player.CommandSetSound(!player.GetPlayer().SessionData.Sounds);
    }
    // Redraws even when Awake found no model and so made no subscription.
    Refresh();
}

void SoundSettingsButtonBehaviour::OnSoundsChanged(const SoundsChangedEvent&) {
    Refresh();
}

}  // namespace Tavlin
