/*
 * Converts between UTF-8 bytes and code points and steps byte offsets from one code point to the
 * next. Decoding is strict and gives up on the first malformed sequence, while the boundary
 * functions look only at continuation bits and so also work on text that would not decode.
 */
#include "engine/text/Utf8.h"

namespace Engine::Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

std::optional<std::u32string> Decode(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Rejects a bad lead byte or a sequence cut off by the end of the text, so the loop below
        // can read its continuation bytes without a bounds check. A lone C3 has extra 1 and size
        // 1: 0 + 1 >= 1 fails.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return std::nullopt;
        char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(next)) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes; a smaller code is an overlong form. C0 80
        // decodes to 0, below 0x80, and is refused.
        static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 29 into the
        // continuation byte.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::size_t PreviousBoundary(const std::string& text, std::size_t offset) {
    if (offset > text.size()) return text.size();
    if (offset == 0) return 0;
    // Steps back at least one byte, then over continuation bytes: from offset 2 in a two-byte
    // character it passes 1 and stops at 0.
    --offset;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

std::size_t NextBoundary(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    ++offset;
    while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
    return offset;
}

} // namespace Engine::Utf8
