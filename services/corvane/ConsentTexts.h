#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace Corvane {

// The consent popup's texts per language (data asset "consent_texts.json"): the title, the button and
// the description, whose {1} and {2} stand for the addresses of the terms and the privacy policy.
struct ConsentTexts {
    static constexpr const char* AssetFileName = "consent_texts.json";

    struct Language {
        std::string Title;
        std::string Button;
        std::string Description;
    };
    std::map<std::string, Language> Languages;
    // Device language codes that read another table's texts ("hr" -> "sh").
    std::map<std::string, std::string> Aliases;

    // The table's language for a device language: itself or its alias when the table has it, else English.
    std::string LanguageFor(const std::string& deviceLanguage) const;
    // The description with both addresses in place.
    static std::string Description(const Language& texts, const std::string& termsUrl, const std::string& privacyUrl);

    static ConsentTexts Load(const std::filesystem::path& file);
};

} // namespace Corvane
