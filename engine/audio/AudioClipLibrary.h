#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioAssetReader.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

// The audio clips the game has loaded, found by name (the file name without folder and extension).
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(AudioAssetReader reader = AudioAssetReader::FromResources());

    // Opens every .wav file under the folder in path order, skipping clips already loaded. Only each
    // file's header is read now (when the reader can read headers); the samples are read when a clip is
    // first used. Files whose header is not a WAV we can play are logged and skipped. Returns the clips
    // of that folder in path order.
    std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::string& folder);
    // Loads one file by its path relative to the asset root, lazily as LoadFolder does when the reader
    // can read headers; nothing (and a logged warning) when it fails.
    std::shared_ptr<const AudioClip> LoadFile(const std::string& path);

    // Adds a clip made in code; a clip of the same name is replaced.
    void Add(std::shared_ptr<const AudioClip> clip);
    // The clip with exactly this name, or nothing.
    std::shared_ptr<const AudioClip> Find(const std::string& name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& All() const { return _clips; }

private:
    std::shared_ptr<const AudioClip> OpenLazily(const std::string& path);

    AudioAssetReader _reader;
    std::vector<std::shared_ptr<const AudioClip>> _clips;
};

}  // namespace Engine
