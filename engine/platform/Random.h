#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The platform's one shared pseudo-random generator. Seeded from the operating system's entropy unless --seed fixes it.
// Not thread-safe: the game uses it on the main thread only; tools that run games on several threads
// give each thread its own generator through Random::ThreadLocal().
class Random {
public:
    explicit Random(std::uint64_t seed);

    // The shared instance used by the game (main thread), or the calling thread's own instance when
    // UseThreadLocal() was called on that thread.
    static Random& Shared();
    // Makes Shared() on the calling thread return a private generator with this seed (worker threads).
    static void UseThreadLocal(std::uint64_t seed);
    static void SeedShared(std::uint64_t seed);

    void Seed(std::uint64_t seed);
    // Uniform integer from [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform real from [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform real from [0, 1].
    float Value();

    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

} // namespace Engine
