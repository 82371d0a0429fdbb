/*
 * Builds the sound and service objects of two scenes in code and wires the sound switch to a
 * button. Clip names come from playlist definitions and from the JSON resource, FindClip turns
 * them into clips through the services host, and the clips are stored on the behaviours that play
 * them. Missing data is tolerated throughout: a name without a clip is logged, and the objects are
 * still created. The services host should be available before either scene is built, since clips
 * are looked up during the build and not later.
 */
#include "scenes/services/ServiceSceneBuilder.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/StandardMixers.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ContextBehavior.h"
#include "framework/Log.h"
#include "scenes/services/DevServiceKeys.h"
#include "services/IServicesHost.h"
#include "services/ads/AdManagerBehaviour.h"
#include "services/sound/MusicManagerBehaviour.h"
#include "services/sound/MusicPlaylistDefinition.h"
#include "services/sound/SoundManagerBehaviour.h"
#include "services/sound/SoundSettingsButtonBehaviour.h"
#include "services/sound/SoundsController.h"

namespace Tavlin {

namespace {

constexpr const char* SoundsResource = "Audio/Playlists";

using Clip = std::shared_ptr<const Engine::AudioClip>;

// Returns null, after a warning, both when no services host exists and when the host has no such
// clip. The warning reads the same in the two cases.
Clip FindClip(const std::string& name) {
    IServicesHost* host = Corvane::ContextBehavior<IServicesHost>::Context();
    Clip clip = host != nullptr ? host->GetAudioClip(name) : nullptr;
    if (!clip)
        Corvane::Log::Warning("Clip file not found: " + name, "Audio");
    return clip;
}

// The laboratory's own sounds in the playlist file: "BackgroundTrack" and "Barks".
struct LabSounds {
    std::string BackgroundTrack;
    std::vector<std::string> Barks;

    static LabSounds Load() {
        LabSounds sounds;
        const auto text = Engine::ResourceStore::LoadText(SoundsResource);
        // Parsing runs with exceptions off, so malformed text yields a discarded value instead of
        // a throw. Missing text yields a null value. Neither is an object, so both end in the
        // error branch below along with a file whose root is, say, an array.
        const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!root.is_object()) {
            Corvane::Log::Error(std::string(SoundsResource) + " is missing or not a JSON object",
                                "LabSounds");
            return sounds;
        }
        if (const auto track = root.find("BackgroundTrack"); track != root.end() && track->is_string())
            sounds.BackgroundTrack = track->get<std::string>();
        if (const auto barks = root.find("Barks"); barks != root.end() && barks->is_array()) {
            // Entries that are not strings are dropped silently: ["a", 3, "b"] gives two barks.
            for (const nlohmann::json& bark : *barks) {
                if (bark.is_string())
                    sounds.Barks.push_back(bark.get<std::string>());
            }
        }
        return sounds;
    }
};

// Null when the world has no game mixer, and callers pass that null straight on to the audio
// source.
std::shared_ptr<Engine::AudioMixerGroup> EffectsGroup(Engine::World& world) {
    const std::shared_ptr<Engine::AudioMixer> mixer =
        Engine::StandardMixers::Game(Engine::AudioSystem::For(world));
    return mixer ? mixer->FindGroup(Engine::StandardMixers::SoundEffectsGroup) : nullptr;
}

}  // namespace

void ServiceSceneBuilder::AddToManagementScene(Engine::World& world) {
    Engine::SceneObject& services = world.CreateObject("Services");
    services.AddComponent<AdManagerBehaviour>();
    services.AddComponent<SoundManagerBehaviour>();
    services.AddComponent<DevServiceKeys>();

    Engine::SceneObject& music = world.CreateObject("PlaylistMusic", &services);
    auto& playlist = music.AddComponent<MusicManagerBehaviour>();
    playlist.MusicDefinitions = MusicPlaylistDefinition::LoadFromResources();
    // All playlists are flattened into one clip list, in file order and without the missing ones.
    // Lists of two and three names with one clip not found give four entries, so an index into
    // AudioClips does not match a position in a SoundList.
    for (const MusicPlaylistDefinition& definition : playlist.MusicDefinitions) {
        for (const std::string& name : definition.SoundList) {
            if (Clip clip = FindClip(name))
                playlist.AudioClips.push_back(std::move(clip));
        }
    }
    auto& musicSource = music.AddComponent<Engine::AudioSource>();
    if (const std::shared_ptr<Engine::AudioMixer> mixer =
            Engine::StandardMixers::Game(Engine::AudioSystem::For(world)))
        musicSource.SetOutputAudioMixerGroup(mixer->FindGroup(Engine::StandardMixers::MusicGroup));
}

void ServiceSceneBuilder::AddToGameScene(Engine::World& world) {
    const LabSounds sounds = LabSounds::Load();
    Engine::SceneObject& lab = world.CreateObject("LabSounds");
    auto& track = lab.AddComponent<Engine::AudioSource>();
    track.SetOutputAudioMixerGroup(EffectsGroup(world));
    track.SetLoop(true);
    // An unnamed track skips the lookup, which would otherwise log a warning about a clip nobody
    // asked for. The source then stays without a clip.
    if (!sounds.BackgroundTrack.empty())
        track.SetClip(FindClip(sounds.BackgroundTrack));
    auto& controller = lab.AddComponent<SoundsController>();
    controller.BackgroundMusic = track;
    for (const std::string& name : sounds.Barks) {
        if (Clip clip = FindClip(name))
            controller.Barks.push_back(std::move(clip));
    }
}

SoundSettingsButtonBehaviour& ServiceSceneBuilder::AttachSoundSettings(Engine::Button& button,
                                                                       Engine::Image& on,
                                                                       Engine::Image& off) {
    auto& settings = button.GetSceneObject().AddComponent<SoundSettingsButtonBehaviour>();
    settings.SoundsOn = on;
    settings.SoundsOff = off;
    // The listener is held by the button and can outlive the behaviour, so it captures a Ref and
    // checks it on each click. A plain reference would dangle once the behaviour was destroyed.
    Engine::Ref<SoundSettingsButtonBehaviour> target = settings;
    button.OnClick.AddListener([target] {
        if (SoundSettingsButtonBehaviour* behaviour = target.Get())
            behaviour->OnClickedSounds();
    });
    return settings;
}

}  // namespace Tavlin
