#include "ui/Popup.h"

#include "engine/ui/RectTransform.h"
#include "preferences/MediaController.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

void Popup::Initialize() {
    if (PopupContent && PopupContent->Width() > MaxWidth)
        PopupContent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, MaxWidth);
}

void Popup::OnHiding() {
    if (MediaController* media = MediaController::Existing()) media->PlaySound(Sfx::PopupClose);
}

void Popup::Hide() { Hide(PopupData{}); }

void Popup::Hide(const PopupData& outData) {
    if (_controller) _controller->Hide(this, true, true, outData);
}

} // namespace CorvaneLab
