/*
 * Turns a tween's progress into an eased value and finds curves by name. The function ease settles
 * both ends first, then picks a formula for the chosen curve. Several Out curves are the In curve
 * turned round, 1 - f(1 - t), and the InOut curves fit one into each half, meeting at 0.5. Nothing
 * here keeps state, so a result depends on the arguments alone.
 */
#include "tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
// Each half is the power curve at double speed and half height. With n = 2, t = 0.25 gives 0.5 *
// 0.5 / 2 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
float inOutPow(float t, int n) { return t < 0.5f ? power(2 * t, n) / 2 : 1 - power(2 - 2 * t, n) / 2; }

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float inOutBack(float t) {
    // Halving the height would also halve the dip to about -0.05; the larger constant keeps it
    // near -0.1.
    constexpr float c = kBack * 1.525f;
    float u = 2 * t;
    return t < 0.5f ? u * u * ((c + 1) * u - c) / 2 : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
}

// A sine wave whose height doubles with every tenth of t. At t = 1 the angle is -0.75 * 2 * pi / 3
// = -pi / 2, so the result lands on 1.
float inElastic(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3)); }
float outElastic(float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1; }
float inOutElastic(float t) {
    float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
}

float inOutExpo(float t) { return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2; }
float inOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

// A new curve needs an entry here, a larger array size and a case in ease. A size larger than the
// list would leave spare entries with an empty name and the value Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter for bytes above 127: as a signed char they would reach tolower as negative
    // numbers, which is undefined behaviour.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float ease(Ease curve, float t) {
    // Every curve starts at exactly 0 and ends at exactly 1, whatever its rounding in between.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        // At t = 0 this formula would give 2^-10, about 0.001; the early return above makes it 0.
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return inOutExpo(t);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return inOutCirc(t);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return 1 - inBack(1 - t);
        case Ease::InOutBack: return inOutBack(t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOutElastic(t);
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // Plays the bounce backwards, then forwards: t = 0.25 gives (1 - outBounce(0.5)) / 2 = (1
        // - 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only with a value outside the enum, which then runs linearly.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    // The prefix goes only if something follows it, so "easeOutQuad" becomes "OutQuad", while
    // "ease" alone stays whole and matches no curve.
    if (name.size() > 4 && sameLetters(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (const auto& [n, e] : kNames)
        if (sameLetters(n, name)) return e;
    return std::nullopt;
}

}  // namespace tween
