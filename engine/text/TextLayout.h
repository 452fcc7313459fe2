#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/text/TextMarkup.h"

namespace Engine {

// One styled run of a laid-out line; X and Width in the measuring units, from the line's start.
struct TextRun {
    std::string Text;
    TextSpan Style;  // Text of the style is unused
    float X = 0.0f;
    float Width = 0.0f;
};

struct TextLine {
    std::vector<TextRun> Runs;
    float Width = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextLine> Lines;
    float LineHeight = 0.0f;
    float Width = 0.0f;       // widest line
    float Height = 0.0f;      // lines times line height
    bool BrokeWord = false;   // a word longer than the width had to be cut
};

// Greedy word wrapping of styled spans. Breaks at spaces and at '\n'; a word wider than the line is cut
// between characters. Leading spaces of a wrapped line are dropped.
class TextLayout {
public:
    // Width of a piece of text in one weight.
    using Measure = std::function<float(const std::string& text, bool bold)>;

    // maxWidth <= 0: no wrapping (only '\n' breaks lines).
    static TextLayoutResult Build(const std::vector<TextSpan>& spans, const Measure& measure, float lineHeight,
                                  float maxWidth);

    // Byte length of the UTF-8 sequence starting with this byte.
    static size_t Utf8Length(unsigned char lead);
};

} // namespace Engine
