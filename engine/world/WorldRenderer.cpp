/*
 * Draws a world as one camera sees it and finds the object under a pointer. Draw prepares a
 * camera's area of the output, with its clip and background, and leaves the content to DrawInto,
 * which takes a given area and alpha. DrawInto collects the visible items into storage shared
 * through WorldDrawLists, sorts them from the camera's last order, draws them back to front within
 * each sorting order and ends with the particles. Picking goes the other way, from a pixel to a
 * ray to the nearest box, trying the cameras from the highest depth down.
 */
#include "engine/world/WorldRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldDrawLists.h"
#include "engine/world/WorldParticles.h"
#include "engine/world/WorldSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

// Keeps the part of a polygon (camera space) in front of the near plane.
void ClipNear(const std::vector<Vector3>& polygon, float nearZ, std::vector<Vector3>& result) {
    // Cleared first, so the result must not be the same vector as the polygon.
    result.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        // The modulo joins the last corner to the first, so the closing edge is clipped as well.
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = a.Z >= nearZ;
        const bool bIn = b.Z >= nearZ;
        if (aIn) {
            result.push_back(a);
        }
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so their Z values differ and the
            // divisor is not zero. With the plane at 0.3, an edge from Z 0.1 to 0.5 gives t = 0.5,
            // its middle. Cutting one corner off a quad this way leaves five corners.
            const float t = (nearZ - a.Z) / (b.Z - a.Z);
            result.push_back(a + (b - a) * t);
        }
    }
}

}  // namespace

void WorldRenderer::Draw(World& world, Camera& camera, Renderer& renderer) {
    const PixelSize screen = renderer.OutputSize();
    // Set before PixelRect is asked, since a screen camera's area is its viewport measured in
    // pixels of this screen.
    camera.SetScreenSize(screen);
    // Counts from the bottom, while the output counts from the top: on a screen 1920 high, an area
    // 480 high at Y 0 starts at pixel row 1440.
    const Rect area = camera.PixelRect();
    // Top-left pixel of the camera's area.
    const ScreenRect target{area.X, static_cast<float>(screen.Height) - area.Y - area.Height, area.Width,
                            area.Height};
    const bool clipped = !camera.CoversWholeScreen();
    if (clipped) {
        renderer.PushClip(target);
    }
    // A whole-screen camera's background is the colour the display clears the frame to.
    if (camera.ClearFlags == CameraClearFlags::SolidColor && clipped) {
        renderer.FillRect(target, camera.BackgroundColor);
    }
    DrawInto(world, camera, renderer, target, 1.0f);
    if (clipped) {
        renderer.PopClip();
    }
}

