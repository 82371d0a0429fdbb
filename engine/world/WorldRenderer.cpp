#include "engine/world/WorldRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <variant>
#include <vector>

namespace Engine {
namespace {

struct DrawItem {
    int SortingOrder = 0;
    float Depth = 0.0f;
    std::variant<WorldSprite*, WorldText*, WorldQuad*> Item;
};

// Keeps the part of a polygon (camera space) in front of the near plane.
std::vector<Vector3> ClipNear(const std::vector<Vector3>& polygon, float nearZ) {
    std::vector<Vector3> result;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector3& a = polygon[i];
        const Vector3& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = a.Z >= nearZ;
        const bool bIn = b.Z >= nearZ;
        if (aIn) {
            result.push_back(a);
        }
        if (aIn != bIn) {
            const float t = (nearZ - a.Z) / (b.Z - a.Z);
            result.push_back(a + (b - a) * t);
        }
    }
    return result;
}

}  // namespace

void WorldRenderer::Draw(World& world, Camera& camera, Renderer& renderer) {
    const PixelSize screen = renderer.OutputSize();
    camera.SetScreenSize(screen);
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

    std::vector<DrawItem> items;
    for (SceneObject* root : AllRootObjects(world)) {
        for (WorldSprite* sprite : root->GetComponentsInChildren<WorldSprite>()) {
            if (sprite->IsActiveAndEnabled() && sprite->SpriteImage &&
                camera.Sees(sprite->GetSceneObject())) {
                items.push_back({sprite->SortingOrder,
                                 projection.ToCameraSpace(sprite->GetTransform().Position()).Z, sprite});
            }
        }
        for (WorldText* text : root->GetComponentsInChildren<WorldText>()) {
            if (text->IsActiveAndEnabled() && !text->Text.empty() && camera.Sees(text->GetSceneObject())) {
                items.push_back(
                    {text->SortingOrder, projection.ToCameraSpace(text->GetTransform().Position()).Z, text});
            }
        }
        for (WorldQuad* quad : root->GetComponentsInChildren<WorldQuad>()) {
            if (quad->IsActiveAndEnabled() && camera.Sees(quad->GetSceneObject())) {
                items.push_back(
                    {quad->SortingOrder, projection.ToCameraSpace(quad->GetTransform().Position()).Z, quad});
            }
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.SortingOrder != b.SortingOrder ? a.SortingOrder < b.SortingOrder : a.Depth > b.Depth;
    });

    const auto toScreen = [&](const Vector3& cameraSpace) {
        const Vector3 viewport =
            projection.WorldToViewportPoint(projection.Position + projection.Rotation * cameraSpace);
        return ScreenVertex{left + viewport.X * width, top + height - viewport.Y * height};
    };
    std::vector<ScreenVertex> triangles;
    for (const DrawItem& item : items) {
        if (item.Depth < projection.NearClip || item.Depth > projection.FarClip) {
            if (!std::holds_alternative<WorldQuad*>(item.Item)) {
                continue;  // a quad may still reach in front of the camera
            }
        }
        if (auto* const* spritePtr = std::get_if<WorldSprite*>(&item.Item)) {
            const WorldSprite& sprite = **spritePtr;
            const Transform& transform = sprite.GetTransform();
            const Vector3 scale = transform.LossyScale();
            const float pixelsPerUnit = projection.PixelsPerUnitAt(item.Depth, height);
            const float worldWidth = sprite.Size.X * std::fabs(scale.X);
            const float worldHeight =
                (sprite.Size.Y > 0.0f ? sprite.Size.Y : sprite.Size.X / sprite.SpriteImage->Aspect()) *
                std::fabs(scale.Y);
            const ScreenVertex centre = toScreen(projection.ToCameraSpace(transform.Position()));
            const float w = worldWidth * pixelsPerUnit;
            const float h = worldHeight * pixelsPerUnit;
            if (w < 0.5f || h < 0.5f) {
                continue;
            }
            // The object's up direction as the camera sees it gives the on-screen turn.
            const Vector3 up = projection.Rotation.Inverse() * (transform.Rotation() * Vector3{0, 1, 0});
            const float angle = std::atan2(up.X, up.Y) * 180.0f / std::numbers::pi_v<float>;
            renderer.DrawSprite(*sprite.SpriteImage, {centre.X - w * 0.5f, centre.Y - h * 0.5f, w, h},
                                sprite.Tint.WithAlphaScaled(alpha), angle);
        } else if (auto* const* textPtr = std::get_if<WorldText*>(&item.Item)) {
            const WorldText& text = **textPtr;
            const Transform& transform = text.GetTransform();
            const float exactSize = text.FontSize * std::fabs(transform.LossyScale().Y) *
                                    projection.PixelsPerUnitAt(item.Depth, height);
            if (exactSize < 4.0f) {
                continue;
            }
            // Sizes snap to steps of about 6 % so that a moving camera reuses a few fonts and text
            // textures instead of making new ones every frame.
            const float pixelSize = std::exp2(std::round(std::log2(exactSize) * 12.0f) / 12.0f);
            const TextLayout layout = TextLayout::Build(text.Text, text.Style, pixelSize, 0.0f);
            const ScreenVertex centre = toScreen(projection.ToCameraSpace(transform.Position()));
            renderer.DrawText(layout,
                              {centre.X - layout.Width * 0.5f, centre.Y - layout.Height * 0.5f, layout.Width,
                               layout.Height},
                              1.0f, text.TextColor.WithAlphaScaled(alpha), HorizontalAlignment::Center,
                              VerticalAlignment::Middle);
        } else if (auto* const* quadPtr = std::get_if<WorldQuad*>(&item.Item)) {
            const WorldQuad& quad = **quadPtr;
            const Transform& transform = quad.GetTransform();
            const float hw = quad.Size.X * 0.5f;
            const float hh = quad.Size.Y * 0.5f;
            std::vector<Vector3> polygon;
            for (const Vector3& corner :
                 {Vector3{-hw, -hh, 0}, Vector3{-hw, hh, 0}, Vector3{hw, hh, 0}, Vector3{hw, -hh, 0}}) {
                polygon.push_back(projection.ToCameraSpace(transform.TransformPoint(corner)));
            }
            polygon = ClipNear(polygon, projection.NearClip);
            if (polygon.size() < 3) {
                continue;
            }
            triangles.clear();
            const ScreenVertex first = toScreen(polygon[0]);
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
    if (!camera.PixelRect().Contains(pixels)) {
        return nullptr;
    }
    const Ray ray = camera.ScreenPointToRay(pixels);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (SceneObject* root : AllRootObjects(world)) {
        for (BoxCollider* collider : root->GetComponentsInChildren<BoxCollider>()) {
            if (!collider->IsActiveAndEnabled() || !camera.Sees(collider->GetSceneObject())) {
                continue;
            }
            if (auto distance = collider->Raycast(ray); distance && *distance < bestDistance) {
                bestDistance = *distance;
                best = &collider->GetSceneObject();
            }
        }
    }
    return best;
}

SceneObject* WorldPicker::Pick(World& world, const Vector2& pixels) {
    std::vector<Camera*> cameras;
    CollectScreenCameras(world, cameras);
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (SceneObject* hit = Pick(world, **it, pixels)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace Engine
