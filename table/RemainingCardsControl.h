#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "table/CardValueItem.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
}

namespace CorvaneLab {

struct TableContext;

// The draggable panel of the cards the player has not seen (the opponent's hand and the stock).
class RemainingCardsControl : public Engine::Component,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler {
public:
    explicit RemainingCardsControl(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* CG = nullptr;
    Engine::RectTransform* Rt = nullptr;
    Engine::RectTransform* AllowedAreaRt = nullptr;
    std::vector<CardValueItem> CardValueItems;
    double ShowHideAnimationDuration = 0.15;
    // Shared by the fade in and the fade out, so that starting one can complete the other.
    int AnimationId = 35346;

    bool IsShowing() const;
    Engine::Tween Show();
    void UpdateRender();
    Engine::Tween Hide(bool animate);
    void OnClose();

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    bool _dragging = false;
    Engine::Vec2 _moveOffset{0, 0};
    std::array<Engine::Vec2, 4> _allowedCorners{};
    std::array<Engine::Vec2, 4> _currentCorners{};
    const TableContext& _table;
};

} // namespace CorvaneLab
