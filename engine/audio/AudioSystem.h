#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

class AudioPlayer;
class NullAudioBackend;
class World;

// The game's audio: one backend, the loaded clips, the mixers and every live player. Updated once per frame.
class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend,
                         AudioAssetReader reader = AudioAssetReader::FromResources());
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // SDL_mixer when a real device opens; the recording null backend when there is none, when SDL's audio
    // driver is "dummy" or "disk", or when TAVLIN_AUDIO is "null".
    static std::unique_ptr<AudioBackend> CreateDefaultBackend();

    // The world's audio system, made on first use with the default backend and the game's resources,
    // and updated in the frame's Animation phase (real time, not game time).
    static AudioSystem& For(World& world);
    // Makes the world's audio system now: the recording backend for a headless engine, else as above.
    // Returns the one already there when called twice.
    static AudioSystem& Install(World& world, bool headless);

    AudioBackend& Backend() { return *_backend; }
    // The recording backend when that is the one in use, else nothing.
    NullAudioBackend* Recorder();
    AudioClipLibrary& Clips() { return _clips; }

    // A new mixer under that name (with its "Master" group); replaces an older one of the same name.
    std::shared_ptr<AudioMixer> CreateMixer(const std::string& name);
    std::shared_ptr<AudioMixer> FindMixer(const std::string& name) const;

    // Advances the backend clock, forgets finished voices and pushes volume changes of sources and mixers.
    void Update(double deltaSeconds);
    // Pushes current volumes to every playing voice at once.
    void RefreshVolumes();

    // Players join and leave on their own.
    void Attach(AudioPlayer& player);
    void Detach(AudioPlayer& player);

private:
    std::unique_ptr<AudioBackend> _backend;
    AudioClipLibrary _clips;
    std::vector<std::shared_ptr<AudioMixer>> _mixers;
    std::set<AudioPlayer*> _players;
    std::uint64_t _nextPlayerId = 0;
};

}  // namespace Engine
