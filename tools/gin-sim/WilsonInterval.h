#pragma once

namespace CorvaneLab {

// The Wilson score interval of a success rate (95 % by default).
struct WilsonInterval {
    double Low = 0.0;
    double High = 0.0;

    static WilsonInterval Of(long long successes, long long trials, double z = 1.959963984540054);
};

} // namespace CorvaneLab
