#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace CorvaneLab {

class PopupController;

// The dimmer behind a popup: a tap on it goes to the popup controller that shows the popup.
class PopupBackground : public Engine::Component, public Engine::IPointerClickHandler {
public:
    PopupController* Controller = nullptr;

    void OnPointerClick(Engine::PointerEventData& data) override;
};

} // namespace CorvaneLab
