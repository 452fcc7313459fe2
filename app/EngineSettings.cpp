#include "app/EngineSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "common/CommonLogger.h"

namespace CorvaneLab {
namespace {

using Json = nlohmann::json;

// Limits are inclusive, and a refused entry leaves the field as it was. The range is tested on the
// double, before the conversion, so a huge number cannot turn into a small int that looks valid.
template <typename T>
void ReadNumber(const Json& root, const char* name, T& field, double minimum, double maximum) {
    auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_number() || it->get<double>() < minimum || it->get<double>() > maximum) {
        CommonLogger::LogWarn("[EngineSettings] Entry {0} is not a number between {1} and {2}; kept {3}", name, minimum,
                              maximum, field);
        return;
    }
    if constexpr (std::is_integral_v<T>) {
        // JSON tells 1280 from 1280.0; an int field refuses the second rather than cutting it.
        if (!it->is_number_integer()) {
            CommonLogger::LogWarn("[EngineSettings] Entry {0} must be a whole number; kept {1}", name, field);
            return;
        }
    }
    field = it->get<T>();
}

} // namespace

EngineSettings EngineSettings::Load(const std::filesystem::path& file) {
    EngineSettings settings;
    std::ifstream in(file);
    if (!in) {
        CommonLogger::LogWarn("[EngineSettings] {0} could not be read; using defaults", file.string());
        return settings;
    }
    const Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        CommonLogger::LogWarn("[EngineSettings] {0} is not a JSON object; using defaults", file.string());
        return settings;
    }
    if (auto it = root.find("DefaultEase"); it != root.end()) {
        Engine::Ease ease = settings.DefaultEase;
        if (it->is_string() && Engine::Eases::TryParse(it->get<std::string>().c_str(), ease) &&
            ease != Engine::Ease::Default) {
            settings.DefaultEase = ease;
        } else {
            CommonLogger::LogWarn("[EngineSettings] Entry DefaultEase names no ease; kept {0}",
                                  Engine::Eases::Name(settings.DefaultEase));
        }
    }
    ReadNumber(root, "FrameRate", settings.FrameRate, 1.0, 1000.0);
    ReadNumber(root, "WindowWidth", settings.WindowWidth, 320, 16384);
    ReadNumber(root, "WindowHeight", settings.WindowHeight, 240, 16384);
    ReadNumber(root, "HeadlessWidth", settings.HeadlessWidth, 16, 16384);
    ReadNumber(root, "HeadlessHeight", settings.HeadlessHeight, 16, 16384);
    ReadNumber(root, "HeadlessSeconds", settings.HeadlessSeconds, 0.0, 1.0e7);
    ReadNumber(root, "WindowAutoplayThinkSeconds", settings.WindowAutoplayThinkSeconds, 0.0, 60.0);
    ReadNumber(root, "WindowAutoplayLookSeconds", settings.WindowAutoplayLookSeconds, 0.01, 10.0);
    return settings;
}

EngineSettings::AssetsLookup EngineSettings::FindAssets() {
    AssetsLookup lookup;
    std::error_code ec;
    // A folder named by the player is taken as it is; folders found by guessing must hold the texts.
    if (const char* env = std::getenv("GIN_ASSETS_DIR"); env && *env) {
        const std::filesystem::path named(env);
        lookup.Looked.push_back(named);
        if (std::filesystem::is_directory(named, ec)) lookup.Folder = named;
        return lookup;
    }
    const auto consider = [&](const std::filesystem::path& folder) {
        if (lookup.Found()) return;
        lookup.Looked.push_back(folder);
        if (std::filesystem::is_directory(folder / "localization", ec)) lookup.Folder = folder;
    };
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!program.empty()) {
        // Installed: PREFIX/games/gin-rummy with the assets in PREFIX/share/games/gin-rummy.
        consider(program.parent_path() / "share" / "games" / "gin-rummy");
        consider(program / "assets");
    }
#if defined(GIN_SOURCE_DIR) && defined(GIN_BINARY_DIR)
    // A program of this build folder (wherever the folder is) reads the source tree's assets; an
    // installed one never does.
    const std::filesystem::path build(GIN_BINARY_DIR);
    if (std::mismatch(build.begin(), build.end(), program.begin(), program.end()).first == build.end())
        consider(std::filesystem::path(GIN_SOURCE_DIR) / "assets");
#endif
    return lookup;
}

std::filesystem::path EngineSettings::AssetsFolder() { return FindAssets().Folder; }

std::string EngineSettings::AssetsLookup::Describe() const {
    std::string looked;
    for (const auto& folder : Looked) looked += (looked.empty() ? "" : ", ") + folder.string();
    return "no data assets found (looked in " + (looked.empty() ? std::string("no folder") : looked) +
           "); set GIN_ASSETS_DIR to the folder that holds them";
}

} // namespace CorvaneLab
