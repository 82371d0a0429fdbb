/*
 * Drives the gallery's moving parts from game time and offers the actions its controls call. Every
 * target is a reference looked up at the time of use, so an absent one just skips that effect.
 */
#include "scenes/gallery/GalleryController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "scenes/gallery/GallerySounds.h"

#include <cmath>
#include <string>

namespace Tavlin {

void GalleryController::CountTap() {
    // The count goes up even when there is no label to show it.
    ++_taps;
    if (Engine::TextLabel* text = TapsText.Get()) {
        text->SetText("Taps: " + std::to_string(_taps));
    }
}

void GalleryController::ToggleFading() {
    _fading = !_fading;
    if (!_fading) {
        if (Engine::AlphaGroup* group = FadingGroup.Get()) {
            // Update stops writing the alpha now, so without this the group would stay as faded as
            // it was.
            group->Alpha = 1.0f;
        }
    }
}

void GalleryController::PlaySound(const std::string& clipName) {
    if (Engine::AudioSource* source = UiSounds.Get()) {
        if (auto clip = GallerySounds::Clip(GetWorld(), clipName)) {
            source->PlayOneShot(clip);
        }
    }
}

void GalleryController::Bark() {
    // Counts 0 to 3 play DogBark1 to DogBark4, and count 4 starts again at DogBark1.
    PlaySound("DogBark" + std::to_string(_barks % 4 + 1));
    ++_barks;
}

void GalleryController::SetMusicVolume(float volume) {
    if (Engine::AudioSource* music = Music.Get()) {
        music->SetVolume(volume);
    }
}

void GalleryController::ShowStatus(const std::string& text) {
    if (Engine::TextLabel* status = StatusText.Get()) {
        status->SetText(text);
    }
}

void GalleryController::Update() {
    const double time = GetWorld().GetTime().GameTime();
    if (Engine::Slider* bar = Progress.Get()) {
        // The bar starts at 0.35, and the remainder wraps it to 0 at each full unit; at 0.12 per
        // second a run takes about 8.3 s.
        const auto value = static_cast<float>(std::fmod(time * ProgressSpeed + 0.35, 1.0));
        bar->SetValue(value);
        if (Engine::TextLabel* text = ProgressText.Get()) {
            text->SetText("Loading " + std::to_string(static_cast<int>(value * 100.0f)) + "%");
        }
    }
    if (_fading) {
        if (Engine::AlphaGroup* group = FadingGroup.Get()) {
            // The alpha swings between 0.2 and 1.
            group->Alpha = 0.6f + 0.4f * static_cast<float>(std::cos(time * 1.6));
        }
    }
}

}  // namespace Tavlin
