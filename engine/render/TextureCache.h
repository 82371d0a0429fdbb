#pragma once

#include "engine/render/SdlHandles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// A texture made once and drawn many times (a scaled sprite, a line of text, a shadow picture),
// with its size in texels: an SDL texture, or premultiplied pixels that a software renderer copies
// itself.
struct CachedTexture {
    TexturePtr Texture;
    SurfacePtr Pixels;
    int Width = 0;
    int Height = 0;
    // A picture cut out of a larger one it stands for (a turned copy without its clear corners): where
    // it starts in that picture, and that picture's size (0: the texture is the whole picture).
    int CutX = 0;
    int CutY = 0;
    int WholeWidth = 0;
    int WholeHeight = 0;
};

// Textures by key, bounded by the bytes their pixels take: adding one past the budget drops the least
// recently used, so memory does not grow with the number of sizes, colours or texts ever drawn. A look-up
// of a cached key allocates nothing. Entries used in the current frame are never dropped (a frame may
// hold pointers to them until it ends), so one frame may go over the budget; the next add trims back.
template <typename Key, typename Hash = std::hash<Key>>
class TextureCache {
public:
    explicit TextureCache(std::size_t budgetBytes) : _budget(budgetBytes) { _spareNodes.reserve(SpareNodes); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for key, marked as used in this frame; nullptr when there is none.
    const CachedTexture* Find(const Key& key) {
        const auto found = _entries.find(key);
        if (found == _entries.end()) {
            return nullptr;
        }
        Touch(found->second);
        return &found->second.Value;
    }

    // Of the entries the score accepts (a score of 0 or more), the one with the lowest score, marked as
    // used in this frame; nullptr when it accepts none. Scores every entry, so it is for occasional
    // look-ups (score(key, texture, framesSinceUse) -> double, 0 frames for one used in this frame).
    template <typename Score>
    const CachedTexture* FindBest(Score score) {
        Entry* best = nullptr;
        double bestScore = 0.0;
        for (auto& [key, entry] : _entries) {
            const double value = score(key, entry.Value, _frame - entry.LastUsedFrame);
            if (value >= 0.0 && (best == nullptr || value < bestScore)) {
                best = &entry;
                bestScore = value;
            }
        }
        if (best == nullptr) {
            return nullptr;
        }
        Touch(*best);
        return &best->Value;
    }

    // Stores a texture under key (replacing an older one), then trims the cache to its budget. Once the
    // cache has dropped entries, adding one allocates nothing of the cache's own: it takes a dropped
    // entry's node, whose key keeps its storage (a text that changes every few frames, a countdown's).
    const CachedTexture* Add(const Key& key, CachedTexture texture) {
        if (const auto found = _entries.find(key); found != _entries.end()) {
            Remove(found);
        }
        const std::size_t bytes = BytesOf(texture);
        typename Map::iterator slot;
        if (_spareNodes.empty()) {
            if constexpr (requires(Key text) { text.reserve(std::size_t{}); }) {
                // Room for most texts' keys, so that the node takes later keys without growing.
                Key stored;
                stored.reserve(std::max<std::size_t>(key.size(), SpareKeyLength));
                stored = key;
                slot = _entries.try_emplace(std::move(stored)).first;
            } else {
                slot = _entries.try_emplace(key).first;
            }
        } else {
            typename Map::node_type node = std::move(_spareNodes.back());
            _spareNodes.pop_back();
            node.key() = key;
            slot = _entries.insert(std::move(node)).position;
        }
        Entry& entry = slot->second;
        entry.Value = std::move(texture);
        entry.KeyOf = &slot->first;
        entry.LastUsedFrame = _frame;
        PushNewest(entry);
        _bytes += bytes;
        _frameBytes += bytes;
        Trim();
        return &entry.Value;
    }

    // Entries no frame has drawn for this many frames go: what a closed popup or a screen left behind
    // drew is not kept for a return that may not come (the budget only bounds the worst case).
    static constexpr std::uint64_t StaleFrames = 240;

    // Frames whose drawing the drawn bound (KeepToDrawn) looks back on.
    static constexpr std::size_t RecentFrames = 32;
    // Whole frames whose entries the drawn bound never drops. With only the last one kept, a pan along the
    // room (sprites whose drawn size swings a pixel as they move) made its copies again every few frames:
    // twice the processor time of a pan in a window drawn in memory.
    static constexpr std::uint64_t KeptFrames = 8;

    // Bounds the cache by what is drawn, under its budget: after each frame it keeps at most share times
    // the bytes of the busiest of the last RecentFrames frames (at least floorBytes), dropping the least
    // recently used but never what the frame just finished drew. A popup's pictures then go soon after
    // it closes, and a frame that draws a few screens' worth does not leave them all behind. 0 turns
    // the bound off (only the budget holds).
    void KeepToDrawn(double share, std::size_t floorBytes) {
        _drawnShare = share;
        _drawnFloor = floorBytes;
    }
    // What the drawn bound allows now (the budget when it is off).
    std::size_t DrawnBound() const {
        if (_drawnShare <= 0.0) {
            return _budget;
        }
        const std::size_t busiest = *std::max_element(_recentFrameBytes.begin(), _recentFrameBytes.end());
        const auto bound = static_cast<std::size_t>(static_cast<double>(busiest) * _drawnShare);
        return std::min(_budget, std::max(bound, _drawnFloor));
    }

    // Starts a new frame: entries of earlier frames may be dropped from now on, and entries unused for
    // StaleFrames frames are dropped now, then the least recently used past the drawn bound.
    void NextFrame() {
        _busiestFrameBytes = std::max(_busiestFrameBytes, _frameBytes);
        _recentFrameBytes[_shownFrames++ % RecentFrames] = _frameBytes;
        _wholeFrameBytes = _frameBytes;
        _frameBytes = 0;
        ++_frame;
        while (_oldest != nullptr && _frame - _oldest->LastUsedFrame > StaleFrames) {
            Remove(_entries.find(*_oldest->KeyOf));
        }
        // What the last KeptFrames frames drew stays even past the bound: the next frame will most likely
        // draw it again, and a pan's rounding brings a sprite back at the size it had a few frames ago.
        const std::size_t bound = DrawnBound();
        while (_bytes > bound && _oldest != nullptr && _oldest->LastUsedFrame + KeptFrames < _frame) {
            Remove(_entries.find(*_oldest->KeyOf));
        }
    }
    // Ends a frame drawn in part (a retained renderer's): the picture still shows what the last whole
    // frame (the last NextFrame) drew, with the parts drawn again since, so those entries stay (an idle
    // room's pictures are not taken for undrawn), but the frame counts towards the drawn bound's recent
    // frames: once a closed popup's frames are RecentFrames frames back, what they drew and the picture
    // no longer shows goes, as it would after whole frames.
    void ShownAgain() {
        // At least what the whole frame drew (what is drawn again is counted in both).
        const std::size_t shown = std::max(_wholeFrameBytes, _frameBytes);
        _busiestFrameBytes = std::max(_busiestFrameBytes, shown);
        _recentFrameBytes[_shownFrames++ % RecentFrames] = shown;
        const std::size_t bound = DrawnBound();
        while (_bytes > bound && _oldest != nullptr && _oldest->LastUsedFrame + 1 < _frame) {
            Remove(_entries.find(*_oldest->KeyOf));
        }
    }
    // Drops the entries whose key the predicate accepts and that the current frame has not used; the
    // bytes dropped.
    template <typename Predicate>
    std::size_t DropUnused(Predicate accepts) {
        std::size_t dropped = 0;
        for (auto found = _entries.begin(); found != _entries.end();) {
            const auto next = std::next(found);
            if (found->second.LastUsedFrame != _frame && accepts(found->first)) {
                dropped += BytesOf(found->second.Value);
                Remove(found);
            }
            found = next;
        }
        return dropped;
    }
    void Clear() {
        _droppedBytes += _bytes;
        _entries.clear();
        _newest = nullptr;
        _oldest = nullptr;
        _bytes = 0;
        _frameBytes = 0;
        _wholeFrameBytes = 0;
    }

    std::size_t Count() const { return _entries.size(); }
    std::size_t Bytes() const { return _bytes; }
    // Bytes of every entry dropped, replaced or cleared so far: what the cache has handed back.
    std::size_t DroppedBytes() const { return _droppedBytes; }
    std::size_t Budget() const { return _budget; }
    // A new budget; a smaller one drops the least recently used entries not in use this frame.
    void SetBudget(std::size_t budgetBytes) {
        _budget = budgetBytes;
        Trim();
    }
    // The most bytes of entries one finished frame used: what the budget must hold so that no frame
    // remakes what it drew the frame before.
    std::size_t BusiestFrameBytes() const { return _busiestFrameBytes; }

private:
    struct Entry;
    using Map = std::unordered_map<Key, Entry, Hash>;
    // The use order is threaded through the entries themselves (the map's nodes do not move), so that
    // touching one allocates nothing and adding one allocates only its node.
    struct Entry {
        CachedTexture Value;
        const Key* KeyOf = nullptr;  // the map's own key of this entry
        Entry* Newer = nullptr;
        Entry* Older = nullptr;
        std::uint64_t LastUsedFrame = 0;
    };

    static std::size_t BytesOf(const CachedTexture& texture) {
        return static_cast<std::size_t>(texture.Width) * static_cast<std::size_t>(texture.Height) * 4u;
    }
    void Unlink(Entry& entry) {
        (entry.Newer != nullptr ? entry.Newer->Older : _newest) = entry.Older;
        (entry.Older != nullptr ? entry.Older->Newer : _oldest) = entry.Newer;
        entry.Newer = nullptr;
        entry.Older = nullptr;
    }
    void PushNewest(Entry& entry) {
        entry.Older = _newest;
        entry.Newer = nullptr;
        if (_newest != nullptr) {
            _newest->Newer = &entry;
        }
        _newest = &entry;
        if (_oldest == nullptr) {
            _oldest = &entry;
        }
    }
    void Touch(Entry& entry) {
        if (entry.LastUsedFrame != _frame) {
            _frameBytes += BytesOf(entry.Value);
        }
        entry.LastUsedFrame = _frame;
        if (_newest != &entry) {
            Unlink(entry);
            PushNewest(entry);
        }
    }
    void Remove(typename Map::iterator found) {
        _bytes -= BytesOf(found->second.Value);
        _droppedBytes += BytesOf(found->second.Value);
        Unlink(found->second);
        typename Map::node_type node = _entries.extract(found);
        node.mapped() = Entry{};  // the texture goes now; the node waits for the next Add
        if (_spareNodes.size() < SpareNodes) {
            _spareNodes.push_back(std::move(node));
        }
    }
    void Trim() {
        while (_bytes > _budget && _oldest != nullptr) {
            if (_oldest->LastUsedFrame == _frame) {
                return;  // everything older is gone; what is left is in use this frame
            }
            Remove(_entries.find(*_oldest->KeyOf));  // a fresh iterator: a rehash invalidates old ones
        }
    }

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _droppedBytes = 0;
    std::uint64_t _frame = 0;
    std::size_t _frameBytes = 0;  // of the entries used in the current frame
    std::size_t _busiestFrameBytes = 0;
    std::uint64_t _shownFrames = 0;    // frames ended, whole or in part
    std::size_t _wholeFrameBytes = 0;  // of the entries the last frame ended by NextFrame used
    std::array<std::size_t, RecentFrames> _recentFrameBytes{};  // by _shownFrames, modulo RecentFrames
    double _drawnShare = 0.0;
    std::size_t _drawnFloor = 0;
    Map _entries;
    // Nodes of dropped entries, emptied, for Add to reuse (at most SpareNodes).
    static constexpr std::size_t SpareNodes = 32;
    static constexpr std::size_t SpareKeyLength = 64;
    std::vector<typename Map::node_type> _spareNodes;
    Entry* _newest = nullptr;  // non-owning: the map owns the entries
    Entry* _oldest = nullptr;
};

}  // namespace Engine
