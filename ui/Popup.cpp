#include "ui/Popup.h"

#include "engine/ui/RectTransform.h"
#include "common/ISoundPlayer.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

void Popup::Initialize() {
    // Content narrower than the cap keeps its own width.
    if (PopupContent && PopupContent->Width() > MaxWidth)
        PopupContent->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, MaxWidth);
}

void Popup::OnHiding() { PlaySound(Sfx::PopupClose); }

void Popup::PlaySound(Sfx sfx) const {
    if (ISoundPlayer* sounds = _controller ? _controller->Sounds() : nullptr) sounds->PlaySound(sfx);
}

void Popup::Hide() { Hide(PopupData{}); }

void Popup::Hide(const PopupData& outData) {
    if (_controller) _controller->Hide(this, true, true, outData);
}

} // namespace CorvaneLab
