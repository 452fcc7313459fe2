#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Open SDL_ttf fonts per pixel size and weight (SDL_ttf keeps its glyph cache inside each font).
// A missing font file is logged once; Get then returns null and callers draw a plain fallback.
class FontCache {
public:
    static FontCache& Shared();

    // Null when no font can be opened.
    TTF_Font* Get(int pixelSize, bool bold);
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

    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::optional<std::string> _regularOverride;
    std::optional<std::string> _boldOverride;
    bool _ttfStarted = false;
    bool _ttfFailed = false;
    bool _warnedMissing = false;
};

} // namespace Engine
