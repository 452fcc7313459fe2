#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace CorvaneLab {

// Every sound the game plays. The audio toolkit holds one sound item per value, named like the value.
enum class Sfx : std::int32_t {
    CommonTap = 0,
    Back = 10,
    PopupOpen = 11,
    PopupClose = 12,
    RoomEnter = 13,
    Poof = 14,
    WhooshSmall = 15,
    WhooshSoft = 16,
    TierUnlocking = 17,
    TierUnlocked = 18,
    CardFlip = 21,
    CardSlide = 22,
    RoundWin = 30,
    RoundLose = 31,
    RoundDraw = 32,
    GameWin = 33,
    GameLose = 34,
    Gin = 40,
    BigGin = 41,
    Knock = 42,
    Pass = 43,
    Undercut = 44,
    Layoff = 45,
};

inline constexpr Sfx AllSfx[] = {
    Sfx::CommonTap, Sfx::Back,     Sfx::PopupOpen, Sfx::PopupClose, Sfx::RoomEnter, Sfx::Poof,
    Sfx::WhooshSmall, Sfx::WhooshSoft, Sfx::TierUnlocking, Sfx::TierUnlocked, Sfx::CardFlip, Sfx::CardSlide,
    Sfx::RoundWin,  Sfx::RoundLose, Sfx::RoundDraw, Sfx::GameWin, Sfx::GameLose, Sfx::Gin,
    Sfx::BigGin,    Sfx::Knock,    Sfx::Pass,      Sfx::Undercut, Sfx::Layoff,
};

// The value's name, which is also the name of its sound item; empty for a value outside the list.
constexpr std::string_view SfxName(Sfx sfx) {
    switch (sfx) {
    case Sfx::CommonTap: return "CommonTap";
    case Sfx::Back: return "Back";
    case Sfx::PopupOpen: return "PopupOpen";
    case Sfx::PopupClose: return "PopupClose";
    case Sfx::RoomEnter: return "RoomEnter";
    case Sfx::Poof: return "Poof";
    case Sfx::WhooshSmall: return "WhooshSmall";
    case Sfx::WhooshSoft: return "WhooshSoft";
    case Sfx::TierUnlocking: return "TierUnlocking";
    case Sfx::TierUnlocked: return "TierUnlocked";
    case Sfx::CardFlip: return "CardFlip";
    case Sfx::CardSlide: return "CardSlide";
    case Sfx::RoundWin: return "RoundWin";
    case Sfx::RoundLose: return "RoundLose";
    case Sfx::RoundDraw: return "RoundDraw";
    case Sfx::GameWin: return "GameWin";
    case Sfx::GameLose: return "GameLose";
    case Sfx::Gin: return "Gin";
    case Sfx::BigGin: return "BigGin";
    case Sfx::Knock: return "Knock";
    case Sfx::Pass: return "Pass";
    case Sfx::Undercut: return "Undercut";
    case Sfx::Layoff: return "Layoff";
    }
    return {};
}

inline std::optional<Sfx> SfxFromName(std::string_view name) {
    for (Sfx sfx : AllSfx) {
        if (SfxName(sfx) == name) return sfx;
    }
    return std::nullopt;
}

} // namespace CorvaneLab
