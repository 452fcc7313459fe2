#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
}

namespace CorvaneLab {

struct TableContext;

// The glowing frame over the discard pile that confirms a pending discard when tapped.
class DiscardPileHighlight : public Engine::Component, public Engine::IPointerClickHandler {
public:
    explicit DiscardPileHighlight(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* AlphaGroup = nullptr;
    double AnimationDuration = 0.2;

    // None when already shown.
    Engine::Tween Show();
    Engine::Tween Hide();
    bool IsShown() const;
    void OnPointerClick(Engine::PointerEventData& data) override;

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
