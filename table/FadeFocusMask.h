#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "table/FadeFocusLocation.h"

namespace Engine {
class RectTransform;
}

namespace CorvaneLab {

// One area that stays clear of the dimming for a focus location; a location may have several (the
// clear area is their union). The area is the mask's own rectangle, grown by Padding; when Targets is
// set, it spans those rectangles as they lie now (the cards of the hand): their width, and the height
// of one of them from the lowest plus Rise.
class FadeFocusMask : public Engine::Component {
public:
    using Location = FadeFocusLocation;

    Engine::RectTransform* Rt = nullptr;
    Location FocusLocation = Location::Piles;
    std::function<std::vector<const Engine::RectTransform*>()> Targets;
    float Padding = 0;
    float Rise = 0;
};

} // namespace CorvaneLab
