/*
 * Plays voices on SDL_mixer channels, calling the library through functions bound at run time.
 * Open prepares the device and a silent chunk; Start then takes a channel and either plays a clip
 * converted by ChunkFor or attaches a MixerStream to the looping silence. Two tables tie voices
 * and channels together, and ChannelOf accepts a voice only when both agree, so an old id cannot
 * touch a channel that was reused. The mixer holds a bare pointer to each stream, so Stop, Advance
 * and the destructor halt the channel before they release it. Advance must be called regularly, or
 * finished streams would keep their channels.
 */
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

// The types come from SDL_mixer's own declarations, so the signatures follow the header; decltype
// does not evaluate its operand, so nothing here needs linking to the library.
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
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
};

// The functions, or nullptr (with the reason logged once) when the library or one of them is missing.
const MixerFunctions* Mixer() {
    // The lambda runs on the first call only, so a failed load is remembered and not tried again.
    // The library is static too, because the bound pointers are valid only while it stays loaded.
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
        library.Bind(mixer.QuerySpec, "Mix_QuerySpec");
        library.Bind(mixer.QuickLoadRaw, "Mix_QuickLoad_RAW");
        library.Bind(mixer.RegisterEffect, "Mix_RegisterEffect");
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
        // Passing the sound through a WAV in memory lets the mixer's loader do the conversion of
        // rate, format and channels. The loader closes rw (the 1) and makes its own copy, so wav
        // need only last for the call. After a failure the slot stays empty and the next call
        // tries again.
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
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6 and
    // becomes 90.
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
        // Balances the successful SDL_InitSubSystem above, which SDL counts per subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    Uint16 format = 0;
    // The device may open with other values than those requested, so streams are built from what
    // it reports.
    Mixer()->QuerySpec(&backend->_frequency, &format, &backend->_deviceChannels);
    backend->_format = format;
    // The chunk a streaming channel loops; its stream writes over it. A few buffers long.
    backend->_silenceBytes.assign(16384, 0);
    // QuickLoadRaw does not copy: the chunk points into _silenceBytes, which must not be resized
    // or freed while the chunk is in use.
    backend->_silence = {Mixer()->QuickLoadRaw(backend->_silenceBytes.data(),
                                               static_cast<Uint32>(backend->_silenceBytes.size())),
                         [](Mix_Chunk* chunk) { Mixer()->FreeChunk(chunk); }};
    Mixer()->AllocateChannels(InitialChannels);
    // Indexed by channel number and kept as long as the mixer's channel count. 0 means no voice,
    // which is why ids start at 1.
    backend->_channelVoices.assign(InitialChannels, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // The order matters: halting all channels (-1) ends the calls into the streams, so these can
    // be freed next. The silent chunk goes while the mixer is still open, and the audio subsystem
    // goes last.
    Mixer()->HaltChannel(-1);
    _streams.clear();
    _silence.reset();
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, const VoiceStart& start) {
    // A long clip with its file is read from the file as it plays, never decoded whole.
    const AudioClip::FileSamples* file = clip.File();
    const bool fromFile = file != nullptr && MixerStream::Supports(file->Layout, _format, _deviceChannels);
    // Evaluated left to right, so clip.Sound() is not asked for here when the clip is short or its
    // file can be streamed.
    const bool stream = _silence && clip.Length() >= StreamFromSeconds &&
                        (fromFile || MixerStream::Supports(clip.Sound(), _format, _deviceChannels));
    Mix_Chunk* chunk = stream ? _silence.get() : ChunkFor(clip);
    if (chunk == nullptr)
        return 0;
    // A stream's channel loops its silent chunk until the stream ends or the voice is stopped.
    const int loops = stream || (start.Loop && !start.OneShot) ? -1 : 0;
    int channel = Mixer()->PlayChannel(-1, chunk, loops);
    // When no channel is free the count doubles, from 32 to 64, 128 and at last 256. Beyond that
    // the new voice is refused with 0 rather than cutting off one that plays.
    if (channel < 0 && static_cast<int>(_channelVoices.size()) < MaxChannels) {
        const int grown = std::min(MaxChannels, static_cast<int>(_channelVoices.size()) * 2);
        Mixer()->AllocateChannels(grown);
        _channelVoices.resize(static_cast<std::size_t>(grown), 0);
        channel = Mixer()->PlayChannel(-1, chunk, loops);
    }
    if (channel < 0)
        return 0;
    if (stream) {
        // emplace below would keep an existing entry and let the new stream be destroyed while the
        // mixer still points to it, so any leftover goes first.
        DropStream(channel);
        const bool loop = start.Loop && !start.OneShot;
        std::unique_ptr<MixerStream> made =
            fromFile ? MixerStream::FromFile(file->File, file->Layout, loop, _frequency, _deviceChannels)
                     : nullptr;
        // Also the way back to samples in memory when the file could not be opened.
        if (!made)
            made = std::make_unique<MixerStream>(clip.Sound(), loop, _frequency, _deviceChannels);
        // The mixer may have mixed one buffer of the silent chunk already: a start at most one buffer late.
        if (Mixer()->RegisterEffect(channel, &MixerStream::Effect, nullptr, made.get()) == 0) {
            // RegisterEffect returns 0 on failure. Without its effect the channel would loop
            // silence for good, so it is given back before made is destroyed.
            Mixer()->HaltChannel(channel);
            return 0;
        }
        _streams.emplace(channel, std::move(made));
    }
    Mixer()->Volume(channel, ToMixVolume(start.Volume));
    const VoiceId id = _nextVoice++;
    // A voice that finished by itself leaves its entry behind; removing it when the channel is
    // reused keeps _voiceChannels to one entry per channel at most.
    auto& previous = _channelVoices[static_cast<std::size_t>(channel)];
    if (previous != 0)
        _voiceChannels.erase(previous);
    previous = id;
    _voiceChannels[id] = channel;
    return id;
}

// A result other than -1 does not mean the voice still sounds: a finished one keeps its channel
// here until another voice takes it.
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
    DropStream(channel);
    _channelVoices[static_cast<std::size_t>(channel)] = 0;
    _voiceChannels.erase(voice);
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    // A stream has its own flag beside the channel's, and IsPlaying reads that one.
    if (const auto stream = _streams.find(channel); stream != _streams.end())
        stream->second->SetPaused(paused);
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
    // The mixer would report a stream's channel as playing for as long as the silence loops, so
    // the stream itself is asked. A channel of -1 matches no stream and falls through to false.
    if (const auto stream = _streams.find(channel); stream != _streams.end())
        return !stream->second->Ended() && !stream->second->Paused();
    return channel >= 0 && Mixer()->Playing(channel) != 0 && Mixer()->Paused(channel) == 0;
}

void SdlMixerBackend::Advance(double seconds) {
    (void)seconds;
    for (auto stream = _streams.begin(); stream != _streams.end();) {
        const int channel = stream->first;
        // Moves on before DropStream erases the entry, which would invalidate an iterator still on
        // it.
        ++stream;
        if (_streams.at(channel)->Ended()) {
            Mixer()->HaltChannel(channel);
            // The voice stays in the tables; with its stream gone, IsPlaying asks the mixer, which
            // reports the halted channel as not playing.
            DropStream(channel);
        }
    }
}

void SdlMixerBackend::DropStream(int channel) {
    // Halting a channel removes its effects under the audio lock: the mixer holds no pointer to it now.
    _streams.erase(channel);
}

}  // namespace Engine
