#include "engine/text/FontLocator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <map>
#include <mutex>

namespace Engine {

namespace {
#ifdef __EMSCRIPTEN__
// The page carries DejaVu Sans in its data file, where the build put it.
std::optional<std::string> Lookup(FontLocator::Weight weight, const std::string&) {
    return std::string(weight == FontLocator::Weight::Bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
}
#else
std::optional<std::string> Lookup(FontLocator::Weight weight, const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontLocator::Weight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<std::string> path;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}
#endif
} // namespace

std::optional<std::string> FontLocator::Find(Weight weight, const std::string& family) {
    static std::mutex mutex;
    static std::map<std::pair<int, std::string>, std::optional<std::string>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(static_cast<int>(weight), family);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto found = Lookup(weight, family);
    // A failed look-up is stored too, as nullopt, so it is not repeated.
    cache.emplace(key, found);
    return found;
}

} // namespace Engine
