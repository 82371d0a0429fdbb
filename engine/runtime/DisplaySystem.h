#pragma once

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;

// What the player sees and touches, plugged into a world's frame: in the Input phase it reads SDL
// events (when it owns a window), ages the touches and routes pointer hooks to the UI and the world;
// closing the window asks the world to quit (focus and minimising reach the components through
// the runtime's ApplicationStateWatcher); in the Render phase it draws every screen camera in depth
// order, then the canvases (with their world views), and presents - but only when something visible
// changed since the frame last drawn (the world's change marks, the plain fields of world items and
// cameras, the output size, a window that needs repainting, a screenshot asked for). A quiet frame
// neither draws nor presents; the window keeps showing the last one.
// Install one per world; other code finds it with World::GetService<DisplaySystem>().
class DisplaySystem {
public:
    // Creates the system with a renderer and registers it and its frame hooks with the world.
    // pollEvents: read SDL's event queue every frame (a window); tests inject input instead.
    static DisplaySystem& Install(World& world, std::unique_ptr<Renderer> renderer, bool pollEvents);

    DisplaySystem(World& world, std::unique_ptr<Renderer> renderer, bool pollEvents);
    ~DisplaySystem();
    DisplaySystem(const DisplaySystem&) = delete;
    DisplaySystem& operator=(const DisplaySystem&) = delete;

    Renderer& GetRenderer() { return *_renderer; }
    UiSystem& Ui() { return _ui; }
    InputState& Input() { return _input; }
    PointerRouter& Pointers() { return _router; }
    // Colour the frame is cleared to when no camera draws.
    Color ClearColor = Color::FromHex(0x1f2a3a);

    // Lays out every canvas of the world now (after a layout rebuild, so that rectangles are final in
    // the same frame); does nothing when the world has no display system.
    static void ForceUpdateCanvases(World& world);

    // The Input-phase step (also callable directly by tests that drive a world by hand).
    void ProcessInput();
    // Draws and presents one frame now, changed or not (screenshots of the test harness use it).
    void RenderFrame();
    // The Render-phase step: RenderFrame when something visible changed since the last frame drawn.
    // True when it drew.
    bool RenderFrameIfChanged();
    // Makes the next Render step draw even if nothing changed (the window was uncovered, say).
    void RequestRedraw() { _redrawRequested = true; }
    // While suspended (the window is minimised or hidden) no frame is drawn or presented, whatever
    // changes; the first Render step after it ends draws.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return _suspended; }
    // Frames drawn and presented so far.
    std::uint64_t FramesDrawn() const { return _framesDrawn; }
    // Draw calls of the last frame drawn.
    int LastFrameDrawCalls() const { return _lastDrawCalls; }
    // Writes the last frame as PNG (the window writes it at the end of the next frame).
    Result<void> SaveScreenshot(const std::filesystem::path& file);

private:
    World& _world;
    std::unique_ptr<Renderer> _renderer;
    UiSystem _ui;
    InputState _input;
    PointerRouter _router;
    bool _pollEvents = false;
    // The control under the mouse pointer, shown highlighted.
    Ref<Selectable> _hovered;
    World::FrameHookId _inputHook = 0;
    World::FrameHookId _renderHook = 0;
    // The screen cameras of the current frame, kept to reuse its storage.
    std::vector<Ref<Camera>> _cameras;
    // What the last frame drawn was drawn from.
    std::uint64_t _drawnVersion = 0;
    std::uint64_t _drawnFields = 0;
    PixelSize _drawnSize{0, 0};
    bool _redrawRequested = true;
    bool _suspended = false;
    std::uint64_t _framesDrawn = 0;
    int _lastDrawCalls = 0;
};

}  // namespace Engine
