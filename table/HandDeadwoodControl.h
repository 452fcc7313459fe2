#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "table/PointCircleControl.h"

namespace CorvaneLab {

struct TableContext;

// The deadwood value badge beside a disclosed deadwood row.
class HandDeadwoodControl : public PointCircleControl {
public:
    explicit HandDeadwoodControl(const TableContext& table) : _table(table) {}

    Engine::Vec2 PositionOffset{0, 0};
    int AnimationId = 85464;
    double AnimationDuration = 0.15;

    void Setup(const std::vector<Engine::Vec2>& deadwoodCardPositions);
    Engine::Tween Show(int deadwoodValue);
    void UpdateValue(int deadwoodValue);
    Engine::Tween Hide(bool animate);

private:
    const TableContext& _table;
};

} // namespace CorvaneLab
