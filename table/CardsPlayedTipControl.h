#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace Engine {
class AlphaGroup;
class Image;
class RectTransform;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The tip that points at the button of the cards not seen yet. It sits beside that button, shows for
// ShowDuration seconds, and goes as soon as the button is used, the button goes or another tip or a
// popup comes; it never shows over another one.
class CardsPlayedTipControl : public Engine::Component {
public:
    explicit CardsPlayedTipControl(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* CG = nullptr;
    double ShowHideAnimationDuration = 0.15;
    int AnimationId = 13564;
    Engine::Image* Gradient = nullptr;
    Engine::Text* Text = nullptr;
    // The button pointed at; the tip lies to its left, Gap apart.
    Engine::RectTransform* Button = nullptr;
    float Gap = 12;
    double ShowDuration = 6;
    // Whether another tip or a popup is on show (handed in by the table).
    std::function<bool()> IsOtherTipShown;

    void Awake() override;
    // The button is on show and nothing else is.
    bool CanShow() const;
    // None when already shown.
    Engine::Tween Show();
    Engine::Tween Hide(bool animate);
    bool IsShown() const;
    void OnOuterClick();
    void OnButtonClick();

private:
    Engine::Routine HideWhenDue();
    bool ShouldGo() const;
    const TableContext& _table;
};

} // namespace CorvaneLab
