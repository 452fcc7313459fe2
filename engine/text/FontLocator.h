#pragma once
#include <optional>
#include <string>

namespace Engine {

// Finds font files through fontconfig. Bold and regular DejaVu Sans cover the suit symbols, Greek and
// Cyrillic; any sans family is the fallback. Results are cached for the process.
class FontLocator {
public:
    enum class Weight { Regular, Bold };
    // Empty when fontconfig finds no usable font at all (the caller falls back to drawing without text).
    static std::optional<std::string> Find(Weight weight = Weight::Regular, const std::string& family = "DejaVu Sans");
};

} // namespace Engine
