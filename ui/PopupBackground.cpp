/*
 * Passes a tap on the dimmer to the popup controller, if one exists.
 */
#include "ui/PopupBackground.h"

#include "ui/PopupController.h"

namespace CorvaneLab {

void PopupBackground::OnPointerClick(Engine::PointerEventData& /*data*/) {
    if (PopupController::Exists()) PopupController::Instance()->OnBackgroundClicked();
}

} // namespace CorvaneLab
