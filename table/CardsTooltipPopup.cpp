/*
 * Works out the unseen cards each time the popup opens, then shows their cells and hides the rest.
 */
#include "table/CardsTooltipPopup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "rules/GameSave.h"
#include "table/GamePopupContext.h"

namespace CorvaneLab {

void CardsTooltipPopup::OnShowing(const PopupData& /*inData*/) {
    std::vector<Card> remaining;
    // The opponent is the second hand, so two are required; otherwise the list stays empty and the
    // cells are hidden.
    if (const GameSave* save = GamePopupContext::Save(); save && save->Hands.size() > 1) {
        remaining = save->Hands[1].GetCards();
        remaining.insert(remaining.end(), save->StockPile.begin(), save->StockPile.end());
    }
    for (const CardValueItem& cell : CardValueItems) {
        if (cell.Text == nullptr) continue;
        const Card card(cell.CardSuit, cell.CardType);
        cell.Text->GetObject()->SetActive(std::find(remaining.begin(), remaining.end(), card) != remaining.end());
    }
}

void CardsTooltipPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

} // namespace CorvaneLab
