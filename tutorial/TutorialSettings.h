#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/JsonRecord.h"
#include "common/TutorialStage.h"
#include "rules/Card.h"
#include "rules/TutorialRound.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialTips.h"

namespace CorvaneLab {

// Per-stage data of the tutorial's analytics event (its strings are joined with ":").
struct TutorialStageData {
    TutorialStage Stage = TutorialStage::Splash;
    int Step = 0;
    std::string StepId;
    std::vector<std::string> Strings;
};

// Whether a tip may be shown, and from which stage on it is no longer shown.
struct TutorialTipInfo {
    TutorialTips TipId = TutorialTips::YouMustDiscardACard;
    bool Show = true;
    bool StopShowing = false;
    TutorialStage StopShowingAt = TutorialStage::Splash;
};

// The tutorial's data asset (assets/tutorial_settings.json): the three scripted rounds, the cards and
// delay the script names, the stages' rules, tip rules, stage data and the thresholds the table reads.
// Stages and tips are written by name.
class TutorialSettings {
public:
    static constexpr const char* AssetFileName = "tutorial_settings.json";
    static constexpr std::size_t RoundCount = 3;

    // Index 0 for round 1; an entry that is absent or failed its check deals a normal round.
    std::vector<std::optional<TutorialRound>> TutorialRounds;
    // The rules name these instead of repeating them (see TutorialScriptValues).
    Card FirstRoundFirstCardToDiscard{CardSuit::Spades, CardType::King};
    Card FirstRoundOpponentCardToDiscard{CardSuit::Clubs, CardType::Seven};
    Card SecondRoundFirstCardToDiscard{CardSuit::Spades, CardType::King};
    Card SecondRoundOpponentCardToDiscard{CardSuit::Hearts, CardType::Jack};
    Card SecondRoundOpponentCardToDiscard2{CardSuit::Hearts, CardType::Ace};
    Card SecondRoundOpponentCardToDiscard3{CardSuit::Spades, CardType::Queen};
    float SecondRoundTapToDiscardTipShowDelaySeconds = 2.0f;
    float InactivityInterval = 3.0f;
    // How long a one-time explanation stays.
    float ExplanationTipSeconds = 4.0f;
    // What each stage does: its target, highlights, prompt, stock order, allowed moves, the computer's
    // moves and how it leads on.
    TutorialScript Script;
    // None: every tip may be shown.
    std::optional<std::vector<TutorialTipInfo>> TutorialTipInfos;
    std::optional<std::vector<TutorialStageData>> TutorialStages;
    TutorialStage ShowNewGameButtonSince = TutorialStage::ThirdRoundEnd;
    TutorialStage ShowHintButtonSince = TutorialStage::SecondTakeFromStockTap;
    bool AlwaysShowDeadwoodIndicator = true;
    int GamesToShowDeadwoodIndicator = 5;
    int HintButtonMaxBumps = 3;
    TutorialStage CardToolTipShowSinceTutorialStage = TutorialStage::Splash;
    int CardToolTipShowSinceTurn = 3;
    std::vector<Card> HowToPlayCards;

    // Reads the asset over the defaults. A missing file gives the defaults and no rounds; a malformed
    // entry, an unknown stage or tip name, or a round whose deal does not fit the script is logged
    // (one warning naming the entry) and left out (a field keeps its default). A stage rule left out
    // deals its round at random.
    static TutorialSettings Load(const std::filesystem::path& file);
    static TutorialSettings FromJson(const Json::Value& json);
};

} // namespace CorvaneLab
