#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace CorvaneLab {

// The tutorial's progress. The number is what is stored and what ranges of stages are compared by,
// so the values are fixed.
enum class TutorialStage : std::int32_t {
    Splash = 0,
    ObjectiveDisplay = 10,
    ObjectiveClose = 20,
    FirstStartRound = 100,
    FirstDistribution = 105,
    FirstDiscardReveal = 107,
    FirstTakeFirstCardPrompt = 110,
    FirstTakeFirstCardTap = 115,
    FirstDiscardFirstCardPrompt = 120,
    FirstDiscardFirstCardTap = 125,
    FirstOpponentTurn = 127,
    FirstTakeSecondCardPrompt = 130,
    FirstTakeSecondCardTap = 135,
    FirstKnockPrompt = 140,
    FirstKnockTap = 145,
    FirstRoundEnd = 150,
    FirstContinuePrompt = 153,
    FirstContinueTap = 155,
    SecondStartRound = 200,
    SecondDistribution = 205,
    SecondDiscardReveal = 207,
    SecondOpponentTurn1 = 208,
    SecondTakeFirstCardPrompt = 210,
    SecondTakeFirstCardTap = 215,
    SecondDiscardFirstCardPrompt = 220,
    SecondDiscardFirstCardTap = 225,
    SecondOpponentTurn2 = 227,
    SecondTakeFromStockPrompt = 230,
    SecondTakeFromStockTap = 235,
    SecondRoundEnd = 280,
    SecondContinuePrompt = 290,
    SecondContinueTap = 295,
    ThirdStartRound = 300,
    ThirdDistribution = 305,
    ThirdDiscardReveal = 307,
    ThirdPassPrompt = 310,
    ThirdPassTap = 315,
    ThirdOpponentPass = 317,
    ThirdTakeFromStockPrompt = 320,
    ThirdTakeFromStockTap = 325,
    ThirdRoundEnd = 380,
    FourthStartRound = 400,
    SkippedTutorial = 410,
};

// Every stage, in order of its number.
const std::vector<TutorialStage>& AllTutorialStages();
// The stage's name ("FirstTakeFirstCardPrompt"); empty for a number that names no stage.
std::string_view TutorialStageName(TutorialStage stage);
std::optional<TutorialStage> ParseTutorialStage(std::string_view name);
// The stage of a stored number; none for a number that names no stage.
std::optional<TutorialStage> TutorialStageFromValue(std::int32_t value);

constexpr std::int32_t ToValue(TutorialStage stage) { return static_cast<std::int32_t>(stage); }

// A scripted round by its stages: a launch from `DealtFrom` on (up to the next round's) deals it; it
// is played from `Start` until `End`; dealt at random, its end leads to `AfterUnscripted`.
struct TutorialRoundStages {
    TutorialStage DealtFrom;
    TutorialStage Start;
    TutorialStage End;
    TutorialStage AfterUnscripted;
};

// The three rounds, index 0 for the first.
const std::vector<TutorialRoundStages>& TutorialRoundsStages();
// The round a launch at `stage` deals, if any.
std::optional<std::size_t> TutorialRoundDealtAt(TutorialStage stage);
// The round being played at `stage`, if any.
std::optional<std::size_t> TutorialRoundPlayedAt(TutorialStage stage);

} // namespace CorvaneLab
