#pragma once
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace CorvaneLab {

// Hides rude words in a name the player types: a word is matched whole, after case folding (Latin,
// Greek, Cyrillic) and the usual letter stand-ins (0 for o, 1 for i, 3 for e, 4 and @ for a, 5 and $ for
// s, 7 for t, ...), and each of its letters becomes "*". The words of all the game's languages are
// matched at once (a name is seen by everyone).
class ProfanityFilter {
public:
    static constexpr const char* AssetFileName = "profanity_words.json";

    ProfanityFilter() = default;
    explicit ProfanityFilter(const std::vector<std::string>& words);

    // Reads {"Words": {"en": [...], ...}}; a missing or malformed asset leaves the filter empty (logged).
    static ProfanityFilter Load(const std::filesystem::path& file);

    // The text with every matched word starred. Throws std::invalid_argument on text that is not UTF-8.
    std::string Censor(const std::string& text) const;
    // Censor, or on failure the text as it was (after the warning "Could not censor string: {0}").
    std::string CensorOrKeep(const std::string& text) const;

    std::size_t WordCount() const { return _words.size(); }
    // A word as it is compared (folded, stand-ins replaced), UTF-8.
    static std::string Normalize(const std::u32string& word);

private:
    std::unordered_set<std::string> _words;
};

} // namespace CorvaneLab
