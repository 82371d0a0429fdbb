/*
 * Keeps per-world lists of sprites, texts, quads and screen cameras, and rebuilds them from the
 * scene tree only when the world's structure version has moved. Each list getter refreshes first,
 * so callers need no set-up call. Changes that do not move the version are caught in two other
 * ways: camera depths are compared with the recorded ones, and FieldSignature hashes the plain
 * fields. The draw order of each camera and the laid-out texts are also kept here between frames.
 */
#include "engine/world/WorldDrawLists.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"

#include <bit>
#include <functional>
#include <memory>

namespace Engine {
namespace {

// FNV-1a over 64-bit words: cheap, and any differing field changes it.
struct Fingerprint {
    std::uint64_t Value = 1469598103934665603ull;
    void Add(std::uint64_t word) {
        // Mixing the word in before multiplying makes the result depend on order, so two items
        // that swap values change it too.
        Value ^= word;
        Value *= 1099511628211ull;
    }
    // Hashes the bit pattern, not the number: the smallest change counts, and 0.0 and -0.0 differ.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const Color& color) {
        Add(color.R);
        Add(color.G);
        Add(color.B);
        Add(color.A);
    }
    void Add(const Vector2& vector) {
        Add(vector.X);
        Add(vector.Y);
    }
    // Going through 32 unsigned bits stops sign extension, so -1 adds 0xffffffff.
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
};

}  // namespace

WorldDrawLists& WorldDrawLists::For(World& world) {
    if (auto* existing = world.GetService<WorldDrawLists>()) {
        return *existing;
    }
    auto lists = std::make_shared<WorldDrawLists>(world);
    // Taken before the pointer is moved into the world: the move hands over ownership and leaves
    // the object at the same address.
    WorldDrawLists& result = *lists;
    world.SetService<WorldDrawLists>(std::move(lists));
    return result;
}

void WorldDrawLists::Refresh() {
    const std::uint64_t version = _world.ChangeVersion(WorldChange::Structure);
    if (version == _version) {
        return;
    }
    _version = version;
    _sprites.clear();
    _texts.clear();
    _quads.clear();
    _cameras.clear();
    for (SceneObject* root : _world.Scenes().AllRootObjects()) {
        for (WorldSprite* sprite : root->GetComponentsInChildren<WorldSprite>()) {
            _sprites.emplace_back(sprite);
        }
        for (WorldText* text : root->GetComponentsInChildren<WorldText>()) {
            _texts.emplace_back(text);
        }
        for (WorldQuad* quad : root->GetComponentsInChildren<WorldQuad>()) {
            _quads.emplace_back(quad);
        }
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            // Cameras are filtered here, while the other lists also take items that the renderer
            // checks in every frame. A camera that changes its target therefore has to mark a
            // structural change, as SetTarget does.
            if (camera->IsActiveAndEnabled() && camera->Target() == CameraTarget::Screen) {
                _cameras.emplace_back(camera);
            }
        }
    }
    // Layouts belong to list positions, not to components. After a rebuild a slot may hold another
    // label's layout, which TextLayoutFor notices by comparing its key.
    _textLayouts.resize(_texts.size());
    _cameraDepths.clear();
    SortCameras();
}

void WorldDrawLists::SortCameras() {
    // Insertion sort: stable, in place and without a buffer, for the handful of cameras there are.
    for (std::size_t i = 1; i < _cameras.size(); ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const Camera* a = _cameras[j - 1].Get();
            const Camera* b = _cameras[j].Get();
            // Strictly less, so cameras of equal depth keep their tree order: depths 0, 2, 1
            // become 0, 1, 2. An entry whose camera is gone has no depth to compare and stops the
            // move.
            if (a == nullptr || b == nullptr || !(b->Depth < a->Depth)) {
                break;
            }
            std::swap(_cameras[j - 1], _cameras[j]);
        }
    }
    // Recorded in the sorted order, so that ScreenCameras can compare position by position.
    _cameraDepths.resize(_cameras.size());
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        const Camera* camera = _cameras[i].Get();
        _cameraDepths[i] = camera != nullptr ? camera->Depth : 0.0f;
    }
}

