#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
}

namespace CorvaneLab {

struct TableContext;

// Asks for a hint; bumps to draw the eye when the player is idle.
class HintButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    explicit HintButton(const TableContext& table) : _table(table) {}

    Engine::Image* Gradient = nullptr;
    Engine::Image* Icon = nullptr;
    Engine::AlphaGroup* CG = nullptr;
    // The part that bumps (a short scale punch stands in for the editor's bump animation).
    Engine::RectTransform* BumpAnimator = nullptr;
    double ShowHideAnimationDuration = 0.15;
    int AnimationId = 43464;

    Engine::Tween Show();
    Engine::Tween Hide(bool animate);
    bool IsShown() const;
    void Bump();
    void OnPointerClick(Engine::PointerEventData& data) override;

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
