#pragma once
#include "engine/tween/Tween.h"
#include "rules/ActionNames.h"
#include "table/PointCircleControl.h"

namespace Engine {
class RectTransform;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The reward of a gin or big gin, shown beside the caller's hand.
class GinShowcaseControl : public PointCircleControl {
public:
    explicit GinShowcaseControl(const TableContext& table) : _table(table) {}

    Engine::Text* GinLocalizeText = nullptr;
    int AnimationId = 46372;
    double AnimationDuration = 0.15;
    Engine::RectTransform* ContainerRt = nullptr;
    float PositionOffset = 0;

    Engine::Tween Show(ActionNames actionId);
    Engine::Tween Hide(bool animate);

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
