#include "engine/ui/UiSystem.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

Rect Bounds(const std::array<Vector3, 4>& corners) {
    float minX = corners[0].X;
    float minY = corners[0].Y;
    float maxX = minX;
    float maxY = minY;
    for (const Vector3& corner : corners) {
        minX = std::min(minX, corner.X);
        minY = std::min(minY, corner.Y);
        maxX = std::max(maxX, corner.X);
        maxY = std::max(maxY, corner.Y);
    }
    return Rect::FromMinMax({minX, minY}, {maxX, maxY});
}

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 min{std::max(a.X, b.X), std::max(a.Y, b.Y)};
    const Vector2 max{std::min(a.Max().X, b.Max().X), std::min(a.Max().Y, b.Max().Y)};
    return Rect::FromMinMax(min, {std::max(min.X, max.X), std::max(min.Y, max.Y)});
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.X < b.Max().X && b.X < a.Max().X && a.Y < b.Max().Y && b.Y < a.Max().Y;
}

void CollectLayoutGroups(SceneObject& node, std::vector<LayoutGroup*>& groups) {
    if (!node.ActiveSelf()) {
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        CollectLayoutGroups(node.GetChild(i), groups);
    }
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) {
            groups.push_back(group);
        }
    }
}

}  // namespace

std::vector<SceneObject*> AllRootObjects(World& world) {
    SceneManager& scenes = world.Scenes();
    std::vector<SceneObject*> roots = scenes.GetRootObjects(scenes.SurvivorScene());
    for (const Scene& scene : scenes.LoadedScenes()) {
        for (SceneObject* root : scenes.GetRootObjects(scene)) {
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(root);
            }
        }
    }
    return roots;
}

Rect UiSystem::SafeArea() const {
    return _safeArea.value_or(Rect{0, 0, static_cast<float>(_screen.Width), static_cast<float>(_screen.Height)});
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> canvases;
    for (SceneObject* root : AllRootObjects(_world)) {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
            const SceneObject* parent = canvas->GetSceneObject().Parent();
            if (canvas->IsActiveAndEnabled() && (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr)) {
                canvases.push_back(canvas);
            }
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

void UiSystem::UpdateLayout() {
    _elements.clear();
    for (Canvas* canvas : RootCanvases()) {
        SceneObject& object = canvas->GetSceneObject();
        if (auto* matcher = object.GetComponent<CanvasAspectMatcher>(); matcher != nullptr && matcher->IsActiveAndEnabled()) {
            matcher->Apply(_screen);
        }
        RectTransform& rect = object.UseRectTransform();
        const float scale = canvas->Scaling.ScaleFactor(_screen);
        canvas->SetScaleFactor(scale);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({static_cast<float>(_screen.Width) / scale, static_cast<float>(_screen.Height) / scale});
        rect.SetLocalScale({scale, scale, 1.0f});
        rect.SetLocalRotation(Quaternion::Identity());

        for (SafeAreaFitter* fitter : object.GetComponentsInChildren<SafeAreaFitter>()) {
            if (fitter->IsActiveAndEnabled()) {
                fitter->Apply(_screen, SafeArea());
            }
        }
        // Innermost containers first so that fitted sizes feed their parents; twice so that sizes a
        // parent gives its children reach the children's own layouts in the same pass.
        std::vector<LayoutGroup*> groups;
        CollectLayoutGroups(object, groups);
        for (int pass = 0; pass < 2; ++pass) {
            for (LayoutGroup* group : groups) {
                group->Rebuild();
            }
        }
        UiElement root;
        root.OwnerCanvas = canvas;
        root.Depth = -1;
        Collect(object, root, Frame{}, canvas);
    }
}

void UiSystem::Collect(SceneObject& node, const UiElement& parent, const Frame& parentFrame, Canvas* canvas) {
    if (!node.ActiveSelf()) {
        return;
    }
    const RectTransform* rect = node.GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    UiElement element;
    element.Object = &node;
    element.Handle = &node;
    element.OwnerCanvas = canvas;
    element.Depth = parent.Depth + 1;

    Frame frame;
    const bool unrotated = rect->LocalRotation() == Quaternion::Identity();
    if (parentFrame.Exact && unrotated) {
        // The same sums as RectTransform's, done once per object from the parent's frame.
        const Rect& parentRect = parentFrame.LocalRect;
        const Vector2 span = rect->AnchorMax() - rect->AnchorMin();
        const Vector2 size = Vector2::Scale(parentRect.Size(), span) + rect->SizeDelta();
        const Vector2 anchor = rect->AnchorMin() + Vector2::Scale(span, rect->Pivot());
        const Vector2 local = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor) + rect->AnchoredPosition();
        const Vector3 localScale = rect->LocalScale();
        frame.Exact = true;
        frame.Origin = parentFrame.Origin + Vector2::Scale(parentFrame.Scale, local);
        frame.Scale = Vector2::Scale(parentFrame.Scale, {localScale.X, localScale.Y});
        frame.LocalRect = {-rect->Pivot().X * size.X, -rect->Pivot().Y * size.Y, size.X, size.Y};
        const Vector2 a = frame.Origin + Vector2::Scale(frame.Scale, frame.LocalRect.Min());
        const Vector2 b = frame.Origin + Vector2::Scale(frame.Scale, frame.LocalRect.Max());
        element.PixelRect = Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)}, {std::max(a.X, b.X), std::max(a.Y, b.Y)});
        element.Scale = std::fabs(frame.Scale.Y);
    } else {
        element.PixelRect = Bounds(rect->GetWorldCorners());
        element.Scale = std::fabs(rect->LossyScale().Y);
        // A canvas root without rotation starts exact frames for its children.
        if (unrotated && node.Parent() == nullptr) {
            const Vector3 origin = rect->Position();
            const Vector3 scale = rect->LocalScale();
            frame = Frame{true, {origin.X, origin.Y}, {scale.X, scale.Y}, rect->GetRect()};
        }
    }
    element.Alpha = parent.Alpha;
    element.Interactable = parent.Interactable;
    element.BlocksRaycasts = parent.BlocksRaycasts;
    element.Clip = parent.Clip;
    for (const AlphaGroup* group : node.GetComponents<AlphaGroup>()) {
        if (!group->IsActiveAndEnabled()) {
            continue;
        }
        if (group->IgnoreParentGroups) {
            element.Alpha = group->Alpha;
            element.Interactable = group->Interactable;
            element.BlocksRaycasts = group->BlocksRaycasts;
        } else {
            element.Alpha *= group->Alpha;
            element.Interactable = element.Interactable && group->Interactable;
            element.BlocksRaycasts = element.BlocksRaycasts && group->BlocksRaycasts;
        }
    }
    element.Alpha = std::clamp(element.Alpha, 0.0f, 1.0f);
    _elements.push_back(element);

    UiElement forChildren = element;
    if (const Mask* mask = node.GetComponent<Mask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        forChildren.Clip = element.Clip ? Intersect(*element.Clip, element.PixelRect) : element.PixelRect;
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        Collect(node.GetChild(i), forChildren, frame, canvas);
    }
}

