#pragma once
#include <vector>

#include "table/CardValueItem.h"
#include "ui/Popup.h"

namespace CorvaneLab {

// The 52 cards in a grid, each shown only while the player has not seen it (the opponent's hand and
// the stock), like the remaining-cards panel.
class CardsTooltipPopup : public Popup {
public:
    std::vector<CardValueItem> CardValueItems;

    PopupNames Id() const override { return PopupNames::CardsTooltip; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }
    void OnClose();
};

} // namespace CorvaneLab
