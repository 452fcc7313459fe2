#include "online/TierItem.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/Tier.h"
#include "online/TierIconPainter.h"

namespace CorvaneLab {

void TierItem::UpdateRender(const Tier* tier, const Tier* current) {
    if (tier == nullptr) throw std::invalid_argument("tier");
    const bool isCurrent = current && current->Id() == tier->Id();
    if (Icon) Icon->SetSprite(TierIconPainter::MakeSprite(tier->Icon()));
    if (Localize) Localize->SetTerm(tier->Term());
    if (Text) Text->SetColor(isCurrent ? CurrentColor : CommonColor);
    if (Details) {
        // The points decide the noun's form ("from" comes first: its count picks the plural).
        Details->SetNumber("from", tier->UnlocksAt());
        Details->SetNumber("score", tier->WinningScore());
    }
    if (CurrentImage) CurrentImage->SetActive(isCurrent);
}

} // namespace CorvaneLab
