#pragma once

namespace CorvaneLab {

// The table's buttons and controls the tutorial shows, bumps and asks about.
class ITutorialControls {
public:
    virtual ~ITutorialControls() = default;

    virtual void UpdateHintButtonVisibility() = 0;
    virtual void UpdateNewGameButtonVisibility() = 0;
    virtual void UpdateCardsTooltipVisibility() = 0;
    virtual bool IsHintButtonVisible() const = 0;
    virtual void BumpHintButton() = 0;
    virtual void ShowCardsPlayedTip() = 0;
    // The cards-played tip's button is on the table and no other tip or popup is on show.
    virtual bool CanShowCardsPlayedTip() const = 0;
    virtual bool IsHowToPlayPopupOnTop() const = 0;
};

} // namespace CorvaneLab
