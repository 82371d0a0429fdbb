#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/base/LogSink.h"

namespace Engine {

namespace {

constexpr int InitialChannels = 32;
constexpr int MaxChannels = 256;

// The clip converted to the device format, made once per clip and kept in the clip's backend slot.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto& slot = clip.BackendData();
    if (!slot) {
        const std::vector<std::byte> wav = WavFile::Encode(clip.Sound());
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            LogSink::Write(LogKind::Warning,
                           std::string("[Audio] Cannot convert clip ") + clip.Name() + ": " + Mix_GetError());
            return nullptr;
        }
        slot = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Write(LogKind::Warning, std::string("[Audio] No audio subsystem: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogSink::Write(LogKind::Warning, std::string("[Audio] No audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&backend->_frequency, &format, &backend->_deviceChannels);
    backend->_format = format;
    // The chunk a streaming channel loops; its stream writes over it. A few buffers long.
    backend->_silenceBytes.assign(16384, 0);
    backend->_silence = {
        Mix_QuickLoad_RAW(backend->_silenceBytes.data(), static_cast<Uint32>(backend->_silenceBytes.size())),
        [](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }};
    Mix_AllocateChannels(InitialChannels);
    backend->_channelVoices.assign(InitialChannels, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    _streams.clear();
    _silence.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    const bool stream = _silence && clip.Length() >= StreamFromSeconds &&
                        MixerStream::Supports(clip.Sound(), _format, _deviceChannels);
    Mix_Chunk* chunk = stream ? _silence.get() : ChunkFor(clip);
    if (chunk == nullptr)
        return 0;
    // A stream's channel loops its silent chunk until the stream ends or the voice is stopped.
    const int loops = stream || (start.Loop && !start.OneShot) ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && static_cast<int>(_channelVoices.size()) < MaxChannels) {
        const int grown = std::min(MaxChannels, static_cast<int>(_channelVoices.size()) * 2);
        Mix_AllocateChannels(grown);
        _channelVoices.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0)
        return 0;
    if (stream) {
        DropStream(channel);
        auto made = std::make_unique<MixerStream>(clip.Sound(), start.Loop && !start.OneShot, _frequency,
                                                  _deviceChannels);
        // The mixer may have mixed one buffer of the silent chunk already: a start at most one buffer late.
        if (Mix_RegisterEffect(channel, &MixerStream::Effect, nullptr, made.get()) == 0) {
            Mix_HaltChannel(channel);
            return 0;
        }
        _streams.emplace(channel, std::move(made));
    }
    Mix_Volume(channel, ToMixVolume(start.Volume));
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
    Mix_HaltChannel(channel);
    DropStream(channel);
    _channelVoices[static_cast<std::size_t>(channel)] = 0;
    _voiceChannels.erase(voice);
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    if (const auto stream = _streams.find(channel); stream != _streams.end())
        stream->second->SetPaused(paused);
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (const auto stream = _streams.find(channel); stream != _streams.end())
        return !stream->second->Ended() && !stream->second->Paused();
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlMixerBackend::Advance(double seconds) {
    (void)seconds;
    for (auto stream = _streams.begin(); stream != _streams.end();) {
        const int channel = stream->first;
        ++stream;
        if (_streams.at(channel)->Ended()) {
            Mix_HaltChannel(channel);
            DropStream(channel);
        }
    }
}

void SdlMixerBackend::DropStream(int channel) {
    // Halting a channel removes its effects under the audio lock: the mixer holds no pointer to it now.
    _streams.erase(channel);
}

}  // namespace Engine
