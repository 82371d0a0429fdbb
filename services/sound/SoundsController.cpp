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
    _started = true;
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
    // The switch governs every sound of the game: the effects too.
    IServicesHost* context = Corvane::ContextBehavior<IServicesHost>::Context();
    if (SoundManager* effects = context != nullptr ? context->FindSoundManager() : nullptr)
        effects->SetEnabled(SoundsOn());
    Engine::AudioSource* track = BackgroundMusic.Get();
    if (track == nullptr)
        return;
    track->SetMute(!SoundsOn());
    // A game started with the switch off never started the loop; turning the switch on starts it, or
    // the player would hear nothing until the next start. Only after the first frame, which starts it.
    if (_started && SoundsOn() && !track->IsPlaying())
        track->Play();
}

void SoundsController::PlayRandomBark() {
    Engine::AudioSource* track = BackgroundMusic.Get();
    // An empty list must be ruled out before the draw, since its size is the bound; with four
    // barks the index runs from 0 to 3.
    if (!SoundsOn() || Barks.empty() || track == nullptr)
        return;
    const int index = Engine::SharedRandom::Below(static_cast<int>(Barks.size()));
    track->PlayOneShot(Barks[static_cast<std::size_t>(index)]);
}

void SoundsController::OnSoundsChanged(const SoundsChangedEvent&) {
    Refresh();
}

}  // namespace Tavlin
