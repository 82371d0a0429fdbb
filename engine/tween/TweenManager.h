#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class World;

// Runs every tween once per frame. Tweens started or killed from a tween's callback are handled safely:
// new ones first move on the next frame.
class TweenManager {
public:
    // A tween from the getter's value (read when it starts) to the end value. The default interpolation is
    // start + (end - start) * progress; integers are rounded to the nearest whole number.
    template <typename T>
    std::shared_ptr<Tween> To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue,
                              float duration, TweenTarget target = {},
                              std::function<T(const T&, const T&, float)> interpolate = {});

    // A tween over a bare progress 0..1, for anything not expressed as a value.
    std::shared_ptr<Tween> Progress(std::function<void(float progress)> apply, float duration,
                                    TweenTarget target = {});

    // Adds a tween made elsewhere.
    std::shared_ptr<Tween> Add(std::shared_ptr<Tween> tween);

    // With a world, the marks of decorative tweens count as decorative there.
    void Update(float deltaSeconds, World* world = nullptr);

    // Kills every tween of the target; with complete, each first jumps to its end. Returns how many.
    int Kill(const void* targetId, bool complete = false);
    int KillAll(bool complete = false);
    // Whether the target has a tween that is still running.
    bool IsTweening(const void* targetId) const;
    int ActiveCount() const;

private:
    void DropInactive();

    std::vector<std::shared_ptr<Tween>> _tweens;
    int _updating = 0;
};

namespace TweenDetail {

template <typename T>
T Lerp(const T& a, const T& b, float t) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(
            std::lround(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t));
    } else if constexpr (requires { a.R + a.G + a.B + a.A; }) {
        // Colours blend channel by channel.
        T out = a;
        out.R = a.R + (b.R - a.R) * t;
        out.G = a.G + (b.G - a.G) * t;
        out.B = a.B + (b.B - a.B) * t;
        out.A = a.A + (b.A - a.A) * t;
        return out;
    } else if constexpr (requires { a + (b - a) * t; }) {
        return a + (b - a) * t;
    } else {
        // A type without arithmetic (and without an interpolation given) jumps at the end.
        return t >= 1.0F ? b : a;
    }
}

}  // namespace TweenDetail

template <typename T>
std::shared_ptr<Tween> TweenManager::To(std::function<T()> getter, std::function<void(const T&)> setter,
                                        T endValue, float duration, TweenTarget target,
                                        std::function<T(const T&, const T&, float)> interpolate) {
    auto start = std::make_shared<T>(endValue);
    if (!interpolate)
        interpolate = [](const T& a, const T& b, float t) { return TweenDetail::Lerp(a, b, t); };
    auto apply = [start, setter = std::move(setter), endValue, interpolate](float progress) {
        setter(interpolate(*start, endValue, progress));
    };
    auto onStart = [start, getter = std::move(getter)] { *start = getter(); };
    return Add(std::make_shared<Tween>(duration, std::move(apply), std::move(onStart), std::move(target)));
}

}  // namespace Engine
