/*
 * Fills one row of the tiers help from a Tier, treating every widget pointer as optional, so a row
 * without one just skips that part.
 */
#include "online/TierItem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/Tier.h"
#include "online/TierIconPainter.h"

namespace CorvaneLab {

void TierItem::UpdateRender(const Tier* tier, const Tier* current) {
    if (tier == nullptr) throw std::invalid_argument("tier");
    // Tiers are matched by Id rather than by address, and a null current tier leaves the row in
    // its common look.
    const bool isCurrent = current && current->Id() == tier->Id();
    if (Icon) Icon->SetSprite(TierIconPainter::MakeSprite(tier->Icon()));
    if (Localize) Localize->SetTerm(tier->Term());
    if (Text) Text->SetColor(isCurrent ? CurrentColor : CommonColor);
    if (Details) {
        Details->SetParameter("from", std::to_string(tier->UnlocksAt()));
        Details->SetParameter("score", std::to_string(tier->WinningScore()));
    }
    if (CurrentImage) CurrentImage->SetActive(isCurrent);
}

} // namespace CorvaneLab
