#include "table/HintDisplay.h"

#include "rules/GameAction.h"
#include "table/ActionBar.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/TableWidgets.h"

namespace CorvaneLab {

void HintDisplay::Show(const GameAction& hint) {
    if (_showing) return;
    switch (hint.Id) {
    case ActionNames::Discard: {
        if (!hint.Parameter) return;
        CardItem* item = _widgets.PlayerHandControl().GetCard(*hint.Parameter);
        if (item == nullptr) return;
        item->Raise(true);
        item->ShowGlow();
        break;
    }
    case ActionNames::TakeStock:
        if (CardItem* top = _widgets.StockPile().Peek()) top->ShowGlow();
        break;
    case ActionNames::TakeDiscard:
        if (CardItem* top = _widgets.DiscardPile().Peek()) top->ShowGlow();
        break;
    case ActionNames::Pass:
    case ActionNames::Knock:
    case ActionNames::Gin:
    case ActionNames::BigGin:
        if (ActionButton* button = _actions.Get(hint.Id)) button->ShowGlow();
        break;
    default:
        return;
    }
    _showing = true;
}

void HintDisplay::HideAll() {
    for (CardItem* item : _widgets.PlayerHandControl().Cards) item->HideGlow();
    if (CardItem* top = _widgets.StockPile().Peek()) top->HideGlow();
    if (CardItem* top = _widgets.DiscardPile().Peek()) top->HideGlow();
    _actions.HideGlows();
    _showing = false;
}

} // namespace CorvaneLab
