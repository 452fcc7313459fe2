/*
 * Fills buffers with system random bytes, asking again after short reads and interruptions, and
 * packs eight of them into a 64-bit seed.
 */
#include "engine/platform/Entropy.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <sys/random.h>

namespace Engine {

void Entropy::Fill(std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(got);
    }
}

std::uint64_t Entropy::Seed64() {
    std::uint8_t bytes[8];
    Fill(bytes, sizeof bytes);
    std::uint64_t seed = 0;
    // The first byte ends up highest: 01, 02 and so on to 08 give 0x0102030405060708.
    for (std::uint8_t b : bytes) seed = (seed << 8) | b;
    return seed;
}

} // namespace Engine
