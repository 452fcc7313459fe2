#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/TutorialStage.h"
#include "engine/routine/Routine.h"
#include "rules/Card.h"
#include "table/PointingTypes.h"
#include "tutorial/TutorialTips.h"

namespace CorvaneLab {


// What the tutorial points at.
enum class TutorialTarget : std::int32_t {
    DiscardPile,
    StockPile,
    KnockButton,
    PassButton,
    RoundResultContinueButton,
    HowToPlayPlayButton,
    Card, // the top of one of the player's cards
};

// What the tutorial asks of the table, the settings and analytics. The base does nothing and answers
// "nothing is showing", so the stage machine runs without a table (tests, tools).
class ITutorialServices {
public:
    virtual ~ITutorialServices() = default;

    // The player's card items.
    virtual void RaiseCard(Card /*card*/) {}
    virtual void DarkenCard(Card /*card*/) {}
    virtual void ResetCardHighlight(Card /*card*/) {}
    // Draws the player's hand above the dimming overlay.
    virtual void LiftPlayerHand() {}
    // Clears the stock pile on the table and lays its cards out again from the record.
    virtual void RelayStockPile() {}

    // Pointing hands and the tip bubble.
    virtual void PointAt(TutorialTarget /*target*/, PointingControlLocation /*location*/, PointingTypes /*type*/,
                         std::optional<Card> /*card*/ = std::nullopt) {}
    virtual void HideAllPointingControls() {}
    // The stage's prompt, shown until hidden.
    virtual void ShowStageTip(TutorialStage /*stage*/) {}
    // A tip (the caller has checked the tip rules); a duration of none is the default one. The routine
    // ends when the tip's animation has (a fade-in for a tip that stays).
    virtual Engine::Routine ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                                    bool restorePreviousTip);
    virtual void HideTip(bool /*animate*/) {}
    virtual bool IsShowingTips() const { return false; }
    virtual bool IsShowingTip(TutorialTips /*tip*/) const { return false; }

    // Buttons and controls of the table.
    virtual void UpdateHintButtonVisibility() {}
    virtual void UpdateNewGameButtonVisibility() {}
    virtual void UpdateCardsTooltipVisibility() {}
    virtual bool IsHintButtonVisible() const { return false; }
    virtual void BumpHintButton() {}
    virtual void ShowCardsPlayedTip() {}
    // The cards-played tip's button is on the table and no other tip or popup is on show.
    virtual bool CanShowCardsPlayedTip() const { return true; }
    virtual bool IsHowToPlayPopupOnTop() const { return false; }

    // Settings and analytics.
    virtual bool IsCardsTooltipOn() const { return true; }
    virtual void ToggleCardsTooltip() {}
    virtual void ReportTutorialStage(TutorialStage /*stage*/) {}

    static ITutorialServices& None();
};

} // namespace CorvaneLab
