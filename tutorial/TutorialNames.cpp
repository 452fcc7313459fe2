#include <utility>

#include "common/EnumNames.h"
#include "tutorial/TutorialTips.h"

namespace CorvaneLab {
namespace {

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

} // namespace

const std::vector<TutorialTips>& AllTutorialTips() {
    static const std::vector<TutorialTips> tips = EnumNames::Values(TipNames());
    return tips;
}
std::string_view TutorialTipsName(TutorialTips tip) { return EnumNames::NameOf(TipNames(), tip); }
std::optional<TutorialTips> ParseTutorialTip(std::string_view name) { return EnumNames::Parse(TipNames(), name); }

} // namespace CorvaneLab
