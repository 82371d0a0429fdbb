/*
 * Turns the canvases of a world into flat, parallel lists of nodes and elements, then lays them
 * out, draws them and answers hits and lookups from them. UpdateLayout compares version numbers
 * and reruns only what they call for: RebuildIndex walks the object trees after a structural
 * change, and LayOut then works through the index canvas by canvas, ending in LayOutNode for each
 * object. A parent sits before its children in the lists, so one forward sweep can hand
 * rectangles, alpha and clips down the tree. Draw runs the lists forwards and Raycast backwards,
 * so what is drawn last is hit first. Raycast, FindElement, FindByText and DumpTree do not update
 * the layout; they see the elements as the last pass left them.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShapePlacement.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Engine {
namespace {

// Smallest upright rectangle around four corners, which for a rotated object is larger than the
// object itself. Starting from the first corner avoids artificial extreme start values.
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

// When the two do not meet, the result collapses to zero size instead of going negative. With x
// ranges 0..10 and 20..30, min is 20 and max is 10, so max is raised to 20 and the width becomes
// 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 min{std::max(a.X, b.X), std::max(a.Y, b.Y)};
    const Vector2 max{std::min(a.Max().X, b.Max().X), std::min(a.Max().Y, b.Max().Y)};
    return Rect::FromMinMax(min, {std::max(min.X, max.X), std::max(min.Y, max.Y)});
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: 0..10 and
// 10..20 fail on 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.X < b.Max().X && b.X < a.Max().X && a.Y < b.Max().Y && b.Y < a.Max().Y;
}

}  // namespace

// The fallback is worked out on each call, so it follows a later SetScreenSize without being
// stored.
Rect UiSystem::SafeArea() const {
    return _safeArea.value_or(
        Rect{0, 0, static_cast<float>(_screen.Width), static_cast<float>(_screen.Height)});
}

// The lists refer to each other by position, so they are emptied and refilled together. Refilling
// just one would leave spans and parent indices pointing at the wrong entries.
void UiSystem::RebuildIndex() {
    _canvases.clear();
    _nodes.clear();
    _elements.clear();
    _fitters.clear();
    _shapes.clear();
    _layoutGroups.clear();
    _alphaGroups.clear();
    _alphaSeen.clear();
    _graphics.clear();
    std::vector<Canvas*> roots;
    for (SceneObject* root : _world.Scenes().AllRootObjects()) {
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
            const SceneObject* parent = canvas->GetSceneObject().Parent();
            // A canvas that finds another canvas through its parent is not a root. Its objects are
            // indexed as ordinary nodes of the outer canvas's tree, so listing it here too would
            // lay them out and draw them twice.
            if (canvas->IsActiveAndEnabled() &&
                (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr)) {
                roots.push_back(canvas);
            }
        }
    }
    // The sort is stable, so canvases with equal SortOrder keep the order in which they were
    // found, and the drawing order does not flip between rebuilds.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    for (Canvas* canvas : roots) {
        SceneObject& object = canvas->GetSceneObject();
        // A canvas root always has a rectangle: the pass sizes it to the screen.
        object.UseRectTransform();
        CanvasEntry entry;
        entry.Root = canvas;
        entry.SortOrder = canvas->SortOrder;
        if (auto* matcher = object.GetComponent<CanvasAspectMatcher>();
            matcher != nullptr && matcher->IsActiveAndEnabled()) {
            entry.Matcher = matcher;
        }
        // Each canvas owns a contiguous run of the shared list: First is the size before its
        // entries are added, Count the growth afterwards. With 3 fitters already listed and 2
        // added, the span is First 3, Count 2.
        entry.Fitters.First = static_cast<std::uint32_t>(_fitters.size());
        for (SafeAreaFitter* fitter : object.GetComponentsInChildren<SafeAreaFitter>()) {
            if (fitter->IsActiveAndEnabled()) {
                _fitters.emplace_back(fitter);
            }
        }
        entry.Fitters.Count = static_cast<std::uint32_t>(_fitters.size()) - entry.Fitters.First;
        // Hidden ones too: a popup shown later is already placed for the screen.
        entry.Shapes.First = static_cast<std::uint32_t>(_shapes.size());
        for (ShapePlacement* shape : object.GetComponentsInChildren<ShapePlacement>(true)) {
            _shapes.emplace_back(shape);
        }
        entry.Shapes.Count = static_cast<std::uint32_t>(_shapes.size()) - entry.Shapes.First;
        entry.LayoutGroups.First = static_cast<std::uint32_t>(_layoutGroups.size());
        IndexLayoutGroups(object);
        entry.LayoutGroups.Count =
            static_cast<std::uint32_t>(_layoutGroups.size()) - entry.LayoutGroups.First;
        entry.Nodes.First = static_cast<std::uint32_t>(_nodes.size());
        // The parent index -1 marks the canvas root, which LayOutNode recognises by its sign.
        IndexNode(object, -1, 0, *canvas);
        entry.Nodes.Count = static_cast<std::uint32_t>(_nodes.size()) - entry.Nodes.First;
        _canvases.push_back(std::move(entry));
    }
    // These run parallel to _nodes. Old values may remain in them after resizing, which is
    // harmless because a rebuild is followed by a pass over all canvases, and LayOutNode writes a
    // parent's entry before its children read it.
    _frames.resize(_nodes.size());
    _forChildren.resize(_nodes.size());
    // Taken after the walk, so that a structural change reported by the UseRectTransform calls
    // above would already be counted and not cause another rebuild.
    _indexVersion = _world.ChangeVersion(WorldChange::Structure);
}

// Innermost containers first so that fitted sizes feed their parents.
void UiSystem::IndexLayoutGroups(SceneObject& node) {
    // An inactive object ends the walk for its whole subtree, so below only the group's own
    // Enabled switch is left to check.
    if (!node.ActiveSelf()) {
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        IndexLayoutGroups(node.GetChild(i));
    }
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) {
            _layoutGroups.emplace_back(group);
        }
    }
}

// Adds the object before its children, which gives both the drawing order (children over their
// parent) and the guarantee that a parent's index is smaller than its children's. An inactive
// object, or one without a RectTransform, is left out together with everything below it.
void UiSystem::IndexNode(SceneObject& node, int parent, int depth, Canvas& canvas) {
    if (!node.ActiveSelf()) {
        return;
    }
    RectTransform* rect = node.GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    Node entry;
    entry.Transform = rect;
    entry.Parent = parent;
    entry.AlphaGroups.First = static_cast<std::uint32_t>(_alphaGroups.size());
    for (AlphaGroup* group : node.GetComponents<AlphaGroup>()) {
        if (group->IsActiveAndEnabled()) {
            _alphaGroups.emplace_back(group);
            // Pushed in step with _alphaGroups: PolledFieldsChanged compares the two lists by the
            // same index.
            _alphaSeen.push_back(
                {group->Alpha, group->Interactable, group->BlocksRaycasts, group->IgnoreParentGroups});
        }
    }
    entry.AlphaGroups.Count = static_cast<std::uint32_t>(_alphaGroups.size()) - entry.AlphaGroups.First;
    if (Mask* mask = node.GetComponent<Mask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        entry.Clipper = mask;
    }
    entry.Graphics.First = static_cast<std::uint32_t>(_graphics.size());
    // Disabled graphics are listed too; Draw and Raycast test them at the moment of use. Alpha
    // groups and masks, by contrast, are filtered here.
    for (Graphic* graphic : node.GetComponents<Graphic>()) {
        _graphics.emplace_back(graphic);
    }
    entry.Graphics.Count = static_cast<std::uint32_t>(_graphics.size()) - entry.Graphics.First;
    // Children get the parent's position rather than a pointer, because _nodes can move in memory
    // as the recursion adds to it.
    const int index = static_cast<int>(_nodes.size());
    _nodes.push_back(std::move(entry));
    UiElement element;
    element.Object = &node;
    element.OwnerCanvas = &canvas;
    element.Depth = depth;
    _elements.push_back(std::move(element));
    for (int i = 0; i < node.ChildCount(); ++i) {
        IndexNode(node.GetChild(i), index, depth + 1, canvas);
    }
}

// Detects writes to plain fields that do not report themselves to the world. The loops do not stop
// at the first difference, so several groups changed in one frame are all recorded at once and
// cost a single pass.
bool UiSystem::PolledFieldsChanged() {
    bool changed = false;
    for (std::size_t i = 0; i < _alphaGroups.size(); ++i) {
        const AlphaGroup* group = _alphaGroups[i].Get();
        if (group == nullptr) {
            continue;  // destroyed: the structural change rebuilds the index
        }
        AlphaSeen& seen = _alphaSeen[i];
        const AlphaSeen now{group->Alpha, group->Interactable, group->BlocksRaycasts,
                            group->IgnoreParentGroups};
        if (now.Alpha != seen.Alpha || now.Interactable != seen.Interactable ||
            now.BlocksRaycasts != seen.BlocksRaycasts || now.IgnoreParentGroups != seen.IgnoreParentGroups) {
            seen = now;
            changed = true;
        }
    }
    for (const CanvasEntry& entry : _canvases) {
        if (const Canvas* canvas = entry.Root.Get();
            canvas != nullptr && canvas->SortOrder != entry.SortOrder) {
            // The entry's stored SortOrder is left as it is, since the rebuild requested here
            // creates new entries in the new order.
            _indexVersion = 0;  // the drawing order of the canvases changes
            changed = true;
        }
    }
    if (changed) {
        // UpdateLayout looks at versions and not at the return value, so the change has to be
        // reported to the world to get past its early return.
        _world.MarkChanged(WorldChange::Layout);
    }
    return changed;
}

void UiSystem::UpdateLayout() {
    // Must come before the version checks, because it can reset _indexVersion and report a layout
    // change that those checks have to see in this same frame.
    PolledFieldsChanged();
    bool everything = true;
    if (_indexVersion != _world.ChangeVersion(WorldChange::Structure)) {
        // After a rebuild the elements are blank, so everything stays true and no canvas may be
        // skipped.
        RebuildIndex();
    } else if (_layoutVersion == _world.ChangeVersion(WorldChange::Layout) && _laidScreen == _screen &&
               _laidSafeArea == _safeArea) {
        return;
    } else {
        // Only layout changes inside some trees (a pulsing ring, a popup's tween): only their canvases.
        everything = _laidScreen != _screen || _laidSafeArea != _safeArea ||
                     _world.UnscopedLayoutChangeSince(_layoutVersion);
    }
    // Passes the version of the previous pass, against which LayOut tests each canvas's tree. It
    // must therefore run before _layoutVersion is moved on.
    LayOut(everything ? std::nullopt : std::optional<std::uint64_t>(_layoutVersion));
    // What the pass itself set (canvas sizes, container rows) is already in its results.
    _layoutVersion = _world.ChangeVersion(WorldChange::Layout);
    _world.ForgetTreeLayoutChanges(_layoutVersion);
    _laidScreen = _screen;
    _laidSafeArea = _safeArea;
    ++_layoutPasses;
}

void UiSystem::LayOut(std::optional<std::uint64_t> changedSince) {
    for (const CanvasEntry& entry : _canvases) {
        Canvas* canvas = entry.Root.Get();
        if (canvas == nullptr) {
            continue;
        }
        SceneObject& object = canvas->GetSceneObject();
        // A canvas depends only on its own tree (and the screen, which lays out all of them).
        if (changedSince && !_world.TreeLaidOutChangedSince(object.Root(), *changedSince)) {
            continue;
        }
        // Runs before the scale factor is read, so that any change it makes to the canvas scaling
        // counts in this pass.
        if (CanvasAspectMatcher* matcher = entry.Matcher.Get()) {
            matcher->Apply(_screen);
        }
        // Can be dereferenced because RebuildIndex called UseRectTransform on each canvas root.
        RectTransform& rect = *object.GetRectTransform();
        const float scale = canvas->Scaling.ScaleFactor(_screen);
        canvas->SetScaleFactor(scale);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({0, 0});
        // The size is in canvas units, and the local scale brings it back to pixels: a 1080 pixel
        // wide screen at scale 0.5 gives 2160 units, and 2160 * 0.5 is 1080 again. With anchors,
        // pivot and position at zero, the canvas origin is the bottom-left corner.
        rect.SetSizeDelta(
            {static_cast<float>(_screen.Width) / scale, static_cast<float>(_screen.Height) / scale});
        rect.SetLocalScale({scale, scale, 1.0f});
        rect.SetLocalRotation(Quaternion::Identity());

        // Fitters and shapes come after the canvas has its new size and before the containers,
        // whose rebuild then starts from the rectangles they set.
        for (std::uint32_t i = 0; i < entry.Fitters.Count; ++i) {
            if (SafeAreaFitter* fitter = _fitters[entry.Fitters.First + i].Get()) {
                fitter->Apply(_screen, SafeArea());
            }
        }
        for (std::uint32_t i = 0; i < entry.Shapes.Count; ++i) {
            if (ShapePlacement* shape = _shapes[entry.Shapes.First + i].Get()) {
                shape->Apply(_screen);
            }
        }
        // Twice, so that sizes a parent gives its children reach the children's own layouts in the same pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::uint32_t i = 0; i < entry.LayoutGroups.Count; ++i) {
                if (LayoutGroup* group = _layoutGroups[entry.LayoutGroups.First + i].Get()) {
                    group->Rebuild();
                }
            }
        }
        // Measured last, once the steps above have finished moving and sizing things. The stored
        // order puts parents first, as LayOutNode requires.
        for (std::uint32_t i = 0; i < entry.Nodes.Count; ++i) {
            LayOutNode(entry.Nodes.First + i);
        }
    }
}

// Computes one element from its parent's entries in _frames and _forChildren, which must already
// be up to date for this pass. Then it fills in the same two entries for its own children.
void UiSystem::LayOutNode(std::size_t index) {
    const Node& node = _nodes[index];
    UiElement& element = _elements[index];
    const RectTransform* rect = node.Transform.Get();
    if (rect == nullptr) {
        // Zero alpha makes Draw and FindByText pass over the element; its rectangle stays as it
        // was.
        element.Alpha = 0.0f;  // gone since the index was built; the next pass drops it
        return;
    }
    // The default frame is not exact, so a canvas root takes the world-corner branch below and its
    // children can continue from the frame made there.
    static const Frame rootFrame{};
    static const UiElement rootElement{};
    const bool isRoot = node.Parent < 0;
    const Frame& parentFrame = isRoot ? rootFrame : _frames[static_cast<std::size_t>(node.Parent)];
    const UiElement& parent = isRoot ? rootElement : _forChildren[static_cast<std::size_t>(node.Parent)];

    Frame& frame = _frames[index];
    // Reset first, because a rotated object must not keep an exact frame from an earlier pass.
    // With Exact false, its whole subtree falls back to world corners.
    frame = Frame{};
    const bool unrotated = rect->LocalRotation() == Quaternion::Identity();
    if (parentFrame.Exact && unrotated) {
        // The same sums as RectTransform's, done once per object from the parent's frame.
        const Rect& parentRect = parentFrame.LocalRect;
        const Vector2 span = rect->AnchorMax() - rect->AnchorMin();
        // Example along x: in a parent 1080 wide starting at 0, anchors 0 to 1 with a size delta
        // of -40 give 1080 * 1 - 40 = 1040. With pivot 0.5 and no offset the local origin is at
        // 540 and the rectangle starts at -520 from it, so it spans 20 to 1060.
        const Vector2 size = Vector2::Scale(parentRect.Size(), span) + rect->SizeDelta();
        const Vector2 anchor = rect->AnchorMin() + Vector2::Scale(span, rect->Pivot());
        const Vector2 local =
            parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor) + rect->AnchoredPosition();
        const Vector3 localScale = rect->LocalScale();
        frame.Exact = true;
        // The parent's scale turns the local point into pixels. Continuing the example with parent
        // scale 0.5 and origin 0, the origin lands at 270 and the edges at 10 and 530.
        frame.Origin = parentFrame.Origin + Vector2::Scale(parentFrame.Scale, local);
        frame.Scale = Vector2::Scale(parentFrame.Scale, {localScale.X, localScale.Y});
        frame.LocalRect = {-rect->Pivot().X * size.X, -rect->Pivot().Y * size.Y, size.X, size.Y};
        const Vector2 a = frame.Origin + Vector2::Scale(frame.Scale, frame.LocalRect.Min());
        const Vector2 b = frame.Origin + Vector2::Scale(frame.Scale, frame.LocalRect.Max());
        // A negative scale swaps the two corners, so they are sorted to keep width and height from
        // going negative.
        element.PixelRect = Rect::FromMinMax({std::min(a.X, b.X), std::min(a.Y, b.Y)},
                                             {std::max(a.X, b.X), std::max(a.Y, b.Y)});
        element.Scale = std::fabs(frame.Scale.Y);
    } else {
        element.PixelRect = Bounds(rect->GetWorldCorners());
        element.Scale = std::fabs(rect->LossyScale().Y);
        // A canvas root without rotation starts exact frames for its children.
        if (unrotated && rect->GetSceneObject().Parent() == nullptr) {
            const Vector3 origin = rect->Position();
            const Vector3 scale = rect->LocalScale();
            frame = Frame{true, {origin.X, origin.Y}, {scale.X, scale.Y}, rect->GetRect()};
        }
    }
    element.Alpha = parent.Alpha;
    element.Interactable = parent.Interactable;
    element.BlocksRaycasts = parent.BlocksRaycasts;
    element.Clip = parent.Clip;
    for (std::uint32_t i = 0; i < node.AlphaGroups.Count; ++i) {
        const AlphaGroup* group = _alphaGroups[node.AlphaGroups.First + i].Get();
        if (group == nullptr) {
            continue;
        }
        // Replaces what was gathered so far, including values from earlier groups on this same
        // object. Under an inherited alpha of 0.5, a group with 0.5 normally gives 0.25, but one
        // that ignores its parents gives 0.5. The clip is not affected.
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
    // Clamped at each object, so a group alpha outside 0 to 1 is not carried on to the children.
    element.Alpha = std::clamp(element.Alpha, 0.0f, 1.0f);

    // Only the inherited values matter to the children; the references stay empty.
    UiElement& forChildren = _forChildren[index];
    forChildren.Alpha = element.Alpha;
    forChildren.Interactable = element.Interactable;
    forChildren.BlocksRaycasts = element.BlocksRaycasts;
    forChildren.Clip = element.Clip;
    // A mask limits its children and not itself, which is why the clip goes into forChildren and
    // not into element. Nested masks narrow each other through Intersect. The mask's upright
    // PixelRect is used, so a rotated mask clips to its bounding box.
    if (node.Clipper.IsAlive()) {
        forChildren.Clip = element.Clip ? Intersect(*element.Clip, element.PixelRect) : element.PixelRect;
    }
}

void UiSystem::Draw(Renderer& renderer) {
    // The renderer's output size replaces any size set earlier, and must be set before the layout
    // that depends on it.
    SetScreenSize(renderer.OutputSize());
    UpdateLayout();
    const auto height = static_cast<float>(_screen.Height);
    // Flips from a bottom-left origin to the top-left one used for drawing: on a 1920 high screen,
    // a rectangle at Y 100 with height 200 starts 1920 - 100 - 200 = 1620 from the top.
    const auto toScreen = [height](const Rect& rect) {
        return ScreenRect{rect.X, height - rect.Y - rect.Height, rect.Width, rect.Height};
    };
    for (std::size_t index = 0; index < _elements.size(); ++index) {
        const UiElement& element = _elements[index];
        const Span graphics = _nodes[index].Graphics;
        if (element.Alpha <= 0.0f || graphics.Count == 0) {
            continue;
        }
        if (element.Clip && !Overlaps(*element.Clip, element.PixelRect)) {
            continue;  // scrolled out of its viewport
        }
        // The clip already combines the enclosing masks, so one push per element is enough. It is
        // popped under the same condition, which keeps pushes and pops paired.
        if (element.Clip) {
            renderer.PushClip(toScreen(*element.Clip));
        }
        UiDrawContext context{renderer, element.Scale, element.Alpha};
        for (std::uint32_t i = 0; i < graphics.Count; ++i) {
            Graphic* graphic = _graphics[graphics.First + i].Get();
            if (graphic != nullptr && graphic->IsActiveAndEnabled()) {
                graphic->Draw(context, toScreen(element.PixelRect));
            }
        }
        if (element.Clip) {
            renderer.PopClip();
        }
    }
}

Rect UiSystem::HitRect(const UiElement& element) {
    // A button shrinks while held: it still answers over the whole area it had when pressed, so that a
    // release near its edge still clicks it.
    const SceneObject* object = element.Object.Get();
    const Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    // The test for a positive PressedScale also protects the divisions below from zero.
    if (button == nullptr || !button->IsShrunk() || button->PressedScale <= 0.0f) {
        return element.PixelRect;
    }
    const Rect& shown = element.PixelRect;
    // Undoes the shrink around the centre: shown 180 wide at a PressedScale of 0.9, the button
    // gets back 180 / 0.9 = 200, and X moves left by half the difference, 10.
    const float width = shown.Width / button->PressedScale;
    const float height = shown.Height / button->PressedScale;
    return Rect{shown.X - (width - shown.Width) * 0.5f, shown.Y - (height - shown.Height) * 0.5f, width,
                height};
}

// Alpha is not tested, so a fully transparent object still takes hits unless a group turns
// BlocksRaycasts off. Interactable is not tested either: a disabled control still covers what lies
// beneath it.
SceneObject* UiSystem::Raycast(const Vector2& pixels) const {
    for (std::size_t index = _elements.size(); index-- > 0;) {
        const UiElement& element = _elements[index];
        if (!element.BlocksRaycasts || !HitRect(element).Contains(pixels)) {
            continue;
        }
        // Tested separately because HitRect can reach beyond the clip, and the part hidden by a
        // mask must not answer.
        if (element.Clip && !element.Clip->Contains(pixels)) {
            continue;
        }
        SceneObject* object = element.Object.Get();
        // The object may have been destroyed or deactivated since the pass that listed it.
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        const Span graphics = _nodes[index].Graphics;
        for (std::uint32_t i = 0; i < graphics.Count; ++i) {
            const Graphic* graphic = _graphics[graphics.First + i].Get();
            // One active raycast target is enough to take the hit. An object without any lets the
            // search go on to what is drawn below it.
            if (graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

// A linear search. The pointer leads into _elements, so it must not be kept past the next
// UpdateLayout or Draw, which may rebuild that list.
const UiElement* UiSystem::FindElement(const SceneObject& object) const {
    for (const UiElement& element : _elements) {
        if (element.Object.Get() == &object) {
            return &element;
        }
    }
    return nullptr;
}

// Visible here means alpha above zero. The clip is not considered, so a label scrolled out of its
// viewport can still be found.
SceneObject* UiSystem::FindByText(std::string_view text) const {
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        const SceneObject* object = it->Object.Get();
        if (it->Alpha <= 0.0f || object == nullptr) {
            continue;
        }
        if (const TextLabel* label = object->GetComponent<TextLabel>();
            label != nullptr && label->IsActiveAndEnabled() && label->VisibleText() == text) {
            return it->Object.Get();
        }
    }
    return nullptr;
}

// Fully transparent elements are listed as well. Depth sets the indent, two spaces per level with
// the canvas root at none.
std::string UiSystem::DumpTree() const {
    std::ostringstream out;
    for (const UiElement& element : _elements) {
        const SceneObject* alive = element.Object.Get();
        if (alive == nullptr) {
            continue;  // gone with a scene since the last layout pass
        }
        const SceneObject& object = *alive;
        out << std::string(static_cast<std::size_t>(element.Depth) * 2, ' ') << object.Name() << " ["
            << std::lround(element.PixelRect.X) << ' ' << std::lround(element.PixelRect.Y) << ' '
            << std::lround(element.PixelRect.Width) << ' ' << std::lround(element.PixelRect.Height)
            << "] active=" << (object.ActiveInHierarchy() ? "yes" : "no");
        if (const TextLabel* label = object.GetComponent<TextLabel>()) {
            out << " text=\"" << label->VisibleText() << '"';
        }
        // Combines what the alpha groups allow with the control's own state; an object without a
        // Selectable shows just the inherited value.
        bool interactable = element.Interactable;
        if (const Selectable* selectable = object.GetComponent<Selectable>()) {
            interactable = interactable && selectable->IsInteractable();
        }
        out << " interactable=" << (interactable ? "yes" : "no");
        // Left out at full opacity to keep lines short, otherwise rounded to two decimals: 0.333
        // becomes 33 / 100 = 0.33.
        if (element.Alpha < 1.0f) {
            out << " alpha=" << std::round(element.Alpha * 100.0f) / 100.0f;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace Engine
