#include "table/WinningScoreItem.h"

#include <string>

#include "engine/text/Localization.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/CornerShape.h"
#include "table/GamePopupContext.h"
#include "table/ITableSettings.h"
#include "table/WinningScoreControl.h"

namespace CorvaneLab {

void WinningScoreItem::UpdateRender(std::int32_t score, bool left, bool right, bool active) {
    _score = score;
    _active = active;
    if (CornerShape) {
        CornerShape->SetGradient(active ? ActiveGradient : InactiveGradient);
        CornerShape->SetSegment(CornerRadius, left, right);
    } else if (Gradient) {
        const GradientInfo& colours = active ? ActiveGradient : InactiveGradient;
        Gradient->SetGradientColors(colours.StartColor, colours.EndColor);
    }
    if (Text) {
        Text->SetText(Texts->FormatNumber(score));
        Text->SetColor(active ? ActiveTextColor : InactiveTextColor);
    }
}

void WinningScoreItem::OnClick() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    GamePopupContext::PlayerSettings().SetWinningScore(_score);
    // The selector this segment belongs to (the one in the settings popup) shows the new choice.
    if (Engine::Object* parent = GetObject()->Parent())
        if (auto* control = parent->GetComponentInParent<WinningScoreControl>()) control->UpdateRender();
}

} // namespace CorvaneLab
