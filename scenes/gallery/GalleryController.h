#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class AlphaGroup;
class AudioSource;
class Slider;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// Keeps the gallery alive: runs the progress bar, pulses the fading group while it is switched on,
// shows the counters the buttons and tables change, and plays the interface sounds and the music.
class GalleryController : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Progress;
    Engine::Ref<Engine::TextLabel> ProgressText;
    Engine::Ref<Engine::AlphaGroup> FadingGroup;
    Engine::Ref<Engine::TextLabel> TapsText;
    Engine::Ref<Engine::TextLabel> StatusText;
    // One-shot interface sounds; it lives on an object that stays active, so that a sound outlasts the
    // popup that asked for it.
    Engine::Ref<Engine::AudioSource> UiSounds;
    // The looping background music; the volume slider sets its volume.
    Engine::Ref<Engine::AudioSource> Music;
    // Progress per second of the demo bar.
    float ProgressSpeed = 0.12f;

    void CountTap();
    void ToggleFading();
    bool IsFading() const { return _fading; }
    void ShowStatus(const std::string& text);
    int Taps() const { return _taps; }
    // Plays a clip of the game's AudioClips folder once over the others; a missing clip is silence.
    void PlaySound(const std::string& clipName);
    // The next of the four dog barks, in turn.
    void Bark();
    void SetMusicVolume(float volume);

protected:
    void Update() override;

private:
    int _taps = 0;
    bool _fading = true;
    int _barks = 0;
};

}  // namespace Tavlin
