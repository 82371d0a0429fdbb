#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteAtlas.h"

namespace Engine {
class AudioClip;
class Sprite;
}  // namespace Engine

namespace Tavlin {

class PresentationContext;

// A started load of an object template; completes in a later frame, on the main thread.
struct AssetLoadRequest {
    bool IsDone = false;
    std::shared_ptr<const Engine::ObjectTemplate> Asset;
    // Called once when the load is done (with the template, or nullptr when nothing was there).
    std::function<void(const std::shared_ptr<const Engine::ObjectTemplate>&)> Completed;
};

// Sprites from the main atlas, audio clips by name and object templates from the engine's stores.
class AssetManager {
public:
    static constexpr std::string_view TemplateFolder = "DynamicPrefabs/";
    static constexpr std::string_view AudioClipFolder = "AudioClips";
    static constexpr std::string_view MainAtlasPath = "SpriteAtlases/MainSpriteAtlas";

    // Lists the main atlas's sprites and the clips of the clip folder; each sprite and sound is read on
    // first use, so start-up does not wait for every image and sound of the game.
    explicit AssetManager(PresentationContext& context);

    // The atlas sprite spriteId, else (with a debug log) the atlas sprite spriteMissingId.
    std::shared_ptr<const Engine::Sprite> GetSprite(std::string_view spriteId,
                                                    std::string_view spriteMissingId) const;
    // The atlas sprite of that name; nullptr for an empty or unknown id.
    std::shared_ptr<const Engine::Sprite> FindSprite(std::string_view spriteId) const;
    // The clip whose name is exactly audioId, or nullptr.
    std::shared_ptr<const Engine::AudioClip> GetAudioClip(std::string_view audioId);
    // Clip names in the order of the resource store.
    const std::vector<std::string>& AudioClipNames() const { return _audioClipNames; }

    // The template at TemplateFolder + path; nullptr with the debug log "Couldn't load object: <path>".
    static std::shared_ptr<const Engine::ObjectTemplate> LoadAsset(std::string_view path);
    // The same, also refusing (with the same log) a template declared with another root type.
    template <typename T>
    static std::shared_ptr<const Engine::ObjectTemplate> LoadAsset(std::string_view path) {
        auto found = LoadAsset(path);
        if (found && !found->Facts.RootComponents.empty() && !found->Facts.RootHas<T>()) {
            LogCouldNotLoad(path);
            return nullptr;
        }
        return found;
    }
    std::shared_ptr<const Engine::ObjectTemplate> LoadTemplate(std::string_view path) const {
        return LoadAsset(path);
    }
    // Starts a load of the template at path unchanged (no folder prefix); it completes next frame.
    // FIXME(engine): move to the resource store's asynchronous requests once they land.
    static std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string_view path);
    // Drops cached clips that nothing else holds.
    void UnloadUnusedAssets();

private:
    static void LogCouldNotLoad(std::string_view path);

    PresentationContext& _context;
    // Sprites read so far; the names of the atlas folder's images and their files.
    mutable Engine::SpriteAtlas _mainAtlas;
    std::map<std::string, std::string, std::less<>> _atlasFiles;
    std::vector<std::string> _audioClipNames;
    std::vector<std::string> _audioClipFiles;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _audioClips;  // by name index; null until read
    Engine::AudioClipLibrary _clipReader;
};

}  // namespace Tavlin
