#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

// The high-contrast look, laid over whatever the table and its popups were built with: surfaces
// behind text go nearly black (or, for light ones, nearly white), light text goes bright in its own
// hue and dark text black, every outline turns solid white and a little thicker, and the felt goes
// dark. What each graphic looked like before is kept on its object, so turning the look off gives
// it back exactly, and a graphic the game recoloured since is taken as it is now.
class HighContrastTheme {
public:
    // The felt's colours in the high-contrast look.
    static constexpr std::uint32_t FeltCentre = 0x123524;
    static constexpr std::uint32_t FeltEdge = 0x03100A;
    static constexpr float OutlineWidth = 3.0f;

    // Lays the look over every graphic under the roots (active or not), or takes it off.
    static void Apply(const std::vector<Engine::Object*>& roots, bool on);

    // WCAG relative luminance and contrast ratio, also used by the checks of the look.
    static float Luminance(const Engine::Color& colour);
    static float ContrastRatio(const Engine::Color& a, const Engine::Color& b);
};

} // namespace CorvaneLab
