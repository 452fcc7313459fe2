#include "common/TutorialStage.h"

#include <utility>

#include "common/EnumNames.h"

namespace CorvaneLab {
namespace {

#define GIN_STAGE(name) std::pair{TutorialStage::name, std::string_view(#name)}
const std::vector<std::pair<TutorialStage, std::string_view>>& StageNames() {
    static const std::vector<std::pair<TutorialStage, std::string_view>> names = {
        GIN_STAGE(Splash), GIN_STAGE(ObjectiveDisplay), GIN_STAGE(ObjectiveClose), GIN_STAGE(FirstStartRound),
        GIN_STAGE(FirstDistribution), GIN_STAGE(FirstDiscardReveal), GIN_STAGE(FirstTakeFirstCardPrompt),
        GIN_STAGE(FirstTakeFirstCardTap), GIN_STAGE(FirstDiscardFirstCardPrompt), GIN_STAGE(FirstDiscardFirstCardTap),
        GIN_STAGE(FirstOpponentTurn), GIN_STAGE(FirstTakeSecondCardPrompt), GIN_STAGE(FirstTakeSecondCardTap),
        GIN_STAGE(FirstKnockPrompt), GIN_STAGE(FirstKnockTap), GIN_STAGE(FirstRoundEnd), GIN_STAGE(FirstContinuePrompt),
        GIN_STAGE(FirstContinueTap), GIN_STAGE(SecondStartRound), GIN_STAGE(SecondDistribution),
        GIN_STAGE(SecondDiscardReveal), GIN_STAGE(SecondOpponentTurn1), GIN_STAGE(SecondTakeFirstCardPrompt),
        GIN_STAGE(SecondTakeFirstCardTap), GIN_STAGE(SecondDiscardFirstCardPrompt),
        GIN_STAGE(SecondDiscardFirstCardTap), GIN_STAGE(SecondOpponentTurn2), GIN_STAGE(SecondTakeFromStockPrompt),
        GIN_STAGE(SecondTakeFromStockTap), GIN_STAGE(SecondRoundEnd), GIN_STAGE(SecondContinuePrompt),
        GIN_STAGE(SecondContinueTap), GIN_STAGE(ThirdStartRound), GIN_STAGE(ThirdDistribution),
        GIN_STAGE(ThirdDiscardReveal), GIN_STAGE(ThirdPassPrompt), GIN_STAGE(ThirdPassTap),
        GIN_STAGE(ThirdOpponentPass), GIN_STAGE(ThirdTakeFromStockPrompt), GIN_STAGE(ThirdTakeFromStockTap),
        GIN_STAGE(ThirdRoundEnd), GIN_STAGE(FourthStartRound), GIN_STAGE(SkippedTutorial),
    };
    return names;
}
#undef GIN_STAGE

} // namespace

const std::vector<TutorialStage>& AllTutorialStages() {
    static const std::vector<TutorialStage> stages = EnumNames::Values(StageNames());
    return stages;
}
std::string_view TutorialStageName(TutorialStage stage) { return EnumNames::NameOf(StageNames(), stage); }
std::optional<TutorialStage> ParseTutorialStage(std::string_view name) { return EnumNames::Parse(StageNames(), name); }
std::optional<TutorialStage> TutorialStageFromValue(std::int32_t value) {
    const auto stage = static_cast<TutorialStage>(value);
    if (TutorialStageName(stage).empty()) return std::nullopt;
    return stage;
}

const std::vector<TutorialRoundStages>& TutorialRoundsStages() {
    using S = TutorialStage;
    static const std::vector<TutorialRoundStages> rounds = {
        {S::Splash, S::FirstStartRound, S::FirstRoundEnd, S::SecondStartRound},
        {S::FirstRoundEnd, S::SecondStartRound, S::SecondRoundEnd, S::ThirdStartRound},
        {S::SecondRoundEnd, S::ThirdStartRound, S::ThirdRoundEnd, S::ThirdRoundEnd},
    };
    return rounds;
}

std::optional<std::size_t> TutorialRoundDealtAt(TutorialStage stage) {
    const auto& rounds = TutorialRoundsStages();
    // The last round is dealt up to and with the end of the tutorial's rounds.
    if (ToValue(stage) > ToValue(rounds.back().End)) return std::nullopt;
    for (std::size_t i = rounds.size(); i-- > 0;)
        if (ToValue(stage) >= ToValue(rounds[i].DealtFrom)) return i;
    return std::nullopt;
}

std::optional<std::size_t> TutorialRoundPlayedAt(TutorialStage stage) {
    const auto& rounds = TutorialRoundsStages();
    for (std::size_t i = 0; i < rounds.size(); ++i)
        if (ToValue(stage) >= ToValue(rounds[i].Start) && ToValue(stage) < ToValue(rounds[i].End)) return i;
    return std::nullopt;
}

} // namespace CorvaneLab