void WorldRenderer::DrawInto(World& world, Camera& camera, Renderer& renderer, const ScreenRect& area,
                             float alpha) {
    // Leaves before the scale is noted, so a skipped drawing does not count for the zoom check.
    if (area.IsEmpty() || alpha <= 0.0f) {
        return;
    }
    const CameraProjection projection = camera.Target() == CameraTarget::Screen
                                            ? camera.Projection(renderer.OutputSize())
                                            : camera.Projection();
    const float width = area.Width;
    const float height = area.Height;
    const float left = area.X;
    const float top = area.Y;
    const Vector3 forward = projection.Rotation * Vector3{0, 0, 1};
    // Only movement along the view direction changes sizes, so the position is projected onto it:
    // a camera looking along +z at (3, 1, -10) notes -10, and a sideways pan leaves that alone.
    // The call overwrites the noted scale, so a second call in the same drawing would report no
    // change.
    const bool zooming =
        camera.NoteDrawnScale(projection.Orthographic ? projection.OrthographicSize : projection.FieldOfView,
                              Vector3::Dot(projection.Position, forward));
    renderer.SetSizesInFlux(zooming);
    // Its destructor ends the flux state however the function is left, by an exception too, so
    // that it does not leak into later drawing.
    struct FluxEnd {
        Renderer& Drawing;
        ~FluxEnd() { Drawing.SetSizesInFlux(false); }
    } const fluxEnd{renderer};

    WorldDrawLists& lists = WorldDrawLists::For(world);
    std::vector<WorldDrawLists::Item>& collected = lists.Collected;
    collected.clear();
    // Each getter refreshes the lists if the structure changed. The references are then used for
    // the whole drawing, because items name their component by its index in them.
    const auto& sprites = lists.Sprites();
    const auto& texts = lists.Texts();
    const auto& quads = lists.Quads();
    const auto collect = [&](WorldDrawLists::ItemKind kind, std::size_t index, int sortingOrder,
                             const Transform& transform) {
        const Vector3 cameraSpace = projection.ToCameraSpace(transform.Position());
        // Read before the push, the size is the place the new item is about to take.
        lists.CollectedAt[static_cast<int>(kind)][index] = static_cast<int>(collected.size());
        collected.push_back({sortingOrder, cameraSpace.Z, index, kind, cameraSpace});
    };
    // Must come before any collecting, which writes into these by list index; -1 marks an entry
    // that is not drawn in this frame.
    lists.CollectedAt[static_cast<int>(WorldDrawLists::ItemKind::Sprite)].assign(sprites.size(), -1);
    lists.CollectedAt[static_cast<int>(WorldDrawLists::ItemKind::Text)].assign(texts.size(), -1);
    lists.CollectedAt[static_cast<int>(WorldDrawLists::ItemKind::Quad)].assign(quads.size(), -1);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        WorldSprite* sprite = sprites[i].Get();
        if (sprite != nullptr && sprite->IsActiveAndEnabled() && sprite->SpriteImage &&
            camera.Sees(sprite->GetSceneObject())) {
            collect(WorldDrawLists::ItemKind::Sprite, i, sprite->SortingOrder, sprite->GetTransform());
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        WorldText* text = texts[i].Get();
        if (text != nullptr && text->IsActiveAndEnabled() && !text->Text.empty() &&
            camera.Sees(text->GetSceneObject())) {
            collect(WorldDrawLists::ItemKind::Text, i, text->SortingOrder, text->GetTransform());
        }
    }
    for (std::size_t i = 0; i < quads.size(); ++i) {
        WorldQuad* quad = quads[i].Get();
        if (quad != nullptr && quad->IsActiveAndEnabled() && camera.Sees(quad->GetSceneObject())) {
            collect(WorldDrawLists::ItemKind::Quad, i, quad->SortingOrder, quad->GetTransform());
        }
    }
    // By sorting order, then farthest first; items alike in both keep the order they were collected
    // in (sprites, texts, quads, each in list order). The sort starts from the last frame's order, so
    // that an unchanged scene costs one pass.
    std::vector<WorldDrawLists::Item>& items = lists.OrderFor(camera);
    // Walks the last frame's order and replaces each entry with its fresh item, dropping those no
    // longer drawn. If A, B, C was the order and now B is hidden and D is new, this leaves A, C
    // and the next loop appends D. The write position never passes the read position, so it works
    // in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::vector<int>& at = lists.CollectedAt[static_cast<int>(items[i].Kind)];
        const std::size_t index = items[i].Index;
        if (index < at.size() && at[index] >= 0) {
            items[kept++] = collected[static_cast<std::size_t>(at[index])];
            // Marks the item as placed, so the loop below does not add it a second time.
            at[index] = -1;
        }
    }
    items.resize(kept);
    for (const WorldDrawLists::Item& item : collected) {
        // What still has a place here was not in the last order. It goes to the end, and the sort
        // moves it to where it belongs.
        if (lists.CollectedAt[static_cast<int>(item.Kind)][item.Index] >= 0)
            items.push_back(item);
    }
    // Sorting order outweighs depth; within one order, an item 10 away is drawn before one 4 away,
    // so the nearer covers it. Kind and index settle the remaining ties. Without them the outcome
    // would depend on the order the sort started from, and equal items could change places between
    // frames.
    const auto before = [](const WorldDrawLists::Item& a, const WorldDrawLists::Item& b) {
        if (a.SortingOrder != b.SortingOrder)
            return a.SortingOrder < b.SortingOrder;
        if (a.Depth > b.Depth)
            return true;
        if (b.Depth > a.Depth)
            return false;
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Index < b.Index;
    };
    // Insertion sort: without a buffer, and linear when the order holds from frame to frame.
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
    // The same for every item of this drawing, so the tangent is worked out once.
    const float halfHeight = projection.HalfHeightAtUnitDistance();
    const auto toScreen = [&](const Vector3& cameraSpace) {
        const Vector3 viewport = projection.CameraSpaceToViewport(
            projection.ToCameraSpace(projection.Position + projection.Rotation * cameraSpace), halfHeight);
        // Viewport Y grows upwards and pixels grow downwards: in an area 1920 high with its top at
        // 0, a Y of 0.75 lands at 480.
        return ScreenVertex{left + viewport.X * width, top + height - viewport.Y * height};
    };
    std::vector<ScreenVertex>& triangles = lists.Triangles;
    for (const WorldDrawLists::Item& item : items) {
        if (item.Depth < projection.NearClip || item.Depth > projection.FarClip) {
            // Depth is that of the item's origin. Sprites and texts are drawn whole at that depth,
            // so it decides for them; a quad has corners at depths of their own and is cut at the
            // near plane further down.
            if (item.Kind != WorldDrawLists::ItemKind::Quad) {
                continue;  // a quad may still reach in front of the camera
            }
        }
        // Drawing runs no game code, so every item collected above is still alive here.
        if (item.Kind == WorldDrawLists::ItemKind::Sprite) {
            const WorldSprite& sprite = *sprites[item.Index];
            const Transform& transform = sprite.GetTransform();
            const Vector3 scale = transform.LossyScale();
            // One scale for the whole sprite, taken at its origin: it is drawn flat to the screen,
            // without perspective across its width.
            const float pixelsPerUnit = projection.PixelsPerUnitAt(item.Depth, height, halfHeight);
            const float worldWidth = sprite.Size.X * std::fabs(scale.X);
            // A height of zero or less means that the height follows from the width and the
            // image's shape: a width of 2 with an aspect of 0.5 gives 4. Mirrored scales count by
            // their size only, so width and height do not turn negative.
            const float worldHeight =
                (sprite.Size.Y > 0.0f ? sprite.Size.Y : sprite.Size.X / sprite.SpriteImage->Aspect()) *
                std::fabs(scale.Y);
            const ScreenVertex centre = toScreen(item.CameraSpace);
            const float w = worldWidth * pixelsPerUnit;
            const float h = worldHeight * pixelsPerUnit;
            // Less than half a pixel in either direction would hardly show, so the draw call is
            // saved.
            if (w < 0.5f || h < 0.5f) {
                continue;
            }
            // The object's up direction as the camera sees it gives the on-screen turn.
            const Vector3 up = projection.Rotation.Inverse() * (transform.Rotation() * Vector3{0, 1, 0});
            // X comes first, so the angle is measured from straight up: 0 when up stays up, 90
            // when it points to the right of the view.
            const float angle = std::atan2(up.X, up.Y) * 180.0f / std::numbers::pi_v<float>;
            renderer.DrawSprite(*sprite.SpriteImage, {centre.X - w * 0.5f, centre.Y - h * 0.5f, w, h},
                                sprite.Tint.WithAlphaScaled(alpha), angle);
        } else if (item.Kind == WorldDrawLists::ItemKind::Text) {
            const WorldText& text = *texts[item.Index];
            const Transform& transform = text.GetTransform();
            // The font size is in world units, so it grows with the object's vertical scale and
            // shrinks with distance like a sprite does.
            const float exactSize = text.FontSize * std::fabs(transform.LossyScale().Y) *
                                    projection.PixelsPerUnitAt(item.Depth, height, halfHeight);
            // Text this small could not be read, and skipping it also avoids a layout for it.
            if (exactSize < 4.0f) {
                continue;
            }
            // Sizes snap to steps of about 6 % so that a moving camera reuses a few fonts and text
            // textures instead of making new ones every frame.
            const float pixelSize = std::exp2(std::round(std::log2(exactSize) * 12.0f) / 12.0f);
            const TextLayout& layout = lists.TextLayoutFor(text, item.Index, pixelSize);
            const ScreenVertex centre = toScreen(item.CameraSpace);
            renderer.DrawText(layout,
                              {centre.X - layout.Width * 0.5f, centre.Y - layout.Height * 0.5f, layout.Width,
                               layout.Height},
                              1.0f, text.TextColor.WithAlphaScaled(alpha), HorizontalAlignment::Center,
                              VerticalAlignment::Middle);
        } else {
            const WorldQuad& quad = *quads[item.Index];
            const Transform& transform = quad.GetTransform();
            // The quad lies in its object's local XY plane, centred on the origin. Its corners go
            // through the full transform, so unlike a sprite it keeps its tilt and perspective.
            const float hw = quad.Size.X * 0.5f;
            const float hh = quad.Size.Y * 0.5f;
            lists.Polygon.clear();
            for (const Vector3& corner :
                 {Vector3{-hw, -hh, 0}, Vector3{-hw, hh, 0}, Vector3{hw, hh, 0}, Vector3{hw, -hh, 0}}) {
                lists.Polygon.push_back(projection.ToCameraSpace(transform.TransformPoint(corner)));
            }
            // Has to come before the projection: dividing by a depth near zero or behind the
            // camera would throw corners far off or mirror them.
            ClipNear(lists.Polygon, projection.NearClip, lists.Clipped);
            const std::vector<Vector3>& polygon = lists.Clipped;
            // Nothing is left when the whole quad lies behind the near plane.
            if (polygon.size() < 3) {
                continue;
            }
            triangles.clear();
            const ScreenVertex first = toScreen(polygon[0]);
            // A fan around the first corner, which works because a clipped rectangle stays convex.
            // Five corners give three triangles: 0-1-2, 0-2-3 and 0-3-4.
            for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
                triangles.push_back(first);
                triangles.push_back(toScreen(polygon[i]));
                triangles.push_back(toScreen(polygon[i + 1]));
            }
            renderer.FillTriangles(triangles, quad.Fill.WithAlphaScaled(alpha));
        }
    }

    // Particles go over the sprites, in the camera's own area of the screen like them.
    DrawAllParticles(world, camera, renderer, alpha);
}

