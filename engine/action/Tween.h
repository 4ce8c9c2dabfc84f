// Easing curves: maps of the time fraction t in [0, 1] with f(0) = 0 and f(1) = 1.
#pragma once

namespace eng::tween {

// Power curves with a rate: in is t^rate, out t^(1/rate), in-out each half of the in curve.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);

/// Overshoots backwards before leaving (in) or past the end before settling (out).
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);

/// A spring; period is the length of one oscillation as a fraction of the whole (0.3 is usual).
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);

float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);

float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);

float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);

} // namespace eng::tween
