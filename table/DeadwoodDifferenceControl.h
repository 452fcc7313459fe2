#pragma once
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "table/PointCircleControl.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

struct TableContext;

// The circle that compares both deadwood values at the end of a round.
class DeadwoodDifferenceControl : public PointCircleControl {
public:
    explicit DeadwoodDifferenceControl(const TableContext& table) : _table(table) {}

    Engine::Object* Vfx = nullptr;
    double ShowHideAnimationDuration = 0.15;
    double MoveAnimationDuration = 0.5;
    double ShowDuration = 1;
    float ExpandedSize = 200;
    float CommonSize = 100;

    void Awake() override;
    Engine::Sequence Showcase(bool showDifference);
    Engine::Tween Hide();

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
