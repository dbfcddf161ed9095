#pragma once
// The easing curves behind the ease actions, as plain functions of a linear time t in 0..1. Each returns the
// eased time; all of them give 0 at t = 0 and 1 at t = 1, and some leave 0..1 in between (back, elastic).
// The ease actions call these; game code may call them too when it eases something by hand.

namespace engine {
namespace tweenfunc {

// Overshoot of the back curves when none is given (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
// Period of the elastic curves when none is given.
constexpr float kElasticPeriod = 0.3f;

float linear(float t);

// Generic power curves: t^rate, t^(1/rate), and the two halves joined at 0.5.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);

float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);

float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);

float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);

float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);

float backEaseIn(float t, float overshoot = kBackOvershoot);
float backEaseOut(float t, float overshoot = kBackOvershoot);
float backEaseInOut(float t, float overshoot = kBackOvershoot);

float elasticEaseIn(float t, float period = kElasticPeriod);
float elasticEaseOut(float t, float period = kElasticPeriod);
float elasticEaseInOut(float t, float period = kElasticPeriod);

float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

}  // namespace tweenfunc
}  // namespace engine
