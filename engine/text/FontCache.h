#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Open SDL_ttf fonts per pixel size and weight (SDL_ttf keeps its glyph cache inside each font).
// A missing font file is logged once; Get then returns null and callers draw a plain fallback.
// At most MaxOpen fonts stay open, the least recently used closed first: texts that scale in and
// out pass through many sizes, and each open size holds its glyphs and shaping tables.
class FontCache {
public:
    static constexpr std::size_t MaxOpen = 24;

    static FontCache& Shared();

    // Null when no font can be opened. The font is valid until the next call.
    TTF_Font* Get(int pixelSize, bool bold);
    std::size_t OpenCount() const { return _fonts.size(); }
    bool Available();

    // Replaces the font files found by FontLocator (an empty bold path reuses the regular one).
    void SetFontFiles(const std::string& regular, const std::string& bold = {});
    // Back to the fontconfig look-up.
    void ResetFontFiles();
    // Closes every font and shuts SDL_ttf down (the next Get opens it again).
    void Shutdown();

    ~FontCache();

private:
    FontCache() = default;
    std::string PathFor(bool bold);
    void CloseAll();

    using Key = std::pair<int, bool>;
    struct Entry {
        TTF_Font* Font = nullptr;
        std::list<Key>::iterator Use;
    };
    std::map<Key, Entry> _fonts;
    std::list<Key> _uses; // most recent first
    std::optional<std::string> _regularOverride;
    std::optional<std::string> _boldOverride;
    bool _ttfStarted = false;
    bool _ttfFailed = false;
    bool _warnedMissing = false;
};

} // namespace Engine
