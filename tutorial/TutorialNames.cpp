#include <algorithm>
#include <utility>

#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialTips.h"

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

#define GIN_TIP(name) std::pair{TutorialTips::name, std::string_view(#name)}
const std::vector<std::pair<TutorialTips, std::string_view>>& TipNames() {
    static const std::vector<std::pair<TutorialTips, std::string_view>> names = {
        GIN_TIP(YouMustDiscardACard), GIN_TIP(TapToTakeACard), GIN_TIP(DiscardCardCannotBeDiscarded),
        GIN_TIP(TapToConfirm), GIN_TIP(DrawOrTake), GIN_TIP(CantTakeRejected), GIN_TIP(Draw), GIN_TIP(CardsPlayed),
        GIN_TIP(Pass), GIN_TIP(Gin), GIN_TIP(BigGin), GIN_TIP(Knock), GIN_TIP(TakeStock), GIN_TIP(TakeDiscard),
        GIN_TIP(Discard), GIN_TIP(Deadwood), GIN_TIP(LowestDeadwoodWins), GIN_TIP(YouMustTakeCard),
        GIN_TIP(MultiplayerAbandoned), GIN_TIP(LeaderboardHelp), GIN_TIP(LayoffByOpponent), GIN_TIP(LayoffByPlayer),
        GIN_TIP(TakenCardLocked), GIN_TIP(WellDone),
    };
    return names;
}
#undef GIN_TIP

template <class Enum>
std::string_view NameOf(const std::vector<std::pair<Enum, std::string_view>>& names, Enum value) {
    const auto it = std::find_if(names.begin(), names.end(), [value](const auto& entry) { return entry.first == value; });
    return it == names.end() ? std::string_view{} : it->second;
}

template <class Enum>
std::optional<Enum> Parse(const std::vector<std::pair<Enum, std::string_view>>& names, std::string_view name) {
    const auto it = std::find_if(names.begin(), names.end(), [name](const auto& entry) { return entry.second == name; });
    if (it == names.end()) return std::nullopt;
    return it->first;
}

template <class Enum>
std::vector<Enum> Values(const std::vector<std::pair<Enum, std::string_view>>& names) {
    std::vector<Enum> values;
    for (const auto& entry : names) values.push_back(entry.first);
    return values;
}

} // namespace

const std::vector<TutorialStage>& AllTutorialStages() {
    static const std::vector<TutorialStage> stages = Values(StageNames());
    return stages;
}
std::string_view TutorialStageName(TutorialStage stage) { return NameOf(StageNames(), stage); }
std::optional<TutorialStage> ParseTutorialStage(std::string_view name) { return Parse(StageNames(), name); }
std::optional<TutorialStage> TutorialStageFromValue(std::int32_t value) {
    const auto stage = static_cast<TutorialStage>(value);
    if (TutorialStageName(stage).empty()) return std::nullopt;
    return stage;
}

const std::vector<TutorialTips>& AllTutorialTips() {
    static const std::vector<TutorialTips> tips = Values(TipNames());
    return tips;
}
std::string_view TutorialTipsName(TutorialTips tip) { return NameOf(TipNames(), tip); }
std::optional<TutorialTips> ParseTutorialTip(std::string_view name) { return Parse(TipNames(), name); }

} // namespace CorvaneLab
