#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace Engine::Utf8 {

// Code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF); none otherwise.
std::optional<std::u32string> Decode(const std::string& text);
void Append(std::string& out, char32_t c);
std::string Encode(const std::u32string& text);

// Byte offsets of the code point boundaries next to `offset` (clamped to the text).
std::size_t PreviousBoundary(const std::string& text, std::size_t offset);
std::size_t NextBoundary(const std::string& text, std::size_t offset);

} // namespace Engine::Utf8
