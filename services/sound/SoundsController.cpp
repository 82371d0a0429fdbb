#include "services/sound/SoundsController.h"

#include "engine/base/SharedRandom.h"
#include "framework/ContextBehavior.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "services/IServicesHost.h"
#include "services/sound/SoundManager.h"

namespace Tavlin {

namespace {

GameModelContext* Model() {
    IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context();
    return context != nullptr ? context->GetGameModel() : nullptr;
}

}  // namespace

void SoundsController::Awake() {
    if (GameModelContext* model = Model()) {
        _soundsChanged = model->GetEventAggregator().Subscribe<SoundsChangedEvent>(
            Corvane::EventHandler<SoundsChangedEvent>(this, &SoundsController::OnSoundsChanged));
    }
    _singleton = this;
}

void SoundsController::Start() {
    if (SoundsOn()) {
        if (Engine::AudioSource* track = BackgroundMusic.Get())
            track->Play();
    }
    Refresh();
}

void SoundsController::OnDestroy() {
    _soundsChanged.Reset();
}

bool SoundsController::SoundsOn() const {
    GameModelContext* model = Model();
    return model != nullptr && model->GetPlayerModel().GetPlayer().SessionData.Sounds;
}

void SoundsController::Refresh() {
    if (Engine::AudioSource* track = BackgroundMusic.Get())
        track->SetMute(!SoundsOn());
    // The switch governs every sound of the game: the effects too.
    IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context();
    if (SoundManager* effects = context != nullptr ? context->FindSoundManager() : nullptr)
        effects->SetEnabled(SoundsOn());
}

void SoundsController::PlayRandomBark() {
    Engine::AudioSource* track = BackgroundMusic.Get();
    if (!SoundsOn() || Barks.empty() || track == nullptr)
        return;
    const int index = Engine::SharedRandom::Below(static_cast<int>(Barks.size()));
    track->PlayOneShot(Barks[static_cast<std::size_t>(index)]);
}

void SoundsController::OnSoundsChanged(const SoundsChangedEvent&) {
    Refresh();
}

}  // namespace Tavlin
