#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiDrawContext.h"

namespace Engine {

// The base of everything a canvas draws (images, text labels). A graphic with RaycastTarget set is
// what a pointer hits: the top-most one under the pointer receives the press.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { AssignAndMark(_color, color, WorldChange::Visual); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { AssignAndMark(_raycastTarget, value, WorldChange::Layout); }

    // A tint set by a button or slider for its pressed/disabled look; multiplied into the colour.
    void SetStateTint(Color tint) { AssignAndMark(_stateTint, tint, WorldChange::Visual); }
    Color StateTint() const { return _stateTint; }

    // Draws into a pixel rectangle (top-left origin) of the output.
    virtual void Draw(UiDrawContext& context, const ScreenRect& rect) = 0;

protected:
    Color DrawColor(const UiDrawContext& context) const {
        return (_color * _stateTint).WithAlphaScaled(context.Alpha);
    }

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace Engine
