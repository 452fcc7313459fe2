#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "preferences/skins/VectorCanvas.h"

typedef struct _TTF_Font TTF_Font;

namespace CorvaneLab {

// Draws text into a canvas through SDL_ttf: the ink of the text is scaled to an exact height and
// centred on a point, optionally upside down, so rank letters line up like printed indices.
class GlyphPainter {
public:
    struct Font {
        std::string Family = "DejaVu Serif";
        bool Bold = true;
    };

    static GlyphPainter& Shared();
    ~GlyphPainter();

    // Whether any font could be found (otherwise Draw does nothing and returns false).
    bool Available(const Font& font);
    // Draws `text` so that its ink is `inkHeight` pixels tall (and at most `maxWidth` wide, squeezed
    // horizontally beyond that), centred on (cx, cy).
    bool Draw(VectorCanvas& canvas, const std::string& text, const Font& font, float cx, float cy, float inkHeight,
              float maxWidth, const Engine::Color& color, bool upsideDown = false);

private:
    GlyphPainter() = default;
    TTF_Font* Open(const Font& font, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    bool _ttfStarted = false;
    bool _ttfFailed = false;
};

} // namespace CorvaneLab
