#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ColorOps.h"

namespace Engine {

// A piece of text with one style.
struct TextSpan {
    std::string Text;
    std::optional<Color> Colour;  // none: the text's own colour
    bool Bold = false;
    std::string LinkId;           // empty: not a link

    bool SameStyle(const TextSpan& o) const { return Colour == o.Colour && Bold == o.Bold && LinkId == o.LinkId; }
};

// The simple rich-text markup: <color=#rrggbb> or <color=#rrggbbaa> ... </color>, <b> ... </b>,
// <link=id> ... </link> (the id may be quoted). Tags nest; anything that is not one of these tags is
// kept as literal text, and unclosed tags end with the text.
class TextMarkup {
public:
    static std::vector<TextSpan> Parse(const std::string& text, bool richText = true);
    // The text without tags.
    static std::string StripTags(const std::string& text);
};

} // namespace Engine
