#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Engine {

// The localization table: terms ("common/bonus") with a translation per language, the current
// language, and texts filled from terms and named parameters ("Round {value}"). The current language
// starts as the device's (English when the table has no such language). A term without a translation
// in the current language shows its English text; a term that does not exist at all shows the term
// itself and logs one warning per term. A text may name another term, "{@action/knock}", to show that
// term's text in its place (a prompt that names a button takes the button's own label). Main thread only.
class Localization {
public:
    static constexpr const char* FallbackLanguage = "en";
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Language {
        std::string Code;       // ISO 639-1, "en"
        std::string Name;       // English name, "German"
        std::string NativeName; // "Deutsch"
    };

    Localization() = default;
    // The game's table.
    static Localization& Instance();

    // Every *.json in the folder, one language a file:
    //   {"Language": "de", "Name": "German", "NativeName": "Deutsch", "Terms": {"common/bonus": "Bonus"}}
    // Bad files and entries are logged and skipped. Returns the number of languages loaded. Then
    // picks the device language (see UseDeviceLanguage).
    int LoadFolder(const std::filesystem::path& folder);
    bool LoadLanguage(const nlohmann::json& file, const std::string& source = "(memory)");
    void AddTerm(const std::string& languageCode, const std::string& term, const std::string& text);
    void Clear();

    std::vector<Language> Languages() const;
    bool HasLanguage(const std::string& code) const;
    const std::string& CurrentLanguageCode() const { return _current; }
    Language CurrentLanguage() const;
    // False (and nothing changes) for a language the table does not have; raises LanguageChanged
    // when the language really changes.
    bool SetCurrentLanguage(const std::string& code);
    // The OS locale's language when the table has it, otherwise English.
    void UseDeviceLanguage();

    bool HasTerm(const std::string& term) const;
    std::vector<std::string> Terms(const std::string& languageCode) const;
    // The text of the term in the current language, with the fallbacks described above.
    std::string Translate(const std::string& term) const;
    std::string Translate(const std::string& term, const Parameters& parameters) const;
    // The term's own text in one language as the table holds it (references unresolved), none when
    // it has none there.
    std::optional<std::string> TryTranslate(const std::string& term, const std::string& languageCode) const;
    // A count's plural category in a language, after the CLDR rules of the shipped languages: "one",
    // "few", "many" or "other".
    static std::string PluralCategory(const std::string& languageCode, long long count);
    // The term's text for a count: the variant "term:category" of the count's category when the
    // language has it, else the term itself (each with the English fallback of Translate).
    std::string TranslatePlural(const std::string& term, long long count) const;
    // A whole number written as the current language writes it ("1,250", "1.250", "1 250").
    std::string FormatNumber(long long value) const;
    static std::string FormatNumber(const std::string& languageCode, long long value);

    // Replaces every "{name}" by its value; unknown placeholders stay as they are.
    static std::string ApplyParameters(const std::string& text, const Parameters& parameters);

    // Raised after the current language changed, so bound texts refresh.
    Event<> LanguageChanged;

private:
    struct Table {
        Language Info;
        std::map<std::string, std::string> Terms;
    };
    const Table* Find(const std::string& code) const;
    // The term's text with the fallbacks, references left as they are.
    std::string TranslateOwn(const std::string& term) const;
    // Each "{@term}" replaced by that term's text in the current language.
    std::string ResolveReferences(const std::string& text) const;

    std::map<std::string, Table> _languages;
    std::string _current = FallbackLanguage;
    mutable std::set<std::string> _warned;
};

} // namespace Engine
