#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

// Bytes from the operating system's entropy source (getrandom), for seeds and secrets that a player
// must not be able to predict.
class Entropy {
public:
    // Fills the buffer; throws std::runtime_error when the system refuses (never in practice).
    static void Fill(std::uint8_t* bytes, std::size_t count);
    static std::uint64_t Seed64();
};

} // namespace Engine
