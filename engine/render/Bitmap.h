#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A picture in memory: straight (non-premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// Painters produce it; the render backends turn it into textures.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, 0u) {}

    int Width = 0;
    int Height = 0;
    // 0xAABBGGRR in memory order R, G, B, A (byte 0 = R).
    std::vector<std::uint32_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }

    static constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
    }
};

} // namespace Engine
