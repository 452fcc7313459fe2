#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace CorvaneLab {

// The dimmer behind a popup: a tap on it goes to the popup controller.
class PopupBackground : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& data) override;
};

} // namespace CorvaneLab
