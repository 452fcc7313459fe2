/*
 * Shows, hides and turns a tutorial hand. Show reads PointingType at the moment it is called, so a
 * type changed while the hand is visible takes effect at the next Show. The object's active flag
 * is the one record of whether the hand is shown.
 */
#include "table/PointingControl.h"

#include "engine/core/Object.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneLab {

float PointingControl::RotationOf(PointingTypes type) {
    switch (type) {
    case PointingTypes::FromTop: return 180;
    case PointingTypes::FromLeft: return -90;
    case PointingTypes::FromRight: return 90;
    case PointingTypes::FromLeftBottom: return -30;
    case PointingTypes::Alternative: return 30;
    case PointingTypes::FromBottom:
    case PointingTypes::Common: return 0;
    }
    // Reached for a value outside the enum, which leaves the hand unturned.
    return 0;
}

bool PointingControl::IsShown() const { return GetObject()->ActiveSelf(); }

void PointingControl::Show() {
    if (CG) CG->SetAlpha(1);
    if (Rt) Rt->SetLocalEulerAngles({0, 0, RotationOf(PointingType)});
    GetObject()->SetActive(true);
}

void PointingControl::Hide() { GetObject()->SetActive(false); }

} // namespace CorvaneLab
