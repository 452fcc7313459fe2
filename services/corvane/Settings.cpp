#include "services/corvane/Settings.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/CommonLogger.h"

namespace Corvane {
namespace {
// Built on first use, so Current gives the defaults when nothing has been set yet, whatever the
// order in which other statics are initialized.
Settings& Stored() {
    static Settings settings;
    return settings;
}
} // namespace

Settings Settings::Load(const std::filesystem::path& file) {
    Settings settings;
    std::ifstream in(file);
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        CommonLogger::LogWarn("Platform settings {0} missing or malformed; defaults are used", file.string());
        // Set on this path too, so the consent texts can still be found next to a settings file
        // that is unusable.
        settings.AssetsDir = file.parent_path();
        return settings;
    }
    // An absent entry keeps its default without a message; one of another type keeps it with a
    // warning.
    const auto read = [&](const char* name, std::string& field) {
        auto it = json.find(name);
        if (it == json.end()) return;
        if (it->is_string()) field = it->get<std::string>();
        else CommonLogger::LogWarn("Entry {0} of {1} is not a text; skipped", name, file.string());
    };
    read("gameCode", settings.gameCode);
    read("androidTrackingCode", settings.androidTrackingCode);
    read("iOSTrackingCode", settings.iOSTrackingCode);
    read("TermsOfServiceUrl", settings.TermsOfServiceUrl);
    read("PrivacyPolicyUrl", settings.PrivacyPolicyUrl);
    settings.AssetsDir = file.parent_path();
    return settings;
}

const Settings& Settings::Current() { return Stored(); }
// Assigns into the same object, so references obtained from Current earlier stay valid and show
// the new values.
void Settings::SetCurrent(Settings settings) { Stored() = std::move(settings); }

} // namespace Corvane
