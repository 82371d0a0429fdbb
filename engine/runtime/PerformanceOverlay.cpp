/*
 * Shows frame time, draw calls and allocations in a panel that function key 3 toggles. Install
 * adds a hook that creates the overlay on the first press; after that its own Update handles the
 * key. While shown, one hook at the start and one at the end of the frame add to running totals,
 * and Refresh turns these into averages, writes the labels and starts a new period. Allocation
 * counting is a shared switch, so its earlier setting is saved on start and put back on stop.
 */
#include "engine/runtime/PerformanceOverlay.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/base/AllocationCounter.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {
namespace {

constexpr Color Backdrop = Color::FromHex(0x0b0f1a, 0.88f);
constexpr Color Ink = Color::FromHex(0xe8f0ff);
constexpr Color Muted = Color::FromHex(0x9fb0cc);
constexpr float FontSize = 30.0f;
constexpr float RowHeight = 40.0f;

std::string Format(const char* format, auto... values) {
    char text[96];
    const int length = std::snprintf(text, sizeof(text), format, values...);
    // snprintf returns the length the full text would have had, or a negative value on error. With
    // the 96-byte buffer a result of 120 is cut to 95 characters and -1 gives an empty string.
    return std::string(text,
                       static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof(text)) - 1)));
}

}  // namespace

void PerformanceOverlay::Install(World& world) {
    world.AddFrameHook(FramePhase::Update, "PerformanceOverlay.Key", [&world] {
        // The display is looked up on each run, so the hook may be installed before a display
        // system exists.
        DisplaySystem* display = world.GetService<DisplaySystem>();
        if (display != nullptr && display->Input().FunctionKeyWentDown(3) && Find(world) == nullptr)
            Create(world).SetShown(true);  // from now on the overlay reads the key itself
    });
}

PerformanceOverlay* PerformanceOverlay::Find(World& world) {
    SceneObject* object = world.FindObject(std::string("/") + ObjectName);
    return object != nullptr ? object->GetComponent<PerformanceOverlay>() : nullptr;
}

// The component sits on the canvas and only the panel below it is switched off, so Update still
// hears the key while the overlay is hidden. The canvas is kept across scene loads.
PerformanceOverlay& PerformanceOverlay::Create(World& world) {
    SceneObject& canvas = UiBuilder::Canvas(world, ObjectName, CanvasSortOrder);
    world.DontDestroyOnLoad(canvas);
    PerformanceOverlay& overlay = canvas.AddComponent<PerformanceOverlay>();
    overlay.Build();
    return overlay;
}

void PerformanceOverlay::Build() {
    Image& panel = UiBuilder::Panel(GetSceneObject(), PanelName,
                                    RectPlacement::At({0, 1}, {560, 186}, {16, -16}), Backdrop, 14.0f);
    panel.SetRaycastTarget(false);  // a look at the figures must not block the game under it
    SceneObject& object = panel.GetSceneObject();
    // Rows start 14 + 40 * index below the panel's top: 14, 54, 94 and 134. The last ends at 174,
    // inside the height of 186; another row would need a taller panel.
    const auto row = [&](const char* name, int index, Color color) -> TextLabel& {
        TextLabel& label = UiBuilder::Label(
            object, name,
            RectPlacement::TopBand(RowHeight, 14.0f + RowHeight * static_cast<float>(index), 18), "",
            FontSize, color);
        label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
        label.SetWrap(false);
        return label;
    };
    _frameText = row("FrameTime", 0, Ink);
    _drawText = row("DrawCalls", 1, Ink);
    _allocationText = row("Allocations", 2, Ink);
    _framesText = row("Frames", 3, Muted);
    _panel = object;
    object.SetActive(false);
}

void PerformanceOverlay::SetShown(bool shown) {
    // Repeated calls with the same value change nothing, so a running measurement is not
    // restarted.
    if (shown == _shown)
        return;
    _shown = shown;
    if (SceneObject* panel = _panel.Get())
        panel->SetActive(shown);
    if (shown) {
        StartMeasuring();
    } else {
        StopMeasuring();
    }
}

void PerformanceOverlay::Update() {
    DisplaySystem* display = GetWorld().GetService<DisplaySystem>();
    if (display != nullptr && display->Input().FunctionKeyWentDown(3))
        SetShown(!_shown);
    if (_measuring && GetWorld().GetTime().UnscaledTime() >= _nextRefresh)
        Refresh();
}

// Gives back the hooks and the counting switch. OnDestroy does the same, and whichever comes
// second finds nothing to stop.
void PerformanceOverlay::OnDisable() {
    StopMeasuring();
}

void PerformanceOverlay::OnDestroy() {
    StopMeasuring();
}

