#include "engine/native/DesktopPluginSettings.h"

#include <fstream>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& field, const std::filesystem::path& file) {
    auto it = json.find(name);
    if (it == json.end()) return;
    // Checked before get, which converts between number types without complaint: 3.7 for an int
    // field would become 3, but here the default stays. A double field also takes a whole number
    // such as 15.
    const bool fits = std::is_same_v<T, bool> ? it->is_boolean()
                      : std::is_integral_v<T> ? it->is_number_integer()
                                              : it->is_number();
    if (!fits) {
        Log::Warning(std::string("Entry '") + name + "' of " + file.string() + " has the wrong type; the default is kept");
        return;
    }
    field = it->get<T>();
}

} // namespace

DesktopPluginSettings DesktopPluginSettings::Load(const std::filesystem::path& file) {
    DesktopPluginSettings settings;
    std::ifstream in(file);
    if (!in) {
        Log::Warning("Desktop plug-in settings " + file.string() + " not found; defaults are used");
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("Desktop plug-in settings " + file.string() + " are not a JSON object; defaults are used");
        return settings;
    }
    ReadField(json, "RewardedFill", settings.RewardedFill, file);
    ReadField(json, "RewardedLoadSeconds", settings.RewardedLoadSeconds, file);
    ReadField(json, "RewardedPreloaded", settings.RewardedPreloaded, file);
    ReadField(json, "RewardedSeconds", settings.RewardedSeconds, file);
    ReadField(json, "InterstitialFill", settings.InterstitialFill, file);
    ReadField(json, "BannerFill", settings.BannerFill, file);
    ReadField(json, "InterstitialCloseAfterSeconds", settings.InterstitialCloseAfterSeconds, file);
    ReadField(json, "AutoplayWatchesAds", settings.AutoplayWatchesAds, file);
    ReadField(json, "AutoplayRatingStars", settings.AutoplayRatingStars, file);
    return settings;
}

} // namespace Engine
