/*
 * Keeps rasters in a list ordered by use, with a map from sprite id and size to the list node and
 * a running byte total. The three change together under one mutex, so every path that removes an
 * entry must update them all. The mutex does not cover the returned pointers: a later Insert,
 * Forget, Clear or SetBudget can free what they point to.
 */
#include "engine/render/SpriteRasterCache.h"

#include <new>

namespace Engine {

SpriteRasterCache& SpriteRasterCache::Shared() {
    // Built in static storage and never destroyed: sprites held by other statics may die after it
    // would have, and each one tells the cache to forget its rasters.
    alignas(SpriteRasterCache) static std::byte storage[sizeof(SpriteRasterCache)];
    static SpriteRasterCache* const cache = new (storage) SpriteRasterCache();
    return *cache;
}

SDL_Surface* SpriteRasterCache::Find(std::uint64_t spriteId, int width, int height) {
    const std::lock_guard lock(_mutex);
    const auto found = _index.find(Key{spriteId, width, height});
    if (found == _index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without moving its contents, so the iterator in the map and the
    // surface pointer stay valid.
    _recent.splice(_recent.begin(), _recent, found->second);
    return found->second->Raster.get();
}

SDL_Surface* SpriteRasterCache::Insert(std::uint64_t spriteId, int width, int height, SurfacePtr raster) {
    if (!raster) {
        return nullptr;
    }
    const std::lock_guard lock(_mutex);
    const Key key{spriteId, width, height};
    // The old entry has to go first, since emplace would leave an existing key pointing at the old
    // node.
    if (const auto found = _index.find(key); found != _index.end()) {
        _bytes -= found->second->Bytes;
        _recent.erase(found->second);
        _index.erase(found);
    }
    // Large rasters go here even when the budget has room.
    for (auto entry = _recent.begin(); entry != _recent.end();) {
        if (entry->Bytes > _largeBytes) {
            _bytes -= entry->Bytes;
            // The map entry goes first because its key is read from the list node.
            _index.erase(entry->Id);
            entry = _recent.erase(entry);
        } else {
            ++entry;
        }
    }
    // Counts pitch rather than width, so row padding is included. Size and pointer are both taken
    // before the raster is moved.
    const std::size_t bytes = static_cast<std::size_t>(raster->pitch) * static_cast<std::size_t>(raster->h);
    SDL_Surface* result = raster.get();
    _recent.push_front(Entry{key, std::move(raster), bytes});
    _index.emplace(key, _recent.begin());
    _bytes += bytes;
    Trim();
    return result;
}

void SpriteRasterCache::Forget(std::uint64_t spriteId) {
    const std::lock_guard lock(_mutex);
    for (auto entry = _recent.begin(); entry != _recent.end();) {
        if (std::get<0>(entry->Id) == spriteId) {
            _bytes -= entry->Bytes;
            _index.erase(entry->Id);
            entry = _recent.erase(entry);
        } else {
            ++entry;
        }
    }
}

void SpriteRasterCache::Forget(std::uint64_t spriteId, int width, int height) {
    const std::lock_guard lock(_mutex);
    if (const auto found = _index.find(Key{spriteId, width, height}); found != _index.end()) {
        _bytes -= found->second->Bytes;
        _recent.erase(found->second);
        _index.erase(found);
    }
}

void SpriteRasterCache::Clear() {
    const std::lock_guard lock(_mutex);
    _recent.clear();
    _index.clear();
    _bytes = 0;
}

// A lower budget takes effect at once, but a new large limit only at the next Insert.
void SpriteRasterCache::SetBudget(std::size_t bytes, std::size_t largeBytes) {
    const std::lock_guard lock(_mutex);
    _budget = bytes;
    _largeBytes = largeBytes;
    Trim();
}

std::size_t SpriteRasterCache::Budget() const {
    const std::lock_guard lock(_mutex);
    return _budget;
}

std::size_t SpriteRasterCache::Bytes() const {
    const std::lock_guard lock(_mutex);
    return _bytes;
}

std::size_t SpriteRasterCache::Count() const {
    const std::lock_guard lock(_mutex);
    return _recent.size();
}

// Callers already hold the mutex, which cannot be locked twice by one thread. With a 2048 KiB
// budget and rasters of 200 KiB, the eleventh brings 2200 and one is dropped.
void SpriteRasterCache::Trim() {
    while (_bytes > _budget && _recent.size() > 1) {
        Entry& oldest = _recent.back();
        _bytes -= oldest.Bytes;
        _index.erase(oldest.Id);
        _recent.pop_back();
    }
}

}  // namespace Engine
