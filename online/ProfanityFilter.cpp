#include "online/ProfanityFilter.h"

#include <exception>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/CommonLogger.h"
#include "common/JsonRecord.h"
#include "engine/text/Utf8.h"

namespace CorvaneLab {

namespace {

std::u32string Decode(const std::string& text) {
    std::optional<std::u32string> codes = Engine::Utf8::Decode(text);
    if (!codes) throw std::invalid_argument("the text is not UTF-8");
    return std::move(*codes);
}

using Engine::Utf8::Append;

// Maps one code point to exactly one code point, so a folded word keeps its length. Characters
// outside the handled ranges come back as they are.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;              // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149) { // Latin Extended-A
        // In most of this block capitals are even and the small letter follows, as 0x100 to 0x101.
        // In these two ranges capitals are odd, as 0x141 to 0x142. The exclusions above matter:
        // 0x138 is a small letter without a partner, and adding 1 would turn it into a different
        // letter.
        const bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c == 0x218 || c == 0x21A) return c + 1;                          // Ș Ț
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;          // Greek
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // Both forms of small sigma become one, so a word matches whether the letter stands at its end
    // or inside.
    if (c == 0x3C2) return 0x3C3;                                         // final sigma
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                        // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

char32_t StandIn(char32_t c) {
    switch (c) {
    case U'0': return U'o';
    case U'1': case U'!': case U'|': return U'i';
    case U'3': return U'e';
    case U'4': case U'@': return U'a';
    case U'5': case U'$': return U's';
    case U'7': case U'+': return U't';
    case U'8': return U'b';
    case U'9': return U'g';
    default: return c;
    }
}

bool IsSymbol(char32_t c) { return c == U'@' || c == U'$' || c == U'!' || c == U'|' || c == U'+'; }

bool IsWordPart(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
    if (c == U'@' || c == U'$' || c == U'!' || c == U'|' || c == U'+') return true;
    return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F);
}

} // namespace

ProfanityFilter::ProfanityFilter(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        try {
            _words.insert(Normalize(Decode(word)));
        } catch (const std::exception&) {
            CommonLogger::LogWarn("Profanity list: a word that is not UTF-8 is skipped");
        }
    }
}

ProfanityFilter ProfanityFilter::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    const std::optional<Json::Value> json = in ? Json::Parse(text.str()) : std::nullopt;
    if (!json || !json->is_object() || !json->contains("Words") || !json->at("Words").is_object()) {
        CommonLogger::LogWarn("Profanity list {0} could not be read; names are not filtered", file.string());
        return {};
    }
    std::vector<std::string> words;
    // The language keys are dropped and all lists merged. A language that is not an array, or an
    // entry that is not a string, is skipped without rejecting the rest.
    for (const auto& [language, list] : json->at("Words").items()) {
        if (!list.is_array()) continue;
        for (const Json::Value& word : list)
            if (word.is_string()) words.push_back(word.get<std::string>());
    }
    return ProfanityFilter(words);
}

std::string ProfanityFilter::Normalize(const std::u32string& word) {
    std::string out;
    for (char32_t c : word) Append(out, StandIn(Fold(c)));
    return out;
}

std::string ProfanityFilter::Censor(const std::string& text) const {
    const std::u32string codes = Decode(text);
    std::string out;
    std::size_t i = 0;
    while (i < codes.size()) {
        if (!IsWordPart(codes[i])) {
            Append(out, codes[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < codes.size() && IsWordPart(codes[end])) ++end;
        const std::u32string word = codes.substr(i, end - i);
        // Symbols at the ends may be punctuation ("merde!") rather than stand-ins ("$hit").
        std::size_t from = 0, to = word.size();
        // The whole run is tried first, then again without its outer symbols. With "word" listed,
        // "w0rd!" normalizes to "wordi" and misses; trimmed to "w0rd" it matches, giving "****!".
        if (!_words.count(Normalize(word))) {
            while (from < to && IsSymbol(word[from])) ++from;
            while (to > from && IsSymbol(word[to - 1])) --to;
            // No second lookup when only symbols were there, or when nothing was trimmed and the
            // word would be the same as before.
            if (from == to || (from == 0 && to == word.size()) || !_words.count(Normalize(word.substr(from, to - from)))) {
                for (char32_t c : word) Append(out, c);
                i = end;
                continue;
            }
        }
        // Works on code points, so an accented letter of two bytes gives one star. Trimmed symbols
        // stay.
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (k >= from && k < to) out.push_back('*');
            else Append(out, word[k]);
        }
        i = end;
    }
    return out;
}

std::string ProfanityFilter::CensorOrKeep(const std::string& text) const {
    try {
        return Censor(text);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn("Could not censor string: {0}", e.what());
        return text;
    }
}

} // namespace CorvaneLab
