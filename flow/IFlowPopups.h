#pragma once
#include <any>

#include "ui/PopupNames.h"

namespace CorvaneLab {

// The table's popups as the game states open and close them.
class IFlowPopups {
public:
    virtual ~IFlowPopups() = default;

    virtual void ShowPopup(PopupNames popup, std::any data = {}) = 0;
    virtual void HideAllPopups() = 0;
    virtual bool IsAnyPopupShowing() const = 0;
    // The popup on top asked for a rewarded advertisement and shows that none is available.
    virtual void ShowNoAdsAvailable() = 0;
};

} // namespace CorvaneLab
