#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/JsonRecord.h"
#include "common/TutorialStage.h"
#include "rules/Card.h"
#include "table/FadeFocusLocation.h"
#include "table/PointingTypes.h"
#include "tutorial/ITutorialServices.h"
#include "tutorial/TutorialTips.h"

namespace CorvaneLab {

// The events a stage's rules react to (the controller's hooks).
enum class TutorialHook {
    Launch,
    HowToPlayDismissed,
    CardDistribution,
    DiscardReveal,
    PlayerTurn,
    OpponentTurn,
    TookFromDiscard,
    TookFromStock,
    Discarded,
    Passed,
    Knocked,
    RoundFinished,
    RoundResultShown,
    RoundResultContinue,
    Inactive,
};

// What must hold for a rule to apply.
enum class TutorialCondition {
    Always,
    TargetDiscarded, // the card discarded is the stage's target
    PlayersTurn,
    PlayerPassed,    // the round's record counts a pass
    HowToPlayOnTop,
};

// The player's moves a stage can forbid.
enum class TutorialMove { Pass, TakeFromStock, TakeFromDiscard, Discard, DiscardOtherThanTarget };

// What a stage is about: a pile, a button, or one of the player's cards.
struct TutorialStageTarget {
    TutorialTarget What = TutorialTarget::DiscardPile;
    std::optional<Card> TargetCard;
};

// A card moved to the top of the stock, if the player holds every card of `IfPlayerHolds`.
struct TutorialStockCard {
    Card StockCard;
    std::vector<Card> IfPlayerHolds;
};

// One thing a stage does to the table. Only the fields of its kind are read.
struct TutorialStep {
    enum class Kind {
        HighlightByTopDiscard, // raise the cards that match the top discard, darken the others
        DarkenLooseButTarget,  // darken the cards outside melds, except the target
        RaiseTarget,
        ResetLooseCards,       // the highlight of the cards outside melds
        LiftHand,
        PointAtTarget,
        ShowStageTip,
        HidePointing,
        HideTip,
        ShowTipOnce,           // a tip never shown before; else (with OtherwiseHideTip) hide the tip
        StackStock,            // these cards drawn next, in this order
        Later,                 // `Steps` after `Seconds`, if the stage is still on
    };
    Kind What = Kind::ShowStageTip;
    bool MatchSuit = false; // HighlightByTopDiscard: by suit, else by rank
    bool LooseOnly = false; // HighlightByTopDiscard: leave the cards in melds alone
    PointingControlLocation Over = PointingControlLocation::OverScreen;
    PointingTypes Hand = PointingTypes::Alternative;
    TutorialTips Tip = TutorialTips::Deadwood;
    float Seconds = 0.0f; // ShowTipOnce: 0 stays until hidden
    bool RestorePrevious = false;
    bool OtherwiseHideTip = false;
    bool UnlessBusy = false; // Later: not while the player's action is carried out
    std::vector<TutorialStockCard> TopFirst;
    std::vector<TutorialStep> Steps;
};

// What a hook does at a stage: the stages set and processed in order (`To`), then one set without
// processing (`Then`), the stage processed again (`Reprocess`), and steps after.
struct TutorialHookRule {
    TutorialHook On = TutorialHook::Launch;
    TutorialCondition If = TutorialCondition::Always;
    std::vector<TutorialStage> To;
    std::optional<TutorialStage> Then;
    bool Reprocess = false;
    std::vector<TutorialStep> Steps;

    bool ChangesStage() const { return !To.empty() || Then.has_value(); }
};

// A scripted move of the computer: a pass, or the upcard taken and `Discard` thrown.
struct TutorialComputerMove {
    std::optional<Card> Discard;
    std::optional<int> Turn; // only at this turn of the round
};

// Everything the tutorial does at one stage.
struct TutorialStageRule {
    TutorialStage Stage = TutorialStage::Splash;
    std::optional<TutorialStageTarget> Target;
    std::optional<FadeFocusLocation> Mask;
    std::vector<TutorialMove> Forbid;
    std::vector<TutorialStep> Steps;
    std::vector<TutorialComputerMove> ComputerMoves;
    std::vector<TutorialHookRule> On;
    // A restart at this stage resumes there.
    std::optional<TutorialStage> ResumeAt;

    bool Forbids(TutorialMove move) const;
    std::optional<Card> TargetCard() const { return Target ? Target->TargetCard : std::nullopt; }
};

// Values of the settings a rule names instead of writing them out ("Card": "FirstRoundFirstCardToDiscard",
// "Seconds": "SecondRoundTapToDiscardTipShowDelaySeconds"), so each value has one copy in the asset.
struct TutorialScriptValues {
    std::vector<std::pair<std::string, Card>> Cards;
    std::vector<std::pair<std::string, float>> Seconds;
};

// The stages' rules of the tutorial asset ("StageRules"), one entry per stage.
class TutorialScript {
public:
    std::vector<TutorialStageRule> Stages;

    const TutorialStageRule* RuleOf(TutorialStage stage) const;

    // Reads the list, a card or delay given by name taken from `values`; an entry with a bad field (an
    // unknown name among them) is logged through `warn` (the stage and the field) and left out, and the
    // round played at that stage is added to `randomRounds`: it is dealt at random.
    static TutorialScript FromJson(const Json::Value& list, const TutorialScriptValues& values,
                                   const std::function<void(const std::string& entry, const std::string& reason)>& warn,
                                   std::vector<std::size_t>& randomRounds);
};

} // namespace CorvaneLab
