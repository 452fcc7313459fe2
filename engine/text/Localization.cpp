#include "engine/text/Localization.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Log.h"

namespace Engine {

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

int Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) Log::Warning("Localization folder could not be read: " + folder.string() + " (" + error.message() + ")");
    std::sort(files.begin(), files.end()); // the same order on every machine
    int loaded = 0;
    for (const auto& file : files) {
        std::ifstream in(file);
        // With exceptions off, malformed or unreadable input gives a discarded value, so one bad
        // file does not stop the others.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::Warning("Localization file is not valid JSON, skipped: " + file.string());
            continue;
        }
        loaded += LoadLanguage(json, file.filename().string()) ? 1 : 0;
    }
    // This runs even when nothing was loaded, and it replaces a language chosen earlier if the
    // device's or the fallback is available.
    UseDeviceLanguage();
    return loaded;
}

// Merges the file into the table for its code: terms it repeats are overwritten, the others stay.
// Only a file without a usable code is refused; one without Terms still registers the language and
// returns true.
bool Localization::LoadLanguage(const nlohmann::json& file, const std::string& source) {
    if (!file.is_object() || !file.contains("Language") || !file["Language"].is_string() ||
        file["Language"].get<std::string>().empty()) {
        Log::Warning("Localization file without a Language code, skipped: " + source);
        return false;
    }
    const std::string code = file["Language"].get<std::string>();
    Table& table = _languages[code];
    table.Info.Code = code;
    auto text = [&](const char* key, const std::string& fallback) {
        auto it = file.find(key);
        return it != file.end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    table.Info.Name = text("Name", table.Info.Name.empty() ? code : table.Info.Name);
    // Uses the name settled just above, so the order matters: a new table for "de" with neither
    // key gets "de" for both.
    table.Info.NativeName = text("NativeName", table.Info.NativeName.empty() ? table.Info.Name : table.Info.NativeName);
    auto terms = file.find("Terms");
    if (terms == file.end() || !terms->is_object()) {
        Log::Warning("Localization file without Terms: " + source);
        return true;
    }
    for (auto it = terms->begin(); it != terms->end(); ++it) {
        if (!it.value().is_string()) {
            Log::Warning("Localization term " + it.key() + " in " + source + " is not a text, skipped");
            continue;
        }
        table.Terms[it.key()] = it.value().get<std::string>();
    }
    return true;
}

void Localization::AddTerm(const std::string& languageCode, const std::string& term, const std::string& text) {
    Table& table = _languages[languageCode];
    if (table.Info.Code.empty()) table.Info = {languageCode, languageCode, languageCode};
    table.Terms[term] = text;
}

void Localization::Clear() {
    _languages.clear();
    _warned.clear();
    _current = FallbackLanguage;
}

std::vector<Localization::Language> Localization::Languages() const {
    std::vector<Language> out;
    for (const auto& [code, table] : _languages) out.push_back(table.Info);
    return out;
}

bool Localization::HasLanguage(const std::string& code) const { return _languages.count(code) > 0; }

Localization::Language Localization::CurrentLanguage() const {
    if (const Table* table = Find(_current)) return table->Info;
    return {_current, _current, _current};
}

bool Localization::SetCurrentLanguage(const std::string& code) {
    if (!HasLanguage(code)) return false;
    if (code == _current) return true;
    // The code is stored before the event, since subscribers translate again while it runs.
    _current = code;
    LanguageChanged.Invoke();
    return true;
}

void Localization::UseDeviceLanguage() {
    const std::string device = DeviceInfo::LanguageCode();
    // With neither language in the table, the current code stays as it was.
    if (!SetCurrentLanguage(device)) SetCurrentLanguage(FallbackLanguage);
}

const Localization::Table* Localization::Find(const std::string& code) const {
    auto it = _languages.find(code);
    return it == _languages.end() ? nullptr : &it->second;
}

bool Localization::HasTerm(const std::string& term) const {
    for (const auto& [code, table] : _languages)
        if (table.Terms.count(term)) return true;
    return false;
}

std::vector<std::string> Localization::Terms(const std::string& languageCode) const {
    std::vector<std::string> out;
    if (const Table* table = Find(languageCode))
        for (const auto& [term, text] : table->Terms) out.push_back(term);
    return out;
}

std::optional<std::string> Localization::TryTranslate(const std::string& term, const std::string& languageCode) const {
    const Table* table = Find(languageCode);
    if (!table) return std::nullopt;
    auto it = table->Terms.find(term);
    // An empty translation counts as missing, so Translate moves on to English instead of showing
    // a blank.
    if (it == table->Terms.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::string Localization::TranslateOwn(const std::string& term) const {
    if (auto text = TryTranslate(term, _current)) return *text;
    if (auto text = TryTranslate(term, FallbackLanguage)) return *text;
    if (term.empty()) return term;
    if (_warned.insert(term).second) Log::Warning("Localization term not found: " + term);
    return term;
}

std::string Localization::ResolveReferences(const std::string& text) const {
    if (text.find("{@") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t close = text.compare(i, 2, "{@") == 0 ? text.find('}', i + 2) : std::string::npos;
        if (close == std::string::npos) {
            out += text[i++];
            continue;
        }
        // One level only: a referenced text is taken as it stands.
        out += TranslateOwn(text.substr(i + 2, close - i - 2));
        i = close + 1;
    }
    return out;
}

std::string Localization::Translate(const std::string& term) const { return ResolveReferences(TranslateOwn(term)); }

std::string Localization::Translate(const std::string& term, const Parameters& parameters) const {
    return ApplyParameters(Translate(term), parameters);
}

std::string Localization::PluralCategory(const std::string& code, long long count) {
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
    const unsigned long long mod10 = n % 10, mod100 = n % 100;
    const bool fewEnding = mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14);
    if (code == "fr" || code == "pt") return n <= 1 ? "one" : "other";
    if (code == "ru") {
        if (mod10 == 1 && mod100 != 11) return "one";
        return fewEnding ? "few" : "many";
    }
    if (code == "sh") {
        if (mod10 == 1 && mod100 != 11) return "one";
        return fewEnding ? "few" : "other";
    }
    if (code == "pl") {
        if (n == 1) return "one";
        return fewEnding ? "few" : "many";
    }
    if (code == "cs") {
        if (n == 1) return "one";
        return n >= 2 && n <= 4 ? "few" : "other";
    }
    if (code == "ro") {
        // "de" comes before the noun from 20 to 99 of each hundred and at whole hundreds: "20 de
        // puncte", "100 de puncte", but "101 puncte", "119 puncte".
        if (n == 1) return "one";
        return n == 0 || (mod100 >= 1 && mod100 <= 19) ? "few" : "other";
    }
    return n == 1 ? "one" : "other";
}

std::string Localization::TranslatePlural(const std::string& term, long long count) const {
    for (const std::string& code : {_current, std::string(FallbackLanguage)}) {
        if (auto text = TryTranslate(term + ":" + PluralCategory(code, count), code)) return ResolveReferences(*text);
        if (auto text = TryTranslate(term, code)) return ResolveReferences(*text);
    }
    return Translate(term);
}

std::string Localization::FormatNumber(long long value) const { return FormatNumber(_current, value); }

std::string Localization::FormatNumber(const std::string& code, long long value) {
    // The group separator and the fewest digits a number needs before it is grouped at all.
    std::string separator = ",";
    // With 4, "de" writes 1234 as 1.234; with 5, "es" leaves 1234 alone and groups from five
    // digits on, as in 12.345.
    std::size_t minimumDigits = 4;
    if (code == "de" || code == "it" || code == "nl" || code == "el" || code == "ro" || code == "sh" || code == "pt") {
        separator = ".";
    } else if (code == "es") {
        separator = ".";
        minimumDigits = 5;
    } else if (code == "fr") {
        separator = "\u202F";
    } else if (code == "ru" || code == "cs") {
        separator = "\u00A0";
    } else if (code == "pl" || code == "hu" || code == "bg") {
        separator = "\u00A0";
        minimumDigits = 5;
    }
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (digits.size() < minimumDigits) {
        out = digits;
    } else {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A separator goes before a digit when the digits left, itself included, are a
            // multiple of three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left). The i >
            // 0 test stops 123456 from starting with one.
            if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
            out += digits[i];
        }
    }
    return negative ? "-" + out : out;
}

std::string Localization::ApplyParameters(const std::string& text, const Parameters& parameters) {
    if (parameters.empty() || text.find('{') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A brace without a matching name is copied as plain text and the scan goes on with the
        // next byte, so a later brace still gets its chance: "{a{value}" with value 3 first tries
        // the name "a{value", then becomes "{a3". With repeated names the first pair wins.
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                const std::string name = text.substr(i + 1, close - i - 1);
                auto it = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
                if (it != parameters.end()) {
                    out += it->second; // values are inserted as they are, never expanded again
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace Engine
