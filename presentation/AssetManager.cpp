/*
 * Hands out sprites, audio clips and object templates by name. The constructor only lists files;
 * FindSprite and GetAudioClip read one on its first request and cache it. Sprites stay in the
 * atlas, while UnloadUnusedAssets empties clip slots that nobody else holds, and a later request
 * reads those files again. Templates are not cached here: LoadAsset asks the current world at
 * once, LoadAssetAsync through a one-time frame hook.
 */
#include "presentation/AssetManager.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/base/ResourceStore.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "framework/Log.h"

namespace Tavlin {

AssetManager::AssetManager(PresentationContext& context)
    : _context(context), _mainAtlas(std::filesystem::path(MainAtlasPath).filename().string()) {
    for (const std::string& file : Engine::ResourceStore::List(MainAtlasPath)) {
        const std::filesystem::path path(file);
        // Two images with the same stem share one id, and emplace keeps the file listed first.
        if (path.extension() == ".svg" || path.extension() == ".png")
            _atlasFiles.emplace(path.stem().string(), std::string(MainAtlasPath) + "/" + file);
    }
    for (const std::string& file : Engine::ResourceStore::List(AudioClipFolder)) {
        _audioClipNames.push_back(std::filesystem::path(file).stem().string());
        _audioClipFiles.push_back(std::string(AudioClipFolder) + "/" + file);
    }
    // The three clip vectors share one index, so a name, its file and its cached clip must stay at
    // the same position.
    _audioClips.resize(_audioClipNames.size());
}

std::shared_ptr<const Engine::Sprite> AssetManager::GetSprite(std::string_view spriteId,
                                                              std::string_view spriteMissingId) const {
    if (auto found = FindSprite(spriteId))
        return found;
    Corvane::Log::Debug("Sprite not found. Id=" + std::string(spriteId));
    return FindSprite(spriteMissingId);
}

std::shared_ptr<const Engine::Sprite> AssetManager::FindSprite(std::string_view spriteId) const {
    if (spriteId.empty())
        return nullptr;
    if (auto loaded = _mainAtlas.GetSprite(spriteId))
        return loaded;
    const auto file = _atlasFiles.find(spriteId);
    if (file == _atlasFiles.end())
        return nullptr;
    auto sprite = Engine::SpriteLibrary::Shared().Load(file->second);
    // A failed load is not stored, so the next request for this id tries the file again.
    if (sprite)
        _mainAtlas.Add(std::string(spriteId), sprite);
    return sprite;
}

std::shared_ptr<const Engine::AudioClip> AssetManager::GetAudioClip(std::string_view audioId) {
    for (std::size_t i = 0; i < _audioClipNames.size(); ++i) {
        if (_audioClipNames[i] != audioId)
            continue;
        if (!_audioClips[i])
            _audioClips[i] = _clipReader.LoadFile(_audioClipFiles[i]);
        return _audioClips[i];
    }
    return nullptr;
}

void AssetManager::UnloadUnusedAssets() {
    for (auto& clip : _audioClips) {
        // A count of one is this vector's own reference; an empty slot counts zero and is skipped.
        if (clip.use_count() == 1)
            clip.reset();
    }
}

void AssetManager::LogCouldNotLoad(std::string_view path) {
    Corvane::Log::Debug("Couldn't load object: " + std::string(path));
}

std::shared_ptr<const Engine::ObjectTemplate> AssetManager::LoadAsset(std::string_view path) {
    Engine::World* world = Engine::World::Current();
    auto found =
        world != nullptr ? world->Templates().Find(std::string(TemplateFolder) + std::string(path)) : nullptr;
    if (!found)
        LogCouldNotLoad(path);
    return found;
}

std::shared_ptr<AssetLoadRequest> AssetManager::LoadAssetAsync(std::string_view path) {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        LogCouldNotLoad(path);
        return nullptr;
    }
    auto request = std::make_shared<AssetLoadRequest>();
    // The hook needs its own id to remove itself, but the id is known only after AddFrameHook
    // returns, so the lambda shares this cell, which is filled right afterwards.
    auto hookId = std::make_shared<Engine::World::FrameHookId>(0);
    *hookId = world->AddFrameHook(Engine::FramePhase::Routines, "AssetLoadRequest",
                                  [world, request, hookId, path = std::string(path)] {
                                      world->RemoveFrameHook(*hookId);
                                      request->Asset = world->Templates().Find(path);
                                      if (!request->Asset)
                                          LogCouldNotLoad(path);
                                      // Asset and IsDone are set before Completed runs, so the
                                      // callback sees a finished request.
                                      request->IsDone = true;
                                      if (request->Completed)
                                          request->Completed(request->Asset);
                                  });
    return request;
}

}  // namespace Tavlin
