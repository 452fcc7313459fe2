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
    return settings;
}

std::filesystem::path EngineSettings::AssetsFolder() {
    std::error_code ec;
    if (const char* env = std::getenv("GIN_ASSETS_DIR"); env && *env) return std::filesystem::path(env);
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        // Installed: PREFIX/bin/gin-rummy with the assets in PREFIX/share/gin-rummy.
        const auto installed = program.parent_path() / "share" / "gin-rummy";
        if (std::filesystem::is_directory(installed / "localization", ec)) return installed;
        const auto beside = program / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
#ifdef GIN_SOURCE_DIR
    // A program in the build tree reads the source tree's assets; an installed one never does.
    const std::filesystem::path source(GIN_SOURCE_DIR);
    if (std::mismatch(source.begin(), source.end(), program.begin(), program.end()).first == source.end())
        return source / "assets";
#endif
    return program / "assets";
}

} // namespace CorvaneLab
