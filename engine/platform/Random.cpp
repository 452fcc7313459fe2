/*
 * Hands out a process-wide generator, or a private one on threads that called UseThreadLocal();
 * Shared() makes that choice, so SeedShared() reseeds whichever one the calling thread uses.
 */
#include "engine/platform/Random.h"

#include <memory>

#include "engine/platform/Entropy.h"

namespace Engine {

namespace {
Random& MainInstance() {
    // Built on the first call, so entropy is read only if some thread needs this instance.
    static Random instance(Entropy::Seed64());
    return instance;
}
thread_local std::unique_ptr<Random> t_local;
} // namespace

Random::Random(std::uint64_t seed) : _engine(seed) {}

Random& Random::Shared() { return t_local ? *t_local : MainInstance(); }

void Random::UseThreadLocal(std::uint64_t seed) { t_local = std::make_unique<Random>(seed); }

void Random::SeedShared(std::uint64_t seed) { Shared().Seed(seed); }

void Random::Seed(std::uint64_t seed) { _engine.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Closed range: draw on [0,1] inclusive by integer scaling.
    constexpr std::uint64_t steps = (1ull << 24);
    // Floats hold integers up to 2^24 exactly, so t can hit both 0 and 1; a draw of 2^23 gives
    // 0.5.
    std::uniform_int_distribution<std::uint64_t> d(0, steps);
    const float t = static_cast<float>(d(_engine)) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace Engine