void UiSystem::Draw(Renderer& renderer) {
    SetScreenSize(renderer.OutputSize());
    UpdateLayout();
    const auto height = static_cast<float>(_screen.Height);
    const auto toScreen = [height](const Rect& rect) {
        return ScreenRect{rect.X, height - rect.Y - rect.Height, rect.Width, rect.Height};
    };
    for (const UiElement& element : _elements) {
        if (element.Alpha <= 0.0f) {
            continue;
        }
        if (element.Clip && !Overlaps(*element.Clip, element.PixelRect)) {
            continue;  // scrolled out of its viewport
        }
        const std::vector<Graphic*> graphics = element.Object->GetComponents<Graphic>();
        if (graphics.empty()) {
            continue;
        }
        if (element.Clip) {
            renderer.PushClip(toScreen(*element.Clip));
        }
        UiDrawContext context{renderer, element.Scale, element.Alpha};
        for (Graphic* graphic : graphics) {
            if (graphic->IsActiveAndEnabled()) {
                graphic->Draw(context, toScreen(element.PixelRect));
            }
        }
        if (element.Clip) {
            renderer.PopClip();
        }
    }
}

SceneObject* UiSystem::Raycast(const Vector2& pixels) const {
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        const UiElement& element = *it;
        if (!element.BlocksRaycasts || !element.PixelRect.Contains(pixels)) {
            continue;
        }
        if (element.Clip && !element.Clip->Contains(pixels)) {
            continue;
        }
        if (!element.Handle.IsAlive() || !element.Object->ActiveInHierarchy()) {
            continue;
        }
        for (const Graphic* graphic : element.Object->GetComponents<Graphic>()) {
            if (graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) {
                return element.Object;
            }
        }
    }
    return nullptr;
}

const UiElement* UiSystem::FindElement(const SceneObject& object) const {
    for (const UiElement& element : _elements) {
        if (element.Object == &object) {
            return &element;
        }
    }
    return nullptr;
}

SceneObject* UiSystem::FindByText(std::string_view text) const {
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (it->Alpha <= 0.0f || !it->Handle.IsAlive()) {
            continue;
        }
        if (const TextLabel* label = it->Object->GetComponent<TextLabel>();
            label != nullptr && label->IsActiveAndEnabled() && label->VisibleText() == text) {
            return it->Object;
        }
    }
    return nullptr;
}

std::string UiSystem::DumpTree() const {
    std::ostringstream out;
    for (const UiElement& element : _elements) {
        if (!element.Handle.IsAlive()) {
            continue;  // gone with a scene since the last layout pass
        }
        const SceneObject& object = *element.Object;
        out << std::string(static_cast<std::size_t>(element.Depth) * 2, ' ') << object.Name() << " ["
            << std::lround(element.PixelRect.X) << ' ' << std::lround(element.PixelRect.Y) << ' '
            << std::lround(element.PixelRect.Width) << ' ' << std::lround(element.PixelRect.Height) << "] active="
            << (object.ActiveInHierarchy() ? "yes" : "no");
        if (const TextLabel* label = object.GetComponent<TextLabel>()) {
            out << " text=\"" << label->VisibleText() << '"';
        }
        bool interactable = element.Interactable;
        if (const Selectable* selectable = object.GetComponent<Selectable>()) {
            interactable = interactable && selectable->IsInteractable();
        }
        out << " interactable=" << (interactable ? "yes" : "no");
        if (element.Alpha < 1.0f) {
            out << " alpha=" << std::round(element.Alpha * 100.0f) / 100.0f;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace Engine
