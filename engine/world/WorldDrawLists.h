#pragma once

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class World;
class WorldQuad;
class WorldSprite;
class WorldText;

// The world's drawable components and screen cameras, found by walking the scene tree only after a
// structural change (see World::MarkChanged), so that a frame draws from lists instead of searching.
// One per world, made on first use.
class WorldDrawLists {
public:
    explicit WorldDrawLists(World& world) : _world(world) {}
    static WorldDrawLists& For(World& world);

    // The lists, brought up to date first. Entries may read as gone until the next refresh.
    const std::vector<Ref<WorldSprite>>& Sprites();
    const std::vector<Ref<WorldText>>& Texts();
    const std::vector<Ref<WorldQuad>>& Quads();
    // The enabled cameras that draw on the screen, by ascending depth (stable).
    const std::vector<Ref<Camera>>& ScreenCameras();

    // A fingerprint of the plain fields the world's items and screen cameras draw from (tints, sizes,
    // texts, camera settings). Those fields have no setters to report a change, so the display compares
    // this from frame to frame instead.
    std::uint64_t FieldSignature();

    // One thing to draw in a frame, by sorting order then depth. It names its item by kind and place in
    // the list of that kind, so that the storage kept from frame to frame holds no pointer.
    enum class ItemKind { Sprite, Text, Quad };
    struct Item {
        int SortingOrder = 0;
        float Depth = 0.0f;
        std::size_t Index = 0;  // into the list of its kind
        ItemKind Kind = ItemKind::Sprite;
        // Where the item's origin is in camera space (its Z is Depth).
        Vector3 CameraSpace;
    };
    // Storage a frame's drawing reuses (kept here so that drawing allocates nothing once warm).
    std::vector<Item> Collected;
    // The camera's draw order of its last frame, which its next frame starts its sort from.
    std::vector<Item>& OrderFor(const Camera& camera);
    // Per kind, where each list entry stands in Collected this frame (-1: not drawn).
    std::vector<int> CollectedAt[3];
    std::vector<Vector3> Polygon;
    std::vector<Vector3> Clipped;
    std::vector<ScreenVertex> Triangles;

    // The laid-out text of a world label at a pixel size, kept while text, style and size stay the same.
    const TextLayout& TextLayoutFor(const WorldText& text, std::size_t index, float pixelSize);

private:
    struct CachedText {
        std::string Text;
        int Style = -1;
        float PixelSize = 0.0f;
        TextLayout Layout;
    };

    void Refresh();
    void SortCameras();

    struct CameraOrder {
        Ref<const Camera> Viewer;
        std::vector<Item> Items;
    };

    World& _world;
    std::vector<CameraOrder> _orders;
    std::uint64_t _version = 0;
    std::vector<Ref<WorldSprite>> _sprites;
    std::vector<Ref<WorldText>> _texts;
    std::vector<Ref<WorldQuad>> _quads;
    std::vector<Ref<Camera>> _cameras;
    std::vector<float> _cameraDepths;
    std::vector<CachedText> _textLayouts;
};

}  // namespace Engine
