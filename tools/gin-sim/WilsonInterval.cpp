/*
 * Estimates the range a true success rate plausibly lies in, from a count of successes and trials.
 */
#include "WilsonInterval.h"

#include <algorithm>
#include <cmath>

namespace CorvaneLab {

WilsonInterval WilsonInterval::Of(long long successes, long long trials, double z) {
    // Without trials any rate is possible, and the division below is avoided.
    if (trials <= 0) return {0.0, 1.0};
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2 = z * z;
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator;
    // 0 of 10 gives about 0 to 0.278; the clamps catch rounding past the ends.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

} // namespace CorvaneLab
