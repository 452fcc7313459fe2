#pragma once
#include <filesystem>
#include <string>

namespace Corvane {

// The app owner's identifiers for the analytics services and the addresses of the pages the consent
// popup links to (data asset "corvane_settings.json").
struct Settings {
    static constexpr const char* AssetFileName = "corvane_settings.json";

    std::string gameCode = "gin-rummy";
    std::string androidTrackingCode;
    std::string iOSTrackingCode;
    std::string TermsOfServiceUrl;
    std::string PrivacyPolicyUrl;
    // Where the platform's other data assets live (the consent texts).
    std::filesystem::path AssetsDir;

    // Missing or malformed entries keep their defaults and are logged.
    static Settings Load(const std::filesystem::path& file);
    static const Settings& Current();
    static void SetCurrent(Settings settings);
};

} // namespace Corvane
