#include "table/AILevelItem.h"

#include <cctype>
#include <string>

#include "ai/AIController.h"
#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "preferences/LocalizationController.h"
#include "table/AILevelControl.h"
#include "table/CornerShape.h"
#include "table/GamePopupContext.h"
#include "table/UIControllerData.h"

namespace CorvaneLab {

std::string AILevelItem::LocalizationTerm(const CorvaneLab::AILevel& aiLevel) {
    if (const LocalizationController* localization = LocalizationController::Existing())
        if (const AILevelLocalizationInfo* info = localization->GetAILevelLocalizationInfo(aiLevel.Level)) return info->Term;
    std::string id = aiLevel.Id;
    // The standard tolower is undefined for negative values other than EOF, so each char passes
    // through unsigned char first.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "ai-level/" + id;
}

void AILevelItem::Setup(const CorvaneLab::AILevel& aiLevel, bool left, bool right) {
    AILevel = aiLevel;
    _buttonAppearance = GamePopupContext::AILevelAppearance(aiLevel.Level);
    if (Text) Text->SetTerm(LocalizationTerm(aiLevel));
    if (CornerShape) CornerShape->SetSegment(CornerRadius, left, right);
    else if (Gradient) Gradient->SetCornerRadius(CornerRadius);
}

void AILevelItem::UpdateActive(bool active) {
    _active = active;
    const GradientInfo& colours =
        active ? (_buttonAppearance ? _buttonAppearance->Gradient : FallbackActiveGradient) : InactiveGradient;
    if (CornerShape) CornerShape->SetGradient(colours);
    else if (Gradient) Gradient->SetGradientColors(colours.StartColor, colours.EndColor);
}

void AILevelItem::UpdateInUse(bool inUse) {
    if (InUseMark) InUseMark->GetObject()->SetActive(inUse);
}

bool AILevelItem::IsMarkedInUse() const { return InUseMark && InUseMark->GetObject()->ActiveSelf(); }

void AILevelItem::OnClick() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (Computer) Computer->SetLevel(AILevel.Level);
    if (Engine::Object* parent = GetObject()->Parent())
        if (auto* control = parent->GetComponentInParent<AILevelControl>()) control->UpdateRender();
}

} // namespace CorvaneLab
