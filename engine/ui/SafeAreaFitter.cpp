/*
 * Adapts the interface to the screen's shape, by anchoring a rectangle to the safe area and by
 * choosing a canvas's reference height and match. Both do nothing without their component or a
 * positive screen size, which they divide by.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {

void SafeAreaFitter::Apply(PixelSize screen, const Rect& safeArea) {
    RectTransform* rect = GetSceneObject().GetRectTransform();
    if (rect == nullptr || screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    const auto width = static_cast<float>(screen.Width);
    const auto height = static_cast<float>(screen.Height);
    // On a screen 2000 high, a safe area from 100 to 1900 gives vertical anchors of 0.05 and 0.95.
    const Vector2 min{std::clamp(safeArea.X / width, 0.0f, 1.0f),
                      std::clamp(safeArea.Y / height, 0.0f, 1.0f)};
    const Vector2 max{std::clamp((safeArea.X + safeArea.Width) / width, 0.0f, 1.0f),
                      std::clamp((safeArea.Y + safeArea.Height) / height, 0.0f, 1.0f)};
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // Zero offset and size delta make the rectangle coincide with its anchors.
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

void CanvasAspectMatcher::Apply(PixelSize screen) {
    Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
    if (canvas == nullptr || screen.Width <= 0 || screen.Height <= 0) {
        return;
    }
    // Saved before the line below overwrites it; read later, it could already be the landscape
    // height.
    if (_portraitHeight <= 0.0f)
        _portraitHeight = canvas->Scaling.ReferenceHeight;
    const bool landscape = LandscapeHeight > 0.0f && screen.Width > screen.Height;
    canvas->Scaling.ReferenceHeight = landscape ? LandscapeHeight : _portraitHeight;
    const float reference = canvas->Scaling.ReferenceWidth / _portraitHeight;
    const float actual = static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
    canvas->Scaling.MatchWidthOrHeight = landscape || actual > reference ? 1.0f : 0.0f;
}

}  // namespace Engine
