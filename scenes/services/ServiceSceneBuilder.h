#pragma once

namespace Engine {
class Button;
class Image;
class World;
}  // namespace Engine

namespace Tavlin {

class SoundSettingsButtonBehaviour;

// The services' scene objects, as an editor would have placed them.
//   "ManagementScene" → /Services: AdManagerBehaviour (starts the ad manager, passes pause on),
//     SoundManagerBehaviour (the effects' source on the "SoundEffects" group), DevServiceKeys, and
//     /Services/PlaylistMusic: MusicManagerBehaviour with the playlists of assets/Audio/Playlists.json
//     (switched off as soon as it registers: nothing enables the playlist music).
//   "GameScene" → /LabSounds: SoundsController over the background loop and the dog barks named in the
//     same file, on the effects group too, so that a rewarded video silences it with the effects.
class ServiceSceneBuilder {
public:
    static void AddToManagementScene(Engine::World& world);
    static void AddToGameScene(Engine::World& world);

    // Puts the sound switch on a button: SoundSettingsButtonBehaviour on the button's object, showing
    // on while the player's sounds are on and off otherwise, its click wired to OnClickedSounds. Use it
    // once per button (a second call would wire a second toggle).
    static SoundSettingsButtonBehaviour& AttachSoundSettings(Engine::Button& button, Engine::Image& on,
                                                             Engine::Image& off);
};

}  // namespace Tavlin
