/*
 * Maps a linear fraction to an eased one. EvaluateEase clamps the input, returns the two ends
 * exactly and then selects a curve. Out forms mirror the In form as 1 - in(1 - t), and InOut forms
 * join two half-size copies. Back and elastic curves leave the range 0 to 1 on the way, so users
 * of the result must accept such values.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float Back = 1.70158F;

// Four parabolas with one steepness, joined where they reach 1. As n equals d squared, the first
// gives exactly 1 at t = 1 / d. The later ones are shifted to their own lowest points, at heights
// 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1.0F / d)
        return n * t * t;
    if (t < 2.0F / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}

// In/out form of an "in" curve f: first half f, second half mirrored.
template <typename F>
float InOut(float t, F in) {
    // For a quadratic curve, t = 0.25 gives 0.5 squared times 0.5, or 0.125, and t = 0.75 gives
    // the mirrored 0.875.
    return t < 0.5F ? in(2.0F * t) * 0.5F : 1.0F - in(2.0F - 2.0F * t) * 0.5F;
}

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float OutPower(float t, int power) {
    return 1.0F - std::pow(1.0F - t, static_cast<float>(power));
}

float InElastic(float t) {
    // At 0 the formula gives about -0.0005 rather than 0, so the ends are returned directly.
    if (t <= 0.0F || t >= 1.0F)
        return t;
    return -std::pow(2.0F, 10.0F * t - 10.0F) * std::sin((t * 10.0F - 10.75F) * (2.0F * Pi / 3.0F));
}

float InBack(float t) {
    return (Back + 1.0F) * t * t * t - Back * t * t;
}
float InExpo(float t) {
    // The power alone would give about 0.001 at 0.
    return t <= 0.0F ? 0.0F : std::pow(2.0F, 10.0F * t - 10.0F);
}
float InCirc(float t) {
    // The max keeps the root's argument from going negative, which would give NaN.
    return 1.0F - std::sqrt(std::max(0.0F, 1.0F - t * t));
}
float InSine(float t) {
    return 1.0F - std::cos(t * Pi / 2.0F);
}
float InBounce(float t) {
    // Here the Out form is the one written out, and the In form is its mirror.
    return 1.0F - OutBounce(1.0F - t);
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    if (t == 0.0F || t == 1.0F)
        return t;
    // Takes a plain function of one argument, so the power curves, which also need an exponent,
    // use OutPower instead.
    auto out = [t](float (*in)(float)) { return 1.0F - in(1.0F - t); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return out(InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return InPower(x, 2); });
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return InPower(x, 3); });
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return InPower(x, 4); });
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return InPower(x, 5); });
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return out(InExpo);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return out(InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return out(InBack);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return out(InElastic);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace Engine
