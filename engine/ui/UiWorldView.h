#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Camera;

// A UI graphic that shows what one camera sees (the layers of its culling mask) inside its own
// rectangle, in canvas drawing order: clipped by enclosing masks, faded by alpha groups and the
// graphic's colour alpha, moving with its parents (a dog on a popup scrolls with its list). The camera
// it shows draws nothing on the screen by itself, and its objects take no world taps: a press on the
// view is the UI's (the view is a raycast target).
class UiWorldView : public Graphic {
public:
    Camera* GetCamera() const { return _camera.Get(); }
    // Shows a camera here from now on; the camera stops drawing on the screen.
    void SetCamera(Camera* camera);
    // Fill the rectangle with the camera's background colour before drawing (off: the UI shows through).
    bool DrawBackground = false;

    void Draw(UiDrawContext& context, const ScreenRect& rect) override;

private:
    Ref<Camera> _camera;
};

}  // namespace Engine
