#include "engine/platform/Entropy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#else
#include <sys/random.h>
#endif

namespace Engine {

void Entropy::Fill(std::uint8_t* bytes, std::size_t count) {
#ifdef __EMSCRIPTEN__
    // The browser's crypto.getRandomValues, at most 256 bytes a call.
    for (std::size_t done = 0; done < count; done += 256) {
        if (getentropy(bytes + done, std::min<std::size_t>(256, count - done)) != 0)
            throw std::runtime_error(std::string("getentropy failed: ") + std::strerror(errno));
    }
#else
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(got);
    }
#endif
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
