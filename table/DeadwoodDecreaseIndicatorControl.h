#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class AlphaGroup;
class LayoutElement;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// "-(7)": the value the player's discard took off the deadwood, shown for a moment.
class DeadwoodDecreaseIndicatorControl : public Engine::Component {
public:
    explicit DeadwoodDecreaseIndicatorControl(const TableContext& table) : _table(table) {}

    Engine::AlphaGroup* CG = nullptr;
    Engine::Text* Text = nullptr;
    Engine::LayoutElement* LayoutElement = nullptr;
    double ShowHideDuration = 0.1;
    int AnimationId = 12353;
    float OneDigitLayoutWidth = 90;
    float TwoDigitsLayoutWidth = 110;

    Engine::Sequence Show(int decreasedValue);

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
