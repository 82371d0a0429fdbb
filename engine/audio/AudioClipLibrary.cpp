/*
 * Turns WAV files into named clips and keeps them in one list, searched by name. LoadFolder
 * filters the reader's paths and hands each name not yet known to LoadFile, which either decodes
 * the whole file at once or, when the reader has ReadHead, passes it to OpenLazily. That path
 * checks only the header and gives the clip a function that reads the samples later. Both end in
 * Add, and a file that fails is logged and gives nullptr, so one bad file does not stop the
 * folder.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/base/LogSink.h"

namespace Engine {

namespace {

bool HasWavExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lower-casing lets ".WAV" match as well. The character is taken as unsigned because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav";
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(AudioAssetReader reader) : _reader(std::move(reader)) {}

std::vector<std::shared_ptr<const AudioClip>> AudioClipLibrary::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<const AudioClip>> loaded;
    if (!_reader.List)
        return loaded;
    for (const std::string& path : _reader.List(folder)) {
        if (!HasWavExtension(path))
            continue;
        const std::string name = std::filesystem::path(path).stem().string();
        // The name drops the folder, so "music/a.wav" and "sfx/a.wav" are both "a": the second
        // file is not opened, and the first clip is returned again in its place.
        auto clip = Find(name);
        if (!clip)
            clip = LoadFile(path);
        if (clip)
            loaded.push_back(std::move(clip));
    }
    return loaded;
}

// Unlike LoadFolder, this does not look for a loaded clip first; loading the same path again makes
// a new clip that replaces the old one in the list.
std::shared_ptr<const AudioClip> AudioClipLibrary::LoadFile(const std::string& path) {
    // Music and the laboratory's loop are megabytes of samples: read them when first played, not at boot.
    if (_reader.ReadHead)
        return OpenLazily(path);
    const auto bytes = _reader.ReadBinary ? _reader.ReadBinary(path) : std::nullopt;
    if (!bytes) {
        LogSink::Write(LogKind::Warning, "[Audio] Cannot read audio file " + path);
        return nullptr;
    }
    Result<PcmSound> decoded = WavFile::Decode(*bytes);
    if (!decoded) {
        LogSink::Write(LogKind::Warning, "[Audio] Cannot decode audio file " + path + ": " + decoded.Error());
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(),
                                                  std::move(decoded).Value());
    Add(clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::OpenLazily(const std::string& path) {
    // Enough for the RIFF header, the format chunk and a few small chunks before it.
    constexpr std::size_t HeadBytes = 512;
    const auto head = _reader.ReadHead(path, HeadBytes);
    if (!head) {
        LogSink::Write(LogKind::Warning, "[Audio] Cannot read audio file " + path);
        return nullptr;
    }
    // The second argument says whether the head is the entire file: 300 bytes returned for the 512
    // asked means it is, while a full 512 leaves it open.
    if (const Result<void> checked = WavFile::CheckHead(*head, head->size() < HeadBytes); !checked) {
        LogSink::Write(LogKind::Warning, "[Audio] Cannot decode audio file " + path + ": " + checked.Error());
        return nullptr;
    }
    // The samples are read when the clip is first played or measured; where the file is known, its
    // length comes from its head and a player may stream it instead.
    AudioClip::Reader whole = [read = _reader.ReadBinary, path]() -> std::optional<PcmSound> {
        // Runs inside AudioClip::Sound, on whichever thread first asks for the samples. It owns
        // copies of the read function and the path, so it does not need this library to be alive.
        // Returning nullopt leaves the clip silent.
        const auto bytes = read ? read(path) : std::nullopt;
        if (!bytes) {
            LogSink::Write(LogKind::Warning, "[Audio] Cannot read audio file " + path);
            return std::nullopt;
        }
        Result<PcmSound> decoded = WavFile::Decode(*bytes);
        if (!decoded) {
            LogSink::Write(LogKind::Warning,
                           "[Audio] Cannot decode audio file " + path + ": " + decoded.Error());
            return std::nullopt;
        }
        return std::move(decoded).Value();
    };
    std::string name = std::filesystem::path(path).stem().string();
    if (const auto file = _reader.Locate ? _reader.Locate(path) : std::nullopt) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(*file, error);
        // A failed size query or an unreadable layout is not an error here: the clip is then made
        // below without a file. The name and the reader are moved only inside this branch, so both
        // are still intact for that fallback.
        if (const auto layout = error ? std::nullopt : WavFile::ReadLayout(*head, size)) {
            auto clip = std::make_shared<const AudioClip>(std::move(name), std::move(whole),
                                                          AudioClip::FileSamples{*file, *layout});
            Add(clip);
            return clip;
        }
    }
    auto clip = std::make_shared<const AudioClip>(std::move(name), std::move(whole));
    Add(clip);
    return clip;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip)
        return;
    // A replaced clip keeps its place in the list, and holders of the old shared_ptr go on with
    // the old clip. The search is linear, and names stay unique because every insertion goes
    // through here.
    const auto it =
        std::find_if(_clips.begin(), _clips.end(), [&](const auto& c) { return c->Name() == clip->Name(); });
    if (it != _clips.end()) {
        *it = std::move(clip);
    } else {
        _clips.push_back(std::move(clip));
    }
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) const {
    const auto it =
        std::find_if(_clips.begin(), _clips.end(), [&](const auto& c) { return c->Name() == name; });
    return it == _clips.end() ? nullptr : *it;
}

}  // namespace Engine
