#pragma once

#include "engine/render/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace Engine {

// A texture made once and drawn many times (a scaled sprite, a line of text, a shadow picture),
// with its size in texels: an SDL texture, or premultiplied pixels that a software renderer copies
// itself.
struct CachedTexture {
    TexturePtr Texture;
    SurfacePtr Pixels;
    int Width = 0;
    int Height = 0;
};

// Textures by key, bounded by the bytes their pixels take: adding one past the budget drops the least
// recently used, so memory does not grow with the number of sizes, colours or texts ever drawn. A look-up
// of a cached key allocates nothing. Entries used in the current frame are never dropped (a frame may
// hold pointers to them until it ends), so one frame may go over the budget; the next add trims back.
template <typename Key, typename Hash = std::hash<Key>>
class TextureCache {
public:
    explicit TextureCache(std::size_t budgetBytes) : _budget(budgetBytes) {}

    // The entry for key, marked as used in this frame; nullptr when there is none.
    const CachedTexture* Find(const Key& key) {
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            return nullptr;
        }
        Touch(found->second);
        return &found->second.Value;
    }

    // Stores a texture under key (replacing an older one), then trims the cache to its budget.
    const CachedTexture* Add(Key key, CachedTexture texture) {
        Remove(key);
        const std::size_t bytes = BytesOf(texture);
        _order.push_front(key);
        auto [slot, added] =
            _entries.emplace(std::move(key), Entry{std::move(texture), _order.begin(), _frame});
        (void)added;
        _bytes += bytes;
        Trim();
        return &slot->second.Value;
    }

    // Starts a new frame: entries of earlier frames may be dropped from now on.
    void NextFrame() { ++_frame; }
    void Clear() {
        _entries.clear();
        _order.clear();
        _bytes = 0;
    }

    std::size_t Count() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }
    std::size_t Budget() const { return _budget; }

private:
    struct Entry {
        CachedTexture Value;
        typename std::list<Key>::iterator Position;
        std::uint64_t LastUsedFrame = 0;
    };

    static std::size_t BytesOf(const CachedTexture& texture) {
        return static_cast<std::size_t>(texture.Width) * static_cast<std::size_t>(texture.Height) * 4u;
    }
    void Touch(Entry& entry) {
        entry.LastUsedFrame = _frame;
        _order.splice(_order.begin(), _order, entry.Position);
    }
    void Remove(const Key& key) {
        const auto found = _entries.find(key);
        if (found != _entries.end()) {
            _bytes -= BytesOf(found->second.Value);
            _order.erase(found->second.Position);
            _entries.erase(found);
        }
    }
    void Trim() {
        while (_bytes > _budget && !_order.empty()) {
            const auto found = _entries.find(_order.back());
            if (found->second.LastUsedFrame == _frame) {
                return;  // everything older is gone; what is left is in use this frame
            }
            _bytes -= BytesOf(found->second.Value);
            _entries.erase(found);
            _order.pop_back();
        }
    }

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    std::list<Key> _order;  // most recently used first
    std::unordered_map<Key, Entry, Hash> _entries;
};

}  // namespace Engine
