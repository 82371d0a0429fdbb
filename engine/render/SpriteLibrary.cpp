/*
 * Keeps one Sprite per path string, so repeated loads share one object. Load reads the bytes and
 * passes them to Adopt, which decodes and stores them; a caller that already has the bytes starts
 * at Adopt. Failures are not stored, so a later call tries again.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/base/LogSink.h"
#include "engine/base/ResourceStore.h"

#include <filesystem>

namespace Engine {

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

std::shared_ptr<const Sprite> SpriteLibrary::Load(std::string_view resourcePath) {
    if (auto found = _loaded.find(std::string(resourcePath)); found != _loaded.end()) {
        return found->second;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (ResourceStore::IsSafePath(resourcePath)) {
        bytes = ResourceStore::ReadBinary(resourcePath).Optional();
    }
    // A refused path or a failed read arrives without bytes, and Adopt reports it as not found.
    return Adopt(resourcePath, std::move(bytes));
}

std::shared_ptr<const Sprite> SpriteLibrary::Adopt(std::string_view resourcePath,
                                                   std::optional<std::vector<std::uint8_t>> bytes) {
    const std::string key(resourcePath);
    // The first sprite at a path wins: bytes that arrive after it are dropped undecoded.
    if (auto found = _loaded.find(key); found != _loaded.end()) {
        return found->second;
    }
    std::shared_ptr<const Sprite> sprite;
    if (bytes && ResourceStore::IsSafePath(key)) {
        sprite = Sprite::FromBytes(std::filesystem::path(key).stem().string(), std::move(*bytes));
    }
    if (!sprite) {
        if (_reportedMissing.insert(key).second) {
            LogSink::Write(LogKind::Warning, "Sprite not found: " + key);
        }
        return nullptr;
    }
    _loaded.emplace(key, sprite);
    return sprite;
}

void SpriteLibrary::Clear() {
    _loaded.clear();
    _reportedMissing.clear();
}

}  // namespace Engine
