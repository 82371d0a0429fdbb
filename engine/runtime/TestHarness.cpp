/*
 * Drives a headless runtime step by step on a clock that the test controls, and taps its objects
 * the way a player would. Each frame moves the wall clock and the game together; the waiting
 * methods are loops around that step. A tap goes from a lookup by text, path or name through a
 * wait for animations, in the first two cases, to checks with the scene probe, and ends as touch
 * events of the input driver. The display and the driver are created on first use. The clock
 * source and the frame counter are shared by the whole process, so two harnesses must not live at
 * the same time.
 */
#include "engine/runtime/TestHarness.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/animation/Animator.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/FrameCounter.h"
#include "engine/base/OutputFile.h"
#include "engine/base/WallClock.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/runtime/InputDriver.h"
#include "engine/runtime/OnDemandRenderer.h"
#include "engine/ui/Selectable.h"

#include <cctype>
#include <cmath>

namespace Engine {

// Held by shared pointer, so the source given to the wall clock keeps it alive by itself and needs
// no pointer to the harness.
struct TestHarness::ClockState {
    double Now = DefaultStartTime;
};

namespace {

std::filesystem::path MakeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-harness-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable, and afterwards
    // it holds the name of the directory it created.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("The test harness cannot create a temporary data directory");
    }
    return pattern;
}

// Counts the object itself as well, unlike a walk that starts at the parent.
bool IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Whether a press that hits `hit` is a press on `target`: the target itself, something inside it, or
// something that hands the press to the same control (a button's label hit through its button).
bool ReachesTarget(SceneObject& hit, SceneObject& target) {
    if (IsSelfOrBelow(hit, target)) {
        return true;
    }
    // Covers an icon lying over a label in the same button: neither contains the other, but both
    // lead to the button. The null test matters because two objects without a receiver would
    // otherwise compare as equal.
    SceneObject* receiver = SceneProbe::TapReceiver(&target);
    return receiver != nullptr && SceneProbe::TapReceiver(&hit) == receiver;
}

TapResult Failed(std::string error) {
    return Failure{std::move(error)};
}

// Press, release, cancel and the query for the pressed object must all name the same finger.
constexpr std::int32_t TapFinger = 1;

}  // namespace

// A directory is created, and later deleted, only when none is given; a caller's own directory is
// left in place.
TestHarness::TestHarness(std::filesystem::path dataDirectory) : _clock(std::make_shared<ClockState>()) {
    if (dataDirectory.empty()) {
        _dataDirectory = MakeTemporaryDirectory();
        _ownsDataDirectory = true;
    } else {
        _dataDirectory = std::move(dataDirectory);
    }
    // The clock and the counter are set before the runtime is built, so that anything reading them
    // during construction already gets the test's values.
    WallClock::SetSource([clock = _clock] { return clock->Now; });
    FrameCounter::Reset();
    RuntimeOptions options;
    options.Headless = true;
    options.DataDirectory = _dataDirectory;
    _runtime = std::make_unique<Runtime>(options);
}

TestHarness::~TestHarness() {
    // The order matters: the driver was built on the runtime's world and display, so it goes
    // first. The runtime follows while the test's clock and data directory are still in force,
    // since objects being destroyed may use them. The directory is removed last, when the
    // preference store is no longer held by the runtime.
    _input.reset();
    _runtime.reset();
    WallClock::ResetToSystem();
    FrameCounter::Reset();
    Engine::DataDirectory::SetOverride(std::nullopt);
    if (_ownsDataDirectory) {
        // With an error code remove_all reports a failure without throwing filesystem errors,
        // which must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_dataDirectory, ignored);
    }
}

void TestHarness::RegisterScene(std::string name, SceneManager::Builder builder) {
    Scenes().RegisterScene(std::move(name), std::move(builder));
}

void TestHarness::LoadScene(std::string_view name, LoadSceneMode mode) {
    const auto operation = Scenes().LoadSceneAsync(name, mode);
    if (!operation)
        throw std::runtime_error("Scene \"" + std::string(name) + "\" is not registered");
    // Loading completes over frames, so a few are run until the operation is done. They move the
    // clock and the game like any other step; a scene still unfinished after four is an error.
    for (int i = 0; i < 4 && !operation->IsDone(); ++i)
        Step();
    if (!operation->IsDone())
        throw std::runtime_error("Scene \"" + std::string(name) + "\" did not finish loading");
}

