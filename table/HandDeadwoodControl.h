#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "table/PointCircleControl.h"

namespace CorvaneLab {

// The deadwood value badge beside a disclosed deadwood row.
class HandDeadwoodControl : public PointCircleControl {
public:
    Engine::Vec2 PositionOffset{0, 0};
    int AnimationId = 85464;
    double AnimationDuration = 0.15;

    void Setup(const std::vector<Engine::Vec2>& deadwoodCardPositions);
    Engine::Tween Show(int deadwoodValue);
    void UpdateValue(int deadwoodValue);
    Engine::Tween Hide(bool animate);
};

} // namespace CorvaneLab
