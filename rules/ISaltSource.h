#pragma once
#include <cstddef>
#include <cstdint>
#include <random>

namespace CorvaneLab {

// Where the salts of deal commitments (and game ids) come from: the operating system's entropy, or in
// a seeded run a generator of its own, apart from the shared one, so that salts never shift the
// game's random draws.
class ISaltSource {
public:
    virtual ~ISaltSource() = default;
    virtual void Fill(std::uint8_t* bytes, std::size_t count) = 0;

    // The operating system's entropy, unless SeedShared made the salts of this run reproducible
    // (--seed). Thread-safe while not seeded.
    static ISaltSource& Shared();
    static void SeedShared(std::uint64_t seed);
};

class SeededSaltSource : public ISaltSource {
public:
    explicit SeededSaltSource(std::uint64_t seed) : _engine(seed ^ 0x9e3779b97f4a7c15ull) {}
    void Fill(std::uint8_t* bytes, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(_engine() >> 56);
    }

private:
    std::mt19937_64 _engine;
};

} // namespace CorvaneLab
