/*
 * Hands out one process-wide salt source: the system's entropy until SeedShared installs a seeded
 * generator, which Shared returns from then on.
 */
#include "rules/ISaltSource.h"

#include <memory>

#include "engine/platform/Entropy.h"

namespace CorvaneLab {
namespace {
class SystemSaltSource : public ISaltSource {
public:
    void Fill(std::uint8_t* bytes, std::size_t count) override { Engine::Entropy::Fill(bytes, count); }
};

std::unique_ptr<ISaltSource>& Seeded() {
    static std::unique_ptr<ISaltSource> seeded;
    return seeded;
}
} // namespace

ISaltSource& ISaltSource::Shared() {
    static SystemSaltSource system;
    if (auto& seeded = Seeded()) return *seeded;
    return system;
}

// Seeding again destroys the earlier seeded generator, so references to it must not be kept.
void ISaltSource::SeedShared(std::uint64_t seed) { Seeded() = std::make_unique<SeededSaltSource>(seed); }

} // namespace CorvaneLab
