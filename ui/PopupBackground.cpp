#include "ui/PopupBackground.h"

#include "ui/PopupController.h"

namespace CorvaneLab {

void PopupBackground::OnPointerClick(Engine::PointerEventData& /*data*/) {
    if (Controller) Controller->OnBackgroundClicked();
}

} // namespace CorvaneLab
