#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// SHA-256 (FIPS 180-4) of a whole text, for builds without OpenSSL (the browser's). The desktop
// build hashes through OpenSSL; the tests hold both to the standard's vectors.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;
    static Digest Of(std::string_view text);
};

} // namespace CorvaneLab