void TestHarness::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, so code in the frame reads the time at the
        // frame's end.
        _clock->Now += frameSeconds;
        _runtime->StepFrame(frameSeconds);
    }
}

void TestHarness::AdvanceTime(double seconds, double frameSeconds) {
    const Time& time = GetWorld().GetTime();
    // The target is in game time, so a time scale of 0.5 takes about twice as many frames, as far
    // as the bound allows.
    const double end = time.GameTime() + seconds;
    // The frame length is cut by MaximumDeltaTime, so count game time rather than frames; the bound keeps
    // a zero time scale from stepping forever.
    const double perFrame =
        std::max(1e-6, std::min(frameSeconds, static_cast<double>(time.MaximumDeltaTime())));
    // One second in frames of 0.1 gives 10 + 2 = 12 steps at most; the two extra absorb rounding.
    // The floor of a microsecond above keeps the division from meeting a zero.
    const auto bound = static_cast<long>(seconds / perFrame) + 2;
    // The tolerance prevents a surplus frame: ten additions of 0.1 come to slightly less than 1.
    for (long i = 0; i < bound && time.GameTime() < end - 1e-9; ++i)
        Step(1, frameSeconds);
}

// Counts the frame lengths asked for and not game time, so it also ends with the game paused, and
// the wall clock moves by the full span. The last frame is shortened: 0.25 seconds at 0.1 run as
// 0.1, 0.1 and 0.05.
void TestHarness::RunFor(double seconds, double maxFrameSeconds) {
    // Written as a negation so that NaN is refused too.
    if (!(maxFrameSeconds > 0.0)) {
        throw std::invalid_argument("RunFor needs a positive frame length");
    }
    double remaining = seconds;
    // Below a microsecond a frame would only add rounding noise.
    while (remaining > 1e-6) {
        const double frame = std::min(maxFrameSeconds, remaining);
        Step(1, frame);
        remaining -= frame;
    }
}

bool TestHarness::WaitUntil(const std::function<bool()>& condition, double seconds, double frameSeconds) {
    const Time& time = GetWorld().GetTime();
    const double end = time.GameTime() + seconds;
    const double perFrame =
        std::max(1e-6, std::min(frameSeconds, static_cast<double>(time.MaximumDeltaTime())));
    // The bound keeps a paused game (time scale 0) from waiting forever.
    const auto bound = static_cast<long>(seconds / perFrame) + 2;
    // The condition is tested before the first step, so one that already holds costs no frame. It
    // is also tested before the time limit, so a frame that reaches the limit still counts.
    for (long i = 0; i < bound; ++i) {
        if (condition()) {
            return true;
        }
        if (time.GameTime() >= end - 1e-9) {
            return false;
        }
        Step(1, frameSeconds);
    }
    // The last step of the loop has not been tested yet when the bound runs out.
    return condition();
}

// Needs the exact text of a visible label; each test lays the UI out afresh through the probe.
bool TestHarness::WaitForText(std::string_view text, double seconds) {
    return WaitUntil([&] { return Probe().FindText(text).Ok(); }, seconds);
}

double TestHarness::WallClockNow() const {
    return _clock->Now;
}

// Jumps the wall clock, backwards too, without running a frame or touching game time. Later steps
// add to the new value.
void TestHarness::SetWallClock(double secondsSince1970) {
    _clock->Now = secondsSince1970;
}

SceneObject* TestHarness::Find(std::string_view path) const {
    return _runtime->GetWorld().FindObject(path);
}

// For objects a test cannot do without: a missing one throws with its path, where Find returns
// nullptr.
SceneObject& TestHarness::Get(std::string_view path) const {
    SceneObject* found = Find(path);
    if (found == nullptr)
        throw std::runtime_error("No object at \"" + std::string(path) + "\"");
    return *found;
}

// A display already installed in the world is kept. Otherwise one with an on-demand renderer is
// installed, so the first call changes the world's services.
DisplaySystem& TestHarness::Display() {
    if (DisplaySystem* display = GetWorld().GetService<DisplaySystem>()) {
        return *display;
    }
    return DisplaySystem::Install(GetWorld(), std::make_unique<OnDemandRenderer>(), false);
}

InputDriver& TestHarness::Input() {
    if (!_input) {
        // The driver runs its frames through Step, so a touch moves the wall clock and the game as
        // well, and objects can change or vanish during it.
        _input = std::make_unique<InputDriver>(GetWorld(), Display(), [this] { Step(); });
    }
    return *_input;
}

SceneProbe TestHarness::Probe() {
    return SceneProbe(GetWorld(), Display());
}

