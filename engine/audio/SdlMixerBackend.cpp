#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/base/LogSink.h"
#include "engine/base/SharedLibrary.h"

namespace Engine {

namespace {

constexpr int InitialChannels = 32;
constexpr int MaxChannels = 256;

// SDL_mixer, opened with the audio device rather than at process start: it brings in decoders and
// synthesisers (and their libraries) the game never uses, since clips arrive decoded.
constexpr std::string_view MixerLibraryName = "libSDL2_mixer-2.0.so.0";

struct MixerFunctions {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWav = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
};

// The functions, or nullptr (with the reason logged once) when the library or one of them is missing.
const MixerFunctions* Mixer() {
    static const std::optional<MixerFunctions> functions = []() -> std::optional<MixerFunctions> {
        static SharedLibrary library(MixerLibraryName);
        MixerFunctions mixer;
        library.Bind(mixer.OpenAudio, "Mix_OpenAudio");
        library.Bind(mixer.CloseAudio, "Mix_CloseAudio");
        library.Bind(mixer.AllocateChannels, "Mix_AllocateChannels");
        library.Bind(mixer.LoadWav, "Mix_LoadWAV_RW");
        library.Bind(mixer.FreeChunk, "Mix_FreeChunk");
        library.Bind(mixer.PlayChannel, "Mix_PlayChannel");
        library.Bind(mixer.HaltChannel, "Mix_HaltChannel");
        library.Bind(mixer.Volume, "Mix_Volume");
        library.Bind(mixer.Pause, "Mix_Pause");
        library.Bind(mixer.Resume, "Mix_Resume");
        library.Bind(mixer.Playing, "Mix_Playing");
        library.Bind(mixer.Paused, "Mix_Paused");
        if (!library.Ready()) {
            LogSink::Write(LogKind::Warning, "[Audio] No mixer: " + library.Error());
            return std::nullopt;
        }
        return mixer;
    }();
    return functions ? &*functions : nullptr;
}

// The clip converted to the device format, made once per clip and kept in the clip's backend slot.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto& slot = clip.BackendData();
    if (!slot) {
        const std::vector<std::byte> wav = WavFile::Encode(clip.Sound());
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw != nullptr ? Mixer()->LoadWav(rw, 1) : nullptr;
        if (chunk == nullptr) {
            LogSink::Write(LogKind::Warning,
                           std::string("[Audio] Cannot convert clip ") + clip.Name() + ": " + Mix_GetError());
            return nullptr;
        }
        slot = std::shared_ptr<void>(chunk, [](void* c) { Mixer()->FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    return static_cast<Mix_Chunk*>(slot.get());
}

int ToMixVolume(float volume) {
    if (!(volume > 0.0F))
        return 0;  // a volume that is not a number must not reach the integer conversion
    return static_cast<int>(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME + 0.5F);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (Mixer() == nullptr)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Write(LogKind::Warning, std::string("[Audio] No audio subsystem: ") + SDL_GetError());
        return nullptr;
    }
    if (Mixer()->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogSink::Write(LogKind::Warning, std::string("[Audio] No audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Mixer()->AllocateChannels(InitialChannels);
    backend->_channelVoices.assign(InitialChannels, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mixer()->HaltChannel(-1);
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr)
        return 0;
    int channel = Mixer()->PlayChannel(-1, chunk, start.Loop && !start.OneShot ? -1 : 0);
    if (channel < 0 && static_cast<int>(_channelVoices.size()) < MaxChannels) {
        const int grown = std::min(MaxChannels, static_cast<int>(_channelVoices.size()) * 2);
        Mixer()->AllocateChannels(grown);
        _channelVoices.resize(static_cast<std::size_t>(grown), 0);
        channel = Mixer()->PlayChannel(-1, chunk, start.Loop && !start.OneShot ? -1 : 0);
    }
    if (channel < 0)
        return 0;
    Mixer()->Volume(channel, ToMixVolume(start.Volume));
    const VoiceId id = _nextVoice++;
    auto& previous = _channelVoices[static_cast<std::size_t>(channel)];
    if (previous != 0)
        _voiceChannels.erase(previous);
    previous = id;
    _voiceChannels[id] = channel;
    return id;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    const auto it = _voiceChannels.find(voice);
    if (it == _voiceChannels.end())
        return -1;
    return _channelVoices[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mixer()->HaltChannel(channel);
    _channelVoices[static_cast<std::size_t>(channel)] = 0;
    _voiceChannels.erase(voice);
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    if (paused) {
        Mixer()->Pause(channel);
    } else {
        Mixer()->Resume(channel);
    }
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mixer()->Volume(channel, ToMixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mixer()->Playing(channel) != 0 && Mixer()->Paused(channel) == 0;
}

}  // namespace Engine
