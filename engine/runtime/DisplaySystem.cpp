/*
 * Runs a world's input and drawing as two frame hooks that share the renderer, the UI and a reused
 * camera list. The input step drains SDL's queue if asked to, brings layout and cameras to the
 * output size, then routes pointers and updates the hover highlight. The render step compares the
 * world's visual version, a field signature and the output size with those stored after the last
 * drawn frame, and draws when one differs or a redraw was requested.
 */
#include "engine/runtime/DisplaySystem.h"

#include "engine/ui/UiAnimationBindings.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldDrawLists.h"
#include "engine/world/WorldRenderer.h"

#include <SDL.h>

namespace Engine {

DisplaySystem& DisplaySystem::Install(World& world, std::unique_ptr<Renderer> renderer, bool pollEvents) {
    auto system = std::make_shared<DisplaySystem>(world, std::move(renderer), pollEvents);
    // Taken before the move below empties the pointer; the object then lives as long as the
    // world's service does.
    DisplaySystem& result = *system;
    world.SetService<DisplaySystem>(std::move(system));
    return result;
}

DisplaySystem::DisplaySystem(World& world, std::unique_ptr<Renderer> renderer, bool pollEvents)
    : _world(world), _renderer(std::move(renderer)), _ui(world), _pollEvents(pollEvents) {
    UiAnimationBindings::Register(world);
    if (_pollEvents)
        _input.EnableGamepads();
    _ui.SetScreenSize(_renderer->OutputSize());
    _inputHook = _world.AddFrameHook(FramePhase::Input, "DisplaySystem.Input", [this] { ProcessInput(); });
    _renderHook =
        _world.AddFrameHook(FramePhase::Render, "DisplaySystem.Render", [this] { RenderFrameIfChanged(); });
}

DisplaySystem::~DisplaySystem() {
    // Both hooks capture this, so they must be gone before the object is.
    _world.RemoveFrameHook(_inputHook);
    _world.RemoveFrameHook(_renderHook);
}

void DisplaySystem::ForceUpdateCanvases(World& world) {
    if (DisplaySystem* display = world.GetService<DisplaySystem>()) {
        display->_ui.SetScreenSize(display->_renderer->OutputSize());
        // Marks the layout stale first, so the update recomputes it even at an unchanged screen
        // size.
        display->_ui.InvalidateLayout();
        display->_ui.UpdateLayout();
    }
}

void DisplaySystem::ProcessInput() {
    const PixelSize size = _renderer->OutputSize();
    if (_pollEvents) {
        const float density = _renderer->PixelDensity();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // SDL sends SDL_QUIT for a close only when the last window goes, so the window's own
            // close event counts too. The loop carries on afterwards and drains the rest of the
            // queue.
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                _world.RequestQuit();
            }
            if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                  event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                                  event.window.event == SDL_WINDOWEVENT_RESTORED ||
                                                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                // The system may have dropped what the window showed: the next frame shows all of it,
                // not only what changed since.
                _renderer->OutputLost();
                RequestRedraw();
            }
            _input.HandleEvent(event, size.Width, size.Height, density);
        }
    }
    _input.BeginFrame();
    // Layout and camera sizes are set before routing, so pointers are tested against this frame's
    // rectangles.
    _ui.SetScreenSize(size);
    _ui.UpdateLayout();
    CollectScreenCameras(_world, _cameras);
    for (const Ref<Camera>& camera : _cameras) {
        camera->SetScreenSize(size);
    }
    _router.Process(_input, _ui, _world, nullptr);

    // Highlight the control under a mouse pointer (a window only: fingers do not hover).
    Selectable* hovered = nullptr;
    // Without polling, hovered stays null, and the code below clears a highlight that is still
    // set.
    if (_pollEvents) {
        const PixelPoint at = _input.PointerPosition();
        if (SceneObject* hit = _ui.Raycast({at.X, at.Y})) {
            // The hit may be a part inside a control, such as its label, so the control is looked
            // for through the parents.
            hovered = hit->GetComponentInParent<Selectable>();
        }
    }
    if (hovered != _hovered.Get()) {
        if (Selectable* previous = _hovered.Get()) {
            previous->SetHovered(false);
        }
        _hovered = hovered;
        if (hovered != nullptr) {
            hovered->SetHovered(true);
        }
    }
}

void DisplaySystem::SetSuspended(bool suspended) {
    if (_suspended && !suspended)
        RequestRedraw();  // what the window showed may be gone
    _suspended = suspended;
}

bool DisplaySystem::RenderFrameIfChanged() {
    // Returns before the redraw flag is touched, so a request made while suspended still holds for
    // the first frame afterwards.
    if (_suspended)
        return false;
    const std::uint64_t fields = WorldDrawLists::For(_world).FieldSignature();
    if (!_redrawRequested && _drawnVersion == _world.ChangeVersion(WorldChange::Visual) &&
        _drawnFields == fields && _drawnSize == _renderer->OutputSize()) {
        return false;
    }
    RenderFrame();
    return true;
}

void DisplaySystem::RenderFrame() {
    _redrawRequested = false;
    CollectScreenCameras(_world, _cameras);
    // When the first camera would paint the whole screen anyway, its colour becomes the frame's
    // clear colour, and the loop fills only from the second camera on. With three whole-screen
    // cameras of which the first and third clear, the frame is cleared once and filled once,
    // before the third draws.
    const bool firstClears = !_cameras.empty() && _cameras.front()->CoversWholeScreen() &&
                             _cameras.front()->ClearFlags == CameraClearFlags::SolidColor;
    _renderer->BeginFrame(firstClears ? _cameras.front()->BackgroundColor : ClearColor);
    const PixelSize size = _renderer->OutputSize();
    for (std::size_t i = 0; i < _cameras.size(); ++i) {
        Camera& camera = *_cameras[i];  // collected just now; drawing destroys nothing
        // A later whole-screen camera that clears hides what the cameras below it drew.
        if (i > 0 && camera.CoversWholeScreen() && camera.ClearFlags == CameraClearFlags::SolidColor) {
            _renderer->FillRect({0, 0, static_cast<float>(size.Width), static_cast<float>(size.Height)},
                                camera.BackgroundColor);
        }
        WorldRenderer::Draw(_world, camera, *_renderer);
    }
    _ui.Draw(*_renderer);
    _lastDrawCalls = _renderer->DrawCallCount();
    _renderer->EndFrame();
    if (_renderer->DrewStandIns())
        RequestRedraw();  // the sharp pictures show in the next frame
    ++_framesDrawn;
    // Marks the drawing itself raised (a layout pass, a state tint) are in this frame already.
    _drawnVersion = _world.ChangeVersion(WorldChange::Visual);
    _drawnFields = WorldDrawLists::For(_world).FieldSignature();
    // The size read at the start of the frame is stored, not a fresh one: if the window was
    // resized while drawing, the next check sees a difference and draws again.
    _drawnSize = size;
}

// A window only stores the path here, so success does not mean the file exists; a later write
// failure goes to the log. A second call before that frame replaces the first path, and while
// suspended the file waits until drawing resumes.
Result<void> DisplaySystem::SaveScreenshot(const std::filesystem::path& file) {
    RequestRedraw();  // a window writes the picture at the end of the next frame it draws
    return _renderer->SaveScreenshot(file);
}

}  // namespace Engine
