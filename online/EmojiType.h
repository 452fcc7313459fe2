#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CorvaneLab {

// The emojis of online play, stored and configured by their numeric value.
enum class EmojiType : std::int32_t {
    Laughing = 0,
    Sad = 1,
    Surprised = 2,
    Cool = 3,
    InLove = 4,
    Tongue = 5,
    Rofl = 6,
    Kiss = 7,
};

inline constexpr int EmojiTypeCount = 8;

constexpr std::string_view EmojiTypeName(EmojiType type) {
    switch (type) {
    case EmojiType::Laughing: return "Laughing";
    case EmojiType::Sad: return "Sad";
    case EmojiType::Surprised: return "Surprised";
    case EmojiType::Cool: return "Cool";
    case EmojiType::InLove: return "InLove";
    case EmojiType::Tongue: return "Tongue";
    case EmojiType::Rofl: return "Rofl";
    case EmojiType::Kiss: return "Kiss";
    }
    return {};
}

// The type of a name as the asset writes it, or none.
constexpr std::optional<EmojiType> EmojiTypeFromName(std::string_view name) {
    for (int i = 0; i < EmojiTypeCount; ++i)
        if (EmojiTypeName(static_cast<EmojiType>(i)) == name) return static_cast<EmojiType>(i);
    return std::nullopt;
}

} // namespace CorvaneLab
