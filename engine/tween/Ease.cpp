/*
 * Maps linear progress to eased progress and converts curves to and from their names. Evaluation
 * clamps the ends first and then picks a formula; the in-out curves join two half-size pieces at t
 * = 0.5. The name table serves both lookup directions, so a new curve needs an entry there as well
 * as a case in the evaluation, and in the mirror switch if it is not symmetric.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

#include "engine/tween/TweenManager.h"

namespace Engine::Eases {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness, each centred later and lifted higher. Since n equals d
// squared, the first reaches 1 at t = 1 / 2.75, about 0.364. The second bottoms out at 0.75 and is
// back at 1 at t = 2 / 2.75, so the pieces meet without a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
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

struct NamedEase {
    const char* Name;
    Ease Value;
};
constexpr NamedEase kNames[] = {
    {"Default", Ease::Default},     {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},     {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},   {"InOutQuart", Ease::InOutQuart}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce}, {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},     {"InOutExpo", Ease::InOutExpo},
};
} // namespace

float Evaluate(Ease ease, float t) {
    // Makes the ends exact, which some formulas are not: InExpo at 0 would give 2^-10, about
    // 0.001. Overshooting curves can still leave the 0 to 1 range between the ends.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Default:
        // A project default that is itself Default is replaced by OutQuad; without that this call
        // would recurse forever.
        return Evaluate(TweenManager::DefaultEase() == Ease::Default ? Ease::OutQuad : TweenManager::DefaultEase(), t);
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Both halves give 0.5 at t = 0.5, and at 0.75 the second gives -1 + 2.5 * 0.75 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    // Dips below zero before rising: at t = 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: { const float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
    case Ease::InOutBack: {
        // The larger factor strengthens the overshoot, because each half is scaled down by 0.5.
        constexpr float s = kBack * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    // A sine of period 0.3 under a growing exponential. The shift of 0.075 is a quarter period, so
    // at t = 1 the sine is -1 and the result lands on 1.
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
    case Ease::InOutElastic: {
        // Recentres time to -1..1 so that the sign of u picks the half; at u = 0 both formulas
        // give 0.5.
        const float u = t * 2.0f - 1.0f;
        const float p = 0.45f;
        if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * (2.0f * kPi) / p);
        return std::pow(2.0f, -10.0f * u) * std::sin((u - p / 4.0f) * (2.0f * kPi) / p) * 0.5f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    // The first half is the bounce flipped in time and value, squeezed into 0..0.5; the second is
    // the plain bounce squeezed into 0.5..1.
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    }
    // Reached only by a value without a case above, which then plays as linear.
    return t;
}

// The match is exact and case-sensitive. On failure out keeps its old value, so a caller can
// preset a fallback.
bool TryParse(const char* name, Ease& out) {
    if (!name) return false;
    for (const auto& n : kNames) {
        if (std::strcmp(n.Name, name) == 0) {
            out = n.Value;
            return true;
        }
    }
    return false;
}

// InQuad mirrored at 0.25 is 1 - 0.75 * 0.75 = 0.4375, the same as OutQuad at 0.25.
Ease Mirror(Ease ease) {
    switch (ease) {
    case Ease::InQuad: return Ease::OutQuad;
    case Ease::OutQuad: return Ease::InQuad;
    case Ease::InCubic: return Ease::OutCubic;
    case Ease::OutCubic: return Ease::InCubic;
    case Ease::InQuart: return Ease::OutQuart;
    case Ease::OutQuart: return Ease::InQuart;
    case Ease::InSine: return Ease::OutSine;
    case Ease::OutSine: return Ease::InSine;
    case Ease::InBack: return Ease::OutBack;
    case Ease::OutBack: return Ease::InBack;
    case Ease::InElastic: return Ease::OutElastic;
    case Ease::OutElastic: return Ease::InElastic;
    case Ease::InBounce: return Ease::OutBounce;
    case Ease::OutBounce: return Ease::InBounce;
    case Ease::InExpo: return Ease::OutExpo;
    case Ease::OutExpo: return Ease::InExpo;
    default: return ease;
    }
}

const char* Name(Ease ease) {
    for (const auto& n : kNames) {
        if (n.Value == ease) return n.Name;
    }
    // A value missing from the table reads as "Default", so it would not survive a round trip
    // through its name.
    return "Default";
}

} // namespace Engine::Eases
