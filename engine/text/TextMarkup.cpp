/*
 * Turns markup text into a flat list of styled spans in one left-to-right pass. Text gathers in a
 * buffer while a bold counter and stacks of colours and links hold the style in force; a
 * recognised tag first flushes the buffer under the old style and then changes that state.
 * Stripping tags runs the same parse and joins the span texts, so both agree on what counts as a
 * tag.
 */
#include "engine/text/TextMarkup.h"

#include <cctype>

namespace Engine {

namespace {

// Returns no value unless six or eight hex digits follow the '#', which leaves a malformed colour
// tag in the text. With eight digits the low byte is alpha: #ff000080 gives rgb ff0000 and alpha
// 128/255, about 0.5.
std::optional<Color> ParseHexColour(std::string value) {
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value = value.substr(1);
    if (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.pop_back();
    if (value.empty() || value[0] != '#') return std::nullopt;
    const std::string hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned long bits = 0;
    for (char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        bits = bits * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(ch))
                                                          ? ch - '0'
                                                          : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10);
    }
    if (hex.size() == 6) return ColorOps::FromRgb(static_cast<std::uint32_t>(bits));
    return ColorOps::FromRgb(static_cast<std::uint32_t>(bits >> 8), (bits & 0xFF) / 255.0f);
}

std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::vector<TextSpan> TextMarkup::Parse(const std::string& text, bool richText) {
    std::vector<TextSpan> spans;
    std::vector<std::optional<Color>> colours;
    std::vector<std::string> links;
    int bold = 0;
    std::string current;

    // Must run before the style state changes, since it stamps the buffered text with the
    // innermost open styles.
    auto flush = [&] {
        if (current.empty()) return;
        TextSpan span;
        span.Text = std::move(current);
        current.clear();
        span.Colour = colours.empty() ? std::nullopt : colours.back();
        span.Bold = bold > 0;
        span.LinkId = links.empty() ? std::string() : links.back();
        // Merging keeps a tag pair without effect from splitting text: "a<b></b>b" yields one span
        // "ab".
        if (!spans.empty() && spans.back().SameStyle(span)) {
            spans.back().Text += span.Text;
        } else {
            spans.push_back(std::move(span));
        }
    };

    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    if (bold > 0) --bold;
                } else if (tag.rfind("color=", 0) == 0) {
                    if (auto colour = ParseHexColour(tag.substr(6))) {
                        flush();
                        colours.push_back(colour);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A closing tag with nothing open is still consumed, so it does not show up in
                    // the text.
                    if (!colours.empty()) colours.pop_back();
                } else if (tag.rfind("link=", 0) == 0 && tag.size() > 5) {
                    flush();
                    links.push_back(Unquote(tag.substr(5)));
                } else if (tag == "/link") {
                    flush();
                    if (!links.empty()) links.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Just one character is taken here, so an unmatched '<' does not hide a later tag: in "1 <
        // 2 <b>x</b>" the bold tag is still found.
        current += text[i];
        ++i;
    }
    flush();
    return spans;
}

std::string TextMarkup::StripTags(const std::string& text) {
    std::string out;
    for (const TextSpan& span : Parse(text)) out += span.Text;
    return out;
}

} // namespace Engine
