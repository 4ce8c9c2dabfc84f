// The easing formulas.
#include "engine/action/Tween.h"

#include <cmath>

namespace eng::tween {

namespace {
// Computes the easing curves from their arguments alone, with no state kept between calls. Apart
// from the sine one, the in-out curves join two half-height pieces at t = 0.5, most often after
// doubling t. Inputs are not clamped in general; only the expo and elastic curves test for the
// ends.
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float easeIn(float t, float rate) { return std::pow(t, rate); }

// The inverse of easeIn: with rate 2, 0.25 becomes 0.5.
float easeOut(float t, float rate) { return std::pow(t, 1.f / rate); }

// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 gives 0.875.
float easeInOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineEaseIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }

float sineEaseOut(float t) { return std::sin(t * kPi / 2.f); }

float sineEaseInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

// Without the test, t = 0 would give 2^-10, about 0.001, and not 0.
float expoEaseIn(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

float expoEaseOut(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

float expoEaseInOut(float t) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

// Ends at (s + 1) - s = 1 whatever s is; this s makes the curve dip to about -0.1 near t = 0.42.
float backEaseIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

float backEaseOut(float t) {
    const float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backEaseInOut(float t) {
    // The larger s makes up for the halving below, so the dip still reaches about -0.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float elasticEaseIn(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve meets 1
    // there. The period must not be 0, as it divides.
    float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticEaseOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticEaseInOut(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = period / 4.f;
    // Now t runs from -1 to 1; at the middle the second formula gives -1 * 0.5 + 1 = 0.5.
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

float bounceEaseOut(float t) {
    // Four parabolic arcs of falling height; the last one lands on 1.
    const float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        // Centres t on the arc's low point: 0.75 there, and 0.75 + 0.25 = 1 at both edges, so the
        // arcs join.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceEaseIn(float t) { return 1.f - bounceEaseOut(1.f - t); }

float bounceEaseInOut(float t) {
    if (t < 0.5f) return bounceEaseIn(t * 2.f) * 0.5f;
    return bounceEaseOut(t * 2.f - 1.f) * 0.5f + 0.5f;
}

float quadraticIn(float t) { return t * t; }

// Equals 1 - (1 - t)^2, so 0.25 gives 0.4375.
float quadraticOut(float t) { return -t * (t - 2.f); }

float quadraticInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t;
    t -= 1.f;
    return -0.5f * (t * (t - 2.f) - 1.f);
}

float cubicEaseIn(float t) { return t * t * t; }

float cubicEaseOut(float t) {
    t -= 1.f;
    return t * t * t + 1.f;
}

float cubicEaseInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

float quartEaseIn(float t) { return t * t * t * t; }

float quartEaseOut(float t) {
    t -= 1.f;
    // An even power loses the sign of t, so it is subtracted from 1, where the cubic curve adds
    // its negative cube.
    return 1.f - t * t * t * t;
}

float quartEaseInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t * t;
    t -= 2.f;
    return 1.f - 0.5f * t * t * t * t;
}

} // namespace eng::tween