namespace {

// Frames a tap waits at most for an opening or closing to end.
constexpr int SettleFrames = 60;

// A one-shot animation state still plays on the object or above it (a popup opening or closing), or
// reached its end only in the last frame (what follows it, the next state or a popup taking taps,
// comes with the next frame): the object does not take taps yet, or may be gone in a moment.
bool SettlingAt(const SceneObject& target, float lastFrameSeconds) {
    for (const SceneObject* object = &target; object != nullptr; object = object->Parent()) {
        const Animator* animator = object->GetComponent<Animator>();
        // A disabled animator or an inactive object does not hold up the tap; the walk goes on to
        // the parents.
        if (animator == nullptr || !animator->Enabled() || !object->ActiveInHierarchy()) {
            continue;
        }
        for (int layer = 0; layer < animator->LayerCount(); ++layer) {
            const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(layer);
            // The left side is the time since the state ended, negative while it plays. With a
            // length of 0.5, a normalized time of 1.02 is 0.01 seconds past the end, within a last
            // frame of 0.0167, so it still settles; 1.04 is 0.02 seconds past and does not. The
            // factor keeps exactly one frame past the end from counting as settling through
            // rounding.
            if (!state.Loop && state.Length > 0.0F &&
                (state.NormalizedTime - 1.0F) * state.Length < lastFrameSeconds * 0.999F) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TapResult TestHarness::TapText(std::string_view text, std::string_view under, int index) {
    // As a player waits for a popup to open before tapping into it.
    for (int frame = 0;; ++frame) {
        // Looked up again in each round, because the frame in between may have destroyed the label
        // or changed which one has this index.
        const TextLookup lookup = Probe().FindText(text, under, index);
        if (!lookup) {
            return Failed(lookup.Error());
        }
        // After 60 frames the wait is given up and the tap is tried anyway; the checks in
        // TapObject then decide.
        if (frame < SettleFrames && SettlingAt(**lookup, GetWorld().GetTime().DeltaTime())) {
            Step();
            continue;
        }
        return TapObject(**lookup);
    }
}

TapResult TestHarness::TapPath(std::string_view path) {
    for (int frame = 0;; ++frame) {
        // Finds the object whether or not it can be seen; TapObject reports why a hidden one
        // cannot be tapped. One that disappears during the wait ends in the failure below.
        SceneObject* object = Find(path);
        if (object == nullptr) {
            return Failed("no object at \"" + std::string(path) + "\"");
        }
        if (frame < SettleFrames && SettlingAt(*object, GetWorld().GetTime().DeltaTime())) {
            Step();
            continue;
        }
        return TapObject(*object);
    }
}

// Takes the first visible object of that name in the probe's order, parents before children, and
// does not wait for animations.
TapResult TestHarness::TapWorld(std::string_view name) {
    for (const VisibleWorldObject& visible : Probe().VisibleWorld()) {
        if (visible.Name == name) {
            return TapWorldObject(visible);
        }
    }
    return Failed("no visible world object \"" + std::string(name) + "\"");
}

TapResult TestHarness::TapObject(SceneObject& target) {
    const SceneProbe probe = Probe();
    // A rect transform marks a UI object; the rest are looked for in the main camera's view.
    // FindVisible has to run before WhyHidden, which reads the layout it leaves behind.
    if (target.GetRectTransform() != nullptr) {
        if (const auto visible = probe.FindVisible(target)) {
            return TapUiObject(target, *visible);
        }
        return Failed(target.Path() + " is not visible (" + probe.WhyHidden(target) + ")");
    }
    for (const VisibleWorldObject& visible : probe.VisibleWorld()) {
        if (visible.Object.Get() == &target) {
            return TapWorldObject(visible);
        }
    }
    return Failed(target.Path() + " is not visible to the main camera");
}

TapResult TestHarness::TapUiObject(SceneObject& target, const VisibleUiObject& visible) {
    // The middle of the part that shows, so a half-scrolled button is pressed where it can be
    // seen.
    const Vector2 point = visible.PixelRect.Center();
    SceneObject* hit = Probe().ObjectAt(point);
    if (hit == nullptr) {
        return Failed("nothing takes a tap on " + visible.Path);
    }
    if (!ReachesTarget(*hit, target)) {
        return Failed(visible.Path + " is covered by " + hit->Path());
    }
    // Taken from what was hit, as the press starts there. Below, the target's own entry and this
    // receiver must both be interactable.
    SceneObject* receiver = SceneProbe::TapReceiver(hit);
    if (receiver == nullptr) {
        return Failed(visible.Path + " does not take taps (nothing there has a press or click hook)");
    }
    const Selectable* control = receiver->GetComponent<Selectable>();
    if (!visible.Interactable || (control != nullptr && !control->IsInteractable())) {
        return Failed(visible.Path + " is not interactable");
    }
    return PressAndRelease(point, &target);
}

TapResult TestHarness::TapWorldObject(const VisibleWorldObject& visible) {
    SceneObject* target = visible.Object.Get();
    if (target == nullptr) {
        return Failed(visible.Path + " is gone");
    }
    // Without a collider of its own it can still be tapped through an enclosing object's (a desk
    // of a table), as long as that one takes taps.
    if (!visible.HasCollider && SceneProbe::TapReceiver(target) == nullptr) {
        return Failed(visible.Path + " has no collider, so it cannot be tapped");
    }
    // Any UI over the tap point counts as a cover, even before asking whether the hit would reach
    // the target.
    bool overUi = false;
    SceneObject* hit = Probe().ObjectAt(visible.TapPoint, &overUi);
    if (hit == nullptr) {
        return Failed("nothing takes a tap on " + visible.Path);
    }
    if (overUi || !ReachesTarget(*hit, *target)) {
        return Failed(visible.Path + " is covered by " + hit->Path());
    }
    return PressAndRelease(visible.TapPoint, target);
}

// Without a target no cover check is made; the result is the path of whatever took the press, or
// an empty string.
TapResult TestHarness::TapAt(const Vector2& pixels) {
    return PressAndRelease(pixels);
}

TapResult TestHarness::PressAndRelease(const Vector2& pixels, SceneObject* target) {
    // Frames run during the press and may destroy the target, so a weak look-up and a copy of its
    // path are kept for the check and the messages.
    const Ref<SceneObject> aimedAt = target;
    const std::string aimedPath = target != nullptr ? target->Path() : std::string();
    InputDriver& input = Input();
    if (_quickTaps) {
        // Nothing is pressed between the frames: the hit is what lies under the point now.
        bool overUi = false;
        SceneObject* under = Probe().ObjectAt(pixels, &overUi);
        if (target != nullptr && (under == nullptr || !ReachesTarget(*under, *target)))
            return Failed(aimedPath + " is covered by " + (under != nullptr ? under->Path() : "nothing"));
        // Copied before the tap, which may destroy the object.
        const std::string hit = under != nullptr ? under->Path() : std::string();
        input.QuickTap(pixels, TapFinger);
        return hit;
    }
    input.TouchDown(TapFinger, pixels);
    SceneObject* pressed = Display().Pointers().PressedObject(TapFinger);
    const std::string path = pressed != nullptr ? pressed->Path() : std::string();
    if (target != nullptr) {
        SceneObject* stillThere = aimedAt.Get();
        // Checked again on the real press, since the frames it ran may have moved something over
        // the point. A wrong press is cancelled and not released, so that it does not end as a
        // click on another object.
        if (stillThere == nullptr || pressed == nullptr || !ReachesTarget(*pressed, *stillThere)) {
            input.TouchCancel(TapFinger, pixels);
            return Failed("the press on " + aimedPath + " went to " + (path.empty() ? "nothing" : path) +
                          " instead; it was cancelled");
        }
    }
    input.TouchUp(TapFinger, pixels);
    return path;
}

Result<void> TestHarness::Screenshot(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) {
        // The cast to unsigned char is required because tolower is undefined for negative values
        // other than EOF. Lower case lets "Shot.PNG" pass.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (file.empty() || !file.has_filename()) {
        return Failure{"a screenshot needs a file name"};
    }
    if (extension != ".png") {
        return Failure{"a screenshot is written as PNG, so its name must end in .png: " + file.string()};
    }
    // An existing folder, a regular file or a new one, never through a symbolic link: the renderer
    // checks again as it writes.
    if (Result<void> checked = OutputFile::Check(file); !checked) {
        return checked;
    }
    DisplaySystem& display = Display();
    // The on-demand renderer is given the drawing of a frame as a callback to run for its capture;
    // another renderer goes through the display's own screenshot.
    if (auto* onDemand = dynamic_cast<OnDemandRenderer*>(&display.GetRenderer())) {
        return onDemand->Capture([&] { display.RenderFrame(); }, file);
    }
    return display.SaveScreenshot(file);
}

}  // namespace Engine
