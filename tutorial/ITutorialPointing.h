#pragma once
#include <cstdint>
#include <optional>
#include <string>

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

// The pointing hands and the tip bubble of the tutorial.
class ITutorialPointing {
public:
    virtual ~ITutorialPointing() = default;

    virtual void PointAt(TutorialTarget target, PointingControlLocation location, PointingTypes type,
                         std::optional<Card> card = std::nullopt) = 0;
    virtual void HideAllPointingControls() = 0;
    // The stage's prompt, shown until hidden.
    virtual void ShowStageTip(TutorialStage stage) = 0;
    // A tip (the caller has checked the tip rules); a duration of none is the default one. The routine
    // ends when the tip's animation has (a fade-in for a tip that stays).
    virtual Engine::Routine ShowTip(TutorialTips tip, std::optional<double> duration, std::string parameter,
                                    bool restorePreviousTip) = 0;
    virtual void HideTip(bool animate) = 0;
    virtual bool IsShowingTips() const = 0;
    virtual bool IsShowingTip(TutorialTips tip) const = 0;
};

} // namespace CorvaneLab
