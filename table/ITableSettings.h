#pragma once
#include <cstdint>
#include <vector>

namespace CorvaneLab {

// The player's settings as the table shows and changes them, and the development switch of the
// opponent's hand.
class ITableSettings {
public:
    virtual ~ITableSettings() = default;

    virtual bool IsConfirmCardDiscardOn() const = 0;
    virtual bool IsCardsTooltipOn() const = 0;
    virtual bool IsHintsOn() const = 0;
    virtual bool IsShowingRemainingCardsTooltip() const = 0;
    virtual void SetShowingRemainingCardsTooltip(bool showing) = 0;
    // The winning scores offered (display order) and the current one.
    virtual std::vector<std::int32_t> WinningScoreValues() const = 0;
    virtual std::int32_t WinningScore() const = 0;
    virtual void SetWinningScore(std::int32_t value) = 0;
    // Development switch: the opponent's cards face up.
    virtual bool ShowOpponentHand() const = 0;
};

} // namespace CorvaneLab
