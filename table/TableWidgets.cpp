#include "table/TableWidgets.h"

#include <stdexcept>
#include <utility>

#include "rules/Card.h"
#include "table/CallControl.h"
#include "table/DiscardPile.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"

namespace CorvaneLab {

std::string TableWidgets::FirstMissing(const Parts& p) {
    const std::pair<const void*, const char*> named[] = {
        {p.GameScreen, "GameScreen"},
        {p.ScoreControl, "ScoreControl"},
        {p.DealLabelControl, "DealLabelControl"},
        {p.NewGameButton, "NewGameButton"},
        {p.ReorderableControlsContainer, "ReorderableControlsContainer"},
        {p.CardContainersRoot, "CardContainersRoot"},
        {p.OpponentHandControl, "OpponentHandControl"},
        {p.StockPile, "StockPile"},
        {p.DiscardPile, "DiscardPile"},
        {p.PlayerHandControl, "PlayerHandControl"},
        {p.DiscardPileHighlight, "DiscardPileHighlight"},
        {p.PlayerDeadwood, "PlayerDeadwood"},
        {p.OpponentDeadwood, "OpponentDeadwood"},
        {p.DeadwoodDecreaseIndicatorControl, "DeadwoodDecreaseIndicatorControl"},
        {p.DeadwoodLabelText, "DeadwoodLabelText"},
        {p.HintButton, "HintButton"},
        {p.PlayerCallControl, "PlayerCallControl"},
        {p.OpponentCallControl, "OpponentCallControl"},
        {p.GinShowcaseControl, "GinShowcaseControl"},
        {p.UndercutShowcaseControl, "UndercutShowcaseControl"},
        {p.DeadwoodDifferenceControl, "DeadwoodDifferenceControl"},
        {p.BottomTipControl, "BottomTipControl"},
        {p.CardsPlayedTipControl, "CardsPlayedTipControl"},
        {p.DrawTipControl, "DrawTipControl"},
        {p.RemainingCardsTooltipButton, "RemainingCardsTooltipButton"},
        {p.RemainingCardsControl, "RemainingCardsControl"},
        {p.FadeFocusControl, "FadeFocusControl"},
        {p.OverScreenContainer, "OverScreenContainer"},
        {p.PlayerHandDropArea, "PlayerHandDropArea"},
        {p.DiscardPileDropArea, "DiscardPileDropArea"},
        {p.DragContainer, "DragContainer"},
        {p.StorageNoticeControl, "StorageNoticeControl"},
        {p.Accessibility, "Accessibility"},
    };
    for (const auto& [pointer, name] : named)
        if (pointer == nullptr) return name;
    return {};
}

void TableWidgets::Fill(const Parts& parts) {
    if (const std::string missing = FirstMissing(parts); !missing.empty())
        throw std::logic_error("the table was built without its widget " + missing);
    _parts = parts;
    _filled = true;
}

const TableWidgets::Parts& TableWidgets::Get() const {
    if (!_filled) throw std::logic_error("a table widget was read before the table was built");
    return _parts;
}

HandControl& TableWidgets::GetHandControl(int playerIndex) const {
    if (playerIndex == 0) return PlayerHandControl();
    return OpponentHandControl();
}

CallControl& TableWidgets::GetCallControl(int playerIndex) const {
    return playerIndex == 0 ? PlayerCallControl() : OpponentCallControl();
}

CardContainer* TableWidgets::GetCardContainer(CardLocations location) const {
    switch (location) {
    case CardLocations::Stock: return &StockPile();
    case CardLocations::Discard: return &DiscardPile();
    case CardLocations::Opponent: return &OpponentHandControl();
    case CardLocations::Player: return &PlayerHandControl();
    default: return nullptr;
    }
}

void TableWidgets::AttachOnlineViews(Engine::Object& leaderboardButton, Engine::Object& playerProfile,
                                     Engine::Object& opponentProfile) {
    _leaderboardButton = &leaderboardButton;
    _playerProfile = &playerProfile;
    _opponentProfile = &opponentProfile;
}

} // namespace CorvaneLab
