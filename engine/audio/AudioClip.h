#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/WavFile.h"

namespace Engine {

// A named, decoded sound that audio sources play. Immutable once made; shared by every source that plays it.
// A clip made with a reader decodes its file on first use (from whichever thread asks first), so that a
// game with minutes of music does not read it all at start.
class AudioClip {
public:
    using Reader = std::function<std::optional<PcmSound>()>;
    // A file whose samples a player may read as they play instead of the decoded sound.
    struct FileSamples {
        std::filesystem::path File;
        WavLayout Layout;
    };

    AudioClip(std::string name, PcmSound sound);
    // A clip read on first use; a reader that finds nothing leaves the clip silent.
    AudioClip(std::string name, Reader reader);
    // The same, with the file its samples are in: its length and format are known without reading it,
    // and a player may stream it (music is then never held decoded).
    AudioClip(std::string name, Reader reader, FileSamples file);

    const std::string& Name() const { return _name; }
    // The sound (read now if it has not been).
    const PcmSound& Sound() const;
    // The file to stream from, when the clip has one.
    const FileSamples* File() const { return _file ? &*_file : nullptr; }
    double Length() const { return _file ? _file->Layout.LengthSeconds() : Sound().LengthSeconds(); }
    int Frequency() const { return _file ? _file->Layout.SampleRate : Sound().SampleRate; }
    int Channels() const { return _file ? _file->Layout.Channels : Sound().Channels; }
    // Whether the sound has been read.
    bool IsLoaded() const { return _loaded.load(std::memory_order_acquire); }

    // Slot where the playing backend keeps its own converted copy of the sound.
    std::shared_ptr<void>& BackendData() const { return _backendData; }

private:
    std::string _name;
    mutable Reader _reader;
    mutable PcmSound _sound;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _loaded{false};
    mutable std::shared_ptr<void> _backendData;
    std::optional<FileSamples> _file;
};

}  // namespace Engine
