#pragma once

#include <optional>

namespace Engine {

// What the frame just run did, as the real-time loop sees it.
struct FrameActivity {
    // Something changed that the player caused or waits for (a tween, a popup, a drag, a countdown),
    // or a frame was drawn for a reason the world's marks do not tell (a window uncovered, a field).
    bool Driven = false;
    // Only decorative loops changed something (see Component::SetDecorative).
    bool Decorative = false;
};

// How the window is seen.
struct WindowAttention {
    bool Focused = true;
    // Minimised or hidden: nothing is drawn, only the game's clock and saves go on.
    bool Hidden = false;
};

// Chooses how soon the real-time loop runs the next frame: motion the player caused at the full rate,
// decorative loops at the full rate for a while after the last input and then at a slower one, and
// less still for a window that is not focused or not seen.
class FramePacer {
public:
    struct Rates {
        double Full = 60.0;
        double Decorative = 15.0;
        // Decorative loops keep the full rate this long after the last input.
        double DecorativeGraceSeconds = 10.0;
        double Unfocused = 10.0;
        // Frames still run often enough that each fits Time's longest frame (1/3 s), so game time keeps
        // pace with the clock.
        double Hidden = 4.0;
    };

    FramePacer() = default;
    explicit FramePacer(Rates rates) : _rates(rates) {}

    const Rates& GetRates() const { return _rates; }

    // Seconds from the start of the frame just run to the start of the next one; nullopt when nothing
    // moved, so that the loop may sleep until input or the next due time.
    std::optional<double> NextFrameInterval(const FrameActivity& activity, double secondsSinceInput,
                                            const WindowAttention& attention) const;

private:
    Rates _rates;
};

}  // namespace Engine