const std::vector<Ref<WorldSprite>>& WorldDrawLists::Sprites() {
    Refresh();
    return _sprites;
}

const std::vector<Ref<WorldText>>& WorldDrawLists::Texts() {
    Refresh();
    return _texts;
}

const std::vector<Ref<WorldQuad>>& WorldDrawLists::Quads() {
    Refresh();
    return _quads;
}

const std::vector<Ref<Camera>>& WorldDrawLists::ScreenCameras() {
    Refresh();
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        const Camera* camera = _cameras[i].Get();
        // Depth is a plain field, so setting it does not move the structure version. One
        // difference is enough, because SortCameras orders the whole list and records every depth
        // again.
        if (camera != nullptr && camera->Depth != _cameraDepths[i]) {
            SortCameras();
            break;
        }
    }
    return _cameras;
}

std::uint64_t WorldDrawLists::FieldSignature() {
    Refresh();
    Fingerprint print;
    for (const Ref<WorldSprite>& ref : _sprites) {
        if (const WorldSprite* sprite = ref.Get()) {
            // The image counts by its address: another image changes the fingerprint, new contents
            // in the same image object do not. Positions are not part of it either.
            print.Add(
                static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sprite->SpriteImage.get())));
            print.Add(sprite->Tint);
            print.Add(sprite->Size);
            print.Add(sprite->SortingOrder);
        }
    }
    for (const Ref<WorldText>& ref : _texts) {
        if (const WorldText* text = ref.Get()) {
            print.Add(static_cast<std::uint64_t>(std::hash<std::string>{}(text->Text)));
            print.Add(text->FontSize);
            print.Add(text->TextColor);
            print.Add(static_cast<int>(text->Style));
            print.Add(text->SortingOrder);
        }
    }
    for (const Ref<WorldQuad>& ref : _quads) {
        if (const WorldQuad* quad = ref.Get()) {
            print.Add(quad->Size);
            print.Add(quad->Fill);
            print.Add(quad->SortingOrder);
        }
    }
    for (const Ref<Camera>& ref : _cameras) {
        if (const Camera* camera = ref.Get()) {
            print.Add(camera->FieldOfView);
            print.Add(camera->Orthographic);
            print.Add(camera->OrthographicSize);
            print.Add(camera->NearClip);
            print.Add(camera->FarClip);
            print.Add(camera->Depth);
            print.Add(camera->BackgroundColor);
            print.Add(static_cast<int>(camera->ClearFlags));
        }
    }
    return print.Value;
}

std::vector<WorldDrawLists::Item>& WorldDrawLists::OrderFor(const Camera& camera) {
    // The search goes on past a free slot, because the camera's own entry may come later. Slots
    // whose camera is gone are reused, so the storage does not grow as cameras come and go.
    CameraOrder* free = nullptr;
    for (CameraOrder& order : _orders) {
        const Camera* viewer = order.Viewer.Get();
        if (viewer == &camera)
            return order.Items;
        if (viewer == nullptr && free == nullptr)
            free = &order;
    }
    if (free == nullptr)
        free = &_orders.emplace_back();
    // Adding a slot can move the others, so a reference returned earlier must not be used after a
    // call for a new camera.
    free->Viewer = Ref<const Camera>(&camera);
    // A reused slot still holds the old camera's order; clearing drops it but keeps the memory.
    free->Items.clear();
    return free->Items;
}

const TextLayout& WorldDrawLists::TextLayoutFor(const WorldText& text, std::size_t index, float pixelSize) {
    // The index is the label's place in Texts(); at() throws if it lies outside the list of the
    // last refresh.
    CachedText& cached = _textLayouts.at(index);
    if (cached.Text != text.Text || cached.Style != static_cast<int>(text.Style) ||
        cached.PixelSize != pixelSize) {
        cached.Text = text.Text;
        cached.Style = static_cast<int>(text.Style);
        cached.PixelSize = pixelSize;
        cached.Layout = TextLayout::Build(text.Text, text.Style, pixelSize, 0.0f);
    }
    return cached.Layout;
}

}  // namespace Engine