SceneObject* WorldPicker::Pick(World& world, const Camera& camera, const Vector2& pixels) {
    // A press outside this camera's area is no hit, which lets the overload below go on to the
    // next camera.
    if (!camera.PixelRect().Contains(pixels)) {
        return nullptr;
    }
    const Ray ray = camera.ScreenPointToRay(pixels);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (SceneObject* root : world.Scenes().AllRootObjects()) {
        for (BoxCollider* collider : root->GetComponentsInChildren<BoxCollider>()) {
            // The same layer test as in drawing, so objects the camera does not show cannot be
            // picked through it.
            if (!collider->IsActiveAndEnabled() || !camera.Sees(collider->GetSceneObject())) {
                continue;
            }
            // The nearest box wins by distance along the ray alone; sorting order plays no part.
            // At equal distances the collider found first stays.
            if (auto distance = collider->Raycast(ray); distance && *distance < bestDistance) {
                bestDistance = *distance;
                best = &collider->GetSceneObject();
            }
        }
    }
    return best;
}

SceneObject* WorldPicker::Pick(World& world, const Vector2& pixels) {
    std::vector<Ref<Camera>> cameras;
    CollectScreenCameras(world, cameras);
    // The list is in ascending depth, so going backwards asks the camera drawn last, on top,
    // first. A camera that hits nothing lets the press through to the ones below it.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (SceneObject* hit = Pick(world, **it, pixels)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace Engine