void PerformanceOverlay::StartMeasuring() {
    if (_measuring || !IsActiveAndEnabled())
        return;
    _measuring = true;
    // Must be read before counting is switched on, or StopMeasuring would restore the overlay's
    // own setting.
    _countingBefore = AllocationCounter::IsCounting();
    AllocationCounter::SetCounting(true);
    World& world = GetWorld();
    // The hooks hold a Ref and test it on each run, so one that outlives the component does
    // nothing.
    const Ref<PerformanceOverlay> self(*this);
    // First and last of every frame, so that the time measured covers all the engine's work in it.
    _beginHook = world.AddFrameHook(
        FramePhase::Input, "PerformanceOverlay.Begin",
        [self] {
            if (PerformanceOverlay* overlay = self.Get())
                overlay->FrameBegan();
        },
        std::numeric_limits<int>::min());
    _endHook = world.AddFrameHook(
        FramePhase::Render, "PerformanceOverlay.End",
        [self] {
            if (PerformanceOverlay* overlay = self.Get())
                overlay->FrameEnded();
        },
        std::numeric_limits<int>::max());
    // The first figures come half a second from now; until then the panel says it is measuring.
    _figures = Figures{};
    _frameText->SetText("Frame: measuring...");
    _drawText->SetText("");
    _allocationText->SetText("");
    _framesText->SetText("");
    _nextRefresh = world.GetTime().UnscaledTime() + RefreshSeconds;
    _framesRun = 0;
    _framesDrawn = 0;
    _totalMilliseconds = 0.0;
    _worstMilliseconds = 0.0;
    _drawCalls = 0;
    // Measuring can start in the middle of a frame, so the clock needs a start value in case a
    // frame ends before FrameBegan has run.
    _frameStart = Clock::now();
    const DisplaySystem* display = world.GetService<DisplaySystem>();
    // Frames drawn before this moment are the baseline; without it the first FrameEnded would take
    // them for a new one.
    _drawnBefore = display != nullptr ? display->FramesDrawn() : 0;
    _ownAllocations = 0;
    // Taken last, so that the allocations of the set-up above stay out of the first period.
    _allocationsAtStart = AllocationCounter::Count();
}

void PerformanceOverlay::StopMeasuring() {
    if (!_measuring)
        return;
    _measuring = false;
    World& world = GetWorld();
    world.RemoveFrameHook(_beginHook);
    world.RemoveFrameHook(_endHook);
    _beginHook = 0;
    _endHook = 0;
    AllocationCounter::SetCounting(_countingBefore);
}

void PerformanceOverlay::FrameBegan() {
    _frameStart = Clock::now();
}

void PerformanceOverlay::FrameEnded() {
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - _frameStart).count();
    ++_framesRun;
    _totalMilliseconds += milliseconds;
    _worstMilliseconds = std::max(_worstMilliseconds, milliseconds);
    if (const DisplaySystem* display = GetWorld().GetService<DisplaySystem>()) {
        // A moved counter means this frame was really drawn; quiet frames add to the frame total
        // but not to the draw calls.
        if (display->FramesDrawn() != _drawnBefore) {
            ++_framesDrawn;
            // Clamped before the cast, since a negative count would become a huge unsigned number.
            _drawCalls += static_cast<std::uint64_t>(std::max(0, display->LastFrameDrawCalls()));
            _drawnBefore = display->FramesDrawn();
        }
    }
    // An idle loop sleeps until something is due: the next refresh is.
    GetWorld().RequestWakeAt(_nextRefresh);
}

void PerformanceOverlay::Refresh() {
    // Read before anything else here, so the closing period does not include the work of this
    // refresh.
    const std::uint64_t allocationsNow = AllocationCounter::Count();
    Figures figures;
    figures.FramesRun = _framesRun;
    figures.FramesDrawn = _framesDrawn;
    // With no frame finished the averages keep their defaults instead of dividing by zero.
    if (_framesRun > 0) {
        figures.AverageMilliseconds = _totalMilliseconds / _framesRun;
        figures.WorstMilliseconds = _worstMilliseconds;
        if (AllocationCounter::Available()) {
            const std::uint64_t counted = allocationsNow - _allocationsAtStart;
            // With 1300 counted, 100 of them the overlay's own, and 60 frames run, this gives 20
            // per frame. The min keeps the unsigned subtraction from wrapping below zero.
            figures.Allocations =
                static_cast<double>(counted - std::min(counted, _ownAllocations)) / _framesRun;
        }
    }
    // Averaged over drawn frames, not all frames run: 36 calls in 3 drawn frames show as 12, even
    // if 30 frames ran.
    if (_framesDrawn > 0)
        figures.DrawCalls = static_cast<double>(_drawCalls) / _framesDrawn;
    _figures = figures;

    // The overlay's own text work is left out of the next period's allocations.
    const std::uint64_t ownStart = AllocationCounter::Count();
    _frameText->SetText(
        Format("Frame %.2f ms (worst %.2f)", figures.AverageMilliseconds, figures.WorstMilliseconds));
    _drawText->SetText(Format("Draw calls %.0f / frame", figures.DrawCalls));
    _allocationText->SetText(figures.Allocations ? Format("Allocations %.1f / frame", *figures.Allocations)
                                                 : std::string("Allocations not counted"));
    _framesText->SetText(Format("%d of %d frames drawn", figures.FramesDrawn, figures.FramesRun));
    // Laid out now rather than while drawing, so that this work is counted as the overlay's.
    for (const Ref<TextLabel>& label : {_frameText, _drawText, _allocationText, _framesText}) {
        if (TextLabel* text = label.Get())
            text->RenderedWidth();
    }

    const double now = GetWorld().GetTime().UnscaledTime();
    // Keeps a steady beat but does not chase missed refreshes. With a period of 0.5, a refresh due
    // at 10.0 and run at 10.02 is next due at 10.5; run at 12.0 after a stall, it is next due at
    // 12.25.
    _nextRefresh = std::max(_nextRefresh + RefreshSeconds, now + RefreshSeconds * 0.5);
    _framesRun = 0;
    _framesDrawn = 0;
    _totalMilliseconds = 0.0;
    _worstMilliseconds = 0.0;
    _drawCalls = 0;
    _ownAllocations = AllocationCounter::Count() - ownStart;
    // The new period starts before the text work, whose cost is held in _ownAllocations and
    // subtracted at the next refresh; the two values must be set together.
    _allocationsAtStart = ownStart;
}

}  // namespace Engine
