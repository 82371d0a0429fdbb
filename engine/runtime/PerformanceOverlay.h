#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

class SceneObject;
class TextLabel;

// A small panel in the top-left corner, over everything else, that shows what frames cost: the time a
// frame takes (its work, from input to present, not the sleep between frames; averaged over the last
// half second, and the worst of them), draw calls and heap allocations per frame, and how many of the
// frames run were drawn. F3 shows and hides it; hidden (the default) it costs nothing. Shown, it
// changes its texts twice a second, so an idle game wakes twice a second for it and no more.
class PerformanceOverlay : public Component {
public:
    static constexpr const char* ObjectName = "PerformanceOverlay";
    static constexpr const char* PanelName = "Panel";
    // Above the video overlay and the purchase dialogue.
    static constexpr int CanvasSortOrder = 32000;
    static constexpr double RefreshSeconds = 0.5;

    // What the panel shows, over the frames of the last refresh period.
    struct Figures {
        int FramesRun = 0;
        int FramesDrawn = 0;
        double AverageMilliseconds = 0.0;
        double WorstMilliseconds = 0.0;
        // Draw calls per drawn frame.
        double DrawCalls = 0.0;
        // Allocations per frame; none when the allocation counter is not available (sanitizer builds).
        std::optional<double> Allocations;
    };

    // Gives the world the F3 key: the first press builds the overlay, shown, on its own canvas that
    // survives scene loads (until then nothing of it is in the scene tree); later presses toggle it.
    // The game and the gallery call it once after installing the display.
    static void Install(World& world);
    // The world's overlay once built, or nullptr.
    static PerformanceOverlay* Find(World& world);

    bool IsShown() const { return _shown; }
    void SetShown(bool shown);
    // The figures on the panel now (all zero before its first refresh).
    const Figures& Shown() const { return _figures; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Clock = std::chrono::steady_clock;

    static PerformanceOverlay& Create(World& world);
    void Build();
    void StartMeasuring();
    void StopMeasuring();
    void FrameBegan();
    void FrameEnded();
    void Refresh();

    Ref<SceneObject> _panel;
    Ref<TextLabel> _frameText;
    Ref<TextLabel> _drawText;
    Ref<TextLabel> _allocationText;
    Ref<TextLabel> _framesText;
    bool _shown = false;
    bool _measuring = false;
    bool _countingBefore = false;
    World::FrameHookId _beginHook = 0;
    World::FrameHookId _endHook = 0;

    // The refresh period being gathered.
    Clock::time_point _frameStart;
    double _nextRefresh = 0.0;
    int _framesRun = 0;
    int _framesDrawn = 0;
    double _totalMilliseconds = 0.0;
    double _worstMilliseconds = 0.0;
    std::uint64_t _drawCalls = 0;
    std::uint64_t _drawnBefore = 0;
    std::uint64_t _allocationsAtStart = 0;
    std::uint64_t _ownAllocations = 0;
    Figures _figures;
};

}  // namespace Engine
