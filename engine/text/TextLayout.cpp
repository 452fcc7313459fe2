/*
 * Lays styled text out into lines of positioned runs. Build first cuts the spans into units, each
 * made of spaces and the word after them, then places the units on lines by measured width, and
 * last merges neighbouring pieces of one style into runs with their X and width. Widths come from
 * the caller's measure function, and pieces refer to their style by span index.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

// Part of a word or gap taken from a single span; Span indexes the spans given to Build.
struct Piece {
    std::string Text;
    size_t Span = 0;
};

// Spaces come before Word on the line. Either can hold several pieces, as when a word is half
// bold.
struct Unit {
    std::vector<Piece> Spaces;
    std::vector<Piece> Word;
    bool NewlineBefore = false;
};

} // namespace

// The length comes from the lead byte's high bits: 0xC3 shifted right by 5 is 6, so 2 bytes. A
// continuation or invalid byte counts as 1, so a scan always moves forward.
size_t TextLayout::Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

TextLayoutResult TextLayout::Build(const std::vector<TextSpan>& spans, const Measure& measure, float lineHeight,
                                   float maxWidth) {
    // Split into units: the spaces before a word, then the word (which may cross styles).
    std::vector<Unit> units(1);
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].Text;
        size_t i = 0;
        while (i < text.size()) {
            const char ch = text[i];
            if (ch == '\n') {
                // Each newline opens a unit of its own, so "a\n\nb" gives three lines with an
                // empty one between.
                units.push_back(Unit{});
                units.back().NewlineBefore = true;
                ++i;
                continue;
            }
            const bool space = ch == ' ' || ch == '\t';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && ((text[j] == ' ' || text[j] == '\t') == space)) ++j;
            Piece piece{text.substr(i, j - i), s};
            if (space) {
                // A gap after a word starts the next unit; word pieces join the current one, even
                // from another span.
                if (!units.back().Word.empty()) units.push_back(Unit{});
                units.back().Spaces.push_back(std::move(piece));
            } else {
                units.back().Word.push_back(std::move(piece));
            }
            i = j;
        }
    }

    TextLayoutResult result;
    result.LineHeight = lineHeight;
    std::vector<std::vector<Piece>> lines(1);
    float lineWidth = 0.0f;

    auto widthOf = [&](const std::vector<Piece>& pieces) {
        float w = 0.0f;
        for (const Piece& p : pieces) w += measure(p.Text, spans[p.Span].Bold);
        return w;
    };
    auto newLine = [&] {
        lines.emplace_back();
        lineWidth = 0.0f;
    };
    // Places a word that is wider than a line, cutting it between characters.
    auto placeCut = [&](const std::vector<Piece>& word) {
        result.BrokeWord = true;
        for (const Piece& piece : word) {
            size_t i = 0;
            std::string chunk;
            while (i < piece.Text.size()) {
                // The cap covers a character whose bytes are cut off at the end of the piece.
                const size_t len = std::min(Utf8Length(static_cast<unsigned char>(piece.Text[i])), piece.Text.size() - i);
                const std::string next = chunk + piece.Text.substr(i, len);
                const float w = measure(next, spans[piece.Span].Bold);
                // Without the second test, a character wider than maxWidth would open new lines
                // forever. After a break i has not moved, so the same character is tried again: at
                // 10 per character and a maxWidth of 25, "abcde" becomes "ab", "cd" and "e".
                if (lineWidth + w > maxWidth && (!chunk.empty() || lineWidth > 0.0f)) {
                    if (!chunk.empty()) {
                        lines.back().push_back(Piece{chunk, piece.Span});
                        chunk.clear();
                    }
                    newLine();
                    continue;
                }
                chunk = next;
                i += len;
            }
            if (!chunk.empty()) {
                lineWidth += measure(chunk, spans[piece.Span].Bold);
                lines.back().push_back(Piece{chunk, piece.Span});
            }
        }
    };

    for (const Unit& unit : units) {
        if (unit.NewlineBefore) newLine();
        const float spaceWidth = widthOf(unit.Spaces);
        const float wordWidth = widthOf(unit.Word);
        // A maxWidth of zero or less turns wrapping off.
        const bool wraps = maxWidth > 0.0f;
        if (!wraps || lineWidth + spaceWidth + wordWidth <= maxWidth || (lines.back().empty() && wordWidth <= maxWidth)) {
            if (lines.back().empty() && lineWidth == 0.0f && wraps && lines.size() > 1 && !unit.NewlineBefore) {
                // Wrapped line: no leading spaces.
            } else {
                for (const Piece& p : unit.Spaces) lines.back().push_back(p);
                lineWidth += spaceWidth;
            }
            for (const Piece& p : unit.Word) lines.back().push_back(p);
            lineWidth += wordWidth;
            continue;
        }
        // The unit's spaces are left out at the break: at 10 per character and a maxWidth of 50,
        // "abc def" needs 70, so the new line holds just "def".
        if (!lines.back().empty()) newLine();
        if (wordWidth <= maxWidth) {
            for (const Piece& p : unit.Word) lines.back().push_back(p);
            lineWidth += wordWidth;
        } else {
            placeCut(unit.Word);
        }
    }

    for (const auto& pieces : lines) {
        TextLine line;
        for (const Piece& p : pieces) {
            if (!line.Runs.empty() && line.Runs.back().Style.SameStyle(spans[p.Span])) {
                line.Runs.back().Text += p.Text;
            } else {
                TextRun run;
                run.Text = p.Text;
                run.Style = spans[p.Span];
                run.Style.Text.clear();
                line.Runs.push_back(std::move(run));
            }
        }
        float x = 0.0f;
        for (TextRun& run : line.Runs) {
            run.X = x;
            // Measured again on the joined text, because a string's width need not equal the sum
            // of its pieces, for example with kerning.
            run.Width = measure(run.Text, run.Style.Bold);
            x += run.Width;
        }
        line.Width = x;
        result.Width = std::max(result.Width, x);
        result.Lines.push_back(std::move(line));
    }
    // The list of lines starts with one entry, so empty input still has the height of one line.
    result.Height = lineHeight * static_cast<float>(result.Lines.size());
    return result;
}

} // namespace Engine
