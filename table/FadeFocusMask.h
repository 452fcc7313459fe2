#pragma once
#include "engine/core/Component.h"
#include "table/FadeFocusLocation.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

// The rectangle that stays clear of the dimming for one focus location.
class FadeFocusMask : public Engine::Component {
public:
    using Location = FadeFocusLocation;

    Engine::RectTransform* Rt = nullptr;
    Location FocusLocation = Location::Piles;
};

} // namespace CorvaneLab
