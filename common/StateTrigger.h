#pragma once
#include <cstdint>
#include <string_view>

namespace CorvaneLab {

// What input and timers ask of the game controller; the current state decides what each one does.
enum class StateTrigger : std::int32_t {
    ShowNewGame = 0,
    ShowScore = 1,
    ShowSettings = 2,
    ToggleCardsTooltip = 3,
    Next = 4,
    NewGame = 5,
    TakeStock = 6,
    TakeDiscard = 7,
    Discard = 8,
    ConfirmDiscard = 9,
    Pass = 10,
    Knock = 11,
    Gin = 12,
    BigGin = 13,
    Inactive = 14,
    Hint = 15,
    TimerEnd = 16,
    MultiplayerAfk = 17,
    ShowLeaderboard = 18,
    HideLeaderboard = 19,
};

constexpr std::string_view StateTriggerName(StateTrigger trigger) {
    switch (trigger) {
    case StateTrigger::ShowNewGame: return "ShowNewGame";
    case StateTrigger::ShowScore: return "ShowScore";
    case StateTrigger::ShowSettings: return "ShowSettings";
    case StateTrigger::ToggleCardsTooltip: return "ToggleCardsTooltip";
    case StateTrigger::Next: return "Next";
    case StateTrigger::NewGame: return "NewGame";
    case StateTrigger::TakeStock: return "TakeStock";
    case StateTrigger::TakeDiscard: return "TakeDiscard";
    case StateTrigger::Discard: return "Discard";
    case StateTrigger::ConfirmDiscard: return "ConfirmDiscard";
    case StateTrigger::Pass: return "Pass";
    case StateTrigger::Knock: return "Knock";
    case StateTrigger::Gin: return "Gin";
    case StateTrigger::BigGin: return "BigGin";
    case StateTrigger::Inactive: return "Inactive";
    case StateTrigger::Hint: return "Hint";
    case StateTrigger::TimerEnd: return "TimerEnd";
    case StateTrigger::MultiplayerAfk: return "MultiplayerAfk";
    case StateTrigger::ShowLeaderboard: return "ShowLeaderboard";
    case StateTrigger::HideLeaderboard: return "HideLeaderboard";
    }
    return {};
}

} // namespace CorvaneLab
