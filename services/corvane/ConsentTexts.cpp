#include "services/corvane/ConsentTexts.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/CommonLogger.h"

namespace Corvane {
namespace {
// The search resumes behind the inserted text, so a replacement that itself contains from is not
// replaced again and the loop ends. The text in from must not be empty, as an empty one matches at
// every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

// With the alias "hr" -> "sh", the device language "hr" gives "sh" if that table was loaded and
// "en" if not. An alias is followed one step only. The result "en" is not checked against
// Languages, so callers must be ready for a lookup that finds nothing.
std::string ConsentTexts::LanguageFor(const std::string& deviceLanguage) const {
    if (Languages.count(deviceLanguage)) return deviceLanguage;
    auto alias = Aliases.find(deviceLanguage);
    if (alias != Aliases.end() && Languages.count(alias->second)) return alias->second;
    return "en";
}

std::string ConsentTexts::Description(const Language& texts, const std::string& termsUrl, const std::string& privacyUrl) {
    std::string text = texts.Description;
    ReplaceAll(text, "{1}", termsUrl);
    ReplaceAll(text, "{2}", privacyUrl);
    return text;
}

ConsentTexts ConsentTexts::Load(const std::filesystem::path& file) {
    ConsentTexts texts;
    std::ifstream in(file);
    // With exceptions switched off, malformed text parses to a discarded value and an unopened
    // file gives null; neither is an object, so one check covers both.
    const nlohmann::json json = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        CommonLogger::LogWarn("Consent texts {0} missing or malformed", file.string());
        return texts;
    }
    if (auto languages = json.find("Languages"); languages != json.end() && languages->is_object()) {
        for (const auto& [code, entry] : languages->items()) {
            // The is_object test must come first, because value() throws on anything else. A
            // missing field reads as null and so fails is_string, which makes the three get calls
            // below certain to find text.
            const bool complete = entry.is_object() && entry.value("Title", nlohmann::json()).is_string() &&
                                  entry.value("Button", nlohmann::json()).is_string() &&
                                  entry.value("Description", nlohmann::json()).is_string();
            if (!complete) {
                CommonLogger::LogWarn("Consent texts of language {0} in {1} are incomplete; skipped", code, file.string());
                continue;
            }
            texts.Languages[code] = Language{entry["Title"].get<std::string>(), entry["Button"].get<std::string>(),
                                             entry["Description"].get<std::string>()};
        }
    }
    if (auto aliases = json.find("Aliases"); aliases != json.end() && aliases->is_object()) {
        for (const auto& [code, target] : aliases->items())
            if (target.is_string()) texts.Aliases[code] = target.get<std::string>();
    }
    return texts;
}

} // namespace Corvane
